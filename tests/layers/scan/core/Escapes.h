// Scan probe: includes that the layers' views alone would not refuse.
#include <QtWidgets/QLineEdit>
#include "../app/frmQuorvel.h"
#include "/usr/include/x86_64-linux-gnu/qt6/QtWidgets/QLineEdit"
#include "core/FormState.h"
#define ESCAPES_TARGET "../check/PriceCheck.h"
#include ESCAPES_TARGET
