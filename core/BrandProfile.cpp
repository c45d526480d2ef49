#include "core/BrandProfile.h"

#include <vector>

namespace {

BrandProfile Brand(const QString& name) {
    BrandProfile b;
    b.name = name;
    return b;
}

std::vector<BrandProfile> BuildBrands() {
    BrandProfile isuzu = Brand(QStringLiteral("ISUZU"));
    isuzu.searchNumber = SearchNumber::Isuzu;
    isuzu.rawKindsRewritten = true;

    BrandProfile isuzuNew = Brand(QStringLiteral(u"ISUZU (ใหม่)"));
    isuzuNew.priceListFile = QStringLiteral("PriceList_ISUZU_New.mdb");
    isuzuNew.rawNumbers = RawNumberForm::CleanedNoBlanks;

    BrandProfile nissan = Brand(QStringLiteral("NISSAN"));
    nissan.searchNumber = SearchNumber::Nissan;
    nissan.rawNumbers = RawNumberForm::Dashed;

    BrandProfile ud = Brand(QStringLiteral("UD"));
    ud.searchNumber = SearchNumber::Nissan;
    ud.rawNumbers = RawNumberForm::Dashed;

    BrandProfile toyota = Brand(QStringLiteral("TOYOTA"));
    toyota.rawNumbers = RawNumberForm::Dashed;

    BrandProfile udVolvo = Brand(QStringLiteral("UD_VOLVO"));
    udVolvo.brandRowFallback = QStringLiteral("UD");
    udVolvo.rawNumbers = RawNumberForm::DashedWithV;

    BrandProfile benz = Brand(QStringLiteral("BENZ"));
    benz.searchNumber = SearchNumber::NoSeparators;
    benz.partNewDigitsOnly = true;
    benz.partNoColumn = QStringLiteral("PartNew");

    BrandProfile ford = Brand(QStringLiteral("FORD"));
    ford.rawNumbers = RawNumberForm::NoSeparators;

    BrandProfile suzuki = Brand(QStringLiteral("SUZUKI"));
    suzuki.keysKeepSeparators = true;

    return {isuzu, isuzuNew, nissan, ud, toyota, udVolvo, benz, ford, suzuki};
}

}  // namespace

const BrandProfile& BrandProfileOf(const QString& brandName) {
    static const std::vector<BrandProfile> brands = BuildBrands();
    static const BrandProfile other;
    for (const BrandProfile& b : brands) {
        if (b.name == brandName) {
            return b;
        }
    }
    return other;
}
