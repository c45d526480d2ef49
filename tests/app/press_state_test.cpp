// What the window shows around a press of "UpDate": the result grid of the
// last run only, the settings locked while the run goes on, and each closing
// message shown once both connections are closed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "app/Dispatch.h"
#include "platform/forms/FlexGrid.h"
#include "tests/support/RunFiles.h"
#include "tests/support/TestWindow.h"

namespace {

using fixtures::PriceRow;
using support::kDone;
using support::TestWindow;

// An update member that leaves the catalogue as it is, so that every listed
// part is still missing when the check lists them.
int16_t LeaveAsIs(FormState&, const PriceRow&) {
    return 1;
}

std::vector<PriceRow> MissingParts(int count) {
    std::vector<PriceRow> rows;
    for (int i = 0; i < count; ++i) {
        rows.push_back(fixtures::PartRow(QStringLiteral("K"),
                                         QStringLiteral("P%1").arg(i, 2, 10, QLatin1Char('0')),
                                         {.tName = QStringLiteral(u"ชิ้น %1").arg(i)}, "10", "9"));
    }
    return rows;
}

void ReplacePriceRows(TestWindow& t, const std::vector<PriceRow>& rows) {
    fixtures::SqliteFile db(t.PriceListPath());
    db.Exec(QStringLiteral("DELETE FROM PriceList_1"));
    fixtures::AddPriceRows(db, 1, rows);
}

// A listing of 35 parts grows the grid; the next press, which lists two, finds
// the grid back at its 30 rows with nothing of the first listing in it.
TEST(PressState, SecondPressStartsFromThirtyEmptyRows) {
    dispatch::testing::ScopedVersionMembers members(&LeaveAsIs, nullptr);
    TestWindow t;
    fixtures::CreateVantoriaDb(t.CataloguePath());
    fixtures::CreatePriceListDb(t.PriceListPath(), {1});
    forms::FlexGrid& grid = *t.Window().msgDetail;
    const QString heading = grid.TextMatrix(0, 3);

    ReplacePriceRows(t, MissingParts(35));
    ASSERT_EQ(support::Texts(t.Press()), std::vector<QString>{kDone});
    ASSERT_GT(grid.Rows(), 35);
    EXPECT_EQ(grid.TextMatrix(35, 3), QStringLiteral("K - P34"));

    std::vector<PriceRow> two = MissingParts(2);
    two[0].PartNO = QStringLiteral("Q0");
    two[1].PartNO = QStringLiteral("Q1");
    ReplacePriceRows(t, two);
    ASSERT_EQ(support::Texts(t.Press()), std::vector<QString>{kDone});
    EXPECT_EQ(grid.Rows(), 30);
    EXPECT_EQ(grid.Cols(), 8);
    EXPECT_EQ(grid.TextMatrix(0, 3), heading);
    EXPECT_EQ(grid.TextMatrix(1, 3), QStringLiteral("K - Q0"));
    EXPECT_EQ(grid.TextMatrix(2, 3), QStringLiteral("K - Q1"));
    for (int r = 3; r < grid.Rows(); ++r) {
        for (int c = 0; c < grid.Cols(); ++c) {
            EXPECT_TRUE(grid.TextMatrix(r, c).isEmpty()) << "row " << r << " column " << c;
        }
    }
}

// The fields and buttons that say where and how a run goes.
std::vector<QWidget*> Settings(frmQuorvel& w) {
    return {w.optAccess, w.optSQL, w.txtDataVantoria, w.txtServer,      w.txtuid,
            w.txtpwd,    w.txtdbq, w.txtPriceList,    w.chkCreateTable, w.chkLikelAt};
}

// The settings that were enabled at each call of a member, by object name.
std::vector<QString> g_enabledInsideTheRun;
int g_memberCalls = 0;

void RecordEnabled(FormState& st) {
    ++g_memberCalls;
    frmQuorvel* w = &support::WindowOf(st);
    for (QWidget* s : Settings(*w)) {
        if (s->isEnabled()) {
            g_enabledInsideTheRun.push_back(s->objectName());
        }
    }
    if (w->cmdUpDate->isEnabled()) {
        g_enabledInsideTheRun.push_back(w->cmdUpDate->objectName());
    }
}

int16_t RecordEnabledOnUpdate(FormState& st, const PriceRow&) {
    RecordEnabled(st);
    return 1;
}

void RecordEnabledOnInsert(FormState& st, int16_t) {
    RecordEnabled(st);
}

// Inside the update and the insertion members every setting and the button
// are disabled, under either catalogue option; after the run, successful or
// failed, they are all enabled again.
TEST(PressState, SettingsLockedWhileTheRunGoesOn) {
    dispatch::testing::ScopedVersionMembers members(&RecordEnabledOnUpdate, &RecordEnabledOnInsert);
    for (const bool sql : {false, true}) {
        for (const bool fails : {false, true}) {
            SCOPED_TRACE(std::string(sql ? "SQL Server" : "Access") + (fails ? ", failing" : ""));
            g_enabledInsideTheRun.clear();
            g_memberCalls = 0;
            TestWindow t;
            fixtures::CreateVantoriaDb(t.CataloguePath());
            fixtures::CreatePriceListDb(t.PriceListPath(), {1, 2});
            ReplacePriceRows(t, MissingParts(2));
            if (fails) {
                fixtures::SqliteFile(t.PriceListPath())
                    .Exec(QStringLiteral("DROP TABLE PriceList_2"));
            }
            frmQuorvel& w = t.Window();
            w.chkLikelAt->setChecked(true);
            if (sql) {
                w.optSQL->click();
                w.txtServer->setText(QStringLiteral("srv"));
                w.txtdbq->setText(t.CataloguePath());
            }
            const auto messages = support::Texts(t.Press());
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_EQ(messages[0], fails ? support::kFailed : kDone);
            EXPECT_GE(g_memberCalls, 3) << "two updates and an insertion at least";
            EXPECT_EQ(g_enabledInsideTheRun, std::vector<QString>{});
            for (QWidget* s : Settings(w)) {
                EXPECT_TRUE(s->isEnabled()) << s->objectName().toStdString() << " after the run";
            }
            EXPECT_TRUE(w.cmdUpDate->isEnabled());
            EXPECT_EQ(w.optSQL->isChecked(), sql);
        }
    }
}

// What the window holds when a message box comes up.
struct ShownBox {
    QString text;
    ado::ObjectStateEnum priceList;
    ado::ObjectStateEnum catalogue;
};

// Answers the real message boxes of a press, noting for each the state of the
// two connections at the moment it is on the screen.
class BoxWatcher {
  public:
    explicit BoxWatcher(FormState& st) : st_(st) {
        QObject::connect(&timer_, &QTimer::timeout, [this] { Look(); });
        timer_.start(5);
    }
    const std::vector<ShownBox>& Shown() const { return shown_; }

