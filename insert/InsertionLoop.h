#pragma once

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "core/PriceRow.h"

class FormState;

namespace insert {

// One staged row as read, with the texts a writer derives from it once.
struct StagedPart : PriceRow {
    QString IndTName;
    QString ENameModel;
    QString TNameModel;
    bool SaleDiffers = false;
    // The names as staged, before a writer cleans EName and TName (the Thai
    // one replaced by the English one where the written Thai name is): what
    // the zero-padded name groups are found by.
    QString GroupEName;
    QString GroupTName;
};

// What an insertion member writes for the staged rows of one call: the part,
// its alternates and their group, in the catalogue tables of its kind. A
// writer lives for one call and holds the call's own values.
class PartWriter {
  public:
    virtual ~PartWriter() = default;
    // Derives the texts of a staged row just read (the name, the model text
    // and what the rows carry).
    virtual void Derive(StagedPart& p) const = 0;
    // The part line of the row: kind and number, the name and the model text.
    virtual QString PartLine(const StagedPart& p) const;
    // Why the staged row cannot be written (for instance a part key that is
    // blank), or an empty text when it can. A refused row is given up and
    // leaves the queue without a catalogue row.
    virtual QString Refusal(const StagedPart& p) const;
    // Finds or creates the staged part and its alternates and links them,
    // inside the row's transaction.
    virtual void Write(const StagedPart& p) = 0;
};

struct PartRowLayout;
struct PaddedRowLayout;

// One new-part insertion member: its name and how it writes.
struct InsertionMember {
    const char* name;
    // Starts the writer of one call: its per-call values are taken here.
    std::unique_ptr<PartWriter> (*begin)(FormState& st, const InsertionMember& member);
    // The rows it writes by position: those of the per-brand catalogue, or
    // those of the zero-padded one; the other is null.
    const PartRowLayout* rows = nullptr;
    const PaddedRowLayout* paddedRows = nullptr;

    // Runs the member over the brand's staged rows after table tableNo.
    void operator()(FormState& st, int16_t tableNo) const;
};

// Raises when the table has another number of columns than the rows that the
// member writes into it by position: every value would land in the wrong
// column, or the row would be refused half-way.
void RequireColumnCount(FormState& st, const InsertionMember& member, const QString& table,
                        size_t written);

// The PartID of the first row the select finds, or none. Reads through
// rsADO2 and leaves it closed.
std::optional<int32_t> FindPartId(FormState& st, const QString& sql);

// A new PartID drawn from the counter for the part named partText. Raises
// when the counter gives none: left unhandled, the staged part would leave
// the queue without a catalogue row, or its rows would share the PartID 0.
int32_t DrawPartId(FormState& st, const QString& counter, const QString& partText);

// The statement that inserts one row by position: "Insert Into <table>
// Values( ... )" with the value of each cell, in the order of the cells.
template <typename CellT, typename ValueOf>
QString InsertByPosition(const QString& table, const std::vector<CellT>& cells,
                         const ValueOf& valueOf) {
    QString sql = QStringLiteral("Insert Into ") + table + QStringLiteral(" Values( ");
    for (size_t i = 0; i < cells.size(); ++i) {
        if (i > 0) {
            sql += QStringLiteral(", ");
        }
        sql += valueOf(cells[i]);
    }
    return sql + QStringLiteral(" )");
}

// Empties the brand's staged rows into new catalogue parts, one transaction
// per staged row, lowest PartNO first: the member's writer finds or creates
// the part and its alternates and links them, then the staged row is deleted
// before the commit. tableNo only appears in the status line.
//
// Reopens cnADO2 at the start and leaves it open. An error leaves the call at
// once; the row's transaction is rolled back and the row stays staged.
void RunInsertion(FormState& st, int16_t tableNo, const InsertionMember& member);

}  // namespace insert
