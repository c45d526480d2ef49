#pragma once

#include <QString>
#include <optional>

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

// The user's settings file: Lindmoor/Lindmoor.ini in the user's configuration
// folder (~/.config unless XDG_CONFIG_HOME names another).
QString SettingsFilePath();

// The value of a key in a settings file, exactly as written: the settings
// file holds one "Key=value" a line, and the value is everything after the
// first "=" up to the end of the line, nothing quoted, escaped or trimmed (a
// line ending in CR LF loses both). The keys are those before any [section]
// line or under [General], compared exactly after their blanks are trimmed;
// a line whose first character that is not a blank is ";" or "#" is a
// comment. Nothing when the file or the key is not there. What the file
// cannot hold exactly goes to the error output, naming the key or the line,
// never a value: a line of the keys' part that is no "Key=value" (as the rest
// of a value with a line break would be), a key written twice (the last one
// is taken) and a line whose bytes are not UTF-8 (ignored).
std::optional<QString> ValueInFile(const QString& path, const QString& key);

}  // namespace settings
