#pragma once

#include <QString>
#include <cstdint>

#include "platform/ado/Currency.h"

// The one way values enter statements: texts between apostrophes with every
// apostrophe doubled, numbers as plain decimal text independent of the locale.
namespace ado {

// 'text' with every apostrophe doubled.
QString SqlText(const QString& text);
// The text with every apostrophe doubled, for callers that place the
// surrounding apostrophes themselves inside a longer literal.
QString SqlEscape(const QString& text);
// A whole number in decimal.
QString SqlInt(int64_t value);
// A currency value as plain decimal text.
QString SqlMoney(Currency value);
// A real number as decimal text that reads back as the same number
// ("0.12345", "0.10000000000000001", "1e+20"). An infinity or NaN has no
// literal: DbError.
QString SqlReal(double value);

}  // namespace ado
