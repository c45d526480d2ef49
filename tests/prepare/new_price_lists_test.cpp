// Merging the newer price list into the raw table, and applying it to the
// numbered price tables.
#include <gtest/gtest.h>

#include "core/RunError.h"
#include "core/mduValue.h"
#include "platform/ado/DbError.h"
#include "prepare/NewPriceLists.h"
#include "tests/prepare/PrepareFixture.h"

namespace {

using preparetest::PrepareTest;
using preparetest::U;

const QString kNewList = QStringLiteral("PriceList_New");
const QString kRaw1 = QStringLiteral("PriceNew_1");
// A raw row's key and its four prices, as text.
const QString kPrices = QStringLiteral(
    "Kind || ':' || PartNO || ':' || Price || ':' || DisPrice || ':' || Sale || ':' || DisSale");

// Builds a row whose TName is derived from its part number, which makes the texts of the part line
// predictable. The two discount texts are empty unless given.
PriceRow Priced(const char* kind, const char* partNo, const char* price, const char* sale,
                const char* disPrice = "", const char* disSale = "") {
    return fixtures::PartRow(U(kind), U(partNo), {.tName = U("ชื่อ ") + U(partNo)}, price, sale,
                             U(disPrice), U(disSale));
}

// Writes the columns of columns::PriceTable() to PriceList_New; a row that needs Nulls has to be
// inserted separately with fewer columns.
void AddNewListRows(fixtures::SqliteFile& db, const std::vector<PriceRow>& rows) {
    fixtures::AddRows(db, kNewList, columns::PriceTable(), rows);
}

class MergeNewListTest : public PrepareTest, public ::testing::WithParamInterface<bool> {};

TEST_P(MergeNewListTest, MergesNewerPricesCopiesNewPartsAndPassesOverBlankNumbers) {
    CreatePriceList({1}, {2});
    fixtures::AddRawRows(
        Db(), 1,
        {Priced("1", "AB1", "100", "110", "old", "olds"),
         Priced("1", "CD2", "50", "55", "keep", "keeps"), Priced("1", "GH5", "60", "60"),
         Priced("2", "GH5", "61", "61"), Priced("1", "", "1", "1", "none")});
    PriceRow copied = preparetest::FullRow(QStringLiteral("EF3"));
    copied.Kind = QStringLiteral("1");
    AddNewListRows(Db(), {Priced("1", "AB1", "120", "130", "dp", "ds"),
                          Priced("1", "CD2", "50", "55", "other", "others"), copied,
                          Priced("", "GH5", "70", "75", "g", "gs"),
                          Priced("1", "   ", "999", "999", "blank")});
    // A Null in PriceList_New is filled before the read.
    Db().Insert(kNewList, {QStringLiteral("Kind"), QStringLiteral("PartNO")},
                {QStringLiteral("3"), QStringLiteral("NULLS")});
    const int64_t lastId =
        Db().Scalar(QStringLiteral("SELECT MAX(ID) FROM PriceNew_1")).toLongLong();
    Open(QStringLiteral("MITSUBISHI"), GetParam());

    MergeNewPriceList(St());
    ExpectRecordsetsClosed();

    EXPECT_EQ(Column(kRaw1, kPrices, QStringLiteral("ID")),
              (QStringList{"1:AB1:120.0:dp:130.0:ds", "1:CD2:50.0:keep:55.0:keeps",
                           "1:GH5:70.0:g:75.0:gs", "2:GH5:70.0:g:75.0:gs", "1::1.0:none:1.0:",
                           "1:EF3:1250.5:1,250.50:99.5:dis-", "3:NULLS:0.0::0.0:"}));
    // The copy carries every column of the newer row; ID, PartNew and FPartNO
    // take the table's defaults.
    ExpectRawRow(kRaw1, QStringLiteral("PartNO = 'EF3'"), copied, lastId,
                 {QStringLiteral("PartNew"), QStringLiteral("FPartNO")});
    // An update changes the four prices only.
    EXPECT_EQ(Column(kRaw1, QStringLiteral("TName"), QStringLiteral("ID")).front(), U("ชื่อ AB1"));
    EXPECT_EQ(Count(kNewList, QStringLiteral("EName IS NULL OR Price IS NULL")), 0);
    EXPECT_EQ(Count(kNewList, QStringLiteral("PartNew IS NULL")), 1);
    ASSERT_EQ(Arrays().RawRows.Count(), 6);
    EXPECT_EQ(Arrays().RawRows[0].PartNO, QStringLiteral("   "));
    EXPECT_EQ(Arrays().RawRows[0].ModelText, QString());

    const QStringList status = StatusLine().Texts();
    ASSERT_EQ(status.size(), 12);
    EXPECT_EQ(status[0], U("กำลังดึงข้อมูลมาแก้  (5)  16 %"));
    EXPECT_EQ(status[5], U("กำลังดึงข้อมูลมาแก้  (0)  100 %"));
    EXPECT_EQ(status[6], U("กำลังแก้ไขราคา  (5)  16 %"));
    EXPECT_EQ(status[11], U("กำลังแก้ไขราคา  (0)  100 %"));
    EXPECT_TRUE(PartLine().Texts().contains(U("GH5  ชื่อ GH5  "))) << PartLine().Joined();
    EXPECT_TRUE(
        PartLine().Texts().contains(U("1-EF3  ผ้า'เบรก  ") + mduValue::JoinModels(copied.Model)))
        << PartLine().Joined();

    // A second merge finds every price in place.
    const QStringList before = Column(kRaw1, QStringLiteral("ID || ':' || ") + kPrices);
    MergeNewPriceList(St());
    EXPECT_EQ(Column(kRaw1, QStringLiteral("ID || ':' || ") + kPrices), before);
}

INSTANTIATE_TEST_SUITE_P(Engines, MergeNewListTest, ::testing::Values(false, true),
                         [](const auto& info) {
                             return std::string(info.param ? "Odbc" : "Embedded");
                         });

// Prices a REAL column holds that no four-decimal literal equals, or that
// does, each as an SQL expression.
const char* const kRealPrices[] = {"0.1 + 0.2", "12.34567", "2.00015", "19.99", "1234.56 * 1.07"};

TEST_P(MergeNewListTest, CompletesOnRealPricesAndComparesThemAsCurrency) {
    CreatePriceList({1}, {1});
    // For each price: a new part (N), a part held at other prices (U), one
    // held at the same REAL prices with another DisPrice (S), and a new part
    // listed twice at different prices (D).
    std::vector<PriceRow> newer;
    std::vector<PriceRow> held;
    for (int i = 0; i < 5; ++i) {
        const std::string n = std::to_string(i);
        for (const char* prefix : {"N", "U", "S", "D", "D"}) {
            newer.push_back(Priced("1", (prefix + n).c_str(), "0", "0", "newer", "newers"));
        }
        held.push_back(Priced("1", ("U" + n).c_str(), "1", "1", "old", "olds"));
        held.push_back(Priced("1", ("S" + n).c_str(), "0", "0", "kept", "kepts"));
    }
    // One new part without a kind: its copy spells "Disprice".
    newer.push_back(Priced("", "E0", "0", "0", "newer", "newers"));
    AddNewListRows(Db(), newer);
    fixtures::AddRawRows(Db(), 1, held);
    for (int i = 0; i < 5; ++i) {
        const QString price = QString::fromLatin1(kRealPrices[i]);
        const QString sale = QString::fromLatin1(kRealPrices[(i + 1) % 5]);
        const QString n = QString::number(i);
        for (const QString& table : {kNewList, kRaw1}) {
            Db().Exec(QStringLiteral("UPDATE %1 SET Price = %2, Sale = %3 WHERE PartNO IN "
                                     "('U%4', 'S%4')")
                          .arg(table, price, sale, n));
        }
        Db().Exec(
            QStringLiteral("UPDATE %1 SET Price = 1, Sale = 1 WHERE PartNO = 'U%2'").arg(kRaw1, n));
        Db().Exec(QStringLiteral("UPDATE %1 SET Price = %2, Sale = %3 WHERE PartNO IN ('N%4', "
                                 "'D%4', 'E0')")
                      .arg(kNewList, price, sale, n));
        // The second listing of D at other prices.
        Db().Exec(QStringLiteral("UPDATE %1 SET Price = Price + 1 WHERE rowid = (SELECT "
                                 "MAX(rowid) FROM %1 WHERE PartNO = 'D%2')")
                      .arg(kNewList, n));
    }
    Open(QStringLiteral("MITSUBISHI"), GetParam());

    ASSERT_NO_THROW(MergeNewPriceList(St()));
    ExpectRecordsetsClosed();
    CloseConnection();

    // Copied rows hold the newer list's prices exactly, each row its own: a
    // key listed twice keeps both prices.
    const QString copiedExactly = QStringLiteral(
        "SELECT COUNT(*) FROM PriceNew_1 r JOIN PriceList_New l ON r.Kind = l.Kind AND "
        "r.PartNO = l.PartNO AND r.Price = l.Price AND r.Sale = l.Sale AND r.DisPrice = "
        "l.DisPrice WHERE r.PartNO LIKE 'N%' OR r.PartNO LIKE 'D%' OR r.PartNO = 'E0'");
    EXPECT_EQ(Db().Scalar(copiedExactly).toInt(), 5 + 10 + 1);
    EXPECT_EQ(Count(kRaw1, QStringLiteral("PartNO LIKE 'D%'")), 10);
    // Updated rows hold the prices as currency, four decimals.
    EXPECT_EQ(Count(kRaw1, QStringLiteral("PartNO LIKE 'U%' AND DisPrice = 'newer' AND Price = "
                                          "round(Price, 4) AND Sale = round(Sale, 4)")),
              5);
    EXPECT_EQ(Db().Scalar(QStringLiteral(
                              "SELECT COUNT(*) FROM PriceNew_1 r JOIN PriceList_New l ON r.PartNO "
                              "= l.PartNO WHERE r.PartNO LIKE 'U%' AND abs(r.Price - l.Price) < "
                              "0.00006 AND abs(r.Sale - l.Sale) < 0.00006"))
                  .toInt(),
              5);
    // The same prices, though no literal equals them: left alone.
    EXPECT_EQ(Column(kRaw1, QStringLiteral("DisPrice"), QStringLiteral("ID"))
                  .filter(QStringLiteral("kept"))
                  .size(),
              5);
    EXPECT_EQ(Count(kRaw1), 10 + 5 + 10 + 1);

    // A second merge finds every price in place.
    const QString prices = QStringLiteral(
        "ID || ':' || PartNO || ':' || printf('%.17g', Price) || ':' || printf('%.17g', Sale) || "
        "':' || DisPrice");
    const QStringList before = Column(kRaw1, prices);
    Open(QStringLiteral("MITSUBISHI"), GetParam());
    MergeNewPriceList(St());
    CloseConnection();
    EXPECT_EQ(Column(kRaw1, prices), before);
}

// One way for a merge to fail at the part GH4, together with what the error and the table must
// show afterwards.
struct StopCase {
    const char* name;
    // May be empty; the error message then must not mention a kind.
    const char* kind;
    const char* stored;  // PartNO as PriceList_New stores it
    bool held;           // PriceNew_1 holds the part at another price
    bool firstBefore;    // the first part sorts before it
    // The words the error message must end with.
    const char* step;
};

void PrintTo(const StopCase& c, std::ostream* os) {
    *os << c.name;
}

class MergeStopTest : public PrepareTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(MergeStopTest, AMergeThatCannotTakeStopsWithTheKeyAndTheStep) {
    const StopCase& c = GetParam();
    CreatePriceList({1}, {1});
    if (c.held) {
        fixtures::AddRawRows(Db(), 1, {Priced("1", "GH4", "10", "10")});
        Db().Exec(
            QStringLiteral("CREATE TRIGGER put_back AFTER UPDATE OF Price ON PriceNew_1 "
                           "BEGIN UPDATE PriceNew_1 SET Price = OLD.Price WHERE ID = NEW.ID; END"));
    }
    AddNewListRows(Db(), {Priced("1", "AA0", "5", "5"), Priced(c.kind, c.stored, "20", "20"),
                          Priced("1", "ZZ9", "7", "7")});
    Open();

