// The two load passes: the rows of the price-list tables and of PriceListAll
// handed to the existing-part update, the progress lines, and the insertion
// after each table. The members are recording stand-ins: the update stages
// every item as a real member stages a part the catalogue lacks, and the
// insertion consumes the brand's staged rows through the staged-row queue.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDate>
#include <QLineEdit>

#include "app/Dispatch.h"
#include "app/LoadPass.h"
#include "core/Connections.h"
#include "core/Progress.h"
#include "core/StagedRows.h"
#include "core/mduDate.h"
#include "platform/ado/DbError.h"
#include "platform/ado/SqlLiteral.h"
#include "platform/forms/Yield.h"
#include "tests/fixtures/Databases.h"
#include "tests/support/TestRun.h"

namespace {

using fixtures::Money;
using fixtures::PriceRow;
using fixtures::SqliteFile;

// Holds what the window showed and what day the run used at the moment of the call. Status and
// part line are overwritten by later rows, so a test could not check them after the pass.
struct UpdateCall {
    PriceRow item;
    QString status;
    QString partLine;
    int32_t todayNo = 0;
};
std::vector<UpdateCall> g_updates;
// Per insertion call: its table number and the staged rows it consumed,
// each as "<kind>-<part number>/<first alternate>".
std::vector<std::pair<int16_t, std::vector<QString>>> g_inserts;

int16_t StageEveryItem(FormState& st, const PriceRow& item) {
    g_updates.push_back({item, support::RecordingSinkOf(st).Status(),
                         support::RecordingSinkOf(st).PartLine(), mduDate::TodayNumber()});
    QString sql = QStringLiteral("Insert Into PriceList Values (") + ado::SqlInt(st.BrandInfo.ID) +
                  u',' + ado::SqlText(item.PartNO) + u',' + ado::SqlText(item.Kind);
    for (const AltPair& a : item.Alt) {
        sql += u',' + ado::SqlText(a.AltNO) + u',' + ado::SqlText(a.AKind);
    }
    sql += u',' + ado::SqlText(item.EName) + u',' + ado::SqlText(item.TName);
    for (const QString& m : item.Model) {
        sql += u',' + ado::SqlText(m);
    }
    sql += u',' + ado::SqlText(item.Description) + u',' + ado::SqlText(item.Import) + u',' +
           ado::SqlMoney(item.Price) + u',' + ado::SqlText(item.DisPrice) + u',' +
           ado::SqlMoney(item.Sale) + u',' + ado::SqlText(item.DisSale) + u')';
    st.cnADO2().Execute(sql);
    return 1;
}

// An entry is recorded even when no row was staged, so the tests can tell an insertion that found
// nothing from one that never ran.
void ConsumeStagedRows(FormState& st, int16_t tableNo) {
    std::vector<QString> parts;
    ReopenMainDb(st);
    StagedRowQueue queue(st);
    queue.CountStagedParts();
    while (queue.OpenStagedParts() == 1) {
        ado::Recordset& rs = st.rsPriceList();
        const QString kind = rs.Fields("Kind").Text();
        const QString partNo = rs.Fields("PartNO").Text();
        parts.push_back(kind + u'-' + partNo + u'/' + rs.Fields("AltNO_1").Text());
        rs.Close();
        // The delete must come before the next OpenStagedParts, because the queue raises an error
        // when it meets the same row again. A blank kind is matched as empty text, so other kinds
        // of the number stay.
        st.cnADO2().Execute(QStringLiteral("Delete From PriceList Where BrandID = ") +
                            ado::SqlInt(st.BrandInfo.ID) + QStringLiteral(" And PartNO = ") +
                            ado::SqlText(partNo) + QStringLiteral(" And Kind = ") +
                            ado::SqlText(kind));
    }
    g_inserts.emplace_back(tableNo, parts);
}

PriceRow Row(const QString& kind, const QString& partNo,
             const QString& tname = QStringLiteral("NAME")) {
    return fixtures::PartRow(kind, partNo, {.tName = tname}, "100", "90");
}

std::vector<QVariant> StagedRow(int brandId, const QString& partNo) {
    const QString blank = QStringLiteral("");
    std::vector<QVariant> row = {brandId, partNo, blank};
    for (int i = 0; i < 26; ++i) {
        row.emplace_back(blank);
    }
    for (const QVariant& v : {QVariant(1.0), QVariant(blank), QVariant(1.0), QVariant(blank)}) {
        row.push_back(v);
    }
    return row;
}

std::vector<QString> PartNumbers() {
    std::vector<QString> out;
    for (const UpdateCall& c : g_updates) {
        out.push_back(KindPartText(c.item.Kind, c.item.PartNO, QStringLiteral("-")));
    }
    return out;
}

// A test first creates the price list with PriceList, may add rows with PriceListAll, which needs
// that file, and then calls Open. Rows put into the catalogue by hand also go in before Open.
// SetUp fixes the day so that the day number recorded with each call has a known value.
class LoadPass : public ::testing::Test {
  protected:
    void SetUp() override {
        g_updates.clear();
        g_inserts.clear();
        mduDate::SetTodayForTesting(QDate(2023, 10, 1));
        fixtures::CreateVantoriaDb(w.CataloguePath());
    }
    void TearDown() override { mduDate::SetTodayForTesting(QDate()); }

