// The reorganisation pass over every alternate group of the brand.
#include "core/FormState.h"
#include "core/Progress.h"
#include "core/RunError.h"
#include "core/Statements.h"
#include "links/AltGroups.h"
#include "platform/ado/Connection.h"
#include "platform/ado/DbError.h"
#include "platform/ado/SqlLiteral.h"
#include "platform/forms/Yield.h"

namespace {

// The table names of one layout.
struct ReorganizeTables {
    QString work;   // AltGX or Pta_AltGX, shared by all brands
    QString group;  // AltG<B> or Pta_AltG_<NN>
    QString parts;  // Pta<B> or Pta_<NN>
};

// True when the catalogue holds a row of the part.
bool InCatalogue(FormState& st, const ReorganizeTables& t, int32_t partId) {
    ado::Recordset& rs = st.rsADO2();
    OpenOnMain(st, rs,
               QStringLiteral("Select ") + QStringLiteral("PartID ") + QStringLiteral("From ") +
                   t.parts + QStringLiteral(" Where PartID = ") + ado::SqlInt(partId));
    const bool found = !rs.Eof();
    rs.Close();
    return found;
}

void DeleteWorkRows(FormState& st, const ReorganizeTables& t, int32_t partId) {
    ExecuteMain(st, QStringLiteral("Delete From ") + t.work + QStringLiteral(" Where PartID = ") +
                        ado::SqlInt(partId));
}

// Fills GroupMemberIDs with the part in slot 0 and its partners behind it.
void CollectGroup(FormState& st, int32_t partId) {
    const int32_t brand = st.BrandInfo.ID;
    const int32_t counted = CountAltMembers(st, brand, partId, LookupErrors::Raise) + 1;
    if (OpenAltMembers(st, brand, partId, LookupErrors::Raise) != 1) {
        st.GroupMemberIDs.Reset(1);
        st.GroupMemberIDs[0] = partId;
        return;
    }
    st.GroupMemberIDs.Reset(counted);
    st.GroupMemberIDs[0] = partId;
    ado::Recordset& rs = st.rsADO2();
    int32_t slot = 1;
    while (!rs.Eof()) {
        if (slot >= st.GroupMemberIDs.Count()) {
            rs.Close();
            throw RunError(
                QStringLiteral("The partner list of part %1 holds more rows than its count.")
                    .arg(partId));
        }
        st.GroupMemberIDs[slot++] = rs.Fields(QStringLiteral("PartID")).Int32();
        rs.MoveNext();
    }
    rs.Close();
}

void Reorganize(FormState& st, const ReorganizeTables& t) {
    ExecuteMain(st, QStringLiteral("Delete From ") + t.work);
    ExecuteMain(st, QStringLiteral("Delete From ") + t.group + QStringLiteral(" Where PartID = 0"));
    ExecuteMain(st, QStringLiteral("Insert Into ") + t.work +
                        QStringLiteral("(PartID) Select PartID From ") + t.group);

    ado::Recordset& work = st.rsPriceList();
    ado::Connection& cn = st.cnADO2();
    for (;;) {
        OpenOnMain(st, work,
                   QStringLiteral("Select ") + QStringLiteral("PartID ") + QStringLiteral("From ") +
                       t.work);
        if (work.Eof()) {
            break;
        }
        const int32_t partId = work.Fields(QStringLiteral("PartID")).Int32();
        work.Close();

        ado::ScopedTransaction transaction(cn);
        forms::Yield();
        ShowPartLine(st, QString::number(partId));
        if (!InCatalogue(st, t, partId)) {
            // A group row of a part the catalogue no longer holds: no partner
            // counts it, and rebuilding its group would point the partners
            // at the missing part. Its own rows go.
            ExecuteMain(st, QStringLiteral("Delete From ") + t.group +
                                QStringLiteral(" Where PartID = ") + ado::SqlInt(partId));
            DeleteWorkRows(st, t, partId);
            transaction.Commit();
            continue;
        }
        CollectGroup(st, partId);
        RebuildAltGroup(st, partId, {0, 0, 0, 0, 0});
        // The part's own work rows always go, whatever its number, so that a
        // part the rebuild cannot take (0 or below) is not handed out again.
        DeleteWorkRows(st, t, partId);
        for (int32_t i = 1; i < st.GroupMemberIDs.Count(); ++i) {
            const int32_t m = st.GroupMemberIDs[i];
            if (m > 0) {
                DeleteWorkRows(st, t, m);
            }
        }
        transaction.Commit();
    }
    work.Close();
}

void ShowStart(FormState& st) {
    ShowStatus(st, QStringLiteral(u"จัดระเบียบเบอร์แทนใหม่  ") + st.BrandInfo.Name);
    forms::Yield();
}

}  // namespace

void ReorganizeAltGroups(FormState& st) {
    if (st.Profile().IsPadded()) {
        ReorganizeAltGroupsPta(st);
    } else {
        ReorganizeAltGroupsAltG(st);
    }
}

void ReorganizeAltGroupsAltG(FormState& st) {
    ShowStart(st);
    const QString b = ado::SqlInt(st.BrandInfo.ID);
    Reorganize(st,
               {QStringLiteral("AltGX"), QStringLiteral("AltG") + b, QStringLiteral("Pta") + b});
}

void ReorganizeAltGroupsPta(FormState& st) {
    ShowStart(st);
    const QString nn = BrandTableCode(st);
    Reorganize(st, {QStringLiteral("Pta_AltGX"), QStringLiteral("Pta_AltG_") + nn,
                    QStringLiteral("Pta_") + nn});
}
