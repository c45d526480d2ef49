#include "insert/PartRows.h"

#include <algorithm>
#include <initializer_list>
#include <stdexcept>
#include <utility>

namespace insert {

namespace {

using enum Cell;

// The Alt<B> row of every member with four-column alternate tables.
const std::vector<Cell> kAltRow4 = {PartID, Kind, PartNO, Price};

// A row with some positions (counted from 1) holding other values.
std::vector<Cell> Replaced(std::vector<Cell> row,
                           std::initializer_list<std::pair<size_t, Cell>> changes) {
    for (const auto& [position, cell] : changes) {
        row.at(position - 1) = cell;
    }
    return row;
}

}  // namespace

// The part rows, by position (the comments give the number of the first
// value of each line).
namespace rows {

// V31: 39 values.
const PartRowLayout V31{{
                            Zero,   PartID,      Kind,  SearchNo, PartNO,    // 1
                            AKind1, AltNO1,      Empty, EName,    IndTName,  // 6
                            TName,  Description, Model, Empty,    Import,    // 11
                            Empty,  Price,       Zero,  Sale,     Zero,      // 16
                            True,   False,       Empty, Zero,     Zero,      // 21
                            Zero,   Zero,        Zero,  BrandID,  Zero,      // 26
                            Zero,   KindPartNO,  Zero,  Zero,     Zero,      // 31
                            Zero,   Zero,        Zero,  Zero,                // 36
                        },
                        kAltRow4};

// Ver31Sql: the rows of V31 with the numbers 1 and 0 for True and False.
const PartRowLayout Ver31Sql{{
                                 Zero,   PartID,      Kind,  SearchNo, PartNO,    // 1
                                 AKind1, AltNO1,      Empty, EName,    IndTName,  // 6
                                 TName,  Description, Model, Empty,    Import,    // 11
                                 Empty,  Price,       Zero,  Sale,     Zero,      // 16
                                 One,    Zero,        Empty, Zero,     Zero,      // 21
                                 Zero,   Zero,        Zero,  BrandID,  Zero,      // 26
                                 Zero,   KindPartNO,  Zero,  Zero,     Zero,      // 31
                                 Zero,   Zero,        Zero,  Zero,                // 36
                             },
                             kAltRow4};

// V33: 40 values, a third flag behind True, False.
const PartRowLayout V33{{
                            Zero,   PartID,      Kind,       SearchNo, PartNO,    // 1
                            AKind1, AltNO1,      Empty,      EName,    IndTName,  // 6
                            TName,  Description, Model,      Empty,    Import,    // 11
                            Empty,  Price,       Zero,       Sale,     Zero,      // 16
                            True,   False,       False,      Empty,    Zero,      // 21
                            Zero,   Zero,        Zero,       Zero,     BrandID,   // 26
                            Zero,   Zero,        KindPartNO, Zero,     Zero,      // 31
                            Zero,   Zero,        Zero,       Zero,     Zero,      // 36
                        },
                        kAltRow4};

// V34: 42 values; value 24 marks the staged part's own row, value 25
// tells whether its price and sale price differ.
const PartRowLayout V34{{
                            Zero,   PartID,      Kind,  SearchNo, PartNO,       // 1
                            AKind1, AltNO1,      Empty, EName,    IndTName,     // 6
                            TName,  Description, Model, Empty,    Import,       // 11
                            Empty,  Price,       Zero,  Sale,     Zero,         // 16
                            Zero,   Zero,        Zero,  MainFlag, SaleDiffers,  // 21
                            Empty,  Zero,        Zero,  Zero,     Zero,         // 26
                            Zero,   BrandID,     Zero,  Zero,     KindPartNO,   // 31
                            Zero,   Zero,        Zero,  Zero,     Zero,         // 36
                            Zero,   Zero,                                       // 41
                        },
                        kAltRow4};

// V42: 41 values, two more numbers in front of True, False.
const PartRowLayout V42{{
                            Zero,    PartID,      Kind,  SearchNo,   PartNO,    // 1
                            AKind1,  AltNO1,      Empty, EName,      IndTName,  // 6
                            TName,   Description, Model, Empty,      Import,    // 11
                            Empty,   Price,       Zero,  Sale,       Zero,      // 16
                            Zero,    Zero,        True,  False,      Empty,     // 21
                            Zero,    Zero,        Zero,  Zero,       Zero,      // 26
                            BrandID, Zero,        Zero,  KindPartNO, Zero,      // 31
                            Zero,    Zero,        Zero,  Zero,       Zero,      // 36
                            Zero,                                               // 41
                        },
                        kAltRow4};

// V43 and P44: 42 values, three more numbers in front of True, False.
const std::vector<Cell> v43 = {
    Zero,   PartID,      Kind,  SearchNo, PartNO,      // 1
    AKind1, AltNO1,      Empty, EName,    IndTName,    // 6
    TName,  Description, Model, Empty,    Import,      // 11
    Empty,  Price,       Zero,  Sale,     Zero,        // 16
    Zero,   Zero,        Zero,  True,     False,       // 21
    Empty,  Zero,        Zero,  Zero,     Zero,        // 26
    Zero,   BrandID,     Zero,  Zero,     KindPartNO,  // 31
    Zero,   Zero,        Zero,  Zero,     Zero,        // 36
    Zero,   Zero,                                      // 41
};
const PartRowLayout V43{v43, kAltRow4};
const PartRowLayout P44{v43, kAltRow4};

// V45: 40 values; Description stands behind Model.
const PartRowLayout V45{{
                            Zero,   PartID, Kind,       SearchNo,    PartNO,    // 1
                            AKind1, AltNO1, Empty,      EName,       IndTName,  // 6
                            TName,  Empty,  Model,      Description, Empty,     // 11
                            Import, Empty,  Price,      Zero,        Sale,      // 16
                            Zero,   True,   False,      Empty,       Zero,      // 21
                            Zero,   Zero,   Zero,       Zero,        BrandID,   // 26
                            Zero,   Zero,   KindPartNO, Zero,        Zero,      // 31
                            Zero,   Zero,   Zero,       Zero,        Zero,      // 36
                        },
                        kAltRow4};

// V46: 41 values, a second '' behind True, False, '' and the
// call's date last.
const PartRowLayout V46{{
                            Zero,    PartID,      Kind,       SearchNo, PartNO,    // 1
                            AKind1,  AltNO1,      Empty,      EName,    IndTName,  // 6
                            TName,   Description, Model,      Empty,    Import,    // 11
                            Empty,   Price,       Zero,       Sale,     Zero,      // 16
                            True,    False,       Empty,      Empty,    Zero,      // 21
                            Zero,    Zero,        Zero,       Zero,     BrandID,   // 26
                            Zero,    Zero,        KindPartNO, Zero,     Zero,      // 31
                            Zero,    Zero,        Zero,       Zero,     Zero,      // 36
                            TodayNo,                                               // 41
                        },
                        kAltRow4};

// P43: 43 values, two more numbers behind Price and behind Sale.
const PartRowLayout P43{{
                            Zero,       PartID,      Kind,    SearchNo, PartNO,    // 1
                            AKind1,     AltNO1,      Empty,   EName,    IndTName,  // 6
                            TName,      Description, Model,   Empty,    Import,    // 11
                            Empty,      Price,       Zero,    Zero,     Zero,      // 16
                            Sale,       Zero,        Zero,    Zero,     True,      // 21
                            False,      Empty,       Zero,    Zero,     Zero,      // 26
                            Zero,       Zero,        BrandID, Zero,     Zero,      // 31
                            KindPartNO, Zero,        Zero,    Zero,     Zero,      // 36
                            Zero,       Zero,        Zero,                         // 41
                        },
                        kAltRow4};

// P45: 47 values; the number stands at 5 and again at 9, the price
// at 17 and the sale price at 21.
const PartRowLayout P45{{
                            Zero,     PartID,  Kind,        SearchNo, PartNO,      // 1
                            AKind1,   AltNO1,  Empty,       PartNO,   EName,       // 6
                            IndTName, TName,   Description, Model,    Empty,       // 11
                            Import,   Price,   Zero,        Zero,     Zero,        // 16
                            Sale,     Zero,    Zero,        Zero,     Zero,        // 21
                            Zero,     Zero,    Empty,       Empty,    Empty,       // 26
                            Empty,    Zero,    Zero,        Zero,     Zero,        // 31
                            Zero,     BrandID, Zero,        Zero,     KindPartNO,  // 36
                            Zero,     Zero,    Zero,        Zero,     Zero,        // 41
                            Zero,     Zero,                                        // 46
                        },
                        kAltRow4};

// P46: 42 values, the discount texts beside the price and the sale price.
const std::vector<Cell> p46 = {
    Zero,   PartID,      Kind,     SearchNo, PartNO,      // 1
    AKind1, AltNO1,      Empty,    EName,    IndTName,    // 6
    TName,  Description, Model,    Empty,    Import,      // 11
    Empty,  Price,       DisPrice, Sale,     DisSale,     // 16
    Zero,   Zero,        Zero,     True,     False,       // 21
    Empty,  Zero,        Zero,     Zero,     Zero,        // 26
    Zero,   BrandID,     Zero,     Zero,     KindPartNO,  // 31
    Zero,   Zero,        Zero,     Zero,     Zero,        // 36
    Zero,   Zero,                                         // 41
};
const PartRowLayout P46{p46, kAltRow4};

// P61: the rows of P46 with the number without separators
// as the search number, whatever the brand, and the numbers 1 and 0 for
// True and False.
const PartRowLayout P61{Replaced(p46, {{4, SearchKey}, {24, One}, {25, Zero}}), kAltRow4};

// P48: 43 values; the number without separators at 4, the number
// at 5 and again at 6.
const PartRowLayout P48{{
                            Zero,       PartID, Kind,        SearchKey, PartNO,  // 1
                            PartNO,     AKind1, AltNO1,      Empty,     EName,   // 6
                            IndTName,   TName,  Description, Model,     Empty,   // 11
                            Import,     Empty,  Price,       DisPrice,  Sale,    // 16
                            DisSale,    Zero,   Zero,        Zero,      True,    // 21
                            False,      Empty,  Zero,        Zero,      Zero,    // 26
                            Zero,       Zero,   BrandID,     Zero,      Zero,    // 31
                            KindPartNO, Zero,   Zero,        Zero,      Zero,    // 36
                            Zero,       Zero,   Zero,                            // 41
                        },
                        kAltRow4};

// P49: 27 values, and six in Alt<B> with the sale price. Value 1 is
// 0 in every row written: a 1 there would keep the price list from ever
// changing the part's texts.
const PartRowLayout P49{{
                            Zero,     PartID, Kind,        SearchKey, PartNO,  // 1
                            PartNO,   AKind1, AltNO1,      Empty,     EName,   // 6
                            IndTName, TName,  Description, Model,     Empty,   // 11
                            Import,   Empty,  Price,       DisPrice,  Sale,    // 16
                            DisSale,  Empty,  One,         Zero,      Zero,    // 21
                            Zero,     Zero,                                    // 26
                        },
                        {PartID, One, Kind, PartNO, Price, Sale}};

// P52: 38 values; each name is followed by its name-and-model text, and
// no Thai sort form is written.
const PartRowLayout P52{{
                            Zero,       PartID,     Kind,        SearchNo,   PartNO,  // 1
                            AKind1,     AltNO1,     Empty,       ENameModel, EName,   // 6
                            TNameModel, TName,      Description, Model,      Empty,   // 11
                            Import,     Price,      Zero,        Sale,       Zero,    // 16
                            Zero,       Empty,      Zero,        Zero,       Zero,    // 21
                            Zero,       Empty,      Zero,        BrandID,    Zero,    // 26
                            Zero,       KindPartNO, Zero,        Zero,       Zero,    // 31
                            Zero,       Zero,       Zero,                             // 36
                        },
                        kAltRow4};

// P64: 36 values, beginning with two zeros; the
// name-and-model texts beside the names, no Thai sort form, no BrandID and
// no kind-and-number text. Value 10 has no source of its own and is ''.
const PartRowLayout P64{{
                            Zero,       Zero,   PartID,     Kind,  SearchNo,     // 1
                            PartNO,     AKind1, AltNO1,     Empty, Empty,        // 6
                            ENameModel, EName,  TNameModel, TName, Description,  // 11
                            Model,      Empty,  Import,     Price, Zero,         // 16
                            Sale,       Zero,   Zero,       Empty, Zero,         // 21
                            Zero,       Zero,   Zero,       Zero,  Empty,        // 26
                            Empty,      Zero,   Zero,       Zero,  Empty,        // 31
                            Empty,                                               // 36
                        },
                        kAltRow4};

}  // namespace rows

bool PartRowLayout::Uses(Cell cell) const {
    return std::find(partRow.begin(), partRow.end(), cell) != partRow.end() ||
           std::find(altRow.begin(), altRow.end(), cell) != altRow.end();
}

}  // namespace insert
