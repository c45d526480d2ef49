#include "core/LastID.h"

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
int32_t Following(ado::Recordset& rs) {
    const int32_t value = rs.Fields(QStringLiteral("LastID")).Int32();
    if (value == std::numeric_limits<int32_t>::max()) {
        throw RunError(QStringLiteral("it has reached its highest number, %1").arg(value));
    }
    rs.MoveNext();
    if (!rs.Eof()) {
        throw RunError(QStringLiteral("its name has more than one row in LastID"));
    }
    return value + 1;
}

// Runs a draw. A refusal of the draw or an error of the database closes
// rsADO2 and gives 0 with its cause; any other error closes rsADO2 and rises.
template <typename Draw>
CounterDraw Trapped(FormState& st, Draw&& draw) {
    try {
        return {draw(), QString()};
    } catch (const RunError& e) {
        CloseQuietly(st.rsADO2());
        return {0, e.Message()};
    } catch (const ado::DbError& e) {
        CloseQuietly(st.rsADO2());
        return {0, e.Describe()};
    } catch (...) {
        CloseQuietly(st.rsADO2());
        throw;
    }
}

CounterDraw DrawSql(FormState& st, const QString& name) {
    return Trapped(st, [&]() -> int32_t {
        OpenCounter(st, name);
        ado::Recordset& rs = st.rsADO2();
        if (rs.Eof()) {
            rs.Close();
            ExecuteMain(st, QStringLiteral("Insert Into LastID Values( ") + ado::SqlText(name) +
                                QStringLiteral(", 1 )"));
            return 1;
        }
        const int32_t number = Following(rs);
        rs.Close();
        ExecuteMain(st, QStringLiteral("Update LastID Set LastID = ") + ado::SqlInt(number) +
                            QStringLiteral(" Where NameID = ") + ado::SqlText(name));
        return number;
    });
}

CounterDraw DrawAccess(FormState& st, const QString& name) {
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
        const int32_t number = Following(rs);
        // Following looked past the row to write: it is opened again.
        rs.Close();
        OpenCounter(st, name);
        rs.SetField(QStringLiteral("LastID"), number);
        rs.Update();
        rs.Close();
        return number;
    });
}

}  // namespace

CounterDraw DrawLastID(FormState& st, const QString& name) {
    return st.settings.accessFile ? DrawAccess(st, name) : DrawSql(st, name);
}

int32_t NextLastID(FormState& st, const QString& name) {
    return DrawLastID(st, name).number;
}

int32_t NextLastIDSql(FormState& st, const QString& name) {
    return DrawSql(st, name).number;
}

int32_t NextLastIDAccess(FormState& st, const QString& name) {
    return DrawAccess(st, name).number;
}

int32_t RequireLastID(FormState& st, const QString& name, const QString& purpose) {
    const CounterDraw draw = DrawLastID(st, name);
    if (draw.number > 0) {
        return draw.number;
    }
    const QString cause =
        draw.failure.isEmpty() ? QStringLiteral("it gave %1").arg(draw.number) : draw.failure;
    throw RunError(QStringLiteral("The counter %1 of table LastID gave no new %2: %3")
                       .arg(name, purpose, cause));
}
