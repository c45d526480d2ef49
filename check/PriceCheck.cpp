#include "check/PriceCheck.h"

#include "app/FormState.h"
#include "platform/ado/DbError.h"

void CollectPriceChanges(FormState&) {
    throw ado::DbError(QStringLiteral("CollectPriceChanges is not available in this build."));
}

int16_t HasPriceChanges(FormState&) {
    throw ado::DbError(QStringLiteral("HasPriceChanges is not available in this build."));
}

void ReportPriceChanges(FormState&) {
    throw ado::DbError(QStringLiteral("ReportPriceChanges is not available in this build."));
}
