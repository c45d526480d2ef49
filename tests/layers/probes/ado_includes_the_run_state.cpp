// Probe: the database layer may not include the run state above it.
#include "core/FormState.h"
