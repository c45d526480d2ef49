// Probe: core/ may not include a subsystem above it.
#include "links/AltGroups.h"
