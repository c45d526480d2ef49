#pragma once

#include <QByteArray>
#include <QHashFunctions>
#include <QStringView>
#include <cstddef>
#include <vector>

// A statement's literal-free shape: its text with every literal replaced by a
// parameter, so that the statements the program builds from one pattern share
// one compiled form. Internal to the database layer.
namespace ado::detail {

struct ShapeLiteral {
    enum class Kind { Text, Integer, Decimal };
    Kind kind;
    // The literal's value in StatementShape::values: the text between the
    // apostrophes with every doubled apostrophe made single, or the digits of
    // a number (its sign stays in the shape).
    int offset;
    int length;
};

struct StatementShape {
    QByteArray text;    // the shape, one "?" for each literal
    QByteArray values;  // the literals' values, one after the other
    std::vector<ShapeLiteral> literals;
};

// The hash of the tables keyed by a shape's text or a literal's value.
struct ByteArrayHash {
    size_t operator()(const QByteArray& b) const { return qHash(b); }
};

// Splits a statement (UTF-8) into its shape and literals. False when the
// statement is not one the splitter takes apart exactly: anything but one
// SELECT, INSERT, UPDATE, DELETE or REPLACE; quoted names, comments, several
// statements, parameters; numbers in other forms than digits with an optional
// fraction (1e5, .5, 5., 0x10), more than 18 digits, and blob literals. The
// literals after ORDER, GROUP, LIMIT or OFFSET, a text right after AS, and a
// decimal zero stay in the shape as they are written.
bool SplitStatement(const QByteArray& sql, StatementShape& out);
// The same straight from the statement's UTF-16, with the same shape and
// values (UTF-8); false also for half of a character beyond U+FFFF, which
// no UTF-8 carries.
bool SplitStatement(QStringView sql, StatementShape& out);

// True for a statement whose first word makes it read or change rows (the
// kinds SplitStatement accepts); every other statement may change the schema.
bool IsRowStatement(const QByteArray& sql);
bool IsRowStatement(QStringView sql);

// Whether the embedded engine runs statements through compiled shapes (on
// unless turned off; for comparing the two ways in tests and benchmarks).
void SetShapedStatements(bool enabled);
bool ShapedStatements();
// How many statements have run through a compiled shape (for tests).
size_t ShapedRuns();
void CountShapedRun();

}  // namespace ado::detail
