#pragma once

#include <cstdint>
#include <vector>

// The catalogue rows that the new-part insertion writes into the zero-padded
// tables of a brand, Pta_<code> and Pta_Alt_<code>, and into the bar-code
// table Pta_BarCode that all brands share. The inserts carry no column list,
// so a row is its values in the column order of the schema version's table.

namespace insert {

// What one position of a zero-padded row holds.
enum class PaddedCell : uint8_t {
    // Literals written as they stand.
    Zero,           // 0
    One,            // 1
    Empty,          // ''
    DealerGenuine,  // the text "แท้เบิกห้าง" (genuine, from the dealer)
    Genuine,        // the text "แท้" (genuine)

    // Of the part the row describes: the staged part itself, or alternate k.
    PartID,      // its PartID, drawn from the counter "PartID"
    PartKey,     // its key: the cleaned number, "-" and the cleaned kind
    SearchForm,  // CleanPartNo of its key, the value FPartNO is compared with

    // Of the staged row, the same in every row written for it: the part's and
    // each alternate's.
    BrandID,      // the brand's number
    BrandName,    // the brand name of the build
    ENameID,      // the name groups of the staged row's names
    ChrEName,     //
    FEName,       //
    TNameID,      //
    ChrTName,     //
    FTName,       //
    EName,        // CleanText of the English name
    TName,        // CleanText of the Thai name, or the English one when blank
    Model,        // the first model, cleaned and cut to 30 characters
    Description,  //
    Import,       //
    Price,        // the staged price
    DisPrice,     // the text carried beside the price
    Sale,         // the staged sale price
    DisSale,      // the text carried beside the sale price
    TodayNo,      // the call's date, yyyymmdd with the Buddhist-era year
};

// The rows one member writes for every part the catalogue lacks.
struct PaddedRowLayout {
    // The row of Pta_<code>.
    std::vector<PaddedCell> partRow;
    // The row of Pta_Alt_<code>, written right after the part row.
    std::vector<PaddedCell> altRow;
    // The row of Pta_BarCode, written right before the part row; empty in a
    // catalogue without bar codes.
    std::vector<PaddedCell> barCodeRow;
    // Whether the part is linked to the staged row's vehicle models after
    // its rows.
    bool linksModels = false;
};

// The layouts of the zero-padded catalogue (the comments of PaddedRows.cpp
// give each value by position).
namespace rows {
// P66: 47-value part rows, 10-value alternate-table rows.
extern const PaddedRowLayout P66;
// P68: 62-value part rows, 11-value alternate-table rows, bar codes
// and model links.
extern const PaddedRowLayout P68;
}  // namespace rows

}  // namespace insert
