#pragma once

#include <QString>
#include <cstdint>

class FormState;
namespace ado {
class Connection;
class Recordset;
}  // namespace ado

// The one way procedures run their statements: each is put into strSQL first,
// then executed or opened (keyset, optimistic) on one of the two connections.

// Executes the statement on the connection; returns the rows it affected.
int64_t ExecuteOn(FormState& st, ado::Connection& cn, const QString& sql);
// The same on cnADO2 and on cnPriceList.
int64_t ExecuteMain(FormState& st, const QString& sql);
int64_t ExecutePriceList(FormState& st, const QString& sql);

// Opens the statement on rs over the connection.
void OpenOn(FormState& st, ado::Recordset& rs, ado::Connection& cn, const QString& sql);
// The same over cnADO2 and over cnPriceList.
void OpenOnMain(FormState& st, ado::Recordset& rs, const QString& sql);
void OpenOnPriceList(FormState& st, ado::Recordset& rs, const QString& sql);

// Opens the statement on rs over cnADO2 for its first row alone (the
// recordset hands out no other): a driver that copies every row of a result
// when the statement runs copies that one. The statement text stays as it is.
void OpenFirstRowOnMain(FormState& st, ado::Recordset& rs, const QString& sql);

// The Rec_Count of a count opened on rs over the connection; 0 when the count
// gives no row or a Null. rs is closed on return.
int32_t CountOn(FormState& st, ado::Recordset& rs, ado::Connection& cn, const QString& sql);
// The same over cnADO2 and over cnPriceList.
int32_t CountOnMain(FormState& st, ado::Recordset& rs, const QString& sql);
int32_t CountOnPriceList(FormState& st, ado::Recordset& rs, const QString& sql);

// True when cnADO2 holds the table (by name, without regard to case).
bool MainTableExists(FormState& st, const QString& table);

// A text field of the current row with its blanks trimmed, as every value
// read from the price list and the staged rows is taken; a Null raises.
QString ReadTrimmed(const ado::Recordset& rs, const QString& name);
// Closes the recordset when it is open, ignoring a database error of the close.
void CloseQuietly(ado::Recordset& rs);
