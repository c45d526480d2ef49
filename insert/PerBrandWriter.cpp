#include "insert/PerBrandWriter.h"

#include <array>

#include "core/FormState.h"
#include "core/Progress.h"
#include "core/Statements.h"
#include "core/mduDate.h"
#include "core/mduValue.h"
#include "links/AltGroups.h"
#include "platform/ado/SqlLiteral.h"

namespace insert {

using ado::SqlInt;
using ado::SqlMoney;
using ado::SqlText;

std::unique_ptr<PartWriter> PerBrandWriter::Begin(FormState& st, const InsertionMember& member) {
    return std::make_unique<PerBrandWriter>(st, member);
}

PerBrandWriter::PerBrandWriter(FormState& st, const InsertionMember& member)
    : st_(st),
      member_(member),
      layout_(*member.rows),
      tables_(RunTablesOf(st)),
      rule_(RunKeyRule(st)) {
    if (layout_.Uses(Cell::TodayNo)) {
        // One date for every row of the call, also past midnight.
        todayNo_ = mduDate::TodayNumber();
    }
}

// The order matters: the model text goes into both name-and-model texts, and the fallback for an
// empty TName must come before the sort form and TNameModel, which are built from it.
void PerBrandWriter::Derive(StagedPart& p) const {
    p.ModelText = mduValue::JoinModels(p.Model);
    p.ENameModel = mduValue::NameAndModel(p.EName, p.ModelText);
    if (p.TName.isEmpty()) {
        p.TName = p.EName;
    }
    p.IndTName = mduValue::ThaiSortForm(p.TName);
    p.TNameModel = mduValue::NameAndModel(p.TName, p.ModelText);
    p.SaleDiffers = p.Price != p.Sale;
}

QString PerBrandWriter::CellValue(const StagedPart& p, const RowPart& part, Cell cell) const {
    // Keeps the staged part's own texts out of an alternate's row while the row keeps its full
    // number of positions.
    const auto mainText = [&](const QString& text) {
        return part.main ? SqlText(text) : QStringLiteral("''");
    };
    switch (cell) {
        case Cell::Zero:
            return QStringLiteral("0");
        case Cell::One:
            return QStringLiteral("1");
        case Cell::True:
            return QStringLiteral("True");
        case Cell::False:
            return QStringLiteral("False");
        case Cell::Empty:
            return QStringLiteral("''");
        case Cell::PartID:
            return SqlInt(part.partId);
        case Cell::Kind:
            return SqlText(part.kind);
        case Cell::PartNO:
            return SqlText(part.number);
        // This search form follows the profile's key and the brand name, whereas SearchKey below
        // depends on the number alone.
        case Cell::SearchNo:
            return SqlText(
                mduValue::MakeFindPartNo(st_.BrandInfo.Name, part.number, st_.Profile().key));
        case Cell::SearchKey:
            return SqlText(mduValue::RemoveSeparators(part.number));
        case Cell::KindPartNO:
            return SqlText(KindPartText(part.kind, part.number, QStringLiteral("-")));
        case Cell::AKind1:
            return mainText(p.Alt[0].AKind);
        case Cell::AltNO1:
            return mainText(p.Alt[0].AltNO);
        case Cell::Description:
            return mainText(p.Description);
        case Cell::Import:
            return mainText(p.Import);
        case Cell::MainFlag:
            return part.main ? QStringLiteral("1") : QStringLiteral("0");
        case Cell::EName:
            return SqlText(p.EName);
        case Cell::TName:
            return SqlText(p.TName);
        case Cell::IndTName:
            return SqlText(p.IndTName);
        case Cell::Model:
            return SqlText(p.ModelText);
        case Cell::ENameModel:
            return SqlText(p.ENameModel);
        case Cell::TNameModel:
            return SqlText(p.TNameModel);
        case Cell::Price:
            return SqlMoney(p.Price);
        case Cell::Sale:
            return SqlMoney(p.Sale);
        case Cell::DisPrice:
            return SqlText(p.DisPrice);
        case Cell::DisSale:
            return SqlText(p.DisSale);
        case Cell::BrandID:
            return SqlInt(st_.BrandInfo.ID);
        case Cell::SaleDiffers:
            return p.SaleDiffers ? QStringLiteral("1") : QStringLiteral("0");
        case Cell::TodayNo:
            return SqlInt(todayNo_);
    }
    // Reached only by a value outside the enumeration, since each Cell has its case above.
    return QStringLiteral("''");
}

// The rows are written by position: a table with another number of columns
// would take every value into the wrong column, or refuse the row half-way.
void PerBrandWriter::RequireColumnCounts() {
    if (columnsChecked_) {
        return;
    }
    RequireColumnCount(st_, member_, tables_.parts, layout_.partRow.size());
    RequireColumnCount(st_, member_, tables_.alternates, layout_.altRow.size());
    columnsChecked_ = true;
}

QString PerBrandWriter::LookupSql(const RowPart& part) const {
    // By FPartNO an alternate is found under any kind.
    const QString kind = part.main || rule_.key != PartKey::KindAndFPartNO ? part.kind : QString();
    return QStringLiteral("Select ") + QStringLiteral("PartID ") + QStringLiteral("From ") +
           tables_.parts + QStringLiteral(" ") + QStringLiteral("Where ") +
           rule_.Condition(kind, part.number);
}

int32_t PerBrandWriter::FindOrAddPart(const StagedPart& p, RowPart part) {
    if (const std::optional<int32_t> found = FindPartId(st_, LookupSql(part))) {
        return *found;
    }
    part.partId = DrawPartId(st_, tables_.partCounter,
                             KindPartText(part.kind, part.number, QStringLiteral("-")));
    RequireColumnCounts();
    const auto valueOf = [&](Cell cell) { return CellValue(p, part, cell); };
    ExecuteMain(st_, InsertByPosition(tables_.parts, layout_.partRow, valueOf));
    ExecuteMain(st_, InsertByPosition(tables_.alternates, layout_.altRow, valueOf));
    return part.partId;
}

QString PerBrandWriter::Refusal(const StagedPart& p) const {
    return rule_.IsBlank(p.PartNO) ? rule_.BlankReason() : QString();
}

bool PerBrandWriter::TakesAlternate(const StagedPart& p, const AltPair& a) const {
    // An alternate without a key of its own is left out; the update gives up
    // the item of that number.
    return !a.AltNO.isEmpty() && a.AltNO != p.PartNO && !rule_.IsBlank(a.AltNO);
}

void PerBrandWriter::Write(const StagedPart& p) {
    const int32_t partId = FindOrAddPart(p, {true, p.Kind, p.PartNO});
    std::array<int32_t, 5> altIds{};
    bool anyAlternate = false;
    for (size_t k = 0; k < p.Alt.size(); ++k) {
        const AltPair& a = p.Alt[k];
        if (TakesAlternate(p, a)) {
            altIds[k] = FindOrAddPart(p, {false, a.AKind, a.AltNO});
            anyAlternate = anyAlternate || altIds[k] != 0;
        }
    }
    if (anyAlternate) {
        RebuildAltGroup(st_, partId, altIds);
    } else {
        WriteLoneRow(st_, partId);
    }
}

}  // namespace insert