  private:
    void Look() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible()) {
            return;
        }
        shown_.push_back({box->text(), st_.cnPriceList().State(), st_.cnADO2().State()});
        box->done(QMessageBox::Ok);
    }

    FormState& st_;
    QTimer timer_;
    std::vector<ShownBox> shown_;
};

TEST(PressState, ClosingMessagesComeAfterBothConnectionsAreClosed) {
    struct Case {
        const char* name;
        QString version;
        bool brandKnown;
        QString message;  // behind the build's brand name when the brand is missing
    };
    const Case cases[] = {
        {"finished", QStringLiteral("V.31"), true, kDone},
        {"unknown version", QStringLiteral("V.3"), true,
         QStringLiteral(u"กำหนด Vertion ของฐานข้อมูลผิด  ให้ติดต่อผู้ติดตั้งระบบ  หรือ  ผู้จำหน่าย Orlenco")},
        {"brand missing", QStringLiteral("V.31"), false,
         QStringLiteral(u"ในฐานข้อมูล ไม่สามารถบันทึกได้")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestWindow t;
        const QString brand = t.State().BrandInfo.Name;
        fixtures::CatalogueOptions o;
        o.version = c.version;
        o.brandName = c.brandKnown ? brand : QStringLiteral("OTHER");
        fixtures::CreateVantoriaDb(t.CataloguePath(), o);
        fixtures::CreatePriceListDb(t.PriceListPath(), {1});
        ReplacePriceRows(t, MissingParts(1));
        BoxWatcher watcher(t.State());
        t.Window().cmdUpDate->click();
        ASSERT_EQ(watcher.Shown().size(), 1u);
        const ShownBox& box = watcher.Shown()[0];
        EXPECT_EQ(box.text, c.brandKnown
                                ? c.message
                                : QStringLiteral(u"ไม่สามารถหา Files ") + brand + c.message);
        EXPECT_EQ(box.priceList, ado::adStateClosed);
        EXPECT_EQ(box.catalogue, ado::adStateClosed);
    }
}

}  // namespace
