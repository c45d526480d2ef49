// A price list that cannot take writes stops the run before the catalogue
// takes any: the run writes the price list only after it rewrote the
// catalogue.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTemporaryDir>

#include "app/Transfer.h"
#include "core/FormState.h"
#include "core/RunError.h"
#include "core/RunSink.h"
#include "tests/fixtures/Databases.h"
#include "tests/support/ErrorOutput.h"
#include "tests/support/RunFiles.h"
#include "tests/support/TestWindow.h"

namespace {

using support::CatalogueRoute;
using support::RunFiles;

// A catalogue with part MD-1 and a price list whose table 1 changes it and
// adds NEW-1, with a row left in PriceListAll by an earlier run.
RunFiles BuildInput(const QString& folder) {
    const RunFiles f{folder + QStringLiteral("/Vantoria.accdb"),
                     folder + QStringLiteral("/PriceList.mdb")};
    fixtures::CreateVantoriaDb(f.catalogue);
    {
        fixtures::SqliteFile db(f.catalogue);
        fixtures::AddCataloguePart(
            db, 5, fixtures::OldPart(1, QStringLiteral("A"), QStringLiteral("MD-1"), "10", "9"));
        db.Insert(QStringLiteral("AltG5"), {0, 1, 0});
    }
    fixtures::CreatePriceListDb(f.priceList, {1});
    fixtures::SqliteFile db(f.priceList);
    fixtures::AddPriceRows(
        db, 1,
        {fixtures::PartRow(QStringLiteral("A"), QStringLiteral("MD-1"), {}, "150", "140"),
         fixtures::PartRow(QStringLiteral("A"), QStringLiteral("NEW-1"), {}, "20", "20")});
    db.Insert(QStringLiteral("PriceListAll"),
              fixtures::PriceValues(
                  fixtures::PartRow(QStringLiteral("A"), QStringLiteral("OLD-1"), {}, "5", "5")));
    return f;
}

// The probe on a price list opened on either engine with a one-second
// timeout: refused when the file is read-only or another connection holds its
// write lock, the refusal within the timeout; on a file that takes writes it
// writes nothing and leaves no lock behind.
TEST(PriceListWritable, ProbeRefusesAReadOnlyOrLockedFileAndWritesNothing) {
    enum class FileState { Writable, ReadOnly, Locked };
    for (const bool odbc : {false, true}) {
        for (const FileState state :
             {FileState::Writable, FileState::ReadOnly, FileState::Locked}) {
            SCOPED_TRACE(std::string(odbc ? "ODBC" : "embedded") + " file state " +
                         std::to_string(static_cast<int>(state)));
            QTemporaryDir dir;
            const RunFiles f = BuildInput(dir.path());
            if (state == FileState::ReadOnly) {
                support::MakeReadOnly(f.priceList);
            }
            SilentSink sink;
            FormState st{sink};
            st.cnPriceList().SetCommandTimeout(1);
            support::OpenFile(st.cnPriceList(), f.priceList, odbc);
            std::unique_ptr<fixtures::SqliteFile> other;
            if (state == FileState::Locked) {
                other = std::make_unique<fixtures::SqliteFile>(f.priceList);
                other->Exec(QStringLiteral("BEGIN IMMEDIATE"));
            }
            QElapsedTimer clock;
            clock.start();
            if (state == FileState::Writable) {
                EXPECT_NO_THROW(RequirePriceListWritable(st));
            } else {
                try {
                    RequirePriceListWritable(st);
                    ADD_FAILURE() << "the probe let an unwritable price list pass";
                } catch (const RunError& e) {
                    EXPECT_TRUE(e.Message().startsWith(QStringLiteral(
                        "The price list cannot be written, so nothing was written: ")))
                        << e.what();
                    EXPECT_EQ(e.Statement(),
                              QStringLiteral("Delete From PriceListAll Where 1 = 0"));
                }
                // The driver may wait its timeout twice over ODBC.
                EXPECT_LT(clock.elapsed(), 10'000);
            }
            EXPECT_FALSE(st.cnPriceList().InTransaction());
            st.cnPriceList().Close();
            other.reset();
            fixtures::SqliteFile db(f.priceList);
            EXPECT_EQ(db.Count(QStringLiteral("PriceListAll")), 1);
            if (state != FileState::ReadOnly) {
                // No lock stays behind.
                EXPECT_NO_THROW(db.Exec(QStringLiteral("BEGIN IMMEDIATE")));
                db.Exec(QStringLiteral("ROLLBACK"));
            }
        }
    }
}

// A whole press on a read-only price list, the catalogue on either route:
// the failure message, the refusal on the error output, and neither file
// changed.
TEST(PriceListWritable, ReadOnlyPriceListFailsThePressBeforeTheCatalogueChanges) {
    for (const CatalogueRoute route : {CatalogueRoute::Access, CatalogueRoute::SqlServer}) {
        SCOPED_TRACE(support::EngineOf(route));
        QTemporaryDir dir;
        const RunFiles f = BuildInput(dir.path());
        support::MakeReadOnly(f.priceList);
        const support::DatabaseDump catalogue = support::DumpDatabase(f.catalogue);
        const support::DatabaseDump priceList = support::DumpDatabase(f.priceList);
        support::ErrorOutput errors;
        EXPECT_EQ(support::PressUpDate(f, route), std::vector<QString>{support::kFailed});
        EXPECT_TRUE(errors.text().contains(QStringLiteral("The price list cannot be written")))
            << errors.text().toStdString();
        EXPECT_EQ(support::DumpDatabase(f.catalogue), catalogue);
        EXPECT_EQ(support::DumpDatabase(f.priceList), priceList);
    }
}

}  // namespace
