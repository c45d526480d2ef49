// A statement of the embedded engine that runs long calls the hook the layer
// above sets, from inside SQLite, and nothing the hook raises passes through
// SQLite's frames.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QTimer>
#include <stdexcept>

#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/forms/Yield.h"
#include "tests/fixtures/SqliteFile.h"

namespace {

int g_calls = 0;

// Counts its calls, then raises, as a hook must not.
void RaisingHook() {
    ++g_calls;
    throw std::runtime_error("a hook that raises");
}

// Some 100 ms of work at the least: rows counted up by a recursive select.
constexpr int kRows = 400000;
QString LongInsert() {
    return QStringLiteral(
               "Insert Into T With Recursive c(x) As (Select 1 Union All Select x + 1 From c "
               "Where x < %1) Select x From c")
        .arg(kRows);
}

class LongStatements : public ::testing::Test {
  protected:
    void SetUp() override {
        path_ = dir_.filePath(QStringLiteral("long.accdb"));
        fixtures::SqliteFile(path_).Exec(QStringLiteral("CREATE TABLE T (ID INTEGER)"));
        cn_.SetConnectionString(QStringLiteral("driver={Microsoft Access Driver (*.mdb)};dbq=") +
                                path_);
        cn_.Open();
        g_calls = 0;
    }
    void TearDown() override { ado::Connection::SetLongStatementHook(nullptr); }

    int32_t Rows() {
        ado::Recordset rs;
        rs.Open(QStringLiteral("Select Count(*) As N From T"), cn_);
        return rs.Fields(QStringLiteral("N")).Int32();
    }

    QTemporaryDir dir_;
    QString path_;
    ado::Connection cn_;
};

TEST_F(LongStatements, CallTheHookWhileTheyRunAndFinishWhateverItRaises) {
    ado::Connection::SetLongStatementHook(&RaisingHook);
    EXPECT_EQ(cn_.Execute(LongInsert()), kRows);
    EXPECT_GE(g_calls, 2) << "called again and again during the statement";
    EXPECT_EQ(Rows(), kRows) << "the statement ran to its end";

    // A select's, too (a new hook is called at its first chance).
    g_calls = 0;
    ado::Connection::SetLongStatementHook(&RaisingHook);
    ado::Recordset rs;
    rs.Open(QStringLiteral("Select Sum(ID) As S From T"), cn_);
    EXPECT_EQ(rs.Fields(QStringLiteral("S")).Value().toLongLong(),
              int64_t{kRows} * (kRows + 1) / 2);
    EXPECT_GE(g_calls, 1);
}

// The window's hook: what an event handler raises during the statement
// waits for the next yield, after the statement.
TEST_F(LongStatements, AHandlersFaultIsRaisedByTheYieldAfterTheStatement) {
    ado::Connection::SetLongStatementHook(&forms::YieldWithinStatement);
    bool handled = false;
    QTimer::singleShot(0, [&handled] {
        handled = true;
        throw std::runtime_error("a handler's fault");
    });
    EXPECT_EQ(cn_.Execute(LongInsert()), kRows);
    EXPECT_TRUE(handled) << "the event was taken during the statement";
    EXPECT_EQ(Rows(), kRows);
    try {
        forms::Yield();
        ADD_FAILURE() << "the handler's fault was lost";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "a handler's fault");
    }
    EXPECT_NO_THROW(forms::Yield()) << "raised once";
}

}  // namespace
