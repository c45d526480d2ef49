// Probe: core/ may not include the forms layer; the run reaches the window
// through its sink.
#include "platform/forms/Yield.h"
