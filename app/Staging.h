#pragma once

class FormState;

// The staging table PriceList of the Vantoria database: the queue of the parts
// the catalogue lacks, 33 columns written by position, with the indexes
// PriceList_PartNO and PriceList_Kind.

// Drops PriceList when it exists and creates it anew, empty, on cnADO2: the
// Access form and the SQL Server form of the same columns.
void CreatePriceListTableAccess(FormState& st);
void CreatePriceListTableSql(FormState& st);

// The staging step of a transfer: with chkCreateTable ticked the table is
// created anew (the form chosen by optAccess), otherwise only the brand's
// staged rows are deleted.
void PrepareStagingTable(FormState& st);

// Deletes the brand's staged rows, leaving other brands' rows and the table.
void DeleteBrandStagedRows(FormState& st);

// True when cnADO2 holds a table PriceList.
bool PriceListTableExists(FormState& st);
