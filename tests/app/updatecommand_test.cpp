// One press of "UpDate": the checks in their order, both connections, the
// schema version and the brand, and the failure handling.
#include <gtest/gtest.h>

#include <QCursor>
#include <QDir>

#include "app/CatalogueProfiles.h"
#include "app/Dispatch.h"
#include "app/Transfer.h"
#include "app/VersionBrand.h"
#include "core/Connections.h"
#include "core/RunError.h"
#include "platform/ado/DbError.h"
#include "tests/fixtures/PaddedCatalogue.h"
#include "tests/support/ErrorOutput.h"
#include "tests/support/RunFiles.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TestWindow.h"

namespace {

using forms::MsgIcon;
using support::kDone;
using support::kFailed;
using support::TestRun;
using support::TestWindow;

const QString kVersionMessage =
    QStringLiteral(u"กำหนด Vertion ของฐานข้อมูลผิด  ให้ติดต่อผู้ติดตั้งระบบ  หรือ  ผู้จำหน่าย Orlenco");

// Fresh databases: a price list with no table and a catalogue of a version.
void MakeDatabases(const support::TestFiles& t, const QString& version = QStringLiteral("V.31")) {
    fixtures::CreatePriceListDb(t.PriceListPath(), {});
    fixtures::CatalogueOptions o;
    o.version = version;
    fixtures::CreateVantoriaDb(t.CataloguePath(), o);
}

// Price-list table 1, listed in PriceList_Count, with the one row A-MD-1.
void AddPriceTable1(const support::TestFiles& t) {
    // Needs the files from MakeDatabases. The list entry and the table go together: a number
    // listed without its table makes the run fail.
    fixtures::SqliteFile prices(t.PriceListPath());
    prices.Exec(QStringLiteral("INSERT INTO PriceList_Count VALUES (1)"));
    prices.Exec(QStringLiteral("CREATE TABLE PriceList_1 AS SELECT * FROM PriceListAll"));
    fixtures::AddPriceRows(
        prices, 1, {fixtures::PartRow(QStringLiteral("A"), QStringLiteral("MD-1"), {}, "10")});
}

// Holds after a finished run as well as after a refusal or a failure. A path that returned early
// without closing a connection or unlocking the window would show up here.
void ExpectIdle(TestWindow& t) {
    EXPECT_TRUE(t.Window().cmdUpDate->isEnabled());
    EXPECT_EQ(t.Window().cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(t.State().cnPriceList().State(), ado::adStateClosed);
    EXPECT_EQ(t.State().cnADO2().State(), ado::adStateClosed);
    EXPECT_TRUE(t.Window().txtPriceList->isEnabled()) << "settings unlocked after the run";
}

// Several cases are wrong in more than one setting and expect the complaint about the earlier one.
// With a folder as price list and a blank catalogue, for example, the price list is named.
TEST(UpDateCommand, ChecksInTheirOrder) {
    const QString missing = QStringLiteral(u"ที่จัดเก็บข้อมูล  PriceList_MITSUBISHI.mdb  หาไม่พบ");
    struct Case {
        const char* name;
        QString priceList;  // "" blank, "dir" a folder, "ok" the fixture, "none" no file
        QString vantoria;   // same codes, or a literal suffix for a missing file
        bool sql;
        QString message;
        MsgIcon icon;
    };
    // The two missing catalogues differ in the case of the extension only: x.accdb is reported as
    // .accdb, x.ACCDB as .mdb, so the comparison is case-sensitive. In the last case the blank
    // catalogue path is no obstacle, because SQL Server is chosen; the run gets past the path
    // checks and fails later.
    const Case cases[] = {
        {"blank price list and blank catalogue", QStringLiteral(""), QStringLiteral(""), false,
         QStringLiteral(u"ยังมิได้กำหนดที่อยู่ข้อมูล  PriceList_MITSUBISHI.mdb"), MsgIcon::Exclamation},
        {"price-list path is a folder", QStringLiteral("dir"), QStringLiteral(""), false, missing,
         MsgIcon::Exclamation},
        {"price-list file missing", QStringLiteral("none"), QStringLiteral("ok"), false, missing,
         MsgIcon::Exclamation},
        {"blank catalogue path", QStringLiteral("ok"), QStringLiteral(""), false,
         QStringLiteral(u"ยังมิได้กำหนดที่อยู่ข้อมูล"), MsgIcon::Exclamation},
        {"missing .accdb", QStringLiteral("ok"), QStringLiteral("x.accdb"), false,
         QStringLiteral(u"ที่จัดเก็บข้อมูล  Vantoria.accdb  หาไม่พบ"), MsgIcon::Exclamation},
        {"missing .ACCDB in capitals", QStringLiteral("ok"), QStringLiteral("x.ACCDB"), false,
         QStringLiteral(u"ที่จัดเก็บข้อมูล  Vantoria.mdb  หาไม่พบ"), MsgIcon::Exclamation},
        {"SQL Server with every field empty", QStringLiteral("ok"), QStringLiteral(""), true,
         kFailed, MsgIcon::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestWindow t;
        // The SQL Server form with every field empty leaves a file named
        // after its connection string in the working directory.
        const support::ScopedWorkingDir inTheTestsFolder(t.Folder());
        MakeDatabases(t);
        // Turns a case's code into the text to type. A null string means "leave the field as the
        // window has it", which differs from blank: blank becomes three spaces, so the check has
        // to trim before it compares.
        const auto path = [&](const QString& code) {
            if (code.isEmpty()) {
                return QStringLiteral("   ");
            }
            if (code == QStringLiteral("dir")) {
                return QDir::tempPath();
            }
            // A path inside the test's own folder that is never created, so the file is certain to
            // be missing.
            if (code == QStringLiteral("none")) {
                return t.FilePath(QStringLiteral("nothing.mdb"));
            }
            if (code == QStringLiteral("ok")) {
                return QString();
            }
            return t.FilePath(code);
        };
        // Tests for null, not for empty, since a blank field is a value that must be typed in.
        if (!path(c.priceList).isNull()) {
            t.Window().txtPriceList->setText(path(c.priceList));
        }
        if (!path(c.vantoria).isNull()) {
            t.Window().txtDataVantoria->setText(path(c.vantoria));
        }
        if (c.sql) {
            // click() emits clicked as a user's press does; setChecked() would change the button
            // without that signal.
            t.Window().optSQL->click();
        }
        const auto messages = t.Press();
        // Exactly one message: a failed check must end the run and not go on to the next. The
        // assertion also guards the indexing below it.
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].title, QStringLiteral("Quorvel"));
        EXPECT_EQ(messages[0].text, c.message);
        EXPECT_EQ(messages[0].icon, c.icon);
        ExpectIdle(t);
    }
}

TEST(UpDateCommand, PriceListDriverFollowsTheCataloguePath) {
    // The surrounding spaces do not hide the extension, so the path is trimmed first. Capitals do
    // count: .ACCDB gets the same driver text as .mdb.
    EXPECT_EQ(AccessDriverPiece(QStringLiteral(" C:\\x\\Vantoria.accdb ")),
              QStringLiteral("driver={Microsoft Access Driver (*.mdb, *.accdb)};dbq="));
    EXPECT_EQ(AccessDriverPiece(QStringLiteral("C:\\x\\Vantoria.ACCDB")),
              QStringLiteral("driver={Microsoft Access Driver (*.mdb)};dbq="));
    EXPECT_EQ(AccessDriverPiece(QStringLiteral("C:\\x\\Vantoria.mdb")),
              QStringLiteral("driver={Microsoft Access Driver (*.mdb)};dbq="));

    // The price list is an .accdb but the catalogue an .ACCDB: the "(*.mdb)" driver.
    TestWindow t;
    const QString catalogue = t.FilePath(QStringLiteral("Main.ACCDB"));
    const QString priceList = t.FilePath(QStringLiteral("Prices.accdb"));
    fixtures::CreatePriceListDb(priceList, {});
    fixtures::CreateVantoriaDb(catalogue, {});
    t.Window().txtDataVantoria->setText(catalogue);
    t.Window().txtPriceList->setText(priceList);
    t.Press();
    // The string can still be read after the press has closed the connection. It carries the price
    // list's own path behind a driver chosen by the catalogue's extension.
    EXPECT_EQ(t.State().cnPriceList().ConnectionString(),
              QStringLiteral("driver={Microsoft Access Driver (*.mdb)};dbq=") + priceList +
                  QStringLiteral(";UID=admin;PWD="));
}

// The first block lets the second password succeed, the other refuses both. The passwords come
// from the environment and are set for this test's scope.
TEST(UpDateCommand, SecondPasswordIsTriedOnce) {
    const support::ScopedEnv first("LINDMOOR_MAINDB_PASSWORD", "first-pw");
    const support::ScopedEnv second("LINDMOOR_MAINDB_PASSWORD_ALT", "second-pw");
    {
        TestWindow t;
        // An unknown version is chosen on purpose: its message can appear only once the catalogue
        // is open, so it proves the second password worked while keeping the run short.
        MakeDatabases(t, QStringLiteral("no such version"));
        ado::testing::ScopedPasswordRefusal refuse(QStringLiteral("first-pw"));
        const auto messages = t.Press();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, kVersionMessage) << "opened on the second try and went on";
        EXPECT_TRUE(
            t.State().cnADO2().ConnectionString().endsWith(QStringLiteral("PWD=second-pw")));
    }
    {
        TestWindow t;
        MakeDatabases(t);
        ado::testing::ScopedPasswordRefusal refuseFirst(QStringLiteral("first-pw"));
        // With both passwords refused the operator gets a single failure message, and the window
        // and connections end up idle as after any other run.
        ado::testing::ScopedPasswordRefusal refuseSecond(QStringLiteral("second-pw"));
        const auto messages = t.Press();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, kFailed);
        ExpectIdle(t);
    }
}

