/*
 * Corrects the names and kind codes of the raw table PriceNew_1 through two kinds of pass. The
 * plain passes build a list of SQL statements and hand it to ExecuteAll, so the database does all
 * the work. The row passes first load a select into the shared array RawRows, then decide row by
 * row in C++ and write back by ID or by PartNO. All of them run inside RunPreparation, and since
 * the row passes share RawRows and the recordset rsPriceList, the contents of either last only
 * until the next read.
 */
#include "prepare/New1Cleaners.h"

#include <functional>
#include <optional>

#include "core/FormState.h"
#include "core/PriceRow.h"
#include "core/Statements.h"
#include "core/mduValue.h"
#include "platform/ado/SqlLiteral.h"
#include "prepare/PrepareSteps.h"

using mduValue::TrimBlanks;

namespace {

const QString kRawTable = QStringLiteral("PriceNew_1");

// The caller supplies the Where as part of rest; without one the update reaches every row of the
// table.
QString Update(const QString& rest) {
    return QStringLiteral("Update ") + kRawTable + QStringLiteral(" Set ") + rest;
}

// Runs the statements in list order, which matters where a later one relies on what an earlier one
// wrote, as in TidyNameStatements.
void ExecuteAll(FormState& st, const QStringList& statements) {
    RunPreparation(st, [&] {
        for (const QString& sql : statements) {
            ExecutePriceList(st, sql);
        }
    });
}

// Reads the select into RawRows with the reading progress of its cleaner.
// An empty selection leaves RawRows as it was and returns false.
bool ReadForCleaning(FormState& st, const QString& table, const QString& select,
                     const PriceColumns& columns, const QString& action,
                     const std::function<QString(const PriceRow&)>& line) {
    ado::Recordset& rs = st.rsPriceList();
    OpenOnPriceList(st, rs, select);
    // Tested before ReadRows, so that an empty selection leaves through its own Close. Callers
    // must heed the false: RawRows may then still hold the rows of an earlier step, even of
    // another table.
    if (rs.Eof()) {
        rs.Close();
        return false;
    }
    WorkArray<PriceRow>& rows = PreparationArraysOf(st).RawRows;
    ReadRows(st, table, rs, columns, rows, [&](const PriceRow& row, int64_t k) {
        ShowRowProgress(st, action, k, rows.Count(), line(row));
    });
    return true;
}

QString PartNoAndName(const PriceRow& row) {
    return row.PartNO + QStringLiteral(" - ") + row.EName;
}

// The pass of CopyPadENames and TrimStarENames: the rows of the select are read,
// then each whose trimmed PartNO is not blank and whose trimmed EName gives a
// new name gets it on every PriceNew_1 row of its PartNO (as read), unless one
// of them holds it already. One update a row: a part number PriceNew_1 lacks
// changes nothing, and the pass goes on.
void RenameByPartNo(FormState& st, const QString& source, const QString& select,
                    const std::function<std::optional<QString>(const QString& name)>& newName) {
    if (!ReadForCleaning(st, source, select, columns::PartNoAndEName(),
                         QStringLiteral(u"กำลังเตรียมรายการ EName นำมาแก้ไข  ("), PartNoAndName)) {
        return;
    }
    const WorkArray<PriceRow>& rows = PreparationArraysOf(st).RawRows;
    for (int32_t i = 0; i < rows.Count(); ++i) {
        const PriceRow& row = rows[i];
        ShowRowProgress(st, QStringLiteral(u"กำลังแก้ไขรายการ EName ("), i + 1, rows.Count(),
                        row.EName);
        // The trimmed name serves the tests and newName only; the row itself stays as read.
        const QString name = TrimBlanks(row.EName);
        if (TrimBlanks(row.PartNO).isEmpty() || name.isEmpty()) {
            continue;
        }
        // No value means "leave this row alone", while an empty string is a real new name and is
        // written.
        const std::optional<QString> e = newName(name);
        if (!e) {
            continue;
        }
        // Uses PartNO as read, not trimmed, so that the condition names the number as the source
        // table gave it.
        const QString where = QStringLiteral("PartNO = ") + ado::SqlText(row.PartNO);
        ForRow(
            source,
            [&]() -> QString {
                return KeyShown(QString(), QStringLiteral("PartNO"), row.PartNO) +
                       ReadPositionShown(i + 1);
            },
            [&] {
                // Looked up afresh for each row, because earlier updates of this loop count. With
                // "A*" and "B*" under one PartNO, the first turns both rows into "A"; no row then
                // holds "B", so the second turns both into "B", and the last name in EName order
                // stays. With "A*" twice, the second finds "A" and writes nothing. Reusing
                // rsPriceList is possible because the rows were already copied to RawRows.
                if (!FindsRow(st, st.rsPriceList(),
                              QStringLiteral("Select ") + QStringLiteral("PartNO, EName ") +
                                  QStringLiteral("From ") + kRawTable + QStringLiteral(" ") +
                                  QStringLiteral("Where ") + where +
                                  QStringLiteral(" And EName = ") + ado::SqlText(*e) +
                                  QStringLiteral(" "))) {
                    ExecutePriceList(
                        st, Update(QStringLiteral("EName = ") + ado::SqlText(*e) +
                                   QStringLiteral(" Where ") + where + QStringLiteral(" ")));
                }
            });
    }
}

// "Select PartNO, EName From <table> Where <condition>Order By PartNO, EName".
QString NameSelect(const QString& table, const QString& condition) {
    // The condition must end in a blank, since "Order By" follows it directly.
    return QStringLiteral("Select ") + QStringLiteral("PartNO, EName ") + QStringLiteral("From ") +
           table + QStringLiteral(" ") + QStringLiteral("Where ") + condition +
           QStringLiteral("Order By PartNO, EName");
}

QStringList UnknownTNameStatements() {
    return {ClearValueStatement(kRawTable, QStringLiteral("TName"), QStringLiteral("????"),
                                StatementEnd::Blank)};
}

QStringList DotModelStatements() {
    QStringList statements;
    for (const QString& model : columns::Models()) {
        statements << ClearValueStatement(kRawTable, model, QStringLiteral("."),
                                          StatementEnd::Blank);
    }
    return statements;
}

QStringList KindNormalStatements() {
    QStringList statements;
    for (const QString& kind : columns::KindCodes()) {
        // The Nulls are filled in every kind column before the rewrites by digit begin.
        statements << ZeroFillStatement(kRawTable, kind, StatementEnd::Blank);
    }
    for (const QChar digit : {QLatin1Char('0'), QLatin1Char('1')}) {
        for (const QString& kind : columns::KindCodes()) {
            statements << KindRewriteStatement(kRawTable, kind, digit);
        }
    }
    return statements;
}

QStringList LatinTNameStatements() {
    QStringList statements;
    for (const QString& start : QStringLiteral("2018 A B C D E F G H I J K L M N O P R S T U V W Y")
                                    .split(QLatin1Char(' '))) {
        // The pattern tests only the start, but the whole name is emptied: "Bolt M8" matches 'B%'
        // and becomes ''.
        statements << Update(QStringLiteral("TName = '' Where TName Like ") +
                             ado::SqlText(start + QStringLiteral("%")) + QStringLiteral(" "));
    }
    return statements;
}

// The order matters. Nulls are filled first because a Null never satisfies = '' in SQL, so such
// rows would miss both the copy and the delete. The delete comes last: a row without a PartNO but
// with EName "Bolt" has by then received TName "Bolt" and is kept.
QStringList TidyNameStatements() {
    return {NullFillStatement(kRawTable, QStringLiteral("EName"), StatementEnd::Blank),
            NullFillStatement(kRawTable, QStringLiteral("TName"), StatementEnd::Blank),
            Update(QStringLiteral("TName = EName Where TName = '' ")),
            NullFillStatement(kRawTable, QStringLiteral("PartNO"), StatementEnd::Blank),
            QStringLiteral("Delete From ") + kRawTable +
                QStringLiteral(" Where PartNO = '' And TName = '' ")};
}

}  // namespace

