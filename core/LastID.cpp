#include "core/LastID.h"

#include <QRadioButton>
#include <limits>

#include "core/FormState.h"
#include "core/RunError.h"
#include "core/Statements.h"
#include "platform/ado/DbError.h"
#include "platform/ado/SqlLiteral.h"

namespace {

// Opens the counter's row on rsADO2.
void OpenCounter(FormState& st, const QString& name) {
    OpenOnMain(st, st.rsADO2(),
               QStringLiteral("Select ") + QStringLiteral("NameID, LastID ") +
                   QStringLiteral("From ") + QStringLiteral("LastID ") +
                   QStringLiteral("Where NameID = ") + ado::SqlText(name));
}

// The number after the counter's last one, read from the row rsADO2 stands
// on. A counter at its top cannot draw, and a name with a second row is no
// counter: whichever row moved, the other would give the same numbers again.
int32_t Following(ado::Recordset& rs, const QString& name) {
    const int32_t value = rs.Fields(QStringLiteral("LastID")).Int32();
    if (value == std::numeric_limits<int32_t>::max()) {
        throw RunError(QStringLiteral("The counter has reached its highest number."));
    }
    rs.MoveNext();
    if (!rs.Eof()) {
        throw RunError(QStringLiteral("The counter %1 has more than one row in LastID.").arg(name));
    }
    return value + 1;
}

// Runs a draw; any error closes rsADO2 and gives 0.
template <typename Draw>
int32_t Trapped(FormState& st, Draw&& draw) {
    try {
        return draw();
    } catch (const std::exception&) {
        CloseQuietly(st.rsADO2());
        return 0;
    }
}

}  // namespace

int32_t NextLastIDSql(FormState& st, const QString& name) {
    return Trapped(st, [&]() -> int32_t {
        OpenCounter(st, name);
        ado::Recordset& rs = st.rsADO2();
        if (rs.Eof()) {
            rs.Close();
            ExecuteMain(st, QStringLiteral("Insert Into LastID Values( ") + ado::SqlText(name) +
                                QStringLiteral(", 1 )"));
            return 1;
        }
        const int32_t number = Following(rs, name);
        rs.Close();
        ExecuteMain(st, QStringLiteral("Update LastID Set LastID = ") + ado::SqlInt(number) +
                            QStringLiteral(" Where NameID = ") + ado::SqlText(name));
        return number;
    });
}

int32_t NextLastIDAccess(FormState& st, const QString& name) {
    return Trapped(st, [&]() -> int32_t {
        OpenCounter(st, name);
        ado::Recordset& rs = st.rsADO2();
        if (rs.Eof()) {
            rs.AddNew();
            rs.SetField(QStringLiteral("NameID"), name);
            rs.SetField(QStringLiteral("LastID"), 1);
            rs.Update();
            rs.Close();
            return 1;
        }
        const int32_t number = Following(rs, name);
        // Following looked past the row to write: it is opened again.
        rs.Close();
        OpenCounter(st, name);
        rs.SetField(QStringLiteral("LastID"), number);
        rs.Update();
        rs.Close();
        return number;
    });
}

int32_t NextLastID(FormState& st, const QString& name) {
    return st.ui.optAccess->isChecked() ? NextLastIDAccess(st, name) : NextLastIDSql(st, name);
}
