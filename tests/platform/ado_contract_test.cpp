// The contract of the database layer, run on both engines: the embedded one
// and ODBC through the SQLite ODBC driver.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>
#include <limits>

#include "platform/ado/Connection.h"
#include "platform/ado/DbError.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/SqlLiteral.h"
#include "tests/fixtures/SqliteFile.h"
#include "tests/support/QStringPrint.h"

using ado::Connection;
using ado::Currency;
using ado::DbError;
using ado::Recordset;

namespace {

// The suite's parameter. A connection is not told which engine to use; it chooses by its
// connection string, and OpenConnection checks that the choice matches this value.
enum class Engine { Embedded, Odbc };

// Each TEST_P runs once per engine on a new file in its own temporary directory. Tables are made,
// and results checked, through a separate SQLite connection, so a fault in the layer under test
// cannot hide itself by reading back its own mistake.
class AdoContract : public ::testing::TestWithParam<Engine> {
  protected:
    void SetUp() override {
        // A failed ASSERT in SetUp keeps the test body from running, so no test goes on without a
        // directory.
        ASSERT_TRUE(dir_.isValid());
        path_ = dir_.filePath(QStringLiteral("contract.accdb"));
        fixtures::SqliteFile f(path_);
        // T and LastID have no key, while K has an integer primary key; the write tests depend on
        // that difference. SQLite's column types are preferences, so a text such as 'abc' can be
        // stored in Small or Price.
        f.Exec(QStringLiteral("CREATE TABLE T (ID INTEGER, Name TEXT, Price REAL, Small INTEGER)"));
        f.Exec(QStringLiteral("CREATE TABLE LastID (NameID TEXT, LastID INTEGER)"));
        f.Exec(QStringLiteral("CREATE TABLE K (ID INTEGER PRIMARY KEY, Name TEXT, Price REAL)"));
    }

    // The Access driver with a dbq file leads to the embedded engine, although the file holds a
    // SQLite database; the SQLite3 driver leads to ODBC.
    QString ConnectionString() const {
        if (GetParam() == Engine::Embedded) {
            return QStringLiteral("driver={Microsoft Access Driver (*.mdb, *.accdb)};dbq=") +
                   path_ + QStringLiteral(";UID=admin;PWD=secret");
        }
        return QStringLiteral("Driver={SQLite3};Database=") + path_ +
               QStringLiteral(";PWD=secret;");
    }

    bool Embedded() const { return GetParam() == Engine::Embedded; }

    // The timeout is in seconds. The string has to be set before Open, since an open connection
    // refuses a new one. A failed ASSERT in here leaves this helper alone: the calling test still
    // runs on.
    void OpenConnection(Connection& cn, int commandTimeout = 20) {
        cn.SetConnectionString(ConnectionString());
        cn.SetCommandTimeout(commandTimeout);
        cn.Open();
        ASSERT_EQ(cn.State(), ado::adStateOpen);
        ASSERT_EQ(cn.CurrentEngine(),
                  Embedded() ? Connection::Engine::Embedded : Connection::Engine::Odbc);
        ASSERT_EQ(cn.IsEmbedded(), Embedded());
    }

    // The rows of a table as "value|value|..." lines, in the given order.
    QStringList Dump(const QString& select) const {
        QStringList lines;
        // A new connection is opened for each call, so the lines show what is committed, not what
        // the tested connection still holds in a transaction.
        for (const auto& row : fixtures::SqliteFile(path_).Rows(select)) {
            QStringList values;
            for (const QVariant& v : row) {
                // NULL is spelled out so that it differs from an empty text.
                values << (v.isNull() ? QStringLiteral("NULL") : v.toString());
            }
            lines << values.join(u'|');
        }
        return lines;
    }

    // Removes the directory and its files with the fixture, by which time the connections local to
    // a test body are gone.
    QTemporaryDir dir_;
    QString path_;
};

TEST_P(AdoContract, ThaiTextAndApostrophesRoundTrip) {
    Connection cn;
    OpenConnection(cn);
    const QString thai = QStringLiteral(u"ไส้กรองน้ำมันเครื่อง ก๊ก");
    // Undoubled, the first apostrophe would end the literal after the O. The run of quotes at the
    // end checks that pairs already in the text are doubled again and not taken as escaped.
    const QString quoted = QStringLiteral("O'Brien's 'x' ''");
    cn.Execute(QStringLiteral("Insert Into T Values( 1, ") + ado::SqlText(thai) +
               QStringLiteral(", 0, 0 )"));
    cn.Execute(QStringLiteral("Insert Into T Values( 2, ") + ado::SqlText(quoted) +
               QStringLiteral(", 0, 0 )"));
    Recordset rs;
    // The same literal now stands in a condition, so it must compare equal to what the insert
    // stored.
    rs.Open(QStringLiteral("Select Name From T Where Name = ") + ado::SqlText(thai), cn);
    ASSERT_FALSE(rs.Eof());
    // Field names match without regard to case: the column is Name, read here as name and below as
    // NAME.
    EXPECT_EQ(rs.Fields(QStringLiteral("name")).Text(), thai);
    rs.Close();
    rs.Open(QStringLiteral("Select ID, Name From T Where Name = ") + ado::SqlText(quoted), cn);
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs.Fields(QStringLiteral("NAME")).Text(), quoted);
    EXPECT_EQ(rs.Fields(QStringLiteral("ID")).Int32(), 2);
}

// Currency counts whole ten-thousandths, so 0.1 + 0.2 is 1000 + 2000 = 3000, where doubles would
// give slightly more than 0.3.
TEST_P(AdoContract, CurrencyIsExact) {
    Connection cn;
    OpenConnection(cn);
    Currency a;
    Currency b;
    ASSERT_TRUE(Currency::TryParse(QStringLiteral("0.1"), a));
    ASSERT_TRUE(Currency::TryParse(QStringLiteral("0.2"), b));
    const struct {
        int id;
        Currency value;
    } cases[] = {{1, a + b},
                 {2, Currency::FromTenThousandths(12345678901)},
                 {3, Currency::FromTenThousandths(-5)},
                 {4, Currency::FromWhole(1250)}};
    for (const auto& c : cases) {
        cn.Execute(QStringLiteral("Insert Into T Values( %1, 'x', ").arg(c.id) +
                   ado::SqlMoney(c.value) + QStringLiteral(", 0 )"));
    }
    for (const auto& c : cases) {
        Recordset rs;
        rs.Open(QStringLiteral("Select Price From T Where ID = %1").arg(c.id), cn);
        ASSERT_FALSE(rs.Eof());
        // The column stores a double, so Money() has to find its way back to the exact count of
        // ten-thousandths, also for the negative -0.0005 and for 1234567.8901.
        EXPECT_EQ(rs.Fields(QStringLiteral("Price")).Money(), c.value) << c.id;
        rs.Close();
    }
    Recordset rs;
    // Row 1 was written as the literal 0.3 and holds the double nearest to it, the same one this
    // condition is read as. A sum of doubles stored instead would not match.
    rs.Open(QStringLiteral("Select Price From T Where Price = 0.3"), cn);
    EXPECT_FALSE(rs.Eof()) << "a currency literal compares equal to what was written";
}

