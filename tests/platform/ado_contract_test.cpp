// The contract of the database layer, run on both engines: the embedded one
// and ODBC through the SQLite ODBC driver.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QThread>

#include "platform/ado/Connection.h"
#include "platform/ado/DbError.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/SqlLiteral.h"
#include "tests/fixtures/SqliteFile.h"

using ado::Connection;
using ado::Currency;
using ado::DbError;
using ado::Recordset;

namespace {

enum class Engine { Embedded, Odbc };

class AdoContract : public ::testing::TestWithParam<Engine> {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        path_ = dir_.filePath(QStringLiteral("contract.accdb"));
        fixtures::SqliteFile f(path_);
        f.Exec(QStringLiteral("CREATE TABLE T (ID INTEGER, Name TEXT, Price REAL, Small INTEGER)"));
        f.Exec(QStringLiteral("CREATE TABLE LastID (NameID TEXT, LastID INTEGER)"));
    }

    QString ConnectionString() const {
        if (GetParam() == Engine::Embedded) {
            return QStringLiteral("driver={Microsoft Access Driver (*.mdb, *.accdb)};dbq=") +
                   path_ + QStringLiteral(";UID=admin;PWD=secret");
        }
        return QStringLiteral("Driver={SQLite3};Database=") + path_ +
               QStringLiteral(";PWD=secret;");
    }

    void OpenConnection(Connection& cn) {
        cn.SetConnectionString(ConnectionString());
        cn.SetCommandTimeout(20);
        cn.Open();
        ASSERT_EQ(cn.State(), ado::adStateOpen);
        ASSERT_EQ(cn.CurrentEngine(), GetParam() == Engine::Embedded ? Connection::Engine::Embedded
                                                                     : Connection::Engine::Odbc);
    }

    QTemporaryDir dir_;
    QString path_;
};

TEST_P(AdoContract, ThaiTextAndApostrophesRoundTrip) {
    Connection cn;
    OpenConnection(cn);
    const QString thai = QStringLiteral(u"ไส้กรองน้ำมันเครื่อง ก๊ก");
    const QString quoted = QStringLiteral("O'Brien's 'x' ''");
    cn.Execute(QStringLiteral("Insert Into T Values( 1, ") + ado::SqlText(thai) +
               QStringLiteral(", 0, 0 )"));
    cn.Execute(QStringLiteral("Insert Into T Values( 2, ") + ado::SqlText(quoted) +
               QStringLiteral(", 0, 0 )"));
    Recordset rs;
    rs.Open(QStringLiteral("Select Name From T Where Name = ") + ado::SqlText(thai), cn);
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs.Fields(QStringLiteral("name")).Text(), thai);
    rs.Close();
    rs.Open(QStringLiteral("Select ID, Name From T Where Name = ") + ado::SqlText(quoted), cn);
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs.Fields(QStringLiteral("NAME")).Text(), quoted);
    EXPECT_EQ(rs.Fields(QStringLiteral("ID")).Int32(), 2);
}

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
        EXPECT_EQ(rs.Fields(QStringLiteral("Price")).Money(), c.value) << c.id;
        rs.Close();
    }
    Recordset rs;
    rs.Open(QStringLiteral("Select Price From T Where Price = 0.3"), cn);
    EXPECT_FALSE(rs.Eof()) << "a currency literal compares equal to what was written";
}

TEST_P(AdoContract, StrictReadsRaise) {
    Connection cn;
    OpenConnection(cn);
    cn.Execute(QStringLiteral("Insert Into T Values( 1, NULL, NULL, 40000 )"));
    cn.Execute(QStringLiteral("Insert Into T Values( 2, 'abc', 1.5, -32768 )"));
    Recordset rs;
    rs.Open(QStringLiteral("Select ID, Name, Price, Small From T Order By ID"), cn);
    EXPECT_THROW(rs.Fields(QStringLiteral("Name")).Text(), DbError);
    EXPECT_THROW(rs.Fields(QStringLiteral("Price")).Money(), DbError);
    EXPECT_THROW(rs.Fields(QStringLiteral("Small")).Int16(), DbError) << "out of the 16-bit range";
    EXPECT_EQ(rs.Fields(QStringLiteral("Small")).Int32(), 40000);
    EXPECT_TRUE(rs.Fields(QStringLiteral("Name")).IsNull());
    EXPECT_THROW(rs.Fields(QStringLiteral("NoSuchColumn")), DbError);
    rs.MoveNext();
    EXPECT_EQ(rs.Fields(QStringLiteral("Small")).Int16(), -32768);
    EXPECT_THROW(rs.Fields(QStringLiteral("Name")).Int32(), DbError) << "not a number";
    EXPECT_THROW(rs.Fields(QStringLiteral("Price")).Int32(), DbError) << "not a whole number";
    rs.MoveNext();
    EXPECT_TRUE(rs.Eof());
    EXPECT_THROW(rs.Fields(QStringLiteral("ID")), DbError) << "no current row";
}

