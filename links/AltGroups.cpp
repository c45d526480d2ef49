/*
 * Finds the partners and facility links of a catalogue part and rewrites its alternate group as
 * link rows. A rebuild first collects member IDs into AltGroupIDs, kept in the run state, and then
 * WriteGroup replaces the rows of each member through the layout the profile names. The look-ups
 * share the recordset rsADO2, so a list must be read and closed before the next look-up starts.
 * Reading comes before deleting throughout, because the rebuild discards the very rows its lists
 * come from.
 */
#include "links/AltGroups.h"

#include "links/AltGroupLayout.h"

#include "core/FormState.h"
#include "core/RunError.h"
#include "core/RunTables.h"
#include "core/Statements.h"
#include "core/mduValue.h"
#include "platform/ado/DbError.h"
#include "platform/ado/SqlLiteral.h"

namespace {

// Slots 0 to 5 of a member list: the part and its five alternates.
constexpr int32_t kHeadSlots = 6;

// A count into the alias Rec_Count; a missing row or a Null count is 0.
int32_t RunCount(FormState& st, const QString& sql, LookupErrors errors) {
    // Keeps its 0 when CountOnMain throws, since the assignment is then never reached; that 0 is
    // what a swallowed error returns.
    int32_t result = 0;
    ado::Recordset& rs = st.rsADO2();
    try {
        result = CountOnMain(st, rs, sql);
    } catch (const ado::DbError&) {
        // Closed before either way out, so the shared recordset is free for the next look-up
        // whether the error rises or not.
        CloseQuietly(rs);
        if (errors == LookupErrors::Raise) {
            throw;
        }
    }
    return result;
}

// Opens a list on rsADO2: 1 with the recordset on its first row, else 0 with
// it closed.
int16_t RunOpen(FormState& st, const QString& sql, LookupErrors errors) {
    ado::Recordset& rs = st.rsADO2();
    try {
        OpenOnMain(st, rs, sql);
        // No row at all counts as "nothing listed". The close belongs here because a caller that
        // gets 0 does not close.
        if (rs.Eof()) {
            rs.Close();
            return 0;
        }
        return 1;
    } catch (const ado::DbError&) {
        CloseQuietly(rs);
        if (errors == LookupErrors::Raise) {
            throw;
        }
        return 0;
    }
}

// The pointer is followed without a test, so the profile must name a layout before a group is
// looked up or written.
const AltGroupLayout& Layout(const FormState& st) {
    return *st.Profile().groups;
}

// "From <groups> Inner Join <parts> On <groups>.AltID = <parts>.PartID Where
// <groups>.PartID = <id>": the part's links to parts the catalogue holds.
QString PartnersFromWhere(const RunTables& t, int32_t partId) {
    // The count and the list share this clause, so the count can size the array that the list
    // fills. The join gives a row for each catalogue row of a partner: a PartID held twice is
    // counted and listed twice, and the repeat is dropped later by DedupAltGroup.
    return QStringLiteral("From ") + t.groups + QStringLiteral(" Inner Join ") + t.parts +
           QStringLiteral(" On ") + t.groups + QStringLiteral(".AltID = ") + t.parts +
           QStringLiteral(".PartID ") + QStringLiteral("Where ") + t.groups +
           QStringLiteral(".PartID = ") + ado::SqlInt(partId);
}

// PartID stands here without a table name, which works only while Fac has no column of that name.
QString FacFromWhere(const RunTables& t, int32_t partId) {
    return QStringLiteral("From ") + t.facilities + QStringLiteral(" Inner Join Fac On ") +
           t.facilities + QStringLiteral(".FacID = Fac.FacID ") +
           QStringLiteral("Where PartID = ") + ado::SqlInt(partId);
}

// Fills AltGroupIDs: the part, its five alternates, then its current
// partners. A failed look-up rises: a group must never be rebuilt from a
// partner list that could not be read.
void CollectMembers(FormState& st, int32_t partId, const std::array<int32_t, 5>& altIds) {
    const int32_t brand = st.BrandInfo.ID;
    // The count must come first: it sizes the array, and the list that follows stays open on the
    // same recordset until the loop below has read it.
    const int32_t counted = CountAltMembers(st, brand, partId, LookupErrors::Raise);
    const bool listed = OpenAltMembers(st, brand, partId, LookupErrors::Raise) == 1;
    WorkArray<int32_t>& ids = LinkArraysOf(st).AltGroupIDs;
    // With 3 partners counted this gives 9 slots: 0 for the part, 1 to 5 for the alternates, 6 to
    // 8 for the partners. Without a list only the six head slots remain, whatever the count said.
    ids.Reset(listed ? counted + kHeadSlots : kHeadSlots);
    ids[0] = partId;
    int32_t head = 1;
    for (const int32_t altId : altIds) {
        ids[head++] = altId;
    }
    if (!listed) {
        return;
    }
    ado::Recordset& rs = st.rsADO2();
    int32_t slot = kHeadSlots;
    while (!rs.Eof()) {
        // Stops a list that outgrew its count before it writes past the array; with 3 counted, a
        // fourth row would arrive at slot 9. The recordset is closed first because the throw skips
        // the close at the end.
        if (slot >= ids.Count()) {
            rs.Close();
            throw RunError(
                QStringLiteral("The partner list of part %1 holds more rows than its count.")
                    .arg(partId));
        }
        ids[slot++] = rs.Fields(QStringLiteral("PartID")).Int32();
        rs.MoveNext();
    }
    rs.Close();
}

// Fills FacIDs with the part's facility links; none when it has none.
void CollectFacLinks(FormState& st, int32_t partId) {
    const int32_t brand = st.BrandInfo.ID;
    const int32_t counted = CountFacLinks(st, brand, partId, LookupErrors::Raise);
    WorkArray<int32_t>& ids = LinkArraysOf(st).FacIDs;
    if (OpenFacLinks(st, brand, partId, LookupErrors::Raise) != 1) {
        // The array outlives the call, so it must be emptied here; otherwise the facilities of the
        // group rebuilt before would be written to this one.
        ids.Reset();
        return;
    }
    ids.Reset(counted);
    ado::Recordset& rs = st.rsADO2();
    int32_t slot = 0;
    while (!rs.Eof()) {
        if (slot >= ids.Count()) {
            rs.Close();
            throw RunError(
                QStringLiteral("The facility links of part %1 hold more rows than their count.")
                    .arg(partId));
        }
        ids[slot++] = rs.Fields(QStringLiteral("FacID")).Int32();
        rs.MoveNext();
    }
    rs.Close();
}

// Zeroes every later repeat among slots 0 to count - 1.
void Dedup(WorkArray<int32_t>& ids) {
    // The first occurrence stays, so slot 0 keeps the part: {7, 9, 0, 9, 7} becomes {7, 9, 0, 0,
    // 0}. Starting j at 0 is harmless, because an equal value in an earlier slot would already
    // have zeroed slot i.
    for (int32_t i = 0; i < ids.Count(); ++i) {
        if (ids[i] <= 0) {
            continue;
        }
        for (int32_t j = 0; j < ids.Count(); ++j) {
            if (j != i && ids[j] > 0 && ids[j] == ids[i]) {
                ids[j] = 0;
            }
        }
    }
}

// Writes the group that AltGroupIDs lists (slot 0 the part) in the layout of
// the profile: each member's rows are replaced by its links to every other
// member, or its lone row, and what the layout gives every member.
void WriteGroup(FormState& st) {
    const AltGroupLayout& layout = Layout(st);
    const RunTables t = RunTablesOf(st);
    // Must run before the first DeleteRows: slot 0 is the first member whose rows go, and in the
    // per-brand layout its facility links go with them.
    layout.CollectShared(st);
    // Without this a repeated ID would pass the j != i test below and be linked to itself.
    DedupAltGroup(st);
    const WorkArray<int32_t>& ids = LinkArraysOf(st).AltGroupIDs;
    for (int32_t i = 0; i < ids.Count(); ++i) {
        if (ids[i] <= 0) {
            continue;
        }
        const QString m = ado::SqlInt(ids[i]);
        // Removes only the rows that start from m, so links to m already written for earlier
        // members survive. Members 7, 9 and 12 end with six rows: 7 to 9 and 12, 9 to 7 and 12, 12
        // to 7 and 9.
        layout.DeleteRows(st, t, m);
        bool linked = false;
        for (int32_t j = 0; j < ids.Count(); ++j) {
            if (j != i && ids[j] > 0) {
                ExecuteMain(st, layout.LinkRow(t, m, ado::SqlInt(ids[j])));
                linked = true;
            }
        }
        if (!linked) {
            ExecuteMain(st, layout.LinkRow(t, m, QStringLiteral("0")));
        }
        layout.WriteShared(st, t, m);
    }
}

}  // namespace

