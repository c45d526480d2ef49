#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

// Writes a catalogue and a price list of a chosen size from a seed, shaped
// like real ones: most price-list rows are catalogue parts with new prices and
// texts, some are unchanged, a fifth are new parts with alternates. The
// catalogue takes the layout of the chosen schema version.
namespace bench {

struct GeneratorOptions {
    int catalogueParts = 1000;  // N
    int priceRows = 1000;       // M, in tables of 10,000
    uint32_t seed = 1;
    // The schema version of the catalogue, one of the known list.
    QString version = QStringLiteral("V.31");
    int brandId = 5;
    QString brandName = QStringLiteral("MITSUBISHI");
};

struct GeneratedCounts {
    int changed = 0;
    int unchanged = 0;
    int added = 0;
    int tables = 0;
};

// The English and Thai part names and the vehicle models the generated rows
// draw from.
const QStringList& EnglishNames();
const QStringList& ThaiNames();
const QStringList& ModelNames();

GeneratedCounts Generate(const QString& cataloguePath, const QString& priceListPath,
                         const GeneratorOptions& options);

}  // namespace bench
