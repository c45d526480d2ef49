#pragma once

// A run state whose Vantoria connection is open on a fixture catalogue, in
// either group layout, for the link procedures.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <memory>
#include <set>
#include <utility>

#include "app/CatalogueProfiles.h"
#include "core/FormState.h"
#include "platform/ado/Connection.h"
#include "platform/ado/DbError.h"
#include "tests/fixtures/Databases.h"
#include "tests/fixtures/PaddedCatalogue.h"
#include "tests/support/StatementLog.h"
#include "tests/support/TestRun.h"

namespace linktest {

// The tables of one group layout.
struct Layout {
    QString version;
    int brandId;
    QString groups;     // AltG<B> or Pta_AltG_<NN>
    QString work;       // AltGX or Pta_AltGX
    QString catalogue;  // Pta<B> or Pta_<NN>
    bool perBrand;
};

inline Layout PerBrand(int brandId = 7) {
    const QString b = QString::number(brandId);
    return {QStringLiteral("V.31"),    brandId, QStringLiteral("AltG") + b, QStringLiteral("AltGX"),
            QStringLiteral("Pta") + b, true};
}

inline Layout Padded(const QString& version, int brandId = 7) {
    const QString code = fixtures::PaddedCode(version, brandId);
    return {version,
            brandId,
            QStringLiteral("Pta_AltG_") + code,
            QStringLiteral("Pta_AltGX"),
            QStringLiteral("Pta_") + code,
            false};
}

using Links = std::set<std::pair<int, int>>;

// One catalogue file, the fixture's own connection to it, and a run state
// whose cnADO2 is opened on it by Open().
class LinkDb {
  public:
    explicit LinkDb(Layout layout) : layout_(std::move(layout)) {
        path_ = dir_.filePath(QStringLiteral("Vantoria.accdb"));
        fixtures::CreateVantoriaDb(
            path_, {layout_.version, layout_.brandId, QStringLiteral("MITSUBISHI"), false});
        db_ = std::make_unique<fixtures::SqliteFile>(path_);
        if (!layout_.perBrand) {
            fixtures::AddPaddedLinkTables(*db_, layout_.version, layout_.brandId,
                                          QStringLiteral("MITSUBISHI"));
            // The group look-ups join the catalogue by PartID alone.
            db_->Create(
                {layout_.catalogue, {{QStringLiteral("PartID"), QStringLiteral("INTEGER")}}});
        }
    }

    const Layout& layout() const { return layout_; }
    fixtures::SqliteFile& db() { return *db_; }

    void AddParts(std::initializer_list<int> ids) {
        for (int id : ids) {
            if (layout_.perBrand) {
                fixtures::CataloguePart part;
                part.partId = id;
                part.PartNO = QStringLiteral("P%1").arg(id);
                fixtures::AddCataloguePart(*db_, layout_.brandId, part);
            } else {
                db_->Insert(layout_.catalogue, {id});
            }
        }
    }

    void AddLinks(std::initializer_list<std::pair<int, int>> links) {
        for (const auto& [part, alt] : links) {
            if (layout_.perBrand) {
                db_->Insert(layout_.groups, {0, part, alt});
            } else {
                db_->Insert(layout_.groups, {part, alt});
            }
        }
    }

    // The group rows as (PartID, AltID) pairs; a row stored twice shows as
    // a count above the set's size.
    Links GroupLinks() { return Pairs(layout_.groups, QStringLiteral("PartID, AltID")); }
    int64_t GroupRowCount() { return db_->Count(layout_.groups); }
    Links FacLinks() {
        return Pairs(QStringLiteral("FacD%1").arg(layout_.brandId),
                     QStringLiteral("PartID, FacID"));
    }

    Links Pairs(const QString& table, const QString& columns) {
        return db_->Pairs(QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM ") + table);
    }

    // Creates a run state and opens its cnADO2 on the file, with the brand and
    // version a run would have found: on the embedded engine through the
    // Access driver string, or through the ODBC driver.
    FormState& Open(bool odbc = false) {
        run_ = std::make_unique<support::TestRun>();
        FormState& st = run_->State();
        support::OpenFile(st.cnADO2(), path_, odbc);
        st.BrandInfo.ID = layout_.brandId;
        SelectProfile(st, layout_.version);
        return st;
    }

    support::RecordingSink& sink() { return run_->Sink(); }

  private:
    Layout layout_;
    QTemporaryDir dir_;
    QString path_;
    std::unique_ptr<fixtures::SqliteFile> db_;
    std::unique_ptr<support::TestRun> run_;
};

using support::StatementLog;

}  // namespace linktest
