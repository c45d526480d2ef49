#pragma once

#include <QString>
#include <cstdint>

// What a schema version of the Vantoria database means to the program: which
// tables hold the brand's catalogue, how a part is found there, which columns
// carry its prices and texts, and which members update and insert its parts.
// The profiles are listed once, in app/CatalogueProfiles.cpp; the run keeps
// the profile of the checked version in FormState, and no other code compares
// version texts.

class FormState;
struct PriceRow;
namespace insert {
struct InsertionMember;
}

// The catalogue tables of the brand.
enum class CatalogueTables : uint8_t {
    // Pta<B>, Alt<B>, AltG<B>, FacD<B>: B the BrandID in decimal.
    PerBrand,
    // Pta_<NN>, Pta_Alt_<NN>, Pta_AltG_<NN>: NN the BrandID padded to two
    // digits.
    Padded2,
    // Pta_<NNN>, Pta_Alt_<NNN>, Pta_AltG_<NNN>, Pta_BarCode: padded to three.
    Padded3,
};

// How a part is found in the catalogue.
enum class PartKey : uint8_t {
    // By Kind and PartNO (PartNO alone for a blank kind).
    KindAndPartNO,
    // By Kind and FPartNO, the number without blanks, "/" and "-" (FPartNO
    // alone for a blank kind).
    KindAndFPartNO,
    // By FPartNO alone, the cleaned number followed by the cleaned kind.
    PaddedKey,
};

// The search texts a part row carries beside its names.
enum class NameSearchTexts : uint8_t {
    // IndTName, the Thai sort form of TName.
    IndTName,
    // EFind and TFind: each name, two blanks and the model text.
    FindTexts,
};

// An existing-part update member: one price-list item.
struct UpdateMember {
    const char* name;
    int16_t (*run)(FormState& st, const PriceRow& item);
};

struct CatalogueProfile {
    QString version;
    CatalogueTables tables = CatalogueTables::PerBrand;
    PartKey key = PartKey::KindAndPartNO;
    // The catalogue columns of the two prices, written and compared.
    QString priceColumn = QStringLiteral("Price");
    QString saleColumn = QStringLiteral("Sale");
    NameSearchTexts nameTexts = NameSearchTexts::IndTName;
    // Whether the update writes DisPrice and DisSale of a matched part.
    bool updateWritesDiscounts = false;
    // The members; null while this build does not have them.
    const UpdateMember* update = nullptr;
    const insert::InsertionMember* insert = nullptr;
    // The values part of the Alt<B> placeholder row written after every
    // insertion call; empty where nothing is tidied (the zero-padded tables).
    QString placeholderValues;
    // The brand (compared exactly) whose part keys in the zero-padded
    // catalogue keep the blanks, "/" and "-" of number and kind, and whose
    // part numbers the update writes back as given; empty for none.
    QString keysKeepSeparatorsBrand;

    bool IsPadded() const { return tables != CatalogueTables::PerBrand; }
    // The brand's code in the table names: the BrandID in decimal, or padded
    // to two or three digits ("" when it has more digits than the code).
    QString TableCode(int32_t brandId) const;
    // The brand's part table: Pta<B>, Pta_<NN> or Pta_<NNN>.
    QString PartTable(int32_t brandId) const;
    // Whether the part keys of the brand keep their separators.
    bool KeysKeepSeparators(const QString& brandName) const {
        return !keysKeepSeparatorsBrand.isEmpty() && brandName == keysKeepSeparatorsBrand;
    }
    // Whether a part number leaves nothing to find the part by: in a
    // catalogue found by FPartNO, a number of blanks, "/" and "-" only. Such
    // a number would match, and be stored as, the empty key that every other
    // such number has too.
    bool IsBlankKey(const QString& partNo) const;
};

// The code of the run's brand in the names of the zero-padded tables: its
// BrandID padded to two or three digits, "" when it has more digits than the
// code holds, and "" in the per-brand catalogue.
QString BrandTableCode(const FormState& st);

// Why an item or a staged part whose key is blank is given up.
QString BlankKeyReason();

// The condition (without "Where") that finds a part of a kind and number in
// the part table by a key: Kind and PartNO, or Kind and FPartNO against the
// number without blanks, "/" and "-" (the number alone for a blank kind); or,
// for the padded key, FPartNO against the cleaned number followed by the
// cleaned kind.
QString PartKeyCondition(PartKey key, const QString& kind, const QString& partNo);
