#pragma once

// Lengths, cuts and positions of texts in characters.
//
// A character is one Unicode code point: a UTF-16 unit, or the two units of a
// surrogate pair (emoji, rare CJK and the other characters beyond 16 bits). A
// unit of a broken pair counts as a character of its own and is kept as it
// is. Combining marks are code points of their own: every Thai letter, vowel
// sign and tone mark is one character.
//
// Every length, cut or position of a text the user gave goes through these
// functions, never through QString's own, which count UTF-16 units and would
// cut a character in half. Finding, comparing or replacing a character below
// U+10000 by QString's functions is sound as it is: no half of a pair equals
// such a character.
#include <QString>
#include <QStringView>
#include <vector>

namespace characters {

// The number of characters of the text.
qsizetype Count(QStringView text);

// The first n characters of the text (all of it when it is shorter; "" for n
// of 0 or less).
QString Left(const QString& text, qsizetype n);

// The characters from position `from` on (0 for the first), at most n of them
// (all the rest when n is negative); "" from beyond the end.
QString Mid(const QString& text, qsizetype from, qsizetype n = -1);

// The character at the position (0 for the first), or "" beyond the end.
QString At(const QString& text, qsizetype position);

// The characters of the text in order, each a view into it: valid as long as
// the text lives unchanged.
std::vector<QStringView> Split(const QString& text);

// The characters joined into one text.
QString Join(const std::vector<QStringView>& parts);

}  // namespace characters