TEST(UpDateCommand, AnAccessPasswordWithASemicolonStaysOneValue) {
    // The value holds both special characters. The semicolon forces the braces and the inner
    // closing brace is doubled, so a;b}c is written as {a;b}}c}. Unbraced, the value would end at
    // the semicolon.
    const support::ScopedEnv mainDb("LINDMOOR_MAINDB_PASSWORD", "a;b}c");
    const support::ScopedEnv priceList("LINDMOOR_PRICELIST_PASSWORD", "x;y");
    TestWindow t;
    MakeDatabases(t);
    const auto messages = t.Press();
    EXPECT_TRUE(t.State().cnADO2().ConnectionString().endsWith(QStringLiteral(";PWD={a;b}}c}")))
        << t.State().cnADO2().ConnectionString().toStdString();
    EXPECT_TRUE(t.State().cnPriceList().ConnectionString().endsWith(QStringLiteral(";PWD={x;y}")));
    // Reading the value back removes the braces and the doubling. The key is asked for in small
    // letters though it was written as PWD, so the look-up ignores case.
    EXPECT_EQ(
        ado::ConnectionStringValue(t.State().cnADO2().ConnectionString(), QStringLiteral("pwd")),
        QStringLiteral("a;b}c"));
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages[0].text, kDone);
}

