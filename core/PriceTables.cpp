#include "core/PriceTables.h"

#include <algorithm>

#include "core/FormState.h"
#include "core/Progress.h"
#include "core/Statements.h"
#include "core/mduValue.h"
#include "platform/ado/Recordset.h"

namespace {

// A value as far as it can be read, for naming its row: "Null" for a Null,
// bytes taken as UTF-8, the blanks trimmed.
QString NameText(const ado::Recordset& rs, const QString& column) {
    const ado::Field field = rs.Fields(column);
    return field.IsNull() ? QStringLiteral("Null") : mduValue::TrimBlanks(field.AnyText());
}

// A text of the error output: a character 0 would end it.
QString Shown(QString text) {
    return text.replace(QChar(u'\0'), QStringLiteral("\\0"));
}

}  // namespace

bool ReadTableNos(FormState& st, const QString& listTable, WorkArray<int16_t>& into,
                  EmptyTableList whenEmpty) {
    ado::Recordset& rs = st.rsPriceList();
    OpenOnPriceList(st, rs,
                    QStringLiteral("Select ") + QStringLiteral("Count ") + QStringLiteral("From ") +
                        listTable + QStringLiteral(" ") + QStringLiteral("Order By Count"));
    if (rs.Eof()) {
        rs.Close();
        if (whenEmpty == EmptyTableList::Reset) {
            into.Reset();
        }
        return false;
    }
    into.Reset(static_cast<int32_t>(rs.RecordCount()));
    int32_t i = 0;
    // Stops at the end of the rows or of the array, whichever comes first, so no write passes the
    // array's size.
    while (!rs.Eof() && i < into.Count()) {
        into[i++] = rs.Fields(QStringLiteral("Count")).Int16();
        rs.MoveNext();
    }
    rs.Close();
    return true;
}

bool LoadTableNos(FormState& st) {
    return ReadTableNos(st, QStringLiteral("PriceList_Count"), st.TableNos, EmptyTableList::Reset);
}

std::optional<PriceRow> ReadPriceListRow(FormState& st, const ado::Recordset& rs,
                                         const PriceColumns& columns, const QString& partNoColumn,
                                         const QString& table, const QString& label) {
    const QString kind = NameText(rs, QStringLiteral("Kind"));
    const QString partNo = NameText(rs, partNoColumn);
    st.RowInHand = table + QStringLiteral(", Kind '") + Shown(kind) + QStringLiteral("', ") +
                   partNoColumn + QStringLiteral(" '") + Shown(partNo) + u'\'';
    try {
        return columns.Read(rs);
    } catch (const UnreadableText& e) {
        ShowPartLine(st, KindPartText(kind, partNo, QStringLiteral("-")));
        const GiveUp g{kind, partNo, label, e.Reason()};
        if (std::find(st.GiveUps.begin(), st.GiveUps.end(), g) == st.GiveUps.end()) {
            st.GiveUps.push_back(g);
        }
        return std::nullopt;
    } catch (...) {
        ShowPartLine(st, KindPartText(kind, partNo, QStringLiteral("-")));
        throw;
    }
}
