#pragma once

#include <QString>
#include <cstdint>

#include "core/RunTables.h"

class FormState;

// How a catalogue family keeps its alternate groups: the tables of its link
// rows, the form of a link row, and what each member receives besides its
// links. The profile names the layout of its family; the look-ups, the
// rebuild, the lone row and the reorganisation pass (links/AltGroups.h) are
// written once over it.
class AltGroupLayout {
  public:
    virtual ~AltGroupLayout() = default;

    // The tables in which the look-ups for brandId find a part's partners.
    virtual RunTables LookupTables(const FormState& st, int32_t brandId) const = 0;
    // Whether the partners of a part of brandId are opened at all (the
    // counts always run).
    virtual bool OpensPartnersOf(int32_t brandId) const = 0;
    // The statement that writes the link row of member m to partner other;
    // "0" as the partner gives the lone row.
    virtual QString LinkRow(const RunTables& t, const QString& m, const QString& other) const = 0;

    // Takes what every member of the group listed in AltGroupIDs receives
    // besides its links, before the group is written (slot 0 is the part).
    virtual void CollectShared(FormState& st) const = 0;
    // Deletes a member's own rows before its links are written.
    virtual void DeleteRows(FormState& st, const RunTables& t, const QString& m) const = 0;
    // Writes what the member receives besides its links.
    virtual void WriteShared(FormState& st, const RunTables& t, const QString& m) const = 0;
};

// The per-brand layout: AltG<B> (0, PartID, AltID), and the facility links
// FacD<B> (0, PartID, FacID), every member given exactly the part's; the
// look-ups take the tables of the brand they are given, and list nothing for
// brand 0.
const AltGroupLayout& PerBrandGroupLayout();
// The zero-padded layout: Pta_AltG_<code> (PartID, AltID), no facility links;
// the look-ups take the run's tables whatever brand they are given.
const AltGroupLayout& PaddedGroupLayout();
