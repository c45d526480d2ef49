/*
 * Holds the fixed row layouts for the zero-padded catalogue as lists of cells, which PaddedWriter
 * turns into inserts without column names. The position in a list is therefore the column it
 * fills, and adding, dropping or moving a cell shifts the values after it. Each layout gives the
 * part row, the alternate-table row, the bar-code row and the model-link switch, in that order.
 */
#include "insert/PaddedRows.h"

namespace insert {

namespace {
using enum PaddedCell;
}  // namespace

// The rows by position (the comments give the number of the first value of
// each line).
namespace rows {

// Nine lines of five and one of two make 47 values. The empty third list means that no bar-code
// row is written or checked, and false turns off the model links.
const PaddedRowLayout P66{
    {
        One,           Zero,     Zero,      Zero,       Zero,     // 1
        BrandID,       Zero,     Zero,      Zero,       Zero,     // 6
        PartID,        Zero,     ENameID,   TNameID,    One,      // 11
        DealerGenuine, Empty,    Empty,     SearchForm, PartKey,  // 16
        ChrEName,      FEName,   EName,     ChrTName,   FTName,   // 21
        TName,         Empty,    BrandName, Empty,      Empty,    // 26
        Price,         DisPrice, Sale,      DisSale,    Empty,    // 31
        Empty,         Zero,     Zero,      Zero,       Zero,     // 36
        Zero,          Empty,    Zero,      Zero,       Zero,     // 41
        Zero,          TodayNo,                                   // 46
    },
    {PartID, Zero, BrandID, DealerGenuine, Empty, PartKey, Price, Sale, Zero, Zero},
    {},
    false,
};

// Twelve lines of five and one of two make 62 values, with PartID at 14 and the key at 22 and 24.
// The column check compares numbers of columns, so two swapped cells would pass it.
const PaddedRowLayout P68{
    {
        Zero,        Zero,    Zero,       Zero,      Zero,      // 1
        Zero,        One,     Zero,       Zero,      BrandID,   // 6
        Zero,        Zero,    Zero,       PartID,    Zero,      // 11
        ENameID,     TNameID, Zero,       BrandName, Genuine,   // 16
        Empty,       PartKey, SearchForm, PartKey,   ChrEName,  // 21
        FEName,      EName,   ChrTName,   FTName,    TName,     // 26
        Description, Empty,   Empty,      Model,     Import,    // 31
        One,         Price,   DisPrice,   Zero,      Sale,      // 36
        DisSale,     Zero,    Empty,      Empty,     Zero,      // 41
        Empty,       Zero,    Empty,      Zero,      Zero,      // 46
        Zero,        Zero,    Zero,       Zero,      Zero,      // 51
        Zero,        Empty,   Zero,       Zero,      Zero,      // 56
        Zero,        TodayNo,                                   // 61
    },
    {PartID, Zero, BrandID, Zero, PartKey, PartKey, Genuine, Price, Sale, Zero, Zero},
    {PartID, BrandID, PartKey},
    true,
};

}  // namespace rows

}  // namespace insert
