#include "app/Staging.h"

#include <QCheckBox>
#include <QRadioButton>

#include "core/FormState.h"
#include "core/Statements.h"
#include "platform/ado/DbError.h"
#include "platform/ado/SqlLiteral.h"

namespace {

// The twelve model columns of one type, as one text.
QString ModelColumns(const QString& type) {
    QString columns;
    for (int k = 1; k <= 12; ++k) {
        columns +=
            QStringLiteral("Model_") + QString::number(k) + u' ' + type + QStringLiteral(", ");
    }
    return columns;
}

// Drops the table when there is one: a database that never had a staging
// table can be staged as well.
void DropIfExists(FormState& st) {
    if (PriceListTableExists(st)) {
        ExecuteMain(st, QStringLiteral("DROP TABLE PriceList"));
    }
}

void CreateIndexes(FormState& st) {
    ExecuteMain(st, QStringLiteral("CREATE INDEX PriceList_PartNO ON PriceList (PartNO) "));
    ExecuteMain(st, QStringLiteral("CREATE INDEX PriceList_Kind ON PriceList (Kind) "));
}

}  // namespace

bool PriceListTableExists(FormState& st) {
    ado::Connection& cn = st.cnADO2();
    ado::Recordset probe;
    if (cn.CurrentEngine() == ado::Connection::Engine::Embedded) {
        // Table names are matched without regard to case, as the engine
        // itself matches them in DROP and CREATE.
        probe.Open(QStringLiteral("Select Count(*) As Rec_Count From sqlite_master Where type = ") +
                       ado::SqlText(QStringLiteral("table")) + QStringLiteral(" And name = ") +
                       ado::SqlText(QStringLiteral("PriceList")) +
                       QStringLiteral(" Collate NoCase"),
                   cn);
        const bool found = probe.Fields(QStringLiteral("Rec_Count")).Int32() > 0;
        probe.Close();
        return found;
    }
    // Every driver answers a select that returns no row when the table exists.
    try {
        probe.Open(QStringLiteral("Select Count(*) As Rec_Count From PriceList Where 1=0"), cn);
    } catch (const ado::DbError&) {
        return false;
    }
    probe.Close();
    return true;
}

void CreatePriceListTableAccess(FormState& st) {
    DropIfExists(st);
    ExecuteMain(st, QStringLiteral("Create Table PriceList ") + QStringLiteral("(BrandID Long, ") +
                        QStringLiteral("PartNO Text(40), Kind Text(1), ") +
                        QStringLiteral("AltNO_1 Text(40), AKind_1 Text(1), ") +
                        QStringLiteral("AltNO_2 Text(40), AKind_2 Text(1), ") +
                        QStringLiteral("AltNO_3 Text(40), AKind_3 Text(1), ") +
                        QStringLiteral("AltNO_4 Text(40), AKind_4 Text(1), ") +
                        QStringLiteral("AltNO_5 Text(40), AKind_5 Text(1), ") +
                        QStringLiteral("EName Text(40), TName Text(60), ") +
                        ModelColumns(QStringLiteral("Text(30)")) +
                        QStringLiteral("Description Text(60), Import Text(30), ") +
                        QStringLiteral(
                            "Price Currency, DisPrice Text(30), Sale Currency, DisSale Text(30))"));
    CreateIndexes(st);
}

void CreatePriceListTableSql(FormState& st) {
    DropIfExists(st);
    ExecuteMain(st, QStringLiteral("Create Table PriceList ") + QStringLiteral("(BrandID int, ") +
                        QStringLiteral("PartNO nvarchar(40), Kind nvarchar(1), ") +
                        QStringLiteral("AltNO_1 nvarchar(40), AKind_1 nvarchar(1), ") +
                        QStringLiteral("AltNO_2 nvarchar(40), AKind_2 nvarchar(1), ") +
                        QStringLiteral("AltNO_3 nvarchar(40), AKind_3 nvarchar(1), ") +
                        QStringLiteral("AltNO_4 nvarchar(40), AKind_4 nvarchar(1), ") +
                        QStringLiteral("AltNO_5 nvarchar(40), AKind_5 nvarchar(1), ") +
                        QStringLiteral("EName nvarchar(40), TName nvarchar(60), ") +
                        ModelColumns(QStringLiteral("nvarchar(30)")) +
                        QStringLiteral("Description nvarchar(60), Import nvarchar(30), ") +
                        QStringLiteral("Price money, DisPrice nvarchar(30), Sale money, DisSale "
                                       "nvarchar(30))"));
    CreateIndexes(st);
}

void PrepareStagingTable(FormState& st) {
    if (st.ui.chkCreateTable->checkState() == Qt::Checked) {
        if (st.ui.optAccess->isChecked()) {
            CreatePriceListTableAccess(st);
        } else {
            CreatePriceListTableSql(st);
        }
        return;
    }
    DeleteBrandStagedRows(st);
}

void DeleteBrandStagedRows(FormState& st) {
    ExecuteMain(st, QStringLiteral("Delete From PriceList Where BrandID = ") +
                        ado::SqlInt(st.BrandInfo.ID));
}
