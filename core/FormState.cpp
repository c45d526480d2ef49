/*
 * Releases the Vantoria connection and guards access to the profile, which stays null until a
 * version is checked.
 */
#include "core/FormState.h"

#include "core/RunError.h"

void FormState::ReleaseMainDb() {
    if (cnADO2_ && cnADO2_->State() == ado::adStateOpen) {
        cnADO2_->Close();
    }
    // Reset even when it was not open, so that the next use starts without old settings.
    cnADO2_.reset();
}

const CatalogueProfile& FormState::Profile() const {
    if (profile == nullptr) {
        throw RunError(QStringLiteral("No schema version of the Vantoria database is known yet."));
    }
    return *profile;
}
