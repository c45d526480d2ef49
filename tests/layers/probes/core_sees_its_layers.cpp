// Probe: core/ includes its own folder and the database layer.
#include "core/FormState.h"
#include "platform/ado/Connection.h"

int ProbeCoreSeesItsLayers() {
    return 0;
}
