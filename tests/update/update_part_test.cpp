// The existing-part update of the per-brand catalogue: staging of unknown
// parts, the text and price writes of matched rows, the price check and its
// give-up.
#include <gtest/gtest.h>

#include "core/FormState.h"
#include "core/mduValue.h"
#include "tests/fixtures/FirstSeries.h"
#include "tests/update/UpdateTestSupport.h"
#include "update/PartUpdate.h"

namespace {

using fixtures::Money;
using updatetest::Item;
using updatetest::kBrand;
using updatetest::OldPart;
using updatetest::PartUpdate;

// The catalogue stays empty, so the number matches nothing and the whole item goes to PriceList.
// The check covers the place of each value in the row, since a value put one column off would
// otherwise go unnoticed.
TEST_F(PartUpdate, UnknownPartIsStagedWithAllItsValuesInColumnOrder) {
    Make(QStringLiteral("V.31"));
    Open();
    PriceRow r = Item(QStringLiteral("A"), QStringLiteral("MD-1"));
    // An alternate is given as kind, then number. Slots 1 to 3 stay empty between the two filled
    // ones, so the test also shows that slot 4 keeps its place and does not move up into the gap.
    r.Alt[0] = {QStringLiteral("B"), QStringLiteral("MD-2")};
    r.Alt[4] = {QString(), QStringLiteral("MD-9")};
    r.DisPrice = QStringLiteral("dp");
    r.DisSale = QStringLiteral("ds");
    EXPECT_EQ(UpdatePartStd(st(), r), 0);

    // The staged row has the number before the kind, both for the part and for its alternates,
    // which is the reverse of the Alt pairs above. The six blanks are the number and kind of slots
    // 1 to 3; the last four values are model slots 0 to 3, with 1 and 2 blank.
    std::vector<QVariant> expected = {kBrand,
                                      QStringLiteral("MD-1"),
                                      QStringLiteral("A"),
                                      QStringLiteral("MD-2"),
                                      QStringLiteral("B"),
                                      QString(),
                                      QString(),
                                      QString(),
                                      QString(),
                                      QString(),
                                      QString(),
                                      QStringLiteral("MD-9"),
                                      QString(),
                                      QStringLiteral("O'RING"),
                                      QStringLiteral(u"แหวนยาง"),
                                      QStringLiteral("L200"),
                                      QString(),
                                      QString(),
                                      QStringLiteral("PAJERO")};
    // Blank model slots are staged too: 4 to 11 complete the twelve. The row then has 19 + 8 + 6 =
    // 33 values.
    for (int m = 4; m < 12; ++m) {
        expected.emplace_back(QString());
    }
    // Each discount text stands directly after the price it belongs to, so the two prices are not
    // neighbours.
    for (const QVariant& v :
         {QVariant(QStringLiteral("NEW")), QVariant(QStringLiteral("JP")), QVariant(120.5),
          QVariant(QStringLiteral("dp")), QVariant(99.25), QVariant(QStringLiteral("ds"))}) {
        expected.push_back(v);
    }
    // SELECT * ties the comparison to the table's own column order. The size is asserted first
    // because the loop indexes both vectors by the same i.
    const auto row = Row(QStringLiteral("SELECT * FROM PriceList"));
    ASSERT_EQ(row.size(), expected.size());
    for (size_t i = 0; i < row.size(); ++i) {
        // Compared as text, so the storage type of a column does not matter, and a NULL passes for
        // a blank string.
        EXPECT_EQ(row[i].toString(), expected[i].toString()) << "column " << i + 1;
    }
    EXPECT_TRUE(st().GiveUps.empty());
    // Staging adds nothing to the catalogue table itself.
    EXPECT_EQ(Db().Count(QStringLiteral("Pta5")), 0);
}

// Parts 1 and 2 share a number under different kinds and must both be updated; part 3 has one of
// those kinds but another number and must stay as it is.
TEST_F(PartUpdate, BlankKindMatchesEveryKindAndStagesWithoutKind) {
    Make(QStringLiteral("V.31"));
    fixtures::AddFirstSeriesPart(Given(), version_, kBrand, OldPart(1, "A", "MD-1"));
    fixtures::AddFirstSeriesPart(Given(), version_, kBrand, OldPart(2, "B", "MD-1"));
    fixtures::AddFirstSeriesPart(Given(), version_, kBrand, OldPart(3, "A", "MD-3"));
    // Catalogue rows go in through Given() before Open(); st() and Db() are used after it. The
    // other tests keep the same order.
    Open();
    UpdatePartStd(st(), Item(QString(), QStringLiteral("MD-1")));
    UpdatePartStd(st(), Item(QString(), QStringLiteral("MD-7")));

    // The quote is doubled for SQL. The name holds an apostrophe on purpose: an update that pasted
    // it unescaped into its statement would break here.
    EXPECT_EQ(Db().Count(QStringLiteral("Pta5"), QStringLiteral("EName = 'O''RING'")), 2);
    EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT EName FROM Pta5 WHERE PartID = 3")).toString(),
              QStringLiteral("OLD E"));
    EXPECT_EQ(Db().Count(QStringLiteral("Pta5"), QStringLiteral("Price = 120.5")), 2);
    EXPECT_EQ(
        Db().Count(QStringLiteral("PriceList"), QStringLiteral("PartNO = 'MD-7' AND Kind = ''")),
        1);
    // MD-7 is the single staged row, so an item that found its parts, as MD-1 did, is not staged
    // as well.
    EXPECT_EQ(Db().Count(QStringLiteral("PriceList")), 1);
}