TEST_P(AdoContract, RollbackUndoesStatementsAndRecordsetWrites) {
    Connection cn;
    OpenConnection(cn);
    cn.Execute(QStringLiteral("Insert Into LastID Values( 'Pta5', 41 )"));
    cn.BeginTrans();
    cn.Execute(QStringLiteral("Insert Into T Values( 1, 'a', 0, 0 )"));
    Recordset rs;
    rs.Open(QStringLiteral("Select NameID, LastID From LastID Where NameID = 'Pta5'"), cn);
    rs.SetField(QStringLiteral("LastID"), 42);
    rs.Update();
    rs.Close();
    rs.Open(QStringLiteral("Select NameID, LastID From LastID Where NameID = 'ENameID'"), cn);
    ASSERT_TRUE(rs.Eof());
    rs.AddNew();
    rs.SetField(QStringLiteral("NameID"), QStringLiteral("ENameID"));
    rs.SetField(QStringLiteral("LastID"), 1);
    rs.Update();
    rs.Close();
    EXPECT_THROW(cn.BeginTrans(), DbError) << "one level only";
    cn.RollbackTrans();
    EXPECT_FALSE(cn.InTransaction());

    rs.Open(QStringLiteral("Select Count(*) As Rec_Count From T"), cn);
    EXPECT_EQ(rs.Fields(QStringLiteral("Rec_Count")).Int32(), 0);
    rs.Close();
    rs.Open(QStringLiteral("Select NameID, LastID From LastID Order By NameID"), cn);
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs.Fields(QStringLiteral("NameID")).Text(), QStringLiteral("Pta5"));
    EXPECT_EQ(rs.Fields(QStringLiteral("LastID")).Int32(), 41);
    rs.MoveNext();
    EXPECT_TRUE(rs.Eof());
    EXPECT_THROW(cn.CommitTrans(), DbError) << "no transaction is active";
}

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
    rs.SetField(QStringLiteral("LastID"), rs.Fields(QStringLiteral("LastID")).Int32() + 1);
    rs.Update();
    EXPECT_EQ(rs.Fields(QStringLiteral("LastID")).Int32(), 2) << "the row shows what it saved";
    rs.Close();
    cn.CommitTrans();
    cn.Close();

    fixtures::SqliteFile f(path_);
    EXPECT_EQ(f.Scalar(QStringLiteral("SELECT LastID FROM LastID WHERE NameID = 'Pta5'")).toInt(),
              2);
    EXPECT_EQ(f.Count(QStringLiteral("LastID")), 1);
}

TEST_P(AdoContract, TwoRecordsetsOpenAtOnceWithWritesBetween) {
    Connection cn;
    OpenConnection(cn);
    for (int i = 1; i <= 50; ++i) {
        cn.Execute(QStringLiteral("Insert Into T Values( %1, 'n%1', 0, 0 )").arg(i));
    }
    Recordset outer;
    Recordset inner;
    outer.Open(QStringLiteral("Select ID From T Order By ID"), cn);
    EXPECT_EQ(outer.RecordCount(), 50);
    int seen = 0;
    while (!outer.Eof()) {
        const int id = outer.Fields(QStringLiteral("ID")).Int32();
        inner.Open(QStringLiteral("Select Name From T Where ID = %1").arg(id), cn);
        ASSERT_FALSE(inner.Eof());
        EXPECT_EQ(inner.Fields(QStringLiteral("Name")).Text(), QStringLiteral("n%1").arg(id));
        inner.Close();
        cn.Execute(QStringLiteral("Update T Set Small = 1 Where ID = %1").arg(id));
        ++seen;
        outer.MoveNext();
    }
    EXPECT_EQ(seen, 50);
    outer.Close();
    EXPECT_THROW(outer.Close(), DbError);
    inner.Open(QStringLiteral("Select Count(*) As Rec_Count From T Where Small = 1"), cn);
    EXPECT_EQ(inner.Fields(QStringLiteral("Rec_Count")).Int32(), 50);
    EXPECT_THROW(inner.Open(QStringLiteral("Select ID From T"), cn), DbError)
        << "opening an open recordset";
}

TEST_P(AdoContract, StatementErrorCarriesMaskedStatement) {
    Connection cn;
    OpenConnection(cn);
    try {
        cn.Execute(QStringLiteral("Insert Into NoSuchTable Values( 'driver=x;PWD=hunter2;' )"));
        FAIL() << "the statement should fail";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.Statement().contains(QStringLiteral("NoSuchTable")));
        EXPECT_FALSE(QString::fromStdString(e.what()).contains(QStringLiteral("hunter2")));
        EXPECT_FALSE(e.Message().isEmpty());
    }
    EXPECT_THROW(cn.SetConnectionString(QStringLiteral("x")), DbError)
        << "an open connection keeps its string";
}

TEST_P(AdoContract, CloseEndsOpenRecordsets) {
    auto cn = std::make_unique<Connection>();
    OpenConnection(*cn);
    cn->Execute(QStringLiteral("Insert Into T Values( 1, 'a', 0, 0 )"));
    Recordset rs;
    rs.Open(QStringLiteral("Select ID From T"), *cn);
    cn->Close();
    EXPECT_EQ(rs.State(), ado::adStateClosed);
    cn.reset();
    EXPECT_EQ(rs.State(), ado::adStateClosed);
}

