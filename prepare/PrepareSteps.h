#pragma once

// The pieces every preparation operation of the price-list database shares:
// the statements of its fixed lists, the key condition of its look-ups, its
// status lines, the cuts of the work-table texts, the insert that is read back
// and the guard that leaves the recordsets closed when an operation fails.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

#include "core/FormState.h"
#include "core/PriceRow.h"
#include "core/RunTables.h"
#include "core/WorkArray.h"
#include "platform/ado/Currency.h"

class PriceColumns;
namespace ado {
class Recordset;
}

// A key of the price-list work table.
struct KindPartPair {
    QString Kind;
    QString FPartNew;
};

// A row of a duplicated key below its top price.
struct DuplicateRow {
    QString Kind;
    QString FPartNew;
    ado::Currency Price;
};

// The work arrays of the preparation, kept in the run state.
struct PreparationArrays {
    // The raw tables PriceNew_Count lists, and the tables of PriceLast_Count.
    WorkArray<int16_t> RawTableNos;
    WorkArray<int16_t> LastTableNos;
    // The keys of the work table, and the rows of a key below its top price.
    WorkArray<KindPartPair> KindPartPairs;
    WorkArray<DuplicateRow> DuplicateRows;
    // The rows of a price list that a preparation pass holds in memory.
    WorkArray<PriceRow> RawRows;
};
inline PreparationArrays& PreparationArraysOf(FormState& st) {
    return st.WorkArraysOf<PreparationArrays>();
}

// "PriceNew_<n>", a raw price table.
QString RawTableName(int n);
// "PriceList_<n>", a numbered price table.
QString PriceTableName(int n);

// How a statement of a fixed list ends: as it is, or with one blank.
enum class StatementEnd { Bare, Blank };

// The Null fill of one column: "Update <table> Set <c> = '' Where <c> Is Null",
// or "= 0" for the number columns Price and Sale.
QString NullFillStatement(const QString& table, const QString& column,
                          StatementEnd end = StatementEnd::Bare);
// The Null fill that writes the bare number 0 whatever the column:
// "Update <table> Set <c> = 0 Where <c> Is Null".
QString ZeroFillStatement(const QString& table, const QString& column,
                          StatementEnd end = StatementEnd::Bare);
// Executes the Null fills of the columns on cnPriceList, in order.
void ExecuteNullFills(FormState& st, const QString& table, const QStringList& columns,
                      StatementEnd end = StatementEnd::Bare);

// The rewrite of a kind written with two decimals:
// "Update <table> Set <c> = '<d>' Where <c> = '<d>.00' " (ending with a blank).
QString KindRewriteStatement(const QString& table, const QString& column, QChar digit);
// "Update <table> Set <c> = '' Where <c> = '<value>'": a placeholder cleared.
QString ClearValueStatement(const QString& table, const QString& column, const QString& value,
                            StatementEnd end = StatementEnd::Bare);

// The key of a price-list row in a condition: "Kind = '<kind>' And <column> =
// '<value>'", or "<column> = '<value>'" alone when the kind is blank once
// trimmed. The values go in as given.
QString KindKeyCondition(const QString& kind, const QString& column, const QString& value);

// How a key is named in messages: "Kind '<kind>' and <column> '<value>'", or
// "<column> '<value>'" alone when the kind is blank once trimmed; both as
// given.
QString KeyShown(const QString& kind, const QString& column, const QString& value);

// "Select PartNO From <table> Where <condition>": the existence test of the
// look-ups and read-backs.
QString PartNoLookUp(const QString& table, const QString& condition);
// Opens the select on the recordset over cnPriceList, notes whether it found a
// row and closes it again.
bool FindsRow(FormState& st, ado::Recordset& rs, const QString& select);