void ClearUnknownTNames(FormState& st) {
    ExecuteAll(st, UnknownTNameStatements());
}

void ClearDotModels(FormState& st) {
    ExecuteAll(st, DotModelStatements());
}

void NormalizeKindsNew1(FormState& st) {
    ExecuteAll(st, KindNormalStatements());
}

void ClearLatinTNames(FormState& st) {
    ExecuteAll(st, LatinTNameStatements());
}

void TidyNew1Names(FormState& st) {
    ExecuteAll(st, TidyNameStatements());
}

void ClearGarbledENames(FormState& st) {
    RunPreparation(st, [&] {
        // Filled up front so that the closing copy gives TName '' and not Null.
        ExecutePriceList(
            st, NullFillStatement(kRawTable, QStringLiteral("EName"), StatementEnd::Blank));
        const auto line = [](const PriceRow& row) -> QString {
            return QString::number(row.ID) + QStringLiteral(" - ") + row.EName;
        };
        // When no row has an EName the loop is skipped, yet the copy into TName below still runs.
        if (ReadForCleaning(st, kRawTable,
                            QStringLiteral("Select ") + QStringLiteral("ID, EName ") +
                                QStringLiteral("From ") + kRawTable + QStringLiteral(" ") +
                                QStringLiteral("Where EName <> '' ") +
                                QStringLiteral("Order By ID"),
                            columns::IdAndEName(), QStringLiteral(u"กำลังดึงข้อมูลมาแก้ไข ("), line)) {
            const WorkArray<PriceRow>& rows = PreparationArraysOf(st).RawRows;
            int64_t counted = 0;
            for (const PriceRow& row : rows) {
                if (row.ID <= 0 || TrimBlanks(row.EName).isEmpty()) {
                    continue;
                }
                ++counted;
                ShowRowProgress(st, QStringLiteral(u"กำลังแก้ไข ("), counted, rows.Count(),
                                line(row));
                // Tests the name as read, so a leading blank prevents the match. The update goes
                // by ID and leaves other rows of the same part untouched.
                if (row.EName.startsWith(QStringLiteral(u"เธ"))) {
                    ForRow(
                        kRawTable, [&] { return IdShown(row.ID); },
                        [&] { UpdateById(st, kRawTable, QStringLiteral("EName = ''"), row.ID); });
                }
            }
        }
        // Has no Where: whatever TName held is replaced, by '' where EName is empty. It must
        // follow the loop, or the garbled names would be copied too.
        ExecutePriceList(st, Update(QStringLiteral("TName = EName ")));
    });
}

