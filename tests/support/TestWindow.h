#pragma once

// A real window offscreen, pointed at fixture databases in a temporary folder.
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <memory>

#include "app/CatalogueProfiles.h"
#include "app/frmQuorvel.h"
#include "core/FormState.h"
#include "platform/forms/MsgBox.h"
#include "tests/fixtures/Databases.h"
#include "tests/fixtures/VersionCatalogue.h"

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

class TestWindow {
  public:
    TestWindow() : window_(std::make_unique<frmQuorvel>()) {
        catalogue_ = dir_.filePath(QStringLiteral("Vantoria.accdb"));
        priceList_ = dir_.filePath(QStringLiteral("PriceList.mdb"));
        window_->txtDataVantoria->setText(catalogue_);
        window_->txtPriceList->setText(priceList_);
    }

    frmQuorvel& Window() { return *window_; }
    FormState& State() { return window_->State(); }
    const QString& CataloguePath() const { return catalogue_; }
    const QString& PriceListPath() const { return priceList_; }
    QString FilePath(const QString& name) const { return dir_.filePath(name); }

    // Presses "UpDate" with every message box recorded and answered.
    std::vector<forms::RecordedMessage> Press() {
        forms::ScopedMessageRecorder recorder;
        window_->cmdUpDate->click();
        return recorder.Messages();
    }

    // Opens both connections of the state on the fixture files, as the
    // command would, and sets the brand and version.
    void OpenConnections(int brandId, const QString& version, bool odbc = false) {
        support::OpenConnections(State(), priceList_, catalogue_, brandId, version, odbc);
    }

    // From now on a press reaches the catalogue through the SQL Server form,
    // which the test's odbcinst.ini sends to the SQLite ODBC driver.
    void UseSqlServerForm() {
        window_->optSQL->click();
        window_->txtServer->setText(QStringLiteral("srv"));
        window_->txtdbq->setText(catalogue_);
    }

  private:
    QTemporaryDir dir_;
    QString catalogue_;
    QString priceList_;
    std::unique_ptr<frmQuorvel> window_;
};

// A window and a direct handle on its catalogue file.
class CatalogueFile {
  public:
    TestWindow& Window() { return w_; }
    FormState& State() { return w_.State(); }

    // The program's connection is closed first, so that everything it wrote
    // is visible and nothing of it holds a lock.
    fixtures::SqliteFile& Db() {
        if (w_.State().cnADO2().State() == ado::adStateOpen) {
            w_.State().cnADO2().Close();
        }
        if (!db_) {
            db_ = std::make_unique<fixtures::SqliteFile>(w_.CataloguePath());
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
        fixtures::CreatePriceListDb(w_.PriceListPath(), {1});
        fixtures::CatalogueOptions o;
        o.version = version;
        o.brandId = brandId;
        fixtures::CreateCatalogueOfVersion(w_.CataloguePath(), o);
    }

    TestWindow w_;

  private:
    std::unique_ptr<fixtures::SqliteFile> db_;
};

inline std::vector<QString> Texts(const std::vector<forms::RecordedMessage>& messages) {
    std::vector<QString> texts;
    for (const auto& m : messages) {
        texts.push_back(m.text);
    }
    return texts;
}

}  // namespace support