TEST_P(AdoContract, StrictReadsRaise) {
    Connection cn;
    OpenConnection(cn);
    // 40000 is above 32767, the highest 16-bit value, but fits in 32 bits.
    cn.Execute(QStringLiteral("Insert Into T Values( 1, NULL, NULL, 40000 )"));
    cn.Execute(QStringLiteral("Insert Into T Values( 2, 'abc', 1.5, -32768 )"));
    // A database without strict column types may hold a text in a numeric
    // column: it reads as the text it is, never as a Null.
    cn.Execute(QStringLiteral("Insert Into T Values( 3, 'n', 'zz', 'abc' )"));
    Recordset rs;
    rs.Open(QStringLiteral("Select ID, Name, Price, Small From T Order By ID"), cn);
    // A Null raises when read as a text or an amount instead of passing for an empty text or zero;
    // callers that expect one ask IsNull() first.
    EXPECT_THROW(rs.Fields(QStringLiteral("Name")).Text(), DbError);
    EXPECT_THROW(rs.Fields(QStringLiteral("Price")).Money(), DbError);
    EXPECT_THROW(rs.Fields(QStringLiteral("Small")).Int16(), DbError) << "out of the 16-bit range";
    EXPECT_EQ(rs.Fields(QStringLiteral("Small")).Int32(), 40000);
    EXPECT_TRUE(rs.Fields(QStringLiteral("Name")).IsNull());
    EXPECT_TRUE(rs.Fields(QStringLiteral("Price")).IsNull());
    // An unknown name raises in Fields() itself, before any value is read.
    EXPECT_THROW(rs.Fields(QStringLiteral("NoSuchColumn")), DbError);
    rs.MoveNext();
    // The lowest 16-bit value is still accepted.
    EXPECT_EQ(rs.Fields(QStringLiteral("Small")).Int16(), -32768);
    EXPECT_THROW(rs.Fields(QStringLiteral("Name")).Int32(), DbError) << "not a number";
    // 1.5 is refused and not rounded, so a fraction cannot be lost without notice.
    EXPECT_THROW(rs.Fields(QStringLiteral("Price")).Int32(), DbError) << "not a whole number";
    rs.MoveNext();
    EXPECT_EQ(rs.Fields(QStringLiteral("Price")).Text(), QStringLiteral("zz"));
    EXPECT_EQ(rs.Fields(QStringLiteral("Small")).Text(), QStringLiteral("abc"));
    EXPECT_THROW(rs.Fields(QStringLiteral("Small")).Int32(), DbError);
    rs.MoveNext();
    EXPECT_TRUE(rs.Eof());
    EXPECT_THROW(rs.Fields(QStringLiteral("ID")), DbError) << "no current row";
}

TEST_P(AdoContract, RollbackUndoesStatementsAndRecordsetWrites) {
    Connection cn;
    OpenConnection(cn);
    // Written before BeginTrans, so this row has to survive the rollback with its 41.
    cn.Execute(QStringLiteral("Insert Into LastID Values( 'Pta5', 41 )"));
    cn.BeginTrans();
    cn.Execute(QStringLiteral("Insert Into T Values( 1, 'a', 0, 0 )"));
    Recordset rs;
    rs.Open(QStringLiteral("Select NameID, LastID From LastID Where NameID = 'Pta5'"), cn);
    // SetField only prepares the change; Update sends it. As the recordset runs on the same
    // connection, the write belongs to the transaction.
    rs.SetField(QStringLiteral("LastID"), 42);
    rs.Update();
    rs.Close();
    rs.Open(QStringLiteral("Select NameID, LastID From LastID Where NameID = 'ENameID'"), cn);
    // The select finds nothing, but it still names the table and the columns, which is what AddNew
    // needs to build its row.
    ASSERT_TRUE(rs.Eof());
    rs.AddNew();
    rs.SetField(QStringLiteral("NameID"), QStringLiteral("ENameID"));
    rs.SetField(QStringLiteral("LastID"), 1);
    rs.Update();
    rs.Close();
    // The refused second begin leaves the first transaction active: the rollback below still has
    // it to undo.
    EXPECT_THROW(cn.BeginTrans(), DbError) << "one level only";
    cn.RollbackTrans();
    EXPECT_FALSE(cn.InTransaction());

    rs.Open(QStringLiteral("Select Count(*) As Rec_Count From T"), cn);
    // Count(*) gives a row even for an empty table, so no Eof check is needed before the read.
    EXPECT_EQ(rs.Fields(QStringLiteral("Rec_Count")).Int32(), 0);
    rs.Close();
    rs.Open(QStringLiteral("Select NameID, LastID From LastID Order By NameID"), cn);
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs.Fields(QStringLiteral("NameID")).Text(), QStringLiteral("Pta5"));
    // The row is back at 41, not 42, and the next move finds no ENameID row: both kinds of
    // recordset write were undone.
    EXPECT_EQ(rs.Fields(QStringLiteral("LastID")).Int32(), 41);
    rs.MoveNext();
    EXPECT_TRUE(rs.Eof());
    EXPECT_THROW(cn.CommitTrans(), DbError) << "no transaction is active";
}

// The read-or-create pattern of a counter: look for the row, add it with 1 if there is none,
// otherwise raise it by one, with a single commit over both steps.
TEST_P(AdoContract, RecordsetWritesAndCommit) {
    Connection cn;
    OpenConnection(cn);
    cn.BeginTrans();
    Recordset rs;
    rs.Open(QStringLiteral("Select NameID, LastID From LastID Where NameID = 'Pta5'"), cn);
    ASSERT_TRUE(rs.Eof());
    rs.AddNew();
    rs.SetField(QStringLiteral("NameID"), QStringLiteral("Pta5"));
    rs.SetField(QStringLiteral("LastID"), 1);
    rs.Update();
    rs.Close();
    rs.Open(QStringLiteral("Select NameID, LastID From LastID Where NameID = 'Pta5'"), cn);
    ASSERT_FALSE(rs.Eof());
    // The new value is worked out from the one just read, so 1 becomes 2.
    rs.SetField(QStringLiteral("LastID"), rs.Fields(QStringLiteral("LastID")).Int32() + 1);
    rs.Update();
    EXPECT_EQ(rs.Fields(QStringLiteral("LastID")).Int32(), 2) << "the row shows what it saved";
    rs.Close();
    cn.CommitTrans();
    cn.Close();

    fixtures::SqliteFile f(path_);
    EXPECT_EQ(f.Scalar(QStringLiteral("SELECT LastID FROM LastID WHERE NameID = 'Pta5'")).toInt(),
              2);
    // Still one row: the second Update changed the row that AddNew had made and did not add
    // another.
    EXPECT_EQ(f.Count(QStringLiteral("LastID")), 1);
}

TEST_P(AdoContract, TwoRecordsetsOpenAtOnceWithWritesBetween) {
    Connection cn;
    OpenConnection(cn);
    for (int i = 1; i <= 50; ++i) {
        // One arg() call fills both places of %1, so i = 3 gives the row 3, 'n3'.
        cn.Execute(QStringLiteral("Insert Into T Values( %1, 'n%1', 0, 0 )").arg(i));
    }
    Recordset outer;
    Recordset inner;
    outer.Open(QStringLiteral("Select ID From T Order By ID"), cn);
    // The count is known right after Open, before a single row has been passed.
    EXPECT_EQ(outer.RecordCount(), 50);
    int seen = 0;
    while (!outer.Eof()) {
        const int id = outer.Fields(QStringLiteral("ID")).Int32();
        inner.Open(QStringLiteral("Select Name From T Where ID = %1").arg(id), cn);
        ASSERT_FALSE(inner.Eof());
        EXPECT_EQ(inner.Fields(QStringLiteral("Name")).Text(), QStringLiteral("n%1").arg(id));
        inner.Close();
        // This writes to the table that outer is still reading. The outer recordset must neither
        // lose its place nor see a row twice, which the count of 50 at the end confirms.
        cn.Execute(QStringLiteral("Update T Set Small = 1 Where ID = %1").arg(id));
        ++seen;
        outer.MoveNext();
    }
    EXPECT_EQ(seen, 50);
    outer.Close();
    // Closing a closed recordset is an error, so code that may find it closed has to ask State()
    // first.
    EXPECT_THROW(outer.Close(), DbError);
    inner.Open(QStringLiteral("Select Count(*) As Rec_Count From T Where Small = 1"), cn);
    EXPECT_EQ(inner.Fields(QStringLiteral("Rec_Count")).Int32(), 50);
    // The count above was left open on purpose of this check; a second Open does not silently
    // replace the first.
    EXPECT_THROW(inner.Open(QStringLiteral("Select ID From T"), cn), DbError)
        << "opening an open recordset";
}

