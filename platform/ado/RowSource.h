#pragma once

#include <QByteArray>
#include <QString>

#include "platform/ado/StatementShape.h"

// Which table a select's rows can be written back to. Internal to the
// database layer.
namespace ado::detail {

struct RowSource {
    // The select's one table when its rows can be written back: a select
    // from one table without DISTINCT, grouping, aggregates or UNION. Empty
    // otherwise.
    QString table;
    // Where the select's FROM starts in the statement (with a table only).
    qsizetype fromAt = 0;
    // The statement's shape with ", rowid " before its FROM, when the source
    // was found through the shape; empty otherwise.
    QByteArray rowidShape;
};

// The row source of `sql` read from its text.
RowSource ReadRowSource(const QString& sql);

// The same, worked out once for each shape: `shape` is the statement's split
// (null when it does not split). A statement whose texts hold a word that
// decides the reading (FROM, DISTINCT, an aggregate's name, GROUP, HAVING,
// UNION) is read from its own text.
RowSource FindRowSource(const QString& sql, const StatementShape* shape);

// The select with its row number read as one more column before its FROM
// (at `fromAt`): the text the embedded engine runs for a recordset that
// writes its rows back.
QString WithRowNumber(const QString& sql, qsizetype fromAt);

}  // namespace ado::detail
