#include "prepare/RawKinds.h"

#include "core/Characters.h"
#include "core/FormState.h"
#include "core/PriceRow.h"
#include "core/Statements.h"
#include "core/mduValue.h"
#include "prepare/PrepareSteps.h"

namespace {

const QString kPriceListCount = QStringLiteral("PriceList_Count");

// Cuts the kind codes of the current row to their first character and saves
// the row, every row whether it changed or not; returns the row as it now
// stands.
PriceRow CutKinds(ado::Recordset& rs) {
    for (const QString& kind : columns::KindCodes()) {
        rs.SetField(kind, characters::Left(rs.Fields(kind).Text(), 1));
    }
    PriceRow row = columns::RawKindFix().Read(rs, TextRead::AsStored);
    rs.Update();
    return row;
}

void FixRawKindsOf(FormState& st, int n) {
    const QString table = RawTableName(n);
    ExecuteNullFills(st, table, columns::RawKindFix().Names());
    ado::Recordset& rs = st.rsPriceList();
    // The row key ID is read as well: it tells apart rows equal in every other
    // column read, so that each save changes exactly its own row on every
    // engine.
    OpenOnPriceList(st, rs,
                    QStringLiteral("Select ") + QStringLiteral("ID, ") +
                        columns::RawKindFix().Text() + QStringLiteral(" ") +
                        QStringLiteral("From ") + table);
    const int64_t total = rs.RecordCount();
    const QString action = QStringLiteral(u"กำลังแก้ Kind  ") + st.BrandInfo.Name +
                           QStringLiteral("_") + QString::number(n) + QStringLiteral("  (");
    ForEachRow(table, rs, {QStringLiteral("ID")}, [&](int64_t done) {
        const PriceRow row = CutKinds(rs);
        ShowRowProgress(
            st, action, done, total,
            RowPartLine(row.Kind, row.PartNO, row.TName, mduValue::JoinModels(row.Model)));
    });
    rs.Close();
}

}  // namespace

void ClearPriceTables(FormState& st) {
    RunPreparation(st, [&] {
        ForEachListedTable(st, kPriceListCount, st.TableNos, [&](int n) {
            ExecutePriceList(st, QStringLiteral("Delete From ") + PriceTableName(n));
        });
    });
}

void FixRawKinds(FormState& st) {
    RunPreparation(st, [&] {
        ForEachListedTable(st, kPriceListCount, st.TableNos, [&](int n) { FixRawKindsOf(st, n); });
    });
}
