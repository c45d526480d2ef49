#include "core/Progress.h"

#include <cmath>

#include "core/FormState.h"
#include "core/RunSink.h"

int64_t PercentDone(int64_t handled, int64_t total) {
    if (total <= 0) {
        return 0;
    }
    // Rounding down keeps unfinished work below 100: 199 of 200 is 99.5 and shows as 99.
    return static_cast<int64_t>(
        std::floor(static_cast<double>(handled) * 100.0 / static_cast<double>(total)));
}

QString KindPartText(const QString& kind, const QString& partNo, const QString& separator) {
    return kind.isEmpty() ? partNo : kind + separator + partNo;
}

void ShowStatus(FormState& st, const QString& text) {
    st.Sink().ShowStatus(text);
}

void ShowPartLine(FormState& st, const QString& text) {
    st.Sink().ShowPartLine(text);
}
