// The per-version dispatch: which members each schema version runs, and the
// tidy-up of the rows of part 0 after every insertion call.
#include <gtest/gtest.h>

#include <map>

#include "app/CatalogueProfiles.h"
#include "app/Dispatch.h"
#include "insert/InsertionLoop.h"
#include "platform/ado/DbError.h"
#include "tests/fixtures/Databases.h"
#include "tests/support/TestRun.h"

namespace {

using fixtures::SqliteFile;

constexpr CatalogueTables kPerBrand = CatalogueTables::PerBrand;
constexpr CatalogueTables kPadded2 = CatalogueTables::Padded2;
constexpr CatalogueTables kPadded3 = CatalogueTables::Padded3;

// One expected row of the profile table. Rows are matched by position, not looked up by version,
// so a version added to the profiles needs its row here at the same place.
struct Mapping {
    const char* version;
    const char* update;
    const char* insert;
    // The defaults fit most versions, which then give three names only. P.49 spells out the
    // default family just to reach the field behind it.
    CatalogueTables family = kPerBrand;
    // The values of the placeholder row of Alt<B>; 0 where nothing is tidied.
    int placeholderValues = 4;
};

// The members, the family and the placeholder row of each known version, in
// the order the version check tests them.
const Mapping kMappings[] = {
    {"Ver 3.1 SQL", "UpdatePartStd", "InsertNewPartsVer31Sql"},
    {"V.31", "UpdatePartStd", "InsertNewPartsV31"},
    {"V.32", "UpdatePartStd", "InsertNewPartsV31"},
    {"V.33", "UpdatePartStd", "InsertNewPartsV33"},
    {"V.34", "UpdatePartStd", "InsertNewPartsV34"},
    {"V.41", "UpdatePartStd", "InsertNewPartsV31"},
    {"V.42", "UpdatePartStd", "InsertNewPartsV42"},
    {"V.43", "UpdatePartStd", "InsertNewPartsV43"},
    {"V.45", "UpdatePartStd", "InsertNewPartsV45"},
    {"V.46 (Bar)", "UpdatePartStd", "InsertNewPartsV46"},
    {"V.51", "UpdatePartStd", "InsertNewPartsV31"},
    {"V.61", "UpdatePartStd", "InsertNewPartsV31"},
    {"P.42", "UpdatePartStd", "InsertNewPartsV31"},
    {"P.43", "UpdatePartStd", "InsertNewPartsP43"},
    {"P.44 (Bar)", "UpdatePartStd", "InsertNewPartsP44"},
    {"P.45 (Bar)", "UpdatePartP45", "InsertNewPartsP45"},
    {"P.46 (Bar)", "UpdatePartStd", "InsertNewPartsP46"},
    {"P.47001 (Bar)", "UpdatePartStd", "InsertNewPartsP46"},
    {"P.48 (Bar)", "UpdatePartP48", "InsertNewPartsP48"},
    {"P.49 (Bar)", "UpdatePartP49", "InsertNewPartsP49", kPerBrand, 6},
    {"P.52", "UpdatePartStd", "InsertNewPartsP52"},
    {"P.61 (Bar)", "UpdatePartP61", "InsertNewPartsP61"},
    {"P.62 (Bar)", "UpdatePartStd", "InsertNewPartsP46"},
    {"P.64 (Bar)", "UpdatePartP64", "InsertNewPartsP64"},
    {"P.65 (Bar)", "UpdatePartP65", "InsertNewPartsP64"},
    {"P.66 (Bar)", "UpdatePartP66", "InsertNewPartsP66", kPadded2, 0},
    {"P.68 (Bar)", "UpdatePartP68", "InsertNewPartsP68", kPadded3, 0},
    {"D.47 (Bar)", "UpdatePartStd", "InsertNewPartsP46"},
};

// Compares the profile table with kMappings row by row, then checks that the lookup finds each
// version and refuses a text that is not exactly one of them.
TEST(Dispatch, EveryKnownVersionHasItsMembers) {
    const std::vector<CatalogueProfile>& table = CatalogueProfiles();
    // Has to stop the test on a mismatch, because the loop uses the profile's index to read
    // kMappings.
    ASSERT_EQ(table.size(), std::size(kMappings));
    std::map<std::string, const UpdateMember*> updates;
    std::map<std::string, const insert::InsertionMember*> inserts;
    for (size_t i = 0; i < table.size(); ++i) {
        const Mapping& m = kMappings[i];
        const CatalogueProfile& e = table[i];
        SCOPED_TRACE(m.version);
        EXPECT_EQ(e.version, QString::fromLatin1(m.version));
        EXPECT_EQ(e.version, KnownDbVersions().at(static_cast<qsizetype>(i)));
        EXPECT_EQ(e.tables, m.family);
        EXPECT_EQ(e.IsPadded(), m.family != kPerBrand);
        // The values are counted as commas plus one, so three commas mean four values. An empty
        // text is handled apart, as the same sum would make it one value.
        EXPECT_EQ(e.placeholderValues.isEmpty() ? 0 : e.placeholderValues.count(u',') + 1,
                  m.placeholderValues);
        EXPECT_EQ(FindProfile(QStringLiteral("  ") + e.version + QStringLiteral(" ")), &e)
            << "the version is trimmed before it is compared";
        // A built member carries the name the dispatch gives it, and versions
        // that share a member name share the member.
        if (e.update != nullptr) {
            EXPECT_STREQ(e.update->name, m.update);
            // The first version with a name stores its member; for a later one emplace inserts
            // nothing and hands back the stored entry. V.32, for example, must give the same
            // update member as V.31 did.
            auto [it, fresh] = updates.emplace(m.update, e.update);
            EXPECT_TRUE(fresh || it->second == e.update) << m.update;
        }
        if (e.insert != nullptr) {
            EXPECT_STREQ(e.insert->name, m.insert);
            auto [it, fresh] = inserts.emplace(m.insert, e.insert);
            EXPECT_TRUE(fresh || it->second == e.insert) << m.insert;
        }
    }
    // The lookup is case-sensitive: "P.61 (Bar)" is known, this spelling is not. Neither text
    // falls back to some other profile.
    EXPECT_EQ(FindProfile(QStringLiteral("p.61 (bar)")), nullptr);
    EXPECT_EQ(FindProfile(QStringLiteral("V.99")), nullptr);
}

// ---- Calls through the dispatchers, with recording members --------------

const PriceRow* g_updateItem = nullptr;
int g_updateCalls = 0;
std::vector<int16_t> g_insertCalls;
// Set by OpenCatalogue and read by LeaveRowsOfPart0, whose insert must supply as many values as
// Alt5 has columns.
bool g_sixColumnAlt = false;

// Keeps the address of the record, so that a test can tell the caller's own object from a copy.
// The distinctive result shows that the dispatcher passes it on.
int16_t RecordUpdate(FormState&, const PriceRow& item) {
    g_updateItem = &item;
    ++g_updateCalls;
    return 7;
}

// Leaves rows of part 0 behind, as a member may: the tidy-up must remove them.
void LeaveRowsOfPart0(FormState& st, int16_t tableNo) {
    g_insertCalls.push_back(tableNo);
    st.cnADO2().Execute(QStringLiteral("Insert Into AltG5 Values (1, 0, 9)"));
    st.cnADO2().Execute(g_sixColumnAlt
                            ? QStringLiteral("Insert Into Alt5 Values (0, 1, 'K', 'X', 5, 6)")
                            : QStringLiteral("Insert Into Alt5 Values (0, 'K', 'X', 5)"));
}

// Writes its rows before it throws, so that a tidy-up run after the failure would show in the
// tables.
void FailingInsert(FormState& st, int16_t tableNo) {
    LeaveRowsOfPart0(st, tableNo);
    throw ado::DbError(QStringLiteral("insertion failed"));
}

// The recorders are globals and outlast a test and each pass of its loop. Call this before
// OpenCatalogue, since it also clears the column flag that OpenCatalogue sets.
void ResetRecorders() {
    g_updateItem = nullptr;
    g_updateCalls = 0;
    g_insertCalls.clear();
    g_sixColumnAlt = false;
}

// A catalogue of brand 5 whose Alt5 has four columns, or six, with a part
// row and a leftover row of part 0 in both link tables.
void OpenCatalogue(support::TestRun& w, const QString& version, bool sixColumnAlt = false) {
    fixtures::CreateVantoriaDb(w.CataloguePath(), {version});
    fixtures::CreatePriceListDb(w.PriceListPath(), {1});
    g_sixColumnAlt = sixColumnAlt;
    {
        // The block ends this handle on the file before the run opens its own connections.
        SqliteFile db(w.CataloguePath());
        if (g_sixColumnAlt) {
            db.Exec("DROP TABLE Alt5");
            db.Exec(
                "CREATE TABLE Alt5 (AltID INTEGER, AltNum INTEGER, AKind TEXT, AltNO TEXT, "
                "APrice REAL, ASale REAL)");
            db.Exec("INSERT INTO Alt5 VALUES (3, 1, 'K', 'P3', 10, 9)");
            db.Exec("INSERT INTO Alt5 VALUES (0, 1, 'Z', 'OLD', 1, 1)");
        } else {
            db.Exec("INSERT INTO Alt5 VALUES (3, 'K', 'P3', 10)");
            db.Exec("INSERT INTO Alt5 VALUES (0, 'Z', 'OLD', 1)");
        }
        // The part is the middle value. The first row belongs to part 3 although it ends in 0, and
        // the second to part 0 although it ends in 3, so a tidy-up that matched the wrong column
        // would be noticed.
        db.Exec("INSERT INTO AltG5 VALUES (1, 3, 0)");
        db.Exec("INSERT INTO AltG5 VALUES (2, 0, 3)");
    }
    w.OpenConnections(5, version);
}

// The rows of part 0 left in Alt5 and AltG5, and the part's own rows, as text.
std::vector<std::string> RowsOfPart0(support::TestRun& w) {
    // Closes the run's catalogue connection before the file is read directly, so this comes last
    // in a test, after all calls through the dispatchers.
    w.State().cnADO2().Close();
    SqliteFile db(w.CataloguePath());
    std::vector<std::string> out;
    // Rowid order lists the leftover row ahead of the rows the member added, which the expected
    // lists rely on.
    for (const auto& r : db.Rows("SELECT * FROM Alt5 WHERE AltID = 0 ORDER BY rowid")) {
        QStringList values;
        for (const QVariant& v : r) {
            // Blank text is written as '' to stay visible between the commas; a Null would look
            // the same.
            values << (v.toString().isEmpty() ? QStringLiteral("''") : v.toString());
        }
        out.push_back(("Alt " + values.join(u',')).toStdString());
    }
    out.push_back("AltG of part 0: " + std::to_string(db.Count("AltG5", "PartID = 0")));
    out.push_back("part 3: " + std::to_string(db.Count("Alt5", "AltID = 3")) + "," +
                  std::to_string(db.Count("AltG5", "PartID = 3")));
    return out;
}

TEST(DispatchCalls, EachVersionRunsItsMembersThenTidiesTheRowsOfPart0) {
    // The recorders take the place of the real members for every version in the loop, so only the
    // dispatchers' own work is tested here.
    dispatch::testing::ScopedVersionMembers members(&RecordUpdate, &LeaveRowsOfPart0);
    for (const Mapping& m : kMappings) {
        const QString version = QString::fromLatin1(m.version);
        SCOPED_TRACE(m.version);
        ResetRecorders();
        support::TestRun w;
        // Only P.49 has six placeholder values; the padded versions, with 0, get the four-column
        // table.
        OpenCatalogue(w, version, m.placeholderValues == 6);
        FormState& st = w.State();

        const PriceRow item{};
        EXPECT_EQ(UpdatePartByVersion(st, item), 7) << "the member's result is returned";
        EXPECT_EQ(g_updateItem, &item) << "the record is forwarded, not copied";

        // Two calls in a row leave one placeholder row.
        EXPECT_EQ(InsertNewPartsByVersion(st, 4), 0);
        EXPECT_EQ(InsertNewPartsByVersion(st, 4), 0);
        EXPECT_EQ(g_insertCalls, (std::vector<int16_t>{4, 4}));

        std::vector<std::string> expected;
        if (m.placeholderValues == 0) {
            // Nothing is tidied in the zero-padded catalogue: the leftover
            // rows and the member's rows of both calls stay.
            expected = {"Alt 0,Z,OLD,1", "Alt 0,K,X,5", "Alt 0,K,X,5", "AltG of part 0: 3",
                        "part 3: 1,1"};
        } else if (g_sixColumnAlt) {
            // The leftover and the rows of both calls are gone, and the second tidy-up also
            // removed the placeholder of the first, or two lines would stand here. The rows of
            // part 3 are untouched.
            expected = {"Alt 0,0,'','',0,0", "AltG of part 0: 0", "part 3: 1,1"};
        } else {
            expected = {"Alt 0,'','',0", "AltG of part 0: 0", "part 3: 1,1"};
        }
        EXPECT_EQ(RowsOfPart0(w), expected);
    }
}

// With no matching profile the two dispatchers differ: the update still runs a member, while the
// insertion calls none, returns 0 and tidies all the same.
TEST(DispatchCalls, OtherVersionTextRunsNoInsertionButTheTidyUp) {
    dispatch::testing::ScopedVersionMembers members(&RecordUpdate, &LeaveRowsOfPart0);
    for (const char* text : {"V.99", "p.61 (bar)"}) {
        SCOPED_TRACE(text);
        ResetRecorders();
        support::TestRun w;
        OpenCatalogue(w, QStringLiteral("V.31"));
        // The catalogue is opened under a known version first; only then is the unknown text
        // selected, which reports false without stopping the calls below.
        EXPECT_FALSE(SelectProfile(w.State(), QString::fromLatin1(text)));
        const PriceRow item{};
        UpdatePartByVersion(w.State(), item);
        EXPECT_EQ(g_updateCalls, 1) << "the standard update";
        EXPECT_EQ(InsertNewPartsByVersion(w.State(), 1), 0);
        EXPECT_TRUE(g_insertCalls.empty());
        // No member wrote anything, so what was removed is the leftover from OpenCatalogue, and
        // the placeholder has the four-value form.
        EXPECT_EQ(RowsOfPart0(w),
                  (std::vector<std::string>{"Alt 0,'','',0", "AltG of part 0: 0", "part 3: 1,1"}));
    }
}

TEST(DispatchCalls, FailedInsertionSkipsTheTidyUp) {
    dispatch::testing::ScopedVersionMembers members(&RecordUpdate, &FailingInsert);
    ResetRecorders();
    support::TestRun w;
    // A version whose profile does have a placeholder row, so the missing tidy-up can only come
    // from the exception.
    OpenCatalogue(w, QStringLiteral("P.61 (Bar)"));
    EXPECT_THROW(InsertNewPartsByVersion(w.State(), 1), ado::DbError);
    // Each table keeps its leftover and the one row the member wrote before throwing, hence 2 in
    // AltG5, and no placeholder row appears.
    EXPECT_EQ(RowsOfPart0(w), (std::vector<std::string>{"Alt 0,Z,OLD,1", "Alt 0,K,X,5",
                                                        "AltG of part 0: 2", "part 3: 1,1"}));
}

}  // namespace
