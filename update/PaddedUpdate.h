#pragma once

#include <cstdint>

#include "core/CatalogueProfile.h"
#include "core/PriceRow.h"

class FormState;

// The existing-part update of the zero-padded catalogue. A part is found in
// Pta_<code> by its search key in FPartNO; one the brand lacks is staged as
// in the reference flow. A matched part
// keeps one PartID in every brand table that lists it: its texts and prices
// are written, under that PartID, into this brand's tables and then into the
// tables of each other brand that one of its alternates names (the group
// brands), each brand's writes ending with its own price check. Its model
// links and the copies of its names in Pta_Doc are kept too, and a new sale
// price removes its undiscounted DetailSaleRem rows.
//
// An item whose number has no search form is given up, whatever its kind,
// and never looked up, staged or written. A group brand whose tables cannot
// be written (no table code, or no Pta_<code> or Pta_Alt_<code>) is given up
// with its PartID, and the other brands are written. A name-group counter
// that gives no number ends the run before the matched row is written.
// Always returns 0.
int16_t UpdatePartP66(FormState& st, const PriceRow& item);
// The same flow, as the member of its own profile. In either, where the
// profile lets the brand's keys keep their separators and the brand's rules
// say so, the part numbers are written back as given, in every group brand's
// body.
int16_t UpdatePartP68(FormState& st, const PriceRow& item);

extern const UpdateMember kUpdatePartP66;
extern const UpdateMember kUpdatePartP68;
