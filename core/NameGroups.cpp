#include "core/NameGroups.h"

#include "core/Characters.h"
#include "core/FormState.h"
#include "core/LastID.h"
#include "core/Statements.h"
#include "core/mduValue.h"
#include "platform/ado/SqlLiteral.h"

namespace {

// The columns and counter of one half of the name groups.
struct Half {
    // Also passed to NextLastID as the counter's name, so column and counter must go by the same
    // name.
    QString idColumn;      // ENameID, TNameID
    QString searchColumn;  // FEName, FTName
};

struct NameGroup {
    int32_t id = 0;
    QString chr;
    QString search;
};

NameGroup FindNameGroup(FormState& st, const QString& partTable, const Half& half,
                        const QString& name, WrittenName written) {
    NameGroup g;
    g.search = NameSearchForm(name);
    if (g.search.isEmpty()) {
        // "Where FEName = ''" would find the parts without a name.
        return g;
    }
    const QString trimmed =
        mduValue::TrimBlanks(written == WrittenName::Cleaned ? mduValue::CleanText(name) : name);
    g.chr = characters::Left(mduValue::ThaiSortFormByVowel(trimmed), 1);
    ado::Recordset& rs = st.rsADO2();
    // Every row of the group holds the number: the first one tells it.
    OpenFirstRowOnMain(st, rs,
                       QStringLiteral("Select ") + half.idColumn + QStringLiteral(" ") +
                           QStringLiteral("From ") + partTable + QStringLiteral(" ") +
                           QStringLiteral("Where ") + half.searchColumn + QStringLiteral(" = ") +
                           ado::SqlText(g.search) + QStringLiteral(" "));
    if (!rs.Eof()) {
        g.id = rs.Fields(half.idColumn).Int32();
        rs.Close();
        return g;
    }
    // The counter opens rsADO2 itself.
    rs.Close();
    g.id = RequireLastID(st, half.idColumn, QStringLiteral("number for the name ") + trimmed);
    return g;
}

}  // namespace

QString NameSearchForm(const QString& name) {
    return mduValue::CleanPartNo(mduValue::CleanText(name));
}

NameGroupRec FindNameGroups(FormState& st, const QString& partTable, const QString& eName,
                            const QString& tName, WrittenName written) {
    const NameGroup e = FindNameGroup(
        st, partTable, {QStringLiteral("ENameID"), QStringLiteral("FEName")}, eName, written);
    const NameGroup t = FindNameGroup(
        st, partTable, {QStringLiteral("TNameID"), QStringLiteral("FTName")}, tName, written);
    return {e.id, e.chr, e.search, t.id, t.chr, t.search};
}
