// The part-number forms and text cleaners of the preparation, and the brand
// rule that puts a raw row's numbers into its brand's form.
#include <gtest/gtest.h>

#include <QVariant>
#include <ostream>

#include "core/PriceRow.h"
#include "core/mduValue.h"
#include "prepare/PartNumbers.h"
#include "prepare/PrepareSteps.h"
#include "tests/support/QStringPrint.h"

namespace {

QString U(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// One value with its two expected forms. The v form is the dashed form with a "V" in front, except
// that a value with nothing in it stays empty and gets no "V".
struct FormCase {
    const char* value;  // nullptr: a Null field value
    const char* dashed;
    const char* v;
};

class PartNoFormTest : public ::testing::TestWithParam<FormCase> {};

TEST_P(PartNoFormTest, GivesTheDashedForms) {
    const FormCase& c = GetParam();
    // A QVariant without a value stands for Null and must give the same empty result as a text of
    // blanks.
    const QVariant value = c.value ? QVariant(U(c.value)) : QVariant();
    EXPECT_EQ(FormatDashedPartNo(value), U(c.dashed));
    EXPECT_EQ(FormatVPartNo(value), U(c.v));
}

// Blanks are removed first, then a "-" is put after the fifth character unless the sixth already
// is one, and a blank follows the eleventh character of the result. ABCDEFGHIJK becomes
// ABCDE-FGHIJK and then ABCDE-FGHIJ K, while ABCDEFGHIJ ends at eleven and gets no blank. A dot or
// bracket keeps the "-" out, and so does a text of five characters or fewer.
INSTANTIATE_TEST_SUITE_P(
    Cases, PartNoFormTest,
    ::testing::Values(FormCase{nullptr, "", ""}, FormCase{"", "", ""}, FormCase{"   ", "", ""},
                      FormCase{"ABCDEFG", "ABCDE-FG", "VABCDE-FG"},
                      FormCase{"ABCDEFGHIJ", "ABCDE-FGHIJ", "VABCDE-FGHIJ"},
                      FormCase{"ABCDEFGHIJK", "ABCDE-FGHIJ K", "VABCDE-FGHIJ K"},
                      FormCase{"ABCDE-FGHIJ", "ABCDE-FGHIJ", "VABCDE-FGHIJ"},
                      FormCase{"ABCDE-FGHIJKL", "ABCDE-FGHIJ KL", "VABCDE-FGHIJ KL"},
                      FormCase{" AB CDE FGH ", "ABCDE-FGH", "VABCDE-FGH"},
                      FormCase{"ABCD.EFGH", "ABCD.EFGH", "VABCD.EFGH"},
                      FormCase{"AB(CD)EFG", "AB(CD)EFG", "VAB(CD)EFG"},
                      // A sixth "-" wins over the dot test.
                      FormCase{"AB.DE-FGHIJKL", "AB.DE-FGHIJ KL", "VAB.DE-FGHIJ KL"},
                      FormCase{"ABCDE", "ABCDE", "VABCDE"}, FormCase{"ABCD", "ABCD", "VABCD"},
                      // Characters beyond 16 bits count one each, and so do
                      // Thai combining marks.
                      FormCase{"ABCD😀EFG", "ABCD😀-EFG", "VABCD😀-EFG"},
                      FormCase{"ABCD😀-EFGHIJK", "ABCD😀-EFGHI JK", "VABCD😀-EFGHI JK"},
                      FormCase{"𠀀𠀀𠀀𠀀𠀀𠀀𠀀𠀀𠀀𠀀𠀀", "𠀀𠀀𠀀𠀀𠀀-𠀀𠀀𠀀𠀀𠀀 𠀀",
                               "V𠀀𠀀𠀀𠀀𠀀-𠀀𠀀𠀀𠀀𠀀 𠀀"},
                      FormCase{"ผ้าเบรก", "ผ้าเบ-รก", "Vผ้าเบ-รก"},
                      FormCase{"😀😀😀😀😀", "😀😀😀😀😀", "V😀😀😀😀😀"}));

// The work table's cuts keep whole characters: an emoji or a rare CJK
// character at the limit stays whole or goes whole, and every Thai mark counts.
TEST(CutToLimitsTest, CutsEachTextToItsLimitInCharacters) {
    PriceRow row;
    row.EName = QString(39, QLatin1Char('E')) + U("😀😀");
    row.TName = U("ผ้าเบรก").repeated(8) + U("น้ำมัน");  // 56 + 6 characters
    row.Model[0] = QString(29, QLatin1Char('M')) + U("𩸽x");
    // Exactly 30 characters, though 60 UTF-16 units, so this text has to stay whole.
    row.Model[11] = U("𩸽").repeated(30);
    // Each น้ำ is three characters, so the repeats fill the limit of 60 and the emoji is the 61st,
    // which goes whole.
    row.Description = U("น้ำ").repeated(20) + U("😀");
    row.Import = U("𠀀").repeated(21);
    // Fifty characters in a hundred UTF-16 units come through uncut.
    row.Kind = U("😀").repeated(50);
    CutToLimits(row);
    EXPECT_EQ(row.EName, QString(39, QLatin1Char('E')) + U("😀"));
    EXPECT_EQ(row.TName, U("ผ้าเบรก").repeated(8) + U("น้ำม"));
    EXPECT_EQ(row.Model[0], QString(29, QLatin1Char('M')) + U("𩸽"));
    EXPECT_EQ(row.Model[11], U("𩸽").repeated(30));
    EXPECT_EQ(row.Description, U("น้ำ").repeated(20));
    EXPECT_EQ(row.Import, U("𠀀").repeated(20));
    EXPECT_EQ(row.Kind, U("😀").repeated(50));
}

// Blanks, "-", "/", "," and apostrophes are removed wherever they stand, and a Null gives an empty
// text.
TEST(CleanRawPartNoTest, KeepsTheBareCharacters) {
    EXPECT_EQ(CleanRawPartNo(U("  AB-12/3,4  ")), U("AB1234"));
    EXPECT_EQ(CleanRawPartNo(U("O'NE IL")), U("ONEIL"));
    EXPECT_EQ(CleanRawPartNo(QVariant()), QString());
}

// Only the space character counts as a blank here: the tab stays.
TEST(RemoveBlanksTest, KeepsEveryOtherCharacterInOrder) {
    EXPECT_EQ(mduValue::RemoveBlanks(U(" \tA B ")), U("\tAB"));
    EXPECT_EQ(mduValue::RemoveBlanks(U("  1 2  3 ")), U("123"));
    EXPECT_EQ(mduValue::RemoveBlanks(U("   ")), QString());
}

// Everything before the first digit goes, runs of blanks shrink to one and the end is trimmed.
// Only 0 to 9 count as digits, so the Thai digit in "๑2" is dropped with the rest. A text without
// a digit becomes empty.
TEST(TrimToDigitsTest, StartsAtTheFirstDigit) {
    struct Case {
        const char* text;
        const char* result;
    };
    for (const Case& c : {Case{"No. 12  345", "12 345"}, Case{"X", ""}, Case{"7", "7"},
                          Case{"X7", "7"}, Case{"ABC", ""}, Case{" 1  2   3 ", "1 2 3"},
                          Case{"AB  ", ""}, Case{"๑2", "2"}, Case{"", ""}}) {
        EXPECT_EQ(mduValue::TrimToDigits(U(c.text)), U(c.result)) << c.text;
    }
}

// The order of the steps shows in the results. One final "-" is taken before one final ".", so
// "AB.-" loses both but "AB-." keeps its "-". Apostrophes and commas become blanks, which is why
// "O'NEIL, 2" ends with two blanks before the 2. Only one "*" inside a text goes, as in "A**B",
// and only one control character, as in "A\r\nB".
TEST(CleanFieldTextTest, CleansAValueForStorage) {
    struct Case {
        const char* text;
        const char* result;
    };
    for (const Case& c : {
             Case{"AB.-", "AB"},
             Case{"AB-.", "AB-"},
             Case{"*", ""},
             Case{"O'NEIL, 2", "O NEIL  2"},
             Case{"BRAKE*", "BRAKE"},
             Case{"BRAKE**", "BRAKE"},
             Case{"  AB*CD  ", "ABCD"},
             Case{"A**B", "A*B"},
             Case{"AB\r\n", "AB"},
             Case{"A\r\nB", "A\nB"},
             Case{"\x01", ""},
             Case{"   ", ""},
             Case{"ผ้า'เบรก", "ผ้า เบรก"},
             Case{"0.00", "0.00"},
             Case{"AB -", "AB"},
         }) {
        EXPECT_EQ(mduValue::CleanFieldText(U(c.text)), U(c.result)) << c.text;
    }
    EXPECT_EQ(mduValue::CleanFieldText(QVariant()), QString());
}

// ---- The brand rule --------------------------------------------------------

struct BrandCase {
    const char* brand;
    const char* raw;
    const char* partNo;
    const char* partNew;
    const char* fPartNew;
};

class BrandRuleTest : public ::testing::TestWithParam<BrandCase> {};

TEST_P(BrandRuleTest, PutsPartAndAlternateNumbersIntoTheBrandsForm) {
    const BrandCase& c = GetParam();
    PriceRow row;
    row.PartNO = U(c.raw);
    // The filled alternates leave a gap at index 1, so the conversion must not stop at the first
    // empty one.
    row.Alt[0].AltNO = U(c.raw);
    row.Alt[3].AltNO = U(c.raw);
    ApplyBrandRule(U(c.brand), row);
    EXPECT_EQ(row.PartNO, U(c.partNo));
    EXPECT_EQ(row.PartNew, U(c.partNew));
    EXPECT_EQ(row.FPartNew, U(c.fPartNew));
    // The alternates take the same conversion; an empty one stays empty.
    EXPECT_EQ(row.Alt[0].AltNO, U(c.partNo));
    EXPECT_EQ(row.Alt[3].AltNO, U(c.partNo));
    // Matters most for UD_VOLVO, whose form begins with "V": an empty alternate must not turn into
    // a lone "V".
    EXPECT_EQ(row.Alt[1].AltNO, QString());
}

// For NISSAN "A1-B2/C3 4*" loses its "*" and its blank, and the "-" goes in after the fifth
// character: A1-B2-/C34. The search number then drops "-" and "/" to give A1B2C34. BENZ keeps
// PartNO as cleaned and starts the shown number at the first digit, so 1-B2/C3 4 is searched as
// 1B2C34. FORD removes separators but keeps "*". A name matching no special form, such as
// "Nissan", is only cleaned.
INSTANTIATE_TEST_SUITE_P(
    Brands, BrandRuleTest,
    ::testing::Values(
        BrandCase{"BENZ", "A1-B2/C3 4*", "A1-B2/C3 4", "1-B2/C3 4", "1B2C34"},
        BrandCase{"FORD", "A1-B2/C3 4*", "A1B2C34*", "A1B2C34*", "A1B2C34*"},
        BrandCase{"NISSAN", "A1-B2/C3 4*", "A1-B2-/C34", "A1-B2-/C34", "A1B2C34"},
        BrandCase{"TOYOTA", "A1-B2/C3 4*", "A1-B2-/C34", "A1-B2-/C34", "A1B2C34"},
        BrandCase{"UD", "A1-B2/C3 4*", "A1-B2-/C34", "A1-B2-/C34", "A1B2C34"},
        BrandCase{"UD_VOLVO", "A1-B2/C3 4*", "VA1-B2-/C34", "VA1-B2-/C34", "VA1B2C34"},
        BrandCase{"ISUZU", "A1-B2/C3 4*", "A1-B2/C3 4", "A1-B2/C3 4", "A1B2C34"},
        BrandCase{"ISUZU (ใหม่)", "A1-B2/C3 4*", "A1B2C34", "A1B2C34", "A1B2C34"},
        BrandCase{"MITSUBISHI", "A1-B2/C3 4*", "A1-B2/C3 4", "A1-B2/C3 4", "A1B2C34"},
        // Names are compared exactly.
        BrandCase{"Nissan", "ABCDEFG", "ABCDEFG", "ABCDEFG", "ABCDEFG"},
        // Eleven characters.
        BrandCase{"NISSAN", "AB345678901", "AB345-67890 1", "AB345-67890 1", "AB345678901"},
        BrandCase{"BENZ", "AB345678901", "AB345678901", "345678901", "345678901"},
        // A BENZ number without a digit has no shown or search number.
        BrandCase{"BENZ", "ABC-DEF", "ABC-DEF", "", ""},
        // FORD numbers keep an apostrophe.
        BrandCase{"FORD", " O'12-34 5/6 ", "O'123456", "O'123456", "O'123456"},
        BrandCase{"MITSUBISHI", " -/ - ", "-/", "-/", ""}));

}  // namespace
