#pragma once

class FormState;

// The fixes of an ISUZU price list's raw tables PriceNew_<n> (the numbers of
// PriceNew_Count), before the numbered tables are built. None of them tests
// the brand. Each expects cnPriceList open; an empty PriceNew_Count changes
// nothing and leaves RawTableNos as it was.

// Rewrites the kinds "0.00" and "1.00" (Kind, AKind_1 to AKind_5) as "0" and
// "1".
void FixIsuzuKinds(FormState& st);

// Fills the Nulls of PartNO, Kind and the alternates with '', deletes the rows
// without a PartNO, rewrites the kinds, then walks the rows (read whole into
// RawRows in Kind, PartNO order): a PartNO of fewer than 10 characters as
// read, blanks included, goes with every row of its Kind and PartNO; under a
// longer one, each alternate number of fewer than 10 characters is emptied
// with its kind. A PartNO of blanks only is passed over.
void DropIsuzuShortPartNos(FormState& st);

// Fills the Nulls of Kind, PartNO, the alternates and TName with '', rewrites
// the kinds, then fills each empty Kind (by PartNO) and each empty AKind_1 (by
// AltNO_1) from the brand's catalogue Pta<B>: the kind of the one catalogue
// row with that part number, else of the one row with that number and the
// row's TName; a kind still empty afterwards becomes 0. Rows are saved
// through rsPriceList, read with their row key ID so that rows equal in every
// other column are each saved alone. Expects cnADO2 open and BrandInfo.ID set
// too; names Pta<B> whatever the schema version.
void FillIsuzuKindsFromCatalogue(FormState& st);
