// The writes of the preparation by the row key ID: each changes exactly its
// own row, or nothing.
#include <gtest/gtest.h>

#include <functional>

#include "core/RunError.h"
#include "prepare/AltNoLists.h"
#include "prepare/BrandFixes.h"
#include "prepare/IsuzuFixes.h"
#include "prepare/New1Cleaners.h"
#include "tests/prepare/CatalogueFixture.h"

namespace {

using fixtures::AddRawValues;
using preparetest::PrepareTest;
using preparetest::U;

const QString kRaw1 = QStringLiteral("PriceNew_1");

class RowKeyTest : public PrepareTest, public ::testing::WithParamInterface<bool> {};

// An ID is taken to lead to one row only. When two rows share it, an update would overwrite both
// with values worked out from one, so the write has to count the rows first and raise unless the
// ID is unique.
TEST_P(RowKeyTest, AWriteByAnIdTwoRowsShareRaisesNamingTheTableAndTheIdAndChangesNothing) {
    CreatePriceList({1}, {1});
    // A raw table whose ID lost its key: two rows share ID 7.
    fixtures::ReplaceRawTableWithoutKey(Db(), 1);
    // Has an ID of its own, so its write goes through: 0-123456789 becomes 0123456789 before the
    // next write meets ID 7.
    AddRawValues(Db(), 1,
                 {{"ID", 5}, {"Kind", U("1")}, {"PartNO", U("0-123456789")}, {"EName", U("ok")}});
    AddRawValues(Db(), 1,
                 {{"ID", 7},
                  {"Kind", U("1")},
                  {"PartNO", U("A-123456789")},
                  {"AltNO_1", U("B1,C2")},
                  {"EName", U("เธx")}});
    AddRawValues(Db(), 1,
                 {{"ID", 7},
                  {"Kind", U("1")},
                  {"PartNO", U("B-123456789")},
                  {"AltNO_1", U("D3,E4")},
                  {"EName", U("เธy")}});
    Open(QStringLiteral("FORD"), GetParam());

    // Each operation's first write by ID 7 refuses; FixFordPartNos has fixed
    // the row before it.
    const std::pair<const char*, std::function<void(FormState&)>> operations[] = {
        {"FixFordPartNos", FixFordPartNos},
        {"SplitAltNoLists", SplitAltNoLists},
        {"DropIsuzuShortPartNos", DropIsuzuShortPartNos},
        {"ClearGarbledENames", ClearGarbledENames}};
    // The operations run one after another on the same rows. Since each refusal leaves both rows
    // of ID 7 unchanged, the next operation finds the same input.
    for (const auto& [name, operation] : operations) {
        SCOPED_TRACE(name);
        try {
            operation(St());
            // Records the failure without leaving the test, unlike FAIL, so the remaining
            // operations still run.
            ADD_FAILURE() << "no refusal";
        } catch (const RunError& e) {
            EXPECT_TRUE(e.Message().startsWith(
                QStringLiteral("PriceNew_1 holds 2 rows with ID 7, so an update by that ID")))
                << e.what();
            // The statement kept in the error is the count made before the write, not the update
            // itself.
            EXPECT_EQ(e.Statement(),
                      QStringLiteral("Select Count(*) As Rec_Count From PriceNew_1 Where ID = 7"));
        }
        ExpectRecordsetsClosed();
    }
    CloseConnection();

    // ifnull is needed because a single Null would turn the whole joined text into Null. AltNO_1
    // still holds "B1,C2" and AltNO_2 is empty, so no part of a split was written.
    EXPECT_EQ(
        Column(kRaw1, QStringLiteral("ID || '|' || PartNO || '|' || ifnull(AltNO_1, '') || '|' || "
                                     "ifnull(AltNO_2, '') || '|' || EName || '|' || "
                                     "ifnull(TName, '')")),
        (QStringList{"5|0123456789|||ok|", U("7|A-123456789|B1,C2||เธx|"),
                     U("7|B-123456789|D3,E4||เธy|")}));
}

INSTANTIATE_TEST_SUITE_P(Engines, RowKeyTest, ::testing::Values(false, true),
                         preparetest::EngineName);

}  // namespace
