// The brand rules are selected by the brand name compared exactly: another
// letter case or a blank around the name gets the rules of every other brand.
#include <gtest/gtest.h>

#include "core/BrandProfile.h"
#include "core/CatalogueProfile.h"
#include "core/mduValue.h"
#include "tests/support/QStringPrint.h"

namespace {

TEST(BrandProfile, SelectedByTheExactName) {
    struct Case {
        QString brand;
        const char* partNoColumn;
        const char* searchNumber;  // of MakeFindPartNo outside the FPartNO catalogues
    };
    const QString number = QStringLiteral("AB 12/CD-34");
    const Case cases[] = {
        {QStringLiteral("BENZ"), "PartNew", "AB12CD34"}, {QStringLiteral("benz"), "PartNO", ""},
        {QStringLiteral(" BENZ"), "PartNO", ""},         {QStringLiteral("BENZ "), "PartNO", ""},
        {QStringLiteral("MITSUBISHI"), "PartNO", ""},    {QString(), "PartNO", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("'" + c.brand.toStdString() + "'");
        EXPECT_EQ(BrandProfileOf(c.brand).partNoColumn, QString::fromLatin1(c.partNoColumn));
        EXPECT_EQ(mduValue::MakeFindPartNo(c.brand, number, PartKey::KindAndPartNO),
                  QString::fromLatin1(c.searchNumber));
    }
    // The rules of the brands not listed are those of a default profile.
    EXPECT_TRUE(BrandProfileOf(QStringLiteral("MITSUBISHI")).name.isEmpty());
    EXPECT_EQ(&BrandProfileOf(QStringLiteral("suzuki")), &BrandProfileOf(QString()));
    EXPECT_TRUE(BrandProfileOf(QStringLiteral("SUZUKI")).keysKeepSeparators);
}

}  // namespace
