#include "links/AltGroups.h"

#include <functional>

#include "core/FormState.h"
#include "core/RunError.h"
#include "core/Statements.h"
#include "core/mduValue.h"
#include "platform/ado/DbError.h"
#include "platform/ado/SqlLiteral.h"

namespace {

// Slots 0 to 5 of a member list: the part and its five alternates.
constexpr int32_t kHeadSlots = 6;

// A count into the alias Rec_Count; a missing row or a Null count is 0.
int32_t RunCount(FormState& st, const QString& sql, LookupErrors errors) {
    int32_t result = 0;
    ado::Recordset& rs = st.rsADO2();
    try {
        result = CountOnMain(st, rs, sql);
    } catch (const ado::DbError&) {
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

// "From AltG<B> Inner Join Pta<B> On ... Where AltG<B>.PartID = <id>"
QString AltGFromWhere(int32_t brandId, int32_t partId) {
    const QString b = ado::SqlInt(brandId);
    return QStringLiteral("From ") + QStringLiteral("AltG") + b +
           QStringLiteral(" Inner Join Pta") + b + QStringLiteral(" On AltG") + b +
           QStringLiteral(".AltID = Pta") + b + QStringLiteral(".PartID ") +
           QStringLiteral("Where AltG") + b + QStringLiteral(".PartID = ") + ado::SqlInt(partId);
}

QString PtaFromWhere(const QString& nn, int32_t partId) {
    return QStringLiteral("From ") + QStringLiteral("Pta_AltG_") + nn +
           QStringLiteral(" Inner Join Pta_") + nn + QStringLiteral(" On Pta_AltG_") + nn +
           QStringLiteral(".AltID = Pta_") + nn + QStringLiteral(".PartID ") +
           QStringLiteral("Where Pta_AltG_") + nn + QStringLiteral(".PartID = ") +
           ado::SqlInt(partId);
}

QString FacFromWhere(int32_t brandId, int32_t partId) {
    const QString b = ado::SqlInt(brandId);
    return QStringLiteral("From ") + QStringLiteral("FacD") + b +
           QStringLiteral(" Inner Join Fac On FacD") + b + QStringLiteral(".FacID = Fac.FacID ") +
           QStringLiteral("Where PartID = ") + ado::SqlInt(partId);
}

// Fills AltGroupIDs: the part, its five alternates, then its current
// partners. A failed look-up rises: a group must never be rebuilt from a
// partner list that could not be read.
void CollectMembers(FormState& st, int32_t partId, const std::array<int32_t, 5>& altIds) {
    const int32_t brand = st.BrandInfo.ID;
    const int32_t counted = CountAltMembers(st, brand, partId, LookupErrors::Raise);
    const bool listed = OpenAltMembers(st, brand, partId, LookupErrors::Raise) == 1;
    LinkArraysOf(st).AltGroupIDs.Reset(listed ? counted + kHeadSlots : kHeadSlots);
    LinkArraysOf(st).AltGroupIDs[0] = partId;
    int32_t head = 1;
    for (const int32_t altId : altIds) {
        LinkArraysOf(st).AltGroupIDs[head++] = altId;
    }
    if (!listed) {
        return;
    }
    ado::Recordset& rs = st.rsADO2();
    int32_t slot = kHeadSlots;
    while (!rs.Eof()) {
        if (slot >= LinkArraysOf(st).AltGroupIDs.Count()) {
            rs.Close();
            throw RunError(
                QStringLiteral("The partner list of part %1 holds more rows than its count.")
                    .arg(partId));
        }
        LinkArraysOf(st).AltGroupIDs[slot++] = rs.Fields(QStringLiteral("PartID")).Int32();
        rs.MoveNext();
    }
    rs.Close();
}

// Fills FacIDs with the part's facility links; none when it has none.
void CollectFacLinks(FormState& st, int32_t partId) {
    const int32_t brand = st.BrandInfo.ID;
    const int32_t counted = CountFacLinks(st, brand, partId, LookupErrors::Raise);
    if (OpenFacLinks(st, brand, partId, LookupErrors::Raise) != 1) {
        LinkArraysOf(st).FacIDs.Reset();
        return;
    }
    LinkArraysOf(st).FacIDs.Reset(counted);
    ado::Recordset& rs = st.rsADO2();
    int32_t slot = 0;
    while (!rs.Eof()) {
        if (slot >= LinkArraysOf(st).FacIDs.Count()) {
            rs.Close();
            throw RunError(
                QStringLiteral("The facility links of part %1 hold more rows than their count.")
                    .arg(partId));
        }
        LinkArraysOf(st).FacIDs[slot++] = rs.Fields(QStringLiteral("FacID")).Int32();
        rs.MoveNext();
    }
    rs.Close();
}

// Zeroes every later repeat among slots 0 to count - 1.
void Dedup(WorkArray<int32_t>& ids) {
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

// The statements of one layout that write a member's rows.
struct GroupTables {
    // Deletes the member's own rows.
    std::function<void(const QString& m)> deleteRows;
    // One link row of the member; "0" as the partner gives the lone row.
    std::function<void(const QString& m, const QString& other)> insertLink;
    // Writes the part's facility links for the member (per-brand only).
    std::function<void(const QString& m)> insertFacLinks;
};

void WriteGroup(FormState& st, const GroupTables& tables) {
    const WorkArray<int32_t>& ids = LinkArraysOf(st).AltGroupIDs;
    for (int32_t i = 0; i < ids.Count(); ++i) {
        if (ids[i] <= 0) {
            continue;
        }
        const QString m = ado::SqlInt(ids[i]);
        tables.deleteRows(m);
        bool linked = false;
        for (int32_t j = 0; j < ids.Count(); ++j) {
            if (j != i && ids[j] > 0) {
                tables.insertLink(m, ado::SqlInt(ids[j]));
                linked = true;
            }
        }
        if (!linked) {
            tables.insertLink(m, QStringLiteral("0"));
        }
        if (tables.insertFacLinks) {
            tables.insertFacLinks(m);
        }
    }
}

}  // namespace

// ---- Look-ups ----------------------------------------------------------

int32_t CountAltMembers(FormState& st, int32_t brandId, int32_t partId, LookupErrors errors) {
    return st.Profile().IsPadded() ? CountAltMembersPta(st, brandId, partId, errors)
                                   : CountAltMembersAltG(st, brandId, partId, errors);
}

int32_t CountAltMembersAltG(FormState& st, int32_t brandId, int32_t partId, LookupErrors errors) {
    return RunCount(st,
                    QStringLiteral("Select ") + QStringLiteral("Count(Pta") + ado::SqlInt(brandId) +
                        QStringLiteral(".PartID) As Rec_Count ") + AltGFromWhere(brandId, partId),
                    errors);
}

int32_t CountAltMembersPta(FormState& st, int32_t, int32_t partId, LookupErrors errors) {
    const QString nn = BrandTableCode(st);
    return RunCount(st,
                    QStringLiteral("Select ") + QStringLiteral("Count(Pta_") + nn +
                        QStringLiteral(".PartID) As Rec_Count ") + PtaFromWhere(nn, partId),
                    errors);
}

int16_t OpenAltMembers(FormState& st, int32_t brandId, int32_t partId, LookupErrors errors) {
    return st.Profile().IsPadded() ? OpenAltMembersPta(st, brandId, partId, errors)
                                   : OpenAltMembersAltG(st, brandId, partId, errors);
}

int16_t OpenAltMembersAltG(FormState& st, int32_t brandId, int32_t partId, LookupErrors errors) {
    if (brandId == 0) {
        return 0;
    }
    return RunOpen(st,
                   QStringLiteral("Select ") + QStringLiteral("Pta") + ado::SqlInt(brandId) +
                       QStringLiteral(".PartID ") + AltGFromWhere(brandId, partId),
                   errors);
}

int16_t OpenAltMembersPta(FormState& st, int32_t, int32_t partId, LookupErrors errors) {
    const QString nn = BrandTableCode(st);
    return RunOpen(st,
                   QStringLiteral("Select ") + QStringLiteral("Pta_") + nn +
                       QStringLiteral(".PartID ") + PtaFromWhere(nn, partId),
                   errors);
}

int32_t CountFacLinks(FormState& st, int32_t brandId, int32_t partId, LookupErrors errors) {
    return RunCount(st,
                    QStringLiteral("Select ") + QStringLiteral("Count(Fac.FacID) As Rec_Count ") +
                        FacFromWhere(brandId, partId),
                    errors);
}

int16_t OpenFacLinks(FormState& st, int32_t brandId, int32_t partId, LookupErrors errors) {
    if (brandId == 0) {
        return 0;
    }
    return RunOpen(
        st,
        QStringLiteral("Select ") + QStringLiteral("Fac.FacID ") + FacFromWhere(brandId, partId),
        errors);
}

// ---- Rebuild -----------------------------------------------------------

void DedupAltGroup(FormState& st) {
    Dedup(LinkArraysOf(st).AltGroupIDs);
}

void DedupFacIDs(FormState& st) {
    Dedup(LinkArraysOf(st).FacIDs);
}

int16_t RebuildAltGroup(FormState& st, int32_t partId, const std::array<int32_t, 5>& altIds) {
    return st.Profile().IsPadded() ? RebuildAltGroupPta(st, partId, altIds)
                                   : RebuildAltGroupAltG(st, partId, altIds);
}

namespace {

// Writes the group that AltGroupIDs lists (slot 0 the part) in the per-brand
// layout, every member with the part's facility links.
void WriteAltGroupAltG(FormState& st) {
    const QString b = ado::SqlInt(st.BrandInfo.ID);
    CollectFacLinks(st, LinkArraysOf(st).AltGroupIDs[0]);
    DedupAltGroup(st);
    if (!LinkArraysOf(st).FacIDs.Empty()) {
        DedupFacIDs(st);
    }
    GroupTables tables;
    tables.deleteRows = [&](const QString& m) {
        ExecuteMain(
            st, QStringLiteral("Delete From AltG") + b + QStringLiteral(" Where PartID = ") + m);
        ExecuteMain(
            st, QStringLiteral("Delete From FacD") + b + QStringLiteral(" Where PartID = ") + m);
    };
    tables.insertLink = [&](const QString& m, const QString& other) {
        ExecuteMain(st, QStringLiteral("Insert Into AltG") + b + QStringLiteral(" Values( 0, ") +
                            m + QStringLiteral(", ") + other + QStringLiteral(" )"));
    };
    tables.insertFacLinks = [&](const QString& m) {
        for (const int32_t f : LinkArraysOf(st).FacIDs) {
            if (f > 0) {
                ExecuteMain(st, QStringLiteral("Insert Into FacD") + b +
                                    QStringLiteral(" Values( 0, ") + m + QStringLiteral(", ") +
                                    ado::SqlInt(f) + QStringLiteral(" )"));
            }
        }
    };
    WriteGroup(st, tables);
}

// Writes the group that AltGroupIDs lists in the zero-padded layout.
void WriteAltGroupPta(FormState& st) {
    const QString nn = BrandTableCode(st);
    DedupAltGroup(st);
    GroupTables tables;
    tables.deleteRows = [&](const QString& m) {
        ExecuteMain(st, QStringLiteral("Delete From Pta_AltG_") + nn +
                            QStringLiteral(" Where PartID = ") + m);
    };
    tables.insertLink = [&](const QString& m, const QString& other) {
        ExecuteMain(st, QStringLiteral("Insert Into Pta_AltG_") + nn + QStringLiteral(" Values( ") +
                            m + QStringLiteral(", ") + other + QStringLiteral(" )"));
    };
    WriteGroup(st, tables);
}

}  // namespace

int16_t RebuildAltGroupAltG(FormState& st, int32_t partId, const std::array<int32_t, 5>& altIds) {
    CollectMembers(st, partId, altIds);
    WriteAltGroupAltG(st);
    return 0;
}

int16_t RebuildAltGroupPta(FormState& st, int32_t partId, const std::array<int32_t, 5>& altIds) {
    CollectMembers(st, partId, altIds);
    WriteAltGroupPta(st);
    return 0;
}

void RebuildAltGroupOf(FormState& st, const WorkArray<int32_t>& members) {
    LinkArraysOf(st).AltGroupIDs.Reset(members.Count());
    for (int32_t i = 0; i < members.Count(); ++i) {
        LinkArraysOf(st).AltGroupIDs[i] = members[i];
    }
    if (st.Profile().IsPadded()) {
        WriteAltGroupPta(st);
    } else {
        WriteAltGroupAltG(st);
    }
}
