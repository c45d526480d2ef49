#pragma once

#include <QString>
#include <ostream>

// Test failures show texts as texts (found by GoogleTest beside QString, in
// the global namespace).
void PrintTo(const QString& text, std::ostream* os);
