// Alternate groups: the look-ups and the rebuild, in both layouts.
#include <gtest/gtest.h>

#include "app/CatalogueProfiles.h"
#include "links/AltGroups.h"
#include "tests/links/LinkDb.h"

namespace {

using linktest::LinkDb;
using linktest::Links;

// Runs the rebuild inside a transaction, as its callers do.
void Rebuild(FormState& st, int partId, std::array<int32_t, 5> alts) {
    // The rebuild begins no transaction itself: in the expected streams below, its deletes and
    // inserts stand between the one BEGIN and the one COMMIT sent here. Without them, a failure
    // halfway would leave a group partly deleted.
    st.cnADO2().BeginTrans();
    EXPECT_EQ(RebuildAltGroup(st, partId, alts), 0);
    st.cnADO2().CommitTrans();
    // The look-ups read through this shared recordset. Opening one that is still open raises, so
    // the rebuild has to hand it back closed.
    EXPECT_EQ(st.rsADO2().State(), ado::adStateClosed);
}

// Writes() leaves the selects out of the log, so this shows the write order alone. For the group
// {500, 501} each member's links and facility links are deleted before its new rows go in, one row
// per other member: 500 gets 501, then 501 gets 500.
TEST(AltGroupRebuild, WorkedExampleWritesThisStatementStream) {
    LinkDb f(linktest::PerBrand(7));
    f.AddParts({500, 501});
    FormState& st = f.Open();
    linktest::StatementLog log;
    Rebuild(st, 500, {501, 0, 0, 0, 0});
    const std::vector<QString> expected = {
        QStringLiteral("BEGIN"),
        QStringLiteral("Delete From AltG7 Where PartID = 500"),
        QStringLiteral("Delete From FacD7 Where PartID = 500"),
        QStringLiteral("Insert Into AltG7 Values( 0, 500, 501 )"),
        QStringLiteral("Delete From AltG7 Where PartID = 501"),
        QStringLiteral("Delete From FacD7 Where PartID = 501"),
        QStringLiteral("Insert Into AltG7 Values( 0, 501, 500 )"),
        QStringLiteral("COMMIT")};
    EXPECT_EQ(log.Writes(), expected);
    // Column 2 is PartID, and a group of two has one row per part, so the order is fixed.
    EXPECT_EQ(f.db().Rows(QStringLiteral("SELECT GroupID, PartID, AltID FROM AltG7 ORDER BY 2")),
              (std::vector<std::vector<QVariant>>{{0, 500, 501}, {0, 501, 500}}));
}

// Both layouts through the one interface: every statement of a rebuild, the
// look-ups included, and the lone row a new part gets.
TEST(AltGroupRebuild, EachLayoutsWholeStatementStream) {
    struct Case {
        linktest::Layout layout;
        std::vector<QString> expected;
    };
    // The count and the list share one From and Where, so they cannot disagree on which partners
    // exist. The inner join on AltID drops the lone row's 0 and links to parts the catalogue
    // lacks.
    const QString perBrandJoin = QStringLiteral(
        "From AltG7 Inner Join Pta7 On AltG7.AltID = Pta7.PartID Where AltG7.PartID = 500");
    const QString paddedJoin = QStringLiteral(
        "From Pta_AltG_007 Inner Join Pta_007 On Pta_AltG_007.AltID = Pta_007.PartID "
        "Where Pta_AltG_007.PartID = 500");
    // Per-brand rows start with a GroupID of 0 and facility links are rewritten too; the padded
    // table has two columns and no facility statements. In both, the selects come before the first
    // delete, because deleting 500's rows would erase the partners still to be read.
    const Case cases[] = {
        {linktest::PerBrand(7),
         {QStringLiteral("BEGIN"),
          QStringLiteral("Select Count(Pta7.PartID) As Rec_Count ") + perBrandJoin,
          QStringLiteral("Select Pta7.PartID ") + perBrandJoin,
          QStringLiteral("Select Count(Fac.FacID) As Rec_Count From FacD7 Inner Join Fac On "
                         "FacD7.FacID = Fac.FacID Where PartID = 500"),
          QStringLiteral("Select Fac.FacID From FacD7 Inner Join Fac On FacD7.FacID = Fac.FacID "
                         "Where PartID = 500"),
          QStringLiteral("Delete From AltG7 Where PartID = 500"),
          QStringLiteral("Delete From FacD7 Where PartID = 500"),
          QStringLiteral("Insert Into AltG7 Values( 0, 500, 501 )"),
          QStringLiteral("Insert Into FacD7 Values( 0, 500, 3 )"),
          QStringLiteral("Delete From AltG7 Where PartID = 501"),
          QStringLiteral("Delete From FacD7 Where PartID = 501"),
          QStringLiteral("Insert Into AltG7 Values( 0, 501, 500 )"),
          QStringLiteral("Insert Into FacD7 Values( 0, 501, 3 )"), QStringLiteral("COMMIT"),
          QStringLiteral("Insert Into AltG7 Values( 0, 502, 0 )")}},
        {linktest::Padded(QStringLiteral("P.68 (Bar)"), 7),
         {QStringLiteral("BEGIN"),
          QStringLiteral("Select Count(Pta_007.PartID) As Rec_Count ") + paddedJoin,
          QStringLiteral("Select Pta_007.PartID ") + paddedJoin,
          QStringLiteral("Delete From Pta_AltG_007 Where PartID = 500"),
          QStringLiteral("Insert Into Pta_AltG_007 Values( 500, 501 )"),
          QStringLiteral("Delete From Pta_AltG_007 Where PartID = 501"),
          QStringLiteral("Insert Into Pta_AltG_007 Values( 501, 500 )"), QStringLiteral("COMMIT"),
          QStringLiteral("Insert Into Pta_AltG_007 Values( 502, 0 )")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout.groups.toStdString());
        LinkDb f(c.layout);
        f.AddParts({500, 501, 502});
        // Facility 3 belongs to 500 alone at first; the expected stream then inserts it for 501 as
        // well.
        if (c.layout.perBrand) {
            f.db().Insert(QStringLiteral("Fac"), {3, QStringLiteral("F3")});
            f.db().Insert(QStringLiteral("FacD7"), {0, 500, 3});
        }
        FormState& st = f.Open();
        linktest::StatementLog log;
        Rebuild(st, 500, {501, 0, 0, 0, 0});
        // This runs after the commit, so its insert is the last statement and stands outside the
        // transaction. It deletes nothing first: a part that already had rows would keep them
        // beside the lone one.
        WriteLoneRow(st, 502);
        EXPECT_EQ(log.statements, c.expected);
    }
}

struct MeshCase {
    const char* name;
    std::vector<std::pair<int, int>> before;
    // 0 is an empty slot and may come before a used one, as in {0, 0, 501, 0, 0}.
    std::array<int32_t, 5> alts;
    // In a full mesh n members give n * (n - 1) rows, so three give six. A part left alone gets
    // the single row {500, 0} instead.
    Links after;
};

// 500 is the part rebuilt; 500 to 503 and 510 are in the catalogue, 999 is
// not.
const MeshCase kMeshCases[] = {
    {"a one-sided partner becomes a two-way link",
     {{500, 502}},
     {0, 0, 0, 0, 0},
     {{500, 502}, {502, 500}}},
    {"no partners, no alternates", {}, {0, 0, 0, 0, 0}, {{500, 0}}},
    {"self, repeats, zero and negative alternates dropped",
     {},
     {500, 501, 501, -4, 0},
     {{500, 501}, {501, 500}}},
    {"alternate that is already a partner keeps one link",
     {{500, 501}, {501, 500}},
     {501, 0, 0, 0, 0},
     {{500, 501}, {501, 500}}},
    {"three members give six rows",
     {{500, 502}, {502, 500}},
     {0, 0, 501, 0, 0},
     {{500, 501}, {500, 502}, {501, 500}, {501, 502}, {502, 500}, {502, 501}}},
    {"link to a missing part and the old lone row disappear",
     {{500, 999}, {500, 0}, {501, 0}},
     {501, 0, 0, 0, 0},
     {{500, 501}, {501, 500}}},
    {"partner's links outside the group go from its side only",
     {{501, 510}, {510, 501}, {500, 501}, {500, 501}},
     {0, 0, 0, 0, 0},
     {{500, 501}, {501, 500}, {510, 501}}},
};

// The group is 500, its catalogue partners and the alternates. In the last case 501 is a member,
// so its rows are replaced and {501, 510} goes; 510 is no partner of 500, is not rebuilt and keeps
// {510, 501}.
TEST(AltGroupRebuild, FullMeshWithoutRepeats) {
    for (const auto& layout :
         {linktest::PerBrand(7), linktest::Padded(QStringLiteral("P.66 (Bar)")),
          linktest::Padded(QStringLiteral("P.68 (Bar)"))}) {
        for (const MeshCase& c : kMeshCases) {
            SCOPED_TRACE(layout.groups.toStdString() + ": " + c.name);
            LinkDb f(layout);
            f.AddParts({500, 501, 502, 503, 510});
            for (const auto& link : c.before) {
                f.AddLinks({link});
            }
            FormState& st = f.Open();
            Rebuild(st, 500, c.alts);
            EXPECT_EQ(f.GroupLinks(), c.after);
            EXPECT_EQ(f.GroupRowCount(), static_cast<int64_t>(c.after.size())) << "no row twice";
        }
    }
}

TEST(AltGroupRebuild, PaddedTablesByVersionAndBrand) {
    // Brand 12: Pta_AltG_12 under "P.66 (Bar)", Pta_AltG_012 under "P.68 (Bar)".
    for (const QString& version : {QStringLiteral("P.66 (Bar)"), QStringLiteral("P.68 (Bar)")}) {
        LinkDb f(linktest::Padded(version, 12));
        f.AddParts({40, 41});
        FormState& st = f.Open();
        // The version is given with a blank on both sides and still has to select the same tables;
        // a failed match would send the links elsewhere.
        SelectProfile(st, QStringLiteral(" ") + version + QStringLiteral(" "));
        Rebuild(st, 40, {41, 0, 0, 0, 0});
        EXPECT_EQ(f.GroupLinks(), (Links{{40, 41}, {41, 40}})) << f.layout().groups.toStdString();
        // AltG12 is the per-brand table name for the same brand, so a row here would mean the
        // wrong layout was used.
        EXPECT_EQ(f.db().Count(QStringLiteral("AltG12")), 0);
    }
}

// The facilities of 500 come down to {1, 2}: the join with Fac drops 9 and the second 2 is
// skipped. Two facilities for three members make six rows, and facility 3 of 501 and 502 is
// deleted with their old rows.
TEST(AltGroupRebuild, EveryMemberGetsExactlyThePartsFacilityLinks) {
    LinkDb f(linktest::PerBrand(7));
    f.AddParts({500, 501, 502, 503});
    f.AddLinks({{500, 502}, {502, 500}});
    for (int fac : {1, 2, 3}) {
        f.db().Insert(QStringLiteral("Fac"), {fac, QStringLiteral("F%1").arg(fac)});
    }
    // 500: facilities 1, 2 (twice) and 9, which Fac lacks; 501 and 502 their own.
    for (const auto& [part, fac] : std::vector<std::pair<int, int>>{
             {500, 1}, {500, 2}, {500, 2}, {500, 9}, {501, 3}, {502, 3}}) {
        f.db().Insert(QStringLiteral("FacD7"), {0, part, fac});
    }
    FormState& st = f.Open();
    Rebuild(st, 500, {501, 0, 0, 0, 0});
    EXPECT_EQ(f.FacLinks(), (Links{{500, 1}, {500, 2}, {501, 1}, {501, 2}, {502, 1}, {502, 2}}));
    EXPECT_EQ(f.db().Count(QStringLiteral("FacD7")), 6) << "the repeated link is written once";

    // A part without facility links leaves every member without any.
    Rebuild(st, 503, {500, 0, 0, 0, 0});
    // 500 is now a member of 503's group, so its facility rows are deleted, and 503 has none to
    // put in their place.
    EXPECT_EQ(f.db().Count(QStringLiteral("FacD7"), QStringLiteral("PartID = 500")), 0);
}

// A look-up that fails inside a rebuild must not let the caller commit a
// group built without the partners or facility links it could not read.
TEST(AltGroupRebuild, FailedLookUpRaisesAndTheRollbackKeepsEveryRow) {
    struct Case {
        linktest::Layout layout;
        // The table whose absence makes one look-up fail: the catalogue table breaks the partner
        // join, Fac the facility join.
        const char* drop;
    };
    const Case cases[] = {{linktest::PerBrand(7), "Pta7"},
                          {linktest::PerBrand(7), "Fac"},
                          {linktest::Padded(QStringLiteral("P.66 (Bar)")), "Pta_07"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.drop);
        LinkDb f(c.layout);
        f.AddParts({500, 501, 502});
        f.AddLinks({{500, 502}, {502, 500}});
        f.db().Insert(QStringLiteral("Fac"), {1, QStringLiteral("F1")});
        f.db().Insert(QStringLiteral("FacD7"), {0, 502, 1});
        // Taken before the rebuild, to compare with after the rollback.
        const Links groupsBefore = f.GroupLinks();
        f.db().Exec(QStringLiteral("DROP TABLE ") + QString::fromLatin1(c.drop));
        FormState& st = f.Open();
        st.cnADO2().BeginTrans();
        // If the error were read as "no partners", 500 would be rebuilt with 501 alone and its
        // link with 502 would be lost at the commit.
        EXPECT_THROW(RebuildAltGroup(st, 500, {501, 0, 0, 0, 0}), ado::DbError);
        // The recordset has to be closed on the error path too, or the next look-up through it
        // would raise.
        EXPECT_EQ(st.rsADO2().State(), ado::adStateClosed);
        st.cnADO2().RollbackTrans();
        EXPECT_EQ(f.GroupLinks(), groupsBefore);
        EXPECT_EQ(f.FacLinks(), (Links{{502, 1}}));
    }
}

// Of the five rows of 500, the two to 501 and the one to 502 count, which makes 3; 999 and 0 find
// no row in the catalogue join.
TEST(AltGroupLookups, CountAndListOnlyCataloguePartners) {
    LinkDb f(linktest::PerBrand(7));
    f.AddParts({500, 501, 502, 600});
    // A link stored twice counts twice; the lone row and a missing part never.
    f.AddLinks({{500, 501}, {500, 501}, {500, 502}, {500, 999}, {500, 0}, {600, 0}});
    FormState& st = f.Open();
    EXPECT_EQ(CountAltMembers(st, 7, 500), 3);
    // A result of 1 means st.rsADO2() is open on the first partner and the caller must close it.
    // With 0 it is already closed, and closing it again would raise.
    ASSERT_EQ(OpenAltMembers(st, 7, 500), 1);
    std::multiset<int> listed;
    for (ado::Recordset& rs = st.rsADO2(); !rs.Eof(); rs.MoveNext()) {
        listed.insert(rs.Fields(QStringLiteral("PartID")).Int32());
    }
    st.rsADO2().Close();
    EXPECT_EQ(listed, (std::multiset<int>{501, 501, 502}));

    // 600 has a lone row and 700 has no row at all; both read as having no alternates.
    for (int part : {600, 700}) {
        EXPECT_EQ(CountAltMembers(st, 7, part), 0) << part;
        EXPECT_EQ(OpenAltMembers(st, 7, part), 0) << part;
        EXPECT_EQ(st.rsADO2().State(), ado::adStateClosed);
    }
}

TEST(AltGroupLookups, OnTheirOwnErrorsGiveZeroWithTheRecordsetClosed) {
    LinkDb f(linktest::PerBrand(7));
    FormState& st = f.Open();
    {
        // Brand 0: the opens touch nothing; the counts run against AltG0,
        // Pta0 and FacD0, which do not exist.
        linktest::StatementLog log;
        EXPECT_EQ(OpenAltMembers(st, 0, 500), 0);
        EXPECT_EQ(OpenFacLinks(st, 0, 500), 0);
        EXPECT_TRUE(log.statements.empty());
        EXPECT_EQ(CountAltMembers(st, 0, 500), 0);
        EXPECT_EQ(CountFacLinks(st, 0, 500), 0);
        // Only the two counts reached the database. They are logged although they failed, and
        // their errors became 0.
        EXPECT_EQ(log.statements.size(), 2u);
    }
    // Brand 8 is a valid number without tables, so here the open is really tried, fails and is
    // turned into 0.
    EXPECT_EQ(OpenAltMembers(st, 8, 500), 0);
    EXPECT_EQ(st.rsADO2().State(), ado::adStateClosed);
    // With LookupErrors::Raise the same failures reach the caller, which a rebuild needs to know
    // that it must not commit.
    EXPECT_THROW(CountAltMembers(st, 8, 500, LookupErrors::Raise), ado::DbError);
    EXPECT_THROW(OpenFacLinks(st, 8, 500, LookupErrors::Raise), ado::DbError);
    EXPECT_EQ(st.rsADO2().State(), ado::adStateClosed);

    // "P.66 (Bar)" with a brand the two-digit code cannot hold.
    SelectProfile(st, QStringLiteral("P.66 (Bar)"));
    // This version pads to two digits, 7 to 07, and 100 needs three. The code comes back empty, so
    // no table can be named and the look-ups give 0.
    st.BrandInfo.ID = 100;
    EXPECT_EQ(RunTablesOf(st).code, QString());
    EXPECT_EQ(CountAltMembers(st, 100, 500), 0);
    EXPECT_EQ(OpenAltMembers(st, 100, 500), 0);
}

}  // namespace
