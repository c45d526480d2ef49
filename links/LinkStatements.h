#pragma once

#include <QString>
#include <cstdint>

class FormState;
namespace ado {
class Recordset;
}

// Small statement helpers shared by the link procedures.
namespace links {

// A whole number as a statement literal.
QString Num(int64_t value);
// Puts the statement into strSQL and executes it on cnADO2.
void Execute(FormState& st, const QString& sql);
// Puts the statement into strSQL and opens it on rs over cnADO2 (keyset,
// optimistic).
void OpenOn(FormState& st, ado::Recordset& rs, const QString& sql);
// Closes the recordset when it is open, ignoring any error of the close.
void CloseQuietly(ado::Recordset& rs);

}  // namespace links