TEST(UpDateCommand, SqlServerBranchReachesTheOdbcDriverAsTyped) {
    // The test's odbcinst.ini registers the SQLite ODBC driver as "SQL Server".
    TestWindow t;
    MakeDatabases(t);
    t.Window().optSQL->click();
    // The stray spaces in server and login are deliberate: the expected connection string below
    // still has them, so these fields must not be trimmed.
    t.Window().txtServer->setText(QStringLiteral("srv "));
    t.Window().txtuid->setText(QStringLiteral(" sa"));
    // A password holding "{" or "}" (or ";") stays one value: it is written
    // braced, every "}" doubled. (The SQLite driver behind the name reads a
    // braced value but splits it at a ";".)
    t.Window().txtpwd->setText(QStringLiteral("p{w}d"));
    t.Window().txtdbq->setText(t.CataloguePath());
    // The catalogue path is emptied after the database field has taken it over. The run must then
    // not ask for an Access path, since it connects through the server fields.
    t.Window().txtDataVantoria->setText(QString());
    const auto messages = t.Press();
    EXPECT_EQ(t.State().cnADO2().ConnectionString(),
              QStringLiteral("driver={SQL Server};server=srv ;uid= sa;pwd={p{w}}d};database=") +
                  t.CataloguePath() + QStringLiteral(";"));
    // Timeout and mode are properties of the connection object, not parts of the string, so they
    // need checks of their own.
    EXPECT_EQ(t.State().cnADO2().CommandTimeout(), 100);
    EXPECT_EQ(t.State().cnADO2().Mode(), ado::adModeReadWrite);
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages[0].text, kDone);
    EXPECT_EQ(t.State().BrandInfo.ID, 5) << "the brand was found through ODBC";
    ExpectIdle(t);
}

