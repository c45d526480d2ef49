// Removing the blank parts from the catalogue, and the preparation's
// operations on a catalogue without the tables or columns they name.
#include <gtest/gtest.h>

#include <functional>

#include "core/LastID.h"
#include "core/RunError.h"
#include "platform/ado/DbError.h"
#include "prepare/BlankParts.h"
#include "prepare/BrandFixes.h"
#include "prepare/IsuzuFixes.h"
#include "tests/prepare/CatalogueFixture.h"

namespace {

using fixtures::AddRawValues;
using preparetest::CatalogueTest;
using preparetest::U;

// Checks how DeleteBlankParts removes parts with an empty PartNO from a brand 5 catalogue, and
// where it and two brand operations stop when the schema lacks what they name. A test fills the
// catalogue over the fixture's own connection, opens cnADO2 on the same file, runs the operation
// and reads the tables back through the fixture. The deletes of a part have to succeed or be
// undone together, and the part counter in LastID may rise but not fall. The error tests also look
// at the state left behind, since an open recordset or transaction would disturb the next run.
const QString kParts = QStringLiteral("Pta5");
const QString kAlts = QStringLiteral("Alt5");
const QString kLinks = QStringLiteral("AltG5");
const QString kLinkPair = QStringLiteral("PartID || '-' || AltID");

class BlankPartsTest : public CatalogueTest, public ::testing::WithParamInterface<bool> {
  protected:
    // Parts 1 "AB", 2 and 3 blank, each with its Alt5 row; the group of the
    // three linked in both directions; a facility link of part 3; the counter
    // at 3 and another brand's counter.
    void CreateGroupOfThree() {
        // V.31 makes CreateCatalogue build the per-brand tables; the zero-padded versions would
        // have no Pta5, Alt5 or AltG5 to fill.
        CreateCatalogue(QStringLiteral("V.31"));
        AddPart(1, "1", "AB");
        AddPart(2, "1", "");
        AddPart(3, "2", "");
        // Each of the six links has part 2 or 3 on at least one side, so none may outlive the two
        // blank parts.
        AddLinks({{1, 2}, {2, 1}, {2, 3}, {3, 2}, {1, 3}, {3, 1}});
        Catalogue().Insert(QStringLiteral("FacD5"), {1, 3, 7});
        Catalogue().Insert(QStringLiteral("LastID"), {kParts, 3});
        Catalogue().Insert(QStringLiteral("LastID"), {QStringLiteral("Pta6"), 10});
    }

