#pragma once

// The test fixture of the existing-part update: both databases of one
// per-brand catalogue version, a run state on them, and the items and
// catalogue parts the tests start from.
#include <gtest/gtest.h>

#include <memory>

#include "core/FormState.h"
#include "tests/fixtures/FirstSeries.h"
#include "tests/fixtures/SecondSeries.h"
#include "tests/support/CatalogueFile.h"

namespace updatetest {

using fixtures::Money;
using fixtures::SqliteFile;

constexpr int kBrand = 5;

class PartUpdate : public ::testing::Test, public support::CatalogueFile {
  protected:
    // Builds both databases for a version; the catalogue is filled by the
    // caller before Open.
    void Make(const QString& version) {
        version_ = version;
        CreateFiles(version, kBrand);
    }
    void Open() {
        run_.OpenConnections(kBrand, version_);
        st().CurrentTableLabel = QStringLiteral("3");
    }
    // A handle on the catalogue that leaves the program's connection as it
    // is, for the parts a test gives the catalogue.
    SqliteFile& Given() {
        if (!setup_) {
            setup_ = std::make_unique<SqliteFile>(run_.CataloguePath());
        }
        return *setup_;
    }
    FormState& st() { return run_.State(); }
    // Back to no databases, for the next case of a table.
    void Reset() {
        CloseDb();
        setup_.reset();
        if (st().cnPriceList().State() == ado::adStateOpen) {
            st().cnPriceList().Close();
        }
        st().ReleaseMainDb();
        st().GiveUps.clear();
    }

    // One row of a table as a list of values.
    std::vector<QVariant> Row(const QString& sql) {
        const auto rows = Db().Rows(sql);
        EXPECT_EQ(rows.size(), 1u) << sql.toStdString();
        return rows.empty() ? std::vector<QVariant>() : rows.front();
    }

    QString version_;
    std::unique_ptr<SqliteFile> setup_;
};

inline PriceRow Item(const QString& kind, const QString& partNo) {
    return fixtures::PartRow(kind, partNo,
                             {.eName = QStringLiteral("O'RING"),
                              .tName = QStringLiteral(u"แหวนยาง"),
                              .models = {QStringLiteral("L200"), {}, {}, QStringLiteral("PAJERO")},
                              .description = QStringLiteral("NEW"),
                              .import = QStringLiteral("JP")},
                             "120.5", "99.25");
}

inline fixtures::CataloguePart OldPart(int id, const QString& kind, const QString& partNo,
                                       int upRec = 0) {
    return fixtures::OldPart(id, kind, partNo, "1", "2", upRec);
}

}  // namespace updatetest
