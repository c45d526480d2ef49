#pragma once

#include <QString>
#include <cstdint>
#include <memory>

#include "core/CatalogueProfile.h"
#include "core/RunTables.h"
#include "insert/InsertionLoop.h"
#include "insert/PartRows.h"

namespace insert {

// The writer of the per-brand catalogue Pta<B> and Alt<B>: the part and each
// alternate number
// that differs from it are found by the key of the catalogue profile (the
// main part by kind and number, or by kind and FPartNO; an alternate by its
// own kind and number, or by FPartNO alone) or created with a new number of
// the counter "Pta" followed by B, their rows written by position from the
// member's layout, and linked into one alternate group or given the lone
// AltG<B> row.
//
// Before its first insert the call checks that Pta<B> and Alt<B> have as many
// columns as the layout writes. A counter that gives no PartID is an error.
class PerBrandWriter : public PartWriter {
  public:
    static std::unique_ptr<PartWriter> Begin(FormState& st, const InsertionMember& member);
    PerBrandWriter(FormState& st, const InsertionMember& member);

    void Derive(StagedPart& p) const override;
    // A part whose key is blank (a number of separators only, in a
    // catalogue found by FPartNO) is refused.
    QString Refusal(const StagedPart& p) const override;
    void Write(const StagedPart& p) override;

  private:
    // The part a row describes: the staged part itself or one of its
    // alternates.
    struct RowPart {
        bool main;
        QString kind;
        QString number;
        int32_t partId = 0;
    };

    QString CellValue(const StagedPart& p, const RowPart& part, Cell cell) const;
    void RequireColumnCounts();
    QString LookupSql(const RowPart& part) const;
    // Whether alternate a of the staged part is found or created: a number
    // other than the part's own, with a key.
    bool TakesAlternate(const StagedPart& p, const AltPair& a) const;
    // The PartID of a part: the first catalogue row found, or a new number
    // with the part's rows written.
    int32_t FindOrAddPart(const StagedPart& p, RowPart part);

    FormState& st_;
    const InsertionMember& member_;
    const PartRowLayout& layout_;
    RunTables tables_;
    // How the run's brand finds its parts, taken once for the call.
    PartKeyRule rule_;
    int32_t todayNo_ = 0;
    bool columnsChecked_ = false;
};

}  // namespace insert
