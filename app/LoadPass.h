#pragma once

#include <QString>
#include <array>
#include <cstdint>

#include "core/PriceRow.h"

class FormState;

// The first load pass: every table that PriceList_Count lists, in its order.
// Per table cnADO2 is reopened, the brand's staged rows are deleted, each row
// is handed to the existing-part update (the part, then each usable
// alternate) and the parts it staged are inserted.
void TransferPriceTables(FormState& st);

// The second load pass: the rows of PriceListAll, without alternates, then one
// insertion with table number 0.
void TransferPriceListAll(FormState& st);

// ---- The row work of both passes ----------------------------------------

// Moves the filled alternates (those with a number) to the first slots, in the
// order they stood; a kind travels with its number, and an empty slot that
// nothing moves into keeps its kind.
void CompactAlternates(std::array<AltPair, 5>& alt);

// True when an alternate gets an update call of its own: it has a number, the
// number is not the part's, and its kind is blank or not the part's kind.
bool AlternateGetsCall(const AltPair& alt, const QString& kind, const QString& partNo);

// The update record of an alternate: the row's values with the alternate's
// kind and number and no alternates of its own.
PriceRow AlternateItem(const PriceRow& part, const AltPair& alt);

// The part line of a row: "<kind>-<part number> - <name>   <models>", the name
// being TName, or EName when TName is blank.
QString PartLineText(const PriceRow& item, const QString& modelText);

// The status line while rows are changed: "กำลังเปลี่ยนราคา  <brand><table>  (<rows
// left>)  <percentage> %", the table label being "_<n>" or "_All".
QString ChangingPricesText(const QString& brand, const QString& tableLabel, int64_t handled,
                           int64_t total);
