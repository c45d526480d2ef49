#pragma once

#include <QString>
#include <cstdint>

class FormState;
namespace ado {
class Recordset;
}

// The way procedures run their statements on the Vantoria connection: each is
// put into strSQL first.

// Puts the statement into strSQL and executes it on cnADO2; returns the rows
// it affected.
int64_t ExecuteMain(FormState& st, const QString& sql);
// Puts the statement into strSQL and opens it on rs over cnADO2 (keyset,
// optimistic).
void OpenOnMain(FormState& st, ado::Recordset& rs, const QString& sql);
// A text field of the current row with its blanks trimmed, as every value
// read from the price list and the staged rows is taken; a Null raises.
QString ReadTrimmed(const ado::Recordset& rs, const QString& name);
// Closes the recordset when it is open, ignoring any error of the close.
void CloseQuietly(ado::Recordset& rs);
