// The texts both engines hand to SQLite or a driver, and take back.
#include "platform/ado/Engine.h"

#include "platform/ado/DbError.h"
#include "platform/ado/RowSource.h"

#include <algorithm>

namespace ado::detail {

// A negative rowidAt leaves the text as it is. maxRows is not looked at here: OdbcEngine sets its
// row limit before it calls this.
std::unique_ptr<Cursor> Engine::QueryWith(const QString& sql, const QueryHints& hints) {
    return Query(hints.rowidAt < 0 ? sql : WithRowNumber(sql, hints.rowidAt));
}

// An empty result means the statement may run; otherwise the result is the message for the error.
QString StatementFormRefusal(const QString& sql, StatementForm form) {
    const qsizetype n = sql.size();
    // Nearly every statement holds no surrogate at all: one plain pass
    // tells.
    const char16_t* units = reinterpret_cast<const char16_t*>(sql.utf16());
    // The mask keeps the top five bits, which are the same for D800 to DFFF: DD27 gives D800, E000
    // stays E000.
    if (std::none_of(units, units + n, [](char16_t u) { return (u & 0xF800) == 0xD800; })) {
        return {};
    }
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = sql[i];
        if (!c.isSurrogate()) {
            continue;
        }
        if (c.isHighSurrogate() && i + 1 < n && sql[i + 1].isLowSurrogate()) {
            if (form == StatementForm::WideWithinBmp) {
                return QStringLiteral(
                           "The statement holds the character U+%1, beyond U+FFFF, which the "
                           "ODBC driver does not take exactly; it was not run.")
                    .arg(QString::number(QChar::surrogateToUcs4(c, sql[i + 1]), 16).toUpper());
            }
            // Steps over the low half, which the next round would otherwise refuse as a lone unit.
            ++i;
            continue;
        }
        // Positions count UTF-16 units from 1: a lone D83D after one letter is at position 2.
        return QStringLiteral(
                   "The statement holds half of a character (the lone UTF-16 unit %1 at "
                   "position %2), which no driver takes exactly; it was not run.")
            .arg(QString::number(c.unicode(), 16).toUpper(), QString::number(i + 1));
    }
    return {};
}

void RefuseUnfitStatement(const QString& sql, StatementForm form) {
    if (const QString refusal = StatementFormRefusal(sql, form); !refusal.isEmpty()) {
        throw DbError(refusal, QString(), sql);
    }
}

RowValue TextOrBytes(const char* utf8, qsizetype length) {
    QString decoded = QString::fromUtf8(utf8, length);
    // Decoding puts U+FFFD in place of malformed bytes, but valid text may hold that character too
    // (EF BF BD), so only then are the bytes themselves checked.
    if (decoded.contains(QChar::ReplacementCharacter) &&
        !QByteArrayView(utf8, length).isValidUtf8()) {
        return RowValue(QByteArray(utf8, length));
    }
    return RowValue(std::move(decoded));
}

}  // namespace ado::detail
