// The embedded engine's journal writes, gathered per commit: every commit is
// in the file when it returns, as another connection reads it at once, also
// for commits larger than what is gathered at a time; what was rolled back
// is not; and the file holds it all after the close.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "platform/ado/Connection.h"
#include "tests/fixtures/SqliteFile.h"

namespace {

int Count(const QString& path, const QString& sql) {
    return fixtures::SqliteFile(path).Rows(sql).front().front().toInt();
}

TEST(GatheredJournal, EveryCommitIsInTheFileWhenItReturns) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("journal.accdb"));
    fixtures::SqliteFile(path).Exec(QStringLiteral("CREATE TABLE T (ID INTEGER, Body TEXT)"));
    ado::Connection cn;
    cn.SetConnectionString(QStringLiteral("driver={Microsoft Access Driver (*.mdb)};dbq=") + path +
                           QStringLiteral(";UID=admin;PWD="));
    cn.Open();
    ASSERT_TRUE(cn.IsEmbedded());
    const QString body = QString(6000, u'x');
    const auto insert = [&](int id) {
        cn.Execute(QStringLiteral("Insert Into T Values( %1, '%2' )").arg(id).arg(body));
    };
    int committed = 0;
    // Commits of one page and of several, each read by another connection
    // while this one stays open.
    for (int id = 1; id <= 30; ++id) {
        cn.BeginTrans();
        for (int k = 0; k < id % 4 + 1; ++k) {
            insert(id);
            ++committed;
        }
        cn.CommitTrans();
        ASSERT_EQ(Count(path, QStringLiteral("Select Count(*) From T")), committed) << id;
    }
    // A commit of some 2.4 MB, past what is gathered at a time.
    cn.BeginTrans();
    for (int k = 0; k < 400; ++k) {
        insert(100);
    }
    EXPECT_EQ(Count(path, QStringLiteral("Select Count(*) From T")), committed)
        << "not committed yet";
    cn.CommitTrans();
    committed += 400;
    EXPECT_EQ(Count(path, QStringLiteral("Select Count(*) From T")), committed);
    // Rolled back, large and small.
    for (const int rows : {1, 400}) {
        cn.BeginTrans();
        for (int k = 0; k < rows; ++k) {
            insert(200);
        }
        cn.RollbackTrans();
        EXPECT_EQ(Count(path, QStringLiteral("Select Count(*) From T Where ID = 200")), 0);
    }
    // Autocommit statements after it all.
    insert(300);
    ++committed;
    EXPECT_EQ(Count(path, QStringLiteral("Select Count(*) From T")), committed);
    cn.Close();
    EXPECT_EQ(Count(path, QStringLiteral("Select Count(*) From T Where length(Body) = 6000")),
              committed);
    EXPECT_EQ(fixtures::SqliteFile(path)
                  .Rows(QStringLiteral("PRAGMA integrity_check"))
                  .front()
                  .front()
                  .toString(),
              QStringLiteral("ok"));
}

}  // namespace
