#pragma once

// Staged rows, catalogue read-backs and the value lists of insert statements,
// shared by the insertion tests.
#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "core/FormState.h"
#include "tests/fixtures/FirstSeries.h"
#include "tests/fixtures/SecondSeries.h"
#include "tests/support/CatalogueFile.h"

namespace inserttest {

constexpr int kBrand = 5;

// A row of the staging table PriceList; unset texts empty, prices 0, the
// brand kBrand.
struct Staged : PriceRow {
    Staged() { BrandID = kBrand; }
    explicit Staged(const PriceRow& row) : PriceRow(row) { BrandID = kBrand; }
    std::vector<QVariant> Values() const {
        return fixtures::RowValues(columns::StagingTable(), *this);
    }
};

// The two databases of one per-brand catalogue version and a run state on them.
class Catalogue : public support::CatalogueFile {
  public:
    explicit Catalogue(const QString& version) : version_(version) { CreateFiles(version, kBrand); }

    const QString& Version() const { return version_; }

    void Stage(const std::vector<Staged>& rows) {
        for (const Staged& r : rows) {
            Db().Insert(QStringLiteral("PriceList"), r.Values());
        }
    }
    void AddPart(int id, const QString& kind, const QString& partNo) {
        fixtures::CataloguePart p;
        p.partId = id;
        p.Kind = kind;
        p.PartNO = partNo;
        p.EName = QStringLiteral("OLD");
        fixtures::AddPerBrandPart(Db(), version_, kBrand, p);
    }
    void SetCounter(int last) {
        Db().Insert(QStringLiteral("LastID"), {QStringLiteral("Pta5"), last});
    }

    // The program's state as the command leaves it before the transfer.
    void OpenForMember() {
        CloseDb();
        run_.OpenConnections(kBrand, version_);
    }

    // The alternate-group links as (PartID, AltID) pairs.
    std::set<std::pair<int, int>> Links() {
        return Db().Pairs(QStringLiteral("SELECT PartID, AltID FROM AltG5"));
    }

    // Named columns of a part's Pta<B> row.
    std::vector<QVariant> PartColumns(int partId, const QString& columns) {
        return ColumnsOfPart(QStringLiteral("Pta5"), partId, columns);
    }

  private:
    QString version_;
};

// Every ordered pair of distinct members.
inline std::set<std::pair<int, int>> FullMesh(const std::vector<int>& members) {
    std::set<std::pair<int, int>> links;
    for (int a : members) {
        for (int b : members) {
            if (a != b) {
                links.emplace(a, b);
            }
        }
    }
    return links;
}

// The value lists of the statements, as the program wrote them.

// The entries of a value list; a text between apostrophes may hold ", " and
// doubled apostrophes.
inline QStringList Entries(const QString& list) {
    QStringList entries;
    QString current;
    bool inText = false;
    for (qsizetype i = 0; i < list.size(); ++i) {
        const QChar ch = list[i];
        if (inText) {
            current += ch;
            if (ch == u'\'') {
                if (i + 1 < list.size() && list[i + 1] == u'\'') {
                    current += list[++i];
                } else {
                    inText = false;
                }
            }
        } else if (ch == u'\'') {
            inText = true;
            current += ch;
        } else if (ch == u',') {
            entries << current.trimmed();
            current.clear();
        } else {
            current += ch;
        }
    }
    entries << current.trimmed();
    return entries;
}

inline QString Quoted(const QString& text) {
    QString doubled = text;
    doubled.replace(u'\'', QStringLiteral("''"));
    return u'\'' + doubled + u'\'';
}

// The value list of the one statement "Insert Into <table> Values( ... )"
// whose key entry (at keyAt) is the given PartID.
inline QStringList InsertedEntries(const std::vector<QString>& statements, const QString& table,
                                   int keyAt, int partId) {
    const QString head = QStringLiteral("Insert Into ") + table + QStringLiteral(" Values( ");
    std::vector<QStringList> found;
    for (const QString& s : statements) {
        if (s.startsWith(head) && s.endsWith(QStringLiteral(" )"))) {
            const QStringList entries = Entries(s.mid(head.size(), s.size() - head.size() - 2));
            if (entries.size() > keyAt && entries[keyAt] == QString::number(partId)) {
                found.push_back(entries);
            }
        }
    }
    EXPECT_EQ(found.size(), 1u) << table.toStdString() << " rows of part " << partId;
    return found.empty() ? QStringList() : found.front();
}

}  // namespace inserttest
