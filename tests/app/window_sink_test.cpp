// The window as the run's sink: a press copies its settings, the run's lines
// and findings show on its controls, and its grid grows with the findings.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

#include "app/Dispatch.h"
#include "check/PriceCheck.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Yield.h"
#include "tests/fixtures/CheckTables.h"
#include "tests/support/TestWindow.h"

namespace {

RunSettings g_seen;

int16_t NoteSettings(FormState& st, const PriceRow&) {
    g_seen = st.settings;
    return 1;
}

// Every field the run reads reaches it as typed; a press copies them at its
// start, so the run works on the settings of that press.
TEST(WindowSink, PressCopiesTheSettings) {
    support::TestWindow t;
    fixtures::CreateVantoriaDb(t.CataloguePath());
    fixtures::CreatePriceListDb(t.PriceListPath(), {1});
    {
        fixtures::SqliteFile db(t.PriceListPath());
        fixtures::AddPriceRows(
            db, 1, {fixtures::PartRow(QStringLiteral("A"), QStringLiteral("MD-1"), {}, "10")});
    }
    frmQuorvel& w = t.Window();
    w.optSQL->click();
    w.txtServer->setText(QStringLiteral(" srv "));
    w.txtuid->setText(QStringLiteral("sa "));
    w.txtpwd->setText(QStringLiteral("p{w}d"));
    w.txtdbq->setText(t.CataloguePath());
    w.chkCreateTable->setChecked(true);
    w.chkLikelAt->setChecked(true);
    dispatch::testing::ScopedVersionMembers members(&NoteSettings, nullptr);
    g_seen = RunSettings();
    t.Press();

    EXPECT_FALSE(g_seen.accessFile);
    EXPECT_EQ(g_seen.vantoriaPath, t.CataloguePath());
    EXPECT_EQ(g_seen.priceListPath, t.PriceListPath());
    EXPECT_EQ(g_seen.server, QStringLiteral(" srv "));
    EXPECT_EQ(g_seen.login, QStringLiteral("sa "));
    EXPECT_EQ(g_seen.password, QStringLiteral("p{w}d"));
    EXPECT_EQ(g_seen.database, t.CataloguePath());
    EXPECT_TRUE(g_seen.createStagingTable);
    EXPECT_TRUE(g_seen.reorganizeAltGroups);
    EXPECT_EQ(w.Settings().server, g_seen.server) << "the same reading as the press's";

    w.optAccess->click();
    w.chkLikelAt->setChecked(false);
    EXPECT_TRUE(w.Settings().accessFile);
    EXPECT_FALSE(w.Settings().reorganizeAltGroups);
    EXPECT_FALSE(t.State().settings.accessFile) << "the copy stays until the next press";
}

TEST(WindowSink, LinesAndMessagesShowOnTheControls) {
    frmQuorvel w;
    RunSink& sink = w;
    sink.ShowStatus(QStringLiteral(u"กำลังย้าน"));
    sink.ShowPartLine(QStringLiteral("A-1 - X"));
    EXPECT_EQ(forms::LineText(w.txtQTY), QStringLiteral(u"กำลังย้าน"));
    EXPECT_EQ(forms::LineText(w.txtPartNO), QStringLiteral("A-1 - X"));
    sink.YieldNow();
    EXPECT_EQ(w.txtQTY->text(), QStringLiteral(u"กำลังย้าน")) << "shown at the yield";

    forms::ScopedMessageRecorder recorder;
    sink.ShowMessage(QStringLiteral("one"), MessageIcon::Question);
    sink.ShowMessage(QStringLiteral("two"), MessageIcon::Exclamation);
    sink.ShowMessage(QStringLiteral("three"), MessageIcon::None);
    ASSERT_EQ(recorder.Messages().size(), 3u);
    EXPECT_EQ(recorder.Messages()[0].icon, forms::MsgIcon::Question);
    EXPECT_EQ(recorder.Messages()[1].icon, forms::MsgIcon::Exclamation);
    EXPECT_EQ(recorder.Messages()[2].icon, forms::MsgIcon::None);
    EXPECT_EQ(recorder.Messages()[0].title, forms::MsgBoxTitle());
}

// The 29th finding takes the last of the grid's 30 rows: the grid grows by a
// row, so that a row below the last finding stays empty.
TEST(WindowSink, TwentyNinthFindingGrowsTheGrid) {
    for (int findings : {28, 29}) {
        SCOPED_TRACE(findings);
        support::TestWindow t;
        fixtures::CreatePriceListDb(t.PriceListPath(), {1});
        fixtures::CreateVantoriaDb(t.CataloguePath());
        {
            fixtures::SqliteFile db(t.PriceListPath());
            std::vector<fixtures::PriceRow> rows;
            for (int i = 1; i <= findings; ++i) {
                rows.push_back(fixtures::PartRow(
                    QString(), QStringLiteral("N-%1").arg(i, 2, 10, QLatin1Char('0')), {}, "1",
                    "1"));
            }
            fixtures::AddPriceRows(db, 1, rows);
        }
        t.State().settings = t.Window().Settings();
        t.OpenConnections(5, QStringLiteral("V.31"));
        t.State().BrandInfo.Name = QStringLiteral("MITSUBISHI");
        forms::FlexGrid& g = *t.Window().msgDetail;
        const QString heading = g.TextMatrix(0, 3);

        ReportPriceChanges(t.State());

        EXPECT_EQ(g.Rows(), findings == 28 ? 30 : 31);
        EXPECT_EQ(g.TextMatrix(findings, 1), QString::number(findings));
        EXPECT_EQ(g.TextMatrix(findings + 1, 1), QString());
        EXPECT_EQ(g.TextMatrix(0, 3), heading);

        // The next press starts from an empty grid of 30 rows.
        t.Window().ClearFindings();
        EXPECT_EQ(g.Rows(), 30);
        EXPECT_EQ(g.TextMatrix(1, 1), QString());
        EXPECT_EQ(g.TextMatrix(0, 3), heading);
        t.State().cnPriceList().Close();
        t.State().cnADO2().Close();
    }
}

}  // namespace