// Reads every row of the open recordset over the table into the array by
// the fill rule (erased, the count the recordset's, the rows from element 0),
// the columns as stored and ModelText joined from the models read, then
// closes the recordset. After each row it calls the handler with the row and
// its position from 1, or only yields when there is no handler. A row that
// cannot be read is named as ForRow names it, by RowRead.
void ReadRows(FormState& st, const QString& table, ado::Recordset& rs, const PriceColumns& columns,
              WorkArray<PriceRow>& rows,
              const std::function<void(const PriceRow& row, int64_t k)>& shown = {});

// Runs the handling of one row of the table. A database error raised in it
// (a failed statement, or a value that cannot be read or written) rises
// naming the table and the row before its own message ("<table> row <row>:
// <cause>"), with its code and statement; the row's name is asked for only
// then. The program's own refusals (RunError) name their table and row
// themselves and rise as they are.
void ForRow(const QString& table, const std::function<QString()>& row,
            const std::function<void()>& handle);

// Runs the handling of each row of the open recordset over the table, from
// the row it stands on to its end, each through ForRow with the row named by
// RowRead of the columns; the handler gets the row's position from 1.
void ForEachRow(const QString& table, ado::Recordset& rs, const QStringList& columns,
                const std::function<void(int64_t position)>& handle);

// The name of the current row of the recordset, from the values it holds as
// they are (a Null named so), without raising: "ID <id>" when the columns hold
// ID, else those of Kind and PartNO (or FPartNew, in a read without PartNO)
// that they hold, "Kind '<kind>' and PartNO '<number>'", followed by
// " (row <position> of the read)".
QString RowRead(const ado::Recordset& rs, const QStringList& columns, int64_t position);
// " (row <position> of the read)", after a key that several rows may share.
QString ReadPositionShown(int64_t position);

// "ID <id>": a raw row named by its key.
QString IdShown(int32_t id);

// The columns with the row key ID in front, for the passes that write their
// rows back by it.
PriceColumns WithRowKey(const PriceColumns& columns);

// "Update <table> Set <assignments> Where ID = <id>", once a count has made
// sure that exactly one row of the table holds that ID. When none or several
// do, a RunError names the table and the ID, and nothing is changed.
void UpdateById(FormState& st, const QString& table, const QString& assignments, int32_t id);

// "<kind>-<part number>", or the part number alone when the kind is blank
// once trimmed; both shown as given.
QString KindPartShown(const QString& kind, const QString& partNo);
// The part line of the passes over price-list rows: KindPartShown, two blanks,
// the Thai name, two blanks and the joined models.
QString RowPartLine(const QString& kind, const QString& partNo, const QString& tName,
                    const QString& modelText);
// The status line "<action><rows left>)  <percent> %" (the action ends with
// its own opening parenthesis), then the part line, then a yield.
void ShowRowProgress(FormState& st, const QString& action, int64_t done, int64_t total,
                     const QString& partLine);

// Cuts the texts of a prepared row to what the work table takes: EName 40,
// TName 60, each model 30, Description 60 and Import 20 characters.
void CutToLimits(PriceRow& row);

// Executes the insert on cnPriceList, then reads the row back once from the
// table by its trimmed Kind with its trimmed PartNO (PartNO alone when the kind
// is blank), through rsADO2Inner. A read-back that finds nothing raises a
// RunError naming the table and that key.
void InsertAndReadBack(FormState& st, const QString& table, const QString& insert,
                       const QString& kind, const QString& partNo);

// The brand's catalogue tables of the per-brand family (Pta<B>, Alt<B>,
// AltG<B>), whatever the schema version of the database, named as the run
// names them.
RunTables PerBrandTables(int32_t brandId);

// Reads the numbers of a list table (PriceNew_Count, PriceLast_Count,
// PriceList_Count) into the array, then calls the handler for each number in
// ascending order. An empty list calls nothing and leaves the array as it was.
void ForEachListedTable(FormState& st, const QString& listTable, WorkArray<int16_t>& tableNos,
                        const std::function<void(int n)>& handle);

// Runs one operation. When it fails, rsPriceList, rsADO2 and rsADO2Inner are
// closed before the error rises, so that the next operation can open them.
void RunPreparation(FormState& st, const std::function<void()>& operation);
