// Closing the window in the middle of a run: the run stops at its next yield,
// the open transaction is rolled back, both connections close, and what was
// executed before stays.
#include <gtest/gtest.h>

#include <QTimer>

#include "app/Dispatch.h"
#include "platform/ado/Recordset.h"
#include "platform/forms/Yield.h"
#include "tests/support/TestWindow.h"

namespace {

using fixtures::Money;

int g_calls = 0;

// An empty catalogue and `count` price-list rows of brand 1; the window shown.
void ShowWithPriceRows(support::TestWindow& t, int count) {
    fixtures::CreateVantoriaDb(t.CataloguePath());
    fixtures::CreatePriceListDb(t.PriceListPath(), {1});
    {
        fixtures::SqliteFile db(t.PriceListPath());
        std::vector<fixtures::PriceRow> rows(count);
        for (int i = 0; i < count; ++i) {
            rows[i].Kind = QStringLiteral("A");
            rows[i].PartNO = QStringLiteral("P%1").arg(i);
            rows[i].Price = Money("10");
        }
        fixtures::AddPriceRows(db, 1, rows);
    }
    t.Window().show();
}

// The second item opens a transaction, writes, closes the window and yields.
int16_t CloseOnSecondItem(FormState& st, const PriceRow& item) {
    ++g_calls;
    st.cnADO2().Execute(QStringLiteral("Insert Into AltGX Values( 5, %1 )").arg(g_calls));
    if (g_calls == 2) {
        st.cnADO2().BeginTrans();
        st.cnADO2().Execute(QStringLiteral("Insert Into AltGX Values( 5, 99 )"));
        support::WindowOf(st).close();
        forms::Yield();
        ADD_FAILURE() << "the run went on after the window closed, at "
                      << item.PartNO.toStdString();
    }
    return 1;
}

TEST(CloseDuringRun, StopsAtTheNextYieldAndRollsBack) {
    g_calls = 0;
    support::TestWindow t;
    ShowWithPriceRows(t, 3);
    dispatch::testing::ScopedVersionMembers members(CloseOnSecondItem, nullptr);
    const auto messages = t.Press();

    EXPECT_TRUE(messages.empty()) << "a closed window shows no message";
    EXPECT_EQ(g_calls, 2);
    EXPECT_FALSE(t.Window().isVisible());
    EXPECT_FALSE(forms::StopRequested() && t.Window().Running());
    EXPECT_EQ(t.State().cnADO2().State(), ado::adStateClosed);
    EXPECT_EQ(t.State().cnPriceList().State(), ado::adStateClosed);
    fixtures::SqliteFile db(t.CataloguePath());
    EXPECT_EQ(db.Count(QStringLiteral("AltGX")), 2) << "executed rows stay";
    EXPECT_EQ(db.Count(QStringLiteral("AltGX"), QStringLiteral("PartID = 99")), 0)
        << "the open transaction was rolled back";
    forms::ClearStopRequest();
}

// The window is closed while a long statement runs: the statement's hook
// lets the window take the close, the statement goes on to its end, and the
// run stops at the yield after it.
constexpr int kLongRows = 1000000;
bool g_stopNotedAfterStatement = false;
int32_t g_rowsAfterStatement = 0;

int16_t CloseDuringALongStatement(FormState& st, const PriceRow&) {
    ++g_calls;
    st.cnADO2().BeginTrans();
    frmQuorvel& window = support::WindowOf(st);
    QTimer::singleShot(0, &window, [&window] { window.close(); });
    st.cnADO2().Execute(
        QStringLiteral("Insert Into AltGX With Recursive c(x) As (Select 1 Union All Select x + 1 "
                       "From c Where x < %1) Select 7, x From c")
            .arg(kLongRows));
    g_stopNotedAfterStatement = forms::StopRequested();
    ado::Recordset rs;
    rs.Open(QStringLiteral("Select Count(*) As N From AltGX Where BrandID = 7"), st.cnADO2());
    g_rowsAfterStatement = rs.Fields(QStringLiteral("N")).Int32();
    rs.Close();
    forms::Yield();
    ADD_FAILURE() << "the run went on after the window closed";
    return 1;
}

TEST(CloseDuringRun, DuringALongStatementStopsAtTheYieldAfterIt) {
    g_calls = 0;
    g_stopNotedAfterStatement = false;
    g_rowsAfterStatement = 0;
    support::TestWindow t;
    ShowWithPriceRows(t, 2);
    dispatch::testing::ScopedVersionMembers members(CloseDuringALongStatement, nullptr);
    const auto messages = t.Press();

    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(g_calls, 1);
    EXPECT_TRUE(g_stopNotedAfterStatement) << "the close was taken during the statement";
    EXPECT_EQ(g_rowsAfterStatement, kLongRows) << "the statement ran to its end";
    EXPECT_FALSE(t.Window().isVisible());
    EXPECT_EQ(t.State().cnADO2().State(), ado::adStateClosed);
    fixtures::SqliteFile db(t.CataloguePath());
    EXPECT_EQ(db.Count(QStringLiteral("AltGX"), QStringLiteral("BrandID = 7")), 0)
        << "the open transaction was rolled back";
    forms::ClearStopRequest();
}

}  // namespace