TEST(UpDateCommand, VersionAndBrandRefusals) {
    const QString brandMissing =
        QStringLiteral(u"ไม่สามารถหา Files MITSUBISHIในฐานข้อมูล ไม่สามารถบันทึกได้");
    {
        TestWindow t;
        // Differs from the known "P.66 (Bar)" in case alone and is still refused.
        MakeDatabases(t, QStringLiteral("p.66 (bar)"));
        const auto messages = t.Press();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, kVersionMessage);
        EXPECT_EQ(messages[0].icon, MsgIcon::Question);
        ExpectIdle(t);
    }
    {
        TestWindow t;
        MakeDatabases(t);
        {
            fixtures::SqliteFile db(t.CataloguePath());
            // Leaves a brand table without the wanted name, so the look-up runs but finds no
            // match.
            db.Exec(QStringLiteral("DELETE FROM Brand"));
            db.Exec(QStringLiteral("INSERT INTO Brand VALUES (9, 'UD')"));
        }
        // A stale ID from an earlier run would let this one write under the wrong brand; the
        // look-up has to overwrite it with 0 when it finds none.
        t.State().BrandInfo.ID = 77;  // what an earlier run found
        const auto messages = t.Press();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, brandMissing) << "only a UD_VOLVO build falls back to UD";
        EXPECT_EQ(messages[0].icon, MsgIcon::Question);
        EXPECT_EQ(t.State().BrandInfo.ID, 0);
        ExpectIdle(t);
    }
}

// Every known version has its members; a profile without one (as a version
// not built yet would have) stops the transfer before anything is written.
TEST(UpDateCommand, VersionWithoutMembersFailsBeforeWriting) {
    TestRun t;
    MakeDatabases(t);
    AddPriceTable1(t);
    {
        fixtures::SqliteFile catalogue(t.CataloguePath());
        // A staged row has 33 columns. Column 0 is the brand, 5 as in the opened state, and
        // columns 29 and 31 take numbers where the rest accept empty text.
        std::vector<QVariant> staged(33, QStringLiteral(""));
        staged[0] = 5;
        staged[29] = 1.0;
        staged[31] = 1.0;
        catalogue.Insert(QStringLiteral("PriceList"), staged);
    }
    // The transfer is called directly, without a press, so the test opens the connections and
    // supplies brand and version itself.
    t.OpenConnections(5, QStringLiteral("V.31"));
    for (const bool withoutUpdate : {true, false}) {
        CatalogueProfile unbuilt = t.State().Profile();
        if (withoutUpdate) {
            unbuilt.update = nullptr;
        } else {
            unbuilt.insert = nullptr;
        }
        t.State().profile = &unbuilt;
        // No press stands in between to turn the error into a message, so the exception itself
        // arrives here.
        EXPECT_THROW(RunTransfer(t.State()), RunError);
    }
    // Closed before the file is opened separately, so the counts below read what the transfer left
    // in the database.
    t.State().cnADO2().Close();
    fixtures::SqliteFile catalogue(t.CataloguePath());
    EXPECT_EQ(catalogue.Count(QStringLiteral("PriceList")), 1) << "the staged row stays";
    // Price-list table 1 does hold a part, so empty brand tables mean the run stopped before
    // loading it, not that there was nothing to load.
    EXPECT_EQ(catalogue.Count(QStringLiteral("Pta5")), 0);
    EXPECT_EQ(catalogue.Count(QStringLiteral("Alt5")), 0);
}