    try {
        MergeNewPriceList(St());
        FAIL() << "the merge did not stop";
    } catch (const RunError& e) {
        EXPECT_TRUE(e.Message().contains(kRaw1)) << e.what();
        EXPECT_TRUE(e.Message().contains(QStringLiteral("PartNO 'GH4'"))) << e.what();
        EXPECT_EQ(e.Message().contains(QStringLiteral("Kind '1'")), *c.kind != '\0') << e.what();
        EXPECT_TRUE(e.Message().contains(QString::fromLatin1(c.step))) << e.what();
    }
    ExpectRecordsetsClosed();
    // What came before it stays merged; the part after it was not reached.
    EXPECT_EQ(Count(kRaw1, QStringLiteral("PartNO = 'AA0'")), c.firstBefore ? 1 : 0);
    EXPECT_EQ(Count(kRaw1, QStringLiteral("PartNO = 'ZZ9'")), 0);
}

INSTANTIATE_TEST_SUITE_P(Steps, MergeStopTest,
                         ::testing::Values(
                             // " GH4" sorts first; the copy looks for "GH4" and finds no row.
                             StopCase{"Copy", "1", " GH4", false, false, "the copy added no row"},
                             StopCase{"Update", "", "GH4", true, true,
                                      "after the price update its first row holds Price 10 and "
                                      "Sale 20, not Price 20 and Sale 20"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A row of the numbered tables or of PriceList_New, found by FPartNew.
PriceRow Listed(const char* kind, const char* partNo, const char* fPartNew, const char* price) {
    // The one price serves as both Price and Sale. EName is fixed to "stored name" so that an
    // update which overwrote it would be visible.
    PriceRow r = Priced(kind, partNo, price, price, "d", "s");
    r.FPartNew = QString::fromUtf8(fPartNew);
    r.PartNew = r.PartNO;
    r.EName = QStringLiteral("stored name");
    return r;
}

class ApplyNewPricesTest : public PrepareTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ApplyNewPricesTest, UpdatesTheFirstTableHoldingAPartAndAddsNewOnesToTheLast) {
    CreatePriceList({3, 1, 2}, {1});
    fixtures::AddPriceRows(Db(), 1,
                           {Listed("1", "FX-1", "FX1", "10"), Listed("1", "OLDB", "", "5")});
    fixtures::AddPriceRows(Db(), 2,
                           {Listed("1", "FX-1", "FX1", "11"), Listed("1", "K9", "K9", "12"),
                            Listed("2", "K-9", "K9", "13")});
    fixtures::AddPriceRows(Db(), 3, {Listed("1", "K9", "K9", "14")});
    PriceRow fresh = preparetest::FullRow(QStringLiteral(" NEW-1 "));
    PriceRow fx = Listed(" 1 ", "FX-1", " FX1 ", "20");
    fx.DisPrice = QStringLiteral(" 2'0 ");
    fx.EName = QStringLiteral("newer name");
    AddNewListRows(Db(), {fx, Listed("", "K9", "K9", "30"), Listed("1", "B1", "", "40"),
                          Listed("1", "B2", "  ", "41"), Listed("1", "", "EMPTY", "42"), fresh});
    Open(QStringLiteral("MITSUBISHI"), GetParam());

    ApplyNewPrices(St());
    ExpectRecordsetsClosed();

    const QString priced = QStringLiteral(
        "Kind || ':' || PartNO || ':' || Price || ':' || "
        "DisPrice || ':' || Sale || ':' || EName");
    EXPECT_EQ(Column(QStringLiteral("PriceList_1"), priced),
              (QStringList{"1:FX-1:20.0: 2'0 :20.0:stored name", "1:OLDB:5.0:d:5.0:stored name"}));
    EXPECT_EQ(Column(QStringLiteral("PriceList_2"), priced),
              (QStringList{"1:FX-1:11.0:d:11.0:stored name", "1:K9:30.0:d:30.0:stored name",
                           "2:K-9:30.0:d:30.0:stored name"}));
    // Table 3 holds K9 too, but table 2 came first; the new part is added
    // whole, as read.
    EXPECT_EQ(Column(QStringLiteral("PriceList_3"), QStringLiteral("PartNO")),
              (QStringList{"K9", " NEW-1 "}));
    EXPECT_EQ(Column(QStringLiteral("PriceList_3"), QStringLiteral("Price")).front(),
              QStringLiteral("14"));
    ExpectRow(QStringLiteral("PriceList_3"), QStringLiteral("PartNO = ' NEW-1 '"), fresh);
    ASSERT_EQ(St().TableNos.Count(), 3);
    EXPECT_EQ(St().TableNos[0], 1);
    EXPECT_EQ(St().TableNos[2], 3);
    ASSERT_EQ(Arrays().RawRows.Count(), 6);
    EXPECT_EQ(Arrays().RawRows[0].PartNO, QString());

    const QStringList status = StatusLine().Texts();
    ASSERT_EQ(status.size(), 6);
    EXPECT_EQ(status.front(), U("กำลังแก้ไขราคา  (5)  16 %"));
    EXPECT_EQ(status.back(), U("กำลังแก้ไขราคา  (0)  100 %"));
}

TEST_P(ApplyNewPricesTest, ANullInTheNewerListNamesItsRowAndKeepsTheCause) {
    CreatePriceList({1}, {1});
    fixtures::AddPriceRows(Db(), 1, {Listed("1", "A1", "A1", "1")});
    AddNewListRows(Db(), {Listed("1", "A1", "A1", "2")});
    // FPartNew, the first Null the read meets.
    Db().Insert(kNewList,
                {QStringLiteral("Kind"), QStringLiteral("PartNO"), QStringLiteral("PartNew")},
                {QStringLiteral("2"), QStringLiteral("B1"), QString()});
    Open(QStringLiteral("MITSUBISHI"), GetParam());

    try {
        ApplyNewPrices(St());
        FAIL() << "the Null was read";
    } catch (const ado::DbError& e) {
        EXPECT_EQ(e.Message(),
                  QStringLiteral("PriceList_New row Kind '2' and PartNO 'B1' (row 2 of the read): "
                                 "Field 'FPartNew': invalid use of Null (value: Null)"));
    }
    ExpectRecordsetsClosed();
    EXPECT_EQ(Column(QStringLiteral("PriceList_1"), QStringLiteral("Price")), QStringList{"1"});
}

INSTANTIATE_TEST_SUITE_P(Engines, ApplyNewPricesTest, ::testing::Values(false, true),
                         [](const auto& info) {
                             return std::string(info.param ? "Odbc" : "Embedded");
                         });

TEST_F(PrepareTest, ApplyNewPricesStopsAtAnEmptyListAndFailsOnANullInTheNewerList) {
    CreatePriceList({1}, {1});
    fixtures::AddPriceRows(Db(), 1, {Listed("1", "A1", "A1", "1")});
    AddNewListRows(Db(), {Listed("1", "A1", "A1", "2")});
    // The price table itself stays, with a newer price waiting for A1; emptying the count table
    // alone must be enough to make the call do nothing.
    Db().Exec(QStringLiteral("DELETE FROM PriceList_Count"));
    Open();
    St().TableNos.Reset(1);
    // A marker that shows whether the list of table numbers was rebuilt.
    St().TableNos[0] = 9;

    ApplyNewPrices(St());

    EXPECT_EQ(St().TableNos[0], 9);
    EXPECT_TRUE(StatusLine().Texts().isEmpty());
    EXPECT_EQ(Column(QStringLiteral("PriceList_1"), QStringLiteral("Price")), QStringList{"1"});

    // PriceList_New's Nulls are not filled here: PartNew is Null.
    Db().Exec(QStringLiteral("INSERT INTO PriceList_Count VALUES (1)"));
    Db().Insert(kNewList, {QStringLiteral("PartNO")}, {QStringLiteral("B1")});
    EXPECT_THROW(ApplyNewPrices(St()), ado::DbError);
    ExpectRecordsetsClosed();
    // A1 had a valid newer price of 2 but still costs 1, so the failing read comes before the
    // first price is written.
    EXPECT_EQ(Column(QStringLiteral("PriceList_1"), QStringLiteral("Price")), QStringList{"1"});
}

}  // namespace
