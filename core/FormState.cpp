#include "core/FormState.h"

void FormState::ReleaseMainDb() {
    if (cnADO2_ && cnADO2_->State() == ado::adStateOpen) {
        cnADO2_->Close();
    }
    cnADO2_.reset();
}
