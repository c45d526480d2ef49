#pragma once

#include <QString>
#include <cstdint>

class FormState;

// The whole-number percentage done: handled × 100 / total, rounded down; 0
// when total is 0.
int64_t PercentDone(int64_t handled, int64_t total);

// "<kind><sep><part number>", or the part number alone when the kind is blank.
QString KindPartText(const QString& kind, const QString& partNo, const QString& separator);

// Gives the status line (txtQTY) or the part line (txtPartNO) its text
// through the run's sink; it shows at the next yield, which the caller does.
void ShowStatus(FormState& st, const QString& text);
void ShowPartLine(FormState& st, const QString& text);
