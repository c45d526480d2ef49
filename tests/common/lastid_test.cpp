// The LastID counters, in both forms, from the same starting tables.
#include <gtest/gtest.h>

#include "core/LastID.h"
#include "tests/support/TestRun.h"

namespace {

using support::TestRun;

// Access keeps the run's accessFile setting as it starts out, and Sql turns it off in SetUp; the
// expected numbers and rows are the same for both.
enum class Form { Access, Sql };

class LastIdCounters : public ::testing::TestWithParam<Form> {
  protected:
    // Only the files are made here. The connections wait for Open, so that a test can first put
    // its own rows into LastID through a separate SqliteFile.
    void SetUp() override {
        fixtures::CreatePriceListDb(t_.PriceListPath(), {});
        fixtures::CreateVantoriaDb(t_.CataloguePath(), {});
        if (GetParam() == Form::Sql) {
            t_.Settings().accessFile = false;
        }
    }
    void Open() { t_.OpenConnections(5, QStringLiteral("V.31")); }
    int32_t Draw(const char* name) { return NextLastID(t_.State(), QString::fromLatin1(name)); }
    // Why a draw of the counter gave no number.
    std::string Failure(const char* name) {
        // This is a further draw, not a look at the last one. On a working counter it would use up
        // a number, so it fits only names expected to fail, and the check for 0 holds it to that.
        const CounterDraw draw = DrawLastID(t_.State(), QString::fromLatin1(name));
        EXPECT_EQ(draw.number, 0);
        return draw.failure.toStdString();
    }

    TestRun t_;
};

TEST_P(LastIdCounters, FirstDrawCreatesTheRowThenCounts) {
    Open();
    EXPECT_EQ(Draw("Pta5"), 1);
    EXPECT_EQ(Draw("Pta5"), 2);
    // A new name starts at 1 although Pta5 already stands at 2, since the counters share the table
    // but not their numbers.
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
    EXPECT_EQ(Draw("Pta5"), 42);
    EXPECT_EQ(Draw("TNameID"), 0) << "a Null counter never draws";
    // The second try shows that the failed draw did not turn the Null into a number to count from.
    EXPECT_EQ(Draw("TNameID"), 0);
    EXPECT_NE(Failure("TNameID").find("Field 'LastID'"), std::string::npos) << "the read's error";
    EXPECT_EQ(st.rsADO2().State(), ado::adStateClosed);

    // A recordset left open by the caller makes the draw fail, yet the draw still closes it, so
    // the next one can start clean.
    st.rsADO2().Open(QStringLiteral("Select Ver From System"), st.cnADO2());
    EXPECT_EQ(Draw("Pta5"), 0) << "rsADO2 left open";
    EXPECT_EQ(st.rsADO2().State(), ado::adStateClosed);

    st.cnADO2().Close();
    {
        fixtures::SqliteFile db(t_.CataloguePath());
        auto rows = db.Rows(QStringLiteral("SELECT NameID, LastID FROM LastID ORDER BY NameID"));
        ASSERT_EQ(rows.size(), 2u);
        // Pta5 has been drawn twice but stands at 42, so the draw that failed on the open
        // recordset used up no number.
        EXPECT_EQ(rows[0][1].toInt(), 42);
        EXPECT_TRUE(rows[1][1].isNull()) << "the Null row stays as it was";
        db.Exec(QStringLiteral("DROP TABLE LastID"));
    }
    st.cnADO2().Open();
    EXPECT_EQ(Draw("Pta5"), 0) << "no LastID table";
    EXPECT_NE(Failure("Pta5").find("no such table: LastID"), std::string::npos);
}

// A name on two rows is no counter: both forms refuse it and move no row.
TEST_P(LastIdCounters, ACounterNameOnTwoRowsDrawsNothing) {
    {
        fixtures::SqliteFile db(t_.CataloguePath());
        // Both rows hold 41, so the refusal rests on the number of rows and not on a conflict
        // between their values.
        db.Exec(QStringLiteral("INSERT INTO LastID VALUES ('Pta5', 41), ('Pta5', 41)"));
    }
    Open();
    EXPECT_EQ(Draw("Pta5"), 0);
    EXPECT_EQ(Failure("Pta5"), "its name has more than one row in LastID");
    EXPECT_EQ(t_.State().rsADO2().State(), ado::adStateClosed);
    t_.State().cnADO2().Close();
    const auto rows = fixtures::SqliteFile(t_.CataloguePath())
                          .Rows(QStringLiteral("SELECT LastID FROM LastID WHERE NameID = 'Pta5'"));
    EXPECT_EQ(rows, (std::vector<std::vector<QVariant>>{{41}, {41}}));
}

// The counter's last number is a Long: the draw that reaches 2147483647
// succeeds, every draw after it gives 0 and leaves the row as it is, and the
// other counters go on drawing.
TEST_P(LastIdCounters, CounterAtTheTopOfTheLongRange) {
    {
        fixtures::SqliteFile db(t_.CataloguePath());
        // The three rows stand one below the top, at the top and one above it. Only Pta5 has a
        // number left: 2147483646 + 1 = 2147483647.
        db.Exec(
            QStringLiteral("INSERT INTO LastID VALUES ('Pta5', 2147483646), "
                           "('PartID', 2147483647), ('ModelID', 2147483648)"));
    }
    Open();
    FormState& st = t_.State();
    EXPECT_EQ(Draw("Pta5"), 2147483647);
    EXPECT_EQ(Draw("Pta5"), 0);
    EXPECT_EQ(Draw("PartID"), 0);
    EXPECT_EQ(Failure("PartID"), "it has reached its highest number, 2147483647");
    EXPECT_EQ(Draw("ModelID"), 0) << "a stored number beyond the Long range";
    EXPECT_EQ(st.rsADO2().State(), ado::adStateClosed);
    EXPECT_EQ(Draw("ENameID"), 1) << "other counters still draw";
    st.cnADO2().Close();
    const auto rows =
        fixtures::SqliteFile(t_.CataloguePath())
            .Rows(QStringLiteral("SELECT NameID, LastID FROM LastID ORDER BY NameID"));
    const std::vector<std::vector<QVariant>> expected = {
        {QStringLiteral("ENameID"), 1},
        {QStringLiteral("ModelID"), 2147483648LL},
        {QStringLiteral("PartID"), 2147483647},
        {QStringLiteral("Pta5"), 2147483647},
    };
    ASSERT_EQ(rows.size(), expected.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i][0].toString(), expected[i][0].toString());
        // Compared as 64-bit numbers, because ModelID's 2147483648 does not fit in an int.
        EXPECT_EQ(rows[i][1].toLongLong(), expected[i][1].toLongLong()) << "row " << i;
    }
}

// A draw belongs to the transaction open on cnADO2. PartID gives 2 inside it and 2 again after the
// rollback, and the ENameID row created inside it goes too, so that name starts at 1 again.
// Numbers drawn in a transaction that was rolled back will be handed out a second time and must
// not be kept.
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

// The generator names the runs, so a failure ends in /Access or /Statements instead of a bare
// index.
INSTANTIATE_TEST_SUITE_P(BothForms, LastIdCounters, ::testing::Values(Form::Access, Form::Sql),
                         [](const auto& info) {
                             return info.param == Form::Access ? std::string("Access")
                                                               : std::string("Statements");
                         });

}  // namespace
