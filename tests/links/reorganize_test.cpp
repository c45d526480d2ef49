// The reorganisation pass over every alternate group of the brand.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <algorithm>

#include "links/AltGroups.h"
#include "platform/forms/Yield.h"
#include "tests/links/LinkDb.h"

namespace {

using linktest::LinkDb;
using linktest::Links;

std::vector<linktest::Layout> BothLayouts() {
    return {linktest::PerBrand(7), linktest::Padded(QStringLiteral("P.68 (Bar)"))};
}

// Two groups with stale rows around them:
//  - 100, 101, 102: a link stored twice, a self-link of 101 and a link to the
//    missing part 999;
//  - 200, 201: 201 also keeps an old lone row;
//  - 300 alone; 301 linked only to the missing part 999;
//  - -5, a part number below 1 that the catalogue does not hold, with its lone
//    row;
//  - two rows whose PartID is 0;
// and a work table left with another brand's rows and an interrupted pass's.
void FillTwoGroups(LinkDb& f) {
    f.AddParts({100, 101, 102, 200, 201, 300, 301});
    f.AddLinks({{-5, 0},
                {0, 100},
                {0, 0},
                {100, 101},
                {100, 101},
                {100, 102},
                {100, 999},
                {101, 100},
                {101, 101},
                {101, 102},
                {102, 100},
                {102, 101},
                {200, 201},
                {201, 200},
                {201, 0},
                {300, 0},
                {301, 999}});
    for (const auto& [brand, part] : std::vector<std::pair<int, int>>{{9, 55}, {7, 0}, {7, 100}}) {
        f.db().Insert(f.layout().work, {brand, part});
    }
    if (f.layout().perBrand) {
        for (int fac : {1, 2}) {
            f.db().Insert(QStringLiteral("Fac"), {fac, QStringLiteral("F%1").arg(fac)});
        }
        for (const auto& [part, fac] :
             std::vector<std::pair<int, int>>{{100, 1}, {101, 2}, {300, 2}}) {
            f.db().Insert(QStringLiteral("FacD7"), {0, part, fac});
        }
    }
}

const Links kMeshA = {{100, 101}, {100, 102}, {101, 100}, {101, 102}, {102, 100}, {102, 101}};

Links Union(std::initializer_list<Links> parts) {
    Links out;
    for (const Links& p : parts) {
        out.insert(p.begin(), p.end());
    }
    return out;
}

std::set<int> WorkParts(LinkDb& f) {
    std::set<int> out;
    for (const auto& row : f.db().Rows(QStringLiteral("SELECT PartID FROM ") + f.layout().work)) {
        out.insert(row[0].toInt());
    }
    return out;
}

// Both layouts, each on both engines.
std::vector<std::pair<linktest::Layout, bool>> LayoutsOnBothEngines() {
    std::vector<std::pair<linktest::Layout, bool>> out;
    for (const linktest::Layout& layout : BothLayouts()) {
        out.emplace_back(layout, false);
        out.emplace_back(layout, true);
    }
    return out;
}

TEST(Reorganize, EveryGroupBecomesAFullMeshAndTheWorkTableEmpties) {
    for (const auto& [layout, odbc] : LayoutsOnBothEngines()) {
        SCOPED_TRACE(layout.groups.toStdString() + (odbc ? " over ODBC" : ""));
        LinkDb f(layout);
        FillTwoGroups(f);
        FormState& st = f.Open(odbc);
        linktest::StatementLog log;
        ReorganizeAltGroups(st);

        // The rows of -5, a part the catalogue does not hold, go.
        const Links expected = Union({kMeshA, {{200, 201}, {201, 200}}, {{300, 0}, {301, 0}}});
        EXPECT_EQ(f.GroupLinks(), expected);
        EXPECT_EQ(f.GroupRowCount(), static_cast<int64_t>(expected.size()));
        EXPECT_EQ(f.db().Count(layout.groups, QStringLiteral("PartID = 0")), 0);
        EXPECT_EQ(f.db().Count(layout.work), 0);
        // One transaction per group: -5, 100 (with 101 and 102), 200 (with
        // 201), 300 and 301; a member rewritten with its group is not taken
        // again.
        EXPECT_EQ(std::count(log.statements.begin(), log.statements.end(), QStringLiteral("BEGIN")),
                  5);
        EXPECT_EQ(
            std::count(log.statements.begin(), log.statements.end(), QStringLiteral("COMMIT")), 5);
        EXPECT_FALSE(st.cnADO2().InTransaction());
        EXPECT_EQ(st.rsPriceList().State(), ado::adStateClosed);
        EXPECT_EQ(st.rsADO2().State(), ado::adStateClosed);
        EXPECT_EQ(f.sink().Status(), QStringLiteral(u"จัดระเบียบเบอร์แทนใหม่  MITSUBISHI"));
        if (layout.perBrand) {
            // The first part of a group hands its facility links to the others;
            // a lone part keeps its own.
            EXPECT_EQ(f.FacLinks(), (Links{{100, 1}, {101, 1}, {102, 1}, {300, 2}}));
        }
    }
}

TEST(Reorganize, AnErrorInAGroupKeepsTheGroupsCommittedBeforeIt) {
    for (const linktest::Layout& layout : BothLayouts()) {
        SCOPED_TRACE(layout.groups.toStdString());
        LinkDb f(layout);
        FillTwoGroups(f);
        f.db().Exec(QStringLiteral("CREATE TRIGGER fail_200 BEFORE INSERT ON ") + layout.groups +
                    QStringLiteral(" WHEN NEW.PartID = 200 BEGIN SELECT RAISE(ABORT, "
                                   "'injected'); END"));
        FormState& st = f.Open();
        EXPECT_THROW(ReorganizeAltGroups(st), ado::DbError);
        // The open group was rolled back as the error left the pass.
        EXPECT_FALSE(st.cnADO2().InTransaction());

        EXPECT_EQ(f.GroupLinks(),
                  Union({kMeshA, {{200, 201}, {201, 200}, {201, 0}}, {{300, 0}, {301, 999}}}));
        EXPECT_EQ(f.db().Count(layout.groups, QStringLiteral("PartID = 0")), 0);
        EXPECT_EQ(WorkParts(f), (std::set<int>{200, 201, 300, 301}));
    }
}

// A group row of a part the catalogue no longer holds is dropped; the
// partners' group is rebuilt without it, whichever of them comes first.
TEST(Reorganize, APartMissingFromTheCatalogueLosesItsRowsAndIsNotLinked) {
    for (const linktest::Layout& layout : BothLayouts()) {
        for (const bool missingFirst : {true, false}) {
            SCOPED_TRACE(layout.groups.toStdString() + (missingFirst ? " 999 first" : ""));
            LinkDb f(layout);
            f.AddParts({100, 101});
            if (missingFirst) {
                f.AddLinks({{999, 100}, {100, 101}, {101, 100}});
            } else {
                f.AddLinks({{100, 101}, {101, 100}, {999, 100}});
            }
            FormState& st = f.Open();
            ReorganizeAltGroups(st);
            EXPECT_EQ(f.GroupLinks(), (Links{{100, 101}, {101, 100}}));
            EXPECT_EQ(f.db().Count(layout.work), 0);
        }
    }
}

// Links the pass itself cannot take apart: an insertion that linked a new
// part 3 with the existing part 1 rewrote 1's rows only, so 2, 1's old
// partner, still lists 1; and a chain 10 -> 11 -> 12 whose links go one way
// only. Taking each part's own rows as its group, the pass rewrote 1 with
// one group and then with the other, and the next pass did the opposite:
// pass after pass on the same input, 1 alternated between {2} and {3}.
// Every part reached through a link, in either direction, belongs to the
// group, so one pass settles the groups and the next one changes nothing.
TEST(Reorganize, OnePassSettlesGroupsJoinedByOneSidedLinks) {
    for (const auto& [layout, odbc] : LayoutsOnBothEngines()) {
        SCOPED_TRACE(layout.groups.toStdString() + (odbc ? " over ODBC" : ""));
        LinkDb f(layout);
        f.AddParts({1, 2, 3, 10, 11, 12});
        f.AddLinks({{1, 3}, {3, 1}, {2, 1}, {10, 11}, {11, 12}, {12, 0}});
        if (layout.perBrand) {
            f.db().Insert(QStringLiteral("Fac"), {4, QStringLiteral("F4")});
            f.db().Insert(QStringLiteral("FacD7"), {0, 1, 4});
        }
        const Links settled = {{1, 2},   {1, 3},   {2, 1},   {2, 3},   {3, 1},   {3, 2},
                               {10, 11}, {10, 12}, {11, 10}, {11, 12}, {12, 10}, {12, 11}};
        for (int pass = 1; pass <= 3; ++pass) {
            SCOPED_TRACE(pass);
            FormState& st = f.Open(odbc);
            ReorganizeAltGroups(st);
            EXPECT_EQ(f.GroupLinks(), settled);
            EXPECT_EQ(f.GroupRowCount(), static_cast<int64_t>(settled.size()));
            EXPECT_EQ(f.db().Count(layout.work), 0);
            if (layout.perBrand) {
                // The first part of the group hands its facility links to
                // every member.
                EXPECT_EQ(f.FacLinks(), (Links{{1, 4}, {2, 4}, {3, 4}}));
            }
        }
    }
}

TEST(Reorganize, EmptyGroupTableOnlyClearsTheWorkTable) {
    for (const linktest::Layout& layout : BothLayouts()) {
        SCOPED_TRACE(layout.groups.toStdString());
        LinkDb f(layout);
        f.db().Insert(layout.work, {9, 55});
        FormState& st = f.Open();
        linktest::StatementLog log;
        ReorganizeAltGroups(st);
        EXPECT_EQ(f.db().Count(layout.work), 0);
        EXPECT_EQ(std::count(log.statements.begin(), log.statements.end(), QStringLiteral("BEGIN")),
                  0);
        EXPECT_EQ(st.rsPriceList().State(), ado::adStateClosed);
    }
}

}  // namespace
