#pragma once

// A run state with its two connections open on fixture files, as the run
// leaves them before the change check.
#include <gtest/gtest.h>

#include "core/FormState.h"
#include "tests/fixtures/Databases.h"
#include "tests/support/TestRun.h"

namespace checktest {

using support::LineRecorder;

class CheckPassTest : public ::testing::Test {
  protected:
    FormState& St() { return run_.State(); }
    support::TestRun& Run() { return run_; }
    support::RecordingSink& Sink() { return run_.Sink(); }

    // The price-list file with the given tables; PriceListAll holds one row
    // of an earlier run.
    void CreatePriceList(const std::vector<int>& tableNos) {
        fixtures::CreatePriceListDb(run_.PriceListPath(), tableNos);
        fixtures::SqliteFile db(run_.PriceListPath());
        fixtures::PriceRow stale = EmptyRow();
        stale.PartNO = QStringLiteral("STALE");
        db.Insert(QStringLiteral("PriceListAll"), fixtures::PriceValues(stale));
    }

    // A first-series catalogue of brand 5 with the given parts.
    void CreateCatalogue(const std::vector<fixtures::CataloguePart>& parts) {
        fixtures::CreateVantoriaDb(run_.CataloguePath());
        fixtures::SqliteFile db(run_.CataloguePath());
        for (const auto& p : parts) {
            fixtures::AddCataloguePart(db, 5, p);
        }
    }

    void AddRows(int tableNo, const std::vector<fixtures::PriceRow>& rows) {
        fixtures::SqliteFile db(run_.PriceListPath());
        fixtures::AddPriceRows(db, tableNo, rows);
    }

    void Open(const QString& version = QStringLiteral("V.31"), int brandId = 5) {
        run_.OpenConnections(brandId, version);
        St().BrandInfo.Name = QStringLiteral("MITSUBISHI");
    }

    // Closes both connections, so that the files are read as they stand.
    void CloseConnections() {
        if (St().cnPriceList().State() == ado::adStateOpen) {
            St().cnPriceList().Close();
        }
        if (St().cnADO2().State() == ado::adStateOpen) {
            St().cnADO2().Close();
        }
    }

    void ExpectRecordsetsClosed() {
        EXPECT_EQ(St().rsPriceList().State(), ado::adStateClosed);
        EXPECT_EQ(St().rsADO2().State(), ado::adStateClosed);
        EXPECT_EQ(St().rsADO2Inner().State(), ado::adStateClosed);
    }

    // A row of empty texts and zero prices (the fixture writes an unset text
    // as the empty text).
    static fixtures::PriceRow EmptyRow() { return {}; }

    static fixtures::PriceRow Row(const char* kind, const char* partNo, const char* price,
                                  const char* sale) {
        return fixtures::PartRow(QString::fromLatin1(kind), QString::fromLatin1(partNo), {}, price,
                                 sale);
    }

    static fixtures::CataloguePart Part(int id, const char* kind, const char* partNo,
                                        const char* price, const char* sale) {
        fixtures::CataloguePart p;
        p.partId = id;
        p.Kind = QString::fromLatin1(kind);
        p.PartNO = QString::fromLatin1(partNo);
        p.Price = fixtures::Money(price);
        p.Sale = fixtures::Money(sale);
        return p;
    }

  private:
    support::TestRun run_;
};

}  // namespace checktest
