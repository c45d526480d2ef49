#pragma once

// The two databases of one catalogue in a temporary folder, a run state on
// them for the procedures a test calls, and a window on the same files for
// whole presses.
#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

#include "tests/fixtures/Databases.h"
#include "tests/fixtures/VersionCatalogue.h"
#include "tests/support/TestRun.h"
#include "tests/support/TestWindow.h"

namespace support {

class CatalogueFile {
  public:
    TestRun& Run() { return run_; }
    FormState& State() { return run_.State(); }
    const TestFiles& Files() const { return run_; }
    // The window on the same files, created at the first call. The run
    // state's connections are closed first, so that a press finds the files
    // as the procedures called before left them.
    TestWindow& Window() {
        CloseConnections(run_.State());
        if (!window_) {
            window_ = std::make_unique<TestWindow>(run_);
        }
        return *window_;
    }

    // The program's connections are closed first, so that everything they
    // wrote is visible and nothing of it holds a lock.
    fixtures::SqliteFile& Db() {
        CloseConnections(run_.State());
        if (window_) {
            CloseConnections(window_->State());
        }
        if (!db_) {
            db_ = std::make_unique<fixtures::SqliteFile>(run_.CataloguePath());
        }
        return *db_;
    }
    void CloseDb() { db_.reset(); }

    // Named columns of a part's row in a table of the catalogue: the one row,
    // or an empty list when there is none or more than one.
    std::vector<QVariant> ColumnsOfPart(const QString& table, int partId, const QString& columns) {
        return Db().OneRow(QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM ") + table +
                           QStringLiteral(" WHERE PartID = ") + QString::number(partId));
    }

  protected:
    // Creates the price-list file with an empty table 1 and the catalogue of
    // the version for the brand.
    void CreateFiles(const QString& version, int brandId) {
        fixtures::CreatePriceListDb(run_.PriceListPath(), {1});
        fixtures::CatalogueOptions o;
        o.version = version;
        o.brandId = brandId;
        fixtures::CreateCatalogueOfVersion(run_.CataloguePath(), o);
    }

    static void CloseConnections(FormState& st) {
        if (st.cnADO2().State() == ado::adStateOpen) {
            st.cnADO2().Close();
        }
    }

    TestRun run_;

  private:
    std::unique_ptr<TestWindow> window_;
    std::unique_ptr<fixtures::SqliteFile> db_;
};

}  // namespace support
