#pragma once

// The preparation's window with both connections open, as the update run
// leaves them before its first load pass: cnPriceList on the price-list
// fixture, cnADO2 on a catalogue fixture of brand 5, BrandInfo.ID set.
#include <memory>
#include <utility>
#include <vector>

#include "app/CatalogueProfiles.h"
#include "tests/fixtures/PaddedCatalogue.h"
#include "tests/fixtures/SecondSeries.h"
#include "tests/prepare/PrepareFixture.h"

namespace preparetest {

class CatalogueTest : public PrepareTest {
  protected:
    static constexpr int kBrand = 5;

    // The catalogue of the version for brand 5: the per-brand tables (Pta5,
    // Alt5, AltG5, FacD5) in the per-brand family, only the zero-padded ones
    // in the zero-padded family.
    void CreateCatalogue(const QString& version) {
        fixtures::CatalogueOptions options;
        options.version = version;
        options.brandId = kBrand;
        catalogue_.reset();
        if (FindProfile(version)->IsPadded()) {
            fixtures::CreatePaddedDb(CataloguePath(), options);
            // The zero-padded catalogue has no per-brand tables.
            for (const char* prefix : {"Pta", "Alt", "AltG", "FacD"}) {
                Catalogue().Exec(QStringLiteral("DROP TABLE ") + QString::fromLatin1(prefix) +
                                 QString::number(kBrand));
            }
        } else {
            fixtures::CreatePerBrandDb(CataloguePath(), options);
        }
        version_ = version;
    }

    // A part of the catalogue's version, with its Alt5 row.
    void AddPart(int partId, const char* kind, const char* partNo, const char* tName = "") {
        fixtures::CataloguePart part;
        part.partId = partId;
        part.Kind = QString::fromUtf8(kind);
        part.PartNO = QString::fromUtf8(partNo);
        part.TName = QString::fromUtf8(tName);
        fixtures::AddPerBrandPart(Catalogue(), version_, kBrand, part);
    }

    // Group links of AltG5, each (PartID, AltID) in group 1.
    void AddLinks(const std::vector<std::pair<int, int>>& links) {
        for (const auto& [part, alt] : links) {
            Catalogue().Insert(QStringLiteral("AltG5"), {1, part, alt});
        }
    }

    // The fixture's own connection to the catalogue file, beside the program's.
    fixtures::SqliteFile& Catalogue() {
        if (!catalogue_) {
            catalogue_ = std::make_unique<fixtures::SqliteFile>(CataloguePath());
        }
        return *catalogue_;
    }

    // Opens cnADO2 on the catalogue, on the embedded engine or through the
    // ODBC driver, and sets BrandInfo.ID.
    void OpenCatalogue(bool odbc) {
        support::OpenFile(St().cnADO2(), CataloguePath(), odbc);
        St().BrandInfo.ID = kBrand;
    }

    // Opens cnPriceList (as PrepareTest::Open) and cnADO2 on the same engine.
    void OpenBoth(const QString& brand, bool odbc) {
        Open(brand, odbc);
        OpenCatalogue(odbc);
    }

    // One column of a catalogue table, every row as text, in the given order.
    QStringList CatalogueColumn(const QString& table, const QString& column,
                                const QString& order = QStringLiteral("rowid")) {
        QStringList out;
        for (const auto& row :
             Catalogue().Rows(QStringLiteral("SELECT ") + column + QStringLiteral(" FROM ") +
                              table + QStringLiteral(" ORDER BY ") + order)) {
            out << (row[0].isNull() ? QStringLiteral("<null>") : row[0].toString());
        }
        return out;
    }

  private:
    QString version_;
    std::unique_ptr<fixtures::SqliteFile> catalogue_;
};

// Test names of the engine parameter.
inline std::string EngineName(const ::testing::TestParamInfo<bool>& info) {
    return info.param ? "Odbc" : "Embedded";
}

}  // namespace preparetest
