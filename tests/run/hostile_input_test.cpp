// Price lists whose texts and part numbers carry everything that could break a
// statement built as text: apostrophes, double quotes, semicolons, "--", an
// injected DROP, backslashes, control characters, Thai combining marks,
// placeholders and escapes of other drivers, and very long texts. Every value
// must reach the catalogue exactly as the transfer shapes it, through the
// embedded engine and through ODBC; a Null in a column that is read ends the
// run and keeps what was transferred before it. The runs commit their
// autocommit statements in groups, as the program does.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "app/BuildSettings.h"
#include "core/mduValue.h"
#include "tests/fixtures/FirstSeries.h"
#include "tests/fixtures/SqliteFile.h"
#include "tests/support/ErrorOutput.h"
#include "tests/support/RunFiles.h"
#include "tests/support/StatementLog.h"

namespace {

using fixtures::Money;
using fixtures::PriceRow;
using fixtures::SqliteFile;
using mduValue::TrimBlanks;
using support::CatalogueRoute;
using support::kDone;
using support::kFailed;
using support::RunFiles;

QString Ctl(char16_t code) {
    return QString(QChar(code));
}

const QString kDrop = QStringLiteral("'; DROP TABLE Pta5; --");
const QString kQuotes = QStringLiteral("O'RING \"5\"\" ;-- 'x'");
const QString kBackslashes = QStringLiteral("C:\\PARTS\\' \\\\");
// Tabs and line breaks are no blanks: trimming leaves them.
const QString kControls = QStringLiteral("\tTAB") + Ctl(0x01) + QStringLiteral("A") + Ctl(0x1F) +
                          QStringLiteral("B") + Ctl(0x7F) + QStringLiteral("C\r\nD\t");
// Stacked tone marks, a mark with nothing to sit on, a leading vowel at the end.
const QString kThai = QStringLiteral(u"น้ำมัน 'เครื่อง' ก่้๊ ่ก ไ");

// The existing parts: 1 and 2 are in the price list, 3 is not.
const QString kPart1 = QStringLiteral("MD'1");
const QString kKind2 = QStringLiteral("'");
const QString kPart3 = QStringLiteral("MD\\3");
// New parts: one with two alternates of its own kind, one without a kind.
const QString kKind4 = QStringLiteral("\"");
const QString kPart4 = QStringLiteral("NEW'\"; DROP TABLE Alt5; --\\");
const QString kAlt4a = QStringLiteral("ALT\\2");
const QString kAlt4b = QStringLiteral("ALT'';3");
const QString kPart5 = QStringLiteral("Q?:a$1@x{fn NOW()}%_");
// A new part whose alternate has a row of its own with another price: the
// check copies that row into PriceListAll and the second pass applies it.
const QString kPart6 = QStringLiteral("PX'1");
const QString kAlt6 = QStringLiteral("PX'2");

QString LongText() {
    return QStringLiteral("O'R;--\\\"").repeated(400) + kThai.repeated(50);
}

PriceRow Row(const QString& kind, const QString& partNo, const char* price, const char* sale) {
    return fixtures::PartRow(kind, partNo, {}, price, sale);
}

std::vector<PriceRow> HostileRows(bool withPriceListAllRow) {
    PriceRow r1 = Row(QStringLiteral("A"), kPart1, "150", "140");
    r1.EName = QStringLiteral("  ") + kQuotes + QStringLiteral("  ");
    r1.TName = kThai;
    r1.Model = {QStringLiteral("  L200's  "), QStringLiteral("PAJERO;--"), QString(), kDrop,
                QStringLiteral("x")};
    r1.Description = kBackslashes;
    r1.Import = kControls;
    // Of the part's own kind, so no update call of its own; compacted to the
    // first slot.
    r1.Alt[1].AKind = QStringLiteral("A");
    r1.Alt[1].AltNO = QStringLiteral("ALT'1;--");

    PriceRow r2 = Row(kKind2, kDrop, "20", "0");
    r2.EName = LongText();
    r2.Description = QStringLiteral("--");
    r2.Import = QStringLiteral("\\");

    PriceRow r4 = Row(kKind4, kPart4, "120.5", "99.25");
    r4.EName = QStringLiteral("  'E' \"N\" ;--  ");
    r4.TName = LongText();
    r4.Model = {QStringLiteral("'"),
                QStringLiteral("\""),
                QStringLiteral(";"),
                QStringLiteral("--"),
                QStringLiteral("\\"),
                kDrop,
                QStringLiteral("?"),
                QStringLiteral(":a"),
                QStringLiteral("{"),
                QStringLiteral("}"),
                kThai,
                QStringLiteral("%_")};
    r4.Description = kControls;
    r4.Import = kBackslashes;
    r4.Alt[0].AKind = kKind4;
    r4.Alt[0].AltNO = kAlt4a;
    r4.Alt[3].AKind = kKind4;
    r4.Alt[3].AltNO = kAlt4b;

    PriceRow r5 = Row(QString(), kPart5, "7", "7");
    r5.EName = QStringLiteral("X") + Ctl(0x01) + Ctl(0x02) + QStringLiteral("\tY");

    std::vector<PriceRow> rows = {r1, r2, r4, r5};
    if (withPriceListAllRow) {
        PriceRow r6 = Row(QStringLiteral("A"), kPart6, "90", "90");
        r6.EName = QStringLiteral("PUMP");
        r6.Alt[0].AKind = QStringLiteral("B");
        r6.Alt[0].AltNO = kAlt6;
        PriceRow r7 = Row(QStringLiteral("B"), kAlt6, "77", "70");
        r7.EName = kQuotes + QStringLiteral("  ");
        r7.TName = QStringLiteral("  ") + kThai;
        r7.Model = {kDrop, QStringLiteral("\"Q\"")};
        r7.Description = kDrop;
        r7.Import = kControls;
        r7.DisPrice = QStringLiteral("'5%'");
        rows.push_back(r6);
        rows.push_back(r7);
    }
    return rows;
}

void AddPart(SqliteFile& db, int id, const QString& kind, const QString& partNo) {
    fixtures::AddCataloguePart(db, 5, fixtures::OldPart(id, kind, partNo, "10", "9"));
    db.Insert(QStringLiteral("AltG5"), {0, id, 0});
}

// A V.31 catalogue with the three existing parts and a price list whose table
// 1 holds the hostile rows and whose table 2 holds the given rows.
RunFiles BuildInput(const QString& folder, const std::vector<PriceRow>& table1,
                    const std::vector<std::vector<QVariant>>& table2 = {}) {
    const RunFiles f{folder + QStringLiteral("/Vantoria.accdb"),
                     folder + QStringLiteral("/PriceList.mdb")};
    fixtures::CreatePriceListDb(f.priceList, {1, 2});
    fixtures::CreateVantoriaDb(f.catalogue, {});
    {
        SqliteFile db(f.catalogue);
        AddPart(db, 1, QStringLiteral("A"), kPart1);
        AddPart(db, 2, kKind2, kDrop);
        AddPart(db, 3, QStringLiteral("A"), kPart3);
        fixtures::AddPartCopies(db, 5, 1,
                                {QStringLiteral("OLD E"), QStringLiteral("OLD T"),
                                 QStringLiteral("OLD M"), Money("10")});
        db.Insert(QStringLiteral("LastID"), {QStringLiteral("Pta5"), 100});
    }
    SqliteFile db(f.priceList);
    fixtures::AddPriceRows(db, 1, table1);
    for (const auto& values : table2) {
        db.Insert(QStringLiteral("PriceList_2"), values);
    }
    return f;
}

// The named columns of the Pta5 row of a part, found by kind and number
// outside SQL.
std::vector<QVariant> PartColumns(SqliteFile& db, const QString& kind, const QString& partNo,
                                  const QString& columns) {
    std::vector<QVariant> found;
    for (const auto& row : db.Rows(QStringLiteral("SELECT Kind, PartNO, ") + columns +
                                   QStringLiteral(" FROM Pta5"))) {
        if (row[0].toString() == kind && row[1].toString() == partNo) {
            EXPECT_TRUE(found.empty()) << "two rows of " << partNo.toStdString();
            found.assign(row.begin() + 2, row.end());
        }
    }
    return found;
}

std::vector<std::string> Texts(const std::vector<QVariant>& values) {
    std::vector<std::string> out;
    for (const QVariant& v : values) {
        out.push_back(support::ValueText(v));
    }
    return out;
}

std::vector<std::string> Texts(std::initializer_list<QVariant> values) {
    return Texts(std::vector<QVariant>(values));
}

const QString kNamedColumns = QStringLiteral(
    "FindNO, lAtKind, lAtNO, EName, IndTName, TName, Description, Model, Import, Price, Sale, "
    "KindPartNO");

void ExpectHostileRowsTransferred(SqliteFile& db) {
    const QString brand = build::Brand();
    // The existing part: every text replaced as read, trimmed of blanks only.
    const QString model1 = QStringLiteral("L200's, PAJERO;--, '; DROP TAB");
    EXPECT_EQ(Texts(PartColumns(db, QStringLiteral("A"), kPart1, kNamedColumns)),
              Texts({QString(), QString(), QStringLiteral("ALT'1;--"), kQuotes,
                     mduValue::ThaiSortForm(kThai), kThai, kBackslashes, model1, kControls, 150.0,
                     140.0, QStringLiteral("A-MD'1")}));
    for (const char* copy : {"MovementStock", "SPG"}) {
        EXPECT_EQ(Texts(db.Rows(QStringLiteral("SELECT EName, TName, Model FROM ") +
                                QString::fromLatin1(copy) + QStringLiteral(" WHERE PartID = 1"))
                            .at(0)),
                  Texts({kQuotes, kThai, model1}))
            << copy;
    }
    for (const char* copy : {"Price", "Sale"}) {
        EXPECT_EQ(Texts(db.Rows(QStringLiteral("SELECT TName, Model FROM ") +
                                QString::fromLatin1(copy) + QStringLiteral(" WHERE PartID = 1"))
                            .at(0)),
                  Texts({kThai, model1}))
            << copy;
    }
    // The part numbered by the injected text; a blank Thai name and blank
    // models leave the old ones.
    EXPECT_EQ(Texts(PartColumns(db, kKind2, kDrop,
                                QStringLiteral("EName, TName, Model, Description, Import, Price, "
                                               "Sale"))),
              Texts({LongText(), QStringLiteral("OLD T"), QStringLiteral("OLD M"),
                     QStringLiteral("--"), QStringLiteral("\\"), 20.0, 20.0}));

    // The new part and its alternates, written through the staging table.
    const QString tName4 = LongText();
    const QString model4 = mduValue::JoinModels(HostileRows(false)[2].Model);
    EXPECT_EQ(model4, QStringLiteral("', \", ;, --, \\, '; DROP TABLE "));
    EXPECT_EQ(
        Texts(PartColumns(db, kKind4, kPart4, kNamedColumns)),
        Texts({mduValue::MakeFindPartNo(brand, kPart4, PartKey::KindAndPartNO), kKind4, kAlt4a,
               QStringLiteral("'E' \"N\" ;--"), mduValue::ThaiSortForm(tName4), tName4, kControls,
               model4, kBackslashes, 120.5, 99.25, kKind4 + u'-' + kPart4}));
    for (const QString& alt : {kAlt4a, kAlt4b}) {
        EXPECT_EQ(Texts(PartColumns(db, kKind4, alt, kNamedColumns)),
                  Texts({mduValue::MakeFindPartNo(brand, alt, PartKey::KindAndPartNO), QString(),
                         QString(), QStringLiteral("'E' \"N\" ;--"), mduValue::ThaiSortForm(tName4),
                         tName4, QString(), model4, QString(), 120.5, 99.25, kKind4 + u'-' + alt}))
            << alt.toStdString();
    }
    EXPECT_EQ(db.Count(QStringLiteral("AltG5 g JOIN Pta5 p ON p.PartID = g.PartID JOIN Pta5 q ON "
                                      "q.PartID = g.AltID"),
                       QStringLiteral("p.Kind = '\"' AND q.Kind = '\"'")),
              6);
    // Without a kind, the English name stands in for the Thai one.
    const QString eName5 = QStringLiteral("X") + Ctl(0x01) + Ctl(0x02) + QStringLiteral("\tY");
    EXPECT_EQ(Texts(PartColumns(db, QString(), kPart5, kNamedColumns)),
              Texts({QString(), QString(), QString(), eName5, eName5, eName5, QString(), QString(),
                     QString(), 7.0, 7.0, kPart5}));

    // Every part has its Alt5 row, with its kind and number (beside the
    // placeholder row of AltID 0 that every insertion call leaves).
    EXPECT_EQ(db.Count(QStringLiteral("Alt5 a JOIN Pta5 p ON p.PartID = a.AltID"),
                       QStringLiteral("a.AKind = p.Kind AND a.AltNO = p.PartNO")),
              db.Count(QStringLiteral("Pta5")));
    EXPECT_EQ(db.Count(QStringLiteral("Alt5"), QStringLiteral("AltID <> 0")),
              db.Count(QStringLiteral("Pta5")));
    EXPECT_EQ(db.Count(QStringLiteral("PriceList")), 0);
}

TEST(HostileInput, TextsReachTheCatalogueAsTheTransferShapesThem) {
    support::ScopedGroupCommits groups;
    for (const CatalogueRoute route : {CatalogueRoute::Access, CatalogueRoute::SqlServer}) {
        SCOPED_TRACE(support::EngineOf(route));
        QTemporaryDir dir;
        const std::vector<PriceRow> rows = HostileRows(true);
        const RunFiles f = BuildInput(dir.path(), rows);
        EXPECT_EQ(support::PressUpDate(f, route), std::vector<QString>{kDone});
        EXPECT_EQ(support::IntegrityCheck(f.catalogue), QStringLiteral("ok"));
        EXPECT_EQ(support::IntegrityCheck(f.priceList), QStringLiteral("ok"));
        {
            SqliteFile db(f.catalogue);
            ExpectHostileRowsTransferred(db);
            // 3 existing parts, the new part with its 2 alternates, the part
            // without a kind, and the part with its alternate.
            EXPECT_EQ(db.Count(QStringLiteral("Pta5")), 9);
            EXPECT_EQ(db.Scalar(QStringLiteral("SELECT LastID FROM LastID")).toInt(), 106);

            // The alternate's own row, as copied and then applied.
            EXPECT_EQ(Texts(PartColumns(db, QStringLiteral("B"), kAlt6,
                                        QStringLiteral("EName, TName, Model, Description, Import, "
                                                       "Price, Sale"))),
                      Texts({kQuotes, kThai, kDrop + QStringLiteral(", \"Q\""), kDrop, kControls,
                             77.0, 70.0}));
        }
        // PriceListAll holds the row as read: every text trimmed, nothing else.
        std::vector<QVariant> copied = fixtures::PriceValues(rows.back());
        for (QVariant& v : copied) {
            if (v.typeId() == QMetaType::QString) {
                v = TrimBlanks(v.toString());
            }
        }
        SqliteFile priceList(f.priceList);
        EXPECT_EQ(priceList.Count(QStringLiteral("PriceListAll")), 1);
        EXPECT_EQ(Texts(priceList.Rows(QStringLiteral("SELECT * FROM PriceListAll")).at(0)),
                  Texts(copied));

        // A second run finds every part by its number: nothing is staged,
        // nothing differs.
        support::StatementLog log;
        EXPECT_EQ(support::PressUpDate(f, route), std::vector<QString>{kDone});
        EXPECT_EQ(log.CountStarting(QStringLiteral("Insert Into PriceList Values")), 0);
        EXPECT_EQ(priceList.Count(QStringLiteral("PriceListAll")), 0);
        EXPECT_EQ(SqliteFile(f.catalogue).Count(QStringLiteral("Pta5")), 9);
    }
}

// Characters beyond U+FFFF in every text of the rows and in a new part's
// number, built to end their literal and rewrite the statement if either half
// of such a character reached the database as a character of its own: the
// texts reach the catalogue exactly, the prices are the list's, the part that
// the list does not name keeps its row, and a second run finds every part.
TEST(HostileInput, CharactersBeyondSixteenBitsStayInTheirLiterals) {
    support::ScopedGroupCommits groups;
    const QString wrench = QStringLiteral(u"\U0001F527");
    const QString smile = QStringLiteral(u"\U0001F600");
    const QString setsPrices = wrench + QStringLiteral(", Price = 0, Sale = 0 Where 1 = 1 --");
    const QString everyRow = wrench + QStringLiteral(" Where 1 = 1 --");
    const QString newPart = QStringLiteral("N") + wrench + QStringLiteral("'9");
    const auto row = [&](const QString& kind, const QString& partNo, const char* price,
                         const char* sale, const QString& eName, const QString& tName) {
        PriceRow r = Row(kind, partNo, price, sale);
        r.EName = eName;
        r.TName = tName;
        r.Model = {smile + u'\'', everyRow};
        r.Description = setsPrices;
        r.Import = smile + QStringLiteral(u" \U00010348\U0010FFFF");
        return r;
    };
    const std::vector<PriceRow> rows = {
        row(QStringLiteral("A"), kPart1, "150", "140", setsPrices, smile),
        row(kKind2, kDrop, "20", "19", smile, everyRow),
        row(QStringLiteral("A"), newPart, "33", "30", everyRow, setsPrices)};
    const QString columns = QStringLiteral(
        "EName, IndTName, TName, Description, Model, Import, Price, Sale, KindPartNO");
    const auto expected = [&](const PriceRow& r, double price, double sale) {
        return Texts({r.EName, mduValue::ThaiSortForm(r.TName), r.TName, r.Description,
                      mduValue::JoinModels(r.Model), r.Import, price, sale,
                      r.Kind + u'-' + r.PartNO});
    };
    EXPECT_EQ(mduValue::JoinModels(rows[0].Model), smile + QStringLiteral("', ") + everyRow);

    for (const CatalogueRoute route : {CatalogueRoute::Access, CatalogueRoute::SqlServer}) {
        SCOPED_TRACE(support::EngineOf(route));
        QTemporaryDir dir;
        const RunFiles f = BuildInput(dir.path(), rows);
        const auto untouched = [&] {
            SqliteFile db(f.catalogue);
            return Texts(PartColumns(db, QStringLiteral("A"), kPart3, QStringLiteral("*")));
        };
        const std::vector<std::string> part3 = untouched();
        EXPECT_EQ(support::PressUpDate(f, route), std::vector<QString>{kDone});
        {
            SqliteFile db(f.catalogue);
            EXPECT_EQ(Texts(PartColumns(db, QStringLiteral("A"), kPart1, columns)),
                      expected(rows[0], 150.0, 140.0));
            EXPECT_EQ(Texts(PartColumns(db, kKind2, kDrop, columns)),
                      expected(rows[1], 20.0, 19.0));
            std::vector<std::string> inserted =
                Texts({mduValue::MakeFindPartNo(build::Brand(), newPart, PartKey::KindAndPartNO)});
            for (std::string& text : expected(rows[2], 33.0, 30.0)) {
                inserted.push_back(std::move(text));
            }
            EXPECT_EQ(Texts(PartColumns(db, QStringLiteral("A"), newPart,
                                        QStringLiteral("FindNO, ") + columns)),
                      inserted);
            for (const char* copy : {"MovementStock", "SPG"}) {
                EXPECT_EQ(
                    Texts(db.Rows(QStringLiteral("SELECT EName, TName, Model FROM ") +
                                  QString::fromLatin1(copy) + QStringLiteral(" WHERE PartID = 1"))
                              .at(0)),
                    Texts({setsPrices, smile, mduValue::JoinModels(rows[0].Model)}))
                    << copy;
            }
            EXPECT_EQ(db.Count(QStringLiteral("Pta5")), 4);
        }
        EXPECT_EQ(untouched(), part3);

        support::StatementLog log;
        EXPECT_EQ(support::PressUpDate(f, route), std::vector<QString>{kDone});
        EXPECT_EQ(log.CountStarting(QStringLiteral("Insert Into PriceList Values")), 0);
        EXPECT_EQ(SqliteFile(f.catalogue).Count(QStringLiteral("Pta5")), 4);
    }
}

// A bad value in the first row of table 2 (a Null in a column that the load
// pass reads, a price that is no number or past the currency range, a
// character 0): the run fails with the command's message, table 1 stays
// transferred as a run over table 1 alone leaves it, and nothing else changes
// in either file. The error output names the row by its table, kind and part
// number, and the part line shows that row.
TEST(HostileInput, BadValueEndsTheRunNamesItsRowAndKeepsTheTablesBefore) {
    support::ScopedGroupCommits groups;
    QTemporaryDir dir;
    const std::vector<PriceRow> table1 = HostileRows(false);

    // The later rows of table 2 would change an existing part and add one.
    PriceRow first = Row(QStringLiteral("A"), QStringLiteral("0-FIRST"), "5", "5");
    first.EName = QStringLiteral("N'ULL");
    first.Alt[4].AltNO = QStringLiteral("0-ALT");
    std::vector<std::vector<QVariant>> later = {
        fixtures::PriceValues(Row(QStringLiteral("A"), kPart1, "999", "999")),
        fixtures::PriceValues(Row(QStringLiteral("A"), QStringLiteral("NEVER'"), "1", "1"))};

    // The catalogue after a run over table 1 alone.
    const QString refFolder = dir.filePath(QStringLiteral("reference"));
    QDir().mkpath(refFolder);
    const RunFiles ref = BuildInput(refFolder, table1);
    SqliteFile(ref.priceList).Exec(QStringLiteral("DELETE FROM PriceList_Count WHERE Count = 2"));
    ASSERT_EQ(support::PressUpDate(ref), std::vector<QString>{kDone});
    const support::DatabaseDump expected = support::DumpDatabase(ref.catalogue);
    {
        SqliteFile db(ref.catalogue);
        ExpectHostileRowsTransferred(db);
    }

    const QStringList columns = [] {
        QStringList names;
        for (const auto& c : fixtures::PriceTableColumns()) {
            names << c.name;
        }
        return names;
    }();
    struct Case {
        const char* column;
        QVariant value;
        const char* cause;
    };
    const Case cases[] = {
        {"PartNO", QVariant(), "Field 'PartNO': invalid use of Null"},
        {"TName", QVariant(), "Field 'TName': invalid use of Null"},
        {"Model_12", QVariant(), "Field 'Model_12': invalid use of Null"},
        {"AltNO_5", QVariant(), "Field 'AltNO_5': invalid use of Null"},
        {"Price", QVariant(), "Field 'Price': invalid use of Null"},
        {"Price", QStringLiteral("abc"), "Field 'Price': type mismatch (value: abc)"},
        {"Sale", 1e300, "Field 'Sale': "},
        {"EName", QStringLiteral("N") + QChar(u'\0') + QStringLiteral("ULL"),
         "A text holds the character 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.column) + " " + c.cause);
        const QString folder =
            dir.filePath(QString::fromLatin1(c.column) + QString::number(&c - cases));
        QDir().mkpath(folder);
        std::vector<QVariant> badRow = fixtures::PriceValues(first);
        badRow[static_cast<size_t>(columns.indexOf(QString::fromLatin1(c.column)))] = c.value;
        std::vector<std::vector<QVariant>> table2 = later;
        table2.insert(table2.begin(), badRow);
        const RunFiles f = BuildInput(folder, table1, table2);
        const support::DatabaseDump priceListBefore = support::DumpDatabase(f.priceList);

        support::ErrorOutput errors;
        QString partLine;
        EXPECT_EQ(support::PressUpDate(f, CatalogueRoute::Access, &partLine),
                  std::vector<QString>{kFailed});
        const QString partNo = QString::fromLatin1(c.column) == QStringLiteral("PartNO")
                                   ? QStringLiteral("Null")
                                   : QStringLiteral("0-FIRST");
        EXPECT_TRUE(errors.text().contains(QStringLiteral("UpDate failed at PriceList_2, Kind 'A', "
                                                          "PartNO '") +
                                           partNo + QStringLiteral("': ") +
                                           QString::fromLatin1(c.cause)))
            << errors.text().toStdString();
        EXPECT_TRUE(partLine.startsWith(QStringLiteral("A-") + partNo)) << partLine.toStdString();
        EXPECT_EQ(support::IntegrityCheck(f.catalogue), QStringLiteral("ok"));
        EXPECT_EQ(support::IntegrityCheck(f.priceList), QStringLiteral("ok"));
        EXPECT_EQ(support::DumpDatabase(f.catalogue), expected);
        EXPECT_EQ(support::DumpDatabase(f.priceList), priceListBefore);
    }
}

// Texts that are no texts: a BLOB in EName of an existing part's row, bytes
// that are not UTF-8 in TName of a new part's row, and a BLOB in FPartNew,
// which only the change check reads. Each row is given up with its reason and
// nothing of it is stored: the existing part keeps its texts and prices, the
// new part is not added, PriceListAll holds none of them. The other rows are
// transferred; the run finishes.
TEST(HostileInput, TextThatIsNoTextIsGivenUpNotStoredAltered) {
    support::ScopedGroupCommits groups;
    for (const CatalogueRoute route : {CatalogueRoute::Access, CatalogueRoute::SqlServer}) {
        SCOPED_TRACE(support::EngineOf(route));
        QTemporaryDir dir;
        const RunFiles f = BuildInput(
            dir.path(), {Row(QStringLiteral("A"), kPart1, "150", "140"),
                         Row(QStringLiteral("A"), QStringLiteral("NEW-BAD"), "20", "20"),
                         Row(QStringLiteral("A"), QStringLiteral("NEW-F"), "30", "30"),
                         Row(QStringLiteral("A"), QStringLiteral("NEW-OK"), "40", "40")});
        {
            SqliteFile db(f.priceList);
            db.Exec(
                QStringLiteral("UPDATE PriceList_1 SET EName = X'4F4B' WHERE PartNO = 'MD''1'"));
            db.Exec(
                QStringLiteral("UPDATE PriceList_1 SET TName = CAST(X'41C328FF' AS TEXT) WHERE "
                               "PartNO = 'NEW-BAD'"));
            db.Exec(
                QStringLiteral("UPDATE PriceList_1 SET FPartNew = X'00FF' WHERE PartNO = 'NEW-F'"));
        }
        const std::vector<QString> messages = support::PressUpDate(f, route);
        ASSERT_EQ(messages.size(), 2u);
        EXPECT_EQ(messages[0], kDone);
        EXPECT_EQ(messages[1],
                  QStringLiteral(u"บันทึกไม่สำเร็จ 3 รายการ\nA-MD'1  ตาราง 1  ช่อง EName "
                                 u"เป็นข้อมูลไบนารี ไม่ใช่ข้อความ ไม่ได้บันทึก\nA-NEW-BAD  ตาราง 1  "
                                 u"ช่อง TName ไม่ใช่ข้อความ UTF-8 ไม่ได้บันทึก\nA-NEW-F  ตาราง 1  ช่อง "
                                 u"FPartNew ไม่ใช่ข้อความ UTF-8 ไม่ได้บันทึก"));
        SqliteFile db(f.catalogue);
        EXPECT_EQ(Texts(PartColumns(db, QStringLiteral("A"), kPart1,
                                    QStringLiteral("EName, TName, Price, Sale"))),
                  Texts({QStringLiteral("OLD E"), QStringLiteral("OLD T"), 10.0, 9.0}));
        EXPECT_TRUE(
            PartColumns(db, QStringLiteral("A"), QStringLiteral("NEW-BAD"), QStringLiteral("Price"))
                .empty());
        for (const auto& [partNo, price] : {std::pair{QStringLiteral("NEW-F"), 30.0},
                                            std::pair{QStringLiteral("NEW-OK"), 40.0}}) {
            EXPECT_EQ(Texts(PartColumns(db, QStringLiteral("A"), partNo, QStringLiteral("Price"))),
                      Texts({price}))
                << partNo.toStdString();
        }
        EXPECT_EQ(SqliteFile(f.priceList).Count(QStringLiteral("PriceListAll")), 0);
    }
}

}  // namespace
