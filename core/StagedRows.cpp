#include "core/StagedRows.h"

#include "core/FormState.h"
#include "core/PriceRow.h"
#include "core/RunError.h"
#include "core/Statements.h"
#include "core/mduValue.h"
#include "platform/ado/DbError.h"
#include "platform/ado/SqlLiteral.h"

namespace {

// The row that the last OpenStagedParts of the current queue loop handed out.
// A caller deletes each row it handled before it asks for the next one, so
// the same kind and part number coming back means the delete did not take:
// the loop would hand that row out for ever.
struct LastHandedOut {
    const FormState* st = nullptr;
    bool valid = false;
    QString kind;
    QString partNo;
};
LastHandedOut g_last;

void ForgetLastHandedOut() {
    g_last = LastHandedOut{};
}

QString KeyText(const ado::Recordset& rs, const QString& name) {
    return mduValue::TrimBlanks(rs.Fields(name).Value().toString());
}

}  // namespace

int32_t CountStagedParts(FormState& st) {
    // Every queue loop starts with the count.
    ForgetLastHandedOut();
    ado::Recordset& rs = st.rsPriceList();
    st.strSQL = QStringLiteral("Select ") + QStringLiteral("Count(PartNO) As Rec_Count ") +
                QStringLiteral("From ") + QStringLiteral("PriceList ") +
                QStringLiteral("Where BrandID = ") + ado::SqlInt(st.BrandInfo.ID);
    rs.Open(st.strSQL, st.cnADO2(), ado::adOpenKeyset, ado::adLockOptimistic);
    int32_t count = 0;
    if (!rs.Eof() && !rs.Fields(QStringLiteral("Rec_Count")).IsNull()) {
        count = rs.Fields(QStringLiteral("Rec_Count")).Int32();
    }
    rs.Close();
    return count;
}

int16_t OpenStagedParts(FormState& st) {
    ado::Recordset& rs = st.rsPriceList();
    st.strSQL = QStringLiteral("Select ") + columns::StagedRead().Text() + QStringLiteral(" ") +
                QStringLiteral("From ") + QStringLiteral("PriceList ") +
                QStringLiteral("Where BrandID = ") + ado::SqlInt(st.BrandInfo.ID) +
                QStringLiteral(" ") + QStringLiteral("Order By PartNO");
    // The queue reads the first row alone: a driver that copies a whole
    // result when the statement runs is told so, or each open would copy
    // every staged row of the brand.
    OpenFirstRowOnMain(st, rs, st.strSQL);
    if (rs.Eof()) {
        rs.Close();
        ForgetLastHandedOut();
        return 0;
    }
    const QString kind = KeyText(rs, QStringLiteral("Kind"));
    const QString partNo = KeyText(rs, QStringLiteral("PartNO"));
    if (g_last.valid && g_last.st == &st && g_last.kind == kind && g_last.partNo == partNo) {
        rs.Close();
        ForgetLastHandedOut();
        throw RunError(QStringLiteral("The staged part %1 of brand %2 came back after it was "
                                      "handled: its row was not deleted.")
                           .arg(kind.isEmpty() ? partNo : kind + u'-' + partNo,
                                QString::number(st.BrandInfo.ID)),
                       st.strSQL);
    }
    g_last = {&st, true, kind, partNo};
    return 1;
}
