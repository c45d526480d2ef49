/*
 * Picks the part-number column by a case-sensitive match on the brand.
 */
#include "core/Records.h"

QString PriceListPartNoColumn(const QString& brand) {
    return brand == QStringLiteral("BENZ") ? QStringLiteral("PartNew") : QStringLiteral("PartNO");
}