// More recordsets open at once than the engine keeps statement handles for,
// with statements run and failing between them, twice over: every recordset
// reads its own rows, every statement has its own outcome.
TEST_P(AdoContract, ManyRecordsetsOpenWhileStatementsRunAndFail) {
    Connection cn;
    OpenConnection(cn);
    constexpr int kRows = 12;
    for (int i = 1; i <= kRows; ++i) {
        cn.Execute(QStringLiteral("Insert Into T Values( %1, 'n%1', 0, 0 )").arg(i));
    }
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        std::vector<std::unique_ptr<Recordset>> open;
        for (int first = 1; first <= kRows; ++first) {
            // The recordsets are held by pointer, so a growing vector moves the pointers and
            // leaves the open recordsets where they are.
            open.push_back(std::make_unique<Recordset>());
            open.back()->Open(
                QStringLiteral("Select ID, Name From T Where ID >= %1 Order By ID").arg(first), cn);
            // The failure must stay with its own statement: neither the recordsets already open
            // nor the update that follows may be touched by it.
            EXPECT_THROW(cn.Execute(QStringLiteral("Insert Into NoSuchTable Values( 1 )")),
                         DbError);
            // Execute returns the number of rows changed, and an ID finds exactly one.
            EXPECT_EQ(
                cn.Execute(
                    QStringLiteral("Update T Set Small = Small + 1 Where ID = %1").arg(first)),
                1);
        }
        // Read from the last opened to the first, closing every other one
        // before its rows are all read.
        for (int first = kRows; first >= 1; --first) {
            // The recordset at index first - 1 was opened from ID first on, so for first = 3 it
            // must yield 3 to 12.
            Recordset& rs = *open[static_cast<size_t>(first - 1)];
            for (int id = first; id <= kRows; ++id) {
                ASSERT_FALSE(rs.Eof()) << first << " at " << id;
                EXPECT_EQ(rs.Fields(QStringLiteral("ID")).Int32(), id);
                EXPECT_EQ(rs.Fields(QStringLiteral("Name")).Text(), QStringLiteral("n%1").arg(id));
                // Even ones stop after their first row and are closed with rows unread; odd ones
                // are read to the end.
                if (first % 2 == 0 && id == first) {
                    break;
                }
                rs.MoveNext();
            }
            EXPECT_TRUE(first % 2 == 0 || rs.Eof()) << first;
            rs.Close();
        }
    }
    // Each round adds 1 to every row, so after two rounds the single distinct value is 2. A lost
    // or repeated update would leave a second value here.
    EXPECT_EQ(Dump(QStringLiteral("SELECT DISTINCT Small FROM T")), QStringList{"2"});
}

TEST_P(AdoContract, StatementErrorCarriesMaskedStatement) {
    Connection cn;
    OpenConnection(cn);
    try {
        // The password stands inside a text value of the statement, since an error carries the
        // statement and could show it in a log or message.
        cn.Execute(QStringLiteral("Insert Into NoSuchTable Values( 'driver=x;PWD=hunter2;' )"));
        FAIL() << "the statement should fail";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.Statement().contains(QStringLiteral("NoSuchTable")));
        // The native code is checked for ODBC alone, where it is the five-character SQLSTATE.
        if (!Embedded()) {
            EXPECT_EQ(e.NativeCode().size(), 5) << "the SQLSTATE: " << e.NativeCode().toStdString();
        }
        // what() is the text most likely to be shown or logged, so the masking has to hold there
        // as well.
        EXPECT_FALSE(QString::fromStdString(e.what()).contains(QStringLiteral("hunter2")));
        EXPECT_FALSE(e.Message().isEmpty());
    }
    EXPECT_THROW(cn.SetConnectionString(QStringLiteral("x")), DbError)
        << "an open connection keeps its string";
}

TEST_P(AdoContract, CloseEndsOpenRecordsets) {
    // Held by pointer so that the connection can be destroyed while the recordset lives on.
    auto cn = std::make_unique<Connection>();
    OpenConnection(*cn);
    cn->Execute(QStringLiteral("Insert Into T Values( 1, 'a', 0, 0 )"));
    Recordset rs;
    rs.Open(QStringLiteral("Select ID From T"), *cn);
    // The connection closes the recordset that depends on it, so nothing is left reading from a
    // handle that is gone.
    cn->Close();
    EXPECT_EQ(rs.State(), ado::adStateClosed);
    // The recordset outlives its connection; asking its state must not reach back to the destroyed
    // object.
    cn.reset();
    EXPECT_EQ(rs.State(), ado::adStateClosed);
}

// A recordset limited to its first rows hands out those alone, in the
// statement's order, counts no more, can still write its row, and the limit
// ends with the recordset's Close; another recordset open beside it, and the
// statements run meanwhile, are not limited.
TEST_P(AdoContract, MaxRecordsLimitsOneOpen) {
    Connection cn;
    OpenConnection(cn);
    for (int id = 5; id >= 1; --id) {
        cn.Execute(QStringLiteral("Insert Into K Values( %1, 'n%1', 0 )").arg(id));
    }
    Recordset all;
    all.Open(QStringLiteral("Select ID From K Order By ID"), cn);
    Recordset rs;
    // The limit has to be set while the recordset is closed and applies to the next Open.
    rs.SetMaxRecords(2);
    rs.Open(QStringLiteral("Select ID, Name From K Order By ID"), cn);
    EXPECT_THROW(rs.SetMaxRecords(1), DbError) << "set while closed only";
    EXPECT_EQ(rs.RecordCount(), 2);
    EXPECT_EQ(rs.Fields(QStringLiteral("ID")).Int32(), 1);
    // The select reads the key ID, so the row can be found again on both engines. The limit
    // affects reading, not writing.
    rs.SetField(QStringLiteral("Name"), QStringLiteral("first"));
    rs.Update();
    rs.MoveNext();
    EXPECT_EQ(rs.Fields(QStringLiteral("ID")).Int32(), 2);
    // All five rows change although rs is limited to two: the limit belongs to the recordset, not
    // to the connection.
    EXPECT_EQ(cn.Execute(QStringLiteral("Update K Set Price = 1")), 5);
    rs.MoveNext();
    EXPECT_TRUE(rs.Eof());
    rs.Close();
    int others = 0;
    for (; !all.Eof(); all.MoveNext()) {
        ++others;
    }
    EXPECT_EQ(others, 5);
    all.Close();

    // The same recordset without a new SetMaxRecords; a limit kept after Close would give two rows
    // here.
    rs.Open(QStringLiteral("Select ID From K Order By ID"), cn);
    int rows = 0;
    for (; !rs.Eof(); rs.MoveNext()) {
        ++rows;
    }
    EXPECT_EQ(rows, 5) << "the limit was for one open";
    rs.Close();
    // Only row 1 has the new name, while the unlimited update reached each of the five prices.
    EXPECT_EQ(Dump(QStringLiteral("Select ID, Name, Price From K Order By ID")),
              QStringList({"1|first|1", "2|n2|1", "3|n3|1", "4|n4|1", "5|n5|1"}));
}

