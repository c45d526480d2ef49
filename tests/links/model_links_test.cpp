// Vehicle-model links of the zero-padded catalogue.
#include <gtest/gtest.h>

#include "core/RunError.h"
#include "links/ModelLinks.h"
#include "tests/links/LinkDb.h"

namespace {

using linktest::LinkDb;
using Rows = std::vector<std::vector<QVariant>>;

// The expected rows use this both on its own, in Pta_BrandCar, and glued in front of the model
// without a separator, in Pta_ModelID: "MITSUBISHI" and "K 7-2" give "MITSUBISHIK 7-2".
const QString kBrand = QStringLiteral("MITSUBISHI");

// Builds the twelve-slot model list from pairs of slot and text. Slots count from 1, so {5, x}
// lands at index 4, and a slot outside 1 to 12 would write past the array. Slots not named stay
// null strings.
std::array<QString, 12> Models(std::initializer_list<std::pair<int, QString>> filled) {
    std::array<QString, 12> models;
    for (const auto& [slot, text] : filled) {
        models[static_cast<size_t>(slot - 1)] = text;
    }
    return models;
}

// A Pta_ModelID row as written for brand 7.
std::vector<QVariant> ModelRow(int modelId, const QString& model, const QString& key) {
    // ModelID is the third column, which is why ModelIDs() orders by 3. The cleaned key is passed
    // in instead of computed here, so each test spells out the form it expects.
    return {0, 7, modelId, kBrand + model, key, model, QString(), 0};
}
// Pta_BrandCar keeps brand and model in separate columns. Model 0 with a null text is the row of a
// part without a model.
std::vector<QVariant> BrandCarRow(int partId, int modelId, const QString& model) {
    return {partId, 7, modelId, kBrand, model};
}

// Each case runs on the embedded engine and through the ODBC driver.
class ModelLinks : public ::testing::TestWithParam<bool> {
  protected:
    // The ModelID counter starts at 4, so the first new model gets 5 and the next one 6.
    ModelLinks() : f(linktest::Padded(QStringLiteral("P.68 (Bar)"), 7)) {
        f.db().Insert(QStringLiteral("LastID"), {QStringLiteral("ModelID"), 4});
    }

    // The fixed order lets the tests compare whole tables at once, so an extra or duplicate row
    // fails them as well as a missing one.
    Rows ModelIDs() { return f.db().Rows(QStringLiteral("SELECT * FROM Pta_ModelID ORDER BY 3")); }
    Rows BrandCars() {
        return f.db().Rows(QStringLiteral("SELECT * FROM Pta_BrandCar ORDER BY 1, 2, 3"));
    }
    Rows PartModels() {
        return f.db().Rows(QStringLiteral("SELECT * FROM Pta_Model ORDER BY 1, 2"));
    }
    // Reads the LastID table, so it cannot be used once a test has dropped that table.
    QVariant Counter() {
        return f.db().Scalar(QStringLiteral("SELECT LastID FROM LastID WHERE NameID = 'ModelID'"));
    }