    void PriceList(const std::vector<int>& tableNos,
                   const std::vector<std::pair<int, std::vector<PriceRow>>>& rows) {
        fixtures::CreatePriceListDb(w.PriceListPath(), tableNos);
        SqliteFile db(w.PriceListPath());
        for (const auto& [n, r] : rows) {
            fixtures::AddPriceRows(db, n, r);
        }
    }
    void PriceListAll(const std::vector<PriceRow>& rows) {
        SqliteFile db(w.PriceListPath());
        for (const PriceRow& r : rows) {
            db.Insert(QStringLiteral("PriceListAll"), fixtures::PriceValues(r));
        }
    }
    void Open() { w.OpenConnections(5, QStringLiteral("V.31")); }
    QString Status() { return w.Sink().Status(); }
    int64_t CountIn(const QString& table, const QString& where) {
        SqliteFile db(w.CataloguePath());
        return db.Count(table, where);
    }

    support::TestRun w;
    dispatch::testing::ScopedVersionMembers members{&StageEveryItem, &ConsumeStagedRows};
};

const QString kBrand = QStringLiteral("MITSUBISHI");

TEST_F(LoadPass, TablesInCountOrderEachDeletedUpdatedThenInserted) {
    // The tables are listed as 2, 1 and the rows as P2, P1, so passing needs both sorts: tables by
    // number, rows within a table by PartNO.
    PriceList({2, 1}, {{1, {Row("K", "P2"), Row("", "P1")}}, {2, {Row("K", "P3")}}});
    {
        SqliteFile db(w.CataloguePath());
        db.Insert("PriceList", StagedRow(5, "LEFTOVER"));
        db.Insert("PriceList", StagedRow(7, "OTHER"));
    }
    Open();
    TransferPriceTables(w.State());

    EXPECT_EQ(PartNumbers(), (std::vector<QString>{"P1", "K-P2", "K-P3"})) << "ordered by PartNO";
    ASSERT_EQ(g_inserts.size(), 2u);
    // Each text reads kind, number and first alternate: -P1/ has a blank kind and no alternate.
    // LEFTOVER would stand in this list if the delete had not run, and the list of table 2 holds
    // K-P3 alone because the first insertion used up its rows.
    EXPECT_EQ(g_inserts[0], (std::pair<int16_t, std::vector<QString>>{1, {"-P1/", "K-P2/"}}))
        << "the leftover row is deleted before the table's updates";
    EXPECT_EQ(g_inserts[1], (std::pair<int16_t, std::vector<QString>>{2, {"K-P3/"}}));
    EXPECT_EQ(Status(), QStringLiteral(u"กำลังเพิ่มข้อมูลใหม่  ") + kBrand + "  100 %");
    EXPECT_EQ(w.State().TableNos.Count(), 2);
    EXPECT_EQ(w.State().rsPriceList().State(), ado::adStateClosed);
    w.State().cnADO2().Close();
    EXPECT_EQ(CountIn("PriceList", "BrandID = 7"), 1) << "other brands' rows stay";
    EXPECT_EQ(CountIn("Alt5", "AltID = 0"), 1) << "the tidy-up ran after the insertion";
}

// With no table listed, the pass ends before its first delete: the staged row stays, no tidy-up
// row appears in Alt5, and the status keeps its opening text.
TEST_F(LoadPass, EmptyCountListChangesNothing) {
    PriceList({}, {});
    {
        SqliteFile db(w.CataloguePath());
        db.Insert("PriceList", StagedRow(5, "KEPT"));
    }
    Open();
    TransferPriceTables(w.State());
    EXPECT_TRUE(g_updates.empty());
    EXPECT_TRUE(g_inserts.empty());
    EXPECT_EQ(Status(), QStringLiteral(u"กำลังย้ายข้อมูล  ") + kBrand);
    w.State().cnADO2().Close();
    EXPECT_EQ(CountIn("PriceList", "BrandID = 5"), 1);
    EXPECT_EQ(CountIn("Alt5", "AltID = 0"), 0);
}

TEST_F(LoadPass, EmptyListedTableStillDeletesAndInserts) {
    // A listed table without rows is not the same as an empty list: the delete and the insertion
    // still run, and the status still reaches 100 %.
    PriceList({1}, {});
    {
        SqliteFile db(w.CataloguePath());
        db.Insert("PriceList", StagedRow(5, "LEFTOVER"));
    }
    Open();
    TransferPriceTables(w.State());
    EXPECT_TRUE(g_updates.empty());
    ASSERT_EQ(g_inserts.size(), 1u);
    EXPECT_EQ(g_inserts[0], (std::pair<int16_t, std::vector<QString>>{1, {}}));
    EXPECT_EQ(Status(), QStringLiteral(u"กำลังเพิ่มข้อมูลใหม่  ") + kBrand + "  100 %");
}

TEST_F(LoadPass, ProgressShowsRowsLeftAndFloorPercentage) {
    std::vector<PriceRow> big;
    for (int i = 1; i <= 200; ++i) {
        // Zero padding to three digits makes text order equal number order, P001 to P200, so the
        // call at index i - 1 is row i.
        big.push_back(Row("K", QStringLiteral("P%1").arg(i, 3, 10, QChar(u'0'))));
    }
    PriceList({3, 4}, {{3, big}, {4, {Row("K", "Q1"), Row("K", "Q2"), Row("K", "Q3")}}});
    Open();
    TransferPriceTables(w.State());
    ASSERT_EQ(g_updates.size(), 203u);
    const QString head = QStringLiteral(u"กำลังเปลี่ยนราคา  ") + kBrand;
    // The row in hand is already counted as done. At call 0 one of 200 is done: 199 left, and 0.5
    // per cent is shown as 0. At call 49, 50 of 200 gives 25. Call 200 opens table 4, where the
    // count starts afresh: 1 of 3 is 33, and 2 of 3 is 66, not 67.
    const struct {
        size_t call;
        QString status;
    } cases[] = {
        {0, head + "_3  (199)  0 %"},   {49, head + "_3  (150)  25 %"},
        {199, head + "_3  (0)  100 %"}, {200, head + "_4  (2)  33 %"},
        {201, head + "_4  (1)  66 %"},  {202, head + "_4  (0)  100 %"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(g_updates[c.call].status, c.status) << c.call;
    }
}

TEST_F(LoadPass, PartLineAndTrimmedValues) {
    PriceRow a = Row(" K ", "  P1 ", QStringLiteral(u"ไส้กรอง"));
    a.Model[0] = QStringLiteral(" M1 ");
    a.Model[3] = QStringLiteral("M4");
    PriceRow b = Row("", "P2", "");
    b.EName = QStringLiteral("FILTER ");
    PriceRow c = Row("", "P3", "");
    c.Model[1] = QStringLiteral("M2");
    PriceList({1}, {{1, {a, b, c}}});
    Open();
    TransferPriceTables(w.State());
    ASSERT_EQ(g_updates.size(), 3u);
    // Blank models are skipped, so M1 and M4 are joined directly. The second row has no TName and
    // falls back to EName. In the third row the first model is blank, yet M2 keeps the separator
    // before it, since only the first slot goes without one.
    EXPECT_EQ(g_updates[0].partLine, QStringLiteral(u"K-P1 - ไส้กรอง   M1, M4"));
    EXPECT_EQ(g_updates[1].partLine, QStringLiteral("P2 - FILTER   "));
    EXPECT_EQ(g_updates[2].partLine, QStringLiteral("P3 -    , M2"));
    EXPECT_EQ(g_updates[0].item.Kind, QStringLiteral("K"));
    EXPECT_EQ(g_updates[0].item.Model[0], QStringLiteral("M1"));
    EXPECT_EQ(g_updates[1].item.EName, QStringLiteral("FILTER"));
}

TEST_F(LoadPass, AlternateCallsAndTheRowValuesTheyCarry) {
    PriceRow r = Row("K", "P1");
    r.Price = Money("120");
    r.Sale = Money("0");
    r.Description = QStringLiteral("D");
    r.DisPrice = QStringLiteral("dp");
    // Slot 1 same number (other kind), 2 blank kind, 3 other kind, 4 the
    // part's own kind, 5 same number with a blank kind.
    const char* kinds[] = {"X", "", "Z", "K", ""};
    // Only slots 2 and 3 earn a call of their own. P1 is the part itself under whatever kind, and
    // A4 has the part's own kind K. Two blank kinds are no reason to skip, which is why B2 gets a
    // call further down.
    const char* numbers[] = {"P1", "A2", "A3", "A4", "P1"};
    for (int k = 0; k < 5; ++k) {
        r.Alt[k].AKind = QString::fromLatin1(kinds[k]);
        r.Alt[k].AltNO = QString::fromLatin1(numbers[k]);
    }
    PriceRow priced = Row("K", "P9");  // Sale 90 stays
    // A part without a kind: its alternate with a blank kind still gets a call.
    PriceRow blankKind = Row("", "Q1");
    blankKind.Alt[0].AltNO = QStringLiteral("B2");
    blankKind.Alt[1].AltNO = QStringLiteral("Q1");
    PriceList({1}, {{1, {r, priced, blankKind}}});
    Open();
    TransferPriceTables(w.State());
    EXPECT_EQ(PartNumbers(), (std::vector<QString>{"K-P1", "A2", "Z-A3", "K-P9", "Q1", "B2"}));
    ASSERT_EQ(g_updates.size(), 6u);
    const PriceRow& part = g_updates[0].item;
    EXPECT_EQ(part.Alt[1].AltNO, QStringLiteral("A2")) << "the part carries its alternates";
    for (size_t i = 0; i < 3; ++i) {
        const PriceRow& it = g_updates[i].item;
        SCOPED_TRACE(it.PartNO.toStdString());
        EXPECT_EQ(it.Price, Money("120"));
        EXPECT_EQ(it.Sale, Money("120")) << "a sale of 0 takes the price";
        EXPECT_EQ(it.Description, QStringLiteral("D"));
        EXPECT_EQ(it.DisPrice, QStringLiteral("dp"));
        // The day number has the year of the Buddhist era, 543 ahead: 1 October 2023 gives 2566,
        // 10 and 01.
        EXPECT_EQ(g_updates[i].todayNo, 25661001);
        if (i > 0) {
            for (const AltPair& a : it.Alt) {
                EXPECT_TRUE(a.AKind.isEmpty() && a.AltNO.isEmpty());
            }
        }
    }
    EXPECT_EQ(g_updates[3].item.Sale, Money("90"));
}

TEST(Alternates, CompactionMovesFilledSlotsForward) {
    using Slots = std::array<AltPair, 5>;
    const auto S = [](std::initializer_list<std::pair<const char*, const char*>> l) {
        Slots s;
        size_t i = 0;
        for (const auto& [k, n] : l) {
            s[i++] = {QString::fromLatin1(k), QString::fromLatin1(n)};
        }
        return s;
    };
    // A slot counts as filled by its number alone. Filled slots keep their order and close the
    // gaps, and a slot whose content moved forward without a successor is left with kind and
    // number blank: a, gap, c, gap, e becomes a, c, e, gap, gap.
    const struct {
        Slots in, out;
    } cases[] = {
        {S({{"a", "A"}, {"", ""}, {"c", "C"}, {"", ""}, {"e", "E"}}),
         S({{"a", "A"}, {"c", "C"}, {"e", "E"}, {"", ""}, {"", ""}})},
        {S({{"", ""}, {"", ""}, {"", ""}, {"d", "D"}, {"e", "E"}}),
         S({{"d", "D"}, {"e", "E"}, {"", ""}, {"", ""}, {"", ""}})},
        {S({{"a", "A"}, {"b", "B"}, {"", ""}, {"d", "D"}, {"e", "E"}}),
         S({{"a", "A"}, {"b", "B"}, {"d", "D"}, {"e", "E"}, {"", ""}})},
        // An empty slot with a kind and nothing behind it keeps its kind.
        {S({{"a", "A"}, {"k", ""}, {"", ""}, {"", ""}, {"", ""}}),
         S({{"a", "A"}, {"k", ""}, {"", ""}, {"", ""}, {"", ""}})},
        // A kind of an empty slot is replaced by the kind that moves in.
        {S({{"k", ""}, {"", ""}, {"c", "C"}, {"", ""}, {"", ""}}),
         S({{"c", "C"}, {"", ""}, {"", ""}, {"", ""}, {"", ""}})},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        Slots s = cases[i].in;
        CompactAlternates(s);
        for (size_t k = 0; k < 5; ++k) {
            EXPECT_EQ(s[k].AKind, cases[i].out[k].AKind) << "case " << i << " slot " << k;
            EXPECT_EQ(s[k].AltNO, cases[i].out[k].AltNO) << "case " << i << " slot " << k;
        }
    }
}

TEST_F(LoadPass, CompactedAlternatesReachTheUpdateAndAKindWithoutNumberGetsNoCall) {
    PriceRow r = Row("K", "P1");
    // D4 moves from slot 4 to slot 1, and slot 4 is cleared. The lone kind k stays in slot 2,
    // because nothing moves over it, and gets no call because it has no number.
    r.Alt = {AltPair{"", ""}, {"k", ""}, {"", ""}, {"d", "D4"}, {"", ""}};
    PriceList({1}, {{1, {r}}});
    Open();
    TransferPriceTables(w.State());
    ASSERT_EQ(PartNumbers(), (std::vector<QString>{"K-P1", "d-D4"}));
    const auto& alt = g_updates[0].item.Alt;
    EXPECT_EQ(alt[0].AKind, QStringLiteral("d"));
    EXPECT_EQ(alt[0].AltNO, QStringLiteral("D4"));
    EXPECT_EQ(alt[1].AKind, QStringLiteral("k"));
    EXPECT_TRUE(alt[1].AltNO.isEmpty());
    EXPECT_TRUE(alt[3].AKind.isEmpty() && alt[3].AltNO.isEmpty());
}

// A null is an error, while blank text is accepted, as other tests here show. The pass breaks off
// at the row of table 1, so the insertion for that table never comes.
TEST_F(LoadPass, NullInAReadColumnEndsThePass) {
    PriceList({1}, {});
    {
        SqliteFile db(w.PriceListPath());
        std::vector<QVariant> v = fixtures::PriceValues(Row("K", "P1"));
        v[15] = QVariant();  // TName
        db.Insert("PriceList_1", v);
    }
    Open();
    EXPECT_THROW(TransferPriceTables(w.State()), ado::DbError);
    EXPECT_TRUE(g_inserts.empty());
}

// The brand name is compared with case: the all-capitals spelling reads the number from PartNew,
// the mixed-case one from the usual column. The check for an alternate equal to the part follows
// that choice: with NEW1 as the part's number, X-NEW1 is skipped and X-OLD1 gets a call; with OLD1
// it is the other way round. The pass over PriceListAll obeys the same rule, as its NEW2 or OLD2
// at the end shows.
TEST_F(LoadPass, PartNumberColumnFollowsTheBrandOfTheBuild) {
    PriceRow r = Row("K", "OLD1");
    r.PartNew = QStringLiteral(" NEW1 ");
    r.Alt[0] = {"X", "NEW1"};
    r.Alt[1] = {"X", "OLD1"};
    PriceRow all = Row("", "OLD2");
    all.PartNew = QStringLiteral("NEW2");
    const struct {
        QString brand;
        std::vector<QString> calls;
        QString partLine;
    } cases[] = {
        {"BENZ", {"K-NEW1", "X-OLD1", "NEW2"}, "K-NEW1 - NAME   "},
        {"Benz", {"K-OLD1", "X-NEW1", "OLD2"}, "K-OLD1 - NAME   "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.brand.toStdString());
        g_updates.clear();
        support::TestRun tw;
        fixtures::CreateVantoriaDb(tw.CataloguePath());
        fixtures::CreatePriceListDb(tw.PriceListPath(), {1});
        {
            SqliteFile db(tw.PriceListPath());
            fixtures::AddPriceRows(db, 1, {r});
            db.Insert("PriceListAll", fixtures::PriceValues(all));
        }
        tw.OpenConnections(5, QStringLiteral("V.31"));
        tw.State().BrandInfo.Name = c.brand;
        TransferPriceTables(tw.State());
        TransferPriceListAll(tw.State());
        EXPECT_EQ(PartNumbers(), c.calls);
        ASSERT_FALSE(g_updates.empty());
        EXPECT_EQ(g_updates[0].partLine, c.partLine);
    }
}

// ---- The pass over PriceListAll -----------------------------------------

TEST_F(LoadPass, PriceListAllRowsWithoutAlternatesThenOneInsertionOfTable0) {
    PriceList({1}, {});
    PriceRow a = Row("K", "R1");
    // This row shows what the pass shares with the table pass and what it does not: a sale of 0
    // still takes the price of 100, but no alternate is read, so three rows give exactly three
    // calls.
    a.Alt[0] = {"Z", "ALT"};
    a.Sale = Money("0");
    PriceListAll({a, Row("", "R2"), Row("K", "R3")});
    {
        SqliteFile db(w.CataloguePath());
        db.Insert("PriceList", StagedRow(5, "LEFTOVER"));
    }
    Open();
    TransferPriceListAll(w.State());

    EXPECT_EQ(PartNumbers(), (std::vector<QString>{"K-R1", "R2", "K-R3"}));
    const QString head = QStringLiteral(u"กำลังเปลี่ยนราคา  ") + kBrand;
    ASSERT_EQ(g_updates.size(), 3u);
    EXPECT_EQ(g_updates[0].status, head + "_All  (2)  33 %");
    EXPECT_EQ(g_updates[1].status, head + "_All  (1)  66 %");
    EXPECT_EQ(g_updates[2].status, head + "_All  (0)  100 %");
    EXPECT_TRUE(g_updates[0].item.Alt[0].AltNO.isEmpty()) << "alternates are not read";
    EXPECT_EQ(g_updates[0].item.Sale, Money("100"));
    EXPECT_EQ(g_updates[0].todayNo, 25661001);
    ASSERT_EQ(g_inserts.size(), 1u);
    EXPECT_EQ(g_inserts[0],
              (std::pair<int16_t, std::vector<QString>>{0, {"K-R1/", "-R2/", "K-R3/"}}));
    EXPECT_EQ(Status(), QStringLiteral(u"กำลังเพิ่มข้อมูลใหม่  ") + kBrand + "  100 %");
}

TEST_F(LoadPass, EmptyPriceListAllStillDeletesAndInserts) {
    PriceList({1}, {});
    {
        SqliteFile db(w.CataloguePath());
        db.Insert("PriceList", StagedRow(5, "LEFTOVER"));
    }
    Open();
    TransferPriceListAll(w.State());
    EXPECT_TRUE(g_updates.empty());
    ASSERT_EQ(g_inserts.size(), 1u);
    EXPECT_EQ(g_inserts[0], (std::pair<int16_t, std::vector<QString>>{0, {}}));
    EXPECT_EQ(Status(), QStringLiteral(u"กำลังเพิ่มข้อมูลใหม่  ") + kBrand + "  100 %");
}

}  // namespace
