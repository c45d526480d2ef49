#include "app/UpDateCommand.h"

#include <QDebug>

#include "app/BuildSettings.h"
#include "app/Transfer.h"
#include "app/VersionBrand.h"
#include "core/Connections.h"
#include "core/FormState.h"
#include "core/Progress.h"
#include "core/RunSink.h"
#include "core/Settings.h"
#include "core/Statements.h"
#include "core/mduValue.h"
#include "platform/ado/DbError.h"
#include "platform/forms/FileTest.h"
#include "platform/forms/Yield.h"

namespace {

void CloseIfOpen(ado::Connection& cn) {
    // A connection that was not opened, or is closed already, is passed over, so this can be
    // called at whatever point a run ended.
    if (cn.State() == ado::adStateOpen) {
        cn.Close();
    }
}

void CloseBoth(FormState& st) {
    CloseIfOpen(st.cnPriceList());
    CloseIfOpen(st.cnADO2());
}

// Each step of the failure handling ignores errors of its own.
template <typename F>
void Quietly(F&& step) {
    try {
        step();
    } catch (...) {
    }
}

// Rolls back the open transaction and closes every recordset and both
// connections, so that the next press starts from the same state.
void Unwind(FormState& st) {
    // The order matters: the rollback needs the connection open, and the recordsets are closed
    // before the connections they read from. Each connection has its own Quietly, so trouble with
    // the price list does not leave the main database open.
    Quietly([&] {
        if (st.cnADO2().InTransaction()) {
            st.cnADO2().RollbackTrans();
        }
    });
    CloseQuietly(st.rsPriceList());
    CloseQuietly(st.rsADO2());
    CloseQuietly(st.rsADO2Inner());
    Quietly([&] { CloseIfOpen(st.cnPriceList()); });
    Quietly([&] { CloseIfOpen(st.cnADO2()); });
}

// The checks of the two paths, in their order; false when one refused.
bool CheckPaths(FormState& st, const QString& priceListPath) {
    const QString brand = st.BrandInfo.Name;
    RunSink& sink = st.Sink();
    if (priceListPath.isEmpty()) {
        sink.ShowMessage(
            QStringLiteral(u"ยังมิได้กำหนดที่อยู่ข้อมูล  PriceList_") + brand + QStringLiteral(".mdb"),
            MessageIcon::Exclamation);
        return false;
    }
    if (!forms::FileExists(priceListPath)) {
        sink.ShowMessage(
            QStringLiteral(u"ที่จัดเก็บข้อมูล  PriceList_") + brand + QStringLiteral(u".mdb  หาไม่พบ"),
            MessageIcon::Exclamation);
        return false;
    }
    if (st.settings.accessFile) {
        const QString v = mduValue::TrimBlanks(st.settings.vantoriaPath);
        if (v.isEmpty()) {
            sink.ShowMessage(QStringLiteral(u"ยังมิได้กำหนดที่อยู่ข้อมูล"), MessageIcon::Exclamation);
            return false;
        }
        if (!forms::FileExists(v)) {
            sink.ShowMessage(v.right(5) == QStringLiteral("accdb")
                                 ? QStringLiteral(u"ที่จัดเก็บข้อมูล  Vantoria.accdb  หาไม่พบ")
                                 : QStringLiteral(u"ที่จัดเก็บข้อมูล  Vantoria.mdb  หาไม่พบ"),
                             MessageIcon::Exclamation);
            return false;
        }
    }
    return true;
}

void OpenPriceList(FormState& st, const QString& priceListPath) {
    ado::Connection& cn = st.cnPriceList();
    cn.SetConnectionString(AccessDriverPiece(st.settings.vantoriaPath) + priceListPath +
                           QStringLiteral(";UID=admin;PWD=") +
                           ado::QuoteConnectionValue(settings::PriceListPassword()));
    cn.SetCommandTimeout(20);
    cn.SetCursorLocation(ado::adUseServer);
    cn.Open();
}

}  // namespace

void LoadRunState(FormState& st) {
    st.UpdateNamesFlag = 1;
    st.BrandInfo.Name = build::Brand();
}