    LinkDb f;
};

TEST_P(ModelLinks, AllBlankWritesTheNoModelRowsOnlyWhereThePartHasNone) {
    // The second part is linked to another brand's model; the third has a link row but no
    // Pta_Model row.
    f.db().Insert(QStringLiteral("Pta_BrandCar"),
                  {2, 9, 44, QStringLiteral("ISUZU"), QStringLiteral("D-MAX")});
    f.db().Insert(QStringLiteral("Pta_Model"), {2, 44});
    f.db().Insert(QStringLiteral("Pta_BrandCar"),
                  {3, 9, 44, QStringLiteral("ISUZU"), QStringLiteral("D-MAX")});
    FormState& st = f.Open(GetParam());
    // A null slot, a slot of blanks and the untouched slots all have to count as no model.
    const auto blank = Models({{1, QString()}, {4, QStringLiteral("   ")}});
    // The second pass must find the rows of the first and add nothing.
    for (int pass = 0; pass < 2; ++pass) {
        for (int part : {1, 2, 3}) {
            EXPECT_EQ(LinkPartModels(st, part, blank), 0);
        }
    }
    EXPECT_EQ(BrandCars(), (Rows{BrandCarRow(1, 0, QString()),
                                 {2, 9, 44, QStringLiteral("ISUZU"), QStringLiteral("D-MAX")},
                                 {3, 9, 44, QStringLiteral("ISUZU"), QStringLiteral("D-MAX")}}));
    // The two tables are judged separately: part 3 has a link, so it gets no blank Pta_BrandCar
    // row, but it lacks a Pta_Model row and so receives {3, 0}.
    EXPECT_EQ(PartModels(), (Rows{{1, 0}, {2, 44}, {3, 0}}));
    EXPECT_TRUE(ModelIDs().empty());
    EXPECT_EQ(Counter().toInt(), 4);
    // The shared recordset must come back closed, because opening one that is still open throws.
    EXPECT_EQ(st.rsADO2().State(), ado::adStateClosed);
}

TEST_P(ModelLinks, ANewModelDrawsOneModelIDAndIsFoundAgain) {
    FormState& st = f.Open(GetParam());
    // The same model in two slots, a slot of blanks, a model with blanks
    // around it.
    const auto models = Models({{1, QStringLiteral("K 7-2")},
                                {3, QStringLiteral("   ")},
                                {5, QStringLiteral("K 7-2")},
                                {12, QStringLiteral(" L200 ")}});
    // This first call runs in the caller's transaction; the later calls in this test run without
    // one.
    st.cnADO2().BeginTrans();
    EXPECT_EQ(LinkPartModels(st, 1, models), 0);
    st.cnADO2().CommitTrans();
    // Blanks and the hyphen go from the key only. The model column keeps " L200 " with its blanks,
    // while its key ends in L200.
    const Rows modelIds = {ModelRow(5, QStringLiteral("K 7-2"), QStringLiteral("MITSUBISHIK72")),
                           ModelRow(6, QStringLiteral(" L200 "), QStringLiteral("MITSUBISHIL200"))};
    const Rows links = {BrandCarRow(1, 5, QStringLiteral("K 7-2")),
                        BrandCarRow(1, 6, QStringLiteral(" L200 "))};
    EXPECT_EQ(ModelIDs(), modelIds);
    EXPECT_EQ(BrandCars(), links);
    // Three slots hold text but only two models differ, so the counter goes from 4 to 6.
    EXPECT_EQ(Counter().toInt(), 6);

    // The same call again finds both models and both links.
    LinkPartModels(st, 1, models);
    EXPECT_EQ(ModelIDs(), modelIds);
    EXPECT_EQ(BrandCars(), links);
    EXPECT_EQ(Counter().toInt(), 6);

    // Another part with a known model gets only its link.
    LinkPartModels(st, 2, Models({{2, QStringLiteral("K 7-2")}}));
    EXPECT_EQ(ModelIDs(), modelIds);
    EXPECT_EQ(BrandCars().size(), 3u);
    // The rows are ordered by part first, so the link of part 2 comes last.
    EXPECT_EQ(BrandCars().back(), BrandCarRow(2, 5, QStringLiteral("K 7-2")));
    EXPECT_TRUE(PartModels().empty()) << "parts with models get no Pta_Model row";
    EXPECT_EQ(st.rsADO2().State(), ado::adStateClosed);
}

// The key loses the apostrophe, the blank and the slash but keeps the Thai letters, vowel signs
// included. The second call must find the model by that key, or a second row with number 6 would
// appear.
TEST_P(ModelLinks, AModelWithAnApostropheIsStoredIntact) {
    FormState& st = f.Open(GetParam());
    const QString model = QStringLiteral(u"O'NEIL 4/4 ปาเจโร่");
    LinkPartModels(st, 1, Models({{1, model}}));
    LinkPartModels(st, 1, Models({{1, model}}));
    EXPECT_EQ(ModelIDs(), (Rows{ModelRow(5, model, QStringLiteral(u"MITSUBISHIONEIL44ปาเจโร่"))}));
    EXPECT_EQ(BrandCars(), (Rows{BrandCarRow(1, 5, model)}));
}

TEST_P(ModelLinks, LookUpsCompareTheCleanedBrandAndModel) {
    // A model written by another program, not yet linked to part 1.
    f.db().Insert(QStringLiteral("Pta_ModelID"),
                  {0, 7, 33, QStringLiteral("MITSUBISHIK 7-2"), QStringLiteral("MITSUBISHIK72"),
                   QStringLiteral("K 7-2"), QString(), 0});
    FormState& st = f.Open(GetParam());
    // On a match the recordset stays open on the found row for the caller to read and close.
    // Without a match, as with 7-3 below, it is already closed on return.
    ASSERT_EQ(FindModelID(st, QStringLiteral("MITSUBISHIK 7-2")), 1);
    EXPECT_EQ(st.rsADO2().Fields(QStringLiteral("ModelID")).Int32(), 33);
    st.rsADO2().Close();
    EXPECT_EQ(FindModelID(st, QStringLiteral("MITSUBISHIK 7-3")), 0);
    EXPECT_EQ(st.rsADO2().State(), ado::adStateClosed);

    // Model 33 exists at this point, but part 1 has no link to it yet.
    EXPECT_EQ(PartModelLinkExists(st, 1, st.BrandInfo, 33), 0);
    LinkPartModels(st, 1, Models({{1, QStringLiteral("K 7-2")}}));
    EXPECT_EQ(BrandCars(), (Rows{BrandCarRow(1, 33, QStringLiteral("K 7-2"))}));
    EXPECT_EQ(Counter().toInt(), 4) << "a found model draws no number";
    EXPECT_EQ(PartModelLinkExists(st, 1, st.BrandInfo, 33), 1);
    // The brand is part of the link's identity: the same part and model under brand 9 do not
    // match.
    EXPECT_EQ(PartModelLinkExists(st, 1, IdNameRec{9, QStringLiteral("ISUZU")}, 33), 0);
    EXPECT_EQ(st.rsADO2().State(), ado::adStateClosed);
}

// With the LastID table gone no number can be drawn, and the error must reach the caller with no
// model or link row left behind.
TEST_P(ModelLinks, ACounterThatGivesNoNumberIsAnError) {
    f.db().Exec(QStringLiteral("DROP TABLE LastID"));
    FormState& st = f.Open(GetParam());
    st.cnADO2().BeginTrans();
    EXPECT_THROW(LinkPartModels(st, 1, Models({{1, QStringLiteral("K 7-2")}})), RunError);
    st.cnADO2().RollbackTrans();
    EXPECT_TRUE(ModelIDs().empty());
    EXPECT_TRUE(BrandCars().empty());
    QString model = QStringLiteral("K 7-2");
    // No caller's transaction is open here, so no rollback by the test could hide a model row
    // written before the number was drawn.
    EXPECT_THROW(LinkPartModel(st, 1, model), RunError);
    EXPECT_TRUE(ModelIDs().empty());
}

TEST_P(ModelLinks, OneModelIsCleanedAndLinkedOnce) {
    FormState& st = f.Open(GetParam());
    for (int pass = 0; pass < 2; ++pass) {
        // The call rewrites its argument, so the text is set anew in each pass; otherwise the
        // second pass would start from the cleaned "K 7".
        QString model = QStringLiteral("K'7*");
        EXPECT_EQ(LinkPartModel(st, 1, model), 0);
        EXPECT_EQ(model, QStringLiteral("K 7"));
        QString blank = QStringLiteral("  ");
        LinkPartModel(st, 2, blank);
    }
    EXPECT_EQ(ModelIDs(),
              (Rows{ModelRow(5, QStringLiteral("K 7"), QStringLiteral("MITSUBISHIK7"))}));
    EXPECT_EQ(BrandCars(),
              (Rows{BrandCarRow(1, 5, QStringLiteral("K 7")), BrandCarRow(2, 0, QString())}));
    // Here a part with a model also gets a Pta_Model row, {1, 5}, which LinkPartModels does not
    // write.
    EXPECT_EQ(PartModels(), (Rows{{1, 5}, {2, 0}}));
}

// The parameter goes to Open() as its choice of backend: false for the embedded engine, true for
// ODBC.
INSTANTIATE_TEST_SUITE_P(Backends, ModelLinks, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "Odbc" : "Embedded";
                         });

}  // namespace
