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
// "P.61 (Bar)": the reference flow; its profile writes the discount texts
// whenever they are set.
int16_t UpdatePartP61(FormState& st, const PriceRow& item);

// The members as the catalogue profiles name them.
extern const UpdateMember kUpdatePartStd;
extern const UpdateMember kUpdatePartP61;
// "P.45 (Bar)", "P.64 (Bar)", "P.65 (Bar)": matched by FPartNO, EFind and
// TFind with the names, no discount texts ("P.45 (Bar)": Price1 and Sale1).
extern const UpdateMember kUpdatePartP45;
extern const UpdateMember kUpdatePartP64;
extern const UpdateMember kUpdatePartP65;
// "P.48 (Bar)", "P.49 (Bar)": matched by FPartNO, the discount texts written
// whenever they are set.
extern const UpdateMember kUpdatePartP48;
extern const UpdateMember kUpdatePartP49;
