// Closing the window in the middle of a run: the run stops at its next yield,
// the open transaction is rolled back, both connections close, and what was
// executed before stays.
#include <gtest/gtest.h>

#include "app/Dispatch.h"
#include "platform/forms/Yield.h"
#include "tests/support/TestWindow.h"

namespace {

using fixtures::Money;

int g_calls = 0;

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
    fixtures::CreateVantoriaDb(t.CataloguePath());
    fixtures::CreatePriceListDb(t.PriceListPath(), {1});
    {
        fixtures::SqliteFile db(t.PriceListPath());
        std::vector<fixtures::PriceRow> rows(3);
        for (int i = 0; i < 3; ++i) {
            rows[i].Kind = QStringLiteral("A");
            rows[i].PartNO = QStringLiteral("P%1").arg(i);
            rows[i].Price = Money("10");
        }
        fixtures::AddPriceRows(db, 1, rows);
    }
    t.Window().show();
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

}  // namespace
