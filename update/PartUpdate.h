#pragma once

#include <QString>
#include <cstdint>

#include "core/CatalogueProfile.h"
#include "core/PriceRow.h"

class FormState;

// The existing-part update of the per-brand catalogue Pta<B>: one price-list
// item either updates every catalogue row it matches or, when none matches, is
// staged in PriceList for the new-part insertion.
//
// The members share one flow; what differs from one schema family to the next
// is data of the catalogue profile.

// How many times the staging insert, or the body of a matched row, runs before
// the item or the row is given up and listed after the run.
inline constexpr int kUpdateTries = 3;

// The reference flow, which every member of the per-brand catalogue runs: the
// differences of a schema version are data of its catalogue profile: how its
// rows are matched (Kind and PartNO, or Kind and FPartNO against the number
// without separators), the search texts written with the names (IndTName, or
// EFind and TFind), its price columns and whether the discount texts are
// written. Under an FPartNO catalogue, a number of separators only is given
// up: it has no key to be found or staged by. Always returns 0.
int16_t UpdatePartStd(FormState& st, const PriceRow& item);
// The reference flow, as the member of its own profile.
int16_t UpdatePartP61(FormState& st, const PriceRow& item);

// The members as the catalogue profiles name them, each running the reference
// flow with the traits of the profile that names it.
extern const UpdateMember kUpdatePartStd;
extern const UpdateMember kUpdatePartP61;
extern const UpdateMember kUpdatePartP45;
extern const UpdateMember kUpdatePartP64;
extern const UpdateMember kUpdatePartP65;
extern const UpdateMember kUpdatePartP48;
extern const UpdateMember kUpdatePartP49;
