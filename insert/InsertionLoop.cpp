/*
 * Works through the brand's staged rows one by one and hands each to the writer that the member's
 * begin function supplies. Each pass reads a row, derives its texts, shows progress, then writes
 * or refuses it and deletes it from PriceList within one transaction. That delete is what moves
 * the loop on, because the queue is opened again for every row. The helpers here serve the
 * writers: a column check, a lookup of an existing PartID and the drawing of a new one.
 */
#include "insert/InsertionLoop.h"

#include "core/Connections.h"
#include "core/FormState.h"
#include "core/LastID.h"
#include "core/Progress.h"
#include "core/RunError.h"
#include "core/RunSink.h"
#include "core/StagedRows.h"
#include "core/Statements.h"
#include "platform/ado/Connection.h"
#include "platform/ado/SqlLiteral.h"

namespace insert {

namespace {

// Removes the staged row just handled. A blank kind matches only rows with a
// blank kind, so that the staged rows of the same number under other kinds
// keep their turn.
void DeleteStagedRow(FormState& st, const StagedPart& p) {
    // Every staged row with this brand, kind and number goes in one delete, so exact duplicates
    // are not handled a second time.
    const int64_t removed = ExecuteMain(
        st, QStringLiteral("Delete From PriceList Where BrandID = ") +
                ado::SqlInt(st.BrandInfo.ID) + QStringLiteral(" And Kind = ") +
                ado::SqlText(p.Kind) + QStringLiteral(" And PartNO = ") + ado::SqlText(p.PartNO));
    if (removed <= 0) {
        // The queue would hand the same row out again for ever.
        throw RunError(QStringLiteral("The staged row %1 of brand %2 was not removed from "
                                      "PriceList.")
                           .arg(KindPartText(p.Kind, p.PartNO, QStringLiteral("-")),
                                QString::number(st.BrandInfo.ID)),
                       st.strSQL);
    }
}

// The bracket holds what is still to do: total 40 and handled 10 show "(30)". The row being worked
// on already counts as handled.
QString StatusText(const FormState& st, int16_t tableNo, int32_t total, int32_t handled) {
    return QStringLiteral(u"กำลังเพิ่มข้อมูลใหม่  ") + st.BrandInfo.Name + QStringLiteral("_") +
           QString::number(tableNo) + QStringLiteral("  (") + QString::number(total - handled) +
           QStringLiteral(")  ") + QString::number(PercentDone(handled, total)) +
           QStringLiteral(" %");
}

}  // namespace

// Accepts every row unless a writer overrides it; RunInsertion takes the empty text as permission
// to write.
QString PartWriter::Refusal(const StagedPart&) const {
    return QString();
}

QString PartWriter::PartLine(const StagedPart& p) const {
    return KindPartText(p.Kind, p.PartNO, QStringLiteral("-")) + QStringLiteral(" - ") + p.TName +
           QStringLiteral("   ") + p.ModelText;
}

void RequireColumnCount(FormState& st, const InsertionMember& member, const QString& table,
                        size_t written) {
    // The condition 1 = 0 returns no rows but still the table's columns, which is all the count
    // needs.
    ado::Recordset& rs = st.rsADO2();
    OpenOnMain(st, rs, QStringLiteral("Select * From ") + table + QStringLiteral(" Where 1 = 0"));
    const int count = rs.FieldCount();
    rs.Close();
    if (count != static_cast<int>(written)) {
        throw RunError(QStringLiteral("%1 has %2 columns, but %3 writes rows of %4 values "
                                      "for the schema version \"%5\": the table does not "
                                      "have the layout of its version.")
                           .arg(table, QString::number(count), QString::fromLatin1(member.name),
                                QString::number(written), st.DbVersion));
    }
}

std::optional<int32_t> FindPartId(FormState& st, const QString& sql) {
    ado::Recordset& rs = st.rsADO2();
    OpenOnMain(st, rs, sql);
    std::optional<int32_t> found;
    if (!rs.Eof()) {
        found = rs.Fields(QStringLiteral("PartID")).Int32();
    }
    rs.Close();
    return found;
}

int32_t DrawPartId(FormState& st, const QString& counter, const QString& partText) {
    return RequireLastID(st, counter, QStringLiteral("PartID for the part ") + partText);
}

void InsertionMember::operator()(FormState& st, int16_t tableNo) const {
    RunInsertion(st, tableNo, *this);
}

void RunInsertion(FormState& st, int16_t tableNo, const InsertionMember& member) {
    ReopenMainDb(st);
    StagedRowQueue queue(st);
    const int32_t total = queue.CountStagedParts();
    // One writer serves all rows of the call, so whatever it keeps between rows lasts until the
    // queue is empty.
    const std::unique_ptr<PartWriter> writer = member.begin(st, member);
    int32_t handled = 0;
    while (queue.OpenStagedParts() == 1) {
        StagedPart p;
        columns::StagedRead().Read(st.rsPriceList(), p);
        st.rsPriceList().Close();
        writer->Derive(p);

        st.Sink().Yield();
        ++handled;
        ShowStatus(st, StatusText(st, tableNo, total, handled));
        ShowPartLine(st, writer->PartLine(p));

        // Opened only after the yield and the display, so neither runs while the transaction is
        // pending.
        ado::ScopedTransaction transaction(st.cnADO2());
        const QString refusal = writer->Refusal(p);
        if (refusal.isEmpty()) {
            writer->Write(p);
        } else {
            // A refused row still reaches the delete and the commit below; otherwise the queue
            // would offer it again.
            st.GiveUpItem(p.Kind, p.PartNO, refusal);
        }
        DeleteStagedRow(st, p);
        transaction.Commit();
    }
}

}  // namespace insert
