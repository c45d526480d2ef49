/*
 * Holds the text and number helpers of mduValue to exact results, mostly through tables of an
 * input beside its expected output. Inputs and expectations pass through T, which lets control
 * characters be written visibly on both sides. Some tests also tie helpers to each other: cleaning
 * a part number must equal cleaning the text and then removing separators, and a cleaned part key
 * must equal the search key built directly. Search numbers take their key from the catalogue
 * profile of a version, as found by FindProfile. No test leaves anything behind for another, so
 * they can run in any order.
 */
#include "core/mduValue.h"
#include "app/CatalogueProfiles.h"

#include <QDate>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>

#include "tests/support/QStringPrint.h"

namespace {

// Test texts are written in UTF-8 with markers for characters that cannot be
// seen: [CR], [LF], [TAB] and [code n] for the character of code n.
QString T(const char* utf8) {
    // The search starts again after every replacement, because putting one character in place of a
    // marker shifts all later positions. A code has to fit in 16 bits: toUShort gives 0 for a
    // larger number, and the text would then hold the character of code 0.
    QString text = QString::fromUtf8(utf8);
    text.replace(QStringLiteral("[CR]"), QStringLiteral("\r"));
    text.replace(QStringLiteral("[LF]"), QStringLiteral("\n"));
    text.replace(QStringLiteral("[TAB]"), QStringLiteral("\t"));
    static const QRegularExpression code(QStringLiteral("\\[code (\\d+)\\]"));
    for (auto m = code.match(text); m.hasMatch(); m = code.match(text)) {
        text.replace(m.capturedStart(), m.capturedLength(), QChar(m.captured(1).toUShort()));
    }
    return text;
}

// Only the plain space counts as a blank. A tab, a line feed or a no-break space (code 160) at an
// end stays and also ends the trimming there, unlike QString::trimmed, which would remove them.
TEST(TrimBlanksTest, RemovesSpacesOnlyAtBothEnds) {
    EXPECT_EQ(mduValue::TrimBlanks(T("  A B  ")), T("A B"));
    EXPECT_EQ(mduValue::TrimBlanks(T("  [TAB]A[LF]  ")), T("[TAB]A[LF]"));
    EXPECT_EQ(mduValue::TrimBlanks(T("[code 160]A")), T("[code 160]A"));
    EXPECT_EQ(mduValue::TrimBlanks(T("   ")), QString());
}

// ---- CleanText and CleanPartNo ----

struct CleanCase {
    const char* text;
    const char* cleanText;
    const char* cleanPartNo;
};

class CleanTextTest : public ::testing::TestWithParam<CleanCase> {};

TEST_P(CleanTextTest, GivesStoredForms) {
    const CleanCase& c = GetParam();
    const QString text = T(c.text);
    EXPECT_EQ(mduValue::CleanText(text), T(c.cleanText));
    EXPECT_EQ(mduValue::CleanPartNo(text), T(c.cleanPartNo));
    // Ties the two helpers together for every row, so a change to CleanText alone shows up in part
    // numbers too.
    EXPECT_EQ(mduValue::CleanPartNo(text), mduValue::RemoveSeparators(mduValue::CleanText(text)));
}

// Apostrophes and commas turn into blanks while asterisks vanish, so "O'NEIL, 2*" gives "O NEIL
// 2" with two blanks before the 2. Removal shortens the text under the scan: in "A*'B" the
// apostrophe slides into the asterisk's place and survives, but in "A,*B" the comma is replaced,
// nothing moves, and the asterisk is still seen. At the end of a text the second of two control
// characters goes as well, as in "AB[CR][LF]". Codes 20 and 127 are removed, 21 is kept.
INSTANTIATE_TEST_SUITE_P(
    Cases, CleanTextTest,
    ::testing::Values(
        CleanCase{"  AB-12/3  ", "AB-12/3", "AB123"}, CleanCase{"AB[CR][LF]", "AB", "AB"},
        // The character moving into a freed place is not examined.
        CleanCase{"A[CR][LF]B", "A[LF]B", "A[LF]B"},
        CleanCase{"A[code 1][code 2]B", "A[code 2]B", "A[code 2]B"},
        CleanCase{"A[code 20]B", "AB", "AB"},
        CleanCase{"A[code 21]B", "A[code 21]B", "A[code 21]B"},
        CleanCase{"A[code 127]B", "AB", "AB"}, CleanCase{"O'NEIL, 2*", "O NEIL  2", "ONEIL2"},
        CleanCase{"A,*B", "A B", "AB"}, CleanCase{"A**B", "A*B", "A*B"},
        CleanCase{"A*'B", "A'B", "A'B"}, CleanCase{"A*,B", "A,B", "A,B"},
        CleanCase{"[code 1][code 2]", "", ""}, CleanCase{"[TAB]", "", ""}, CleanCase{"   ", "", ""},
        // Blanks left by the control pass are trimmed at the end.
        CleanCase{" [TAB] AB [CR]", "AB", "AB"},
        CleanCase{"ผ้าเบรก*หน้า", "ผ้าเบรกหน้า", "ผ้าเบรกหน้า"}));

// Apostrophes, commas, tabs and asterisks pass through untouched; removing those is the work of
// CleanText. A number made of separators alone comes out empty.
TEST(RemoveSeparatorsTest, RemovesBlanksSlashesAndDashesOnly) {
    EXPECT_EQ(mduValue::RemoveSeparators(T(" MB-12/AB 3 ")), T("MB12AB3"));
    EXPECT_EQ(mduValue::RemoveSeparators(T("--//  - /")), QString());
    EXPECT_EQ(mduValue::RemoveSeparators(T("A'B,C[TAB]*")), T("A'B,C[TAB]*"));
    EXPECT_EQ(mduValue::StripPartNo(T(" MB-12/AB 3 ")), T("MB12AB3"));
}

// ---- Search numbers ----

struct FindNoCase {
    const char* dbVersion;
    const char* brand;
    const char* partNo;
    const char* expected;
};

class MakeFindPartNoTest : public ::testing::TestWithParam<FindNoCase> {};

TEST_P(MakeFindPartNoTest, GivesSearchNumber) {
    const FindNoCase& c = GetParam();
    // The key of the version's profile; any other text finds by part number.
    const CatalogueProfile* profile = FindProfile(T(c.dbVersion));
    // A version without a profile is no error here: it falls back to KindAndPartNO, under which
    // the brand decides whether there is a search number.
    const PartKey key = profile != nullptr ? profile->key : PartKey::KindAndPartNO;
    EXPECT_EQ(mduValue::MakeFindPartNo(T(c.brand), T(c.partNo), key), T(c.expected));
}

// Under V.51 the brand rules apply: ISUZU "8-AB12CDEF-0" loses "8-" and is cut to nine characters,
// "AB12CDEF-", while MITSUBISHI has no rule and gets an empty text. In the rows from P.45 (Bar) to
// P.65 (Bar) only the separators go, whatever the brand, so the same ISUZU number keeps all ten of
// its letters and digits, "8AB12CDEF0". An empty result means that no search number exists for
// that version and brand.
INSTANTIATE_TEST_SUITE_P(
    Cases, MakeFindPartNoTest,
    ::testing::Values(FindNoCase{"V.51", "ISUZU", "8-AB12CDEF-0", "AB12CDEF-"},
                      FindNoCase{"V.51", "ISUZU", "AB12CDEFG0", "AB12CDEFG"},
                      FindNoCase{"V.51", "NISSAN", "AB123-CD456", "AB123-CD4"},
                      FindNoCase{"V.51", "UD", "AB123-CD456", "AB123-CD4"},
                      FindNoCase{"V.51", "NISSAN", "AB123CD456X", "AB123CD456X"},
                      FindNoCase{"V.51", "BENZ", "AB 12/CD-34", "AB12CD34"},
                      FindNoCase{"V.51", "MITSUBISHI", "MB-12/AB 3", ""},
                      FindNoCase{"P.45 (Bar)", "MITSUBISHI", "MB-12/AB 3", "MB12AB3"},
                      FindNoCase{"P.48 (Bar)", "ISUZU", "8-AB12CDEF-0", "8AB12CDEF0"},
                      FindNoCase{"P.49 (Bar)", "NISSAN", "AB123-CD456", "AB123CD456"},
                      FindNoCase{"P.64 (Bar)", "TOYOTA", "A-B", "AB"},
                      FindNoCase{"P.65 (Bar)", "TOYOTA", "A-B", "AB"},
                      // The version is trimmed, the brand is not; both compare exactly.
                      FindNoCase{" P.45 (Bar) ", "TOYOTA", "A-B", "AB"},
                      FindNoCase{"P.45 (bar)", "TOYOTA", "A-B", ""},
                      FindNoCase{"P.66 (Bar)", "TOYOTA", "A-B", ""},
                      FindNoCase{"V.51", "ISUZU ", "AB12CDEFG0", ""},
                      FindNoCase{"V.51", "Benz", "AB-1", ""}));

TEST(IsuzuFindNoTest, CutsBehindFirstDashWhenSecondCharacterIsDash) {
    EXPECT_EQ(mduValue::IsuzuFindNo(T("-")), QString());
    // The second character is a dash, but the cut falls behind the first one, at the very start.
    // "-AB12CD34EF" is left, and its first nine characters are "-AB12CD34".
    EXPECT_EQ(mduValue::IsuzuFindNo(T("--AB12CD34EF")), T("-AB12CD34"));
    EXPECT_EQ(mduValue::IsuzuFindNo(T("ABC-")), T("ABC-"));
    EXPECT_EQ(mduValue::IsuzuFindNo(T("A")), T("A"));
    EXPECT_EQ(mduValue::IsuzuFindNo(QString()), QString());
    // Untrimmed: a leading blank counts as the first character.
    EXPECT_EQ(mduValue::IsuzuFindNo(T(" -AB")), T("AB"));
}

// The dash must be exactly the sixth character. In "AB1234-CD456" it is the seventh, so all twelve
// characters stay; "AB123-" qualifies but is shorter than nine. Blanks are not trimmed, and in "
// AB12-CD456 " the leading one is what brings the dash to sixth place.
TEST(NissanFindNoTest, CutsToNineOnlyWhenSixthCharacterIsDash) {
    EXPECT_EQ(mduValue::NissanFindNo(T("ABC-")), T("ABC-"));
    EXPECT_EQ(mduValue::NissanFindNo(T("AB123-")), T("AB123-"));
    EXPECT_EQ(mduValue::NissanFindNo(T("AB1234-CD456")), T("AB1234-CD456"));
    EXPECT_EQ(mduValue::NissanFindNo(T(" AB12-CD456 ")), T(" AB12-CD4"));
}

// ---- JoinModels ----

struct JoinCase {
    std::array<const char*, 12> models;
    const char* expected;
};

class JoinModelsTest : public ::testing::TestWithParam<JoinCase> {};

TEST_P(JoinModelsTest, JoinsAndCuts) {
    const JoinCase& c = GetParam();
    std::array<QString, 12> models;
    for (std::size_t k = 0; k < models.size(); ++k) {
        models[k] = T(c.models[k]);
    }
    const QString result = mduValue::JoinModels(models);
    EXPECT_EQ(result, T(c.expected));
    // size() counts 16-bit units, not characters. The two agree for the texts below; a row with a
    // character beyond 16 bits could exceed 30 here although the cut is right.
    EXPECT_LE(result.size(), 30);
}

// Models are trimmed, and blank ones after the first are skipped together with their comma. The
// first is always taken, which is why "VAN" in second place gives ", VAN". The cut ignores word
// ends: "PICKUP 2.5, VAN 2.8, TRUCK 4WD" is 10 + 2 + 7 + 2 + 9 = 30 characters, so ", LORRY" drops
// off exactly at the border.
INSTANTIATE_TEST_SUITE_P(
    Cases, JoinModelsTest,
    ::testing::Values(
        JoinCase{{"PICKUP", "VAN", " ", "TRUCK", "", "", "", "", "", "", "", ""},
                 "PICKUP, VAN, TRUCK"},
        // A blank first model still opens the text.
        JoinCase{{"", "VAN", "", "", "", "", "", "", "", "", "", ""}, ", VAN"},
        JoinCase{{"  ", " VAN ", "", "", "", "", "", "", "", "", "", ""}, ", VAN"},
        JoinCase{{"PICKUP 2.5", "VAN 2.8", "TRUCK 4WD", "LORRY", "", "", "", "", "", "", "", ""},
                 "PICKUP 2.5, VAN 2.8, TRUCK 4WD"},
        JoinCase{{"", "", "", "", "", "", "", "", "", "", "", ""}, ""},
        // Exactly 30 characters stay whole; the cut can end in ", ".
        JoinCase{{"ABCDEFGHIJKLMN", "OPQRSTUVWXYZAB", "", "", "", "", "", "", "", "", "", ""},
                 "ABCDEFGHIJKLMN, OPQRSTUVWXYZAB"},
        JoinCase{{"ABCDEFGHIJKLMNOPQRSTUVWXYZAB", "C", "", "", "", "", "", "", "", "", "", ""},
                 "ABCDEFGHIJKLMNOPQRSTUVWXYZAB, "},
        // Thai characters count one each.
        JoinCase{{"กระบะ", "", "", "", "", "", "", "", "", "", "", "ตู้ทึบ"}, "กระบะ, ตู้ทึบ"}));

// ---- Pad2, Pad3 ----

TEST(PadTest, ZeroPadsOrGivesEmptyText) {
    struct Case {
        std::int32_t value;
        const char* pad2;
        const char* pad3;
    };
    // A value that does not fit is never shortened: 100 gives an empty text from Pad2 but "100"
    // from Pad3. Negative values give an empty text even where the sign and digits would fill the
    // width, as -42 would in Pad3.
    const Case cases[] = {{0, "00", "000"},  {7, "07", "007"}, {42, "42", "042"},
                          {99, "99", "099"}, {100, "", "100"}, {999, "", "999"},
                          {1000, "", ""},    {-1, "", ""},     {-42, "", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(mduValue::Pad2(c.value), T(c.pad2));
        EXPECT_EQ(mduValue::Pad3(c.value), T(c.pad3));
    }
}

// ---- Part keys of the zero-padded catalogue ----

// The key of a staged part (number first), its search form, and the search
// key the update and the check compare FPartNO with: for one number and kind
// the search form of the key and the search key agree.
TEST(PaddedKeyTest, KeysAndSearchForms) {
    struct Case {
        const char* number;
        const char* kind;
        bool keepSeparators;
        const char* key;
        const char* search;
    };
    // keepSeparators changes the key but not the search form: "AB 12-3/4" of kind "K" is stored as
    // "AB 12-3/4-K" or "AB1234-K", and both are found by "AB1234K". An empty or blank kind adds no
    // "-".
    const Case cases[] = {
        {"XY 12-3/A", "1", false, "XY123A-1", "XY123A1"},
        {"XY 12-3/A", "", false, "XY123A", "XY123A"},
        {"XY 12-3/A", " ", false, "XY123A", "XY123A"},
        {"AB 12-3/4", "K", true, "AB 12-3/4-K", "AB1234K"},
        {"AB 12-3/4", "K", false, "AB1234-K", "AB1234K"},
        // A kind that cleans to nothing leaves the "-" behind.
        {"XY1", "*", false, "XY1-", "XY1"},
        // Two asterisks in a row leave one to the first cleaning and none to
        // the second.
        {"A**B", "K", false, "AB-K", "ABK"},
        {"A**B", "K", true, "A*B-K", "ABK"},
        {"O'RING,2", "", false, "ORING2", "ORING2"},
        {"*", "", false, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.number) + " / " + c.kind);
        const QString key = mduValue::MakePartKey(T(c.number), T(c.kind), c.keepSeparators);
        EXPECT_EQ(key, T(c.key));
        EXPECT_EQ(mduValue::CleanPartNo(key), T(c.search));
        EXPECT_EQ(mduValue::PaddedSearchKey(T(c.number), T(c.kind), c.keepSeparators), T(c.search));
    }
    // The update's own examples.
    EXPECT_EQ(mduValue::PaddedSearchKey(T("MB-123 456/A"), T("P"), false), T("MB123456AP"));
    // The apostrophe, like the comma below, first becomes a blank and is then removed as a
    // separator, so it leaves no gap in the search key.
    EXPECT_EQ(mduValue::PaddedSearchKey(T("AB'12"), T(""), false), T("AB12"));
    EXPECT_EQ(mduValue::PaddedSearchKey(T("AB,12"), T(""), false), T("AB12"));
}

// ---- IntOrZero ----

TEST(IntOrZeroTest, ReadsNumbersAndNumericTexts) {
    struct Case {
        QVariant value;
        std::int16_t expected;
    };
    // Blanks around a number, a plus sign, leading zeros and a point with digits on one side only
    // are all accepted. Texts and numeric variants round by the same rule, so "2.5" and 2.5 both
    // give 2.
    const Case cases[] = {
        {QStringLiteral("25"), 25},
        {QStringLiteral(" 25 "), 25},
        {QStringLiteral("25.0"), 25},
        {QStringLiteral("+7"), 7},
        {QStringLiteral("-12"), -12},
        {QStringLiteral("007"), 7},
        {QStringLiteral(".4"), 0},
        {QStringLiteral("3."), 3},
        {QStringLiteral("32767"), 32767},
        {QStringLiteral("-32768"), -32768},
        // Halves round to the even neighbour, other fractions to the nearest.
        {QStringLiteral("2.5"), 2},
        {QStringLiteral("3.5"), 4},
        {QStringLiteral("-2.5"), -2},
        {QStringLiteral("2.50001"), 3},
        {QStringLiteral("2.49999"), 2},
        {QStringLiteral("-32768.5"), -32768},
        {QVariant(25), 25},
        {QVariant(2.5), 2},
        {QVariant(-3.5), -4},
        {QVariant(qint64{-32768}), -32768},
        {QVariant(40u), 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.toString().toStdString());
        EXPECT_EQ(mduValue::IntOrZero(c.value), c.expected);
    }
}

// Blanks are allowed around a number but not inside it, a leading tab is not a blank, and Thai
// digits do not count as digits. The caller cannot tell these zeros from a real 0.
TEST(IntOrZeroTest, GivesZeroForNonNumericValues) {
    const QVariant values[] = {QString(),
                               QStringLiteral("   "),
                               QStringLiteral("2a"),
                               QStringLiteral("-"),
                               QStringLiteral("."),
                               QStringLiteral("1 2"),
                               QStringLiteral("- 5"),
                               QStringLiteral("1.2.3"),
                               QStringLiteral("\t5"),
                               QString::fromUtf8("๒๕"),
                               QVariant(),
                               QVariant(QDate(2023, 10, 1))};
    for (const QVariant& v : values) {
        SCOPED_TRACE(v.toString().toStdString());
        EXPECT_EQ(mduValue::IntOrZero(v), 0);
    }
}

// The range is tested after rounding. "32767.5" goes to the even neighbour 32768 and throws,
// whereas "-32768.5" goes to -32768 and is accepted above. Numbers too large for 16 bits are
// reported and not wrapped: 65535 must not come back as -1. Callers therefore need to expect an
// exception for large values, though not for text that is no number.
TEST(IntOrZeroTest, ThrowsOverflowOutsideSixteenBits) {
    const QVariant values[] = {QStringLiteral("32768"),
                               QStringLiteral("-32769"),
                               QStringLiteral("32767.5"),
                               QStringLiteral("99999999999999999999"),
                               QVariant(40000),
                               QVariant(-40000),
                               QVariant(qulonglong{65535}),
                               QVariant(1e10),
                               QVariant(32767.5)};
    for (const QVariant& v : values) {
        SCOPED_TRACE(v.toString().toStdString());
        EXPECT_THROW(mduValue::IntOrZero(v), std::overflow_error);
    }
}

// ---- Thai sort forms ----

struct SortCase {
    const char* text;
    const char* sortForm;
    const char* byVowel;
};

class ThaiSortFormTest : public ::testing::TestWithParam<SortCase> {};

TEST_P(ThaiSortFormTest, MovesLeadingVowels) {
    const SortCase& c = GetParam();
    const QString text = T(c.text);
    EXPECT_EQ(mduValue::ThaiSortForm(text), T(c.sortForm));
    EXPECT_EQ(mduValue::ThaiSortFormByVowel(text), T(c.byVowel));
    // The overloads taking a QVariant must give the same forms as those taking a QString when the
    // variant holds text.
    EXPECT_EQ(mduValue::ThaiSortForm(QVariant(text)), T(c.sortForm));
    EXPECT_EQ(mduValue::ThaiSortFormByVowel(QVariant(text)), T(c.byVowel));
}

// A vowel written before its consonant changes places with the character after it, so "เบรก"
// becomes "บเรก"; at the end of the text, as in "กไ", it has nothing to move behind and stays.
// ThaiSortForm also trims, ThaiSortFormByVowel keeps the blanks. With two vowels together, the
// second form matches a pass for เ followed by one for แ: "แเก" turns into "แกเ" and then "กแเ",
// while "เแก" is swapped twice and ends as it began.
INSTANTIATE_TEST_SUITE_P(
    Cases, ThaiSortFormTest,
    ::testing::Values(SortCase{"เบรก", "บเรก", "บเรก"}, SortCase{"ไฟหน้า", "ฟไหน้า", "ฟไหน้า"},
                      SortCase{"โช้คอัพ", "ชโ้คอัพ", "ชโ้คอัพ"}, SortCase{"แหวน", "หแวน", "หแวน"},
                      SortCase{"ใบปัดน้ำฝน", "บใปัดน้ำฝน", "บใปัดน้ำฝน"},
                      SortCase{"ปะเก็น", "ปะกเ็น", "ปะกเ็น"}, SortCase{"ไฟเลี้ยว", "ฟไลเี้ยว", "ฟไลเี้ยว"},
                      SortCase{"ผ้าเบรกหน้า", "ผ้าบเรกหน้า", "ผ้าบเรกหน้า"},
                      SortCase{" ไฟ ", "ฟไ", " ฟไ "}, SortCase{"กไ", "กไ", "กไ"},
                      SortCase{"ไ", "ไ", "ไ"}, SortCase{"   ", "", ""},
                      // Two vowels together: the forms differ.
                      SortCase{"เแก", "แเก", "เแก"}, SortCase{"แเก", "เแก", "กแเ"},
                      SortCase{"  BRAKE-12  ", "BRAKE-12", "  BRAKE-12  "}));

// A number is not turned into its digits: 5 gives an empty text, just as an empty variant or a
// date does.
TEST(ThaiSortFormValueTest, GivesEmptyTextForValuesThatAreNoText) {
    const QVariant values[] = {QVariant(), QVariant(5), QVariant(2.5),
                               QVariant(QDate(2023, 10, 1))};
    for (const QVariant& v : values) {
        EXPECT_EQ(mduValue::ThaiSortForm(v), QString());
        EXPECT_EQ(mduValue::ThaiSortFormByVowel(v), QString());
    }
}

}  // namespace