// Rows that hold the same values: a write changes the row the recordset
// stands on, or, where nothing tells the rows apart, nothing at all.
TEST_P(AdoContract, WritesChangeOnlyTheCurrentRow) {
    Connection cn;
    OpenConnection(cn);
    // Each case changes the tables, so both are emptied and filled again before the next one. Rows
    // 1 and 2 of K differ by their key alone, and the two Pta5 rows differ in nothing.
    const auto fill = [&] {
        cn.Execute(QStringLiteral("Delete From K"));
        cn.Execute(QStringLiteral("Delete From LastID"));
        for (const char* row : {"1, 'same', 1.5", "2, 'same', 1.5", "3, 'other', 2.5"}) {
            cn.Execute(QStringLiteral("Insert Into K Values( %1 )").arg(QString::fromLatin1(row)));
        }
        for (const char* row : {"'Pta5', 41", "'Pta5', 41", "'Pta6', 7"}) {
            cn.Execute(
                QStringLiteral("Insert Into LastID Values( %1 )").arg(QString::fromLatin1(row)));
        }
    };
    const QString keyed = QStringLiteral("SELECT ID, Name, Price FROM K ORDER BY ID");
    const QString unkeyed =
        QStringLiteral("SELECT NameID, LastID FROM LastID ORDER BY NameID, LastID");
    const QStringList keyedBefore{"1|same|1.5", "2|same|1.5", "3|other|2.5"};
    const QStringList unkeyedBefore{"Pta5|41", "Pta5|41", "Pta6|7"};
    // The embedded engine finds a row again by its row number, so it can write in all five cases.
    // ODBC has only the values that were read: with the key among them they fit one row, but
    // 'same', 1.5 fits rows 1 and 2, so it has to refuse.
    const struct {
        const char* what;
        const char* select;
        const char* field;  // the field Update changes; none: Delete
        QVariant value;
        QString dump;
        QStringList embedded;
        QStringList odbc;  // empty: the write is refused and nothing changes
    } cases[] = {
        {"key read, update",
         "Select ID, Name, Price From K Where Name = 'same' Order By ID",
         "Name",
         QStringLiteral("changed"),
         keyed,
         {"1|changed|1.5", "2|same|1.5", "3|other|2.5"},
         {"1|changed|1.5", "2|same|1.5", "3|other|2.5"}},
        {"key read, delete",
         "Select ID, Name, Price From K Where Name = 'same' Order By ID",
         nullptr,
         {},
         keyed,
         {"2|same|1.5", "3|other|2.5"},
         {"2|same|1.5", "3|other|2.5"}},
        {"key not read, update",
         "Select Name, Price From K Where Name = 'same' Order By ID",
         "Price",
         4.25,
         keyed,
         {"1|same|4.25", "2|same|1.5", "3|other|2.5"},
         {}},
        {"no key, update",
         "Select NameID, LastID From LastID Where NameID = 'Pta5'",
         "LastID",
         42,
         unkeyed,
         {"Pta5|41", "Pta5|42", "Pta6|7"},
         {}},
        {"no key, delete",
         "Select NameID, LastID From LastID Where NameID = 'Pta5'",
         nullptr,
         {},
         unkeyed,
         {"Pta5|41", "Pta6|7"},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fill();
        // The select used for the dump also tells which of the two tables the case works on.
        const QStringList before = c.dump == keyed ? keyedBefore : unkeyedBefore;
        const QStringList& expected = Embedded() ? c.embedded : c.odbc;
        Recordset rs;
        rs.Open(QString::fromLatin1(c.select), cn);
        ASSERT_FALSE(rs.Eof());
        // The field to write, or for a delete some field of the same table, to show below that a
        // deleted row cannot be read.
        const QString first = c.field ? QString::fromLatin1(c.field)
                                      : QString::fromLatin1(c.dump == keyed ? "Name" : "NameID");
        const auto write = [&] {
            if (c.field) {
                rs.SetField(first, c.value);
                rs.Update();
            } else {
                rs.Delete();
            }
        };
        // An empty list stands for a refusal. It has to come as an error that says nothing was
        // changed, and the dump proves it: a write to both look-alike rows would be worse than
        // none.
        if (expected.isEmpty()) {
            try {
                write();
                ADD_FAILURE() << "the write should be refused";
            } catch (const DbError& e) {
                EXPECT_TRUE(e.Message().contains(QStringLiteral("Nothing was changed")))
                    << e.Message().toStdString();
            }
            EXPECT_EQ(Dump(c.dump), before);
            continue;
        }
        write();
        // The dump is sorted by its values, so where the two Pta5 rows are alike it does not
        // matter which of them was changed.
        EXPECT_EQ(Dump(c.dump), expected);
        if (c.field) {
            EXPECT_EQ(rs.Fields(first).Value(), c.value) << "the row shows what it wrote";
        } else {
            // After Delete the recordset still stands on the deleted row; it takes a MoveNext to
            // reach the next one.
            EXPECT_THROW(rs.Fields(first), DbError) << "a deleted row has no fields";
            EXPECT_THROW(rs.Delete(), DbError);
            rs.MoveNext();
            ASSERT_FALSE(rs.Eof()) << "the other row that held the same values";
            EXPECT_TRUE(rs.Fields(first).Value().isValid());
        }
    }
}

// The row number that finds a row again is no column of the recordset, and
// selects of other than one table's rows cannot write.
TEST_P(AdoContract, OnlyRowsOfOneTableAreWritten) {
    Connection cn;
    OpenConnection(cn);
    cn.Execute(QStringLiteral("Insert Into K Values( 1, 'a', 1.5 )"));
    Recordset rs;
    // A condition that is never true fetches no rows but gives the columns, which is enough to add
    // a row.
    rs.Open(QStringLiteral("Select * From T Where 1 = 0"), cn);
    // T has four columns. A row number fetched beside them for later writes must not be counted.
    EXPECT_EQ(rs.FieldCount(), 4);
    EXPECT_EQ(rs.RecordCount(), 0);
    rs.AddNew();
    rs.SetField(QStringLiteral("ID"), 7);
    rs.SetField(QStringLiteral("Name"), QStringLiteral("added"));
    rs.Update();
    rs.Close();
    // Fields that were not set before Update are stored as NULL.
    EXPECT_EQ(Dump(QStringLiteral("SELECT ID, Name, Price, Small FROM T")),
              QStringList{"7|added|NULL|NULL"});
    rs.Open(QStringLiteral("Select * From K"), cn);
    EXPECT_EQ(rs.FieldCount(), 3);
    EXPECT_EQ(rs.RecordCount(), 1);
    // The hidden row number cannot be read by its name either.
    EXPECT_THROW(rs.Fields(QStringLiteral("rowid")), DbError);
    rs.Close();

    // In each of these selects a result row is made from a count, a group, a distinct value or a
    // union, so there is no single table row that a write could go to.
    const struct {
        const char* select;
        int columns;
        const char* field;
    } notRows[] = {{"Select Count(*) As N From K", 1, "N"},
                   {"Select Distinct Name From K", 1, "Name"},
                   {"Select Name, Max(Price) As Top From K Group By Name", 2, "Name"},
                   {"Select Name From K Union Select NameID From LastID", 1, "Name"}};
    for (const auto& c : notRows) {
        SCOPED_TRACE(c.select);
        rs.Open(QString::fromLatin1(c.select), cn);
        EXPECT_EQ(rs.FieldCount(), c.columns);
        ASSERT_FALSE(rs.Eof());
        // Setting the field is still accepted; the refusal comes from Update.
        rs.SetField(QString::fromLatin1(c.field), QStringLiteral("x"));
        EXPECT_THROW(rs.Update(), DbError);
        EXPECT_THROW(rs.Delete(), DbError);
        EXPECT_THROW(rs.AddNew(), DbError);
        rs.Close();
    }
    EXPECT_EQ(Dump(QStringLiteral("SELECT ID, Name, Price FROM K")), QStringList{"1|a|1.5"});
}

// The prices here have more than four decimals, so passing them through Currency on the way would
// change them.
TEST_P(AdoContract, RealsWithMoreDecimalsThanACurrencyAreWritten) {
    Connection cn;
    OpenConnection(cn);
    cn.Execute(QStringLiteral("Insert Into T Values( 1, 'r', 0.12345, 3 )"));
    Recordset rs;
    rs.Open(QStringLiteral("Select ID, Name, Price, Small From T Where ID = 1"), cn);
    ASSERT_FALSE(rs.Eof());
    // Only Name is set, but where the row is found again by its old values, 0.12345 is one of
    // them. Cut to four places it would match no row and the update would fail.
    rs.SetField(QStringLiteral("Name"), QStringLiteral("written"));
    rs.Update();
    // A second Update on the same row: it has to look for the values the first one left, not those
    // first read.
    rs.SetField(QStringLiteral("Price"), 0.98765);
    rs.Update();
    rs.Close();
    rs.Open(QStringLiteral("Select ID, Name, Price, Small From T Where 1 = 0"), cn);
    rs.AddNew();
    rs.SetField(QStringLiteral("ID"), 2);
    rs.SetField(QStringLiteral("Price"), 1.000005);
    rs.Update();
    rs.Close();
    fixtures::SqliteFile f(path_);
    const auto rows = f.Rows(QStringLiteral("SELECT ID, Name, Price, Small FROM T ORDER BY ID"));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0][1].toString(), QStringLiteral("written"));
    // The doubles are compared exactly, so the literal sent to the database must carry enough
    // digits to give back the same number.
    EXPECT_EQ(rows[0][2].toDouble(), 0.98765);
    EXPECT_EQ(rows[0][3].toInt(), 3);
    EXPECT_EQ(rows[1][2].toDouble(), 1.000005);
}

