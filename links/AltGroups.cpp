#include "links/AltGroups.h"

#include "app/FormState.h"
#include "platform/ado/DbError.h"

int16_t RebuildAltGroup(FormState&, int32_t, const std::array<int32_t, 5>&) {
    throw ado::DbError(QStringLiteral("RebuildAltGroup is not available in this build."));
}

void ReorganizeAltGroups(FormState&) {
    throw ado::DbError(QStringLiteral("ReorganizeAltGroups is not available in this build."));
}
