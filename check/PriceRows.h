#pragma once

#include <QString>
#include <functional>

#include "check/PriceLookup.h"
#include "core/PriceRow.h"

class FormState;
namespace ado {
class Recordset;
}

// The statement that reads all 34 columns of PriceList_<n> in their order,
// ordered by PartNO.
QString PriceTableSelect(int n);

// A price-list row with what the check shows of it.
struct CheckedRow {
    PriceRow rec;
    // The part number of the build's brand (PartNew for BENZ, else PartNO).
    QString partNo;
    // The joined model text.
    QString models;
    // TName, or EName when TName is blank.
    QString name;
};

// What a pass does with a row that is new to the catalogue or priced
// differently there.
using PriceChangeSink = std::function<void(const CheckedRow& row, PriceCheckOutcome outcome,
                                           const CataloguePrice& catalogue)>;

// How the two passes walk the price-list tables apart.
struct PriceTableWalk {
    // The text between the table number and the rows left in the status line.
    QString beforeRowsLeft;
    // Reopens cnADO2 before every table.
    bool reopenMainDb = false;
};

// Refills TableNos from PriceList_Count and compares every row of every
// listed table with the catalogue, showing each row in the two status lines.
// Rows priced 0 with a sale of 0, and rows whose number leaves nothing to
// find the part by, are not looked up; every other row that is not unchanged
// goes to the sink. Ends with the brand's 100 % line.
void WalkPriceTables(FormState& st, const CatalogueLookup& lookup, const PriceTableWalk& walk,
                     const PriceChangeSink& sink);
