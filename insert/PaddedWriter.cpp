/*
 * Writes staged rows into the zero-padded catalogue, where a part is looked up by its search form
 * before anything is inserted. RunInsertion calls Derive first, since Refusal, PartLine and Write
 * work on the texts it leaves in the staged part. Write then finds or adds the part and each
 * usable alternate through FindOrAddPart, and finally links them as a group or writes a lone row.
 * The layout decides the cells of each inserted row, and CellValue turns each cell into SQL text.
 * The date, table names, key rule and column check last for the whole call, while the name groups
 * last for one staged row.
 */
#include "insert/PaddedWriter.h"

#include <QStringList>
#include <array>

#include "core/Characters.h"
#include "core/FormState.h"
#include "core/Statements.h"
#include "core/mduDate.h"
#include "core/mduValue.h"
#include "links/AltGroups.h"
#include "links/ModelLinks.h"
#include "platform/ado/SqlLiteral.h"

namespace insert {

using ado::SqlInt;
using ado::SqlMoney;
using ado::SqlText;
using mduValue::CleanText;
using mduValue::TrimBlanks;

std::unique_ptr<PartWriter> PaddedWriter::Begin(FormState& st, const InsertionMember& member) {
    return std::make_unique<PaddedWriter>(st, member);
}

// Dereferences paddedRows, so the member must be one that has a padded layout.
PaddedWriter::PaddedWriter(FormState& st, const InsertionMember& member)
    : st_(st),
      member_(member),
      layout_(*member.paddedRows),
      // One date for every row of the call, also past midnight.
      todayNo_(mduDate::TodayNumber()) {
    tables_ = RunTablesOf(st);
    rule_ = RunKeyRule(st);
}

void PaddedWriter::Derive(StagedPart& p) const {
    // The group names must be saved before the cleaning below overwrites the staged ones.
    p.GroupEName = p.EName;
    p.GroupTName = p.TName;
    p.EName = CleanText(p.EName);
    p.TName = CleanText(p.TName);
    // With a blank Thai name and the English name "O'RING", TName becomes "O RING" while
    // GroupTName keeps "O'RING", so the group lookup still sees the staged spelling.
    if (p.TName.isEmpty()) {
        p.TName = TrimBlanks(p.EName);
        p.GroupTName = p.GroupEName;
    }
    // Every model is cleaned, not just the first, because the whole array is later passed to the
    // model links; the rows themselves carry only the first.
    for (QString& model : p.Model) {
        model = characters::Left(CleanText(model), 30);
    }
    p.ModelText = p.Model[0];
}

// Number "12-34" of kind "A" gives "12-34-A" when the rule keeps separators and "1234-A" when it
// does not.
QString PaddedWriter::Key(const QString& number, const QString& kind) const {
    return mduValue::MakePartKey(number, kind, rule_.keepsSeparators);
}

QString PaddedWriter::PartLine(const StagedPart& p) const {
    return Key(p.PartNO, p.Kind) + QStringLiteral(" - ") + p.TName + QStringLiteral("   ") +
           p.ModelText;
}

QString PaddedWriter::Refusal(const StagedPart& p) const {
    // Also under a kind: the key of the kind alone would name the part of
    // that number.
    return rule_.IsBlank(p.PartNO) ? rule_.BlankReason() : QString();
}

// Only PartID, PartKey and SearchForm come from the part being added. An alternate's row therefore
// carries the names, models and prices of the staged row that named it. The name groups must be
// loaded before the first call, which FindOrAddPart sees to.
QString PaddedWriter::CellValue(const StagedPart& p, const RowPart& part, PaddedCell cell) const {
    const NameGroupRec& names = *names_;
    switch (cell) {
        case PaddedCell::Zero:
            return QStringLiteral("0");
        case PaddedCell::One:
            return QStringLiteral("1");
        case PaddedCell::Empty:
            return QStringLiteral("''");
        case PaddedCell::DealerGenuine:
            return SqlText(QStringLiteral(u"แท้เบิกห้าง"));
        case PaddedCell::Genuine:
            return SqlText(QStringLiteral(u"แท้"));
        case PaddedCell::PartID:
            return SqlInt(part.partId);
        case PaddedCell::PartKey:
            return SqlText(part.key);
        case PaddedCell::SearchForm:
            return SqlText(part.searchForm);
        case PaddedCell::BrandID:
            return SqlInt(st_.BrandInfo.ID);
        case PaddedCell::BrandName:
            return SqlText(st_.BrandInfo.Name);
        case PaddedCell::ENameID:
            return SqlInt(names.ENameID);
        case PaddedCell::ChrEName:
            return SqlText(names.ChrEName);
        case PaddedCell::FEName:
            return SqlText(names.FEName);
        case PaddedCell::TNameID:
            return SqlInt(names.TNameID);
        case PaddedCell::ChrTName:
            return SqlText(names.ChrTName);
        case PaddedCell::FTName:
            return SqlText(names.FTName);
        case PaddedCell::EName:
            return SqlText(p.EName);
        case PaddedCell::TName:
            return SqlText(p.TName);
        case PaddedCell::Model:
            return SqlText(p.ModelText);
        case PaddedCell::Description:
            return SqlText(p.Description);
        case PaddedCell::Import:
            return SqlText(p.Import);
        case PaddedCell::Price:
            return SqlMoney(p.Price);
        case PaddedCell::DisPrice:
            return SqlText(p.DisPrice);
        case PaddedCell::Sale:
            return SqlMoney(p.Sale);
        case PaddedCell::DisSale:
            return SqlText(p.DisSale);
        case PaddedCell::TodayNo:
            return SqlInt(todayNo_);
    }
    // Every cell kind returns above; this covers only a value outside the enumeration.
    return QStringLiteral("''");
}

void PaddedWriter::InsertRow(const QString& table, const StagedPart& p, const RowPart& part,
                             const std::vector<PaddedCell>& cells) {
    ExecuteMain(st_, InsertByPosition(table, cells,
                                      [&](PaddedCell cell) { return CellValue(p, part, cell); }));
}

void PaddedWriter::RequireColumnCounts() {
    // The check waits for the first part that has to be added, so a call that finds all its parts
    // never makes it. The flag is set only once every table has passed.
    if (columnsChecked_) {
        return;
    }
    RequireColumnCount(st_, member_, tables_.parts, layout_.partRow.size());
    RequireColumnCount(st_, member_, tables_.alternates, layout_.altRow.size());
    if (!layout_.barCodeRow.empty()) {
        RequireColumnCount(st_, member_, tables_.barCodes, layout_.barCodeRow.size());
    }
    columnsChecked_ = true;
}

int32_t PaddedWriter::FindOrAddPart(const StagedPart& p, const QString& number,
                                    const QString& kind) {
    // The part and its alternates are looked up by the form FPartNO stores,
    // so a key written in this pass is found again by the next slot naming
    // it.
    if (const std::optional<int32_t> found =
            FindPartId(st_, QStringLiteral("Select ") + QStringLiteral("PartID ") +
                                QStringLiteral("From ") + tables_.parts + QStringLiteral(" ") +
                                QStringLiteral("Where ") + rule_.Condition(kind, number))) {
        // A part already in the catalogue is returned as it is; its rows, prices and model links
        // are not touched here.
        return *found;
    }
    RowPart part{Key(number, kind), rule_.SearchForm(number, kind), 0};
    part.partId = DrawPartId(st_, tables_.partCounter, part.key);
    // Looked up at most once per staged row, and only when something must be added; the part and
    // its alternates then share the result.
    if (!names_) {
        names_ =
            FindNameGroups(st_, tables_.parts, p.GroupEName, p.GroupTName, WrittenName::Cleaned);
    }
    RequireColumnCounts();
    if (!layout_.barCodeRow.empty()) {
        InsertRow(tables_.barCodes, p, part, layout_.barCodeRow);
    }
    InsertRow(tables_.parts, p, part, layout_.partRow);
    InsertRow(tables_.alternates, p, part, layout_.altRow);
    if (layout_.linksModels) {
        LinkPartModels(st_, part.partId, p.Model);
    }
    return part.partId;
}

void PaddedWriter::Write(const StagedPart& p) {
    // Drops the previous row's name groups, which would otherwise be written into this row's
    // parts.
    names_.reset();
    const QString key = Key(p.PartNO, p.Kind);
    const int32_t partId = FindOrAddPart(p, p.PartNO, p.Kind);
    std::array<int32_t, 5> altIds{};
    bool anyAlternate = false;
    for (size_t k = 0; k < p.Alt.size(); ++k) {
        const AltPair& a = p.Alt[k];
        // A slot without a number names no part, whatever its kind.
        if (rule_.IsBlank(a.AltNO)) {
            continue;
        }
        // A slot that names the part itself is skipped and its place in altIds stays 0. Without
        // kept separators, "12-34" and "1234" of the same kind share one key, so the second
        // spelling does not count as an alternate.
        if (TrimBlanks(Key(a.AltNO, a.AKind)) != TrimBlanks(key)) {
            altIds[k] = FindOrAddPart(p, a.AltNO, a.AKind);
            anyAlternate = anyAlternate || altIds[k] != 0;
        }
    }
    // One alternate with a PartID other than 0 is enough for a group. If all slots are blank or
    // repeat the part's own key, the part gets its lone row instead.
    if (anyAlternate) {
        RebuildAltGroup(st_, partId, altIds);
    } else if (partId > 0) {
        WriteLoneRow(st_, partId);
    }
}

}  // namespace insert