void CopyPadENames(FormState& st) {
    RunPreparation(st, [&] {
        RenameByPartNo(
            st, QStringLiteral("PriceNew_O"),
            NameSelect(QStringLiteral("PriceNew_O"), QStringLiteral("EName Like 'PAD%' ")),
            [](const QString& name) -> std::optional<QString> {
                // Like ignores the case of Latin letters, startsWith does not: "Pad kit" passes
                // the select and is dropped here.
                if (!name.startsWith(QStringLiteral("PAD"))) {
                    return std::nullopt;
                }
                return name;
            });
    });
}

void TrimStarENames(FormState& st) {
    RunPreparation(st, [&] {
        // Source and target are the same table; the updates cannot disturb the walk, which goes
        // over the rows already read.
        RenameByPartNo(st, kRawTable, NameSelect(kRawTable, QStringLiteral("EName <> '' ")),
                       [](const QString& name) -> std::optional<QString> {
                           if (!name.endsWith(QLatin1Char('*'))) {
                               return std::nullopt;
                           }
                           // Takes off one star a run: "ABC *" becomes "ABC", "ABC**" becomes
                           // "ABC*", and a lone "*" becomes an empty name, which is written.
                           return TrimBlanks(name.chopped(1));
                       });
    });
}

void EmptyProcedure(FormState& /*st*/) {}
