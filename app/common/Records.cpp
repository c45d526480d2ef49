/*
 * Chooses PartNew for the exact name "BENZ", otherwise PartNO.
 */
#include "app/common/Records.h"

QString PriceListPartNoColumn(const QString& brand) {
    return brand == QStringLiteral("BENZ") ? QStringLiteral("PartNew") : QStringLiteral("PartNO");
}
