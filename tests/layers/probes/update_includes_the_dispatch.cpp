// Probe: a subsystem may not include the wiring above it.
#include "app/Dispatch.h"
