#pragma once

// The two databases of a zero-padded catalogue ("P.66 (Bar)" or "P.68 (Bar)")
// with a run state on them, for the insertion, the update and whole transfers.
#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

#include "core/FormState.h"
#include "tests/fixtures/PaddedCatalogue.h"
#include "tests/support/CatalogueFile.h"
#include "tests/support/QStringPrint.h"

namespace support {

using Rows = std::vector<std::vector<QVariant>>;

inline const QString kP66 = QStringLiteral("P.66 (Bar)");
inline const QString kP68 = QStringLiteral("P.68 (Bar)");

class PaddedDb : public CatalogueFile {
  public:
    explicit PaddedDb(const QString& version, int brandId = 7)
        : version_(version), brand_(brandId) {
        CreateFiles(version, brandId);
    }

    const QString& Version() const { return version_; }
    int Brand() const { return brand_; }
    QString Code(int brandId) const { return fixtures::PaddedCode(version_, brandId); }
    // The brand's tables.
    QString Pta() const { return QStringLiteral("Pta_") + Code(brand_); }
    QString PtaAlt() const { return QStringLiteral("Pta_Alt_") + Code(brand_); }
    QString PtaAltG() const { return QStringLiteral("Pta_AltG_") + Code(brand_); }

    // Staged rows of the brand.
    void Stage(const std::vector<PriceRow>& rows) {
        for (PriceRow r : rows) {
            r.BrandID = brand_;
            Db().Insert(QStringLiteral("PriceList"),
                        fixtures::RowValues(columns::StagingTable(), r));
        }
    }
    // Rows of the price-list table 1.
    void AddPriceRows(const std::vector<PriceRow>& rows) {
        fixtures::SqliteFile db(run_.PriceListPath());
        fixtures::AddPriceRows(db, 1, rows);
    }
    void AddPart(const fixtures::PaddedPart& part, int tableBrandId = 0) {
        fixtures::AddPaddedPart(Db(), version_, tableBrandId == 0 ? brand_ : tableBrandId, part);
    }
    void SetCounter(const QString& name, int last) {
        Db().Insert(QStringLiteral("LastID"), {name, last});
    }
    // From now on the counter refuses to go beyond the number: its draws fail.
    void RefuseCounter(const QString& name, int beyond = 0) {
        Db().Exec(QStringLiteral("CREATE TRIGGER Refuse%1 BEFORE UPDATE ON LastID WHEN NEW.NameID "
                                 "= '%1' AND NEW.LastID > %2 BEGIN SELECT RAISE(ABORT, 'full'); "
                                 "END")
                      .arg(name)
                      .arg(beyond));
    }
    int Counter(const QString& name) {
        return Db()
            .Scalar(QStringLiteral("SELECT LastID FROM LastID WHERE NameID = '") + name +
                    QStringLiteral("'"))
            .toInt();
    }

    // The program's state as the command leaves it before the transfer, on
    // the embedded engine or through the SQLite ODBC driver.
    void Open(bool odbc = false) {
        CloseDb();
        if (run_.State().cnPriceList().State() == ado::adStateOpen) {
            run_.State().cnPriceList().Close();
        }
        run_.OpenConnections(brand_, version_, odbc);
        run_.State().CurrentTableLabel = QStringLiteral("1");
    }

    Rows Select(const QString& sql) { return Db().Rows(sql); }
    // One row, or an empty list when there is none or more than one.
    std::vector<QVariant> Row(const QString& sql) { return Db().OneRow(sql); }
    // Named columns of a part's row in the brand's table.
    std::vector<QVariant> Part(int partId, const QString& columns) {
        return ColumnsOfPart(Pta(), partId, columns);
    }
    // Every table of the catalogue file with its rows, in a fixed order: two
    // snapshots are equal when nothing changed in between.
    Rows Snapshot() {
        Rows all;
        for (const auto& t : Db().Rows(QStringLiteral(
                 "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"))) {
            const QString table = t[0].toString();
            all.push_back({table});
            QStringList order;
            for (qsizetype i = 1; i <= Db().ColumnNames(table).size(); ++i) {
                order << QString::number(i);
            }
            for (auto& r : Db().Rows(QStringLiteral("SELECT * FROM ") + table +
                                     QStringLiteral(" ORDER BY ") + order.join(u','))) {
                all.push_back(r);
            }
        }
        return all;
    }

  private:
    QString version_;
    int brand_;
};

}  // namespace support
