#pragma once

// A run state with its price-list connection open on a fixture file that
// holds the numbered price tables and the tables of the preparation.
#include <gtest/gtest.h>

#include <QStringList>
#include <memory>
#include <ostream>
#include <vector>

#include "core/FormState.h"
#include "platform/ado/DbError.h"
#include "prepare/PrepareSteps.h"
#include "tests/fixtures/Databases.h"
#include "tests/fixtures/PreparationTables.h"
#include "tests/support/QStringPrint.h"
#include "tests/support/RunFiles.h"
#include "tests/support/TestRun.h"

namespace preparetest {

using fixtures::Money;
using fixtures::PriceRow;
using support::LineRecorder;

// A text from UTF-8 source text (the tests' Thai texts).
inline QString U(const char* utf8) {
    return QString::fromUtf8(utf8);
}
// A Null field value.
inline const QVariant kNull;

// A row with every one of its 34 values set apart, with apostrophes, commas,
// Thai texts and endings the cleaners remove.
inline PriceRow FullRow(const QString& partNo) {
    PriceRow r = fixtures::WithNumberedAltsAndModels(
        fixtures::PartRow(QStringLiteral(" 1 "), partNo,
                          {.eName = QStringLiteral("O'RING, SEAL"),
                           .tName = U("ผ้า'เบรก"),
                           .description = QStringLiteral("it's new*"),
                           .import = QStringLiteral("JP.")},
                          "1250.5", "99.5", QStringLiteral("1,250.50"), QStringLiteral("dis-")),
        QStringLiteral("k%1"), QStringLiteral("A'%1-"), U("รุ่น%1"));
    r.PartNew = partNo + QStringLiteral("-N");
    r.FPartNew = partNo + QStringLiteral("'F");
    return r;
}

// FullRow as the work table takes it from a raw table, for a brand whose rule
// leaves the part number as it is: texts cleaned, the number trimmed.
inline PriceRow PreparedFullRow(const QString& partNo, const QString& fPartNew) {
    PriceRow r = FullRow(partNo);
    r.Kind = QStringLiteral("1");
    r.PartNO = r.PartNew = partNo.trimmed();
    r.FPartNew = fPartNew;
    for (int k = 0; k < 5; ++k) {
        r.Alt[k].AltNO = QStringLiteral("A %1").arg(k + 1);
    }
    r.EName = QStringLiteral("O RING  SEAL");
    r.TName = U("ผ้า เบรก");
    r.Description = QStringLiteral("it s new");
    r.Import = QStringLiteral("JP");
    r.DisPrice = QStringLiteral("1 250.50");
    r.DisSale = QStringLiteral("dis");
    return r;
}

class PrepareTest : public ::testing::Test {
  protected:
    FormState& St() { return run_.State(); }
    // The work arrays the preparation passes fill.
    PreparationArrays& Arrays() { return PreparationArraysOf(St()); }

    // The price-list file: PriceList_Count listing the numbered tables, each
    // of them, and the preparation tables with the raw tables listed in
    // PriceNew_Count.
    void CreatePriceList(const std::vector<int>& priceTables, const std::vector<int>& rawTables,
                         const std::vector<int>& lastTables = {}) {
        fixtures::CreatePriceListDb(Path(), priceTables);
        fixtures::AddPreparationTables(Db(), rawTables, lastTables);
    }

    // The fixture's own connection to the file, beside the program's.
    fixtures::SqliteFile& Db() {
        if (!db_) {
            db_ = std::make_unique<fixtures::SqliteFile>(Path());
        }
        return *db_;
    }
    const QString& Path() const { return run_.PriceListPath(); }
    // The catalogue file of the run, the Vantoria database.
    const QString& CataloguePath() const { return run_.CataloguePath(); }

    // Opens cnPriceList on the file, as the update run leaves it, for the brand:
    // on the embedded engine through the Access driver string, or through the
    // ODBC driver.
    void Open(const QString& brand = QStringLiteral("MITSUBISHI"), bool odbc = false) {
        support::OpenFile(St().cnPriceList(), Path(), odbc);
        St().BrandInfo.Name = brand;
    }

