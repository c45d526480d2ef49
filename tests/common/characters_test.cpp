// Lengths, cuts and positions in characters: the helper, and the text helpers
// that cut or index by it, on characters beyond 16 bits beside Thai text with
// combining marks.
#include "core/Characters.h"

#include <gtest/gtest.h>

#include <array>

#include "core/mduValue.h"
#include "tests/support/QStringPrint.h"

namespace {

QString U(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// Texts with a broken surrogate pair: a high half before "a", and a low half
// after it.
QString BrokenHigh() {
    return QString(QChar(0xD83D)) + QLatin1Char('a');
}
QString BrokenLow() {
    return QStringLiteral("a") + QChar(0xDE00);
}

struct CharCase {
    QString text;
    qsizetype count;
    QString left2;  // the first two characters
    QString mid12;  // two characters from the second on
    QString at1;    // the second character
    QString from2;  // everything from the third character on
};

class CharactersTest : public ::testing::TestWithParam<CharCase> {};

TEST_P(CharactersTest, CountsCutsAndIndexesByCodePoint) {
    const CharCase& c = GetParam();
    EXPECT_EQ(characters::Count(c.text), c.count);
    EXPECT_EQ(characters::Left(c.text, 2), c.left2);
    EXPECT_EQ(characters::Mid(c.text, 1, 2), c.mid12);
    EXPECT_EQ(characters::At(c.text, 1), c.at1);
    EXPECT_EQ(characters::Mid(c.text, 2), c.from2);
    // The characters give the text back, one each.
    const std::vector<QStringView> split = characters::Split(c.text);
    EXPECT_EQ(static_cast<qsizetype>(split.size()), c.count);
    EXPECT_EQ(characters::Join(split), c.text);
    // Cut anywhere, the two halves give the text back, and no cut leaves
    // half a pair behind.
    for (qsizetype n = 0; n <= c.count + 1; ++n) {
        const QString left = characters::Left(c.text, n);
        EXPECT_EQ(left + characters::Mid(c.text, n), c.text) << n;
        EXPECT_EQ(characters::Count(left), std::min(n, c.count)) << n;
    }
    EXPECT_EQ(characters::Left(c.text, 0), QString());
    EXPECT_EQ(characters::Left(c.text, -1), QString());
    EXPECT_EQ(characters::At(c.text, c.count), QString());
    EXPECT_EQ(characters::At(c.text, -1), QString());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CharactersTest,
    ::testing::Values(CharCase{QString(), 0, QString(), QString(), QString(), QString()},
                      CharCase{U("ab"), 2, U("ab"), U("b"), U("b"), QString()},
                      CharCase{U("a😀b"), 3, U("a😀"), U("😀b"), U("😀"), U("b")},
                      CharCase{U("😀😀😀"), 3, U("😀😀"), U("😀😀"), U("😀"), U("😀")},
                      // Rare CJK characters beyond 16 bits.
                      CharCase{U("𠀀𩸽x"), 3, U("𠀀𩸽"), U("𩸽x"), U("𩸽"), U("x")},
                      // Thai combining marks are characters of their own: ผ, ้, า.
                      CharCase{U("ผ้า😀"), 4, U("ผ้"), U("้า"), U("้"), U("า😀")},
                      CharCase{U("น้ำ𠀀ผ้า"), 7, U("น้"), U("้ำ"), U("้"), U("ำ𠀀ผ้า")},
                      // A broken pair: each half is a character and stays as it is.
                      CharCase{BrokenHigh(), 2, BrokenHigh(), U("a"), U("a"), QString()},
                      CharCase{BrokenLow() + U("😀"), 3, BrokenLow(),
                               QString(QChar(0xDE00)) + U("😀"), QString(QChar(0xDE00)), U("😀")}));

// ---- The text helpers that cut or index ------------------------------------

TEST(CharacterCutsTest, JoinModelsCutsToThirtyCharacters) {
    std::array<QString, 12> models;
    // 28 letters, ", " and an emoji: 31 characters in 32 units.
    models[0] = QString(28, QLatin1Char('A'));
    models[1] = U("😀");
    EXPECT_EQ(mduValue::JoinModels(models), QString(28, QLatin1Char('A')) + U(", "));
    // 27 letters, ", ", the emoji: 30 characters stay whole.
    models[0] = QString(27, QLatin1Char('A'));
    EXPECT_EQ(mduValue::JoinModels(models), QString(27, QLatin1Char('A')) + U(", 😀"));
    // Thai with its marks: every mark counts.
    models[0] = U("ผ้าเบรก");
    models[1] = U("น้ำมัน");
    EXPECT_EQ(mduValue::JoinModels(models), U("ผ้าเบรก, น้ำมัน"));
    models[0] = QString(10, QChar(0x0E49)) + U("𩸽𩸽𩸽𩸽𩸽𩸽𩸽𩸽𩸽𩸽𩸽𩸽𩸽𩸽𩸽𩸽𩸽𩸽𩸽𩸽");
    models[1].clear();
    EXPECT_EQ(mduValue::JoinModels(models), models[0]);
    models[0] += U("ก");
    EXPECT_EQ(characters::Count(mduValue::JoinModels(models)), 30);
    EXPECT_TRUE(mduValue::JoinModels(models).endsWith(U("𩸽")));
}

TEST(CharacterCutsTest, TrimToDigitsTestsOneCharacterAndRemovesWholeCharacters) {
    struct Case {
        const char* text;
        const char* result;
    };
    for (const Case& c : {Case{"😀", ""}, Case{"😀5", "5"}, Case{"𠀀 12  3😀", "12 3😀"},
                          Case{"ผ้า7", "7"}, Case{"้", ""}}) {
        EXPECT_EQ(mduValue::TrimToDigits(U(c.text)), U(c.result)) << c.text;
    }
}

TEST(CharacterCutsTest, SearchNumbersCutToNineCharacters) {
    // ISUZU: nine characters, behind the first "-" when the second is one.
    EXPECT_EQ(mduValue::IsuzuFindNo(U("😀-ABCDEFGHIJ")), U("ABCDEFGHI"));
    EXPECT_EQ(mduValue::IsuzuFindNo(U("ABCDEFGH😀J")), U("ABCDEFGH😀"));
    EXPECT_EQ(mduValue::IsuzuFindNo(U("8-ABCDEFG😀J")), U("ABCDEFG😀J"));
    // NISSAN/UD: the sixth character decides, counted in characters.
    EXPECT_EQ(mduValue::NissanFindNo(U("ABCD😀-EFGHIJ")), U("ABCD😀-EFG"));
    EXPECT_EQ(mduValue::NissanFindNo(U("ABC😀-EFGHIJ")), U("ABC😀-EFGHIJ"));
    EXPECT_EQ(mduValue::NissanFindNo(U("ผ้าเบ-รกหน้าขวา")), U("ผ้าเบ-รกห"));
}

TEST(CharacterCutsTest, ThaiSortFormsMoveAVowelBehindAWholeCharacter) {
    EXPECT_EQ(mduValue::ThaiSortForm(U("เ😀ก")), U("😀เก"));
    EXPECT_EQ(mduValue::ThaiSortFormByVowel(U("เ😀ก")), U("😀เก"));
    EXPECT_EQ(mduValue::ThaiSortForm(U("𠀀ไฟ")), U("𠀀ฟไ"));
    // The last position tested is fixed in characters: a vowel before the
    // last character moves, one at the end stays.
    EXPECT_EQ(mduValue::ThaiSortForm(U("กเ𩸽")), U("ก𩸽เ"));
    EXPECT_EQ(mduValue::ThaiSortForm(U("𩸽เ")), U("𩸽เ"));
    EXPECT_EQ(mduValue::ThaiSortFormByVowel(U(" แ😀 ")), U(" 😀แ "));
}

}  // namespace
