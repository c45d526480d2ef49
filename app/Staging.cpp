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

// "Create Table PriceList (BrandID Long, PartNO Text(40), ...)": the staging
// columns in their order, each with its type.
QString CreateTableSql(const ColumnTypes& types) {
    const PriceColumns& staging = columns::StagingTable();
    QStringList defs;
    for (int i = 0; i < staging.Size(); ++i) {
        const PriceColumn& c = staging.Column(i);
        QString type;
        switch (c.kind) {
            case ColumnKind::Number:
                type = types.number;
                break;
            case ColumnKind::Money:
                type = types.currency;
                break;
            case ColumnKind::Text:
                type = QString(types.text)
                           .replace(QStringLiteral("%1"), QString::number(c.stagingSize));
                break;
        }
        defs << c.name + u' ' + type;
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
