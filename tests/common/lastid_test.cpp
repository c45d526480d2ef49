// The LastID counters, in both forms, from the same starting tables.
#include <gtest/gtest.h>

#include <QRadioButton>

#include "core/LastID.h"
#include "tests/support/TestWindow.h"

namespace {

using support::TestWindow;

// Access is the window as it opens, with no option clicked; Sql is reached by the click on optSQL
// in SetUp.
enum class Form { Access, Sql };

class LastIdCounters : public ::testing::TestWithParam<Form> {
  protected:
    // Both database files exist before a test body runs, but no connection is open yet, so a test
    // can put LastID rows straight into the file before it calls Open().
    void SetUp() override {
        fixtures::CreatePriceListDb(t_.PriceListPath(), {});
        fixtures::CreateVantoriaDb(t_.CataloguePath(), {});
        if (GetParam() == Form::Sql) {
            t_.Window().optSQL->click();
        }
    }
    void Open() { t_.OpenConnections(5, QStringLiteral("V.31")); }
    int32_t Draw(const char* name) { return NextLastID(t_.State(), QString::fromLatin1(name)); }

    TestWindow t_;
};

TEST_P(LastIdCounters, FirstDrawCreatesTheRowThenCounts) {
    Open();
    // A name without a row starts at 1, and its row is written with that number. Names count apart
    // from each other: ModelID gets 1 while Pta5 already stands at 2.
    EXPECT_EQ(Draw("Pta5"), 1);
    EXPECT_EQ(Draw("Pta5"), 2);
    EXPECT_EQ(Draw("ModelID"), 1);
    t_.State().cnADO2().Close();
    auto rows = fixtures::SqliteFile(t_.CataloguePath())
                    .Rows(QStringLiteral("SELECT NameID, LastID FROM LastID ORDER BY NameID"));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0][0].toString(), QStringLiteral("ModelID"));
    EXPECT_EQ(rows[0][1].toInt(), 1);
    EXPECT_EQ(rows[1][0].toString(), QStringLiteral("Pta5"));
    EXPECT_EQ(rows[1][1].toInt(), 2);
    EXPECT_EQ(t_.State().rsADO2().State(), ado::adStateClosed);
}

TEST_P(LastIdCounters, ExistingRowAndFailures) {
    {
        fixtures::SqliteFile db(t_.CataloguePath());
        db.Exec(QStringLiteral("INSERT INTO LastID VALUES ('Pta5', 41), ('TNameID', NULL)"));
    }
    Open();
    FormState& st = t_.State();
    // The row holds the number drawn last, not the next free one, so 41 gives 42.
    EXPECT_EQ(Draw("Pta5"), 42);
    EXPECT_EQ(Draw("TNameID"), 0) << "a Null counter never draws";
    EXPECT_EQ(Draw("TNameID"), 0);
    EXPECT_EQ(st.rsADO2().State(), ado::adStateClosed);

    // A draw needs rsADO2 closed. When it is found open the draw gives 0 and the counter stays at
    // 42, as the read-back below shows, but the recordset is closed afterwards all the same.
    st.rsADO2().Open(QStringLiteral("Select Ver From System"), st.cnADO2());
    EXPECT_EQ(Draw("Pta5"), 0) << "rsADO2 left open";
    EXPECT_EQ(st.rsADO2().State(), ado::adStateClosed);

    st.cnADO2().Close();
    {
        fixtures::SqliteFile db(t_.CataloguePath());
        auto rows = db.Rows(QStringLiteral("SELECT NameID, LastID FROM LastID ORDER BY NameID"));
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(rows[0][1].toInt(), 42);
        EXPECT_TRUE(rows[1][1].isNull()) << "the Null row stays as it was";
        db.Exec(QStringLiteral("DROP TABLE LastID"));
    }
    st.cnADO2().Open();
    EXPECT_EQ(Draw("Pta5"), 0) << "no LastID table";
}

// A draw belongs to the transaction the caller has open. The rollback takes back PartID 2 and the
// new ENameID row, so PartID stands at 1 again, ENameID has no row, and the same two numbers are
// drawn a second time.
TEST_P(LastIdCounters, RollbackOfTheCallersTransactionUndoesTheDraw) {
    Open();
    FormState& st = t_.State();
    EXPECT_EQ(Draw("PartID"), 1);
    st.cnADO2().BeginTrans();
    EXPECT_EQ(Draw("PartID"), 2);
    EXPECT_EQ(Draw("ENameID"), 1);
    st.cnADO2().RollbackTrans();
    EXPECT_EQ(Draw("PartID"), 2);
    EXPECT_EQ(Draw("ENameID"), 1);
}

// Two rows of one counter: the recordset of the Access form writes the row it
// read; the statement of the other form writes every row of the name.
TEST_P(LastIdCounters, TwinRowsOfOneCounter) {
    fixtures::SqliteFile(t_.CataloguePath())
        .Exec(QStringLiteral("INSERT INTO LastID VALUES ('Pta5', 41), ('Pta5', 41)"));
    Open();
    EXPECT_EQ(Draw("Pta5"), 42);
    t_.State().cnADO2().Close();
    auto rows = fixtures::SqliteFile(t_.CataloguePath())
                    .Rows(QStringLiteral("SELECT LastID FROM LastID ORDER BY LastID"));
    ASSERT_EQ(rows.size(), 2u);
    // Sorted by LastID, the twin that the Access form left alone comes first: 41 and 42, against
    // 42 and 42 when both rows are written.
    EXPECT_EQ(rows[0][0].toInt(), GetParam() == Form::Access ? 41 : 42);
    EXPECT_EQ(rows[1][0].toInt(), 42);
}

INSTANTIATE_TEST_SUITE_P(BothForms, LastIdCounters, ::testing::Values(Form::Access, Form::Sql),
                         [](const auto& info) {
                             // The returned text becomes part of the test name, where GoogleTest
                             // accepts only letters, digits and underscores.
                             return info.param == Form::Access ? std::string("Access")
                                                               : std::string("Statements");
                         });

}  // namespace
