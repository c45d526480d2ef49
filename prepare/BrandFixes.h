#pragma once

class FormState;

// Gives the rows of the HONDA raw tables PriceNew_<n> (the numbers of
// PriceNew_Count) their search number and the catalogue's writing of their
// part number. Nulls of every column but Description are filled ('' or 0);
// each row whose PartNew is empty gets FPartNO = RemoveSeparators of PartNO
// and PartNew = the trimmed PartNO of the brand's Pta<B> row with that
// FPartNO, row by row through rsPriceList with progress; a row the catalogue
// does not know then takes its own PartNO as PartNew. The read takes the row
// key ID too, so that rows equal in every other column are each saved alone.
// Expects cnPriceList and cnADO2 open and BrandInfo.ID set; names Pta<B>
// whatever the schema version.
void FixHondaPartNos(FormState& st);

// Removes every blank, "/" and "-" from PartNO and AltNO_1 to AltNO_5 of the
// FORD raw tables PriceNew_<n> (the numbers of PriceNew_Count), their Nulls
// filled with '' first. Each table's rows are read whole, with their row key
// ID, before any of them is written, and each is then written by its ID: a
// rewritten number can move a row in the PartNO order, and no row is handled
// twice. Expects cnPriceList open.
void FixFordPartNos(FormState& st);
