#pragma once

#include <QString>
#include <cstdint>
#include <functional>

#include "core/FormState.h"
#include "core/PriceRow.h"
#include "core/WorkArray.h"

// The steps that the existing-part update members share, each over the part
// table the member names (Pta<B>, Pta_<NN>, Pta_<NNN>) and the Where clause
// that selects the item's rows in it.
namespace update {

// One catalogue row that a price-list item matches.
struct MatchedPartRec {
    int16_t UpRec = 0;
    int32_t PartID = 0;
};

// The work arrays of the update, kept in the run state.
struct UpdateArrays {
    // The catalogue rows the item matches, as ListMatchedParts lists them.
    WorkArray<MatchedPartRec> MatchedParts;
    // The brands whose tables a zero-padded part is written in: this brand
    // first, then its group brands, each with its table code.
    WorkArray<IdNameRec> BrandTables;
};
inline UpdateArrays& Arrays(FormState& st) {
    return st.WorkArraysOf<UpdateArrays>();
}

// "Select UpRec, PartID From <table> <match>": the look-up and the match
// list.
QString MatchSql(const QString& table, const QString& match);
// True when the look-up finds a row; rsADO2 is closed on return.
bool InCatalogue(FormState& st, const QString& table, const QString& match);

// Parks an item that the catalogue lacks in the staging table PriceList and
// reads it back by BrandID, the trimmed kind and the trimmed number; the item
// is given up when three inserts are not read back.
void StageItem(FormState& st, const PriceRow& item);

// Counts the rows the match selects and lists their UpRec and PartID in
// MatchedParts, in the order the select returns them. False when there is
// nothing to update.
bool ListMatchedParts(FormState& st, const QString& table, const QString& match);

// Runs the body of one matched row until the row of the table holds the
// item's prices (in the profile's price and sale columns), at most
// kUpdateTries times; a row whose prices never hold is given up with the
// table's name and its PartID, and the caller goes on.
void WriteUntilPricesHold(FormState& st, const PriceRow& item, const QString& table, int32_t partId,
                          const std::function<void()>& body);

}  // namespace update
