// One price list through the catalogue of every schema version the program
// knows, on both routes to it: the Access form (the embedded engine) and the
// SQL Server form (ODBC, the test's odbcinst.ini naming the SQLite ODBC driver
// "SQL Server"). The list changes, keeps and zero-prices existing parts and
// brings new ones with new and existing alternates, apostrophes, Thai names
// and a part in both price tables. After one press the change check finds
// nothing, the groups are full meshes and nothing of the brand stays staged;
// a second press stages and inserts nothing and finds no difference, and a
// third changes nothing at all. Both routes leave the same files.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <iterator>
#include <map>
#include <set>

#include "app/CatalogueProfiles.h"
#include "check/PriceCheck.h"
#include "core/FormState.h"
#include "core/mduDate.h"
#include "tests/fixtures/VersionCatalogue.h"
#include "tests/support/QStringPrint.h"
#include "tests/support/RunFiles.h"
#include "tests/support/StatementLog.h"
#include "tests/support/TestRun.h"

namespace {

using fixtures::Money;
using fixtures::PriceRow;
using fixtures::SqliteFile;
using support::CatalogueRoute;
using support::kDone;
using support::RunFiles;

constexpr int kBrand = 5;
// The counter stands at 100 before the first press.
constexpr int kLastIdBefore = 100;
// Of the parts of Parts(), the first kOldParts stand in the catalogue before.
constexpr int kOldParts = 6;
constexpr int kNewParts = 6;

const QString kModels = QStringLiteral("L200, PAJERO");

// ---- The input ---------------------------------------------------------

// A part and everything the test expects of it. Its texts after a press are
// those the catalogue held before (Stored), those of its price-list row
// (Given), or those the insertion wrote (Inserted): in the per-brand
// catalogue the names as given with the joined models, in the zero-padded
// one the names cleaned and the first model alone ("P.68 (Bar)") or none
// ("P.66 (Bar)").
enum class Texts { Stored, Given, Inserted };

struct Part {
    const char* kind;
    const char* number;
    QString eName;  // as given
    QString tName;
    QString eCleaned;  // as the zero-padded insertion writes them
    QString tCleaned;
    const char* price;  // after the first press
    const char* sale;
    Texts afterFirst;
    Texts afterSecond;
    // Whether the load pass calls the update for it in every press.
    bool listed = true;
};

const QString kOldE = QStringLiteral("OLD E");
const QString kOldT = QStringLiteral(u"ชื่อเดิม");
const QString kOldModel = QStringLiteral("OLD M");
const QString kFilterE = QStringLiteral("FILTER 'X'");
const QString kFilterT = QStringLiteral(u"ไส้กรอง 'ใหม่'");

// The parts of the catalogue after the first press, the six that stand in it
// before first.
const std::vector<Part>& Parts() {
    static const std::vector<Part> parts = {
        // changed
        {"A",
         "MD-100",
         QStringLiteral("O'RING"),
         QStringLiteral(u"โอริง 'ใหญ่'"),
         {},
         {},
         "150",
         "140",
         Texts::Given,
         Texts::Given},
        // unchanged: the row gives what the catalogue holds
        {"A",
         "MD-110",
         QStringLiteral("GASKET"),
         QStringLiteral(u"ปะเก็น"),
         {},
         {},
         "20",
         "20",
         Texts::Given,
         Texts::Given},
        // zero-priced: the names are written, the prices kept
        {"A",
         "MD-120",
         QStringLiteral("BOLT"),
         QStringLiteral(u"โบลท์"),
         {},
         {},
         "30",
         "28",
         Texts::Given,
         Texts::Given},
        // protected (UpRec 1): the prices are written, the texts kept
        {"A",
         "MD-130",
         QStringLiteral("SEAL"),
         QStringLiteral(u"ซีล"),
         {},
         {},
         "45",
         "45",
         Texts::Stored,
         Texts::Stored},
        // the existing alternate of "MD-400", of its kind: no call of its own
        {"A", "MD-140", kOldE, kOldT, {}, {}, "50", "50", Texts::Stored, Texts::Stored, false},
        // grouped with "MD-100", not in the list
        {"A", "MD-160", kOldE, kOldT, {}, {}, "60", "60", Texts::Stored, Texts::Stored, false},
        // new, with two new alternates
        {"A", "MD-300", kFilterE, kFilterT, QStringLiteral("FILTER  X"),
         QStringLiteral(u"ไส้กรอง  ใหม่"), "120.5", "99.25", Texts::Inserted, Texts::Given},
        // inserted with the texts and prices of "MD-300"; its own row, with
        // other prices, is handled after the insertion: the check finds it
        // and the pass over PriceListAll puts it right
        {"A",
         "MD-301",
         QStringLiteral("PUMP'S A"),
         QStringLiteral(u"ปั๊ม เอ"),
         {},
         {},
         "77",
         "70",
         Texts::Given,
         Texts::Given},
        // of a blank kind, which the load pass calls with the texts and
        // prices of "MD-300"
        {"", "MD-302", kFilterE, kFilterT, QStringLiteral("FILTER  X"),
         QStringLiteral(u"ไส้กรอง  ใหม่"), "120.5", "99.25", Texts::Inserted, Texts::Given},
        // new, with an existing alternate
        {"A", "MD-400", QStringLiteral("CAP"), QStringLiteral(u"ฝาปิด"), QStringLiteral("CAP"),
         QStringLiteral(u"ฝาปิด"), "55", "50", Texts::Inserted, Texts::Given},
        // new, zero-priced, without a Thai name: the insertion writes the
        // English one, which the update keeps
        {"A", "MD-500", QStringLiteral("NUT"), QStringLiteral("NUT"), QStringLiteral("NUT"),
         QStringLiteral("NUT"), "0", "0", Texts::Inserted, Texts::Given},
        // new in table 1 and found again in table 2
        {"A",
         "MD-600",
         QStringLiteral("HOSE"),
         QStringLiteral(u"ท่อ"),
         {},
         {},
         "33",
         "30",
         Texts::Given,
         Texts::Given},
    };
    return parts;
}

const Part& PartOf(const char* number) {
    for (const Part& p : Parts()) {
        if (qstrcmp(p.number, number) == 0) {
            return p;
        }
    }
    throw std::logic_error(number);
}

// The alternate groups after the first press, by number.
const std::vector<std::vector<const char*>>& Groups() {
    static const std::vector<std::vector<const char*>> groups = {
        {"MD-100", "MD-160"}, {"MD-300", "MD-301", "MD-302"}, {"MD-400", "MD-140"}};
    return groups;
}

QString KeyOf(const QString& version, const Part& p) {
    return fixtures::StoredKey(version, QString::fromLatin1(p.kind), QString::fromLatin1(p.number));
}

// The row of a part, its texts as given.
PriceRow Row(const char* number, const char* price, const char* sale) {
    const Part& p = PartOf(number);
    return fixtures::PartRow(QString::fromLatin1(p.kind), QString::fromLatin1(p.number),
                             {.eName = p.eName,
                              .tName = p.tName,
                              .models = {QStringLiteral("L200"), QStringLiteral("PAJERO")},
                              .description = QStringLiteral("2'' NEW"),
                              .import = QStringLiteral("JP")},
                             price, sale);
}

PriceRow WithAlt(PriceRow r, int slot, const char* number) {
    return fixtures::WithAlt(std::move(r), slot, QString::fromLatin1(PartOf(number).kind),
                             QString::fromLatin1(number));
}

void AddOldPart(SqliteFile& db, const QString& version, int id, const char* number,
                const char* price, const char* sale, int upRec = 0) {
    // OldPart's English name and model are kOldE and kOldModel; the Thai
    // name is this test's own.
    fixtures::CataloguePart p =
        fixtures::OldPart(id, QStringLiteral("A"), QString::fromLatin1(number), price, sale, upRec);
    p.TName = kOldT;
    fixtures::AddPartOfVersion(db, version, kBrand, p);
}

void BuildInput(const QString& version, const RunFiles& f) {
    fixtures::CatalogueOptions o;
    o.version = version;
    o.brandId = kBrand;
    fixtures::CreateCatalogueOfVersion(f.catalogue, o);
    const fixtures::BrandTables t = fixtures::TablesOfVersion(version, kBrand);
    {
        SqliteFile db(f.catalogue);
        AddOldPart(db, version, 1, "MD-100", "10", "9");
        AddOldPart(db, version, 2, "MD-110", "20", "20");
        AddOldPart(db, version, 3, "MD-120", "30", "28");
        AddOldPart(db, version, 4, "MD-130", "40", "40", 1);
        AddOldPart(db, version, 5, "MD-140", "50", "50");
        AddOldPart(db, version, 6, "MD-160", "60", "60");
        // The unchanged part holds what its row gives.
        db.Exec(QStringLiteral("UPDATE ") + t.parts +
                QStringLiteral(" SET EName = 'GASKET', TName = 'ปะเก็น', Model = '") + kModels +
                QStringLiteral("', Description = '2'' NEW', Import = 'JP' WHERE PartID = 2"));
        fixtures::GroupPartsOfVersion(db, version, kBrand, {1, 6});
        db.Insert(QStringLiteral("LastID"), {t.counter, kLastIdBefore});
    }
    fixtures::CreatePriceListDb(f.priceList, {1, 2});
    SqliteFile db(f.priceList);
    PriceRow changed = Row("MD-100", "150", "140");
    changed.DisPrice = QStringLiteral("-5%");
    PriceRow fresh = Row("MD-300", "120.5", "99.25");
    fresh.DisSale = QStringLiteral("3'%");
    PriceRow noThai = Row("MD-500", "0", "0");
    noThai.TName.clear();
    fixtures::AddPriceRows(
        db, 1,
        {changed, Row("MD-110", "20", "20"), Row("MD-120", "0", "0"), Row("MD-130", "45", "0"),
         WithAlt(WithAlt(fresh, 0, "MD-301"), 2, "MD-302"), Row("MD-301", "77", "70"),
         WithAlt(Row("MD-400", "55", "50"), 0, "MD-140"), noThai, Row("MD-600", "33", "30")});
    fixtures::AddPriceRows(db, 2, {Row("MD-600", "33", "30")});
}

// ---- What the catalogue holds ------------------------------------------

// Each part by its stored key: names, model text, prices; a key stands once.
using PartTexts = std::map<QString, std::vector<QVariant>>;

PartTexts ReadParts(SqliteFile& db, const CatalogueProfile& profile) {
    const fixtures::BrandTables t = fixtures::TablesOfVersion(profile.version, kBrand);
    PartTexts parts;
    for (const auto& r :
         db.Rows(QStringLiteral("SELECT ") + fixtures::KeySql(profile.version) +
                 QStringLiteral(", EName, TName, Model, ") + profile.priceColumn +
                 QStringLiteral(", ") + profile.saleColumn + QStringLiteral(" FROM ") + t.parts)) {
        EXPECT_TRUE(
            parts.emplace(r[0].toString(), std::vector<QVariant>(r.begin() + 1, r.end())).second)
            << "two parts under the key " << r[0].toString().toStdString();
    }
    return parts;
}

PartTexts ExpectedParts(const CatalogueProfile& profile, int press) {
    PartTexts parts;
    for (const Part& p : Parts()) {
        const Texts texts = press == 1 ? p.afterFirst : p.afterSecond;
        std::vector<QVariant> row;
        if (texts == Texts::Stored) {
            row = {kOldE, kOldT, kOldModel};
        } else if (texts == Texts::Inserted && profile.IsPadded()) {
            row = {p.eCleaned, p.tCleaned,
                   profile.tables == CatalogueTables::Padded3 ? QStringLiteral("L200") : QString()};
        } else {
            row = {p.eName, p.tName, kModels};
        }
        row.push_back(fixtures::MoneyValue(Money(p.price)));
        row.push_back(fixtures::MoneyValue(Money(p.sale)));
        parts[KeyOf(profile.version, p)] = row;
    }
    return parts;
}

// The links between distinct parts, by key.
using Links = std::set<std::pair<QString, QString>>;

Links ReadLinks(SqliteFile& db, const QString& version) {
    const fixtures::BrandTables t = fixtures::TablesOfVersion(version, kBrand);
    const QString key = fixtures::KeySql(version);
    Links links;
    for (const auto& r : db.Rows(
             QStringLiteral("SELECT (SELECT ") + key + QStringLiteral(" FROM ") + t.parts +
             QStringLiteral(" WHERE PartID = g.PartID), (SELECT ") + key +
             QStringLiteral(" FROM ") + t.parts + QStringLiteral(" WHERE PartID = g.AltID) FROM ") +
             t.groups + QStringLiteral(" g WHERE g.AltID <> 0"))) {
        links.emplace(r[0].toString(), r[1].toString());
    }
    return links;
}

Links ExpectedLinks(const QString& version) {
    Links links;
    for (const auto& group : Groups()) {
        for (const char* a : group) {
            for (const char* b : group) {
                if (a != b) {
                    links.emplace(KeyOf(version, PartOf(a)), KeyOf(version, PartOf(b)));
                }
            }
        }
    }
    return links;
}

// The zero-padded catalogue's own rows around its parts, by key: the
// vehicle-model links and the bar codes.
struct PaddedExtras {
    std::set<std::pair<QString, QString>> models;
    std::set<QString> barCodes;
    bool operator==(const PaddedExtras&) const = default;
};

PaddedExtras ReadPaddedExtras(SqliteFile& db, const QString& version) {
    const fixtures::BrandTables t = fixtures::TablesOfVersion(version, kBrand);
    PaddedExtras extras;
    for (const auto& r :
         db.Rows(QStringLiteral("SELECT p.PartNO, m.Model FROM Pta_BrandCar m JOIN ") + t.parts +
                 QStringLiteral(" p ON p.PartID = m.PartID"))) {
        extras.models.emplace(r[0].toString(), r[1].toString());
    }
    for (const auto& r :
         db.Rows(QStringLiteral("SELECT b.BarCode FROM Pta_BarCode b JOIN ") + t.parts +
                 QStringLiteral(" p ON p.PartID = b.PartID AND p.PartNO = b.BarCode"))) {
        extras.barCodes.insert(r[0].toString());
    }
    return extras;
}

// Every part the load pass calls is linked to its models by the update; the
// "P.68 (Bar)" insertion links a new part and gives it its bar code, the
// "P.66 (Bar)" insertion does neither.
PaddedExtras ExpectedPaddedExtras(const CatalogueProfile& profile, int press) {
    const bool p68 = profile.tables == CatalogueTables::Padded3;
    PaddedExtras extras;
    for (const Part& p : Parts()) {
        const bool isNew = &p - Parts().data() >= kOldParts;
        const bool updated = press == 2 || p.afterFirst != Texts::Inserted;
        if (p.listed && (updated || p68)) {
            for (const char* model : {"L200", "PAJERO"}) {
                extras.models.emplace(KeyOf(profile.version, p), QString::fromLatin1(model));
            }
        }
        if (isNew && p68) {
            extras.barCodes.insert(KeyOf(profile.version, p));
        }
    }
    return extras;
}

// What must hold of any catalogue the program leaves: every part has one
// alternate row carrying its price and at least one group row, and the
// per-brand alternates table the profile's placeholder row (AltID 0); every
// group row names parts that are there; each group is a full mesh (a part
// and its partners are, for each partner, that partner and its partners);
// the counter stands at the highest PartID; nothing of the brand stays
// staged.
std::vector<std::string> Problems(SqliteFile& db, const CatalogueProfile& profile) {
    const fixtures::BrandTables t = fixtures::TablesOfVersion(profile.version, kBrand);
    std::vector<std::string> problems;
    const auto count = [&](const QString& sql) { return db.Scalar(sql).toLongLong(); };
    if (count(QStringLiteral("SELECT COUNT(*) FROM ") + t.parts +
              QStringLiteral(" p WHERE (SELECT COUNT(*) FROM ") + t.alternates +
              QStringLiteral(" a WHERE a.AltID = p.PartID AND a.APrice = p.") +
              profile.priceColumn + QStringLiteral(") <> 1")) != 0 ||
        db.Count(t.alternates, QStringLiteral("AltID <> 0")) != db.Count(t.parts)) {
        problems.push_back("the alternate rows are not one per part with its price");
    }
    if (db.Count(t.alternates, QStringLiteral("AltID = 0")) !=
        (profile.placeholderValues.isEmpty() ? 0 : 1)) {
        problems.push_back("the placeholder rows of the alternates table are not as the profile's");
    }
    if (count(QStringLiteral("SELECT COUNT(*) FROM ") + t.parts +
              QStringLiteral(" p WHERE NOT EXISTS (SELECT 1 FROM ") + t.groups +
              QStringLiteral(" g WHERE g.PartID = p.PartID)")) != 0) {
        problems.push_back("a part has no group row");
    }
    if (db.Count(t.groups, QStringLiteral("PartID NOT IN (SELECT PartID FROM ") + t.parts +
                               QStringLiteral(") OR (AltID <> 0 AND AltID NOT IN (SELECT PartID "
                                              "FROM ") +
                               t.parts + QStringLiteral("))")) != 0) {
        problems.push_back("a group row names a part that is not there");
    }
    std::map<int, std::set<int>> group;
    for (const auto& r : db.Rows(QStringLiteral("SELECT PartID, AltID FROM ") + t.groups)) {
        group[r[0].toInt()].insert(r[0].toInt());
        if (r[1].toInt() != 0) {
            group[r[0].toInt()].insert(r[1].toInt());
        }
    }
    for (const auto& [part, members] : group) {
        for (int other : members) {
            if (group[other] != members) {
                problems.push_back("the group of part " + std::to_string(part) +
                                   " is not a full mesh");
            }
        }
    }
    if (count(QStringLiteral("SELECT LastID FROM LastID WHERE NameID = '") + t.counter +
              QStringLiteral("'")) != count(QStringLiteral("SELECT MAX(PartID) FROM ") + t.parts)) {
        problems.push_back("the counter does not stand at the highest PartID");
    }
    if (db.Count(QStringLiteral("PriceList"), QStringLiteral("BrandID = %1").arg(kBrand)) != 0) {
        problems.push_back("staged rows of the brand are left");
    }
    return problems;
}

// The copies of the changed part's texts: MovementStock and SPG in the
// per-brand catalogue, Pta_Doc in the zero-padded one.
std::vector<std::vector<QVariant>> ChangedPartCopies(SqliteFile& db,
                                                     const CatalogueProfile& profile) {
    return db.Rows(profile.IsPadded()
                       ? QStringLiteral("SELECT EName, TName, Model FROM Pta_Doc WHERE PartID = 1")
                       : QStringLiteral("SELECT m.EName, m.TName, m.Model, s.Price FROM "
                                        "MovementStock m, SPG s WHERE m.PartID = 1 AND s.PartID "
                                        "= 1"));
}

// Runs the change check alone on the files, as a press runs it after the
// load passes: true when it copies anything into PriceListAll.
bool CheckFindsChanges(const RunFiles& f, const QString& version) {
    support::TestRun run;
    FormState& st = run.State();
    st.settings.vantoriaPath = f.catalogue;
    support::OpenConnections(st, f.priceList, f.catalogue, kBrand, version);
    CollectPriceChanges(st);
    const bool found = HasPriceChanges(st) == 1;
    st.cnADO2().Close();
    st.cnPriceList().Close();
    return found;
}

// ---- The test ----------------------------------------------------------

// Two dumps of a file, table by table: the rows of the one that the other
// lacks.
void ExpectSameFile(const support::DatabaseDump& actual, const support::DatabaseDump& expected) {
    std::set<std::string> tables;
    for (const auto* dump : {&actual, &expected}) {
        for (const auto& entry : *dump) {
            tables.insert(entry.first);
        }
    }
    for (const std::string& table : tables) {
        const auto a = actual.find(table);
        const auto e = expected.find(table);
        if (a == actual.end() || e == expected.end()) {
            ADD_FAILURE() << "table " << table << " is in one file only";
            continue;
        }
        std::vector<std::string> extra;
        std::vector<std::string> missing;
        std::set_difference(a->second.begin(), a->second.end(), e->second.begin(), e->second.end(),
                            std::back_inserter(extra));
        std::set_difference(e->second.begin(), e->second.end(), a->second.begin(), a->second.end(),
                            std::back_inserter(missing));
        EXPECT_EQ(extra, std::vector<std::string>{}) << "rows only in the first, table " << table;
        EXPECT_EQ(missing, std::vector<std::string>{})
            << "rows only in the second, table " << table;
    }
}

// The files after each press, as dumped for the comparison of the routes.
struct Presses {
    std::vector<support::DatabaseDump> catalogue;
    std::vector<support::DatabaseDump> priceList;
};

// The catalogue after the first or the second press.
void ExpectCatalogue(const CatalogueProfile& profile, const RunFiles& f, int press) {
    SCOPED_TRACE(testing::Message() << "after press " << press);
    SqliteFile db(f.catalogue);
    EXPECT_EQ(ReadParts(db, profile), ExpectedParts(profile, press));
    EXPECT_EQ(ReadLinks(db, profile.version), ExpectedLinks(profile.version));
    EXPECT_EQ(Problems(db, profile), std::vector<std::string>{});
    EXPECT_EQ(
        db.Scalar(QStringLiteral("SELECT LastID FROM LastID WHERE NameID = '") +
                  fixtures::TablesOfVersion(profile.version, kBrand).counter + QStringLiteral("'"))
            .toInt(),
        kLastIdBefore + kNewParts);
    if (profile.IsPadded()) {
        EXPECT_EQ(ReadPaddedExtras(db, profile.version), ExpectedPaddedExtras(profile, press));
    }
    const Part& changed = PartOf("MD-100");
    std::vector<QVariant> copies = {changed.eName, changed.tName, kModels};
    if (!profile.IsPadded()) {
        copies.push_back(150.0);
    }
    EXPECT_EQ(ChangedPartCopies(db, profile), std::vector<std::vector<QVariant>>{copies});
}

// The statements of a press that insert rows, but the placeholder row of
// the per-brand alternates and, in "P.66 (Bar)", the model links that the
// update gives the parts its insertion left without.
std::vector<std::string> Inserts(const CatalogueProfile& profile,
                                 const std::vector<QString>& statements) {
    const QString placeholder =
        QStringLiteral("Insert Into Alt%1").arg(kBrand) + profile.placeholderValues;
    const bool linksLater = profile.tables == CatalogueTables::Padded2;
    std::vector<std::string> inserts;
    for (const QString& sql : statements) {
        if (sql.startsWith(QStringLiteral("Insert Into")) && sql != placeholder &&
            !(linksLater && sql.startsWith(QStringLiteral("Insert Into Pta_BrandCar ")))) {
            inserts.push_back(sql.toStdString());
        }
    }
    return inserts;
}

// A statement that the database layer runs itself beside the program's last
// statement: a transaction's own, the probe of a table (which leaves strSQL
// alone), and, for the recordset the last statement opened, its count and
// the write of its row (the recordset form of the counter).
bool IsLayersOwn(const QString& sql, const QString& last) {
    if (sql == QStringLiteral("BEGIN") || sql == QStringLiteral("COMMIT") ||
        sql == QStringLiteral("ROLLBACK") ||
        (sql.startsWith(QStringLiteral("Select Count(*) As Rec_Count From ")) &&
         sql.endsWith(QStringLiteral(" Where 1=0"))) ||
        sql.startsWith(QStringLiteral("Select Count(*) As Rec_Count From sqlite_master "))) {
        return true;
    }
    // The count of the recordset's rows: its select, without its order.
    const QString head = QStringLiteral("Select Count(*) As Rec_Count From (");
    const QString tail = QStringLiteral(") As Counted");
    if (sql.startsWith(head) && sql.endsWith(tail)) {
        return last.trimmed().startsWith(
            sql.mid(head.size(), sql.size() - head.size() - tail.size()));
    }
    static const QRegularExpression kSelectFrom(QStringLiteral("^Select .* From (\\w+)"));
    const QRegularExpressionMatch opened = kSelectFrom.match(last);
    return opened.hasMatch() &&
           (sql.startsWith(QStringLiteral("Update ") + opened.captured(1) + u' ') ||
            sql.startsWith(QStringLiteral("Insert Into ") + opened.captured(1) + u' '));
}

Presses RoundTrip(const CatalogueProfile& profile, const RunFiles& f, CatalogueRoute route) {
    SCOPED_TRACE(route == CatalogueRoute::Access ? "Access form" : "SQL Server form");
    Presses presses;
    const auto keep = [&] {
        presses.catalogue.push_back(support::DumpDatabase(f.catalogue));
        presses.priceList.push_back(support::DumpDatabase(f.priceList));
    };

    {
        // Every statement of the press is the run's last statement (strSQL)
        // as it runs, as the statement runner makes it; only what the
        // database layer runs itself beside it is not.
        const FormState* pressed = nullptr;
        std::vector<std::string> bypassed;
        support::StatementLog log([&](const ado::Connection&, const QString& sql) {
            if (pressed != nullptr && sql != pressed->strSQL &&
                !IsLayersOwn(sql, pressed->strSQL)) {
                bypassed.push_back(sql.toStdString());
            }
        });
        EXPECT_EQ(
            support::PressUpDate(f, route, nullptr, [&](const FormState& st) { pressed = &st; }),
            std::vector<QString>{kDone});
        EXPECT_EQ(bypassed, std::vector<std::string>{});
    }
    ExpectCatalogue(profile, f, 1);
    // What the check of the press found, and the pass over PriceListAll put
    // right.
    EXPECT_EQ(SqliteFile(f.priceList)
                  .Rows(QStringLiteral("SELECT Kind, PartNO, Price FROM PriceListAll")),
              (std::vector<std::vector<QVariant>>{
                  {QStringLiteral("A"), QStringLiteral("MD-301"), 77.0}}));
    keep();
    EXPECT_FALSE(CheckFindsChanges(f, profile.version));

    {
        int overOdbc = 0;
        support::StatementLog log([&](const ado::Connection& cn, const QString&) {
            overOdbc += cn.ConnectionString().startsWith(QStringLiteral("driver={SQL Server};"));
        });
        EXPECT_EQ(support::PressUpDate(f, route), std::vector<QString>{kDone});
        EXPECT_EQ(overOdbc > 0, route == CatalogueRoute::SqlServer);
        EXPECT_EQ(log.CountStarting(QStringLiteral("Insert Into PriceList Values")), 0);
        EXPECT_EQ(log.CountStarting(QStringLiteral("Insert Into PriceListAll")), 0);
        EXPECT_EQ(Inserts(profile, log.statements), std::vector<std::string>{});
    }
    ExpectCatalogue(profile, f, 2);
    keep();

    // A third press changes nothing at all.
    EXPECT_EQ(support::PressUpDate(f, route), std::vector<QString>{kDone});
    ExpectSameFile(support::DumpDatabase(f.catalogue), presses.catalogue.back());
    return presses;
}

class EveryVersionRoundTrip : public testing::TestWithParam<QString> {
  protected:
    // One day for both routes: the part rows carry it.
    void SetUp() override { mduDate::SetTodayForTesting(QDate(2024, 2, 29)); }
    void TearDown() override { mduDate::SetTodayForTesting(QDate()); }
};

TEST_P(EveryVersionRoundTrip, BothRoutesLeaveTheSameCatalogue) {
    const CatalogueProfile& profile = *FindProfile(GetParam());
    QTemporaryDir dir;
    const RunFiles input = {dir.filePath(QStringLiteral("input-Vantoria.accdb")),
                            dir.filePath(QStringLiteral("input-PriceList.mdb"))};
    BuildInput(profile.version, input);
    const RunFiles access = support::CopyFiles(input, dir.path(), QStringLiteral("access"));
    const RunFiles odbc = support::CopyFiles(input, dir.path(), QStringLiteral("odbc"));

    const Presses byAccess = RoundTrip(profile, access, CatalogueRoute::Access);
    const Presses byOdbc = RoundTrip(profile, odbc, CatalogueRoute::SqlServer);
    ASSERT_EQ(byAccess.catalogue.size(), byOdbc.catalogue.size());
    for (size_t press = 0; press < byAccess.catalogue.size(); ++press) {
        SCOPED_TRACE(testing::Message() << "after press " << press + 1);
        ExpectSameFile(byOdbc.catalogue[press], byAccess.catalogue[press]);
        ExpectSameFile(byOdbc.priceList[press], byAccess.priceList[press]);
    }
}

// Every version of the list, each a test of its own named by its letters
// and digits.
INSTANTIATE_TEST_SUITE_P(KnownVersions, EveryVersionRoundTrip, testing::ValuesIn(KnownDbVersions()),
                         [](const testing::TestParamInfo<QString>& info) {
                             QString name = info.param;
                             name.remove(QRegularExpression(QStringLiteral("[^A-Za-z0-9]")));
                             return name.toStdString();
                         });

TEST(EveryVersionRoundTripList, CoversTheKnownList) {
    EXPECT_EQ(KnownDbVersions().size(), 28);
}

}  // namespace
