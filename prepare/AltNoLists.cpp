#include "prepare/AltNoLists.h"

#include <QString>
#include <array>
#include <utility>
#include <vector>

#include "core/FormState.h"
#include "core/PriceRow.h"
#include "core/Statements.h"
#include "core/mduValue.h"
#include "platform/ado/SqlLiteral.h"
#include "prepare/PrepareSteps.h"

using mduValue::TrimBlanks;

namespace {

const QString kRawCount = QStringLiteral("PriceNew_Count");

// The rows of a raw table whose AltNO_1 is not empty, with their key.
QString AltNoSelect(const QString& table) {
    return QStringLiteral("Select ID, AltNO_1, AltNO_2, AltNO_3, AltNO_4, AltNO_5 From ") + table +
           QStringLiteral(" Where AltNO_1 <> '' ");
}

// The five alternate numbers of a comma list. Up to five times, while the rest
// holds a comma, the next piece is the text before it, trimmed, and the rest
// what follows it, trimmed (a final comma leaves an empty rest). A rest that is
// left and not blank goes into the first of the pieces 1 to 4 that is blank,
// else into piece 5, cut at its next comma when it still holds one: with six
// or more items piece 5 holds the sixth.
std::array<QString, 5> SplitAltNoList(const QString& list) {
    std::array<QString, 5> pieces;
    QString rest = list;
    for (QString& piece : pieces) {
        const qsizetype comma = rest.indexOf(QLatin1Char(','));
        if (comma < 0) {
            break;
        }
        piece = TrimBlanks(rest.left(comma));
        rest = TrimBlanks(rest.mid(comma + 1));
    }
    rest = TrimBlanks(rest.left(rest.indexOf(QLatin1Char(','))));
    if (rest.isEmpty()) {
        return pieces;
    }
    for (int k = 0; k < 4; ++k) {
        if (TrimBlanks(pieces[k]).isEmpty()) {
            pieces[k] = rest;
            return pieces;
        }
    }
    pieces[4] = rest;
    return pieces;
}

void SplitTable(FormState& st, int n) {
    const QString table = RawTableName(n);
    for (int k = 1; k <= 5; ++k) {
        ExecutePriceList(st, QStringLiteral("Update ") + table + QStringLiteral(" Set AKind_") +
                                 QString::number(k) + QStringLiteral(" = '' "));
    }
    ExecuteNullFills(st, table, columns::AltPairs(false).filter(QStringLiteral("AltNO_")));
    // The lists are read whole before the first row is rewritten.
    std::vector<std::pair<int32_t, QString>> lists;
    ado::Recordset& rs = st.rsPriceList();
    OpenOnPriceList(st, rs, AltNoSelect(table));
    ForEachRow(table, rs, {QStringLiteral("ID")}, [&](int64_t) {
        lists.emplace_back(rs.Fields(QStringLiteral("ID")).Int32(),
                           rs.Fields(QStringLiteral("AltNO_1")).Text());
    });
    for (const auto& [id, list] : lists) {
        if (!list.contains(QLatin1Char(','))) {
            continue;
        }
        const std::array<QString, 5> pieces = SplitAltNoList(list);
        QString sets;
        for (int k = 0; k < 5; ++k) {
            sets += (k > 0 ? QStringLiteral(", ") : QString()) + QStringLiteral("AltNO_") +
                    QString::number(k + 1) + QStringLiteral(" = ") + ado::SqlText(pieces[k]);
        }
        // The number is captured as a copy: clang before 16 (clang-tidy's
        // front end) cannot capture a structured binding.
        ForRow(
            table, [&, id = id] { return IdShown(id); },
            [&, id = id] { UpdateById(st, table, sets, id); });
    }
    rs.Close();
}

void CleanTable(FormState& st, int n) {
    const QString table = RawTableName(n);
    ExecutePriceList(st, NullFillStatement(table, QStringLiteral("AltNO_1")));
    ado::Recordset& rs = st.rsPriceList();
    // The select reads the row key ID, so that each save changes its own row.
    OpenOnPriceList(st, rs, AltNoSelect(table));
    ForEachRow(table, rs, {QStringLiteral("ID")}, [&](int64_t) {
        rs.SetField(QStringLiteral("AltNO_1"),
                    mduValue::CleanPartNo(rs.Fields(QStringLiteral("AltNO_1")).Text()));
        rs.Update();
    });
    rs.Close();
}

}  // namespace

void SplitAltNoLists(FormState& st) {
    RunPreparation(st, [&] {
        ForEachListedTable(st, kRawCount, st.TableNos, [&](int n) { SplitTable(st, n); });
    });
}

void CleanAltNo1(FormState& st) {
    RunPreparation(st, [&] {
        ForEachListedTable(st, kRawCount, st.TableNos, [&](int n) { CleanTable(st, n); });
    });
}
