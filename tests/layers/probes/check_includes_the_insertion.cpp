// Probe: a subsystem may not include another one it does not call.
#include "insert/InsertionLoop.h"