    void ExpectClosedAndNoTransaction() {
        // Used after success and after errors alike: a path that throws must also close its
        // recordsets and end its transaction.
        ExpectRecordsetsClosed();
        EXPECT_FALSE(St().cnADO2().InTransaction());
    }
};

TEST_P(BlankPartsTest, BlankPartsLeaveWithTheirAlternatesAndLinksTheCounterStays) {
    CreateGroupOfThree();
    OpenCatalogue(GetParam());

    DeleteBlankParts(St());

    EXPECT_EQ(CatalogueColumn(kParts, QStringLiteral("PartID")), QStringList{"1"});
    EXPECT_EQ(CatalogueColumn(kAlts, QStringLiteral("AltID")), QStringList{"1"});
    // Reaching 0 takes deletes on both columns: the link (1, 2) names the blank part only as
    // AltID, and (2, 1) only as PartID.
    EXPECT_EQ(Catalogue().Count(kLinks), 0);
    // Other rows of a removed part stay.
    EXPECT_EQ(CatalogueColumn(QStringLiteral("FacD5"), QStringLiteral("PartID || '-' || FacID")),
              QStringList{"3-7"});
    // The counter is not set back to the highest part left: the next new
    // part never takes the number 3 with its facility link.
    EXPECT_EQ(CatalogueColumn(QStringLiteral("LastID"), QStringLiteral("NameID || '=' || LastID")),
              (QStringList{"Pta5=3", "Pta6=10"}));
    // The highest part left is 1, yet the next number is 4, because the counter stayed at 3.
    EXPECT_EQ(NextLastID(St(), kParts), 4);
    ExpectClosedAndNoTransaction();
}

TEST_P(BlankPartsTest, AnErrorBetweenTheDeletesOfAPartLeavesThePartWhole) {
    CreateGroupOfThree();
    // Without AltG5 the removal of part 2, the first blank part, fails at its link delete, while
    // Pta5 and Alt5 can still be changed.
    Catalogue().Exec(QStringLiteral("DROP TABLE AltG5"));
    OpenCatalogue(GetParam());

    try {
        DeleteBlankParts(St());
        FAIL() << "the missing link table did not fail";
    } catch (const ado::DbError& e) {
        EXPECT_EQ(e.Statement(), QStringLiteral("Delete From AltG5 Where PartID = 2")) << e.what();
    }
    ExpectClosedAndNoTransaction();
    // All three parts and alternates are still there, so whatever was deleted for part 2 before
    // the error has been rolled back.
    EXPECT_EQ(CatalogueColumn(kParts, QStringLiteral("PartID")), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(CatalogueColumn(kAlts, QStringLiteral("AltID")), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(CatalogueColumn(QStringLiteral("LastID"), QStringLiteral("LastID")),
              (QStringList{"3", "10"}));

    // A later run, the table back, finds every blank part.
    Catalogue().Create(
        {kLinks, {fixtures::Int("GroupID"), fixtures::Int("PartID"), fixtures::Int("AltID")}});
    // This link names the blank part only as AltID. The second run uses the same open cnADO2, so
    // the earlier error must have left the connection usable.
    Catalogue().Insert(kLinks, {1, 1, 2});
    DeleteBlankParts(St());
    EXPECT_EQ(CatalogueColumn(kParts, QStringLiteral("PartID")), QStringList{"1"});
    EXPECT_EQ(CatalogueColumn(kAlts, QStringLiteral("AltID")), QStringList{"1"});
    EXPECT_EQ(Catalogue().Count(kLinks), 0);
}

TEST_P(BlankPartsTest, APartTheDeleteDoesNotRemoveRaisesInsteadOfLoopingForEver) {
    CreateGroupOfThree();
    // RAISE(IGNORE) makes SQLite skip the row without reporting an error, so the delete appears to
    // succeed and part 2 remains. Code that fetched blank parts until none was left would get part
    // 2 again and again.
    Catalogue().Exec(QStringLiteral(
        "CREATE TRIGGER keep BEFORE DELETE ON Pta5 BEGIN SELECT RAISE(IGNORE); END"));
    OpenCatalogue(GetParam());

    try {
        DeleteBlankParts(St());
        FAIL() << "a part that stays did not fail";
    } catch (const RunError& e) {
        // The error is a RunError, not a DbError, as the database itself reported no failure; it
        // has to name the part and the delete that had no effect.
        EXPECT_TRUE(e.Message().contains(QStringLiteral("PartID 2"))) << e.Message().toStdString();
        EXPECT_EQ(e.Statement(), QStringLiteral("Delete From Pta5 Where PartID = 2"));
    }
    ExpectClosedAndNoTransaction();
    // The alternates and all six links remain too, so a part that cannot be removed does not lose
    // its other rows.
    EXPECT_EQ(CatalogueColumn(kAlts, QStringLiteral("AltID")), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(Catalogue().Count(kLinks), 6);
}

INSTANTIATE_TEST_SUITE_P(Engines, BlankPartsTest, ::testing::Values(false, true),
                         preparetest::EngineName);

TEST_F(CatalogueTest, ANullPartNoIsNoBlankPartAndLinksAmongTheOthersStay) {
    CreateCatalogue(QStringLiteral("V.31"));
    AddPart(1, "1", "AB");
    AddPart(2, "1", "CD");
    AddPart(5, "1", "");
    // In SQL a Null is not equal to '', so the search for blank parts passes over part 2, and only
    // part 5 is removed.
    Catalogue().Exec(QStringLiteral("UPDATE Pta5 SET PartNO = NULL WHERE PartID = 2"));
    AddLinks({{1, 2}, {2, 1}, {1, 5}, {5, 1}, {2, 5}, {5, 2}});
    Catalogue().Insert(QStringLiteral("LastID"), {kParts, 0});
    OpenCatalogue(false);

    DeleteBlankParts(St());

    EXPECT_EQ(CatalogueColumn(kParts, QStringLiteral("PartID")), (QStringList{"1", "2"}));
    // Only the links with part 5 on either side go; the pair between parts 1 and 2 stays in both
    // directions.
    EXPECT_EQ(CatalogueColumn(kLinks, kLinkPair), (QStringList{"1-2", "2-1"}));
    // A counter behind the parts is raised to the highest part left.
    EXPECT_EQ(CatalogueColumn(QStringLiteral("LastID"), QStringLiteral("LastID")),
              QStringList{"2"});
}

TEST_F(CatalogueTest, TheCounterIsRaisedToTheHighestPartLeftAndNeverLowered) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, const char*>> parts;
        QVariant before;  // invalid: no counter row
        QStringList after;
    };
    // With parts 1 and 4 left, a counter of 2 rises to 4 but a counter of 9 stays. If every part
    // is blank there is no highest part, and 9 stays as well. A Null counter takes the highest
    // part, here 1, while a missing counter row is not created.
    const std::vector<Case> cases = {
        {"no blank part, counter behind", {{1, "A"}, {4, "B"}}, 2, {"4"}},
        {"no blank part, counter ahead", {{1, "A"}, {4, "B"}}, 9, {"9"}},
        {"every part blank", {{2, ""}, {3, ""}}, 9, {"9"}},
        {"a Null counter", {{1, "A"}}, QVariant(QMetaType(QMetaType::Int)), {"1"}},
        {"no counter row", {{1, "A"}}, QVariant(), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture lives through all cases, so from the second one on cnADO2 is still open on
        // the file that CreateCatalogue is about to build anew.
        if (St().cnADO2().State() == ado::adStateOpen) {
            St().cnADO2().Close();
        }
        CreateCatalogue(QStringLiteral("V.31"));
        for (const auto& [id, partNo] : c.parts) {
            AddPart(id, "1", partNo);
        }
        // A typed Null counts as valid in QVariant, so the Null case does insert a row; only the
        // default QVariant() leaves the row out.
        if (c.before.isValid()) {
            Catalogue().Insert(QStringLiteral("LastID"), {kParts, c.before});
        }
        OpenCatalogue(false);

        DeleteBlankParts(St());

        EXPECT_EQ(CatalogueColumn(QStringLiteral("LastID"), QStringLiteral("LastID")), c.after);
    }
}

// The operations that read or change the catalogue name Pta<B> and its columns
// whatever the schema version: a catalogue without them fails at the first
// statement that names them, which the error shows.
TEST_F(CatalogueTest, ACatalogueWithoutTheNamedTableOrColumnFailsAtItsFirstStatement) {
    struct Case {
        const char* version;
        std::function<void(FormState&)> operation;
        QString statement;
        QString message;
    };
    // V.31 has Pta5 but no FPartNO, so its error names the column. For the two zero-padded
    // versions CreateCatalogue drops Pta5, so the table itself is missing.
    const std::vector<Case> cases = {
        {"V.31", FixHondaPartNos, QStringLiteral("Select PartNO From Pta5 Where FPartNO = 'A1'"),
         QStringLiteral("FPartNO")},
        {"P.66 (Bar)", FixHondaPartNos,
         QStringLiteral("Select PartNO From Pta5 Where FPartNO = 'A1'"), QStringLiteral("Pta5")},
        {"P.68 (Bar)", FillIsuzuKindsFromCatalogue,
         QStringLiteral("Select Count(Kind) As Rec_Count From Pta5 Where PartNO = 'A-1' "),
         QStringLiteral("Pta5")},
        {"P.66 (Bar)", DeleteBlankParts,
         QStringLiteral("Select PartID From Pta5 Where PartNO = ''"), QStringLiteral("Pta5")},
    };
    CreatePriceList({1}, {1});
    // This row gives the two brand operations a number to look up: FixHondaPartNos searches for it
    // without the hyphen, as A1, and FillIsuzuKindsFromCatalogue as it stands, A-1.
    AddRawValues(Db(), 1, {{"Kind", U("")}, {"PartNO", U("A-1")}, {"PartNew", U("")}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        // OpenBoth opens the two connections as a pair, so the state of cnPriceList stands for
        // both. The price-list file is kept from case to case; only the catalogue is rebuilt.
        if (St().cnPriceList().State() == ado::adStateOpen) {
            CloseConnection();
            St().cnADO2().Close();
        }
        CreateCatalogue(QString::fromLatin1(c.version));
        OpenBoth(QStringLiteral("ISUZU"), false);
        try {
            c.operation(St());
            ADD_FAILURE() << "no error";
        } catch (const ado::DbError& e) {
            // strSQL still holds the statement that failed, which shows that the operation went no
            // further.
            EXPECT_EQ(St().strSQL, c.statement) << e.what();
            EXPECT_TRUE(e.Message().contains(c.message)) << e.what();
            // The full text must name Pta5 even for V.31, where the message is checked only for
            // the column.
            EXPECT_TRUE(QString::fromStdString(e.what()).contains(QStringLiteral("Pta5")));
        }
        ExpectRecordsetsClosed();
    }
}

}  // namespace
