#include "app/Staging.h"

#include "core/FormState.h"
#include "core/PriceRow.h"
#include "core/Statements.h"
#include "platform/ado/SqlLiteral.h"

namespace {

// The database types of the staging columns in the two forms of the table.
struct ColumnTypes {
    QString number;    // BrandID
    QString currency;  // Price, Sale
    QString text;      // a text column of the given size, "%1" for the size
};

int TextSize(const QString& column) {
    if (column == QStringLiteral("Kind") || column.startsWith(QStringLiteral("AKind_"))) {
        return 1;
    }
    if (column == QStringLiteral("TName") || column == QStringLiteral("Description")) {
        return 60;
    }
    if (column.startsWith(QStringLiteral("Model_")) || column == QStringLiteral("Import") ||
        column.startsWith(QStringLiteral("Dis"))) {
        return 30;
    }
    return 40;  // PartNO, AltNO_k, EName
}

// "Create Table PriceList (BrandID Long, PartNO Text(40), ...)": the staging
// columns in their order, each with its type.
QString CreateTableSql(const ColumnTypes& types) {
    QStringList defs;
    for (const QString& c : columns::StagingTable().Names()) {
        QString type;
        if (c == QStringLiteral("BrandID")) {
            type = types.number;
        } else if (c == QStringLiteral("Price") || c == QStringLiteral("Sale")) {
            type = types.currency;
        } else {
            type = QString(types.text).replace(QStringLiteral("%1"), QString::number(TextSize(c)));
        }
        defs << c + u' ' + type;
    }
    return QStringLiteral("Create Table PriceList ") + u'(' + defs.join(QStringLiteral(", ")) +
           u')';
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
    return MainTableExists(st, QStringLiteral("PriceList"));
}

void CreatePriceListTableAccess(FormState& st) {
    DropIfExists(st);
    ExecuteMain(st, CreateTableSql({QStringLiteral("Long"), QStringLiteral("Currency"),
                                    QStringLiteral("Text(%1)")}));
    CreateIndexes(st);
}

void CreatePriceListTableSql(FormState& st) {
    DropIfExists(st);
    ExecuteMain(st, CreateTableSql({QStringLiteral("int"), QStringLiteral("money"),
                                    QStringLiteral("nvarchar(%1)")}));
    CreateIndexes(st);
}

void PrepareStagingTable(FormState& st) {
    if (st.settings.createStagingTable) {
        if (st.settings.accessFile) {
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
