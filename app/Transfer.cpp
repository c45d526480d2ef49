#include "app/Transfer.h"

#include "app/FormState.h"

void RunTransfer(FormState&) {}
