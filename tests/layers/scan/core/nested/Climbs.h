// Scan probe: a header of a sub-folder, which climbs out of its layer's folder.
#include "../../check/PriceCheck.h"
