// The row source of a recordset's select (the table its rows are written
// back to, and where its FROM starts) found once per shape gives what reading
// every statement's own text gives: a table of hard statements, each shape
// met first with plain literals and then with literals that hold the words
// the reading turns on.
#include <gtest/gtest.h>

#include <vector>

#include "platform/ado/RowSource.h"
#include "platform/ado/StatementShape.h"

namespace {

using ado::detail::FindRowSource;
using ado::detail::ReadRowSource;
using ado::detail::RowSource;
using ado::detail::SplitStatement;
using ado::detail::StatementShape;

RowSource Found(const QString& sql) {
    StatementShape shape;
    const bool split = SplitStatement(QStringView(sql), shape);
    return FindRowSource(sql, split ? &shape : nullptr);
}

TEST(RowSource, OncePerShapeAsFromEveryText) {
    const std::vector<const char*> statements = {
        "Select UpRec, PartID From Pta5 Where Kind = 'A' And PartNO = 'MD-1'",
        "Select UpRec, PartID From Pta5 Where Kind = 'A' And PartNO = 'GROUP BY'",
        "Select UpRec, PartID From Pta5 Where Kind = 'A' And PartNO = 'x union y'",
        "Select UpRec, PartID From Pta5 Where Kind = 'A' And PartNO = 'HAVING'",
        "Select UpRec, PartID From Pta5 Where Kind = 'A' And PartNO = 'ไส้กรอง'",
        // A text that reads as another FROM: the join is no one table, but
        // the text's "from" is.
        "Select P.ID From G Inner Join P On G.AltID = P.ID Where G.ID = 7 And P.EName = 'x'",
        "Select P.ID From G Inner Join P On G.AltID = P.ID Where P.EName = 'from Alt5 where a'",
        // Aggregates and DISTINCT before FROM, also inside texts there.
        "Select Count(PartID) As Rec_Count From Pta5 Where Kind = 'A'",
        "Select Distinct ModelID From Pta_ModelID Where FBModel = 'AB'",
        "Select EName, 'x' As Tag From Pta5 Where Kind = 'A'",
        "Select EName, 'count(' As Tag From Pta5 Where Kind = 'A'",
        "Select EName, 'diſtinct' As Tag From Pta5 Where Kind = 'A'",
        "Select EName, 'sum (' As Tag From Pta5 Where Kind = 'MAX'",
        // A number or a text before FROM moves it in the shape.
        "Select 1 As One, EName From Pta5 Where PartID = 2",
        "Select 12345 As One, EName From Pta5 Where PartID = 3",
        "Select 'ไทย' As T, EName From Pta5 Where PartID = 2",
        "Select 'ไทยไทยไทย' As T, EName From Pta5 Where PartID = 2",
        // Order, case, blanks and the end of the text.
        "Select Kind, PartNO From PriceList Where BrandID = 5 Order By PartNO",
        "SELECT kind FROM pricelist WHERE brandid = 5 ORDER BY partno",
        "select x from T",
        "select x from T\n",
        "Select x From [T] Where y = 'a'",
        "Select x From T Where y = 'a' Union Select x From U Where y = 'b'",
        "Select x From T Where y = 'a' Group By x",
        "Select x From T, U Where y = 'a'",
        "Update Pta5 Set EName = 'from T where' Where PartID = 2",
    };
    // Twice over: the second round finds every shape known.
    for (int round = 0; round < 2; ++round) {
        for (const char* text : statements) {
            const QString sql = QString::fromUtf8(text);
            const RowSource expected = ReadRowSource(sql);
            const RowSource found = Found(sql);
            EXPECT_EQ(found.table, expected.table) << text;
            if (!expected.table.isEmpty()) {
                EXPECT_EQ(found.fromAt, expected.fromAt) << text;
            }
            if (!found.rowidShape.isEmpty()) {
                // The shape with the row number is the statement's own with it.
                const QString withRowid = ado::detail::WithRowNumber(sql, found.fromAt);
                EXPECT_EQ(withRowid, sql.left(found.fromAt) + QStringLiteral(", rowid ") +
                                         sql.mid(found.fromAt));
                StatementShape shape;
                ASSERT_TRUE(SplitStatement(withRowid.toUtf8(), shape)) << text;
                EXPECT_EQ(found.rowidShape, shape.text) << text;
            }
        }
    }
    EXPECT_EQ(ReadRowSource(QStringLiteral("Select UpRec From Pta5 Where Kind = 'A'")).table,
              QStringLiteral("Pta5"));
    EXPECT_TRUE(ReadRowSource(QStringLiteral("Select UpRec From Pta5 Where Kind = 'GROUP BY'"))
                    .table.isEmpty());
}

}  // namespace
