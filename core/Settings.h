#pragma once

#include <QString>

// The password settings of the two Access files: PriceListPassword,
// MainDbPassword and MainDbPasswordAlt. Each is read when it is needed, from
// the environment variable of its name (LINDMOOR_PRICELIST_PASSWORD,
// LINDMOOR_MAINDB_PASSWORD, LINDMOOR_MAINDB_PASSWORD_ALT) when that is set,
// else from the user's settings file; empty when neither has it. A password is
// never shown or logged.
namespace settings {

QString PriceListPassword();
QString MainDbPassword();
QString MainDbPasswordAlt();

}  // namespace settings
