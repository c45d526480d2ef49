#include "prepare/IsuzuFixes.h"

#include <optional>

#include "core/Characters.h"
#include "core/FormState.h"
#include "core/PriceRow.h"
#include "core/Progress.h"
#include "core/RunSink.h"
#include "core/Statements.h"
#include "core/mduValue.h"
#include "platform/ado/SqlLiteral.h"
#include "prepare/PrepareSteps.h"

using mduValue::TrimBlanks;

namespace {

const QString kRawTableList = QStringLiteral("PriceNew_Count");
// Part numbers and alternate numbers shorter than this are no ISUZU numbers.
constexpr qsizetype kShortestNumber = 10;

// The kinds written with two decimals made plain: "0.00" to "0" in Kind and
// AKind_1 to AKind_5, then "1.00" to "1" in the same columns.
void NormalizeKinds(FormState& st, const QString& table) {
    for (const QChar digit : {QLatin1Char('0'), QLatin1Char('1')}) {
        for (const QString& kind : columns::KindCodes()) {
            ExecutePriceList(st, KindRewriteStatement(table, kind, digit));
        }
    }
}

// Shows the operation's status text with an empty part line, and yields.
void ShowStart(FormState& st, const QString& status) {
    ShowStatus(st, status);
    ShowPartLine(st, QString());
    st.Sink().Yield();
}

// " Where Kind = '<kind>' And PartNO = '<part number>' ": every row of the
// entry's kind and number, the kind compared also when it is blank.
QString KindAndPartNo(const PriceRow& row) {
    return QStringLiteral(" Where Kind = ") + ado::SqlText(row.Kind) +
           QStringLiteral(" And PartNO = ") + ado::SqlText(row.PartNO) + QStringLiteral(" ");
}

// Deletes the entry's rows when its number is short, else clears its short
// alternate numbers with their kinds, on its own row alone: another row of the
// same part keeps its alternates.
void DropShortNumbersOf(FormState& st, const QString& table, const PriceRow& row) {
    if (characters::Count(row.PartNO) < kShortestNumber) {
        ExecutePriceList(st, QStringLiteral("Delete From ") + table + KindAndPartNo(row));
        return;
    }
    for (size_t k = 0; k < row.Alt.size(); ++k) {
        const QString& altNo = row.Alt[k].AltNO;
        if (TrimBlanks(altNo).isEmpty() || characters::Count(altNo) >= kShortestNumber) {
            continue;
        }
        const QString m = QString::number(k + 1);
        UpdateById(st, table,
                   QStringLiteral("AKind_") + m + QStringLiteral(" = '', AltNO_") + m +
                       QStringLiteral(" = ''"),
                   row.ID);
    }
}

void DropShortPartNos(FormState& st, int n, const QString& status) {
    const QString table = RawTableName(n);
    ExecuteNullFills(
        st, table,
        QStringList{QStringLiteral("PartNO"), QStringLiteral("Kind")} + columns::AltPairs(false),
        StatementEnd::Blank);
    ExecutePriceList(
        st, QStringLiteral("Delete From ") + table + QStringLiteral(" Where PartNO = '' "));
    NormalizeKinds(st, table);
    // The whole table is in memory before any row changes: the changes run
    // as statements while no recordset is open on it. The row key ID is read
    // as well, so that an alternate is cleared on its own row only.
    const PriceColumns read = WithRowKey(columns::KindPartAndAlts());
    ado::Recordset& rs = st.rsPriceList();
    OpenOnPriceList(st, rs,
                    QStringLiteral("Select ") + read.Text() + QStringLiteral(" From ") + table +
                        QStringLiteral(" Order By Kind, PartNO"));
    WorkArray<PriceRow>& rows = PreparationArraysOf(st).RawRows;
    ReadRows(st, table, rs, read, rows);
    const int64_t total = rows.Count();
    const QString action = status + QStringLiteral(" (");
    int64_t done = 0;
    for (const PriceRow& row : rows) {
        ++done;
        ShowRowProgress(st, action, done, total, KindPartShown(row.Kind, row.PartNO));
        if (!TrimBlanks(row.PartNO).isEmpty()) {
            ForRow(
                table, [&] { return IdShown(row.ID); },
                [&] { DropShortNumbersOf(st, table, row); });
        }
    }
}

// The Rec_Count of a count over cnADO2 through rsADO2Inner; 0 when the count
// gives no row or a Null.
int32_t CatalogueCount(FormState& st, const QString& sql) {
    return CountOnMain(st, st.rsADO2Inner(), sql);
}

// The kind of a part number in the brand's catalogue table `parts` (Pta<B>): the Kind
// of its one row there; when it has several, the Kind of the one among them
// with the Thai name; nothing in every other case. A row whose Kind is Null
// has no kind and is not counted: the one kind is that of the one row whose
// Kind is not Null, wherever the select delivers it, and a Null kind alone
// gives no kind.
std::optional<QString> CatalogueKind(FormState& st, const QString& parts, const QString& partNo,
                                     const QString& tName) {
    ado::Recordset& rs = st.rsADO2Inner();
    std::optional<QString> kind;
    // The kind of the row the count counted, when it counted one among the
    // rows the condition selects; rsADO2Inner is closed afterwards. False when
    // it selects no row.
    const auto kindOfOne = [&](const QString& condition) {
        const int32_t count = CatalogueCount(
            st, QStringLiteral("Select Count(Kind) As Rec_Count From ") + parts + condition);
        OpenOnMain(st, rs, QStringLiteral("Select Kind From ") + parts + condition);
        const bool found = !rs.Eof();
        while (count == 1 && !kind && !rs.Eof()) {
            const ado::Field field = rs.Fields(QStringLiteral("Kind"));
            if (field.IsNull()) {
                rs.MoveNext();
            } else {
                kind = field.Text();
            }
        }
        rs.Close();
        return found;
    };
    const QString byNumber = QStringLiteral(" Where PartNO = ") + ado::SqlText(partNo);
    if (kindOfOne(byNumber + QStringLiteral(" ")) && !kind) {
        kindOfOne(byNumber + QStringLiteral(" And TName = ") + ado::SqlText(tName));
    }
    return kind;
}

// One fill pass over the rows of raw table n whose kind column is empty: each
// takes the catalogue's kind of its number column and TName, saved through
// rsPriceList; then every kind still empty becomes 0.
void FillKindsOf(FormState& st, int n, const QString& kindColumn, const QString& numberColumn,
                 const QString& action) {
    const QString table = RawTableName(n);
    ado::Recordset& rs = st.rsPriceList();
    // The row key ID is read as well, so that each save changes exactly its
    // own row, also among rows equal in every other column.
    OpenOnPriceList(st, rs,
                    QStringLiteral("Select ID, ") + kindColumn + QStringLiteral(", ") +
                        numberColumn + QStringLiteral(", TName From ") + table +
                        QStringLiteral(" Where ") + kindColumn +
                        QStringLiteral(" = '' Order By PartNO"));
    const int64_t total = rs.Eof() ? 0 : rs.RecordCount();
    const QString parts = PerBrandTables(st.BrandInfo.ID).parts;
    ForEachRow(table, rs, {QStringLiteral("ID")}, [&](int64_t done) {
        const QString number = rs.Fields(numberColumn).Text();
        const QString tName = rs.Fields(QStringLiteral("TName")).Text();
        ShowRowProgress(st, action, done, total, number + QStringLiteral(" - ") + tName);
        if (const std::optional<QString> kind = CatalogueKind(st, parts, number, tName)) {
            rs.SetField(kindColumn, *kind);
            rs.Update();
        }
    });
    rs.Close();
    ExecutePriceList(st, QStringLiteral("Update ") + table + QStringLiteral(" Set ") + kindColumn +
                             QStringLiteral(" = 0 Where ") + kindColumn + QStringLiteral(" = '' "));
}

void FillKindsFromCatalogue(FormState& st, int n) {
    const QString table = RawTableName(n);
    ExecuteNullFills(st, table,
                     columns::KindPartAndAlts().Names() + QStringList{QStringLiteral("TName")});
    NormalizeKinds(st, table);
    const QString tableNo = QString::number(n);
    FillKindsOf(st, n, QStringLiteral("Kind"), QStringLiteral("PartNO"),
                QStringLiteral(u"กำลังแก้ไข Kind (ISUZU_ ") + tableNo + QStringLiteral(")  ("));
    FillKindsOf(st, n, QStringLiteral("AKind_1"), QStringLiteral("AltNO_1"),
                QStringLiteral(u"กำลังแก้ไข AKind (ISUZU_ ") + tableNo + QStringLiteral(")  ("));
}

}  // namespace

void FixIsuzuKinds(FormState& st) {
    RunPreparation(st, [&] {
        ShowStart(st, QStringLiteral(u"กำลังแก้ไข Kind ของ ISUZU"));
        ForEachListedTable(st, kRawTableList, PreparationArraysOf(st).RawTableNos,
                           [&](int n) { NormalizeKinds(st, RawTableName(n)); });
    });
}

void DropIsuzuShortPartNos(FormState& st) {
    RunPreparation(st, [&] {
        const QString status = QStringLiteral(u"กำลัง PartNO ที่จำนวนเพียง 9 ตัวอักษร ของ ISUZU");
        ShowStart(st, status);
        ForEachListedTable(st, kRawTableList, PreparationArraysOf(st).RawTableNos,
                           [&](int n) { DropShortPartNos(st, n, status); });
    });
}

void FillIsuzuKindsFromCatalogue(FormState& st) {
    RunPreparation(st, [&] {
        ForEachListedTable(st, kRawTableList, PreparationArraysOf(st).RawTableNos,
                           [&](int n) { FillKindsFromCatalogue(st, n); });
    });
}
