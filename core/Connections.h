#pragma once

#include <QString>

class FormState;

// The driver piece of an Access connection string, by the Vantoria path:
// "(*.mdb, *.accdb)" when its trimmed text ends exactly in "accdb", else "(*.mdb)".
QString AccessDriverPiece(const QString& vantoriaPath);

// Opens cnADO2 by the run's settings: the Access file (first password, then
// the second once) or the SQL Server database. cnADO2 must be closed.
void OpenMainDb(FormState& st);
void OpenMainDbAccess(FormState& st);
// The reopen pattern: closes and releases cnADO2 when it is open, then opens
// a new connection by OpenMainDb.
void ReopenMainDb(FormState& st);
