#pragma once

// A run state without a window, pointed at fixture databases in a temporary
// folder: what the tests of a subsystem call its procedures on.
#include <QString>
#include <QTemporaryDir>
#include <memory>

#include "app/CatalogueProfiles.h"
#include "app/UpDateCommand.h"
#include "core/FormState.h"
#include "tests/fixtures/Databases.h"
#include "tests/fixtures/VersionCatalogue.h"
#include "tests/support/RecordingSink.h"

namespace support {

// The connection string of a fixture file: the Access driver's form, which
// the embedded engine serves, or the SQLite ODBC driver's.
inline QString AccessString(const QString& path) {
    return QStringLiteral("driver={Microsoft Access Driver (*.mdb, *.accdb)};dbq=") + path +
           QStringLiteral(";UID=admin;PWD=");
}
inline QString ConnectionString(const QString& path, bool odbc = false) {
    return odbc ? QStringLiteral("Driver={SQLite3};Database=") + path + QStringLiteral(";")
                : AccessString(path);
}

// Opens the connection on a fixture file.
inline void OpenFile(ado::Connection& cn, const QString& path, bool odbc = false) {
    cn.SetConnectionString(ConnectionString(path, odbc));
    cn.Open();
}

// Opens both connections of the state on the fixture files, as the command
// would, and sets the brand and version.
inline void OpenConnections(FormState& st, const QString& priceList, const QString& catalogue,
                            int brandId, const QString& version, bool odbc = false) {
    OpenFile(st.cnPriceList(), priceList, odbc);
    OpenFile(st.cnADO2(), catalogue, odbc);
    st.BrandInfo.ID = brandId;
    SelectProfile(st, version);
}

// A temporary folder and the paths of the two databases in it. Copies share
// the folder, which lives as long as the last of them.
class TestFiles {
  public:
    TestFiles()
        : dir_(std::make_shared<QTemporaryDir>()),
          catalogue_(dir_->filePath(QStringLiteral("Vantoria.accdb"))),
          priceList_(dir_->filePath(QStringLiteral("PriceList.mdb"))) {}

    const QString& CataloguePath() const { return catalogue_; }
    const QString& PriceListPath() const { return priceList_; }
    QString FilePath(const QString& name) const { return dir_->filePath(name); }
    QString Folder() const { return dir_->path(); }

  private:
    std::shared_ptr<QTemporaryDir> dir_;
    QString catalogue_;
    QString priceList_;
};

// The settings of a run on the files through the Access form.
inline RunSettings SettingsFor(const TestFiles& files) {
    RunSettings s;
    s.vantoriaPath = files.CataloguePath();
    s.priceListPath = files.PriceListPath();
    return s;
}

// A run state on the files as the window's load leaves it, its settings those
// a window pointed at them would copy, its progress, findings and messages
// recorded.
class TestRun : public TestFiles {
  public:
    explicit TestRun(const TestFiles& files = TestFiles()) : TestFiles(files), state_(sink_) {
        LoadRunState(state_);
        state_.settings = SettingsFor(*this);
    }
    TestRun(const TestRun&) = delete;
    TestRun& operator=(const TestRun&) = delete;

    FormState& State() { return state_; }
    RecordingSink& Sink() { return sink_; }
    RunSettings& Settings() { return state_.settings; }

    // Opens both connections of the state on the files, as the command would,
    // and sets the brand and version.
    void OpenConnections(int brandId, const QString& version, bool odbc = false) {
        support::OpenConnections(state_, PriceListPath(), CataloguePath(), brandId, version, odbc);
    }

    // From now on the catalogue is reached through the SQL Server form, which
    // the test's odbcinst.ini sends to the SQLite ODBC driver.
    void UseSqlServerForm() {
        RunSettings& s = Settings();
        s.accessFile = false;
        s.server = QStringLiteral("srv");
        s.database = CataloguePath();
    }

  private:
    RecordingSink sink_;
    FormState state_;
};

}  // namespace support