// A row the price list owns (UpRec 0) takes every text; a protected one only
// the prices.
TEST_F(PartUpdate, TextsFollowUpRecPricesReachEveryRow) {
    // The two parts differ in number and in UpRec, 0 for part 1 and 1 for part 2.
    Make(QStringLiteral("V.45"));
    fixtures::AddFirstSeriesPart(Given(), version_, kBrand, OldPart(1, "A", "MD-1", 0));
    fixtures::AddFirstSeriesPart(Given(), version_, kBrand, OldPart(2, "A", "MD-2", 1));
    for (int id : {1, 2}) {
        fixtures::AddPartCopies(Given(), kBrand, id, {"OLD E", "OLD T", "OLD M", Money("1")});
    }
    // Another brand's copies of the same PartID stay as they are.
    fixtures::AddPartCopies(Given(), 6, 1, {"OLD E", "OLD T", "OLD M", Money("1")});
    Open();
    PriceRow a = Item(QStringLiteral("A"), QStringLiteral("MD-1"));
    a.Alt[0] = {QStringLiteral("B"), QStringLiteral("MD-1X")};
    // The second item is a copy with another number, alternate included, so any difference between
    // the two rows comes from UpRec and not from the input.
    PriceRow b = a;
    b.PartNO = QStringLiteral("MD-2");
    UpdatePartStd(st(), a);
    UpdatePartStd(st(), b);

    // The models come from slots 0 and 3. The blank slots between them leave no extra separators
    // in the joined text.
    const QString model = QStringLiteral("L200, PAJERO");
    const QString thai = QStringLiteral(u"แหวนยาง");
    // IndTName takes the sort form of the Thai name while TName takes the name itself. The
    // expected value is computed with the same function, so this checks that the column is filled
    // from it, not what the form looks like.
    EXPECT_EQ(Row(QStringLiteral("SELECT lAtNO, EName, IndTName, TName, Model, Description, "
                                 "Import, Price, Sale FROM Pta5 WHERE PartID = 1")),
              (std::vector<QVariant>{QStringLiteral("MD-1X"), QStringLiteral("O'RING"),
                                     mduValue::ThaiSortForm(thai), thai, model,
                                     QStringLiteral("NEW"), QStringLiteral("JP"), 120.5, 99.25}));
    // Protection covers the alternate number too: lAtNO stays blank although the item carried
    // MD-1X. Price and Sale are the two columns that change.
    EXPECT_EQ(
        Row(QStringLiteral("SELECT lAtNO, EName, IndTName, TName, Model, Description, "
                           "Import, Price, Sale FROM Pta5 WHERE PartID = 2")),
        (std::vector<QVariant>{QString(), QStringLiteral("OLD E"), QStringLiteral("OLD T"),
                               QStringLiteral("OLD T"), QStringLiteral("OLD M"),
                               QStringLiteral("OLD D"), QStringLiteral("OLD I"), 120.5, 99.25}));
    // Both alternate rows have the new price, so APrice follows Price even for the protected part.
    EXPECT_EQ(Db().Count(QStringLiteral("Alt5"), QStringLiteral("APrice = 120.5")), 2);
    const std::vector<QVariant> fresh = {QStringLiteral("O'RING"), thai, model};
    const std::vector<QVariant> old = {QStringLiteral("OLD E"), QStringLiteral("OLD T"),
                                       QStringLiteral("OLD M")};
    EXPECT_EQ(Row(QStringLiteral("SELECT EName, TName, Model FROM MovementStock WHERE BrandID = "
                                 "5 AND PartID = 1")),
              fresh);
    EXPECT_EQ(Row(QStringLiteral("SELECT EName, TName, Model FROM MovementStock WHERE BrandID = "
                                 "5 AND PartID = 2")),
              old);
    EXPECT_EQ(Row(QStringLiteral("SELECT EName, TName, Model FROM SPG WHERE BrandID = 5 AND "
                                 "PartID = 1")),
              fresh);
    // The SPG price follows every matched row, the protected one too.
    EXPECT_EQ(Db().Count(QStringLiteral("SPG"), QStringLiteral("BrandID = 5 AND Price = 120.5")),
              2);
    // The tables named Price and Sale keep their own copies of the Thai name and the models, and
    // these must be renewed along with the catalogue row.
    for (const char* table : {"Price", "Sale"}) {
        EXPECT_EQ(Row(QStringLiteral("SELECT TName, Model FROM %1 WHERE BrandID = 5 AND PartID = 1")
                          .arg(QLatin1String(table))),
                  (std::vector<QVariant>{thai, model}))
            << table;
    }
    // PartID 1 also exists under brand 6. An update of the copies that filtered by PartID alone
    // would overwrite this row.
    EXPECT_EQ(Row(QStringLiteral("SELECT EName, TName, Model, Price FROM SPG WHERE BrandID = 6")),
              (std::vector<QVariant>{QStringLiteral("OLD E"), QStringLiteral("OLD T"),
                                     QStringLiteral("OLD M"), 1.0}));
    EXPECT_EQ(Db().Count(QStringLiteral("PriceList")), 0);
}

