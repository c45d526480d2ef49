#include "prepare/BlankParts.h"

#include "core/FormState.h"
#include "core/RunError.h"
#include "core/Statements.h"
#include "platform/ado/SqlLiteral.h"
#include "prepare/PrepareSteps.h"

namespace {

// Removes one part with its alternate rows and group links, all or nothing.
void RemovePart(FormState& st, int32_t partId) {
    const int32_t brandId = st.BrandInfo.ID;
    const QString id = ado::SqlInt(partId);
    ado::ScopedTransaction transaction(st.cnADO2());
    const RunTables tables = PerBrandTables(brandId);
    const QString& parts = tables.parts;
    if (ExecuteMain(st, QStringLiteral("Delete From ") + parts +
                            QStringLiteral(" Where PartID = ") + id) == 0) {
        // Selected again and again, the part would never leave the list.
        throw RunError(
            QStringLiteral("the blank part with PartID %1 was not deleted from %2").arg(id, parts),
            st.strSQL);
    }
    ExecuteMain(st, QStringLiteral("Delete From ") + tables.alternates +
                        QStringLiteral(" Where AltID = ") + id);
    const QString& links = tables.groups;
    ExecuteMain(st,
                QStringLiteral("Delete From ") + links + QStringLiteral(" Where PartID = ") + id);
    ExecuteMain(st,
                QStringLiteral("Delete From ") + links + QStringLiteral(" Where AltID = ") + id);
    transaction.Commit();
}

// The PartID of the first row the statement selects over cnADO2, read through
// rsPriceList; false when it selects none.
bool FirstPartID(FormState& st, const QString& sql, int32_t& partId) {
    ado::Recordset& rs = st.rsPriceList();
    OpenOnMain(st, rs, sql);
    const bool found = !rs.Eof();
    if (found) {
        partId = rs.Fields(QStringLiteral("PartID")).Int32();
    }
    rs.Close();
    return found;
}

}  // namespace

void DeleteBlankParts(FormState& st) {
    RunPreparation(st, [&] {
        const QString parts = PerBrandTables(st.BrandInfo.ID).parts;
        int32_t partId = 0;
        while (FirstPartID(st,
                           QStringLiteral("Select ") + QStringLiteral("PartID ") +
                               QStringLiteral("From ") + parts + QStringLiteral(" ") +
                               QStringLiteral("Where PartNO = ''"),
                           partId)) {
            ForRow(
                parts, [&]() -> QString { return QStringLiteral("PartID ") + ado::SqlInt(partId); },
                [&] { RemovePart(st, partId); });
        }
        if (!FirstPartID(st,
                         QStringLiteral("Select ") + QStringLiteral("PartID ") +
                             QStringLiteral("From ") + parts + QStringLiteral(" ") +
                             QStringLiteral("Order By PartID Desc"),
                         partId)) {
            return;
        }
        // The counter, named as the part table, is raised to the highest part
        // left, never lowered below a number already given out.
        const QString& counter = parts;
        const QString highest = ado::SqlInt(partId);
        ExecuteMain(st, QStringLiteral("Update LastID Set LastID = ") + highest +
                            QStringLiteral(" Where NameID = ") + ado::SqlText(counter) +
                            QStringLiteral(" And (LastID < ") + highest +
                            QStringLiteral(" Or LastID Is Null)"));
    });
}
