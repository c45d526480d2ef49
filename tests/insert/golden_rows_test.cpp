// The rows of the first-series insertion, value by value. Every staged value
// differs from every other, so a value written at the wrong position, also
// into a column of the same type, shows. The expected rows are the value lists
// of each schema version, written out here in full; each is checked twice: the
// literal the statement carries at that position, and what the catalogue
// holds in that column afterwards.
#include <gtest/gtest.h>

#include <QDate>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>

#include "app/Dispatch.h"
#include "core/mduDate.h"
#include "tests/insert/InsertTestSupport.h"
#include "tests/support/RunFiles.h"
#include "tests/support/StatementLog.h"

namespace {

using fixtures::Money;
using inserttest::Catalogue;
using inserttest::Entries;
using inserttest::FullMesh;
using inserttest::InsertedEntries;
using inserttest::Quoted;
using inserttest::Staged;

// The value lists of the part row and of every alternate part row, per
// member. Entries are literals (0, 1, True, False, ''), value names standing
// for numbers, and value names between apostrophes standing for texts.
struct VersionRows {
    std::vector<const char*> versions;
    const char* partRow;
    const char* alternateRow;
};

const VersionRows kRows[] = {
    {{"Ver 3.1 SQL"},
     "0, PartID, 'Kind', 'SearchNo', 'PartNO', 'AKind_1', 'AltNO_1', '', 'EName', 'IndTName', "
     "'TName', 'Description', 'Model', '', 'Import', '', Price, 0, Sale, 0, 1, 0, '', 0, 0, 0, 0, "
     "0, BrandID, 0, 0, 'KindPartNO', 0, 0, 0, 0, 0, 0, 0",
     "0, PartID, 'AKind_k', 'SearchNo', 'AltNO_k', '', '', '', 'EName', 'IndTName', 'TName', '', "
     "'Model', '', '', '', Price, 0, Sale, 0, 1, 0, '', 0, 0, 0, 0, 0, BrandID, 0, 0, "
     "'KindPartNO', 0, 0, 0, 0, 0, 0, 0"},
    {{"V.31", "V.32", "V.41", "V.51", "V.61", "P.42"},
     "0, PartID, 'Kind', 'SearchNo', 'PartNO', 'AKind_1', 'AltNO_1', '', 'EName', 'IndTName', "
     "'TName', 'Description', 'Model', '', 'Import', '', Price, 0, Sale, 0, True, False, '', 0, 0, "
     "0, 0, 0, BrandID, 0, 0, 'KindPartNO', 0, 0, 0, 0, 0, 0, 0",
     "0, PartID, 'AKind_k', 'SearchNo', 'AltNO_k', '', '', '', 'EName', 'IndTName', 'TName', '', "
     "'Model', '', '', '', Price, 0, Sale, 0, True, False, '', 0, 0, 0, 0, 0, BrandID, 0, 0, "
     "'KindPartNO', 0, 0, 0, 0, 0, 0, 0"},
    {{"V.33"},
     "0, PartID, 'Kind', 'SearchNo', 'PartNO', 'AKind_1', 'AltNO_1', '', 'EName', 'IndTName', "
     "'TName', 'Description', 'Model', '', 'Import', '', Price, 0, Sale, 0, True, False, False, "
     "'', 0, 0, 0, 0, 0, BrandID, 0, 0, 'KindPartNO', 0, 0, 0, 0, 0, 0, 0",
     "0, PartID, 'AKind_k', 'SearchNo', 'AltNO_k', '', '', '', 'EName', 'IndTName', 'TName', '', "
     "'Model', '', '', '', Price, 0, Sale, 0, True, False, False, '', 0, 0, 0, 0, 0, BrandID, 0, "
     "0, 'KindPartNO', 0, 0, 0, 0, 0, 0, 0"},
    {{"V.34"},
     "0, PartID, 'Kind', 'SearchNo', 'PartNO', 'AKind_1', 'AltNO_1', '', 'EName', 'IndTName', "
     "'TName', 'Description', 'Model', '', 'Import', '', Price, 0, Sale, 0, 0, 0, 0, 1, "
     "SaleDiffers, '', 0, 0, 0, 0, 0, BrandID, 0, 0, 'KindPartNO', 0, 0, 0, 0, 0, 0, 0",
     "0, PartID, 'AKind_k', 'SearchNo', 'AltNO_k', '', '', '', 'EName', 'IndTName', 'TName', '', "
     "'Model', '', '', '', Price, 0, Sale, 0, 0, 0, 0, 0, SaleDiffers, '', 0, 0, 0, 0, 0, "
     "BrandID, 0, 0, 'KindPartNO', 0, 0, 0, 0, 0, 0, 0"},
    {{"V.42"},
     "0, PartID, 'Kind', 'SearchNo', 'PartNO', 'AKind_1', 'AltNO_1', '', 'EName', 'IndTName', "
     "'TName', 'Description', 'Model', '', 'Import', '', Price, 0, Sale, 0, 0, 0, True, False, "
     "'', 0, 0, 0, 0, 0, BrandID, 0, 0, 'KindPartNO', 0, 0, 0, 0, 0, 0, 0",
     "0, PartID, 'AKind_k', 'SearchNo', 'AltNO_k', '', '', '', 'EName', 'IndTName', 'TName', '', "
     "'Model', '', '', '', Price, 0, Sale, 0, 0, 0, True, False, '', 0, 0, 0, 0, 0, BrandID, 0, "
     "0, 'KindPartNO', 0, 0, 0, 0, 0, 0, 0"},
    {{"V.43", "P.44 (Bar)"},
     "0, PartID, 'Kind', 'SearchNo', 'PartNO', 'AKind_1', 'AltNO_1', '', 'EName', 'IndTName', "
     "'TName', 'Description', 'Model', '', 'Import', '', Price, 0, Sale, 0, 0, 0, 0, True, False, "
     "'', 0, 0, 0, 0, 0, BrandID, 0, 0, 'KindPartNO', 0, 0, 0, 0, 0, 0, 0",
     "0, PartID, 'AKind_k', 'SearchNo', 'AltNO_k', '', '', '', 'EName', 'IndTName', 'TName', '', "
     "'Model', '', '', '', Price, 0, Sale, 0, 0, 0, 0, True, False, '', 0, 0, 0, 0, 0, BrandID, "
     "0, 0, 'KindPartNO', 0, 0, 0, 0, 0, 0, 0"},
    {{"V.45"},
     "0, PartID, 'Kind', 'SearchNo', 'PartNO', 'AKind_1', 'AltNO_1', '', 'EName', 'IndTName', "
     "'TName', '', 'Model', 'Description', '', 'Import', '', Price, 0, Sale, 0, True, False, '', "
     "0, 0, 0, 0, 0, BrandID, 0, 0, 'KindPartNO', 0, 0, 0, 0, 0, 0, 0",
     "0, PartID, 'AKind_k', 'SearchNo', 'AltNO_k', '', '', '', 'EName', 'IndTName', 'TName', '', "
     "'Model', '', '', '', '', Price, 0, Sale, 0, True, False, '', 0, 0, 0, 0, 0, BrandID, 0, 0, "
     "'KindPartNO', 0, 0, 0, 0, 0, 0, 0"},
    {{"V.46 (Bar)"},
     "0, PartID, 'Kind', 'SearchNo', 'PartNO', 'AKind_1', 'AltNO_1', '', 'EName', 'IndTName', "
     "'TName', 'Description', 'Model', '', 'Import', '', Price, 0, Sale, 0, True, False, '', '', "
     "0, 0, 0, 0, 0, BrandID, 0, 0, 'KindPartNO', 0, 0, 0, 0, 0, 0, 0, TodayNo",
     "0, PartID, 'AKind_k', 'SearchNo', 'AltNO_k', '', '', '', 'EName', 'IndTName', 'TName', '', "
     "'Model', '', '', '', Price, 0, Sale, 0, True, False, '', '', 0, 0, 0, 0, 0, BrandID, 0, 0, "
     "'KindPartNO', 0, 0, 0, 0, 0, 0, 0, TodayNo"},
    {{"P.43"},
     "0, PartID, 'Kind', 'SearchNo', 'PartNO', 'AKind_1', 'AltNO_1', '', 'EName', 'IndTName', "
     "'TName', 'Description', 'Model', '', 'Import', '', Price, 0, 0, 0, Sale, 0, 0, 0, True, "
     "False, '', 0, 0, 0, 0, 0, BrandID, 0, 0, 'KindPartNO', 0, 0, 0, 0, 0, 0, 0",
     "0, PartID, 'AKind_k', 'SearchNo', 'AltNO_k', '', '', '', 'EName', 'IndTName', 'TName', '', "
     "'Model', '', '', '', Price, 0, 0, 0, Sale, 0, 0, 0, True, False, '', 0, 0, 0, 0, 0, "
     "BrandID, 0, 0, 'KindPartNO', 0, 0, 0, 0, 0, 0, 0"},
};

// The Alt<B> row of the part and of an alternate.
const char* kAltRow = "PartID, 'Kind', 'PartNO', Price";
const char* kAlternateAltRow = "PartID, 'AKind_k', 'AltNO_k', Price";

const VersionRows& RowsOf(const QString& version) {
    for (const VersionRows& r : kRows) {
        for (const char* v : r.versions) {
            if (version == QLatin1String(v)) {
                return r;
            }
        }
    }
    throw std::invalid_argument("no rows for " + version.toStdString());
}

// The build of a brand whose search number is the part number without blanks,
// "/" and "-", so that it differs from the number itself.
const QString kBrandName = QStringLiteral("BENZ");
constexpr int kFirstId = 41;  // the counter stands at 40
constexpr int kTodayNo = 25661001;

// A part or an alternate: its kind, its number and the search number the
// brand gives it.
struct Numbered {
    QString kind;
    QString number;
    QString searchNo;
    QString kindPartNo;
};

// A staged row and every value its rows are to carry.
struct StagedPart {
    int id;
    Numbered part;
    std::vector<Numbered> alternates;  // with their PartIDs id + 1, id + 2, ...
    QString eName;
    QString tName;
    QString indTName;  // the Thai name with its leading vowels moved behind
    QString description;
    QString import;
    std::vector<QString> models;  // as staged: Model_1, Model_2, ...
    QString model;                // the joined model text
    const char* price;
    const char* sale;
};

// The staging-table row of a part; its texts carry blanks around them that
// the insertion trims (not the kind and number, by which the staged row is
// deleted).
Staged StagedRow(const StagedPart& p) {
    Staged s(fixtures::PartRow(p.part.kind, p.part.number,
                               {.eName = u' ' + p.eName + u' ',
                                .tName = p.tName + u' ',
                                .models = p.models,
                                .description = u' ' + p.description,
                                .import = p.import + u' '},
                               p.price, p.sale, QStringLiteral("DP"), QStringLiteral("DS")));
    for (size_t k = 0; k < p.alternates.size(); ++k) {
        s.Alt[k] = {p.alternates[k].kind, p.alternates[k].number};
    }
    return s;
}

double Value(const char* money) {
    return fixtures::MoneyValue(Money(money)).toDouble();
}

const StagedPart kParts[] = {
    {kFirstId,
     {QStringLiteral("A"), QStringLiteral("MD-200/A"), QStringLiteral("MD200A"),
      QStringLiteral("A-MD-200/A")},
     {{QStringLiteral("B"), QStringLiteral("MD 201/B"), QStringLiteral("MD201B"),
       QStringLiteral("B-MD 201/B")},
      {QStringLiteral("C"), QStringLiteral("MD-202-C"), QStringLiteral("MD202C"),
       QStringLiteral("C-MD-202-C")},
      {QString(), QStringLiteral("MD/203"), QStringLiteral("MD203"), QStringLiteral("MD/203")},
      {QStringLiteral("E"), QStringLiteral("MD-204 E"), QStringLiteral("MD204E"),
       QStringLiteral("E-MD-204 E")},
      {QStringLiteral("F"), QStringLiteral("MD205-F"), QStringLiteral("MD205F"),
       QStringLiteral("F-MD205-F")}},
     QStringLiteral("O'RING SEAL"),
     QStringLiteral(u"โอริงแท้"),
     QStringLiteral(u"อโริงทแ้"),
     QStringLiteral("DESC 1"),
     QStringLiteral("JAPAN"),
     {QStringLiteral("L200"), QString(), QString(), QStringLiteral(" PAJERO ")},
     QStringLiteral("L200, PAJERO"),
     "120.5",
     "99.25"},
    // Without a kind and without alternates, its price equal to its sale
    // price: the lone group row and SaleDiffers 0.
    {kFirstId + 6,
     {QString(), QStringLiteral("XY-9"), QStringLiteral("XY9"), QStringLiteral("XY-9")},
     {},
     QStringLiteral("BOLT M8"),
     QStringLiteral(u"สลักเกลียว"),
     QStringLiteral(u"สลักกเลียว"),
     QStringLiteral("D2"),
     QStringLiteral("CN"),
     {QStringLiteral("CANTER")},
     QStringLiteral("CANTER"),
     "7",
     "7"},
};

// What one position is to hold: a literal as the statement writes it, a
// number, or a text.
struct Expected {
    std::optional<QString> literal;  // True, False: only the statement shows them
    std::optional<double> number;
    std::optional<QString> text;
};

// The expected value of one entry of a value list, for the part's own row
// (alternate < 0) or the row of an alternate.
Expected ValueOf(const QString& entry, const StagedPart& p, int alternate) {
    const Numbered& own = alternate < 0 ? p.part : p.alternates[static_cast<size_t>(alternate)];
    if (entry == QLatin1String("True") || entry == QLatin1String("False")) {
        return {entry, entry == QLatin1String("True") ? 1.0 : 0.0, std::nullopt};
    }
    if (entry == QLatin1String("0") || entry == QLatin1String("1")) {
        return {entry, entry.toDouble(), std::nullopt};
    }
    if (entry == QLatin1String("''")) {
        return {std::nullopt, std::nullopt, QString()};
    }
    const std::map<QString, double> numbers = {
        {QStringLiteral("PartID"), alternate < 0 ? p.id : p.id + 1 + alternate},
        {QStringLiteral("Price"), Value(p.price)},
        {QStringLiteral("Sale"), Value(p.sale)},
        {QStringLiteral("BrandID"), inserttest::kBrand},
        {QStringLiteral("SaleDiffers"), Value(p.price) != Value(p.sale) ? 1 : 0},
        {QStringLiteral("TodayNo"), kTodayNo},
    };
    if (const auto it = numbers.find(entry); it != numbers.end()) {
        return {std::nullopt, it->second, std::nullopt};
    }
    const QString first = p.alternates.empty() ? QString() : p.alternates[0].kind;
    const QString firstNo = p.alternates.empty() ? QString() : p.alternates[0].number;
    const std::map<QString, QString> texts = {
        {QStringLiteral("'Kind'"), own.kind},
        {QStringLiteral("'PartNO'"), own.number},
        {QStringLiteral("'AKind_k'"), own.kind},
        {QStringLiteral("'AltNO_k'"), own.number},
        {QStringLiteral("'SearchNo'"), own.searchNo},
        {QStringLiteral("'KindPartNO'"), own.kindPartNo},
        {QStringLiteral("'AKind_1'"), first},
        {QStringLiteral("'AltNO_1'"), firstNo},
        {QStringLiteral("'EName'"), p.eName},
        {QStringLiteral("'TName'"), p.tName},
        {QStringLiteral("'IndTName'"), p.indTName},
        {QStringLiteral("'Description'"), p.description},
        {QStringLiteral("'Import'"), p.import},
        {QStringLiteral("'Model'"), p.model},
    };
    if (const auto it = texts.find(entry); it != texts.end()) {
        return {std::nullopt, std::nullopt, it->second};
    }
    throw std::invalid_argument("unknown entry " + entry.toStdString());
}

// Checks one literal of a statement against what the position is to hold.
void ExpectLiteral(const QString& literal, const Expected& e, const std::string& where) {
    if (e.literal) {
        EXPECT_EQ(literal, *e.literal) << where;
    } else if (e.number) {
        bool ok = false;
        const double value = literal.toDouble(&ok);
        EXPECT_TRUE(ok && value == *e.number)
            << where << ": " << literal.toStdString() << " for " << *e.number;
    } else {
        EXPECT_EQ(literal, Quoted(*e.text)) << where;
    }
}

// Checks one stored column against what the position is to hold.
void ExpectStored(const QVariant& stored, const Expected& e, const std::string& where) {
    if (e.text) {
        EXPECT_TRUE(stored.typeId() == QMetaType::QString && stored.toString() == *e.text)
            << where << ": " << stored.toString().toStdString() << " for " << e.text->toStdString();
    } else {
        EXPECT_TRUE(stored.typeId() != QMetaType::QString && stored.toDouble() == *e.number)
            << where << ": " << stored.toString().toStdString() << " for " << *e.number;
    }
}

// Both checks of one written row: its statement and its stored row.
void ExpectRow(const char* list, const StagedPart& p, int alternate,
               const std::vector<QString>& statements, const QString& table,
               const std::vector<QVariant>& stored) {
    const int partId = alternate < 0 ? p.id : p.id + 1 + alternate;
    const QStringList columns = Entries(QString::fromLatin1(list));
    const int keyAt = static_cast<int>(columns.indexOf(QStringLiteral("PartID")));
    const QStringList written = InsertedEntries(statements, table, keyAt, partId);
    ASSERT_EQ(written.size(), columns.size()) << table.toStdString() << " statement of " << partId;
    ASSERT_EQ(stored.size(), static_cast<size_t>(columns.size()))
        << table.toStdString() << " row of " << partId;
    for (qsizetype i = 0; i < columns.size(); ++i) {
        const Expected e = ValueOf(columns[i], p, alternate);
        const std::string where = table.toStdString() + " row of " + std::to_string(partId) +
                                  ", value " + std::to_string(i + 1) + " (" +
                                  columns[i].toStdString() + ")";
        ExpectLiteral(written[i], e, where + " in the statement");
        ExpectStored(stored[static_cast<size_t>(i)], e, where + " stored");
    }
}

TEST(GoldenRows, EveryFirstSeriesVersionWritesEachValueAtItsPosition) {
    mduDate::SetTodayForTesting(QDate(2023, 10, 1));
    for (const QString& version : fixtures::FirstSeriesVersions()) {
        SCOPED_TRACE(version.toStdString());
        const VersionRows& rows = RowsOf(version);
        Catalogue c(version);
        c.SetCounter(kFirstId - 1);
        c.Stage({StagedRow(kParts[1]), StagedRow(kParts[0])});
        c.OpenForMember();
        c.State().BrandInfo.Name = kBrandName;
        std::vector<QString> statements;
        {
            support::StatementLog log;
            InsertNewPartsByVersion(c.State(), 3);
            statements = log.statements;
        }

        auto& db = c.Db();
        EXPECT_EQ(db.Count(QStringLiteral("Pta5")), 7);
        for (const StagedPart& p : kParts) {
            for (int k = -1; k < static_cast<int>(p.alternates.size()); ++k) {
                const int id = k < 0 ? p.id : p.id + 1 + k;
                const QString where = QStringLiteral(" WHERE PartID = %1").arg(id);
                const auto pta = db.Rows(QStringLiteral("SELECT * FROM Pta5") + where);
                const auto alt =
                    db.Rows(QStringLiteral("SELECT * FROM Alt5 WHERE AltID = %1").arg(id));
                ASSERT_EQ(pta.size(), 1u) << id;
                ASSERT_EQ(alt.size(), 1u) << id;
                ExpectRow(k < 0 ? rows.partRow : rows.alternateRow, p, k, statements,
                          QStringLiteral("Pta5"), pta[0]);
                ExpectRow(k < 0 ? kAltRow : kAlternateAltRow, p, k, statements,
                          QStringLiteral("Alt5"), alt[0]);
            }
        }
        // The group of the first part; the lone row of the second.
        std::set<std::pair<int, int>> links = FullMesh({41, 42, 43, 44, 45, 46});
        links.emplace(47, 0);
        EXPECT_EQ(c.Links(), links);
        EXPECT_EQ(db.Rows(QStringLiteral("SELECT * FROM AltG5 WHERE PartID = 47")),
                  (std::vector<std::vector<QVariant>>{{0, 47, 0}}));
        EXPECT_EQ(db.Count(QStringLiteral("PriceList")), 0);
    }
    mduDate::SetTodayForTesting(QDate());
}

}  // namespace
