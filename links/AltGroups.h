#pragma once

#include <array>
#include <cstdint>

class FormState;

// Rebuilds the alternate group of a part as a full mesh: the part, up to five
// alternates (0 for none) and the part's current partners. Runs inside the
// caller's transaction on cnADO2; errors rise. Always returns 0.
int16_t RebuildAltGroup(FormState& st, int32_t partId, const std::array<int32_t, 5>& altIds);

// Rebuilds every alternate group of the brand, one transaction per group.
void ReorganizeAltGroups(FormState& st);
