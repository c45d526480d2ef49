#include "core/StagedRows.h"

#include "core/FormState.h"
#include "core/PriceRow.h"
#include "core/RunError.h"
#include "core/Statements.h"
#include "core/mduValue.h"
#include "platform/ado/DbError.h"
#include "platform/ado/SqlLiteral.h"

namespace {

QString KeyText(const ado::Recordset& rs, const QString& name) {
    return mduValue::TrimBlanks(rs.Fields(name).AnyText());
}

}  // namespace

int32_t StagedRowQueue::CountStagedParts() {
    // Every queue loop starts with the count.
    handedOut_.reset();
    FormState& st = st_;
    ado::Recordset& rs = st.rsPriceList();
    return CountOnMain(st, rs,
                       QStringLiteral("Select ") + QStringLiteral("Count(PartNO) As Rec_Count ") +
                           QStringLiteral("From ") + QStringLiteral("PriceList ") +
                           QStringLiteral("Where BrandID = ") + ado::SqlInt(st.BrandInfo.ID));
}

int16_t StagedRowQueue::OpenStagedParts() {
    FormState& st = st_;
    ado::Recordset& rs = st.rsPriceList();
    // The queue reads the first row alone: a driver that copies a whole
    // result when the statement runs is told so, or each open would copy
    // every staged row of the brand.
    OpenFirstRowOnMain(st, rs,
                       QStringLiteral("Select ") + columns::StagedRead().Text() +
                           QStringLiteral(" ") + QStringLiteral("From ") +
                           QStringLiteral("PriceList ") + QStringLiteral("Where BrandID = ") +
                           ado::SqlInt(st.BrandInfo.ID) + QStringLiteral(" ") +
                           QStringLiteral("Order By PartNO"));
    if (rs.Eof()) {
        rs.Close();
        handedOut_.reset();
        return 0;
    }
    const QString kind = KeyText(rs, QStringLiteral("Kind"));
    const QString partNo = KeyText(rs, QStringLiteral("PartNO"));
    if (handedOut_ && handedOut_->first == kind && handedOut_->second == partNo) {
        rs.Close();
        handedOut_.reset();
        throw RunError(QStringLiteral("The staged part %1 of brand %2 came back after it was "
                                      "handled: its row was not deleted.")
                           .arg(kind.isEmpty() ? partNo : kind + u'-' + partNo,
                                QString::number(st.BrandInfo.ID)),
                       st.strSQL);
    }
    handedOut_.emplace(kind, partNo);
    return 1;
}
