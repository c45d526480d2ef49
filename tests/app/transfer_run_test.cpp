// Whole presses of "UpDate" through the transfer: the staging step, both load
// passes around the price-list check, and the reorganisation pass last. The
// update and insertion members are recording stand-ins; the check and the
// link services are the real ones.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>

#include "app/Dispatch.h"
#include "core/Connections.h"
#include "core/StagedRows.h"
#include "platform/ado/SqlLiteral.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Yield.h"
#include "tests/fixtures/Databases.h"
#include "tests/support/RunFiles.h"
#include "tests/support/TestWindow.h"

namespace {

using fixtures::Money;
using fixtures::PriceRow;
using fixtures::SqliteFile;
using support::kDone;
using support::kFailed;

std::vector<QString> g_updated;  // "<brand><table label> <kind>-<part number>"
std::vector<int16_t> g_inserted;

int16_t RecordUpdate(FormState& st, const PriceRow& item) {
    // The label is the third space-separated field of the status line (section counts from 0, and
    // two adjacent spaces enclose an empty field). It is read during the call, so an entry shows
    // which pass the row was in at that moment.
    const QString status = forms::LineText(support::WindowOf(st).txtQTY);
    g_updated.push_back(status.section(u' ', 2, 2) + u' ' + item.Kind + u'-' + item.PartNO);
    return 1;
}

// Consumes the staged rows and, on its first call, links part 3 to part 4 in
// one direction only, as a group the reorganisation pass completes.
void RecordInsert(FormState& st, int16_t tableNo) {
    ReopenMainDb(st);
    StagedRowQueue queue(st);
    queue.CountStagedParts();
    // The part number is copied out before the recordset closes. The delete then takes all of
    // brand 5's staged rows with that number, so duplicates go in one step.
    while (queue.OpenStagedParts() == 1) {
        const QString partNo = st.rsPriceList().Fields("PartNO").Text();
        st.rsPriceList().Close();
        st.cnADO2().Execute(
            QStringLiteral("Delete From PriceList Where BrandID = 5 And PartNO = ") +
            ado::SqlText(partNo));
    }
    // The call is logged further down, so the list is still empty here on the first call. A run
    // with two passes therefore gets the one-way link once, not twice.
    if (g_inserted.empty()) {
        st.cnADO2().Execute(QStringLiteral("Insert Into AltG5 Values (1, 3, 4)"));
    }
    g_inserted.push_back(tableNo);
}

// The name matches that of the catalogue parts made in SetUp, which leaves price and sale as the
// values a test varies.
PriceRow Row(const QString& kind, const QString& partNo, const char* price, const char* sale) {
    return fixtures::PartRow(kind, partNo, {.tName = QStringLiteral("NAME")}, price, sale);
}

class TransferRun : public ::testing::Test {
  protected:
    // Also called by hand where one test presses twice, so it has to reset the logs and the
    // catalogue completely.
    void SetUp() override {
        g_updated.clear();
        g_inserted.clear();
        fixtures::CreateVantoriaDb(w.CataloguePath());
        SqliteFile db(w.CataloguePath());
        // Ids 3 and 4 are the ones the link row (1, 3, 4) refers to; both parts start at price 100
        // and sale 90.
        for (int id : {3, 4}) {
            fixtures::CataloguePart p;
            p.partId = id;
            p.Kind = QStringLiteral("K");
            p.PartNO = QStringLiteral("P%1").arg(id);
            p.TName = QStringLiteral("NAME");
            p.Price = Money("100");
            p.Sale = Money("90");
            fixtures::AddCataloguePart(db, 5, p);
        }
    }
    // Rows go into table 1 alone; any other listed table stays as the fixture creates it.
    void PriceTables(const std::vector<int>& listed, const std::vector<PriceRow>& table1) {
        fixtures::CreatePriceListDb(w.PriceListPath(), listed);
        SqliteFile db(w.PriceListPath());
        fixtures::AddPriceRows(db, 1, table1);
    }
    int64_t Count(const QString& table, const QString& where) {
        return SqliteFile(w.CataloguePath()).Count(table, where);
    }
    forms::FlexGrid& Grid() { return *w.Window().msgDetail; }

