#pragma once

#include <QString>
#include <cstdint>

class FormState;

// Draws the next number of a named counter of table LastID on cnADO2,
// creating the counter at 1 on its first draw. Returns 0 when no number could
// be drawn (missing table, a Null counter, rsADO2 left open, a refused
// statement); rsADO2 is closed on return. The draw takes part in the caller's
// transaction.
int32_t NextLastID(FormState& st, const QString& name);
// The statement form (SQL Server) and the recordset form (Access file).
int32_t NextLastIDSql(FormState& st, const QString& name);
int32_t NextLastIDAccess(FormState& st, const QString& name);
