#pragma once

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "core/CatalogueProfile.h"
#include "core/NameGroups.h"
#include "core/RunTables.h"
#include "insert/InsertionLoop.h"
#include "insert/PaddedRows.h"

namespace insert {

// The writer of the zero-padded catalogue: the brand's tables are
// Pta_<code>, Pta_Alt_<code> and Pta_AltG_<code>, code the BrandID padded to
// two or three digits.
//
//  - A part is identified by its key, number first ("XY123A-1"), stored with
//    its search form in FPartNO and found by it (PartKeyRule, the form the
//    update and the check compare FPartNO with too); new PartIDs come from
//    the counter "PartID" that all brands share. The keys of a brand whose
//    rules say so keep their separators where the profile allows it.
//  - Names are cleaned with CleanText; a blank Thai name takes the English
//    one. Every part row of a staged row carries the name groups of its
//    names, determined once, right after the PartID of its first new part.
//  - Alternate slot k is taken when its number has a search form and its key
//    differs from the part's; it is found or created like the part.
//  - Each new part gets the member's rows (a bar-code row before the part row
//    where the layout has one) and, where the layout says so, its model
//    links; the part and its alternates are linked into one group, or the
//    part gets its lone Pta_AltG_<code> row.
//
// A staged row whose number has no search form is refused, whatever its
// kind. A counter that gives no number raises, and the row's transaction
// takes everything back.
class PaddedWriter : public PartWriter {
  public:
    static std::unique_ptr<PartWriter> Begin(FormState& st, const InsertionMember& member);
    PaddedWriter(FormState& st, const InsertionMember& member);

    void Derive(StagedPart& p) const override;
    QString PartLine(const StagedPart& p) const override;
    QString Refusal(const StagedPart& p) const override;
    void Write(const StagedPart& p) override;

  private:
    // The part a row describes: the staged part itself or one of its
    // alternates.
    struct RowPart {
        QString key;
        // The text FPartNO holds, and the part is looked up by.
        QString searchForm;
        int32_t partId = 0;
    };

    QString Key(const QString& number, const QString& kind) const;
    QString CellValue(const StagedPart& p, const RowPart& part, PaddedCell cell) const;
    void InsertRow(const QString& table, const StagedPart& p, const RowPart& part,
                   const std::vector<PaddedCell>& cells);
    void RequireColumnCounts();
    // The PartID of a part: the first catalogue row found by its key, or a
    // new number with the part's rows written.
    int32_t FindOrAddPart(const StagedPart& p, const QString& number, const QString& kind);

    FormState& st_;
    const InsertionMember& member_;
    const PaddedRowLayout& layout_;
    RunTables tables_;
    PartKeyRule rule_;
    int32_t todayNo_ = 0;
    bool columnsChecked_ = false;
    // The name groups of the staged row being written, once its first new
    // part has drawn its PartID.
    std::optional<NameGroupRec> names_;
};

}  // namespace insert