// ---- Look-ups ----------------------------------------------------------

int32_t CountAltMembers(FormState& st, int32_t brandId, int32_t partId, LookupErrors errors) {
    const RunTables t = Layout(st).LookupTables(st, brandId);
    return RunCount(st,
                    QStringLiteral("Select ") + QStringLiteral("Count(") + t.parts +
                        QStringLiteral(".PartID) As Rec_Count ") + PartnersFromWhere(t, partId),
                    errors);
}

int16_t OpenAltMembers(FormState& st, int32_t brandId, int32_t partId, LookupErrors errors) {
    const AltGroupLayout& layout = Layout(st);
    if (!layout.OpensPartnersOf(brandId)) {
        return 0;
    }
    const RunTables t = layout.LookupTables(st, brandId);
    return RunOpen(st,
                   QStringLiteral("Select ") + t.parts + QStringLiteral(".PartID ") +
                       PartnersFromWhere(t, partId),
                   errors);
}

// Goes to the per-brand layout directly instead of the profile's, so the table names follow
// brandId even in a run of the other family.
int32_t CountFacLinks(FormState& st, int32_t brandId, int32_t partId, LookupErrors errors) {
    return RunCount(st,
                    QStringLiteral("Select ") + QStringLiteral("Count(Fac.FacID) As Rec_Count ") +
                        FacFromWhere(PerBrandGroupLayout().LookupTables(st, brandId), partId),
                    errors);
}