// Blank values leave their columns alone; a price of 0 is not written.
TEST_F(PartUpdate, BlankTextsAndZeroPricesWriteNothing) {
    // The last three fields are the values expected afterwards. The stored ones start at Price 1,
    // Sale 2 and a copied price of 1, so an untouched column can be told from one set to 0.
    struct Case {
        const char* name;
        const char* price;
        const char* sale;
        double ptaPrice, ptaSale, altPrice;
    };
    const Case cases[] = {
        {"both zero", "0", "0", 1, 2, 1},
        {"price only", "120", "0", 120, 2, 120},
        {"sale only", "0", "95.5", 1, 95.5, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a fresh start, because the queries below name no PartID and count on a
        // single part being there.
        Reset();
        Make(QStringLiteral("V.31"));
        fixtures::AddFirstSeriesPart(Given(), version_, kBrand, OldPart(1, "A", "MD-1"));
        fixtures::AddPartCopies(Given(), kBrand, 1, {"OLD E", "OLD T", "OLD M", Money("1")});
        Open();
        UpdatePartStd(st(), fixtures::PartRow(QStringLiteral("A"), QStringLiteral("MD-1"), {},
                                              c.price, c.sale));
        // With a blank Thai name IndTName must keep its old text as well; writing the sort form of
        // a blank would empty it.
        EXPECT_EQ(Row(QStringLiteral("SELECT EName, TName, IndTName, Model, Description, Import, "
                                     "Price, Sale FROM Pta5")),
                  (std::vector<QVariant>{QStringLiteral("OLD E"), QStringLiteral("OLD T"),
                                         QStringLiteral("OLD T"), QStringLiteral("OLD M"),
                                         QStringLiteral("OLD D"), QStringLiteral("OLD I"),
                                         c.ptaPrice, c.ptaSale}));
        // The copied prices follow Price and not Sale: in the "sale only" case Sale becomes 95.5
        // while APrice and the SPG price stay at 1.
        EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT APrice FROM Alt5")).toDouble(), c.altPrice);
        EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT Price FROM SPG")).toDouble(), c.altPrice);
        EXPECT_EQ(Row(QStringLiteral("SELECT EName, TName, Model FROM MovementStock")),
                  (std::vector<QVariant>{QStringLiteral("OLD E"), QStringLiteral("OLD T"),
                                         QStringLiteral("OLD M")}));
        // A price that was not written must not be checked either. Comparing the received 0 with
        // the stored 1 would fail on every try and end in a give-up.
        EXPECT_TRUE(st().GiveUps.empty());
    }
}

TEST_F(PartUpdate, NamesFlagOffKeepsTextsButNotTheAlternateNumber) {
    Make(QStringLiteral("V.31"));
    fixtures::AddFirstSeriesPart(Given(), version_, kBrand, OldPart(1, "A", "MD-1"));
    Open();
    // The flag belongs to the form state, so it is set after Open(). Unlike UpRec 1, which also
    // holds back lAtNO, the flag set to 0 holds back the name and model texts but lets the
    // alternate number through.
    st().UpdateNamesFlag = 0;
    PriceRow r = Item(QStringLiteral("A"), QStringLiteral("MD-1"));
    r.Alt[0] = {QString(), QStringLiteral("MD-1X")};
    UpdatePartStd(st(), r);
    EXPECT_EQ(Row(QStringLiteral("SELECT lAtNO, EName, Model, Price FROM Pta5")),
              (std::vector<QVariant>{QStringLiteral("MD-1X"), QStringLiteral("OLD E"),
                                     QStringLiteral("OLD M"), 120.5}));
}

// DisPrice and DisSale reach Pta<B> only in the versions whose table has them.
TEST_F(PartUpdate, DiscountTextsByVersionAndMember) {
    // p61 selects the function that is called, UpdatePartP61 or UpdatePartStd; written tells
    // whether the discount texts are expected to arrive.
    struct Case {
        const char* version;
        bool p61;
        bool written;
    };
    // "P.61 (Bar)" runs through both functions with the same result. "P.52" is the counter-case:
    // its table is given the columns here too, so it is the version, not the presence of the
    // columns, that keeps the texts out.
    const Case cases[] = {{"P.46 (Bar)", false, true}, {"P.47001 (Bar)", false, true},
                          {"P.62 (Bar)", false, true}, {"D.47 (Bar)", false, true},
                          {"P.61 (Bar)", false, true}, {"P.61 (Bar)", true, true},
                          {"P.52", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.version) + (c.p61 ? " P61" : " Std"));
        Reset();
        // The first-series layout with the two discount columns added.
        Make(QStringLiteral("V.31"));
        // The tables and the part are built as V.31, then the version is switched here and in
        // version_ below, so one layout serves every case.
        Given().Exec(QStringLiteral("UPDATE System SET Ver = '%1'").arg(QLatin1String(c.version)));
        fixtures::AddFirstSeriesPart(Given(), QStringLiteral("V.31"), kBrand,
                                     OldPart(1, "A", "MD-1"));
        fixtures::AddDiscountColumns(Given(), kBrand);
        // Known old texts tell a column left alone from one that was blanked.
        Given().Exec(QStringLiteral("UPDATE Pta5 SET DisPrice = 'x', DisSale = 'y'"));
        version_ = QString::fromLatin1(c.version);
        Open();
        PriceRow r = Item(QStringLiteral("A"), QStringLiteral("MD-1"));
        r.DisPrice = QStringLiteral("-10%");
        r.DisSale = QStringLiteral("net");
        if (c.p61) {
            UpdatePartP61(st(), r);
        } else {
            UpdatePartStd(st(), r);
        }
        const std::vector<QVariant> expected =
            c.written ? std::vector<QVariant>{QStringLiteral("-10%"), QStringLiteral("net")}
                      : std::vector<QVariant>{QStringLiteral("x"), QStringLiteral("y")};
        EXPECT_EQ(Row(QStringLiteral("SELECT DisPrice, DisSale FROM Pta5")), expected);
    }
}

