#pragma once

#include <QString>
#include <cstdint>

class FormState;

// One draw of a counter: the number drawn, or 0 and why none could be drawn.
struct CounterDraw {
    int32_t number = 0;
    // Empty when a number was drawn: the refusal of the draw (a counter at its
    // highest number, a name on more than one row) or the database's error.
    QString failure;
};

// Draws the next number of a named counter of table LastID on cnADO2,
// creating the counter at 1 on its first draw, by the form the run's
// catalogue takes (the recordset on an Access file, statements on SQL
// Server). No number is drawn when the counter refuses (at its highest
// number, a name on two rows) or the database fails (missing table, a Null
// counter, rsADO2 left open, a refused statement); rsADO2 is closed on return,
// also when an error of another kind rises. The draw takes part in the
// caller's transaction.
CounterDraw DrawLastID(FormState& st, const QString& name);
// The number alone: 0 when none could be drawn.
int32_t NextLastID(FormState& st, const QString& name);
// The statement form (SQL Server) and the recordset form (Access file).
int32_t NextLastIDSql(FormState& st, const QString& name);
int32_t NextLastIDAccess(FormState& st, const QString& name);

// A number above 0 drawn for the purpose ("PartID for the part K-1"), or a
// RunError that names the counter, the purpose and the cause.
int32_t RequireLastID(FormState& st, const QString& name, const QString& purpose);
