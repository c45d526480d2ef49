#include "insert/PartRows.h"

#include <algorithm>
#include <stdexcept>

namespace insert {

namespace {

using enum Cell;

// The Alt<B> row of every member with four-column alternate tables.
const std::vector<Cell> kAltRow4 = {PartID, Kind, PartNO, Price};

}  // namespace

// The part rows, by position (the comments give the number of the first
// value of each line).
namespace rows {

// "V.31", "V.32", "V.41", "V.51", "V.61", "P.42": 39 values.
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

// "Ver 3.1 SQL": the rows of "V.31" with the numbers 1 and 0 for True and
// False.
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

// "V.33": 40 values, a third flag behind True, False.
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

// "V.34": 42 values; value 24 marks the staged part's own row, value 25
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

// "V.42": 41 values, two more numbers in front of True, False.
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

// "V.43" and "P.44 (Bar)": 42 values, three more numbers in front of True,
// False.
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

// "V.45": 40 values; Description stands behind Model.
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

// "V.46 (Bar)": 41 values, a second '' behind True, False, '' and the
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

// "P.43": 43 values, two more numbers behind Price and behind Sale.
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

}  // namespace rows

bool PartRowLayout::Uses(Cell cell) const {
    return std::find(partRow.begin(), partRow.end(), cell) != partRow.end() ||
           std::find(altRow.begin(), altRow.end(), cell) != altRow.end();
}

}  // namespace insert