    // Closes cnPriceList, so that the file is read as the program left it
    // (with grouped commits, its last statements are committed by the close).
    void CloseConnection() { St().cnPriceList().Close(); }

    // True when the price-list connection carries a character beyond 16 bits
    // through a statement and back: the SQLite ODBC driver of a test machine
    // may not, whatever the program does.
    bool CarriesCharactersBeyond16Bits() {
        const QString emoji = QString::fromUtf8("😀");
        ado::Recordset rs;
        try {
            rs.Open(QStringLiteral("Select '") + emoji + QStringLiteral("' As T"),
                    St().cnPriceList());
            const bool carried = !rs.Eof() && rs.Fields(QStringLiteral("T")).Text() == emoji;
            rs.Close();
            return carried;
        } catch (const ado::DbError&) {
            return false;
        }
    }

    void ExpectRecordsetsClosed() {
        EXPECT_EQ(St().rsPriceList().State(), ado::adStateClosed);
        EXPECT_EQ(St().rsADO2().State(), ado::adStateClosed);
        EXPECT_EQ(St().rsADO2Inner().State(), ado::adStateClosed);
    }

    // One column of a table, every row as text, in the given order.
    QStringList Column(const QString& table, const QString& column,
                       const QString& order = QStringLiteral("rowid")) {
        QStringList out;
        for (const auto& row :
             Db().Rows(QStringLiteral("SELECT ") + column + QStringLiteral(" FROM ") + table +
                       QStringLiteral(" ORDER BY ") + order)) {
            out << (row[0].isNull() ? QStringLiteral("<null>") : row[0].toString());
        }
        return out;
    }

    // The one row of the table that the condition selects holds the 34 values
    // of the row, each at its position.
    void ExpectRow(const QString& table, const QString& where, const PriceRow& expected) {
        const auto rows =
            Db().Rows(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE ") + where);
        ASSERT_EQ(rows.size(), 1u) << where.toStdString();
        const std::vector<QVariant> want = fixtures::PriceValues(expected);
        ASSERT_EQ(rows[0].size(), want.size());
        for (size_t c = 0; c < want.size(); ++c) {
            EXPECT_EQ(rows[0][c].toString(), want[c].toString()) << "column " << c + 1;
        }
    }

    // The one row of the raw table that the condition selects holds the values
    // of the row in its named columns, each at its position; its ID is above
    // every one in `idAbove`, and the columns `nulls` are Null.
    void ExpectRawRow(const QString& table, const QString& where, const PriceRow& expected,
                      int64_t idAbove, const QStringList& nulls) {
        const auto rows =
            Db().Rows(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE ") + where);
        ASSERT_EQ(rows.size(), 1u) << where.toStdString();
        const QStringList names = Db().ColumnNames(table);
        ASSERT_EQ(rows[0].size(), static_cast<size_t>(names.size()));
        EXPECT_GT(rows[0][0].toLongLong(), idAbove) << "the new row's ID";
        for (qsizetype c = 1; c < names.size(); ++c) {
            const QVariant& got = rows[0][static_cast<size_t>(c)];
            if (nulls.contains(names[c])) {
                EXPECT_TRUE(got.isNull()) << names[c].toStdString();
            } else {
                const QVariant want = fixtures::RowValues(PriceColumns({names[c]}), expected)[0];
                EXPECT_EQ(got.toString(), want.toString()) << names[c].toStdString();
            }
        }
    }

    int64_t Count(const QString& table, const QString& where = QString()) {
        return Db().Count(table, where);
    }

    LineRecorder& StatusLine() { return status_; }
    LineRecorder& PartLine() { return part_; }

    static PriceRow Row(const char* kind, const char* partNo, const char* price = "0") {
        return fixtures::PartRow(U(kind), U(partNo), {}, price);
    }

  private:
    support::TestRun run_;
    std::unique_ptr<fixtures::SqliteFile> db_;
    LineRecorder status_{run_.Sink().status};
    LineRecorder part_{run_.Sink().partLines};
};

}  // namespace preparetest
