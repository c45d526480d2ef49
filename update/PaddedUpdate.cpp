#include "update/PaddedUpdate.h"

#include "core/FormState.h"
#include "core/NameGroups.h"
#include "core/RunTables.h"
#include "core/Statements.h"
#include "core/mduValue.h"
#include "links/ModelLinks.h"
#include "platform/ado/SqlLiteral.h"
#include "update/UpdateSteps.h"

namespace {

using ado::SqlInt;
using ado::SqlMoney;
using ado::SqlText;
using mduValue::TrimBlanks;

// What every group brand's body of one call writes.
struct Call {
    const PriceRow& item;
    FormState& st;
    QString modelText;
    // The part numbers are written back as given.
    bool rewritesPartNo;
};

// A count over cnADO2 through rsADO2.
int32_t CountOf(FormState& st, const QString& sql) {
    return CountOnMain(st, st.rsADO2(), sql);
}

// The group brands of a matched part in BrandTables: this brand with its
// code first, then each other brand that the BrandID of one of the part's
// alternates in this brand's tables names, once, in the order the database
// returns them. An alternate without a row in this brand's part table brings
// no brand, and its entry stays free (ID 0).
void CollectGroupBrands(FormState& st, const RunTables& own, int32_t partId) {
    const QString id = SqlInt(partId);
    const QString& groups = own.groups;
    const QString& parts = own.parts;
    const int32_t count =
        1 +
        CountOf(st, QStringLiteral("Select ") + QStringLiteral("Count(PartID) Rec_Count ") +
                        QStringLiteral("From ") + groups + QStringLiteral(" Where PartID = ") + id);
    WorkArray<IdNameRec>& brands = update::Arrays(st).BrandTables;
    brands.Reset(count);
    brands[0] = {st.BrandInfo.ID, own.code};

    ado::Recordset& rs = st.rsADO2();
    OpenOnMain(st, rs,
               QStringLiteral("Select Distinct ") + QStringLiteral("BrandID ") +
                   QStringLiteral("From ") + groups + QStringLiteral(" Inner Join ") + parts +
                   QStringLiteral(" On ") + groups + QStringLiteral(".AltID = ") + parts +
                   QStringLiteral(".PartID ") + QStringLiteral("Where ") + groups +
                   QStringLiteral(".PartID = ") + id);
    const CatalogueProfile& profile = st.Profile();
    while (!rs.Eof()) {
        const int32_t brand = rs.Fields(QStringLiteral("BrandID")).Int32();
        for (IdNameRec& entry : brands) {
            if (entry.ID == 0) {
                entry = {brand, profile.TableCode(brand)};
                break;
            }
            if (entry.ID == brand) {
                break;
            }
        }
        rs.MoveNext();
    }
    rs.Close();
}

// Why a group brand's tables cannot be written, or "" when they can: its
// BrandID has more digits than a table code holds, or the catalogue lacks
// its Pta_<cj> or Pta_Alt_<cj>. Its statements would fail, and the run with
// them at the same item on every press.
QString UnwritableBrand(FormState& st, const IdNameRec& brand, const RunTables& tables,
                        int32_t partId) {
    if (brand.Name.isEmpty()) {
        return QStringLiteral(u"BrandID %1 ไม่มีรหัสตาราง (PartID %2) ไม่ได้บันทึก")
            .arg(brand.ID)
            .arg(partId);
    }
    for (const QString& table : {tables.parts, tables.alternates}) {
        if (!MainTableExists(st, table)) {
            return QStringLiteral(u"ไม่พบตาราง %1 (PartID %2) ไม่ได้บันทึก").arg(table).arg(partId);
        }
    }
    return QString();
}

// The body for one group brand, whose tables are given: the part numbers
// where they are written back, the texts of a row the price list owns, and
// the prices.
void WriteBrand(const Call& c, const update::MatchedPartRec& row, const NameGroupRec& names,
                const RunTables& tables) {
    FormState& st = c.st;
    const PriceRow& r = c.item;
    const QString pta = QStringLiteral("Update ") + tables.parts;
    const QString alt = QStringLiteral("Update ") + tables.alternates;
    const QString doc = QStringLiteral("Update ") + tables.documents;
    const QString id = SqlInt(row.PartID);
    const QString wherePart = QStringLiteral(" Where PartID = ") + id;
    const QString whereAlt = QStringLiteral(" Where AltID = ") + id;

    if (c.rewritesPartNo) {
        const QString v = SqlText(r.PartNO);
        ExecuteMain(st, pta + QStringLiteral(" Set PartNO = ") + v + wherePart);
        ExecuteMain(st, alt + QStringLiteral(" Set AltNO = ") + v + whereAlt);
        ExecuteMain(st, doc + QStringLiteral(" Set PartNO = ") + v + wherePart);
    }
    if (row.UpRec == 0 && st.UpdateNamesFlag == 1) {
        // Each name is written with its group and its search form, so that
        // the next look-up of the same name finds this group. A name without
        // a search form is a blank name.
        if (!names.FEName.isEmpty()) {
            const QString v = SqlText(r.EName);
            ExecuteMain(st, pta + QStringLiteral(" Set ENameID = ") + SqlInt(names.ENameID) +
                                QStringLiteral(", ChrEName = ") + SqlText(names.ChrEName) +
                                QStringLiteral(", FEName = ") + SqlText(names.FEName) +
                                QStringLiteral(", EName = ") + v + wherePart);
            ExecuteMain(st, doc + QStringLiteral(" Set EName = ") + v + wherePart);
        }
        if (!names.FTName.isEmpty()) {
            const QString v = SqlText(r.TName);
            ExecuteMain(st, pta + QStringLiteral(" Set TNameID = ") + SqlInt(names.TNameID) +
                                QStringLiteral(", ChrTName = ") + SqlText(names.ChrTName) +
                                QStringLiteral(", FTName = ") + SqlText(names.FTName) +
                                QStringLiteral(", TName = ") + v + wherePart);
            ExecuteMain(st, doc + QStringLiteral(" Set TName = ") + v + wherePart);
        }
        if (!TrimBlanks(c.modelText).isEmpty()) {
            const QString v = SqlText(c.modelText);
            ExecuteMain(st, pta + QStringLiteral(" Set Model = ") + v + wherePart);
            ExecuteMain(st, doc + QStringLiteral(" Set Model = ") + v + wherePart);
        }
        if (!TrimBlanks(r.Description).isEmpty()) {
            ExecuteMain(st, pta + QStringLiteral(" Set Description = ") + SqlText(r.Description) +
                                wherePart);
        }
        if (!TrimBlanks(r.Import).isEmpty()) {
            ExecuteMain(st, pta + QStringLiteral(" Set Import = ") + SqlText(r.Import) + wherePart);
        }
    }

    if (!r.Price.IsZero()) {
        const QString v = SqlMoney(r.Price);
        ExecuteMain(st, pta + QStringLiteral(" Set Price = ") + v + wherePart);
        ExecuteMain(st, alt + QStringLiteral(" Set APrice = ") + v + whereAlt);
    }
    if (!TrimBlanks(r.DisPrice).isEmpty()) {
        ExecuteMain(st, pta + QStringLiteral(" Set DisPrice = ") + SqlText(r.DisPrice) + wherePart);
    }
    if (!r.Sale.IsZero()) {
        const QString v = SqlMoney(r.Sale);
        ExecuteMain(st, pta + QStringLiteral(" Set Sale = ") + v + wherePart);
        ExecuteMain(st, alt + QStringLiteral(" Set ASale = ") + v + whereAlt);
        ExecuteMain(st, QStringLiteral("Delete From DetailSaleRem") + wherePart +
                            QStringLiteral(" And Discount = 0 And Price > 0"));
    }
    if (!TrimBlanks(r.DisSale).isEmpty()) {
        ExecuteMain(st, pta + QStringLiteral(" Set DisSale = ") + SqlText(r.DisSale) + wherePart);
    }
}

int16_t UpdatePartPadded(FormState& st, const PriceRow& item) {
    const PartKeyRule rule = RunKeyRule(st);
    if (rule.IsBlank(item.PartNO)) {
        // "Where FPartNO = ''" would take every part without a number, and a
        // key of the kind alone the part numbered as that kind.
        st.GiveUpItem(item.Kind, item.PartNO, rule.BlankReason());
        return 0;
    }
    const RunTables own = RunTablesOf(st);
    const QString& table = own.parts;
    const QString match = QStringLiteral("Where ") + rule.Condition(item.Kind, item.PartNO);
    if (!update::InCatalogue(st, table, match)) {
        update::StageItem(st, item);
        return 0;
    }
    if (!update::ListMatchedParts(st, table, match)) {
        return 0;
    }
    const Call call{item, st, mduValue::JoinModels(item.Model),
                    st.Profile().KeysKeepSeparators(st.BrandInfo.Name)};
    update::UpdateArrays& arrays = update::Arrays(st);
    const int32_t matched = arrays.MatchedParts.Count();
    for (int32_t i = 0; i < matched; ++i) {
        const update::MatchedPartRec row = arrays.MatchedParts[i];
        LinkPartModels(st, row.PartID, item.Model);
        CollectGroupBrands(st, own, row.PartID);
        // The name groups of a row the price list owns are looked up in this
        // brand's table once, before the first body: every group brand
        // receives them, and a repeated body draws nothing.
        NameGroupRec names;
        if (row.UpRec == 0 && st.UpdateNamesFlag == 1) {
            names = FindNameGroups(st, table, item.EName, item.TName, WrittenName::AsGiven);
        }
        const int32_t brands = arrays.BrandTables.Count();
        for (int32_t j = 0; j < brands; ++j) {
            const IdNameRec brand = arrays.BrandTables[j];
            if (brand.ID <= 0) {
                continue;
            }
            // This brand's own tables hold the part; another brand's may not
            // exist. Such a brand is given up and the others are written.
            const RunTables tables = j == 0 ? own : st.Profile().Tables(brand.ID);
            if (j > 0) {
                const QString unwritable = UnwritableBrand(st, brand, tables, row.PartID);
                if (!unwritable.isEmpty()) {
                    st.GiveUpItem(item.Kind, item.PartNO, unwritable);
                    continue;
                }
            }
            update::WriteUntilPricesHold(st, item, tables.parts, row.PartID,
                                         [&] { WriteBrand(call, row, names, tables); });
        }
    }
    return 0;
}

}  // namespace

int16_t UpdatePartP66(FormState& st, const PriceRow& item) {
    return UpdatePartPadded(st, item);
}

int16_t UpdatePartP68(FormState& st, const PriceRow& item) {
    return UpdatePartPadded(st, item);
}

const UpdateMember kUpdatePartP66{"UpdatePartP66", &UpdatePartP66};
const UpdateMember kUpdatePartP68{"UpdatePartP68", &UpdatePartP68};
