// Check pass 1: PriceListAll collects the new and changed rows of every
// price-list table.
#include <gtest/gtest.h>

#include "app/VersionBrand.h"
#include "check/PriceCheck.h"
#include "core/RunError.h"
#include "platform/ado/DbError.h"
#include "tests/check/CheckPassFixture.h"
#include "tests/fixtures/CheckTables.h"

namespace {

using checktest::CheckPassTest;

// Fills a price list and a catalogue, runs CollectPriceChanges on them and reads back what it
// copied into PriceListAll. The tests write their files first, then open the connections, and
// close them again before they read the copied rows straight from the file. Expected rows are the
// same PriceRow values that went into the list, so a copy is compared column by column. Status and
// part lines are recorded during the pass and compared as one text joined with "|", which pins
// their number and order too.
std::string Joined(const QStringList& texts) {
    return texts.join(u'|').toStdString();
}
using fixtures::Money;
using fixtures::PriceRow;

// A row with every one of its 34 values set apart, Thai texts and
// apostrophes included.
PriceRow FullRow(const char* kind, const char* partNo, const char* price, const char* sale) {
    // The %1 patterns number the alternatives and models, so two swapped columns cannot compare
    // equal. The apostrophes would break a copy that put the texts into its SQL unescaped.
    PriceRow r = fixtures::WithNumberedAltsAndModels(
        fixtures::PartRow(QString::fromLatin1(kind), QString::fromLatin1(partNo),
                          {.eName = QStringLiteral("O'RING SEAL"),
                           .tName = QStringLiteral(u"แหวนยาง 'โอ'"),
                           .description = QStringLiteral("it's new"),
                           .import = QStringLiteral("JP")},
                          price, sale, QStringLiteral("1,250.00"), QStringLiteral("99.50")),
        QStringLiteral("k%1"), QStringLiteral("ALT'%1"), QStringLiteral(u"รุ่น%1"));
    r.PartNew = r.PartNO + QStringLiteral("-N");
    r.FPartNew = r.PartNO + QStringLiteral("-F");
    return r;
}

std::vector<std::vector<QVariant>> PriceListAllRows(const QString& path) {
    fixtures::SqliteFile db(path);
    // SQLite hands out rising rowids, so this gives the rows in the order they were copied and the
    // tests can compare them by index.
    return db.Rows(QStringLiteral("Select * From PriceListAll Order By rowid"));
}

void ExpectSameRow(const std::vector<QVariant>& got, const PriceRow& expected) {
    const std::vector<QVariant> want = fixtures::PriceValues(expected);
    // Guards the indexing below; ASSERT leaves only this helper, and the calling test goes on.
    ASSERT_EQ(got.size(), want.size());
    for (size_t c = 0; c < want.size(); ++c) {
        // Compared as text, so a value passes whichever type the database hands it back in, as
        // long as it reads the same.
        EXPECT_EQ(got[c].toString(), want[c].toString()) << "column " << c + 1;
    }
}

TEST_F(CheckPassTest, CollectsExactlyTheNewAndChangedRows) {
    CreatePriceList({1});
    CreateCatalogue({Part(1, "A", "A-001", "100", "90"), Part(4, "A", "A-004", "100", "90"),
                     Part(5, "A", "A-005", "100", "90"), Part(6, "A", "A-006", "100", "90"),
                     Part(7, "A", "A-007", "100", "90")});
    // Three rows must come through: A-003 has no catalogue row, A-004 costs 120 against 100, and
    // A-005 keeps its price of 100 but has a sale of 95.5 against 90.
    const PriceRow fresh = FullRow("A", "A-003", "1250", "0.25");
    const PriceRow repriced = FullRow("A", "A-004", "120", "90");
    const PriceRow resold = FullRow("A", "A-005", "100", "95.5");
    AddRows(1, {FullRow("A", "A-001", "100", "90"),  // unchanged
                FullRow("A", "A-002", "0", "0"),     // skipped, though not catalogued
                fresh, repriced, resold, FullRow("A", "A-006", "100", "0"),  // list sale 0
                FullRow("A", "A-007", "0", "5")});  // list price 0, other price
    Open();

    CollectPriceChanges(St());

    ExpectRecordsetsClosed();
    EXPECT_EQ(St().cnADO2().State(), ado::adStateOpen);
    // Asked while the connections are still open, since it works on the run state and not on the
    // file.
    EXPECT_EQ(HasPriceChanges(St()), 1);
    CloseConnections();
    const auto rows = PriceListAllRows(Run().PriceListPath());
    // CreatePriceList left one STALE row in the table, so a pass that only appended would give
    // four.
    ASSERT_EQ(rows.size(), 3u) << "the row of the earlier run is gone";
    ExpectSameRow(rows[0], fresh);
    ExpectSameRow(rows[1], repriced);
    ExpectSameRow(rows[2], resold);
}

TEST_F(CheckPassTest, SamePartChangedInTwoTablesGivesTwoRows) {
    // The tables are given as 2, 1 on purpose: the rows below must still come out in the order of
    // the table numbers.
    CreatePriceList({2, 1});
    CreateCatalogue({Part(1, "B", "B-1", "10", "9")});
    // The catalogue has 10, so both 11 and 12 count as changes. The part is not merged across
    // tables; each table adds its own row.
    AddRows(1, {Row("B", "B-1", "11", "9")});
    AddRows(2, {Row("B", "B-1", "12", "9")});
    Open();

    CollectPriceChanges(St());

    EXPECT_EQ(St().TableNos.Count(), 2);
    CloseConnections();
    const auto rows = PriceListAllRows(Run().PriceListPath());
    ASSERT_EQ(rows.size(), 2u);
    // Index 30 is the price column of PriceListAll, counted from 0.
    EXPECT_EQ(rows[0][30].toDouble(), 11.0) << "table 1 first";
    EXPECT_EQ(rows[1][30].toDouble(), 12.0);
}

TEST_F(CheckPassTest, EmptyTableListStillEmptiesPriceListAll) {
    CreatePriceList({});
    CreateCatalogue({});
    Open();
    checktest::LineRecorder qty(Sink().status);

    CollectPriceChanges(St());

    EXPECT_EQ(St().TableNos.Count(), 0);
    EXPECT_EQ(HasPriceChanges(St()), 0);
    // With no rows to go through, the opening line is followed directly by the closing 100 % line.
    EXPECT_EQ(qty.Joined(), Joined({QStringLiteral(u"กำลังครวจสอบข้อมูล  MITSUBISHI"),
                                    QStringLiteral(u"กำลังตรวจสอบข้อมูล  MITSUBISHI  100 %")}));
    CloseConnections();
    EXPECT_TRUE(PriceListAllRows(Run().PriceListPath()).empty());
}

TEST_F(CheckPassTest, StatusAndPartLinesOfBothPasses) {
    CreatePriceList({3});
    CreateCatalogue({});
    PriceRow first = Row("K", "P-1", "10", "0");
    first.EName = QStringLiteral("SEAL");
    first.Model[0] = QStringLiteral("M1");
    first.Model[2] = QStringLiteral("M3");
    // Both prices are 0, so this row is skipped by the price check, yet it still counts in the
    // progress and gets its part line.
    PriceRow second = Row("", "P-2", "0", "0");
    second.EName = QStringLiteral("SEAL");
    second.TName = QStringLiteral(u"ซีล");
    AddRows(3, {first, second, Row("K", "P-3", "1", "1")});
    Open();
    // The two passes print the same lines except for the blanks before the bracket, one in the
    // first and two in the second.
    struct Pass {
        void (*run)(FormState&);
        const char16_t* beforeLeft;
    };
    for (const Pass& pass :
         {Pass{&CollectPriceChanges, u" ("}, Pass{&ReportPriceChanges, u"  ("}}) {
        // New recorders for each pass keep the lines of the first out of the comparison for the
        // second.
        checktest::LineRecorder qty(Sink().status);
        checktest::LineRecorder part(Sink().partLines);
        pass.run(St());
        const QString row =
            QStringLiteral(u"กำลังตรวจสอบข้อมูล  MITSUBISHI_3") + QString::fromUtf16(pass.beforeLeft);
        // The bracket holds the rows still to do and the percentage is cut, not rounded: after two
        // of three rows it is 66, not 67.
        EXPECT_EQ(qty.Joined(),
                  Joined({QStringLiteral(u"กำลังครวจสอบข้อมูล  MITSUBISHI"),
                          row + QStringLiteral("2)  33 %"), row + QStringLiteral("1)  66 %"),
                          row + QStringLiteral("0)  100 %"),
                          QStringLiteral(u"กำลังตรวจสอบข้อมูล  MITSUBISHI  100 %")}));
        // An empty kind drops its dash, TName wins over EName when both are set, and the empty
        // Model[1] leaves no gap between M1 and M3.
        EXPECT_EQ(part.Joined(),
                  Joined({QStringLiteral("K-P-1 - SEAL   M1, M3"), QStringLiteral(u"P-2 - ซีล   "),
                          QStringLiteral("K-P-3 -    ")}));
    }
}

// The copy writes its row once; a copy that writes nothing fails the run
// instead of repeating without end.
TEST_F(CheckPassTest, CopyThatWritesNoRowFails) {
    CreatePriceList({1});
    {
        fixtures::SqliteFile db(Run().PriceListPath());
        // Raise(Ignore) drops the insert without an error, so the copy seems to succeed and only
        // the missing row can tell. The trigger leaves deletes alone, which is why the STALE row
        // is still cleared.
        db.Exec(
            QStringLiteral("Create Trigger DropCopies Before Insert On PriceListAll "
                           "Begin Select Raise(Ignore); End"));
    }
    CreateCatalogue({});
    AddRows(1, {Row("A", "NEW-1", "10", "9")});
    Open();

    EXPECT_THROW(CollectPriceChanges(St()), RunError);
    CloseConnections();
    EXPECT_TRUE(PriceListAllRows(Run().PriceListPath()).empty());
}

TEST_F(CheckPassTest, ZeroPaddedCatalogueIsLookedUpByItsKey) {
    CreatePriceList({1});
    {
        fixtures::SqliteFile db(Run().CataloguePath());
        fixtures::CreatePricedPartTable(db, QStringLiteral("Pta_05"));
        fixtures::PricedPart p;
        p.brandId = 5;
        // "AB-12/34 5" with kind X becomes AB12345X and matches at equal prices, so it is not
        // collected. "AB-9" becomes AB9X, which the catalogue lacks, so it counts as new.
        p.FPartNO = QStringLiteral("AB12345X");
        p.Price = Money("30");
        p.Sale = Money("29");
        fixtures::AddPricedPart(db, QStringLiteral("Pta_05"), p);
    }
    AddRows(1, {Row("X", "AB-12/34 5", "30", "29"), Row("X", "AB-9", "30", "29")});
    Open(QStringLiteral("P.66 (Bar)"));

    CollectPriceChanges(St());

    CloseConnections();
    const auto rows = PriceListAllRows(Run().PriceListPath());
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][1].toString(), QStringLiteral("AB-9"));
}

