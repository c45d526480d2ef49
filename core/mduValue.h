#pragma once

#include <QString>
#include <QVariant>

#include "core/CatalogueProfile.h"

#include <array>
#include <cstdint>

// Stateless text, part-number and number helpers.
//
// Lengths and positions count characters, code points (core/Characters), so
// every Thai letter, vowel sign and tone mark is one character, and so is an
// emoji. Comparisons are exact; trimming removes leading and trailing blanks
// (the space character) and nothing else.
//
// The search forms built here are compared with keys that earlier runs stored
// in the catalogue, so their odd cases (stated at each function) are kept on
// purpose and must not be "fixed".
namespace mduValue {

// The text without leading and trailing blanks (U+0020 only; tabs, line breaks
// and other whitespace stay).
QString TrimBlanks(const QString& text);

// The cleaned form of a field. A blank text gives "". Otherwise:
//  - one left-to-right scan drops control characters (code 0 to 20, or 127);
//    the character moving into a freed place is not examined in that scan;
//  - a control character then left at the end is dropped;
//  - a second such scan turns "'" and "," into blanks and drops "*" (again
//    without examining the character moving into the freed place, so "**"
//    leaves one "*");
//  - the result is trimmed.
QString CleanText(const QString& text);

// The text trimmed, then with every blank removed wherever it stands.
QString RemoveBlanks(const QString& text);

// The text from its first digit ("0" to "9") on, every run of blanks made one
// blank, trimmed. The characters before the first digit go, blanks included;
// a text without a digit gives "".
QString TrimToDigits(const QString& text);

// The cleaned form of a column value for storage. A Null or blank value gives
// "". Otherwise: a "*" that ends the text goes (and the rest is trimmed); the
// two scans of CleanText run (control characters, then "'" and "," to blanks
// and "*" dropped); the result is trimmed; then, each once and in this order,
// a final "-", a final "*" and a final "." are dropped, with no trimming
// between; the result is trimmed. Blanks are not collapsed: "O'NEIL, 2" gives
// "O NEIL  2".
QString CleanFieldText(const QVariant& value);

// The text trimmed, then with every blank, every "/" and every "-" removed.
QString RemoveSeparators(const QString& text);

// The part number without blanks, "/" and "-"; the same as RemoveSeparators.
QString StripPartNo(const QString& partNo);

// The search form of part numbers, kinds, names and models: "" for a blank
// text, else RemoveSeparators of CleanText.
QString CleanPartNo(const QString& text);

// The key of a part in the zero-padded catalogue, the number first: the
// number cleaned (CleanPartNo of CleanText), then "-" and the kind cleaned the
// same way when the trimmed kind is not blank. With keepSeparators each piece
// is CleanText of itself alone, so the blanks, "/" and "-" inside number and
// kind stay.
QString MakePartKey(const QString& number, const QString& kind, bool keepSeparators = false);

// The search form of a part of the zero-padded catalogue: CleanPartNo of its
// key (MakePartKey), the text its FPartNO holds. It is the one form the part
// is stored under and found by: the insertion writes it and looks parts up by
// it, the update and the check compare FPartNO with it.
//
// The form is the one the insertion has always stored, so the parts of
// existing catalogues keep being found. The number passes CleanText three
// times (twice with keepSeparators), and each pass drops only every other
// character of a run of "*" or control characters, so a long run can leave
// one behind: "S********T" gives "S*T". A kind that cleans to nothing leaves
// the number's form alone, and a number that cleans to nothing leaves the
// kind's: "*" of kind "K" gives "K" (see PartKeyRule::IsBlank).
QString PaddedSearchKey(const QString& number, const QString& kind, bool keepSeparators);

// The brand- and version-specific search number stored with a new part: the
// number without separators in a catalogue whose parts are found by FPartNO,
// else the brand's search number (BrandProfile::searchNumber).
QString MakeFindPartNo(const QString& brand, const QString& partNo, PartKey key);

// ISUZU search number, of the untrimmed number: when the second character (the
// only one of a one-character number) is "-", the first 9 characters behind the
// first "-"; otherwise the first 9 characters.
QString IsuzuFindNo(const QString& partNo);

// NISSAN/UD search number, of the untrimmed number: the first 9 characters when
// the sixth character is "-", otherwise the number unchanged.
QString NissanFindNo(const QString& partNo);

// The joined model text of a price-list row: the trimmed first model (blank or
// not), then ", " and each further non-blank trimmed model, cut to 30
// characters. A blank first model followed by a filled one gives a text that
// begins with ", ".
QString JoinModels(const std::array<QString, 12>& models);

// A name with its model text, as the catalogue searches them: the trimmed
// name, two blanks and the trimmed model text, the whole trimmed again (so a
// blank model text leaves the name alone, and a blank name the model text).
QString NameAndModel(const QString& name, const QString& modelText);

// Sort form of a Thai text: each of the vowels "เ", "แ", "โ", "ใ", "ไ" moves
// behind the character that follows it, in one left-to-right pass over the
// trimmed text that tests all five vowels at each position. A value that is not
// a text gives "".
QString ThaiSortForm(const QString& text);
QString ThaiSortForm(const QVariant& value);

// Sort form of a Thai text built with one pass per vowel, over the untrimmed
// text (surrounding blanks stay). Differs from ThaiSortForm only when two of the
// five vowels stand together. A blank text, or a value that is not a text,
// gives "".
QString ThaiSortFormByVowel(const QString& text);
QString ThaiSortFormByVowel(const QVariant& value);

// The value zero-padded to two digits; "" for 100 and above and for negative
// values.
QString Pad2(std::int32_t value);

// The value zero-padded to three digits; "" for 1000 and above and for negative
// values.
QString Pad3(std::int32_t value);

// Lenient conversion to a 16-bit integer. A number, or a text that reads as a
// decimal number (surrounding blanks, a sign and a decimal point allowed),
// gives that number rounded half to even; anything else (empty, blank, null,
// other texts) gives 0. A numeric value outside -32768..32767 after rounding
// throws std::overflow_error.
std::int16_t IntOrZero(const QVariant& value);

}  // namespace mduValue
