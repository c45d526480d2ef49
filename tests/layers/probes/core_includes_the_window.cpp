// Probe: core/ may not include the window.
#include "app/frmQuorvel.h"
