#pragma once

#include <cstdint>

#include "core/PriceRow.h"

class FormState;

// The per-version dispatch: the members of the run's catalogue profile.

// Raises an error naming the version when one of its members is not built,
// so that a run stops before it writes anything.
void RequireVersionMembers(const FormState& st);
// Raises an error naming the brand when its BrandID has more digits than the
// table code of its family holds (two or three in the zero-padded families):
// every table of the brand would be named by its prefix alone.
void RequireBrandTableCode(const FormState& st);

// Hands one price-list item to the update member of the profile.
int16_t UpdatePartByVersion(FormState& st, const PriceRow& item);
// Hands the staged rows to the insertion member of the profile, then removes
// the rows of part 0 and writes the one placeholder row of Alt<B>. Returns 0.
int16_t InsertNewPartsByVersion(FormState& st, int16_t tableNo);

namespace dispatch::testing {
// Members that stand in for a version's own in tests of the passes around
// them.
using UpdateStandIn = int16_t (*)(FormState& st, const PriceRow& item);
using InsertStandIn = void (*)(FormState& st, int16_t tableNo);
// While an instance lives, every version runs the given members (a null one
// keeps the version's own).
class ScopedVersionMembers {
  public:
    ScopedVersionMembers(UpdateStandIn update, InsertStandIn insert);
    ~ScopedVersionMembers();
    ScopedVersionMembers(const ScopedVersionMembers&) = delete;
    ScopedVersionMembers& operator=(const ScopedVersionMembers&) = delete;
};
}  // namespace dispatch::testing
