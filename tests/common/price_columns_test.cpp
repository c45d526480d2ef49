// The price-list columns: each list's text as the statements name it, the
// staging table's statements, and every column read into and written from
// its own member.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "app/Staging.h"
#include "core/PriceRow.h"
#include "core/StagedRows.h"
#include "platform/ado/Recordset.h"
#include "tests/fixtures/Databases.h"
#include "tests/support/QStringPrint.h"
#include "tests/support/StatementLog.h"
#include "tests/support/TestRun.h"

namespace {

const QString kPairsKindFirst = QStringLiteral(
    "AKind_1, AltNO_1, AKind_2, AltNO_2, AKind_3, AltNO_3, AKind_4, AltNO_4, AKind_5, AltNO_5");
const QString kPairsNumberFirst = QStringLiteral(
    "AltNO_1, AKind_1, AltNO_2, AKind_2, AltNO_3, AKind_3, AltNO_4, AKind_4, AltNO_5, AKind_5");
const QString kModels = QStringLiteral(
    "Model_1, Model_2, Model_3, Model_4, Model_5, Model_6, Model_7, Model_8, Model_9, Model_10, "
    "Model_11, Model_12");
const QString kRest = QStringLiteral("EName, TName, ") + kModels +
                      QStringLiteral(", Description, Import, Price, DisPrice, Sale, DisSale");

TEST(PriceColumns, EachListAsTheStatementsNameIt) {
    struct Case {
        const char* what;
        const PriceColumns& list;
        QString text;
    };
    const Case cases[] = {
        {"price table", columns::PriceTable(),
         QStringLiteral("Kind, PartNO, PartNew, FPartNew, ") + kPairsKindFirst +
             QStringLiteral(", ") + kRest},
        {"load pass", columns::LoadPass(),
         QStringLiteral("Kind, PartNO, PartNew, ") + kPairsKindFirst + QStringLiteral(", ") +
             kRest},
        {"staging table", columns::StagingTable(),
         QStringLiteral("BrandID, PartNO, Kind, ") + kPairsNumberFirst + QStringLiteral(", ") +
             kRest},
        {"staged read", columns::StagedRead(),
         QStringLiteral("Kind, PartNO, ") + kPairsKindFirst + QStringLiteral(", ") + kRest},
        {"raw read", columns::RawRead(),
         QStringLiteral("Kind, PartNO, ") + kPairsKindFirst + QStringLiteral(", ") + kRest},
        {"last-price insert", columns::LastPriceInsert(),
         QStringLiteral("Kind, PartNO, ") + kPairsKindFirst +
             QStringLiteral(", EName, TName, Import, ") + kModels +
             QStringLiteral(", Price, DisPrice, Sale, DisSale")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.list.Text(), c.text);
    }
}

// Both creators of the staging table, statement by statement, and the select
// of the staged-row reader.
TEST(PriceColumns, StagingStatementsWordForWord) {
    const auto create = [](const QString& number, const QString& money, const QString& text) {
        const auto t = [&](int n) {
            return QString(text).replace(QStringLiteral("%1"), QString::number(n));
        };
        QString sql = QStringLiteral("Create Table PriceList (BrandID ") + number +
                      QStringLiteral(", PartNO ") + t(40) + QStringLiteral(", Kind ") + t(1);
        for (int k = 1; k <= 5; ++k) {
            sql += QStringLiteral(", AltNO_%1 ").arg(k) + t(40) +
                   QStringLiteral(", AKind_%1 ").arg(k) + t(1);
        }
        sql += QStringLiteral(", EName ") + t(40) + QStringLiteral(", TName ") + t(60);
        for (int k = 1; k <= 12; ++k) {
            sql += QStringLiteral(", Model_%1 ").arg(k) + t(30);
        }
        return sql + QStringLiteral(", Description ") + t(60) + QStringLiteral(", Import ") +
               t(30) + QStringLiteral(", Price ") + money + QStringLiteral(", DisPrice ") + t(30) +
               QStringLiteral(", Sale ") + money + QStringLiteral(", DisSale ") + t(30) + u')';
    };
    const std::vector<QString> indexes = {
        QStringLiteral("CREATE INDEX PriceList_PartNO ON PriceList (PartNO) "),
        QStringLiteral("CREATE INDEX PriceList_Kind ON PriceList (Kind) ")};

    support::TestRun w;
    fixtures::CreateVantoriaDb(w.CataloguePath(), {});
    fixtures::CreatePriceListDb(w.PriceListPath(), {});
    w.OpenConnections(5, QStringLiteral("V.31"));
    FormState& st = w.State();
    for (const bool sqlServer : {false, true}) {
        support::StatementLog log;
        if (sqlServer) {
            CreatePriceListTableSql(st);
        } else {
            CreatePriceListTableAccess(st);
        }
        std::vector<QString> expected = {
            QStringLiteral("DROP TABLE PriceList"),
            sqlServer ? create(QStringLiteral("int"), QStringLiteral("money"),
                               QStringLiteral("nvarchar(%1)"))
                      : create(QStringLiteral("Long"), QStringLiteral("Currency"),
                               QStringLiteral("Text(%1)"))};
        expected.insert(expected.end(), indexes.begin(), indexes.end());
        EXPECT_EQ(log.Writes(), expected) << (sqlServer ? "SQL Server form" : "Access form");
    }
    EXPECT_EQ(StagedRowQueue(st).OpenStagedParts(), 0);
    EXPECT_EQ(st.strSQL, QStringLiteral("Select Kind, PartNO, ") + kPairsKindFirst +
                             QStringLiteral(", ") + kRest +
                             QStringLiteral(" From PriceList Where BrandID = 5 Order By PartNO"));
}

// A row whose every value differs goes out as literals and comes back from a
// table into the same members, for every column of every list.
TEST(PriceColumns, EveryColumnIsReadAndWrittenThroughItsOwnMember) {
    PriceRow row;
    row.ID = 7;
    row.BrandID = 9;
    row.Kind = QStringLiteral("K");
    row.PartNO = QStringLiteral("P-1");
    row.PartNew = QStringLiteral("P-NEW");
    row.FPartNew = QStringLiteral("PNEW");
    for (size_t k = 0; k < row.Alt.size(); ++k) {
        row.Alt[k] = {QStringLiteral("A%1").arg(k + 1), QStringLiteral("ALT-%1").arg(k + 1)};
    }
    row.EName = QStringLiteral("E");
    row.TName = QStringLiteral(u"ท");
    for (size_t k = 0; k < row.Model.size(); ++k) {
        row.Model[k] = QStringLiteral("M%1").arg(k + 1);
    }
    row.Description = QStringLiteral("D");
    row.Import = QStringLiteral("I");
    row.Price = fixtures::Money("12.5");
    row.DisPrice = QStringLiteral("DP");
    row.Sale = fixtures::Money("11.25");
    row.DisSale = QStringLiteral("DS");

    // Every column by its name: what the row holds there.
    const auto expectedText = [&](const QString& name) -> QString {
        for (size_t k = 0; k < row.Alt.size(); ++k) {
            if (name == QStringLiteral("AKind_%1").arg(k + 1)) {
                return row.Alt[k].AKind;
            }
            if (name == QStringLiteral("AltNO_%1").arg(k + 1)) {
                return row.Alt[k].AltNO;
            }
        }
        for (size_t k = 0; k < row.Model.size(); ++k) {
            if (name == QStringLiteral("Model_%1").arg(k + 1)) {
                return row.Model[k];
            }
        }
        const std::pair<const char*, const QString*> plain[] = {{"Kind", &row.Kind},
                                                                {"PartNO", &row.PartNO},
                                                                {"PartNew", &row.PartNew},
                                                                {"FPartNew", &row.FPartNew},
                                                                {"EName", &row.EName},
                                                                {"TName", &row.TName},
                                                                {"Description", &row.Description},
                                                                {"Import", &row.Import},
                                                                {"DisPrice", &row.DisPrice},
                                                                {"DisSale", &row.DisSale}};
        for (const auto& [n, v] : plain) {
            if (name == QLatin1String(n)) {
                return *v;
            }
        }
        ADD_FAILURE() << "no text column " << name.toStdString();
        return QString();
    };
    const auto expectedLiteral = [&](const QString& name) {
        if (name == QStringLiteral("ID")) {
            return QStringLiteral("7");
        }
        if (name == QStringLiteral("BrandID")) {
            return QStringLiteral("9");
        }
        if (name == QStringLiteral("Price")) {
            return QStringLiteral("12.5");
        }
        if (name == QStringLiteral("Sale")) {
            return QStringLiteral("11.25");
        }
        return u'\'' + expectedText(name) + u'\'';
    };

    const PriceColumns withKeys(QStringList{QStringLiteral("ID"), QStringLiteral("BrandID")} +
                                columns::PriceTable().Names());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("rows.accdb"));
    {
        fixtures::SqliteFile db(path);
        db.Create({QStringLiteral("R"), fixtures::ColumnsOf(withKeys)});
        db.Insert(QStringLiteral("R"), withKeys.Names(), fixtures::RowValues(withKeys, row));
    }
    ado::Connection cn;
    support::OpenFile(cn, path);
    for (const PriceColumns* list :
         {&withKeys, &columns::LoadPass(), &columns::StagingTable(), &columns::StagedRead(),
          &columns::LastPriceInsert(), &columns::LastPriceTexts()}) {
        SCOPED_TRACE(list->Text().toStdString());
        QStringList literals;
        for (const QString& name : list->Names()) {
            literals << expectedLiteral(name);
        }
        EXPECT_EQ(list->Values(row), literals.join(QStringLiteral(", ")));

        ado::Recordset rs;
        rs.Open(QStringLiteral("Select ") + withKeys.Text() + QStringLiteral(" From R"), cn,
                ado::adOpenKeyset, ado::adLockOptimistic);
        const PriceRow read = list->Read(rs, TextRead::AsStored);
        rs.Close();
        const PriceColumns& all = withKeys;
        for (int i = 0; i < all.Size(); ++i) {
            const QString& name = all.Names()[i];
            const bool listed = list->Names().contains(name);
            // A column outside the list keeps the empty value of a new row.
            EXPECT_EQ(PriceColumns::Value(all.ValueAt(read, i)),
                      listed ? all.ValueAt(row, i) : all.ValueAt(PriceRow{}, i))
                << name.toStdString();
        }
    }
}

}  // namespace
