#pragma once

#include <QString>
#include <array>

class FormState;

// For every raw table PriceNew_Count lists (its numbers go to TableNos): empties
// AKind_1 to AKind_5 of every row, fills the Nulls of AltNO_1 to AltNO_5, and
// spreads an AltNO_1 holding a comma list over AltNO_1 to AltNO_5 by the row's
// ID (SplitAltNoList). An empty list changes nothing and keeps TableNos.
// Expects cnPriceList open.
void SplitAltNoLists(FormState& st);

// For every raw table PriceNew_Count lists (its numbers go to TableNos): fills
// the Nulls of AltNO_1 and replaces each AltNO_1 that is not empty by its
// search form (CleanPartNo), row by row through rsPriceList. Expects
// cnPriceList open.
void CleanAltNo1(FormState& st);

// The five alternate numbers of a comma list. Up to five times, while the rest
// holds a comma, the next piece is the text before it, trimmed, and the rest
// what follows it, trimmed (a final comma leaves an empty rest). A rest that is
// left and not blank goes into the first of the pieces 1 to 4 that is blank,
// else into piece 5, cut at its next comma when it still holds one: with six
// or more items piece 5 holds the sixth.
std::array<QString, 5> SplitAltNoList(const QString& list);
