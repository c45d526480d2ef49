#include "core/StagedRows.h"

#include "core/FormState.h"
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
    return CountOnMain(st, rs,
                       QStringLiteral("Select ") + QStringLiteral("Count(PartNO) As Rec_Count ") +
                           QStringLiteral("From ") + QStringLiteral("PriceList ") +
                           QStringLiteral("Where BrandID = ") + ado::SqlInt(st.BrandInfo.ID));
}

int16_t OpenStagedParts(FormState& st) {
    ado::Recordset& rs = st.rsPriceList();
    OpenOnMain(st, rs,
               QStringLiteral("Select ") +
                   QStringLiteral(
                       "Kind, PartNO, AKind_1, AltNO_1, AKind_2, AltNO_2, AKind_3, AltNO_3, "
                       "AKind_4, AltNO_4, AKind_5, AltNO_5, EName, TName, Model_1, Model_2, "
                       "Model_3, Model_4, Model_5, Model_6, Model_7, Model_8, Model_9, Model_10, "
                       "Model_11, Model_12, Description, Import, Price, DisPrice, Sale, DisSale ") +
                   QStringLiteral("From ") + QStringLiteral("PriceList ") +
                   QStringLiteral("Where BrandID = ") + ado::SqlInt(st.BrandInfo.ID) +
                   QStringLiteral(" ") + QStringLiteral("Order By PartNO"));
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