// A BENZ build takes the part number from PartNew for the look-up; the copy
// still carries both columns as the list has them.
TEST_F(CheckPassTest, BenzLooksUpByPartNew) {
    CreatePriceList({1});
    // The numbers are crossed: OLD-1 is known only by its PartNew, and OLD-2 only by its PartNO. A
    // look-up by PartNO would collect exactly the wrong row of the two.
    CreateCatalogue({Part(1, "", "NEW-1", "10", "9"), Part(2, "", "OLD-2", "10", "9")});
    PriceRow known = Row("", "OLD-1", "10", "9");
    known.PartNew = QStringLiteral("NEW-1");
    PriceRow unknown = Row("", "OLD-2", "10", "9");
    unknown.PartNew = QStringLiteral("NEW-2");
    AddRows(1, {known, unknown});
    Open();
    // Has to follow Open, which sets the name to MITSUBISHI.
    St().BrandInfo.Name = QStringLiteral("BENZ");
    checktest::LineRecorder part(Sink().partLines);

    CollectPriceChanges(St());

    EXPECT_EQ(part.Joined(),
              Joined({QStringLiteral("NEW-1 -    "), QStringLiteral("NEW-2 -    ")}));
    CloseConnections();
    const auto rows = PriceListAllRows(Run().PriceListPath());
    ASSERT_EQ(rows.size(), 1u);
    ExpectSameRow(rows[0], unknown);
}

}  // namespace
