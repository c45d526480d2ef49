#pragma once

#include <QString>
#include <cstdint>
#include <vector>

// The catalogue rows that the new-part insertion writes into the per-brand
// tables Pta<B> and Alt<B>. The inserts carry no column list, so a row is its
// values in the column order of the schema version's table; each version's
// layout lists what stands at each position.

namespace insert {

// What one position of a row holds.
enum class Cell : uint8_t {
    // Literals written as they stand.
    Zero,   // 0
    One,    // 1
    True,   // True
    False,  // False
    Empty,  // ''

    // Of the part the row describes: the staged part itself, or alternate k.
    PartID,      // its PartID, found or drawn
    Kind,        // its kind
    PartNO,      // its number
    SearchNo,    // MakeFindPartNo of the brand name and its number
    SearchKey,   // its number without blanks, "/" and "-"
    KindPartNO,  // kind, "-" and number; the number alone when the kind is empty

    // The staged part's own; an alternate's row has '' here (0 for MainFlag).
    AKind1,       // the first alternate pair
    AltNO1,       //
    Description,  //
    Import,       //
    MainFlag,     // 1 in the staged part's row, 0 in an alternate's

    // Of the staged row, the same in every row written for it.
    EName,        // the English name
    TName,        // the Thai name, or the English one when the Thai name is empty
    IndTName,     // ThaiSortForm of TName
    Model,        // JoinModels of the twelve models
    ENameModel,   // EName, two blanks and Model, trimmed
    TNameModel,   // TName, two blanks and Model, trimmed
    Price,        // the staged price
    Sale,         // the staged sale price
    DisPrice,     // the text carried beside the price
    DisSale,      // the text carried beside the sale price
    BrandID,      // the brand's number
    SaleDiffers,  // 1 when Price and Sale differ, else 0
    TodayNo,      // the call's date, yyyymmdd with the Buddhist-era year
};

// The rows one member writes into the per-brand tables.
// How a part is found before it is created is the catalogue profile's key.
struct PartRowLayout {
    // The row of Pta<B>; an alternate's row is the same list with the
    // alternate's own values.
    std::vector<Cell> partRow;
    // The row of Alt<B> written after each part row.
    std::vector<Cell> altRow;

    bool Uses(Cell cell) const;
};

// The layouts of the per-brand catalogue, one per member (the comments of
// PartRows.cpp give each value by position).
namespace rows {
extern const PartRowLayout Ver31Sql;
extern const PartRowLayout V31;
extern const PartRowLayout V33;
extern const PartRowLayout V34;
extern const PartRowLayout V42;
extern const PartRowLayout V43;
extern const PartRowLayout V45;
extern const PartRowLayout V46;
extern const PartRowLayout P43;
extern const PartRowLayout P44;
extern const PartRowLayout P45;
extern const PartRowLayout P46;
extern const PartRowLayout P48;
extern const PartRowLayout P49;
extern const PartRowLayout P52;
extern const PartRowLayout P61;
extern const PartRowLayout P64;
}  // namespace rows

}  // namespace insert