// What an update member raises, by the case of the test below.
enum class Raised { Refusal, Database, ProgramFault };
// The update member has a fixed signature without room for a test parameter, so the case is passed
// to it through this variable, set before each press.
Raised g_raised = Raised::Refusal;

// Raises one of three kinds: the program's own refusal with its statement, a database error with
// code and statement, or a standard library exception that carries a text alone.
int16_t RaisingUpdate(FormState&, const PriceRow&) {
    switch (g_raised) {
        case Raised::Refusal:
            throw RunError(QStringLiteral("the layout does not fit"), QStringLiteral("Select 1"));
        case Raised::Database:
            throw ado::DbError(QStringLiteral("disk I/O error"), QStringLiteral("10"),
                               QStringLiteral("Update Pta5 Set X = 1"));
        case Raised::ProgramFault:
            throw std::out_of_range("work array: subscript 7 beyond count 3");
    }
    // None of the three enumerators gets this far; the return gives the function a value on the
    // path after the switch.
    return 0;
}

// Whatever ends a run, the operator sees the failure message; the error
// output names the cause and what kind of error it is, after the row in hand.
TEST(UpDateCommand, ErrorOutputNamesTheCause) {
    // The causes show how the text is put together: a refusal is "text in: statement", a database
    // error adds its code in brackets, as in "disk I/O error [10] in: ...", and a standard
    // exception is introduced as a fault of the program.
    const struct Case {
        Raised raised;
        QString cause;
    } cases[] = {
        {Raised::Refusal, QStringLiteral("the layout does not fit in: Select 1")},
        {Raised::Database, QStringLiteral("disk I/O error [10] in: Update Pta5 Set X = 1")},
        {Raised::ProgramFault,
         QStringLiteral("a fault of the program: work array: subscript 7 beyond count 3")},
    };
    dispatch::testing::ScopedVersionMembers members(&RaisingUpdate, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cause.toStdString());
        g_raised = c.raised;
        TestWindow t;
        MakeDatabases(t);
        // A single row makes the place of failure certain: the first update call raises, with kind
        // A and part number MD-1 in hand.
        AddPriceTable1(t);
        // Has to exist before the press, as it collects what the run writes to the error output.
        support::ErrorOutput errors;
        EXPECT_EQ(support::Texts(t.Press()), std::vector<QString>{kFailed});
        // Compares the complete list of lines, so a second report of the same failure would break
        // the test too.
        EXPECT_EQ(errors.lines(),
                  QStringList{QStringLiteral("UpDate failed at PriceList_1, Kind 'A', PartNO "
                                             "'MD-1': ") +
                              c.cause});
        ExpectIdle(t);
    }
}

TEST(UpDateCommand, EmptySystemTableIsAnUnknownVersion) {
    TestWindow t;
    MakeDatabases(t);
    // The table exists but has no row. That must lead to the ordinary version refusal, not to a
    // database failure.
    fixtures::SqliteFile(t.CataloguePath()).Exec(QStringLiteral("DELETE FROM System"));
    const auto messages = t.Press();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, kVersionMessage);
}

