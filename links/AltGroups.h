#pragma once

#include <QString>
#include <array>
#include <cstdint>

#include "core/FormState.h"
#include "core/WorkArray.h"

// Alternate groups of one brand's catalogue parts. A group is stored as link
// rows, one for every ordered pair of distinct members; a part without
// partners has its one lone row, whose partner is 0. The profile's layout
// (links/AltGroupLayout.h) says how its family keeps them:
//
//  - per-brand layout: AltG<B> (0, PartID, AltID) and the facility links
//    FacD<B> (0, PartID, FacID), B the BrandID in decimal; a facility link
//    counts only when its FacID is in Fac;
//  - zero-padded layout: Pta_AltG_<NN> (PartID, AltID), NN the BrandID padded
//    to two or three digits; no facility links.
//
// A partner counts only when the catalogue table (Pta<B> or Pta_<NN>) holds a
// row of its PartID, so neither the lone row nor a link to a missing part is
// ever counted or listed.

// The work arrays of the group procedures, kept in the run state.
struct LinkArrays {
    // The members of the group being rebuilt: the part in slot 0.
    WorkArray<int32_t> AltGroupIDs;
    // The whole group of a part, as the reorganisation pass collects it.
    WorkArray<int32_t> GroupMemberIDs;
    // The facility links of the part whose group is rebuilt.
    WorkArray<int32_t> FacIDs;
};
inline LinkArrays& LinkArraysOf(FormState& st) {
    return st.WorkArraysOf<LinkArrays>();
}

// How a look-up treats a database error of its own; any other error rises.
enum class LookupErrors {
    // Closes rsADO2 and returns what it had so far (0 for an open): the look-up
    // as other callers know it.
    Swallow,
    // Closes rsADO2 and lets the error rise, so that the caller's transaction
    // is rolled back rather than committing a group built from a failed read.
    Raise,
};

// The number of partners of a part. The per-brand layout takes its tables
// from brandId, the zero-padded one from BrandInfo.ID. rsADO2 is closed on
// return.
int32_t CountAltMembers(FormState& st, int32_t brandId, int32_t partId,
                        LookupErrors errors = LookupErrors::Swallow);

// Opens the partners of a part on rsADO2 (one field PartID a row, in no
// particular order). 1 leaves rsADO2 open on the first row, and the caller
// reads to the end and closes it; 0 leaves it closed. The per-brand layout
// returns 0 for brand 0 without touching the database.
int16_t OpenAltMembers(FormState& st, int32_t brandId, int32_t partId,
                       LookupErrors errors = LookupErrors::Swallow);

// The facility links of a part (per-brand layout only): their number, and the
// links opened on rsADO2 (one field FacID a row) as OpenAltMembers does.
int32_t CountFacLinks(FormState& st, int32_t brandId, int32_t partId,
                      LookupErrors errors = LookupErrors::Swallow);
int16_t OpenFacLinks(FormState& st, int32_t brandId, int32_t partId,
                     LookupErrors errors = LookupErrors::Swallow);

// Sets every later repeat of a member of AltGroupIDs (the slots in use)
// to 0; values of 0 or below are no members.
void DedupAltGroup(FormState& st);
// The same over FacIDs.
void DedupFacIDs(FormState& st);

// Rebuilds the alternate group of a part as a full mesh: the part, up to five
// alternates (0 for none) and the part's current partners, repeats and values
// of 0 or below dropped. Each member's rows are replaced by one link to every
// other member, or its lone row; in the per-brand layout every member gets
// exactly the part's facility links. Runs inside the caller's transaction on
// cnADO2 and opens none; every error, a failed look-up included, rises to the
// caller. rsADO2 must be closed; it is closed on return. Always returns 0.
int16_t RebuildAltGroup(FormState& st, int32_t partId, const std::array<int32_t, 5>& altIds);
// Rebuilds the group of exactly the members listed (slots 0 to count - 1;
// repeats and values of 0 or below dropped) as RebuildAltGroup writes one,
// every member getting the facility links of the first; takes no partners
// of its own. In the caller's transaction; errors rise.
void RebuildAltGroupOf(FormState& st, const WorkArray<int32_t>& members);
// Writes the lone row of a new part without alternates. In the caller's
// transaction; errors rise.
void WriteLoneRow(FormState& st, int32_t partId);

// Rebuilds every alternate group of the brand, one transaction per group,
// working through the work table AltGX (Pta_AltGX), which it empties and
// fills itself. A group is every part reached from a part through links in
// either direction (links to and from parts the catalogue holds), so links
// that an insertion left one-sided join the groups they connect, and a
// second pass on unchanged input changes nothing. An error rolls the current
// group's transaction back and rises; groups committed before it stay
// rebuilt.
void ReorganizeAltGroups(FormState& st);