int16_t OpenFacLinks(FormState& st, int32_t brandId, int32_t partId, LookupErrors errors) {
    if (!PerBrandGroupLayout().OpensPartnersOf(brandId)) {
        return 0;
    }
    return RunOpen(st,
                   QStringLiteral("Select ") + QStringLiteral("Fac.FacID ") +
                       FacFromWhere(PerBrandGroupLayout().LookupTables(st, brandId), partId),
                   errors);
}

// ---- Rebuild -----------------------------------------------------------

void DedupAltGroup(FormState& st) {
    Dedup(LinkArraysOf(st).AltGroupIDs);
}

void DedupFacIDs(FormState& st) {
    Dedup(LinkArraysOf(st).FacIDs);
}

// For part 7 with alternate 9 and current partner 12, the list is {7, 9, 0, 0, 0, 0, 12} and all
// three get linked. The partners of 9 are not read: an old partner of 9 keeps its row naming 9,
// while the rows of 9 are replaced. ReorganizeAltGroups later joins such one-sided links.
int16_t RebuildAltGroup(FormState& st, int32_t partId, const std::array<int32_t, 5>& altIds) {
    CollectMembers(st, partId, altIds);
    WriteGroup(st);
    return 0;
}

// The list passed must not be AltGroupIDs itself, which is reset before the copy. It needs at
// least one slot, since the per-brand layout reads slot 0 for the facility links.
void RebuildAltGroupOf(FormState& st, const WorkArray<int32_t>& members) {
    WorkArray<int32_t>& ids = LinkArraysOf(st).AltGroupIDs;
    ids.Reset(members.Count());
    for (int32_t i = 0; i < members.Count(); ++i) {
        ids[i] = members[i];
    }
    WriteGroup(st);
}

