#include "prepare/BrandFixes.h"

#include "core/FormState.h"
#include "core/PriceRow.h"
#include "core/Progress.h"
#include "core/Statements.h"
#include "core/mduValue.h"
#include "platform/ado/SqlLiteral.h"
#include "prepare/PrepareSteps.h"

using mduValue::RemoveSeparators;
using mduValue::TrimBlanks;

namespace {

const QString kRawTableList = QStringLiteral("PriceNew_Count");
const QString kHondaStatus = QStringLiteral(u"กำลังแก้ไข PartNO (HONDA)");
const QString kFordStatus = QStringLiteral(u"กำลังแก้ไข PartNO (FORD)");

// The columns whose Nulls the HONDA fix fills, in order: every column of the
// raw table it carries on but Description.
QStringList HondaNullFills() {
    return QStringList{QStringLiteral("Kind"), QStringLiteral("FPartNO"), QStringLiteral("PartNew"),
                       QStringLiteral("PartNO")} +
           columns::AltPairs() + QStringList{QStringLiteral("EName"), QStringLiteral("TName")} +
           columns::Models() +
           QStringList{QStringLiteral("Import"), QStringLiteral("Price"),
                       QStringLiteral("DisPrice"), QStringLiteral("Sale"),
                       QStringLiteral("DisSale")};
}

// The part number as the brand's catalogue writes it, found by its search
// number: the trimmed PartNO of the first row of parts (Pta<B>) with that
// FPartNO, or "" when there is none.
QString CatalogueForm(FormState& st, const QString& parts, const QString& fPartNo) {
    ado::Recordset& rs = st.rsADO2();
    OpenOnMain(st, rs,
               QStringLiteral("Select ") + QStringLiteral("PartNO ") + QStringLiteral("From ") +
                   parts + QStringLiteral(" ") + QStringLiteral("Where FPartNO = ") +
                   ado::SqlText(TrimBlanks(fPartNo)));
    const QString form = rs.Eof() ? QString() : ReadTrimmed(rs, QStringLiteral("PartNO"));
    rs.Close();
    return form;
}

void FixHondaTable(FormState& st, int n) {
    const QString table = RawTableName(n);
    ExecuteNullFills(st, table, HondaNullFills());
    ado::Recordset& rs = st.rsPriceList();
    // The row key ID is read as well, so that each save changes exactly its
    // own row, also among rows equal in every other column.
    OpenOnPriceList(st, rs,
                    QStringLiteral("Select ") + QStringLiteral("ID, FPartNO, PartNew, PartNO ") +
                        QStringLiteral("From ") + table + QStringLiteral(" ") +
                        QStringLiteral("Where PartNew = '' ") + QStringLiteral("Order By PartNO"));
    const int64_t total = rs.Eof() ? 0 : rs.RecordCount();
    const QString parts = PerBrandTables(st.BrandInfo.ID).parts;
    ForEachRow(table, rs, {QStringLiteral("ID")}, [&](int64_t done) {
        const QString partNo = rs.Fields(QStringLiteral("PartNO")).Text();
        const QString fPartNo = RemoveSeparators(partNo);
        ShowRowProgress(st, kHondaStatus + QStringLiteral("  ("), done, total, partNo);
        const QString form = CatalogueForm(st, parts, fPartNo);
        rs.SetField(QStringLiteral("FPartNO"), fPartNo);
        rs.SetField(QStringLiteral("PartNew"), form);
        rs.Update();
    });
    rs.Close();
    ExecutePriceList(st, QStringLiteral("Update ") + table +
                             QStringLiteral(" Set PartNew = PartNO Where PartNew = '' "));
}

void FixFordTable(FormState& st, int n) {
    const QString table = RawTableName(n);
    const PriceColumns& numbers = columns::PartAndAltNumbers();
    ExecuteNullFills(st, table, numbers.Names());
    ado::Recordset& rs = st.rsPriceList();
    OpenOnPriceList(st, rs,
                    QStringLiteral("Select ") + QStringLiteral("ID, ") + numbers.Text() +
                        QStringLiteral(" ") + QStringLiteral("From ") + table +
                        QStringLiteral(" ") + QStringLiteral("Order By PartNO"));
    WorkArray<PriceRow> rows;
    ReadRows(st, table, rs, WithRowKey(numbers), rows);
    const int64_t total = rows.Count();
    int64_t done = 0;
    for (const PriceRow& row : rows) {
        ++done;
        ShowRowProgress(st, kFordStatus + QStringLiteral("  ("), done, total, row.PartNO);
        // RemoveSeparators gives '' for a value of blanks only, as an
        // alternate number of blanks is to become.
        QStringList assignments;
        for (int c = 0; c < numbers.Size(); ++c) {
            assignments << numbers.Names()[c] + QStringLiteral(" = ") +
                               ado::SqlText(
                                   RemoveSeparators(std::get<QString>(numbers.ValueAt(row, c))));
        }
        // Two rows sharing the ID would overwrite each other: the write
        // checks first that the ID is the row's alone.
        ForRow(
            table, [&] { return IdShown(row.ID); },
            [&] { UpdateById(st, table, assignments.join(QStringLiteral(", ")), row.ID); });
    }
}

// Shows the operation's first status text (no yield follows), then runs the
// fix of each listed raw table.
void FixListedRawTables(FormState& st, const QString& status, void (*fixTable)(FormState&, int)) {
    RunPreparation(st, [&] {
        ShowStatus(st, status);
        ForEachListedTable(st, kRawTableList, PreparationArraysOf(st).RawTableNos,
                           [&](int n) { fixTable(st, n); });
    });
}

}  // namespace

void FixHondaPartNos(FormState& st) {
    FixListedRawTables(st, kHondaStatus, FixHondaTable);
}

void FixFordPartNos(FormState& st) {
    FixListedRawTables(st, kFordStatus, FixFordTable);
}