// A first-series table has no discount columns: texts given for it must not
// fail the update.
TEST_F(PartUpdate, FirstSeriesIgnoresDiscountTexts) {
    Make(QStringLiteral("P.44 (Bar)"));
    fixtures::AddFirstSeriesPart(Given(), version_, kBrand, OldPart(1, "A", "MD-1"));
    Open();
    PriceRow r = Item(QStringLiteral("A"), QStringLiteral("MD-1"));
    r.DisPrice = QStringLiteral("-10%");
    EXPECT_NO_THROW(UpdatePartStd(st(), r));
    // The new price shows that the row was really updated and that the discount text was passed
    // over without stopping the rest.
    EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT Price FROM Pta5")).toDouble(), 120.5);
}

// A stored price that never equals the one written: the row body runs three
// times, the row is given up and the next matched row is still handled.
TEST_F(PartUpdate, PriceCheckThatNeverPassesGivesUpAfterThreeBodies) {
    // The blank kind used below matches both parts in one call, which lets the test fail the first
    // row and watch the second.
    Make(QStringLiteral("V.31"));
    fixtures::AddFirstSeriesPart(Given(), version_, kBrand, OldPart(1, "A", "MD-1"));
    fixtures::AddFirstSeriesPart(Given(), version_, kBrand, OldPart(2, "B", "MD-1"));
    Given().Exec(QStringLiteral("CREATE TABLE Bodies (PartID INTEGER)"));
    // Counts the row bodies through their write of EName. The trigger fires whenever the column is
    // set, even to the value it already has, so repeated bodies are counted as well.
    Given().Exec(QStringLiteral(
        "CREATE TRIGGER Bodies AFTER UPDATE OF EName ON Pta5 BEGIN INSERT INTO Bodies "
        "VALUES (NEW.PartID); END"));
    // Each write of 120.5 to part 1 is stored as 120.51, so the check fails again on every retry.
    // Part 2 is left out and passes at once.
    Given().Exec(QStringLiteral(
        "CREATE TRIGGER Skew AFTER UPDATE OF Price ON Pta5 WHEN NEW.PartID = 1 BEGIN UPDATE Pta5 "
        "SET Price = NEW.Price + 0.01 WHERE PartID = 1; END"));
    Open();
    UpdatePartStd(st(), Item(QString(), QStringLiteral("MD-1")));

    EXPECT_EQ(Db().Count(QStringLiteral("Bodies"), QStringLiteral("PartID = 1")), 3);
    EXPECT_EQ(Db().Count(QStringLiteral("Bodies"), QStringLiteral("PartID = 2")), 1);
    EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT Price FROM Pta5 WHERE PartID = 2")).toDouble(),
              120.5);
    ASSERT_EQ(st().GiveUps.size(), 1u);
    const GiveUp& g = st().GiveUps.front();
    // The give-up carries the kind as received, which is blank here, and not the kind of the
    // matched row.
    EXPECT_EQ(g.Kind, QString());
    EXPECT_EQ(g.PartNO, QStringLiteral("MD-1"));
    EXPECT_EQ(g.Table, QStringLiteral("3"));
    // One item can match several parts, so the number alone would not tell which row failed; the
    // reason has to name the PartID.
    EXPECT_TRUE(g.Reason.contains(QStringLiteral("PartID 1"))) << g.Reason.toStdString();
}

// A staged row that its read-back never finds: three inserts, then the item
// is given up.
TEST_F(PartUpdate, StagingThatIsNeverReadBackGivesUpAfterThreeInserts) {
    Make(QStringLiteral("V.31"));
    // The stored number becomes "MD-1?" right after the insert, so a read-back by "MD-1" finds
    // nothing.
    Given().Exec(QStringLiteral(
        "CREATE TRIGGER Mangle AFTER INSERT ON PriceList BEGIN UPDATE PriceList SET PartNO = "
        "PartNO || '?' WHERE rowid = NEW.rowid; END"));
    Open();
    UpdatePartStd(st(), Item(QStringLiteral("A"), QStringLiteral("MD-1")));
    // The rows of the failed tries stay in PriceList; a retry does not remove the one before it.
    EXPECT_EQ(Db().Count(QStringLiteral("PriceList")), 3);
    ASSERT_EQ(st().GiveUps.size(), 1u);
    EXPECT_EQ(st().GiveUps.front().Kind, QStringLiteral("A"));
    // The give-up reports the number as received, not the altered one in the table.
    EXPECT_EQ(st().GiveUps.front().PartNO, QStringLiteral("MD-1"));
}

}  // namespace
