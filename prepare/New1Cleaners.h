#pragma once

class FormState;

// The cleaners of the raw table PriceNew_1. Each expects cnPriceList open and
// works on PriceNew_1 by name, whether or not PriceNew_Count lists it.

// A TName of four question marks becomes ''.
void ClearUnknownTNames(FormState& st);
// Null ENames become ''; an EName that begins with the garbled "เธ" becomes ''
// by its ID (rows with an ID above 0 only), with progress; then every TName
// takes its row's EName.
void ClearGarbledENames(FormState& st);
// A model that is a lone "." becomes ''.
void ClearDotModels(FormState& st);
// Null kind codes become 0; the kinds "0.00" and "1.00" become "0" and "1".
void NormalizeKindsNew1(FormState& st);
// A TName that begins with "2018" or with one of the letters A to Y but Q and
// X becomes '' (the comparison ignores the case of Latin letters).
void ClearLatinTNames(FormState& st);
// For each PartNO of PriceNew_O with an EName beginning "PAD", in PartNO and
// EName order, every PriceNew_1 row of that part number takes the trimmed name
// unless one of them holds it already, with progress.
void CopyPadENames(FormState& st);
// For each EName of PriceNew_1 that ends in "*", in PartNO and EName order,
// every row of its part number takes the name without that star, trimmed,
// unless one of them holds it already, with progress.
void TrimStarENames(FormState& st);
// Null ENames, TNames and PartNOs become ''; an empty TName takes the EName;
// rows with neither a PartNO nor a TName are deleted.
void TidyNew1Names(FormState& st);

// The window's empty procedure: does nothing.
void EmptyProcedure(FormState& st);
