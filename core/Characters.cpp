#include "core/Characters.h"

namespace characters {

namespace {

// The number of units of the character that begins at unit i.
qsizetype UnitsAt(QStringView text, qsizetype i) {
    return i + 1 < text.size() && text[i].isHighSurrogate() && text[i + 1].isLowSurrogate() ? 2 : 1;
}

// The unit at which character n begins, counted from unit `from`; the
// text's size when it has no more than n characters from there.
qsizetype UnitOf(QStringView text, qsizetype n, qsizetype from = 0) {
    qsizetype unit = from;
    for (qsizetype k = 0; k < n && unit < text.size(); ++k) {
        unit += UnitsAt(text, unit);
    }
    return unit;
}

}  // namespace

qsizetype Count(QStringView text) {
    qsizetype count = 0;
    for (qsizetype unit = 0; unit < text.size(); unit += UnitsAt(text, unit)) {
        ++count;
    }
    return count;
}

QString Left(const QString& text, qsizetype n) {
    return n <= 0 ? QString() : text.left(UnitOf(text, n));
}

QString Mid(const QString& text, qsizetype from, qsizetype n) {
    const qsizetype begin = UnitOf(text, from < 0 ? 0 : from);
    if (n < 0) {
        return text.mid(begin);
    }
    return text.mid(begin, UnitOf(text, n, begin) - begin);
}

QString At(const QString& text, qsizetype position) {
    return position < 0 ? QString() : Mid(text, position, 1);
}

std::vector<QStringView> Split(const QString& text) {
    std::vector<QStringView> parts;
    const QStringView view(text);
    for (qsizetype unit = 0; unit < view.size();) {
        const qsizetype units = UnitsAt(view, unit);
        parts.push_back(view.mid(unit, units));
        unit += units;
    }
    return parts;
}

QString Join(const std::vector<QStringView>& parts) {
    QString text;
    for (const QStringView part : parts) {
        text += part;
    }
    return text;
}

}  // namespace characters