INSTANTIATE_TEST_SUITE_P(Engines, AdoContract, ::testing::Values(Engine::Embedded, Engine::Odbc),
                         [](const auto& info) {
                             return info.param == Engine::Embedded ? std::string("Embedded")
                                                                   : std::string("Odbc");
                         });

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
        EXPECT_TRUE(e.Message().contains(QStringLiteral("Could not find file")));
        EXPECT_FALSE(QString::fromStdString(e.what()).contains(QStringLiteral("topsecret")));
    }
    // A file that is not an SQLite database needs an Access driver.
    QFile jet(dir.filePath(QStringLiteral("old.mdb")));
    ASSERT_TRUE(jet.open(QIODevice::WriteOnly));
    jet.write(QByteArray("\x00\x01\x00\x00Standard Jet DB", 19));
    jet.close();
    cn.SetConnectionString(QStringLiteral("driver={Microsoft Access Driver (*.mdb)};dbq=") +
                           jet.fileName() + QStringLiteral(";UID=admin;PWD=topsecret"));
    try {
        cn.Open();
        FAIL();
    } catch (const DbError& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("no ODBC driver for Access files")))
            << e.Message().toStdString();
        EXPECT_FALSE(QString::fromStdString(e.what()).contains(QStringLiteral("topsecret")));
    }
}

TEST(AdoCurrency, TextForms) {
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
    for (const char* bad : {"", "abc", "1.2.3", "12a", ".", "-"}) {
        Currency v;
        EXPECT_FALSE(Currency::TryParse(QString::fromLatin1(bad), v)) << bad;
    }
    Currency r;
    ASSERT_TRUE(Currency::TryFromVariant(QVariant(0.1 + 0.2), r));
    EXPECT_EQ(r.TenThousandths(), 3000) << "a real is rounded to four places";
    EXPECT_FALSE(Currency::TryFromVariant(QVariant(), r));
}

TEST(AdoLiterals, QuotingAndMasking) {
    EXPECT_EQ(ado::SqlText(QStringLiteral("'; DROP TABLE Pta5; --")),
              QStringLiteral("'''; DROP TABLE Pta5; --'"));
    EXPECT_EQ(ado::SqlInt(-42), QStringLiteral("-42"));
    EXPECT_THROW(ado::SqlText(QStringLiteral("A") + QChar(u'\0') + QStringLiteral("B")), DbError)
        << "the character 0 would cut the statement";
    EXPECT_EQ(ado::SqlMoney(Currency::FromTenThousandths(12345)), QStringLiteral("1.2345"));
    EXPECT_EQ(ado::MaskPasswords(QStringLiteral("a;UID=admin;PWD=x1;server=s;pwd = y2")),
              QStringLiteral("a;UID=admin;PWD=***;server=s;pwd =***"));
}

}  // namespace

namespace {

// Autocommit statements of the embedded engine reach the file in groups; an
// explicit transaction keeps its exact bounds and nothing executed is lost.
class GroupCommits : public ::testing::Test {
  protected:
    void SetUp() override {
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

    QTemporaryDir dir_;
    QString path_;
    Connection cn_;
};

TEST_F(GroupCommits, ExplicitTransactionKeepsItsBounds) {
    cn_.Execute(QStringLiteral("Insert Into T Values( 1 )"));
    cn_.BeginTrans();
    EXPECT_EQ(Visible(), 1) << "the group is committed before a transaction begins";
    cn_.Execute(QStringLiteral("Insert Into T Values( 2 )"));
    cn_.RollbackTrans();
    cn_.Execute(QStringLiteral("Insert Into T Values( 3 )"));
    cn_.Close();
    EXPECT_EQ(Visible(), 2);
    EXPECT_EQ(fixtures::SqliteFile(path_).Count(QStringLiteral("T"), QStringLiteral("ID = 2")), 0);
}

TEST_F(GroupCommits, FailedStatementCommitsWhatCameBefore) {
    cn_.Execute(QStringLiteral("Insert Into T Values( 1 )"));
    cn_.Execute(QStringLiteral("Insert Into T Values( 2 )"));
    EXPECT_THROW(cn_.Execute(QStringLiteral("Insert Into Missing Values( 3 )")), DbError);
    EXPECT_EQ(Visible(), 2) << "committed before the error reaches its handler";
    cn_.Execute(QStringLiteral("Insert Into T Values( 4 )"));
    cn_.Close();
    EXPECT_EQ(Visible(), 3);
}

TEST_F(GroupCommits, GroupsCloseWithinTheirTime) {
    cn_.Execute(QStringLiteral("Insert Into T Values( 1 )"));
    QThread::msleep(60);
    cn_.Execute(QStringLiteral("Insert Into T Values( 2 )"));
    EXPECT_EQ(Visible(), 2) << "a group older than its time is committed at the next statement";
}

}  // namespace
