#pragma once

#include <QString>
#include <array>
#include <cstdint>

#include "platform/ado/Currency.h"

// One alternate (replacement) number with its kind letter.
struct AltPair {
    QString AKind;
    QString AltNO;
};

// A price-list row: the 34 columns of PriceList_<n> and PriceListAll.
struct PriceTableRec {
    QString Kind;
    QString PartNO;
    QString PartNew;
    QString FPartNew;
    std::array<AltPair, 5> Alt;
    QString EName;
    QString TName;
    std::array<QString, 12> Model;
    QString Description;
    QString Import;
    ado::Currency Price;
    QString DisPrice;
    ado::Currency Sale;
    QString DisSale;
};

// A row of the staging table PriceList: a part the catalogue lacks.
struct StagedPartRec {
    int32_t BrandID = 0;
    QString PartNO;
    QString Kind;
    std::array<AltPair, 5> Alt;
    QString EName;
    QString TName;
    std::array<QString, 12> Model;
    QString Description;
    QString Import;
    ado::Currency Price;
    QString DisPrice;
    ado::Currency Sale;
    QString DisSale;
};

// One price-list item handed to the existing-part update: a row's part number
// or one of its alternate numbers, with the row's texts and prices. Texts are
// trimmed; the filled alternates stand in the first slots.
struct PartUpdateRec {
    QString Kind;
    QString PartNO;
    std::array<AltPair, 5> Alt;
    QString EName;
    QString TName;
    std::array<QString, 12> Model;
    QString Description;
    QString Import;
    ado::Currency Price;
    QString DisPrice;
    ado::Currency Sale;
    QString DisSale;
    // Today as yyyymmdd with the Buddhist-era year.
    int32_t TodayNo = 0;
};

// The price-list column that holds the part number in a build for the brand:
// "PartNew" for "BENZ", "PartNO" for every other brand. Every pass over the
// price list takes the part number from this column.
QString PriceListPartNoColumn(const QString& brand);
