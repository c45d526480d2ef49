#pragma once

#include <QString>
#include <QStringList>

class FormState;
struct PriceRow;

// The first half of building the numbered price tables: empties the work table
// PriceList and the numbered tables PriceList_Count lists, repairs every raw
// table PriceNew_Count lists (PrepareRawTable), and inserts each raw row, in
// its brand's form, into the work table, reading it back once. A row whose
// search number FPartNew comes out blank is shown but not inserted. Expects
// cnPriceList open.
void BuildWorkTable(FormState& st);

// The repair statements of a raw table, in order: twelve Null fills (Kind,
// PartNO, the pairs), for a brand whose rules say so (rawKindsRewritten:
// "ISUZU") twelve rewrites of the kinds "0.00" and "1.00", twenty Null fills
// of the names, models and prices (Price and Sale to 0), the delete of the
// rows without a PartNO, and the clearing of the models "-" and then "xxxx":
// 57 statements, 69 with the rewrites.
QStringList RawTableRepairs(const QString& table, const QString& brand);
// Executes the repair statements of raw table n for the brand of the run.
void PrepareRawTable(FormState& st, int n);

// A raw row (its 32 columns read as stored) as the work table takes it, by the
// brand rule: texts cleaned, part numbers in the brand's form with PartNew and
// FPartNew, a zero Sale taking the Price, texts cut to their limits, ModelText
// joined from the cut models.
PriceRow PrepareRawRow(const QString& brand, const PriceRow& raw);