QString GiveUpReport(const std::vector<GiveUp>& giveUps) {
    constexpr size_t kShown = 20;
    QString text = QStringLiteral(u"บันทึกไม่สำเร็จ %1 รายการ").arg(giveUps.size());
    // With 25 entries the heading counts 25, the note says that 20 are shown and the loop writes
    // entries 0 to 19. With exactly 20 the note is left out.
    if (giveUps.size() > kShown) {
        text += QStringLiteral(u"  (แสดง %1 รายการแรก)").arg(kShown);
    }
    for (size_t i = 0; i < giveUps.size() && i < kShown; ++i) {
        const GiveUp& g = giveUps[i];
        // Kind A and number 123 give "A-123"; a blank kind gives "123" without the dash.
        text += u'\n' + (g.Kind.isEmpty() ? g.PartNO : g.Kind + u'-' + g.PartNO) +
                QStringLiteral(u"  ตาราง ") + g.Table + QStringLiteral("  ") + g.Reason;
    }
    return text;
}

namespace {

// Steps 3 to 12 of a press; returns how it ended short of a failure.
UpDateOutcome Press(FormState& st) {
    const QString brand = st.BrandInfo.Name;
    RunSink& sink = st.Sink();
    const QString p = mduValue::TrimBlanks(st.settings.priceListPath);
    if (!CheckPaths(st, p)) {
        return UpDateOutcome::Refused;
    }
    // The grid shows only the last run's findings.
    sink.ClearFindings();
    st.GiveUps.clear();
    ShowStatus(st, QStringLiteral(u"กำลังย้าน  Price ") + brand + QStringLiteral(u"  ชั่วคราว"));
    sink.YieldNow();
    OpenPriceList(st, p);
    OpenMainDb(st);
    if (CheckDbVersion(st) == 0) {
        CloseBoth(st);
        sink.ShowMessage(QStringLiteral(u"กำหนด Vertion ของฐานข้อมูลผิด  ให้ติดต่อผู้ติดตั้งระบบ  หรือ  "
                                        u"ผู้จำหน่าย Orlenco"),
                         MessageIcon::Question);
        return UpDateOutcome::Refused;
    }
    FindBrandID(st);
    if (st.BrandInfo.ID == 0) {
        CloseBoth(st);
        sink.ShowMessage(QStringLiteral(u"ไม่สามารถหา Files ") + brand +
                             QStringLiteral(u"ในฐานข้อมูล ไม่สามารถบันทึกได้"),
                         MessageIcon::Question);
        return UpDateOutcome::Refused;
    }
    RunTransfer(st);
    CloseBoth(st);
    sink.ShowMessage(QStringLiteral(u"เสร็จแล้วจ้า"), MessageIcon::None);
    if (!st.GiveUps.empty()) {
        sink.ShowMessage(GiveUpReport(st.GiveUps), MessageIcon::Exclamation);
    }
    return UpDateOutcome::Finished;
}

}  // namespace

UpDateOutcome RunUpDateCommand(FormState& st) {
    st.RowInHand.clear();
    const auto fail = [&](const QString& cause) {
        // The operator sees the failure message; the cause goes to the error
        // output, passwords masked, with the price-list row in hand.
        if (st.RowInHand.isEmpty()) {
            qWarning("UpDate failed: %s", qPrintable(cause));
        } else {
            qWarning("UpDate failed at %s: %s", qPrintable(ado::MaskPasswords(st.RowInHand)),
                     qPrintable(cause));
        }
        Unwind(st);
        Quietly(
            [&] { st.Sink().ShowMessage(QStringLiteral(u"ไม่สามรถบันทึกได้"), MessageIcon::None); });
        return UpDateOutcome::Failed;
    };
    UpDateOutcome outcome;
    try {
        outcome = Press(st);
    } catch (const forms::RunStopped&) {
        Unwind(st);
        outcome = UpDateOutcome::Stopped;
    } catch (const ado::DbError& e) {
        // The database's error: its message, code and statement, masked.
        outcome = fail(e.Describe());
    } catch (const std::logic_error& e) {
        // A fault of the program itself (a subscript out of range, a column
        // that does not exist), not of the data or the database.
        outcome =
            fail(QStringLiteral("a fault of the program: ") + QString::fromStdString(e.what()));
    } catch (const std::exception& e) {
        // A refusal of the program (RunError: its message and the statement
        // that showed it), or another error: its text.
        outcome = fail(QString::fromStdString(e.what()));
    } catch (...) {
        outcome = fail(QStringLiteral("unknown error"));
    }
    return outcome;
}
