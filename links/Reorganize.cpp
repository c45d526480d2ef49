// The reorganisation pass over every alternate group of the brand.
#include <unordered_set>
#include <vector>

#include "core/FormState.h"
#include "core/Progress.h"
#include "core/RunSink.h"
#include "core/RunTables.h"
#include "core/Statements.h"
#include "links/AltGroups.h"
#include "platform/ado/Connection.h"
#include "platform/ado/SqlLiteral.h"

namespace {

// True when the catalogue holds a row of the part.
bool InCatalogue(FormState& st, const RunTables& t, int32_t partId) {
    ado::Recordset& rs = st.rsADO2();
    OpenOnMain(st, rs,
               QStringLiteral("Select ") + QStringLiteral("PartID ") + QStringLiteral("From ") +
                   t.parts + QStringLiteral(" Where PartID = ") + ado::SqlInt(partId));
    const bool found = !rs.Eof();
    rs.Close();
    return found;
}

void DeleteWorkRows(FormState& st, const RunTables& t, int32_t partId) {
    ExecuteMain(st, QStringLiteral("Delete From ") + t.groupWork +
                        QStringLiteral(" Where PartID = ") + ado::SqlInt(partId));
}

// The parts linked to a part in one direction or the other: its partners, as
// the group look-up lists them, then the parts whose rows list it. Only parts
// the catalogue holds count, on both ends of a link.
std::vector<int32_t> LinkedParts(FormState& st, const RunTables& t, int32_t partId) {
    std::vector<int32_t> linked;
    ado::Recordset& rs = st.rsADO2();
    const auto readAll = [&] {
        while (!rs.Eof()) {
            linked.push_back(rs.Fields(QStringLiteral("PartID")).Int32());
            rs.MoveNext();
        }
        rs.Close();
    };
    if (OpenAltMembers(st, st.BrandInfo.ID, partId, LookupErrors::Raise) == 1) {
        readAll();
    }
    OpenOnMain(st, rs,
               QStringLiteral("Select ") + t.groups + QStringLiteral(".PartID ") +
                   QStringLiteral("From ") + t.groups + QStringLiteral(" Inner Join ") + t.parts +
                   QStringLiteral(" On ") + t.groups + QStringLiteral(".PartID = ") + t.parts +
                   QStringLiteral(".PartID ") + QStringLiteral("Where ") + t.groups +
                   QStringLiteral(".AltID = ") + ado::SqlInt(partId));
    readAll();
    return linked;
}

// Fills GroupMemberIDs with the part's whole group: the part in slot 0, then
// every part reached from it through links in either direction, in the order
// they are found. (A part's own rows alone are not its group: an insertion
// that linked a new part with an existing one rewrote the existing part's
// rows only, and its old partners still list it. Taking each part's rows as
// its group, the pass rewrote such a part with one group and then with the
// other, and the next pass did the opposite.)
void CollectGroup(FormState& st, const RunTables& t, int32_t partId) {
    std::vector<int32_t> members{partId};
    std::unordered_set<int32_t> seen{partId};
    for (size_t next = 0; next < members.size(); ++next) {
        for (const int32_t linked : LinkedParts(st, t, members[next])) {
            if (linked > 0 && seen.insert(linked).second) {
                members.push_back(linked);
            }
        }
    }
    WorkArray<int32_t>& ids = LinkArraysOf(st).GroupMemberIDs;
    ids.Reset(static_cast<int32_t>(members.size()));
    for (size_t i = 0; i < members.size(); ++i) {
        ids[static_cast<int32_t>(i)] = members[i];
    }
}

void Reorganize(FormState& st, const RunTables& t) {
    ExecuteMain(st, QStringLiteral("Delete From ") + t.groupWork);
    ExecuteMain(st,
                QStringLiteral("Delete From ") + t.groups + QStringLiteral(" Where PartID = 0"));
    ExecuteMain(st, QStringLiteral("Insert Into ") + t.groupWork +
                        QStringLiteral("(PartID) Select PartID From ") + t.groups);

    ado::Recordset& work = st.rsPriceList();
    ado::Connection& cn = st.cnADO2();
    for (;;) {
        OpenOnMain(st, work,
                   QStringLiteral("Select ") + QStringLiteral("PartID ") + QStringLiteral("From ") +
                       t.groupWork);
        if (work.Eof()) {
            break;
        }
        const int32_t partId = work.Fields(QStringLiteral("PartID")).Int32();
        work.Close();

        ado::ScopedTransaction transaction(cn);
        st.Sink().Yield();
        ShowPartLine(st, QString::number(partId));
        if (!InCatalogue(st, t, partId)) {
            // A group row of a part the catalogue no longer holds: no partner
            // counts it, and rebuilding its group would point the partners
            // at the missing part. Its own rows go.
            ExecuteMain(st, QStringLiteral("Delete From ") + t.groups +
                                QStringLiteral(" Where PartID = ") + ado::SqlInt(partId));
            DeleteWorkRows(st, t, partId);
            transaction.Commit();
            continue;
        }
        CollectGroup(st, t, partId);
        const WorkArray<int32_t>& members = LinkArraysOf(st).GroupMemberIDs;
        RebuildAltGroupOf(st, members);
        // The part's own work rows always go, whatever its number, so that a
        // part the rebuild cannot take (0 or below) is not handed out again.
        DeleteWorkRows(st, t, partId);
        for (int32_t i = 1; i < members.Count(); ++i) {
            const int32_t m = members[i];
            if (m > 0) {
                DeleteWorkRows(st, t, m);
            }
        }
        transaction.Commit();
    }
    work.Close();
}

}  // namespace

void ReorganizeAltGroups(FormState& st) {
    ShowStatus(st, QStringLiteral(u"จัดระเบียบเบอร์แทนใหม่  ") + st.BrandInfo.Name);
    st.Sink().Yield();
    const RunTables tables = RunTablesOf(st);
    Reorganize(st, tables);
}