// Runs the version and brand look-ups directly, each case on a fresh catalogue, so their results
// can be seen without the messages a press would show.
TEST(VersionAndBrand, LookUps) {
    struct Case {
        const char* name;
        QString version;
        QString brandRows;     // SQL inserted into Brand
        QString ptaBrandRows;  // SQL inserted into Pta_BrandID
        int16_t known;
        int32_t brandId;
    };
    // The P.68 case has a fitting row in Brand and still expects 0, because a zero-padded
    // catalogue is looked up in Pta_BrandID alone. In the _U case with both names, 8 is inserted
    // first yet 6 is expected, so the exact name wins regardless of row order.
    const Case cases[] = {
        {"trimmed version", QStringLiteral(" P.66 (Bar) "), QString(),
         QStringLiteral("(3, 'MITSUBISHI')"), 1, 3},
        {"zero-padded asks only Pta_BrandID", QStringLiteral("P.68 (Bar)"),
         QStringLiteral("(4, 'MITSUBISHI')"), QString(), 1, 0},
        {"name with _U", QStringLiteral("V.31"), QStringLiteral("(8, 'MITSUBISHI_U')"), QString(),
         1, 8},
        {"exact name before _U", QStringLiteral("V.31"),
         QStringLiteral("(8, 'MITSUBISHI_U'), (6, 'MITSUBISHI')"), QString(), 1, 6},
        {"no UD fallback for another brand", QStringLiteral("V.31"), QStringLiteral("(9, 'UD')"),
         QString(), 1, 0},
        {"case counts", QStringLiteral("v.31"), QStringLiteral("(5, 'MITSUBISHI')"), QString(), 0,
         5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestRun t;
        MakeDatabases(t, c.version);
        {
            fixtures::SqliteFile db(t.CataloguePath());
            // The fixture's own brand rows would answer the look-up, so they go first; each case
            // then adds just the rows it names.
            db.Exec(QStringLiteral("DELETE FROM Brand"));
            // Created for all cases, even those that leave it empty, because a padded catalogue
            // without this table raises an error instead of finding no brand.
            db.Exec(QStringLiteral("CREATE TABLE Pta_BrandID (BrandID INTEGER, BrandCar TEXT)"));
            if (!c.brandRows.isEmpty()) {
                db.Exec(QStringLiteral("INSERT INTO Brand VALUES ") + c.brandRows);
            }
            if (!c.ptaBrandRows.isEmpty()) {
                db.Exec(QStringLiteral("INSERT INTO Pta_BrandID VALUES ") + c.ptaBrandRows);
            }
        }
        // Brand 0 and an empty version, so whatever is found below comes from the two look-ups.
        t.OpenConnections(0, QString());
        FormState& st = t.State();
        EXPECT_EQ(CheckDbVersion(st), c.known);
        // The version is kept trimmed even when unknown: " P.66 (Bar) " is stored without its
        // outer spaces, and "v.31" is stored although the check returns 0.
        EXPECT_EQ(st.DbVersion, c.version.trimmed());
        // A value no case expects, so a look-up that finds no brand has to write 0 itself to pass.
        st.BrandInfo.ID = 99;
        FindBrandID(st);
        // The look-up goes by the version text whether or not the version is
        // known: "v.31" is not the zero-padded catalogue, so Brand is asked.
        EXPECT_EQ(st.BrandInfo.ID, c.brandId);
        // The recordset belongs to the shared state, so a look-up has to leave it closed for the
        // next user.
        EXPECT_EQ(st.rsADO2().State(), ado::adStateClosed);
    }
}

TEST(VersionAndBrand, NullsAndMissingTablesRaise) {
    TestRun t;
    MakeDatabases(t);
    {
        fixtures::SqliteFile db(t.CataloguePath());
        // The brand is still found by name but has no number. That must raise an error; read as 0
        // it would pass for a brand that is not there.
        db.Exec(QStringLiteral("UPDATE Brand SET BrandID = NULL"));
    }
    t.OpenConnections(0, QString());
    FormState& st = t.State();
    ASSERT_EQ(CheckDbVersion(st), 1);
    EXPECT_THROW(FindBrandID(st), ado::DbError);
    // The look-up before ended in an exception, so the test closes the shared recordset itself
    // ahead of the next one.
    st.rsADO2().Close();
    // Switches the state to a zero-padded version without changing the file, which sends the
    // look-up to a table this catalogue lacks.
    SelectProfile(st, QStringLiteral("P.66 (Bar)"));
    EXPECT_THROW(FindBrandID(st), ado::DbError) << "no Pta_BrandID table";
}

// Pins the length, both ends and two places in between. Indexes start at 0, so v[14] is the 15th
// entry and v[17] the 18th; an entry inserted or moved ahead of them shifts these and fails the
// test.
TEST(VersionAndBrand, KnownVersionsInOrder) {
    const QStringList v = KnownDbVersions();
    ASSERT_EQ(v.size(), 28);
    EXPECT_EQ(v.first(), QStringLiteral("Ver 3.1 SQL"));
    EXPECT_EQ(v[14], QStringLiteral("P.44 (Bar)"));
    EXPECT_EQ(v[17], QStringLiteral("P.47001 (Bar)"));
    EXPECT_EQ(v.last(), QStringLiteral("D.47 (Bar)"));
}

}  // namespace