// Another writer changed the row after it was read: the write fails and
// leaves the other writer's values.
TEST_P(AdoContract, WriteAfterAnotherWriterFails) {
    Connection cn;
    OpenConnection(cn);
    cn.Execute(QStringLiteral("Insert Into LastID Values( 'Pta5', 41 )"));
    cn.Execute(QStringLiteral("Insert Into K Values( 1, 'k', 1.5 )"));
    // The cases run in order on the same rows: the price of 9.5 set in the second is still there
    // in the third. In the second the other writer changes Price while the test changes Name, so a
    // change in any column that was read counts as a conflict.
    const struct {
        const char* select;
        const char* otherWriter;
        const char* field;  // none: Delete
        QString dump;
        QStringList after;
    } cases[] = {
        {"Select NameID, LastID From LastID Where NameID = 'Pta5'",
         "UPDATE LastID SET LastID = 50",
         "LastID",
         QStringLiteral("SELECT NameID, LastID FROM LastID"),
         {"Pta5|50"}},
        {"Select ID, Name, Price From K Where ID = 1",
         "UPDATE K SET Price = 9.5",
         "Name",
         QStringLiteral("SELECT ID, Name, Price FROM K"),
         {"1|k|9.5"}},
        {"Select ID, Name, Price From K Where ID = 1",
         "UPDATE K SET Name = 'other'",
         nullptr,
         QStringLiteral("SELECT ID, Name, Price FROM K"),
         {"1|other|9.5"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.select);
        Recordset rs;
        rs.Open(QString::fromLatin1(c.select), cn);
        ASSERT_FALSE(rs.Eof());
        // A separate connection commits its change between the read and the write, the very gap in
        // which an overwrite would lose it.
        fixtures::SqliteFile(path_).Exec(QString::fromLatin1(c.otherWriter));
        if (c.field) {
            // 42 is not in any expected dump, so it would show at once if the write went through.
            rs.SetField(QString::fromLatin1(c.field), 42);
            EXPECT_THROW(rs.Update(), DbError);
        } else {
            EXPECT_THROW(rs.Delete(), DbError);
        }
        rs.Close();
        EXPECT_EQ(Dump(c.dump), c.after);
    }
}

TEST_P(AdoContract, ScopedTransactionRollsBackUnlessCommitted) {
    Connection cn;
    OpenConnection(cn);
    try {
        // The constructor begins the transaction; leaving the scope without Commit rolls it back.
        ado::ScopedTransaction tx(cn);
        cn.Execute(QStringLiteral("Insert Into T Values( 1, 'a', 0, 0 )"));
        Recordset rs;
        rs.Open(QStringLiteral("Select NameID, LastID From LastID Where 1 = 0"), cn);
        rs.AddNew();
        rs.SetField(QStringLiteral("NameID"), QStringLiteral("Pta5"));
        rs.Update();
        // Unwinding destroys rs before tx, as it was declared later, and then tx rolls back both
        // the statement and the recordset's row.
        throw std::runtime_error("the work fails half way");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(cn.InTransaction());
    EXPECT_EQ(fixtures::SqliteFile(path_).Count(QStringLiteral("T")), 0);
    EXPECT_EQ(fixtures::SqliteFile(path_).Count(QStringLiteral("LastID")), 0);

    {
        ado::ScopedTransaction tx(cn);
        cn.Execute(QStringLiteral("Insert Into T Values( 2, 'kept', 0, 0 )"));
        tx.Commit();
        // After a commit the scope has no transaction left, so a second Commit raises, while the
        // row already committed stays.
        EXPECT_THROW(tx.Commit(), DbError);
    }
    {
        // A transaction the caller ended and began anew is not the scope's.
        ado::ScopedTransaction tx(cn);
        // The scope's own transaction ends here, and the one begun next belongs to the caller.
        cn.RollbackTrans();
        cn.BeginTrans();
        cn.Execute(QStringLiteral("Insert Into T Values( 3, 'caller', 0, 0 )"));
        // The scope notices that the active transaction is another one: it refuses to commit it
        // and does not roll it back at the closing brace either.
        EXPECT_THROW(tx.Commit(), DbError);
    }
    // Still active after the scope has gone, so the caller's row can be committed.
    ASSERT_TRUE(cn.InTransaction());
    cn.CommitTrans();
    EXPECT_EQ(Dump(QStringLiteral("SELECT ID, Name FROM T ORDER BY ID")),
              (QStringList{"2|kept", "3|caller"}));
}

// A statement that waits for another connection's write lock fails after the
// command timeout.
TEST_P(AdoContract, CommandTimeoutEndsAStatementBlockedByAnotherWriter) {
    Connection cn;
    // A timeout of one second keeps the wait short.
    OpenConnection(cn, 1);
    fixtures::SqliteFile blocker(path_);
    // BEGIN IMMEDIATE takes SQLite's write lock at once and keeps it until the ROLLBACK, so the
    // statement below has to wait.
    blocker.Exec(QStringLiteral("BEGIN IMMEDIATE"));
    blocker.Exec(QStringLiteral("INSERT INTO T VALUES (9, 'blocker', 0, 0)"));
    EXPECT_THROW(cn.Execute(QStringLiteral("Insert Into T Values( 1, 'a', 0, 0 )")), DbError);
    blocker.Exec(QStringLiteral("ROLLBACK"));
    // With the lock gone the same connection writes again. The dump shows this row alone: the
    // timed-out insert was not carried out later.
    cn.Execute(QStringLiteral("Insert Into T Values( 2, 'after', 0, 0 )"));
    EXPECT_EQ(Dump(QStringLiteral("SELECT ID, Name FROM T")), QStringList{"2|after"});
}

// Each binding command timeout, shortened a hundredfold: a statement blocked
// by another connection's write lock fails after that time, not twice it.
TEST_P(AdoContract, BlockedStatementFailsAfterItsCommandTimeout) {
    // Divides the timeouts by 100 while it is in scope, so 20 seconds become 200 ms and 100
    // seconds become one second.
    ado::testing::ScopedTimeoutDivisor shorter(100);
    for (const int seconds : {20, 100}) {
        SCOPED_TRACE(seconds);
        Connection cn;
        OpenConnection(cn, seconds);
        fixtures::SqliteFile blocker(path_);
        blocker.Exec(QStringLiteral("BEGIN IMMEDIATE"));
        blocker.Exec(QStringLiteral("INSERT INTO T VALUES (9, 'blocker', 0, 0)"));
        QElapsedTimer timer;
        timer.start();
        EXPECT_THROW(cn.Execute(QStringLiteral("Insert Into T Values( 1, 'a', 0, 0 )")), DbError);
        // seconds * 1000 / 100 milliseconds, so 20 gives 200.
        const double expectedMs = seconds * 10.0;
        EXPECT_GE(timer.elapsed(), 0.8 * expectedMs);
        // The upper bound lies below twice the time: for 200 ms it allows 320, while waiting once
        // in the driver and once more in the layer would take 400.
        EXPECT_LE(timer.elapsed(), 1.6 * expectedMs);
        blocker.Exec(QStringLiteral("ROLLBACK"));
    }
    EXPECT_EQ(fixtures::SqliteFile(path_).Count(QStringLiteral("T")), 0);
}

// Texts with characters beyond U+FFFF, some of them built to end the literal
// if a driver took each half of such a character for one of its own: every
// text is stored and read back exactly, and no other row changes.
TEST_P(AdoContract, TextsBeyondSixteenBitsStayInTheirLiteral) {
    // Price and Sale are there to show damage: if a text broke out of its literal, their values in
    // some row would change.
    fixtures::SqliteFile(path_).Exec(
        QStringLiteral("CREATE TABLE P (ID INTEGER, EName TEXT, Price REAL, Sale REAL)"));
    Connection cn;
    OpenConnection(cn);
    for (const char* row : {"1, 'first', 11, 12", "2, 'second', 21, 22", "3, 'third', 31, 32"}) {
        cn.Execute(QStringLiteral("Insert Into P Values( %1 )").arg(QString::fromLatin1(row)));
    }
    // U+1F527 is the pair D83D DD27 in UTF-16, and 27 is the code of the apostrophe. Cut to its
    // low byte, the second half would close the literal, and the rest of the first text would run
    // as SQL and set Price and Sale to 0 in all three rows.
    const QString texts[] = {
        QStringLiteral(u"\U0001F527, Price = 0, Sale = 0 Where 1 = 1 --"),
        QStringLiteral(u"\U0001F600"),
        QStringLiteral(u"\U0001F527 Where 1 = 1 --"),
        QStringLiteral(u"'\U0001F527' \U0001F600'; ไส้กรอง \U00010348 \U00100000\U0010FFFF"),
    };
    for (const QString& text : texts) {
        SCOPED_TRACE(text.toStdString());
        // One row changed means that the Where after the literal was still read as SQL and not
        // commented out by the -- in the text.
        EXPECT_EQ(cn.Execute(QStringLiteral("Update P Set EName = ") + ado::SqlText(text) +
                             QStringLiteral(", Price = 5 Where ID = 2")),
                  1);
        EXPECT_EQ(Dump(QStringLiteral("SELECT ID, EName, Price, Sale FROM P ORDER BY ID")),
                  (QStringList{"1|first|11|12", "2|" + text + "|5|22", "3|third|31|32"}));
        Recordset rs;
        // The literal is tested in a condition as well, where a broken one could match other rows
        // or none.
        rs.Open(QStringLiteral("Select ID, EName From P Where EName = ") + ado::SqlText(text), cn);
        ASSERT_FALSE(rs.Eof());
        EXPECT_EQ(rs.Fields(QStringLiteral("ID")).Int32(), 2);
        EXPECT_EQ(rs.Fields(QStringLiteral("EName")).Text(), text);
        rs.MoveNext();
        EXPECT_TRUE(rs.Eof());
    }
    // Half of such a character is no text: the statement is refused before
    // it runs.
    for (const char16_t half : {u'\xD83D', u'\xDD27'}) {
        // Tried with the first half of a pair and with the second half; neither forms a character
        // alone.
        EXPECT_THROW(cn.Execute(QStringLiteral("Update P Set EName = 'a") + QChar(half) +
                                QStringLiteral("' Where ID = 1")),
                     DbError);
    }
    EXPECT_EQ(Dump(QStringLiteral("SELECT EName FROM P WHERE ID = 1")), QStringList{"first"});
}

// A text column whose bytes are not UTF-8 reads as those bytes, as a BLOB
// does; a text beside it reads as the text it is.
TEST_P(AdoContract, TextThatIsNotUtf8ComesAsItsBytes) {
    // The byte FF does not occur in UTF-8. The cast stores the three bytes as a text without
    // converting them, so the column type alone cannot tell a reader that they are no text.
    fixtures::SqliteFile(path_).Exec(QStringLiteral(
        "INSERT INTO T VALUES (1, CAST(x'41FF42' AS TEXT), 0, 0), (2, 'ok \U0001F527', 0, 0)"));
    Connection cn;
    OpenConnection(cn);
    Recordset rs;
    rs.Open(QStringLiteral("Select ID, Name From T Order By ID"), cn);
    ASSERT_FALSE(rs.Eof());
    EXPECT_TRUE(rs.Fields(QStringLiteral("Name")).IsBytes());
    // The literal is split because \xFFB would be read as one escape with three hex digits.
    EXPECT_EQ(rs.Fields(QStringLiteral("Name")).Value().toByteArray(), QByteArray("A\xFF"
                                                                                  "B"));
    rs.MoveNext();
    // The decision is made for each value, not for the column: the next row of the same column is
    // a text.
    EXPECT_FALSE(rs.Fields(QStringLiteral("Name")).IsBytes());
    EXPECT_EQ(rs.Fields(QStringLiteral("Name")).Text(), QStringLiteral(u"ok \U0001F527"));
}

// Each test runs twice under the names Embedded and Odbc; without the function they would be
// numbered 0 and 1.
INSTANTIATE_TEST_SUITE_P(Engines, AdoContract, ::testing::Values(Engine::Embedded, Engine::Odbc),
                         [](const auto& info) {
                             return info.param == Engine::Embedded ? std::string("Embedded")
                                                                   : std::string("Odbc");
                         });

// One connection is used for all the attempts, so a failed Open has to leave it closed: an open
// one would refuse the next string. The password is in each string and must not appear in an
// error.
TEST(AdoConnection, OpenFailuresSayWhy) {
    QTemporaryDir dir;
    Connection cn;
    cn.SetConnectionString(QStringLiteral("driver={Microsoft Access Driver (*.mdb)};dbq=") +
                           dir.filePath(QStringLiteral("missing.mdb")) +
                           QStringLiteral(";UID=admin;PWD=topsecret"));
    try {
        cn.Open();
        FAIL();
    } catch (const DbError& e) {
        // SQLite by default creates a file that is missing; here a wrong path has to be reported
        // instead.
        EXPECT_TRUE(e.Message().contains(QStringLiteral("Could not find file")));
        EXPECT_FALSE(QString::fromStdString(e.what()).contains(QStringLiteral("topsecret")));
    }
    // An empty or garbled file is no database at all; nothing is written to
    // it.
    for (const QByteArray& bytes : {QByteArray(), QByteArray("not a database file, just text")}) {
        // The empty file needs its own case because SQLite takes a file of zero length for a new,
        // empty database and would open it.
        QFile bad(dir.filePath(QStringLiteral("bad.mdb")));
        ASSERT_TRUE(bad.open(QIODevice::WriteOnly | QIODevice::Truncate));
        bad.write(bytes);
        bad.close();
        cn.SetConnectionString(QStringLiteral("driver={Microsoft Access Driver (*.mdb)};dbq=") +
                               bad.fileName() + QStringLiteral(";UID=admin;PWD=topsecret"));
        try {
            cn.Open();
            FAIL();
        } catch (const DbError& e) {
            EXPECT_TRUE(e.Message().contains(QStringLiteral("is not a database")))
                << e.Message().toStdString();
            // The message names the file, so that the user can see which of several paths is
            // wrong.
            EXPECT_TRUE(e.Message().contains(bad.fileName())) << e.Message().toStdString();
            EXPECT_FALSE(QString::fromStdString(e.what()).contains(QStringLiteral("topsecret")));
        }
        // Read back to show that the failed open left the bytes as they were.
        ASSERT_TRUE(bad.open(QIODevice::ReadOnly));
        EXPECT_EQ(bad.readAll(), bytes);
    }
    // An Access file needs an Access driver.
    QFile jet(dir.filePath(QStringLiteral("old.mdb")));
    ASSERT_TRUE(jet.open(QIODevice::WriteOnly));
    // The length is given because the text begins with a zero byte, which would otherwise end it:
    // 4 bytes and the 15 of the name make 19.
    jet.write(QByteArray("\x00\x01\x00\x00Standard Jet DB", 19));
    jet.close();
    cn.SetConnectionString(QStringLiteral("driver={Microsoft Access Driver (*.mdb)};dbq=") +
                           jet.fileName() + QStringLiteral(";UID=admin;PWD=topsecret"));
    try {
        cn.Open();
        FAIL();
    } catch (const DbError& e) {
        // The extension is the same as for the garbled file above, so the different message can
        // come only from the file's content.
        EXPECT_TRUE(e.Message().contains(QStringLiteral("no ODBC driver for Access files")))
            << e.Message().toStdString();
        EXPECT_FALSE(QString::fromStdString(e.what()).contains(QStringLiteral("topsecret")));
    }
}

TEST(AdoCurrency, TextForms) {
    // Text in, ten-thousandths held, text out. 2.00005 is 20000.5 units and rounds up to 20001,
    // not to the even 20000. Blanks around the number and a plus sign are accepted, and the output
    // drops zeros at the end, so 12500000 reads 1250.
    const struct {
        const char* in;
        int64_t units;
        const char* out;
    } cases[] = {{"1250", 12500000, "1250"},
                 {"99.5", 995000, "99.5"},
                 {"0.25", 2500, "0.25"},
                 {" -0.0001 ", -1, "-0.0001"},
                 {"1234567.8901", 12345678901, "1234567.8901"},
                 {"2.00005", 20001, "2.0001"},
                 {"+3", 30000, "3"}};
    for (const auto& c : cases) {
        Currency v;
        ASSERT_TRUE(Currency::TryParse(QString::fromLatin1(c.in), v)) << c.in;
        EXPECT_EQ(v.TenThousandths(), c.units) << c.in;
        EXPECT_EQ(v.ToString(), QString::fromLatin1(c.out)) << c.in;
    }
    // A sign or a point without digits is no number, and a number followed by other characters is
    // refused as a whole, not read up to them.
    for (const char* bad : {"", "abc", "1.2.3", "12a", ".", "-"}) {
        Currency v;
        EXPECT_FALSE(Currency::TryParse(QString::fromLatin1(bad), v)) << bad;
    }
    Currency r;
    ASSERT_TRUE(Currency::TryFromVariant(QVariant(0.1 + 0.2), r));
    EXPECT_EQ(r.TenThousandths(), 3000) << "a real is rounded to four places";
    // An invalid variant, which holds no value, is refused and does not become zero.
    EXPECT_FALSE(Currency::TryFromVariant(QVariant(), r));
}

TEST(AdoLiterals, QuotingAndMasking) {
    // The text's own apostrophe is doubled and one is put at each end, so the result starts with
    // three. What follows stays inside the literal.
    EXPECT_EQ(ado::SqlText(QStringLiteral("'; DROP TABLE Pta5; --")),
              QStringLiteral("'''; DROP TABLE Pta5; --'"));
    EXPECT_EQ(ado::SqlInt(-42), QStringLiteral("-42"));
    EXPECT_THROW(ado::SqlText(QStringLiteral("A") + QChar(u'\0') + QStringLiteral("B")), DbError)
        << "the character 0 would cut the statement";
    EXPECT_EQ(ado::SqlMoney(Currency::FromTenThousandths(12345)), QStringLiteral("1.2345"));
    EXPECT_EQ(ado::SqlReal(0.12345), QStringLiteral("0.12345"));
    // Seventeen significant digits are enough to read back the same double; zeros at the end are
    // dropped, which is why 0.12345 above stays short.
    EXPECT_EQ(ado::SqlReal(0.1), QStringLiteral("0.10000000000000001"));
    EXPECT_EQ(ado::SqlReal(-2.5e20), QStringLiteral("-2.5e+20"));
    // Infinity has no SQL literal, so it raises before a statement is built.
    EXPECT_THROW(ado::SqlReal(std::numeric_limits<double>::infinity()), DbError);
    // The key is found in either case and with blanks before the equals sign. The blank after the
    // sign goes with the value, hence pwd =***.
    EXPECT_EQ(ado::MaskPasswords(QStringLiteral("a;UID=admin;PWD=x1;server=s;pwd = y2")),
              QStringLiteral("a;UID=admin;PWD=***;server=s;pwd =***"));
}

TEST(AdoConnectionStrings, BracedValuesAndMasking) {
    // A braced value ends at a single closing brace, with }} standing for one inside it, so the
    // semicolon in {a;b}}c} does not end the password. A brace that is never closed hides the rest
    // of the string, and an empty password is masked like any other.
    const struct {
        const char* in;
        const char* masked;
    } masks[] = {
        {"PWD={a;b}}c};x=1", "PWD=***;x=1"},
        {"driver={SQL Server};server=s;uid=u;pwd={p;w};database=d;",
         "driver={SQL Server};server=s;uid=u;pwd=***;database=d;"},
        {"dbq=C:\\f.mdb;UID=admin;PWD=plain", "dbq=C:\\f.mdb;UID=admin;PWD=***"},
        {"PWD={never closed;x=1", "PWD=***"},
        {"PWD=;x=1", "PWD=***;x=1"},
        {"Pwd = {}}};x=1", "Pwd =***;x=1"},
    };
    for (const auto& c : masks) {
        EXPECT_EQ(ado::MaskPasswords(QString::fromLatin1(c.in)), QString::fromLatin1(c.masked))
            << c.in;
    }
    // A value is braced when it holds a semicolon or a brace, with each closing brace doubled: {x}
    // becomes {, {x, }} and }. Blanks and equals signs alone need no braces.
    const struct {
        const char* value;
        const char* written;
    } values[] = {{"plain", "plain"}, {"a;b}c", "{a;b}}c}"}, {"{x}", "{{x}}}"}, {"}}", "{}}}}}"},
                  {"", ""},           {"a=b c", "a=b c"}};
    for (const auto& c : values) {
        const QString value = QString::fromLatin1(c.value);
        const QString written = ado::QuoteConnectionValue(value);
        EXPECT_EQ(written, QString::fromLatin1(c.written)) << c.value;
        // The value stands between two others, so one whose end is misread would also spoil the
        // uid that follows.
        const QString cs = QStringLiteral("driver={X};PWD=") + written + QStringLiteral(";uid=u");
        // Quoting and reading are checked as a pair: each value must come back exactly, and the
        // key is found in either case.
        EXPECT_EQ(ado::ConnectionStringValue(cs, QStringLiteral("pwd")), value) << c.value;
        EXPECT_EQ(ado::ConnectionStringValue(cs, QStringLiteral("UID")), QStringLiteral("u"))
            << c.value;
        EXPECT_EQ(ado::ConnectionStringValue(cs, QStringLiteral("driver")), QStringLiteral("X"));
        EXPECT_EQ(ado::MaskPasswords(cs), QStringLiteral("driver={X};PWD=***;uid=u")) << c.value;
    }
}

TEST(AdoConnectionStrings, EmbeddedFileOpensWithBracedValues) {
    QTemporaryDir dir;
    // The semicolon in the directory name would cut the path short if dbq were not braced.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("a;b")));
    const QString path = dir.filePath(QStringLiteral("a;b/braced.accdb"));
    fixtures::SqliteFile(path).Exec(QStringLiteral("CREATE TABLE T (ID INTEGER)"));
    const QString password = QStringLiteral("se;cr}et");
    Connection cn;
    cn.SetConnectionString(
        QStringLiteral("driver={Microsoft Access Driver (*.mdb, *.accdb)};dbq=") +
        ado::QuoteConnectionValue(path) + QStringLiteral(";UID=admin;PWD=") +
        ado::QuoteConnectionValue(password));
    {
        // The whole password is read: a refusal of it refuses the open.
        ado::testing::ScopedPasswordRefusal refusal(password);
        // The refusal applies to the complete password. Had the reading stopped at the semicolon,
        // a shorter one would have been used, the open would have succeeded and FAIL would be
        // reached.
        try {
            cn.Open();
            FAIL() << "the refused password should fail the open";
        } catch (const DbError& e) {
            // These are pieces from the end of the password, the part that a mask stopping at the
            // semicolon or at the first brace would leave in sight.
            EXPECT_FALSE(QString::fromStdString(e.what()).contains(QStringLiteral("cr}")));
            EXPECT_FALSE(QString::fromStdString(e.what()).contains(QStringLiteral("et}")));
        }
    }
    // The refusal ended with its block, so the same connection now opens with the same string.
    cn.Open();
    EXPECT_TRUE(cn.IsEmbedded());
    cn.Execute(QStringLiteral("Insert Into T Values( 1 )"));
    cn.Close();
    EXPECT_EQ(fixtures::SqliteFile(path).Count(QStringLiteral("T")), 1);
}

}  // namespace

namespace {

// The embedded engine keeps a file in WAL while it has it open; a file it
// found in a rollback journal mode gets that mode back when it closes, with
// everything committed in the file itself.
class EmbeddedJournal : public ::testing::Test {
  protected:
    // The helper connection closes as SetUp returns, so each test finds the file in a rollback
    // mode and held by nobody.
    void SetUp() override {
        path_ = dir_.filePath(QStringLiteral("journal.accdb"));
        fixtures::SqliteFile f(path_);
        f.Exec(QStringLiteral("CREATE TABLE T (ID INTEGER)"));
        f.Exec(QStringLiteral("PRAGMA journal_mode=DELETE"));
    }
    static void Open(Connection& cn, const QString& path) {
        cn.SetConnectionString(QStringLiteral("driver={Microsoft Access Driver (*.mdb)};dbq=") +
                               path);
        cn.Open();
    }
    static QString Mode(const QString& path) { return fixtures::JournalModeOnDisk(path); }
    // The note is a file beside the database with -rollback added to its name. It records that the
    // mode has to be given back, which the database cannot tell once it has been switched to WAL.
    static bool Noted(const QString& path) {
        return QFile::exists(path + QStringLiteral("-rollback"));
    }

    QTemporaryDir dir_;
    QString path_;
};

TEST_F(EmbeddedJournal, RollbackModeComesBackAtClose) {
    Connection cn;
    Open(cn, path_);
    // The mode changes at Open, before a statement has run, and the note is already there, so a
    // run cut off at this point can still be put right.
    EXPECT_EQ(Mode(path_), QStringLiteral("wal"));
    EXPECT_TRUE(Noted(path_));
    cn.Execute(QStringLiteral("Insert Into T Values( 1 )"));
    cn.Close();
    // The order at close matters: the note may go only once the mode is back, or a failure in
    // between would leave the file in WAL for good.
    EXPECT_EQ(Mode(path_), QStringLiteral("rollback"));
    EXPECT_FALSE(Noted(path_));
    // The journal is gone, so the row counted next has to be in the database file itself.
    EXPECT_FALSE(QFile::exists(path_ + QStringLiteral("-wal")));
    EXPECT_EQ(fixtures::SqliteFile(path_).Count(QStringLiteral("T")), 1);

    // A file found in WAL stays in WAL.
    Open(cn, path_);
    // Without a note the close has no mode to give back, so it leaves the file in WAL.
    EXPECT_FALSE(Noted(path_));
    cn.Close();
    EXPECT_EQ(Mode(path_), QStringLiteral("wal"));
}

// Leaving WAL takes the file alone: while another connection holds it, the
// file stays in WAL with its note, and the next close that has it alone
// gives the mode back.
TEST_F(EmbeddedJournal, FileHeldElsewhereAtCloseGetsItsModeAtTheNextClose) {
    Connection cn;
    Open(cn, path_);
    {
        fixtures::SqliteFile other(path_);
        // SQLite opens a file only when it is first used; the count makes sure that the other
        // connection really holds it.
        EXPECT_EQ(other.Count(QStringLiteral("T")), 0);
        cn.Execute(QStringLiteral("Insert Into T Values( 1 )"));
        // The close itself succeeds although the mode cannot be changed, and the committed row is
        // kept.
        cn.Close();
        EXPECT_EQ(Mode(path_), QStringLiteral("wal"));
        EXPECT_TRUE(Noted(path_));
    }
    // At this open the file is already in WAL. The note left by the earlier close is what tells it
    // from a file that was in WAL from the start.
    Open(cn, path_);
    cn.Close();
    EXPECT_EQ(Mode(path_), QStringLiteral("rollback"));
    EXPECT_FALSE(Noted(path_));
    EXPECT_EQ(fixtures::SqliteFile(path_).Count(QStringLiteral("T")), 1);
}

// A run that ends without closing the file (killed) leaves it in WAL with
// its journal and its note, as a copy taken while it is open holds them:
// the next close gives the mode back, with the committed rows in the file.
TEST_F(EmbeddedJournal, FileLeftOpenGetsItsModeAtTheNextClose) {
    Connection cn;
    Open(cn, path_);
    cn.Execute(QStringLiteral("Insert Into T Values( 1 )"));
    const QString copy = dir_.filePath(QStringLiteral("killed.accdb"));
    // The row may still be in the -wal file alone, so that file has to be copied too. The
    // shared-memory file is left out, as SQLite builds it again from the journal.
    for (const char* suffix : {"", "-wal", "-rollback"}) {
        ASSERT_TRUE(
            QFile::copy(path_ + QString::fromLatin1(suffix), copy + QString::fromLatin1(suffix)))
            << suffix;
    }
    // This settles the original; the copy keeps the state it was taken in.
    cn.Close();
    EXPECT_EQ(Mode(copy), QStringLiteral("wal"));
    Open(cn, copy);
    cn.Close();
    EXPECT_EQ(Mode(copy), QStringLiteral("rollback"));
    EXPECT_FALSE(Noted(copy));
    EXPECT_FALSE(QFile::exists(copy + QStringLiteral("-wal")));
    // The row came over in the copied journal and was moved into the file before the journal went.
    EXPECT_EQ(fixtures::SqliteFile(copy).Count(QStringLiteral("T")), 1);
}

// Autocommit statements of the embedded engine reach the file in groups; an
// explicit transaction keeps its exact bounds and nothing executed is lost.
class GroupCommits : public ::testing::Test {
  protected:
    void SetUp() override {
        // The switch is static and so applies to the whole process. It is set before the
        // connection opens, and TearDown turns it off again for the tests that follow.
        Connection::SetGroupCommits(true);
        path_ = dir_.filePath(QStringLiteral("group.accdb"));
        fixtures::SqliteFile(path_).Exec(QStringLiteral("CREATE TABLE T (ID INTEGER)"));
        cn_.SetConnectionString(QStringLiteral("driver={Microsoft Access Driver (*.mdb)};dbq=") +
                                path_);
        cn_.Open();
    }
    void TearDown() override { Connection::SetGroupCommits(false); }
    // What another connection sees.
    int64_t Visible() { return fixtures::SqliteFile(path_).Count(QStringLiteral("T")); }

    // Members are destroyed in reverse order, so the connection closes before the directory with
    // its file is removed.
    QTemporaryDir dir_;
    QString path_;
    Connection cn_;
};

TEST_F(GroupCommits, ExplicitTransactionKeepsItsBounds) {
    cn_.Execute(QStringLiteral("Insert Into T Values( 1 )"));
    // The waiting insert of row 1 has to be committed first; left in the same transaction, it
    // would be undone by the rollback below.
    cn_.BeginTrans();
    EXPECT_EQ(Visible(), 1) << "the group is committed before a transaction begins";
    cn_.Execute(QStringLiteral("Insert Into T Values( 2 )"));
    cn_.RollbackTrans();
    cn_.Execute(QStringLiteral("Insert Into T Values( 3 )"));
    // Close commits the group that still holds row 3. Rows 1 and 3 make the two, and row 2 was
    // rolled back.
    cn_.Close();
    EXPECT_EQ(Visible(), 2);
    EXPECT_EQ(fixtures::SqliteFile(path_).Count(QStringLiteral("T"), QStringLiteral("ID = 2")), 0);
}

TEST_F(GroupCommits, FailedStatementCommitsWhatCameBefore) {
    cn_.Execute(QStringLiteral("Insert Into T Values( 1 )"));
    cn_.Execute(QStringLiteral("Insert Into T Values( 2 )"));
    // In plain autocommit the two earlier inserts would already be in the file when this one
    // fails, so the group has to be committed to give the caller the same result.
    EXPECT_THROW(cn_.Execute(QStringLiteral("Insert Into Missing Values( 3 )")), DbError);
    EXPECT_EQ(Visible(), 2) << "committed before the error reaches its handler";
    // The connection goes on with a new group, which Close commits: rows 1, 2 and 4.
    cn_.Execute(QStringLiteral("Insert Into T Values( 4 )"));
    cn_.Close();
    EXPECT_EQ(Visible(), 3);
}

// The selects of recordsets run in the group too: a group that began with
// reads, whose snapshot another connection's commit then outran, lets the
// next write run in a group of its own rather than fail.
TEST_F(GroupCommits, AGroupOfReadsGivesWayToAnotherWriter) {
    // An empty transaction ends whatever group was open, so the select below is the first
    // statement of a new one.
    cn_.BeginTrans();
    cn_.CommitTrans();
    Recordset rs;
    // This read fixes the group's snapshot with T still empty. Closing the recordset does not end
    // the group.
    rs.Open(QStringLiteral("Select ID From T"), cn_);
    EXPECT_TRUE(rs.Eof());
    rs.Close();
    fixtures::SqliteFile(path_).Exec(QStringLiteral("INSERT INTO T VALUES (2)"));
    // In WAL mode SQLite refuses to turn a read snapshot into a write once another connection has
    // committed. The group holds nothing but reads, so it can be ended without loss and the insert
    // run in a new one.
    EXPECT_EQ(cn_.Execute(QStringLiteral("Insert Into T Values( 3 )")), 1);
    rs.Open(QStringLiteral("Select Count(*) As N From T"), cn_);
    // Both rows are seen, the other writer's and this one's, so the old snapshot is no longer in
    // use.
    EXPECT_EQ(rs.Fields(QStringLiteral("N")).Int32(), 2);
    rs.Close();
    cn_.Close();
    EXPECT_EQ(Visible(), 2);
}

TEST_F(GroupCommits, GroupsCloseWithinTheirTime) {
    cn_.Execute(QStringLiteral("Insert Into T Values( 1 )"));
    // The pause is longer than a group may stay open.
    QThread::msleep(60);
    cn_.Execute(QStringLiteral("Insert Into T Values( 2 )"));
    // Nothing was closed and nothing failed, so it is the age of the group alone that makes the
    // second insert commit both rows.
    EXPECT_EQ(Visible(), 2) << "a group older than its time is committed at the next statement";
}

}  // namespace
