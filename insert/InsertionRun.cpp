/*
 * Moves the staged rows of one brand into the tables Pta, Alt and AltG that carry its BrandID in
 * their names. RunInsertion fetches one staged row per pass, Derive completes its texts, and
 * HandleStagedPart finds or adds the part and its alternates, groups them and deletes the staged
 * row in one transaction. The layout decides how parts are looked up and which value stands at
 * each position of a new row. The Run object carries the state of the call, and the recordset
 * rsADO2 is shared by the lookups, the counter and the column check, so each must leave it closed
 * for the next.
 */
#include "insert/InsertionRun.h"

#include <array>

#include "core/Connections.h"
#include "core/FormState.h"
#include "core/LastID.h"
#include "core/PriceRow.h"
#include "core/Progress.h"
#include "core/RunError.h"
#include "core/StagedRows.h"
#include "core/Statements.h"
#include "core/mduDate.h"
#include "core/mduValue.h"
#include "links/AltGroups.h"
#include "platform/ado/DbError.h"
#include "platform/ado/SqlLiteral.h"
#include "platform/forms/Yield.h"

namespace insert {

namespace {

using ado::SqlInt;
using ado::SqlMoney;
using ado::SqlText;
using mduValue::TrimBlanks;

// One staged row as read, with the texts derived from it once.
struct StagedPart : PriceRow {
    // Sort form of TName, taken after the English name has stood in for an empty Thai one.
    QString IndTName;
    QString ENameModel;
    QString TNameModel;
    // True when the staged price and sale price are unequal, for instance 100 and 90; written as 1
    // or 0.
    bool SaleDiffers = false;
};

// The part a row describes: the staged part itself or one of its alternates.
struct RowPart {
    // True for the staged part, false for an alternate. It decides which cells are blanked in
    // CellValue and whether LookupSql may narrow a search-key lookup by kind.
    bool main;
    QString kind;
    QString number;
    // Stays 0 until FindOrAddPart has drawn a number, which must happen before any row is built
    // from this part.
    int32_t partId = 0;
};

// What holds for the whole call.
struct Run {
    // Both references are borrowed from the caller of RunInsertion, so a Run must not outlive that
    // call.
    FormState& st;
    const PartRowLayout& layout;
    QString b;  // the BrandID in decimal
    // Remains 0 when the layout has no TodayNo cell, because the date is then not fetched.
    int32_t todayNo = 0;
    bool columnsChecked = false;
};

// The derived texts are still empty in the result; Derive must run before the row is shown or
// written.
StagedPart ReadStagedPart(const ado::Recordset& rs) {
    StagedPart p;
    columns::StagedRead().Read(rs, p);
    return p;
}

// Joins the two with two blanks. The outer trim matters when one side is empty: "Filter" with no
// model would otherwise keep the two blanks at its end.
QString NameAndModel(const QString& name, const QString& model) {
    return TrimBlanks(TrimBlanks(name) + QStringLiteral("  ") + TrimBlanks(model));
}

// The order counts: ModelText is needed by both name-and-model texts, and the Thai name must have
// its English fallback before IndTName and TNameModel are built from it.
void Derive(StagedPart& p) {
    p.ModelText = mduValue::JoinModels(p.Model);
    p.ENameModel = NameAndModel(p.EName, p.ModelText);
    if (p.TName.isEmpty()) {
        p.TName = p.EName;
    }
    p.IndTName = mduValue::ThaiSortForm(p.TName);
    p.TNameModel = NameAndModel(p.TName, p.ModelText);
    p.SaleDiffers = p.Price != p.Sale;
}

// Gives the SQL text of one cell, already quoted or formatted, so that RowValues can join the
// results as they are. Identity cells such as PartID, Kind and PartNO come from the part; names,
// model and prices come from the staged row, so an alternate is created with the same names and
// prices as the staged part.
QString CellValue(const Run& run, const StagedPart& p, const RowPart& part, Cell cell) {
    // For values that belong to the staged part alone; the row of an alternate gets an empty text
    // in their place.
    const auto mainText = [&](const QString& text) {
        return part.main ? SqlText(text) : QStringLiteral("''");
    };
    switch (cell) {
        case Cell::Zero:
            return QStringLiteral("0");
        case Cell::One:
            return QStringLiteral("1");
        case Cell::True:
            return QStringLiteral("True");
        case Cell::False:
            return QStringLiteral("False");
        case Cell::Empty:
            return QStringLiteral("''");
        case Cell::PartID:
            return SqlInt(part.partId);
        case Cell::Kind:
            return SqlText(part.kind);
        case Cell::PartNO:
            return SqlText(part.number);
        // The search number also depends on the brand name and the schema version, unlike
        // SearchKey, which is made from the part number alone.
        case Cell::SearchNo:
            return SqlText(
                mduValue::MakeFindPartNo(run.st.BrandInfo.Name, part.number, run.st.DbVersion));
        case Cell::SearchKey:
            return SqlText(mduValue::RemoveSeparators(part.number));
        case Cell::KindPartNO:
            return SqlText(KindPartText(part.kind, part.number, QStringLiteral("-")));
        // The first of the five alternate pairs is the one copied into the part's own row; the
        // links to all of them are made in HandleStagedPart.
        case Cell::AKind1:
            return mainText(p.Alt[0].AKind);
        case Cell::AltNO1:
            return mainText(p.Alt[0].AltNO);
        case Cell::Description:
            return mainText(p.Description);
        case Cell::Import:
            return mainText(p.Import);
        case Cell::MainFlag:
            return part.main ? QStringLiteral("1") : QStringLiteral("0");
        case Cell::EName:
            return SqlText(p.EName);
        case Cell::TName:
            return SqlText(p.TName);
        case Cell::IndTName:
            return SqlText(p.IndTName);
        case Cell::Model:
            return SqlText(p.ModelText);
        case Cell::ENameModel:
            return SqlText(p.ENameModel);
        case Cell::TNameModel:
            return SqlText(p.TNameModel);
        case Cell::Price:
            return SqlMoney(p.Price);
        case Cell::Sale:
            return SqlMoney(p.Sale);
        case Cell::DisPrice:
            return SqlText(p.DisPrice);
        case Cell::DisSale:
            return SqlText(p.DisSale);
        case Cell::BrandID:
            return SqlInt(run.st.BrandInfo.ID);
        case Cell::SaleDiffers:
            return p.SaleDiffers ? QStringLiteral("1") : QStringLiteral("0");
        case Cell::TodayNo:
            return SqlInt(run.todayNo);
    }
    // Every case above returns, so this is reached just for a value outside them and keeps the row
    // at its full number of values.
    return QStringLiteral("''");
}

// The order of the cells is the order of the columns. The cells PartID, One and Empty for a part
// numbered 12 give "12, 1, ''".
QString RowValues(const Run& run, const StagedPart& p, const RowPart& part,
                  const std::vector<Cell>& cells) {
    QString values;
    for (size_t i = 0; i < cells.size(); ++i) {
        if (i > 0) {
            values += QStringLiteral(", ");
        }
        values += CellValue(run, p, part, cells[i]);
    }
    return values;
}

// The columns of a table, from a select that returns no row.
int TableColumnCount(FormState& st, const QString& table) {
    // The same recordset serves the part lookup, which must therefore be closed before this runs.
    ado::Recordset& rs = st.rsADO2();
    st.strSQL = QStringLiteral("Select * From ") + table + QStringLiteral(" Where 1 = 0");
    rs.Open(st.strSQL, st.cnADO2(), ado::adOpenKeyset, ado::adLockOptimistic);
    const int count = rs.FieldCount();
    rs.Close();
    return count;
}

// The rows are written by position: a table with another number of columns
// would take every value into the wrong column, or refuse the row half-way.
void RequireColumnCounts(Run& run) {
    // The check runs once per call, at the first part that has to be added; a call that finds
    // every part in the catalogue never makes it.
    if (run.columnsChecked) {
        return;
    }
    const auto check = [&](const QString& table, size_t written) {
        const int count = TableColumnCount(run.st, table);
        if (count != static_cast<int>(written)) {
            throw RunError(
                QStringLiteral("%1 has %2 columns, but %3 writes rows of %4 values for the "
                               "schema version \"%5\": the table does not have the layout of "
                               "its version.")
                    .arg(table)
                    .arg(count)
                    .arg(QString::fromLatin1(run.layout.member))
                    .arg(written)
                    .arg(TrimBlanks(run.st.DbVersion)));
        }
    };
    check(QStringLiteral("Pta") + run.b, run.layout.partRow.size());
    check(QStringLiteral("Alt") + run.b, run.layout.altRow.size());
    // Set after both tables have passed, since a mismatch throws before this point.
    run.columnsChecked = true;
}

// Builds the select that decides whether a part already exists. A condition that is too wide links
// the staged row to another part, and one that is too narrow adds a second row for the same part.
QString LookupSql(const Run& run, const RowPart& part) {
    QString sql = QStringLiteral("Select ") + QStringLiteral("PartID ") + QStringLiteral("From ") +
                  QStringLiteral("Pta") + run.b + QStringLiteral(" ");
    if (run.layout.lookup == PartLookup::KindAndSearchKey) {
        const QString key = SqlText(mduValue::RemoveSeparators(part.number));
        // Here the kind narrows the search for the staged part alone. An alternate, or a staged
        // part without a kind, is matched on the key whatever the kind of the row found.
        if (part.main && !part.kind.isEmpty()) {
            return sql + QStringLiteral("Where Kind = ") + SqlText(part.kind) +
                   QStringLiteral(" And FPartNO = ") + key;
        }
        return sql + QStringLiteral("Where FPartNO = ") + key;
    }
    // In the other lookup the number is compared as written, and the kind counts for alternates
    // too. A blank kind drops the condition, so a row of any kind with that number matches.
    if (part.kind.isEmpty()) {
        return sql + QStringLiteral("Where PartNO = ") + SqlText(part.number);
    }
    return sql + QStringLiteral("Where Kind = ") + SqlText(part.kind) +
           QStringLiteral(" And PartNO = ") + SqlText(part.number);
}

// The PartID of a part: the first catalogue row found, or a new number with
// the part's rows written.
int32_t FindOrAddPart(Run& run, const StagedPart& p, RowPart part) {
    FormState& st = run.st;
    ado::Recordset& rs = st.rsADO2();
    st.strSQL = LookupSql(run, part);
    rs.Open(st.strSQL, st.cnADO2(), ado::adOpenKeyset, ado::adLockOptimistic);
    if (!rs.Eof()) {
        // A part already in the catalogue is used as it stands: its names and prices are not
        // updated from the staged row.
        const int32_t found = rs.Fields(QStringLiteral("PartID")).Int32();
        rs.Close();
        return found;
    }
    // The counter opens rsADO2 itself.
    rs.Close();
    // The counter has the same name as the part table, so brand 7 draws from "Pta7" and its
    // numbers are independent of other brands.
    const QString counter = QStringLiteral("Pta") + run.b;
    part.partId = NextLastID(st, counter);
    if (part.partId <= 0) {
        // Left unhandled, the staged part would leave the queue without a
        // catalogue row.
        throw RunError(
            QStringLiteral("The counter %1 of table LastID gave no new PartID for "
                           "the part %2.")
                .arg(counter, KindPartText(part.kind, part.number, QStringLiteral("-"))));
    }
    // Must come before the first insert, and after rsADO2 has been closed above.
    RequireColumnCounts(run);
    // Both rows carry the same PartID, and they belong to the transaction opened in
    // HandleStagedPart, so a failure of the second does not leave the first one committed.
    ExecuteMain(st, QStringLiteral("Insert Into Pta") + run.b + QStringLiteral(" Values( ") +
                        RowValues(run, p, part, run.layout.partRow) + QStringLiteral(" )"));
    ExecuteMain(st, QStringLiteral("Insert Into Alt") + run.b + QStringLiteral(" Values( ") +
                        RowValues(run, p, part, run.layout.altRow) + QStringLiteral(" )"));
    return part.partId;
}

// Removes the staged row just handled. A blank kind matches only rows with a
// blank kind, so that the staged rows of the same number under other kinds
// keep their turn.
void DeleteStagedRow(Run& run, const StagedPart& p) {
    FormState& st = run.st;
    // Kept in strSQL so that the error below can carry the statement. The condition names no row
    // number, so staged rows with the same brand, kind and number are removed together.
    st.strSQL = QStringLiteral("Delete From PriceList Where BrandID = ") + run.b +
                QStringLiteral(" And Kind = ") + SqlText(p.Kind) +
                QStringLiteral(" And PartNO = ") + SqlText(p.PartNO);
    if (st.cnADO2().Execute(st.strSQL) <= 0) {
        // The queue would hand the same row out again for ever.
        throw RunError(QStringLiteral("The staged row %1 of brand %2 was not removed from "
                                      "PriceList.")
                           .arg(KindPartText(p.Kind, p.PartNO, QStringLiteral("-")))
                           .arg(st.BrandInfo.ID),
                       st.strSQL);
    }
}

void HandleStagedPart(Run& run, const StagedPart& p) {
    FormState& st = run.st;
    // No guard object ends this transaction: an exception from any step below leaves it open, and
    // the caller has to roll it back.
    st.cnADO2().BeginTrans();
    const int32_t partId = FindOrAddPart(run, p, {true, p.Kind, p.PartNO});
    // Starts as five zeros, where 0 means that the slot has no alternate. Slots keep their
    // positions: for part A1 with the alternates "", "A1" and "B2", the third entry alone is
    // filled.
    std::array<int32_t, 5> altIds{};
    bool anyAlternate = false;
    for (int k = 0; k < 5; ++k) {
        const AltPair& a = p.Alt[k];
        // A slot that repeats the staged number is skipped whatever its kind, so the part is not
        // linked to itself.
        if (!a.AltNO.isEmpty() && a.AltNO != p.PartNO) {
            altIds[k] = FindOrAddPart(run, p, {false, a.AKind, a.AltNO});
            anyAlternate = anyAlternate || altIds[k] != 0;
        }
    }
    if (anyAlternate) {
        RebuildAltGroup(st, partId, altIds);
    } else {
        // A part without alternates still gets one row here, with 0 on both sides of its PartID.
        ExecuteMain(st, QStringLiteral("Insert Into AltG") + run.b +
                            QStringLiteral(" Values( 0, ") + SqlInt(partId) +
                            QStringLiteral(", 0 )"));
    }
    // Comes last before the commit, so the staged row disappears together with the appearance of
    // its catalogue rows.
    DeleteStagedRow(run, p);
    st.cnADO2().CommitTrans();
}

}  // namespace

// Sets up the call and drives the loop. The loop advances because HandleStagedPart deletes the row
// it was given; without that, the same row would be read again.
void RunInsertion(FormState& st, int16_t tableNo, const PartRowLayout& layout) {
    Run run{st, layout, SqlInt(st.BrandInfo.ID)};
    ReopenMainDb(st);
    if (layout.Uses(Cell::TodayNo)) {
        // One date for every row of the call, also past midnight.
        run.todayNo = mduDate::TodayNumber();
    }
    // Counted once before the loop, as the fixed total for the remaining count and the percentage
    // in the status line.
    const int32_t total = CountStagedParts(st);
    int32_t handled = 0;
    while (OpenStagedParts(st) == 1) {
        StagedPart p = ReadStagedPart(st.rsPriceList());
        // The row is already copied into p, so the queue's recordset is released before the row is
        // handled and the next pass opens it again.
        st.rsPriceList().Close();
        Derive(p);

        forms::Yield();
        // Raised before the display, so the first of 10 rows already shows 9 left.
        ++handled;
        ShowStatus(st, QStringLiteral(u"กำลังเพิ่มข้อมูลใหม่  ") + st.BrandInfo.Name +
                           QStringLiteral("_") + QString::number(tableNo) + QStringLiteral("  (") +
                           QString::number(total - handled) + QStringLiteral(")  ") +
                           QString::number(PercentDone(handled, total)) + QStringLiteral(" %"));
        ShowPartLine(st, KindPartText(p.Kind, p.PartNO, QStringLiteral("-")) +
                             QStringLiteral(" - ") + p.TName + QStringLiteral("   ") + p.ModelText);

        HandleStagedPart(run, p);
    }
}

}  // namespace insert