    support::TestWindow w;
    dispatch::testing::ScopedVersionMembers members{&RecordUpdate, &RecordInsert};
};

TEST_F(TransferRun, NothingLeftToCheckSkipsTheSecondPassAndTheReport) {
    // P3 equals the catalogue. P4 carries sale 0 against 90, which the check does not report, so
    // the run ends after the pass for table 1.
    PriceTables({1}, {Row("K", "P3", "100", "90"), Row("K", "P4", "100", "0")});
    const auto messages = support::Texts(w.Press());
    EXPECT_EQ(messages, (std::vector<QString>{kDone}));
    EXPECT_EQ(g_updated, (std::vector<QString>{"MITSUBISHI_1 K-P3", "MITSUBISHI_1 K-P4"}));
    EXPECT_EQ(g_inserted, (std::vector<int16_t>{1}));
    EXPECT_TRUE(Grid().TextMatrix(1, 3).isEmpty()) << "the grid is not written";
    EXPECT_EQ(Count("AltG5", "PartID = 4 And AltID = 3"), 0) << "no reorganisation unticked";
}

TEST_F(TransferRun, RowsStillDifferentGoThroughTheSecondPassAndTheReport) {
    // P3 asks 120 against the catalogue's 100. The recording update changes no price, so the
    // difference outlives the first pass and P3 alone returns under the _All label, with table
    // number 0 for the insertion.
    PriceTables({1}, {Row("K", "P3", "120", "90"), Row("K", "P4", "100", "90")});
    const auto messages = support::Texts(w.Press());
    EXPECT_EQ(messages, (std::vector<QString>{kDone}));
    EXPECT_EQ(g_updated, (std::vector<QString>{"MITSUBISHI_1 K-P3", "MITSUBISHI_1 K-P4",
                                               "MITSUBISHI_All K-P3"}));
    EXPECT_EQ(g_inserted, (std::vector<int16_t>{1, 0}));
    EXPECT_EQ(Grid().TextMatrix(1, 3), QStringLiteral("K-P3")) << "still different after the run";
    EXPECT_TRUE(Grid().TextMatrix(2, 3).isEmpty());
}

TEST_F(TransferRun, ReorganisationRunsLastWhenTicked) {
    for (const bool changes : {false, true}) {
        SCOPED_TRACE(changes ? "with changes" : "nothing to check");
        // The framework's own SetUp covers one round only; without this call the second round
        // would add to the first round's log and find its links already complete.
        SetUp();
        PriceTables({1}, {Row("K", "P3", changes ? "120" : "100", "90")});
        w.Window().chkLikelAt->setChecked(true);
        const auto messages = support::Texts(w.Press());
        EXPECT_EQ(messages, (std::vector<QString>{kDone}));
        EXPECT_EQ(g_inserted.size(), changes ? 2u : 1u);
        // The line still showing after the press is the last one written, which places the
        // reorganisation after the load passes.
        EXPECT_EQ(forms::LineText(w.Window().txtQTY),
                  QStringLiteral(u"จัดระเบียบเบอร์แทนใหม่  MITSUBISHI"));
        EXPECT_EQ(Count("AltG5", "PartID = 4 And AltID = 3"), 1)
            << "the group the insertion left is completed afterwards";
    }
}

TEST_F(TransferRun, StagingTableIsCreatedAnewWhenTicked) {
    PriceTables({1}, {});
    {
        SqliteFile db(w.CataloguePath());
        std::vector<QVariant> row = {7, QStringLiteral("OTHER")};
        for (int i = 0; i < 31; ++i) {
            // Two values precede the loop, so i = 27 and i = 29 fill columns 29 and 31, counted
            // from 0, with numbers; the row has 33 values in all.
            row.emplace_back(i == 27 || i == 29 ? QVariant(1.0) : QVariant(QStringLiteral("")));
        }
        db.Insert("PriceList", row);
    }
    w.Window().chkCreateTable->setChecked(true);
    EXPECT_EQ(support::Texts(w.Press()), (std::vector<QString>{kDone}));
    EXPECT_EQ(Count("PriceList", ""), 0) << "other brands' staged rows are gone";
    EXPECT_EQ(SqliteFile(w.CataloguePath())
                  .Scalar("SELECT type FROM pragma_table_info('PriceList') WHERE name = 'Sale'")
                  .toString(),
              QStringLiteral("Currency"));
}

TEST_F(TransferRun, MissingListedTableFailsAndKeepsTheEarlierTables) {
    PriceTables({1, 2}, {Row("K", "P3", "120", "90")});
    SqliteFile(w.PriceListPath()).Exec("DROP TABLE PriceList_2");
    const auto messages = support::Texts(w.Press());
    EXPECT_EQ(messages, (std::vector<QString>{kFailed}));
    EXPECT_EQ(g_updated, (std::vector<QString>{"MITSUBISHI_1 K-P3"}));
    EXPECT_EQ(g_inserted, (std::vector<int16_t>{1}));
    EXPECT_EQ(Count("Alt5", "AltID = 0"), 1) << "table 1 was inserted and tidied";
    // The link written during table 1 is still there: the later failure does not roll it back.
    EXPECT_EQ(Count("AltG5", "PartID = 3 And AltID = 4"), 1);
}

}  // namespace
