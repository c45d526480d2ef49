// Probe: core/ may not include a widget header; it links no Qt Widgets.
#include <QLineEdit>