// Deletes nothing first, so the part must have no group rows yet; otherwise the lone row would
// stand beside real links.
void WriteLoneRow(FormState& st, int32_t partId) {
    ExecuteMain(st, Layout(st).LinkRow(RunTablesOf(st), ado::SqlInt(partId), QStringLiteral("0")));
}

// ---- The two layouts -----------------------------------------------------

namespace {

class PerBrandGroups final : public AltGroupLayout {
  public:
    RunTables LookupTables(const FormState& st, int32_t brandId) const override {
        const RunTables& run = RunTablesOf(st);
        // The run's own tables serve when family and brand both match; for another brand, or in a
        // run of another family, the names are built for brandId.
        return run.family == CatalogueTables::PerBrand && run.brandId == brandId
                   ? run
                   : RunTables::Of(CatalogueTables::PerBrand, brandId);
    }
    bool OpensPartnersOf(int32_t brandId) const override { return brandId != 0; }
    QString LinkRow(const RunTables& t, const QString& m, const QString& other) const override {
        return QStringLiteral("Insert Into ") + t.groups + QStringLiteral(" Values( 0, ") + m +
               QStringLiteral(", ") + other + QStringLiteral(" )");
    }
    // Only the facilities of slot 0 are read. Since DeleteRows clears those of each member, a part
    // without facility links leaves its whole group without them.
    void CollectShared(FormState& st) const override {
        LinkArrays& arrays = LinkArraysOf(st);
        CollectFacLinks(st, arrays.AltGroupIDs[0]);
        if (!arrays.FacIDs.Empty()) {
            DedupFacIDs(st);
        }
    }
    void DeleteRows(FormState& st, const RunTables& t, const QString& m) const override {
        ExecuteMain(
            st, QStringLiteral("Delete From ") + t.groups + QStringLiteral(" Where PartID = ") + m);
        ExecuteMain(st, QStringLiteral("Delete From ") + t.facilities +
                            QStringLiteral(" Where PartID = ") + m);
    }
    void WriteShared(FormState& st, const RunTables& t, const QString& m) const override {
        for (const int32_t f : LinkArraysOf(st).FacIDs) {
            // Skips the slots that DedupFacIDs set to 0, so a facility listed twice is written
            // once per member.
            if (f > 0) {
                ExecuteMain(st, QStringLiteral("Insert Into ") + t.facilities +
                                    QStringLiteral(" Values( 0, ") + m + QStringLiteral(", ") +
                                    ado::SqlInt(f) + QStringLiteral(" )"));
            }
        }
    }
};

// Sharing nothing beyond the links, this layout deletes from one table and leaves FacIDs
// untouched.
class PaddedGroups final : public AltGroupLayout {
  public:
    RunTables LookupTables(const FormState& st, int32_t) const override { return RunTablesOf(st); }
    bool OpensPartnersOf(int32_t) const override { return true; }
    QString LinkRow(const RunTables& t, const QString& m, const QString& other) const override {
        return QStringLiteral("Insert Into ") + t.groups + QStringLiteral(" Values( ") + m +
               QStringLiteral(", ") + other + QStringLiteral(" )");
    }
    void CollectShared(FormState&) const override {}
    void DeleteRows(FormState& st, const RunTables& t, const QString& m) const override {
        ExecuteMain(
            st, QStringLiteral("Delete From ") + t.groups + QStringLiteral(" Where PartID = ") + m);
    }
    void WriteShared(FormState&, const RunTables&, const QString&) const override {}
};

}  // namespace

const AltGroupLayout& PerBrandGroupLayout() {
    // Built on the first call and kept until the program ends, so a reference or pointer to it may
    // be held for the whole run.
    static const PerBrandGroups layout;
    return layout;
}

const AltGroupLayout& PaddedGroupLayout() {
    static const PaddedGroups layout;
    return layout;
}
