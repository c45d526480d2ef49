#include "insert/PartRows.h"

#include <algorithm>
#include <stdexcept>

namespace insert {

namespace {

using enum Cell;

// The Alt<B> row of every member with four-column alternate tables.
const std::vector<Cell> kAltRow4 = {PartID, Kind, PartNO, Price};

// The part rows, by position (the comments give the number of the first
// value of each line).
std::vector<PartRowLayout> BuildLayouts() {
    std::vector<PartRowLayout> layouts;

    // "V.31", "V.32", "V.41", "V.51", "V.61", "P.42": 39 values.
    layouts.push_back({"InsertNewPartsV31",
                       PartLookup::KindAndPartNO,
                       {
                           Zero,   PartID,      Kind,  SearchNo, PartNO,    // 1
                           AKind1, AltNO1,      Empty, EName,    IndTName,  // 6
                           TName,  Description, Model, Empty,    Import,    // 11
                           Empty,  Price,       Zero,  Sale,     Zero,      // 16
                           True,   False,       Empty, Zero,     Zero,      // 21
                           Zero,   Zero,        Zero,  BrandID,  Zero,      // 26
                           Zero,   KindPartNO,  Zero,  Zero,     Zero,      // 31
                           Zero,   Zero,        Zero,  Zero,                // 36
                       },
                       kAltRow4});

    // "Ver 3.1 SQL": the rows of "V.31" with the numbers 1 and 0 for True and
    // False.
    layouts.push_back({"InsertNewPartsVer31Sql",
                       PartLookup::KindAndPartNO,
                       {
                           Zero,   PartID,      Kind,  SearchNo, PartNO,    // 1
                           AKind1, AltNO1,      Empty, EName,    IndTName,  // 6
                           TName,  Description, Model, Empty,    Import,    // 11
                           Empty,  Price,       Zero,  Sale,     Zero,      // 16
                           One,    Zero,        Empty, Zero,     Zero,      // 21
                           Zero,   Zero,        Zero,  BrandID,  Zero,      // 26
                           Zero,   KindPartNO,  Zero,  Zero,     Zero,      // 31
                           Zero,   Zero,        Zero,  Zero,                // 36
                       },
                       kAltRow4});

    // "V.33": 40 values, a third flag behind True, False.
    layouts.push_back({"InsertNewPartsV33",
                       PartLookup::KindAndPartNO,
                       {
                           Zero,   PartID,      Kind,       SearchNo, PartNO,    // 1
                           AKind1, AltNO1,      Empty,      EName,    IndTName,  // 6
                           TName,  Description, Model,      Empty,    Import,    // 11
                           Empty,  Price,       Zero,       Sale,     Zero,      // 16
                           True,   False,       False,      Empty,    Zero,      // 21
                           Zero,   Zero,        Zero,       Zero,     BrandID,   // 26
                           Zero,   Zero,        KindPartNO, Zero,     Zero,      // 31
                           Zero,   Zero,        Zero,       Zero,     Zero,      // 36
                       },
                       kAltRow4});

    // "V.34": 42 values; value 24 marks the staged part's own row, value 25
    // tells whether its price and sale price differ.
    layouts.push_back({"InsertNewPartsV34",
                       PartLookup::KindAndPartNO,
                       {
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
                       kAltRow4});

    // "V.42": 41 values, two more numbers in front of True, False.
    layouts.push_back({"InsertNewPartsV42",
                       PartLookup::KindAndPartNO,
                       {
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
                       kAltRow4});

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
    layouts.push_back({"InsertNewPartsV43", PartLookup::KindAndPartNO, v43, kAltRow4});
    layouts.push_back({"InsertNewPartsP44", PartLookup::KindAndPartNO, v43, kAltRow4});

    // "V.45": 40 values; Description stands behind Model.
    layouts.push_back({"InsertNewPartsV45",
                       PartLookup::KindAndPartNO,
                       {
                           Zero,   PartID, Kind,       SearchNo,    PartNO,    // 1
                           AKind1, AltNO1, Empty,      EName,       IndTName,  // 6
                           TName,  Empty,  Model,      Description, Empty,     // 11
                           Import, Empty,  Price,      Zero,        Sale,      // 16
                           Zero,   True,   False,      Empty,       Zero,      // 21
                           Zero,   Zero,   Zero,       Zero,        BrandID,   // 26
                           Zero,   Zero,   KindPartNO, Zero,        Zero,      // 31
                           Zero,   Zero,   Zero,       Zero,        Zero,      // 36
                       },
                       kAltRow4});

    // "V.46 (Bar)": 41 values, a second '' behind True, False, '' and the
    // call's date last.
    layouts.push_back({"InsertNewPartsV46",
                       PartLookup::KindAndPartNO,
                       {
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
                       kAltRow4});

    // "P.43": 43 values, two more numbers behind Price and behind Sale.
    layouts.push_back({"InsertNewPartsP43",
                       PartLookup::KindAndPartNO,
                       {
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
                       kAltRow4});

    return layouts;
}

}  // namespace

bool PartRowLayout::Uses(Cell cell) const {
    return std::find(partRow.begin(), partRow.end(), cell) != partRow.end() ||
           std::find(altRow.begin(), altRow.end(), cell) != altRow.end();
}

const std::vector<PartRowLayout>& PartRowLayouts() {
    static const std::vector<PartRowLayout> layouts = BuildLayouts();
    return layouts;
}

const PartRowLayout& PartRowLayoutOf(const QString& member) {
    for (const PartRowLayout& l : PartRowLayouts()) {
        if (member == QLatin1String(l.member)) {
            return l;
        }
    }
    throw std::out_of_range("no part-row layout for " + member.toStdString());
}

}  // namespace insert
