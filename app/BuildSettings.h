#pragma once

#include <QString>

// Constants of one brand's build. Each program is built for one brand; the
// values come from the build configuration.
namespace build {

// The brand constant, e.g. "MITSUBISHI".
QString Brand();
// The build date text shown in the title, e.g. "1/10/2566".
QString BuildDate();
// The default folder of the two databases, e.g. "E:\DataVantoria".
QString DataFolder();

}  // namespace build
