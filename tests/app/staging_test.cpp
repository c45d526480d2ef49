// The staging table PriceList: its two creators, the staging step of a run and
// the staged-row queue read by the insertion members.
#include <gtest/gtest.h>

#include "app/CatalogueProfiles.h"
#include "app/Staging.h"
#include "core/Connections.h"
#include "core/RunError.h"
#include "core/StagedRows.h"
#include "platform/ado/DbError.h"
#include "tests/fixtures/Databases.h"
#include "tests/support/TestRun.h"

namespace {

using fixtures::SqliteFile;

// A staged row of the given brand; other texts blank, prices 10 and 12.
std::vector<QVariant> StagedRow(int brandId, const QString& partNo, const QString& kind = {}) {
    // A default-constructed kind is a null QString; it is replaced by empty text, so the row holds
    // blanks and no nulls. The values go in by position: 3 leading values, 10 for the five
    // alternate pairs, 2 names, 12 models and 6 closing values make the 33 columns that
    // ExpectedColumns lists.
    const QString blank = QStringLiteral("");
    std::vector<QVariant> row = {brandId, partNo, kind.isNull() ? blank : kind};
    for (int i = 0; i < 10; ++i) {
        row.emplace_back(blank);
    }
    row.emplace_back(QStringLiteral("NAME"));
    row.emplace_back(blank);
    for (int i = 0; i < 12; ++i) {
        row.emplace_back(blank);
    }
    for (const QVariant& v : {QVariant(blank), QVariant(blank), QVariant(10.0), QVariant(blank),
                              QVariant(12.0), QVariant(blank)}) {
        row.push_back(v);
    }
    return row;
}

void MakeDatabases(support::TestRun& w, bool withStagingTable = true) {
    fixtures::CatalogueOptions o;
    o.stagingTable = withStagingTable;
    fixtures::CreateVantoriaDb(w.CataloguePath(), o);
    fixtures::CreatePriceListDb(w.PriceListPath(), {1});
}

// Writes through a connection of its own that closes on return. Each row must give a value for
// every column, in table order.
void Stage(support::TestRun& w, const std::vector<std::vector<QVariant>>& rows) {
    SqliteFile db(w.CataloguePath());
    for (const auto& r : rows) {
        db.Insert(QStringLiteral("PriceList"), r);
    }
}

// Opens cnADO2 as the window's settings say: the Access file, or the same
// file through the SQL Server form of the connection.
void OpenMainDbBySettings(support::TestRun& w, bool sqlServer) {
    if (sqlServer) {
        w.UseSqlServerForm();
    }
    FormState& st = w.State();
    // The brand must be set before PrepareStagingTable runs, because its plain delete removes the
    // rows of this brand alone. The tests rely on it being 5: rows staged for 7 are the ones that
    // delete must spare.
    st.BrandInfo.ID = 5;
    SelectProfile(st, QStringLiteral("V.31"));
    OpenMainDb(st);
}

// "<name> <declared type>" of each column of PriceList, the type in lower
// case (a driver may change the case of a type name it knows).
std::vector<std::string> DeclaredColumns(SqliteFile& db) {
    std::vector<std::string> cols;
    for (const auto& r : db.Rows(QStringLiteral("PRAGMA table_info(PriceList)"))) {
        cols.push_back((r[1].toString() + u' ' + r[2].toString().toLower()).toStdString());
    }
    return cols;
}

// "<name> <columns>[ unique]" of each index of PriceList.
std::vector<std::string> Indexes(SqliteFile& db) {
    // The query sorts by name, so the result can be compared with a fixed list whatever order the
    // indexes were created in. Column names of one index are joined without a separator, so an
    // index over two columns would read as one run-together word.
    std::vector<std::string> out;
    for (const auto& r : db.Rows(QStringLiteral("SELECT name FROM sqlite_master WHERE type = "
                                                "'index' AND tbl_name = 'PriceList' ORDER BY "
                                                "name"))) {
        const QString name = r[0].toString();
        QString cols;
        for (const auto& c : db.Rows(QStringLiteral("PRAGMA index_info(") + name + u')')) {
            cols += c[2].toString();
        }
        const bool unique =
            db.Scalar(QStringLiteral("SELECT \"unique\" FROM pragma_index_list('PriceList') "
                                     "WHERE name = '") +
                      name + u'\'')
                .toInt() != 0;
        out.push_back(
            (name + u' ' + cols + (unique ? QStringLiteral(" unique") : QString())).toStdString());
    }
    return out;
}

// textOf is a pattern whose %1 takes the length: with nvarchar(%1), t(40) gives nvarchar(40).
// Types are lowered at the end because DeclaredColumns lowers its side too. The order of the
// entries is part of the expectation, as both lists are compared element by element.
std::vector<std::string> ExpectedColumns(const QString& longType, const QString& text1,
                                         const QString& text30, const QString& money,
                                         const QString& textOf) {
    const auto t = [&](int n) { return textOf.arg(n); };
    std::vector<std::pair<QString, QString>> cols = {
        {"BrandID", longType}, {"PartNO", t(40)}, {"Kind", text1}};
    for (int k = 1; k <= 5; ++k) {
        cols.emplace_back(QStringLiteral("AltNO_%1").arg(k), t(40));
        cols.emplace_back(QStringLiteral("AKind_%1").arg(k), text1);
    }
    cols.emplace_back("EName", t(40));
    cols.emplace_back("TName", t(60));
    for (int k = 1; k <= 12; ++k) {
        cols.emplace_back(QStringLiteral("Model_%1").arg(k), text30);
    }
    cols.emplace_back("Description", t(60));
    cols.emplace_back("Import", t(30));
    cols.emplace_back("Price", money);
    cols.emplace_back("DisPrice", t(30));
    cols.emplace_back("Sale", money);
    cols.emplace_back("DisSale", t(30));
    std::vector<std::string> out;
    for (const auto& [name, type] : cols) {
        out.push_back((name + u' ' + type.toLower()).toStdString());
    }
    return out;
}

TEST(StagingTable, CreatorsBuildBothFormsWhetherOrNotTheTableExisted) {
    const auto access = ExpectedColumns("Long", "Text(1)", "Text(30)", "Currency", "Text(%1)");
    const auto sql = ExpectedColumns("int", "nvarchar(1)", "nvarchar(30)", "money", "nvarchar(%1)");
    // Neither entry ends in " unique", so a unique index on PartNO would fail here; the table has
    // to hold one part number for several brands and kinds.
    const std::vector<std::string> indexes = {"PriceList_Kind Kind", "PriceList_PartNO PartNO"};
    for (const bool sqlServer : {false, true}) {
        for (const bool earlierTable : {true, false}) {
            SCOPED_TRACE(testing::Message()
                         << (sqlServer ? "SQL Server form" : "Access form")
                         << (earlierTable ? ", table with rows" : ", no table yet"));
            support::TestRun w;
            MakeDatabases(w, earlierTable);
            if (earlierTable) {
                Stage(w, {StagedRow(5, "A1"), StagedRow(7, "B1")});
            }
            OpenMainDbBySettings(w, sqlServer);
            FormState& st = w.State();
            ASSERT_EQ(st.cnADO2().CurrentEngine(), sqlServer ? ado::Connection::Engine::Odbc
                                                             : ado::Connection::Engine::Embedded);
            EXPECT_EQ(PriceListTableExists(st), earlierTable);
            if (sqlServer) {
                CreatePriceListTableSql(st);
            } else {
                CreatePriceListTableAccess(st);
            }
            EXPECT_TRUE(PriceListTableExists(st));
            st.cnADO2().Close();
            SqliteFile db(w.CataloguePath());
            EXPECT_EQ(DeclaredColumns(db), sqlServer ? sql : access);
            EXPECT_EQ(Indexes(db), indexes);
            EXPECT_EQ(db.Count("PriceList"), 0);
        }
    }
}

TEST(StagingTable, LeftoverTableNamedInOtherLettersIsReplaced) {
    // Table names do not depend on case: "pricelist" is the staging table too,
    // and must be dropped before the new one can be created.
    support::TestRun w;
    MakeDatabases(w, false);
    // The leftover has a single column, so the 33 columns counted at the end can only come from
    // the new table. The temporary SqliteFile closes at the end of this statement, before the run
    // opens the file.
    SqliteFile(w.CataloguePath()).Exec(QStringLiteral("CREATE TABLE pricelist (BrandID INTEGER)"));
    OpenMainDbBySettings(w, false);
    FormState& st = w.State();
    EXPECT_TRUE(PriceListTableExists(st));
    CreatePriceListTableAccess(st);
    st.cnADO2().Close();
    SqliteFile db(w.CataloguePath());
    EXPECT_EQ(DeclaredColumns(db).size(), 33u);
}

// The declared type of Price tells a kept table from a rebuilt one: REAL is what the fixture's
// table has, Currency comes from the Access creator and money from the SQL Server one. With the
// box unticked the two rows of brand 5 go and the two of brand 7 stay; ticked, the rebuild takes
// all four.
TEST(StagingTable, StagingStepCreatesOrDeletesAsTheBoxesSay) {
    const struct {
        bool ticked;
        bool sqlServer;
        int64_t brand5Left, brand7Left;
        QString priceType;  // declared type of Price afterwards
    } cases[] = {
        {false, false, 0, 2, "REAL"},  // only this brand's rows go, structure kept
        {true, false, 0, 0, "Currency"},
        {true, true, 0, 0, "money"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "ticked " << c.ticked << " sql " << c.sqlServer);
        support::TestRun w;
        MakeDatabases(w);
        Stage(w, {StagedRow(5, "A1"), StagedRow(5, "A2", "K"), StagedRow(7, "A1"),
                  StagedRow(7, "C3")});
        w.Settings().createStagingTable = c.ticked;
        OpenMainDbBySettings(w, c.sqlServer);
        PrepareStagingTable(w.State());
        w.State().cnADO2().Close();
        SqliteFile db(w.CataloguePath());
        EXPECT_EQ(db.Count("PriceList", "BrandID = 5"), c.brand5Left);
        EXPECT_EQ(db.Count("PriceList", "BrandID = 7"), c.brand7Left);
        EXPECT_EQ(db.Scalar("SELECT type FROM pragma_table_info('PriceList') WHERE name = "
                            "'Price'")
                      .toString(),
                  c.priceType);
    }
}

// The plain delete does not create a table it does not find: the database error comes through to
// the caller instead of being taken as nothing to delete.
TEST(StagingTable, DeleteWithoutATableFails) {
    support::TestRun w;
    MakeDatabases(w, false);
    OpenMainDbBySettings(w, false);
    EXPECT_THROW(PrepareStagingTable(w.State()), ado::DbError);
}

// ---- The staged-row queue ---------------------------------------------

class StagedQueue : public ::testing::Test {
  protected:
    void SetUp() override {
        MakeDatabases(w);
        w.OpenConnections(5, QStringLiteral("V.31"));
    }
    FormState& st() { return w.State(); }
    // The member's part of the queue: read the row, close, delete it.
    QString TakeAndDelete() {
        // The texts are copied before Close, since the fields belong to the open row. The row must
        // be deleted before the next OpenStagedParts, or the queue reports it as stuck.
        ado::Recordset& rs = st().rsPriceList();
        const QString kind = rs.Fields("Kind").Text();
        const QString partNo = rs.Fields("PartNO").Text();
        rs.Close();
        // A blank kind leaves the Kind condition out, so the delete then takes every kind of that
        // number. For kind K and number A10 the clause ends in PartNO = 'A10' And Kind = 'K', and
        // the result is K-A10.
        st().cnADO2().Execute(
            QStringLiteral("Delete From PriceList Where BrandID = 5 And PartNO = '") + partNo +
            (kind.isEmpty() ? QStringLiteral("'")
                            : QStringLiteral("' And Kind = '") + kind + u'\''));
        return kind.isEmpty() ? partNo : kind + u'-' + partNo;
    }
    // Members are built in the order declared, so w must stand before queue, which takes its run
    // state. The queue exists before SetUp opens the connections and is first used after that.
    support::TestRun w;
    StagedRowQueue queue{w.State()};
};

// Part numbers sort as text: A1, then A10, then B2. The A0 and Z9 of brand 7 lie at both ends of
// that order, so a queue that ignored the brand would hand one out first.
TEST_F(StagedQueue, HandsOutTheLowestPartNumberOfTheBrandOnePerCall) {
    Stage(w, {StagedRow(5, "B2"), StagedRow(7, "A0"), StagedRow(5, "A1"), StagedRow(5, "A10", "K"),
              StagedRow(7, "Z9")});
    EXPECT_EQ(queue.CountStagedParts(), 3);
    EXPECT_EQ(st().rsPriceList().State(), ado::adStateClosed);
    std::vector<QString> order;
    while (queue.OpenStagedParts() == 1) {
        // Ends the test if rows keep coming; without this bound a queue that never ran dry would
        // loop for ever.
        ASSERT_LT(order.size(), 5u);
        order.push_back(TakeAndDelete());
    }
    EXPECT_EQ(order, (std::vector<QString>{"A1", "K-A10", "B2"}));
    EXPECT_EQ(st().rsPriceList().State(), ado::adStateClosed);
    EXPECT_EQ(queue.CountStagedParts(), 0);
    EXPECT_EQ(queue.OpenStagedParts(), 0);
    st().cnADO2().Close();
    SqliteFile db(w.CataloguePath());
    EXPECT_EQ(db.Count("PriceList", "BrandID = 7"), 2) << "other brands stay untouched";
}

TEST_F(StagedQueue, ARowThatIsNotDeletedStopsTheLoopWithAnError) {
    Stage(w, {StagedRow(5, "A1", "K"), StagedRow(5, "A2")});
    ASSERT_EQ(queue.CountStagedParts(), 2);
    ASSERT_EQ(queue.OpenStagedParts(), 1);
    st().rsPriceList().Close();  // handled, but not deleted
    try {
        // The queue remembers the row it handed out last. Meeting the same kind and number again
        // means the caller did not delete it, and an error here keeps the caller's loop from
        // running endlessly on that row.
        queue.OpenStagedParts();
        FAIL() << "the same row was handed out twice";
    } catch (const RunError& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("K-A1"))) << e.Message().toStdString();
    }
    EXPECT_EQ(st().rsPriceList().State(), ado::adStateClosed);
    // Each loop has a queue of its own: another one on the same run state
    // hands the row out without an error.
    StagedRowQueue other(st());
    ASSERT_EQ(other.OpenStagedParts(), 1);
    st().rsPriceList().Close();
    // A new loop starts with the count: the row may be handed out again.
    ASSERT_EQ(queue.CountStagedParts(), 2);
    ASSERT_EQ(queue.OpenStagedParts(), 1);
    EXPECT_EQ(TakeAndDelete(), QStringLiteral("K-A1"));
}

TEST_F(StagedQueue, SamePartNumberWithAnotherKindIsNotMistakenForAStuckRow) {
    // A stuck row is recognised by kind and number together: once one of A-X1 and B-X1 is deleted,
    // the other has the same number and must still come out. Only the number of rows is checked,
    // so the order between kinds of one number is left open.
    Stage(w, {StagedRow(5, "X1", "A"), StagedRow(5, "X1", "B")});
    ASSERT_EQ(queue.CountStagedParts(), 2);
    std::vector<QString> order;
    while (queue.OpenStagedParts() == 1) {
        ASSERT_LT(order.size(), 3u);
        order.push_back(TakeAndDelete());
    }
    EXPECT_EQ(order.size(), 2u);
}

}  // namespace
