// Statements run through compiled shapes: the splitter's table of cases, and
// the embedded engine giving the same rows, values, types, column names and
// errors through its cache as through compiling each text, on real tables.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "platform/ado/DbError.h"
#include "platform/ado/Engine.h"
#include "platform/ado/StatementShape.h"
#include "tests/fixtures/SqliteFile.h"

namespace {

using ado::detail::ShapeLiteral;
using ado::detail::StatementShape;

// "T:text", "I:digits" or "D:digits" for each literal.
std::vector<std::string> Literals(const StatementShape& s) {
    // Each literal is an offset and a length into the one buffer s.values, which holds the text
    // already unquoted: 'O''RING' comes out as T:O'RING. An empty literal has length 0 and gives
    // just "T:".
    std::vector<std::string> out;
    for (const ShapeLiteral& l : s.literals) {
        // Whatever is neither Text nor Integer prints as D, so a kind added to the enum would show
        // up here as a decimal.
        const char kind = l.kind == ShapeLiteral::Kind::Text      ? 'T'
                          : l.kind == ShapeLiteral::Kind::Integer ? 'I'
                                                                  : 'D';
        out.push_back(std::string(1, kind) + ':' +
                      std::string(s.values.constData() + l.offset, static_cast<size_t>(l.length)));
    }
    return out;
}

// Splits the statement from its UTF-8 and from its UTF-16: both ways give
// the same shape and literals, byte for byte.
bool SplitBothWays(const QByteArray& utf8, StatementShape& s) {
    StatementShape fromUtf16;
    const bool split = ado::detail::SplitStatement(utf8, s);
    EXPECT_EQ(ado::detail::SplitStatement(QStringView(QString::fromUtf8(utf8)), fromUtf16), split);
    EXPECT_EQ(fromUtf16.text, s.text);
    EXPECT_EQ(fromUtf16.values, s.values);
    EXPECT_EQ(Literals(fromUtf16), Literals(s));
    EXPECT_EQ(ado::detail::IsRowStatement(QStringView(QString::fromUtf8(utf8))),
              ado::detail::IsRowStatement(utf8));
    return split;
}

TEST(StatementSplitter, ShapesAndLiterals) {
    struct Case {
        const char* sql;
        const char* shape;
        std::vector<std::string> literals;
    };
    const std::vector<Case> cases = {
        {"Select PartID From Pta5 Where Kind = 'A' And PartNO = 'MD-1'",
         "Select PartID From Pta5 Where Kind = ? And PartNO = ?",
         {"T:A", "T:MD-1"}},
        {"Update Pta5 Set EName = 'O''RING ''x''' Where PartID = 2",
         "Update Pta5 Set EName = ? Where PartID = ?",
         {"T:O'RING 'x'", "I:2"}},
        {"Update Pta5 Set TName = 'ไส้กรองน้ำมันเครื่อง ก๊ก' Where PartID = 7",
         "Update Pta5 Set TName = ? Where PartID = ?",
         {"T:ไส้กรองน้ำมันเครื่อง ก๊ก", "I:7"}},
        {"Insert Into T Values( 'x %1 y', 1500.25, -3, 0.5, 10, '', '''' )",
         "Insert Into T Values( ?, ?, -?, ?, ?, ?, ? )",
         {"T:x %1 y", "D:1500.25", "I:3", "D:0.5", "I:10", "T:", "T:'"}},
        {"Select AltNO_1, Pta5.PartID, Model_12 From AltG5, Pta5 Where a-1 = 2 And b -3>4",
         "Select AltNO_1, Pta5.PartID, Model_12 From AltG5, Pta5 Where a-? = ? And b -?>?",
         {"I:1", "I:2", "I:3", "I:4"}},
        {"Select x From T Where y = '-- not a comment /* ; ? : @ \" [ ]'",
         "Select x From T Where y = ?",
         {"T:-- not a comment /* ; ? : @ \" [ ]"}},
        // Numbers that name result columns or bound the rows stay written.
        {"Select x From T Where a = 1 Order By 2 Limit 5 Offset 1",
         "Select x From T Where a = ? Order By 2 Limit 5 Offset 1",
         {"I:1"}},
        {"select a, count(*) from t where k = 'q' group by 1",
         "select a, count(*) from t where k = ? group by 1",
         {"T:q"}},
        {"Select Kind As 'K', PartNO AS 'P' From T Where a = 'v'",
         "Select Kind As 'K', PartNO AS 'P' From T Where a = ?",
         {"T:v"}},
        // A decimal zero stays: -0.0 written is a negative zero.
        {"Update T Set P = -0.0, Q = 0, R = 0.00",
         "Update T Set P = -0.0, Q = ?, R = 0.00",
         {"I:0"}},
        {"Delete From PriceList Where BrandID = 5",
         "Delete From PriceList Where BrandID = ?",
         {"I:5"}},
        {"  REPLACE Into T Values(123456789012345678)",
         "  REPLACE Into T Values(?)",
         {"I:123456789012345678"}},
        {"Select Max(PartID) From Pta5", "Select Max(PartID) From Pta5", {}},
        // Characters of two, three and four bytes, in names and in texts.
        {"Update Pta5 Set TName = 'ก😀é' Where ชื่อ😀 = 'x''😀' And Né = 5",
         "Update Pta5 Set TName = ? Where ชื่อ😀 = ? And Né = ?",
         {"T:ก😀é", "T:x'😀", "I:5"}},
        {"Select é1, x From T Where a = 'é'", "Select é1, x From T Where a = ?", {"T:é"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        StatementShape s;
        ASSERT_TRUE(SplitBothWays(QByteArray(c.sql), s));
        EXPECT_EQ(s.text.toStdString(), c.shape);
        EXPECT_EQ(Literals(s), c.literals);
    }
}

TEST(StatementSplitter, LeavesToThePlainWayWhatItCannotTakeApartExactly) {
    for (const char* sql : {
             "Select \"Kind\" From T",
             "Select [Kind] From T",
             "Select `Kind` From T",
             "Select x From T -- note",
             "Select x /* note */ From T",
             "Select 1; Select 2",
             "Select x From T Where a = ?",
             "Select x From T Where a = ?1",
             "Select x From T Where a = :n",
             "Select x From T Where a = @n",
             "Select x From T Where a = $n",
             "Select x From T Where d = #1/2/2000#",
             "Select 1e5",
             "Select 1E5",
             "Select .5",
             "Select 5.",
             "Select 0x10",
             "Select 1.2.3",
             "Select 1234567890123456789",
             "Select X'00'",
             "Select x'00'",
             "Select x From T Where a = 'open",
             "Create Table T (a TEXT DEFAULT 'x')",
             "Drop Table T",
             "Alter Table T Add Column b",
             "PRAGMA journal_mode=WAL",
             "With c As (Select 1) Select * From c",
             "",
             "   ",
         }) {
        SCOPED_TRACE(sql);
        StatementShape s;
        EXPECT_FALSE(SplitBothWays(QByteArray(sql), s));
    }
    // Half of a character beyond U+FFFF, which no UTF-8 carries, in a text,
    // in a name or at the end.
    for (const QString& sql :
         {QStringLiteral("Select x From T Where a = '") + QChar(0xD83D) + QStringLiteral("'"),
          QStringLiteral("Select x From T Where a = '") + QChar(0xDE00) + QChar(0xD83D) +
              QStringLiteral("'"),
          QStringLiteral("Select x") + QChar(0xD83D) + QStringLiteral(" From T"),
          QStringLiteral("Select x From T Where a = 1") + QChar(0xD83D)}) {
        SCOPED_TRACE(sql.toStdString());
        StatementShape s;
        EXPECT_FALSE(ado::detail::SplitStatement(QStringView(sql), s));
    }
}

// The values a statement reads or leaves, with their SQLite types.
using Rows = std::vector<std::vector<QVariant>>;

// The outcome of one query as a value, so that two runs can be compared in a single check. A
// failed query is an outcome too: its error is set, and names and rows keep what was read before
// the failure.
struct QueryResult {
    QStringList names;
    Rows rows;
    QString error;
    bool operator==(const QueryResult&) const = default;
};

// Text for failure messages only. It puts the type before each value, since an integer 1 and a
// real 1.0 both convert to "1". One column a with an integer 1 reads "a | qlonglong:1 ;".
std::string Show(const QueryResult& r) {
    std::string out = r.names.join(u',').toStdString() + " |";
    for (const auto& row : r.rows) {
        for (const QVariant& v : row) {
            // An invalid QVariant has no type name, and building a std::string from a null pointer
            // is undefined, hence the word "null".
            out += ' ' + std::string(v.typeName() ? v.typeName() : "null") + ':' +
                   v.toString().toStdString();
        }
        out += " ;";
    }
    return out + " " + r.error.toStdString();
}

QueryResult Query(ado::detail::Engine& engine, const QString& sql) {
    QueryResult r;
    try {
        auto cursor = engine.Query(sql);
        const ado::detail::Cursor::Names names = cursor->ColumnNames();
        for (const QString& name : *names) {
            r.names << name;
        }
        std::vector<ado::RowValue> row;
        while (cursor->Next(row)) {
            std::vector<QVariant> values;
            for (const ado::RowValue& v : row) {
                values.push_back(v.ToVariant());
            }
            r.rows.push_back(values);
        }
    } catch (const ado::DbError& e) {
        r.error = e.Message() + u'/' + e.NativeCode() + u'/' + e.Statement();
    }
    return r;
}

// Gives the count of changed rows or the error as one string, so success and failure can be
// compared by the same check: "2" for two rows, or message/code/statement.
QString Execute(ado::detail::Engine& engine, const QString& sql) {
    try {
        return QString::number(engine.Execute(sql));
    } catch (const ado::DbError& e) {
        return e.Message() + u'/' + e.NativeCode() + u'/' + e.Statement();
    }
}

// A table of one name, changed under a query of one shape.
void SchemaChanges(const QString& path) {
    auto engine = ado::detail::OpenEmbedded(path, 1000, path);
    // The same text is used at every step below, which makes a form compiled for an earlier table
    // a candidate for reuse.
    const QString select = QStringLiteral("Select * From S Where a = 1");
    const auto expect = [&](const QStringList& names, const Rows& rows) {
        const QueryResult r = Query(*engine, select);
        EXPECT_EQ(r.names, names) << Show(r);
        EXPECT_EQ(r.rows, rows) << Show(r);
        EXPECT_EQ(r.error, QString());
        // Setting a to 1 where it is 1 leaves the data as it was, yet yields a count to compare,
        // so the changing statement is tested against each new table as well as the query.
        EXPECT_EQ(Execute(*engine, QStringLiteral("Update S Set a = 1 Where a = 1")),
                  QString::number(rows.size()));
    };
    engine->Execute(QStringLiteral("Create Table S (a INTEGER)"));
    engine->Execute(QStringLiteral("Insert Into S Values( 1 )"));
    expect({QStringLiteral("a")}, {{qlonglong(1)}});

    // The column a moves from first to second place. A form compiled for the old table would give
    // one column where two are expected.
    engine->Execute(QStringLiteral("Drop Table S"));
    engine->Execute(QStringLiteral("Create Table S (b TEXT, a INTEGER)"));
    engine->Execute(QStringLiteral("Insert Into S Values( 'x', 1 )"));
    expect({QStringLiteral("b"), QStringLiteral("a")}, {{QStringLiteral("x"), qlonglong(1)}});

    {
        // Here the change comes from outside the engine, which has run none of these statements
        // itself. The block ends the other connection's object before the engine queries again.
        fixtures::SqliteFile other(path);
        other.Exec(QStringLiteral("Drop Table S"));
        other.Exec(QStringLiteral("Create Table S (c REAL, d TEXT, a INTEGER)"));
        other.Exec(QStringLiteral("Insert Into S Values( 2.5, 'y', 1 )"));
    }
    expect({QStringLiteral("c"), QStringLiteral("d"), QStringLiteral("a")},
           {{2.5, QStringLiteral("y"), qlonglong(1)}});

    // SQLite undoes table changes with a transaction. The query is run inside it, so a form for
    // the two-column table exists when the rollback brings back the three-column one.
    engine->Begin();
    engine->Execute(QStringLiteral("Drop Table S"));
    engine->Execute(QStringLiteral("Create Table S (a INTEGER, e TEXT)"));
    engine->Execute(QStringLiteral("Insert Into S Values( 1, 'z' )"));
    expect({QStringLiteral("a"), QStringLiteral("e")}, {{qlonglong(1), QStringLiteral("z")}});
    engine->Rollback();
    expect({QStringLiteral("c"), QStringLiteral("d"), QStringLiteral("a")},
           {{2.5, QStringLiteral("y"), qlonglong(1)}});

    // The table is left dropped, which also lets this function run again on the same file, as it
    // starts by creating S. The code 1 in the expected error is SQLite's general error, and the
    // statement text after it is not compared.
    engine->Execute(QStringLiteral("Drop Table S"));
    const QueryResult gone = Query(*engine, select);
    EXPECT_TRUE(gone.error.startsWith(QStringLiteral("no such table: S/1/"))) << Show(gone);
}

// Two files with the same empty tables, made anew for each test. One takes statements the plain
// way and the other through shapes, so a difference between them can be laid to the shapes.
class ShapedStatements : public ::testing::Test {
  protected:
    void SetUp() override {
        // A fatal failure in SetUp makes the framework skip the test body, so no test runs without
        // its directory.
        ASSERT_TRUE(dir_.isValid());
        for (const char* name : {"plain.accdb", "shaped.accdb"}) {
            fixtures::SqliteFile f(dir_.filePath(QString::fromLatin1(name)));
            // The declared types give different SQLite affinities: the text '10' becomes an
            // integer in Amount and Money but stays text in Untyped. A value bound with the wrong
            // type would show in one of these columns.
            f.Exec(
                QStringLiteral("CREATE TABLE Loose (ID INTEGER, Name TEXT, Price REAL, "
                               "Amount NUMERIC, Untyped, Money CURRENCY)"));
            // STRICT refuses a value that does not convert to the column's type, and ANY keeps the
            // value as given, with no conversion.
            f.Exec(
                QStringLiteral("CREATE TABLE Tight (ID INTEGER, Name TEXT, Price REAL, "
                               "Whole INT, Anything ANY) STRICT"));
        }
    }
    // The switch is not tied to one engine, so a test that ended with it off would change the way
    // taken by the tests after it.
    void TearDown() override { ado::detail::SetShapedStatements(true); }

    std::unique_ptr<ado::detail::Engine> Open(const char* name) {
        const QString path = dir_.filePath(QString::fromLatin1(name));
        return ado::detail::OpenEmbedded(path, 1000, path);
    }

    // Runs each statement (a query when it starts with "Select") on both
    // files, the plain way on one and through shapes on the other, and
    // expects the same outcome of each and the same tables after.
    void ExpectSameBothWays(const std::vector<QString>& statements) {
        auto plain = Open("plain.accdb");
        auto shaped = Open("shaped.accdb");
        // Counted before and after, because with no shaped run at all the comparisons would set
        // the plain way against itself and pass.
        const size_t shapedBefore = ado::detail::ShapedRuns();
        for (const QString& sql : statements) {
            SCOPED_TRACE(sql.toStdString());
            // The test is case-sensitive: a query written "select" would go to Execute and be
            // compared by count, not by rows.
            if (sql.startsWith(QStringLiteral("Select"))) {
                // The switch is set right before each run, since both engines obey it. Each
                // statement runs on both files before the next, which keeps their contents in
                // step.
                ado::detail::SetShapedStatements(false);
                const QueryResult expected = Query(*plain, sql);
                ado::detail::SetShapedStatements(true);
                const QueryResult got = Query(*shaped, sql);
                EXPECT_EQ(got, expected) << Show(got) << "\n" << Show(expected);
            } else {
                ado::detail::SetShapedStatements(false);
                const QString expected = Execute(*plain, sql);
                ado::detail::SetShapedStatements(true);
                EXPECT_EQ(Execute(*shaped, sql), expected);
            }
        }
        EXPECT_GT(ado::detail::ShapedRuns(), shapedBefore) << "the shaped way was taken";
        for (const char* table : {"Loose", "Tight"}) {
            // typeof and quote turn the stored type and the exact value into text, so the integer
            // 10, the real 10.0 and the text '10' stay distinct in the comparison.
            const QString dump =
                QStringLiteral(
                    "Select rowid, typeof(ID), quote(ID), typeof(Name), quote(Name), "
                    "typeof(Price), quote(Price), %1 From %2 Order By rowid")
                    .arg(QString::fromLatin1(table) == QStringLiteral("Loose")
                             ? QStringLiteral("typeof(Amount), quote(Amount), "
                                              "typeof(Untyped), quote(Untyped), "
                                              "typeof(Money), quote(Money)")
                             : QStringLiteral("typeof(Whole), quote(Whole), "
                                              "typeof(Anything), quote(Anything)"),
                         QString::fromLatin1(table));
            // Both dumps are read the plain way, so a difference comes from what was stored and
            // not from how it is read back.
            ado::detail::SetShapedStatements(false);
            EXPECT_EQ(Query(*shaped, dump), Query(*plain, dump)) << table;
        }
    }

    QTemporaryDir dir_;
};

// Every literal form into every kind of column, and compared with every kind
// of column: a bound value must store and compare exactly as the literal.
TEST_F(ShapedStatements, StoreAndCompareAsTheLiterals) {
    // Texts keep their SQL quotes here, because the values are pasted into statements as written.
    // Pairs such as 10 and '10' differ only in type.
    const QStringList values = {QStringLiteral("1500.25"), QStringLiteral("10"),
                                QStringLiteral("-3"),      QStringLiteral("0.5"),
                                QStringLiteral("10.0"),    QStringLiteral("-0.0"),
                                QStringLiteral("0.1"),     QStringLiteral("-7.25"),
                                QStringLiteral("007"),     QStringLiteral("123456789012345678"),
                                QStringLiteral("'10'"),    QStringLiteral("'10.0'"),
                                QStringLiteral("' 10'"),   QStringLiteral("'1500.25'"),
                                QStringLiteral("''"),      QStringLiteral("'ไส้กรอง ''x'''"),
                                QStringLiteral("'abc'")};
    std::vector<QString> statements;
    int id = 0;
    for (const QString& v : values) {
        ++id;
        // The id is filled in first and the value last, so nothing in the value is taken for a
        // place mark.
        statements.push_back(
            QStringLiteral("Insert Into Loose Values( %1, %2, %2, %2, %2, %2 )").arg(id).arg(v));
        // Fails for the texts that are not numbers, the same way both ways.
        statements.push_back(
            QStringLiteral("Insert Into Tight Values( %1, %2, %2, %2, %2 )").arg(id).arg(v));
        // The value goes into Anything alone, the other columns taking fixed values that fit. A
        // value the row above refuses, such as 'abc' or 0.5 for Whole, is thus still stored in a
        // strict table. Adding 100 keeps these ids, 101 to 117, apart from 1 to 17.
        statements.push_back(
            QStringLiteral("Insert Into Tight Values( %1, 'n', 1.5, 2, %2 )").arg(id + 100).arg(v));
    }
    for (const QString& v : values) {
        for (const char* column : {"Name", "Price", "Amount", "Untyped", "Money", "ID"}) {
            statements.push_back(
                QStringLiteral("Select ID From Loose Where %1 = %2 Order By ID").arg(column, v));
            statements.push_back(
                QStringLiteral("Select ID From Loose Where %1 > %2 Order By ID").arg(column, v));
        }
        statements.push_back(
            QStringLiteral("Select ID From Tight Where Name = %1 Or Anything = %1 Order By ID")
                .arg(v));
        // Name holds text, so 10 and '10' both match rows 2 and 11. The update changes Untyped for
        // the comparisons that follow, equally in both files.
        statements.push_back(
            QStringLiteral("Update Loose Set Untyped = %1 * 2 Where Name = %1").arg(v));
    }
    // No column lends a type here, so the literal's own type decides: 7 / 2 is 3 but 7.0 / 2 is
    // 3.5.
    statements.push_back(QStringLiteral(
        "Select 7 / 2 As a, 7.0 / 2 As b, -3 As c, -0.5 As d, 'x' || 5 As e, 0.1 + 0.2 As f, "
        "typeof(10.0) As g, typeof(-0.0) As h, 5 - -3 As i"));
    ExpectSameBothWays(statements);
}

// Result columns named after their expression keep the names the text
// gives them; counts of changed rows; an error names the statement as built.
TEST_F(ShapedStatements, NamesCountsAndErrors) {
    // The order matters: two rows go in, then the updates change two rows and none, and the delete
    // one. The strict inserts fail on 'x' as ID and 'p' as Price. SQLite wants a constant as the
    // second argument of likelihood, so a bound 0.5 there would be an error the plain way does not
    // give.
    ExpectSameBothWays({
        QStringLiteral("Insert Into Loose Values( 1, 'a', 1.5, 2, 3, 4.25 )"),
        QStringLiteral("Insert Into Loose Values( 2, 'b', 2.5, 3, 4, 5.25 )"),
        QStringLiteral("Select ID + 1, Name || 'x', Price * 2, Count(*) From Loose Where ID = 1"),
        QStringLiteral("Select ID, Name From Loose Where ID = 2"),
        QStringLiteral("Select 1 Union Select 2"),
        QStringLiteral("Update Loose Set Price = 9.5 Where ID > 0"),
        QStringLiteral("Update Loose Set Price = 9.5 Where ID > 5"),
        QStringLiteral("Delete From Loose Where Name = 'b'"),
        QStringLiteral("Insert Into Tight Values( 'x', 'n', 1.5, 2, 3 )"),
        QStringLiteral("Insert Into Tight Values( 1, 'n', 'p', 2, 3 )"),
        QStringLiteral("Select Nothing From Loose Where ID = 1"),
        QStringLiteral("Select ID From Missing Where ID = 1"),
        QStringLiteral("Select likelihood(ID = 1, 0.5) As l From Loose Where ID = 1"),
    });
}

// Two open statements of one shape at once: the second cannot share the
// first one's compiled form while it still has rows.
TEST_F(ShapedStatements, OneShapeOpenTwiceAtOnce) {
    auto engine = Open("shaped.accdb");
    for (int id = 1; id <= 3; ++id) {
        engine->Execute(
            QStringLiteral("Insert Into Loose Values( %1, 'n%1', %1.5, 0, 0, 0 )").arg(id));
    }
    auto outer = engine->Query(QStringLiteral("Select ID From Loose Where ID > 0 Order By ID"));
    std::vector<ado::RowValue> row;
    std::vector<qlonglong> pairs;
    while (outer->Next(row)) {
        const qlonglong id = row[0].ToVariant().toLongLong();
        auto inner =
            engine->Query(QStringLiteral("Select ID From Loose Where ID > %1 Order By ID").arg(id));
        std::vector<ado::RowValue> innerRow;
        while (inner->Next(innerRow)) {
            pairs.push_back(id * 10 + innerRow[0].ToVariant().toLongLong());
        }
    }
    EXPECT_EQ(pairs, (std::vector<qlonglong>{12, 13, 23}));
}

// A table dropped and created anew with other columns, by this connection,
// by another one, or undone by a rollback: no statement compiled for the old
// table answers for the new one.
// A table dropped and created anew with other columns, by this connection,
// by another one, or undone by a rollback: no statement compiled for the old
// table answers for the new one, neither through shapes nor the plain way
// (whose statements another connection's change also leaves compiled against
// the schema as it was).
TEST_F(ShapedStatements, SchemaChangesLeaveNoStaleStatement) {
    // Both rounds use the same file, which works because SchemaChanges drops S at its end.
    for (const bool shaped : {true, false}) {
        SCOPED_TRACE(shaped ? "through shapes" : "the plain way");
        ado::detail::SetShapedStatements(shaped);
        SchemaChanges(dir_.filePath(QStringLiteral("shaped.accdb")));
    }
}
}  // namespace
