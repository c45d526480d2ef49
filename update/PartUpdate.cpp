/*
 * Updates the catalogue from one price-list item, and supplies the staging, matching and retry
 * steps that other update flows share. An item is looked up by its key condition: without a match
 * it is parked in PriceList, otherwise its matches are listed in the shared MatchedParts array and
 * written one by one. Each row's statements run inside a loop that reads the prices back and
 * repeats the whole body until they hold or the tries run out. Failures are reported through
 * GiveUpItem, after which the flow carries on or returns 0. The look-ups share the state's
 * recordsets, so each one is closed before the next step opens it.
 */
#include "update/PartUpdate.h"

#include "core/FormState.h"
#include "core/RunTables.h"
#include "core/Statements.h"
#include "core/mduValue.h"
#include "platform/ado/SqlLiteral.h"
#include "update/UpdateSteps.h"

namespace {

using ado::SqlInt;
using ado::SqlMoney;
using ado::SqlText;
using mduValue::TrimBlanks;

// The values of one call that every statement uses.
struct Call {
    // These are references, so the state, the item and the profile must outlive the call object.
    FormState& st;
    const PriceRow& item;
    const CatalogueProfile& profile;
    RunTables tables;
    QString b;      // the BrandID in decimal
    QString k;      // the trimmed kind
    QString p;      // the trimmed part number
    QString match;  // the Where clause of the look-up, the count and the match list
};

// Opens a select on a recordset; true when it returned a row.
bool OpenHasRow(FormState& st, ado::Recordset& rs, const QString& sql) {
    // The recordset stays open whether or not a row came back, so each caller has to close it on
    // both outcomes.
    OpenOnMain(st, rs, sql);
    return !rs.Eof();
}

// What the English name's statement sets in Pta<B>: the name, behind its
// search text where the catalogue carries one.
QString EnglishNameSet(const Call& c, const QString& modelText) {
    // Both columns go into a single Set list, so the search text and the name change in the same
    // statement. Without FindTexts the English name has no companion column, unlike the Thai name
    // below.
    const QString name = QStringLiteral("EName = ") + SqlText(c.item.EName);
    if (c.profile.nameTexts == NameSearchTexts::FindTexts) {
        return QStringLiteral("EFind = ") +
               SqlText(mduValue::NameAndModel(c.item.EName, modelText)) + QStringLiteral(", ") +
               name;
    }
    return name;
}

// What the Thai name's statement sets in Pta<B>: the name, behind its search
// text or its sort form.
QString ThaiNameSet(const Call& c, const QString& modelText) {
    // A companion column is written in either case: TFind combines name and model text, while
    // IndTName is derived from the name alone. A changed model therefore reaches TFind only when a
    // Thai name is also given.
    const QString search =
        c.profile.nameTexts == NameSearchTexts::FindTexts
            ? QStringLiteral("TFind = ") + SqlText(mduValue::NameAndModel(c.item.TName, modelText))
            : QStringLiteral("IndTName = ") + SqlText(mduValue::ThaiSortForm(c.item.TName));
    return search + QStringLiteral(", TName = ") + SqlText(c.item.TName);
}

}  // namespace

namespace update {

// The look-up and the match list share this text, so both select by the same condition. The match
// argument must already begin with "Where".
QString MatchSql(const QString& table, const QString& match) {
    return QStringLiteral("Select ") + QStringLiteral("UpRec, PartID ") + QStringLiteral("From ") +
           table + QStringLiteral(" ") + match;
}

bool InCatalogue(FormState& st, const QString& table, const QString& match) {
    ado::Recordset& rs = st.rsADO2();
    const bool found = OpenHasRow(st, rs, MatchSql(table, match));
    rs.Close();
    return found;
}

// Step 2: the part is not in the catalogue, so the item is parked in the
// staging table, and read back to be sure it is there.
void StageItem(FormState& st, const PriceRow& item) {
    // The copy lets BrandID be set to the running brand, which the read-back below filters on; the
    // caller's item stays unchanged.
    PriceRow staged = item;
    staged.BrandID = st.BrandInfo.ID;
    const QString sql = QStringLiteral("Insert Into PriceList Values( ") +
                        columns::StagingTable().Values(staged) + QStringLiteral(" )");

    const QString k = TrimBlanks(item.Kind);
    QString readBack = QStringLiteral("Select ") + QStringLiteral("PartNO ") +
                       QStringLiteral("From ") + QStringLiteral("PriceList ") +
                       QStringLiteral("Where BrandID = ") + SqlInt(st.BrandInfo.ID);
    // A blank kind adds no condition, so the read-back then accepts a row of any kind with this
    // brand and part number. With kind "A" and number "12" it asks for Kind = 'A' And PartNO =
    // '12'.
    if (!k.isEmpty()) {
        readBack += QStringLiteral(" And Kind = ") + SqlText(k);
    }
    readBack += QStringLiteral(" And PartNO = ") + SqlText(TrimBlanks(item.PartNO));

    ado::Recordset& rs = st.rsADO2Inner();
    // The insert is repeated only after a read-back found nothing, so a row that is seen at once
    // is inserted once.
    for (int attempt = 1; attempt <= kUpdateTries; ++attempt) {
        ExecuteMain(st, sql);
        const bool found = OpenHasRow(st, rs, readBack);
        rs.Close();
        if (found) {
            return;
        }
    }
    st.GiveUpItem(item.Kind, item.PartNO,
                  QStringLiteral(u"บันทึกลง PriceList แล้วอ่านกลับไม่พบ %1 ครั้ง").arg(kUpdateTries));
}

// Step 3: counts the matching rows and lists them in MatchedParts. False when
// there is nothing to update.
bool ListMatchedParts(FormState& st, const QString& table, const QString& match) {
    ado::Recordset& rs = st.rsADO2();
    const QString countSql = QStringLiteral("Select ") +
                             QStringLiteral("Count(PartID) As Rec_Count ") +
                             QStringLiteral("From ") + table + QStringLiteral(" ") + match;
    // The count sizes the array before the rows are read, because the list is filled by index.
    const int32_t matched = CountOnMain(st, rs, countSql);
    if (matched <= 0) {
        return false;
    }
    WorkArray<MatchedPartRec>& parts = update::Arrays(st).MatchedParts;
    parts.Reset(matched);
    // The rows may have gone since the count. The recordset is closed here too, since the early
    // return skips the close below.
    if (!OpenHasRow(st, rs, MatchSql(table, match))) {
        rs.Close();
        return false;
    }
    int32_t filled = 0;
    // The second condition keeps the index inside the array if rows were added after the count.
    // With a count of 3 and 4 rows returned, the fourth is left out; with 2 returned, the array is
    // cut to 2.
    while (!rs.Eof() && filled < matched) {
        MatchedPartRec& m = parts[filled];
        m.UpRec = rs.Fields(QStringLiteral("UpRec")).Int16();
        m.PartID = rs.Fields(QStringLiteral("PartID")).Int32();
        ++filled;
        rs.MoveNext();
    }
    rs.Close();
    // Rows that went away between the count and the list are not handled.
    parts.Truncate(filled);
    return filled > 0;
}

}  // namespace update

namespace {

// Steps 5a to 5d for one matched row.
void WriteRow(Call& c, const update::MatchedPartRec& row, const QString& modelText) {
    // Every statement sets a fixed value rather than adjusting the old one, so the retry loop can
    // run this body again with the same result.
    FormState& st = c.st;
    const PriceRow& r = c.item;
    const QString pta = QStringLiteral("Update ") + c.tables.parts;
    const QString id = SqlInt(row.PartID);
    const QString wherePart = QStringLiteral(" Where PartID = ") + id;
    // The part table is the brand's own and needs PartID alone. MovementStock, SPG, Price and Sale
    // carry a BrandID column, and without this condition a row of another brand with the same
    // PartID would be changed as well.
    const QString wherePartBrand = wherePart + QStringLiteral(" And BrandID = ") + c.b;
    const QString whereBrandPart =
        QStringLiteral(" Where BrandID = ") + c.b + QStringLiteral(" And PartID = ") + id;

    // Only the first alternate's number is copied, and this does not depend on UpdateNamesFlag,
    // unlike the texts below.
    if (row.UpRec == 0 && !TrimBlanks(r.Alt[0].AltNO).isEmpty()) {
        ExecuteMain(st,
                    pta + QStringLiteral(" Set lAtNO = ") + SqlText(r.Alt[0].AltNO) + wherePart);
    }
    // Both conditions must hold before any text is replaced. Inside, a blank text in the item
    // skips its statements, so the stored one is kept.
    if (row.UpRec == 0 && st.UpdateNamesFlag == 1) {
        if (!TrimBlanks(r.EName).isEmpty()) {
            const QString v = SqlText(r.EName);
            ExecuteMain(st,
                        pta + QStringLiteral(" Set ") + EnglishNameSet(c, modelText) + wherePart);
            ExecuteMain(st,
                        QStringLiteral("Update MovementStock Set EName = ") + v + wherePartBrand);
            ExecuteMain(st, QStringLiteral("Update SPG Set EName = ") + v + whereBrandPart);
        }
        // The Thai name and the model also go to Price and Sale; the English name does not.
        if (!TrimBlanks(r.TName).isEmpty()) {
            const QString v = SqlText(r.TName);
            ExecuteMain(st, pta + QStringLiteral(" Set ") + ThaiNameSet(c, modelText) + wherePart);
            ExecuteMain(st,
                        QStringLiteral("Update MovementStock Set TName = ") + v + wherePartBrand);
            ExecuteMain(st, QStringLiteral("Update SPG Set TName = ") + v + whereBrandPart);
            ExecuteMain(st, QStringLiteral("Update Price Set TName = ") + v + wherePartBrand);
            ExecuteMain(st, QStringLiteral("Update Sale Set TName = ") + v + wherePartBrand);
        }
        if (!TrimBlanks(modelText).isEmpty()) {
            const QString v = SqlText(modelText);
            ExecuteMain(st, pta + QStringLiteral(" Set Model = ") + v + wherePart);
            ExecuteMain(st,
                        QStringLiteral("Update MovementStock Set Model = ") + v + wherePartBrand);
            ExecuteMain(st, QStringLiteral("Update SPG Set Model = ") + v + whereBrandPart);
            ExecuteMain(st, QStringLiteral("Update Price Set Model = ") + v + wherePartBrand);
            ExecuteMain(st, QStringLiteral("Update Sale Set Model = ") + v + wherePartBrand);
        }
        if (!TrimBlanks(r.Description).isEmpty()) {
            ExecuteMain(st, pta + QStringLiteral(" Set Description = ") + SqlText(r.Description) +
                                wherePart);
        }
        if (!TrimBlanks(r.Import).isEmpty()) {
            ExecuteMain(st, pta + QStringLiteral(" Set Import = ") + SqlText(r.Import) + wherePart);
        }
    }

    const bool discounts = c.profile.updateWritesDiscounts;
    // Prices are written whatever UpRec holds. A zero means the item brings no price, so the
    // stored one stays.
    if (!r.Price.IsZero()) {
        const QString v = SqlMoney(r.Price);
        // The column name comes from the profile, and PricesHold must compare the same column for
        // the check to mean anything.
        ExecuteMain(st, pta + QStringLiteral(" Set ") + c.profile.priceColumn +
                            QStringLiteral(" = ") + v + wherePart);
        // AltID holds the PartID of the alternate, so this updates the price wherever the part is
        // listed as an alternate of another part.
        ExecuteMain(st, QStringLiteral("Update ") + c.tables.alternates +
                            QStringLiteral(" Set APrice = ") + v +
                            QStringLiteral(" Where AltID = ") + id);
        ExecuteMain(st, QStringLiteral("Update SPG Set Price = ") + v + whereBrandPart);
    }
    if (discounts && !TrimBlanks(r.DisPrice).isEmpty()) {
        ExecuteMain(st, pta + QStringLiteral(" Set DisPrice = ") + SqlText(r.DisPrice) + wherePart);
    }
    if (!r.Sale.IsZero()) {
        ExecuteMain(st, pta + QStringLiteral(" Set ") + c.profile.saleColumn +
                            QStringLiteral(" = ") + SqlMoney(r.Sale) + wherePart);
    }
    if (discounts && !TrimBlanks(r.DisSale).isEmpty()) {
        ExecuteMain(st, pta + QStringLiteral(" Set DisSale = ") + SqlText(r.DisSale) + wherePart);
    }
}

// Step 5e: true when the row holds the prices just written (or there are
// none to check).
bool PricesHold(FormState& st, const QString& table, const PriceRow& r, int32_t partId) {
    // With nothing to compare, the caller's loop ends after its first pass.
    if (r.Price.IsZero() && r.Sale.IsZero()) {
        return true;
    }
    const CatalogueProfile& profile = st.Profile();
    QString sql = QStringLiteral("Select ") + QStringLiteral("PartID ") + QStringLiteral("From ") +
                  table + QStringLiteral(" ") + QStringLiteral("Where PartID = ") + SqlInt(partId);
    // Only prices that were written are compared. An item with Price 120 and Sale 0 adds one
    // condition, on the price column; a zero Sale must not be demanded, because the stored sale
    // price was left alone.
    if (!r.Price.IsZero()) {
        sql += QStringLiteral(" And ") + profile.priceColumn + QStringLiteral(" = ") +
               SqlMoney(r.Price);
    }
    if (!r.Sale.IsZero()) {
        sql +=
            QStringLiteral(" And ") + profile.saleColumn + QStringLiteral(" = ") + SqlMoney(r.Sale);
    }
    ado::Recordset& rs = st.rsADO2Inner();
    const bool found = OpenHasRow(st, rs, sql);
    rs.Close();
    return found;
}

}  // namespace

namespace update {

// The body may run several times, so it must be repeatable, and it must write the prices into the
// given table under this PartID. It is called before this function returns, so a lambda may
// capture the caller's locals by reference.
void WriteUntilPricesHold(FormState& st, const PriceRow& item, const QString& table, int32_t partId,
                          const std::function<void()>& body) {
    for (int attempt = 1; attempt <= kUpdateTries; ++attempt) {
        body();
        if (PricesHold(st, table, item, partId)) {
            return;
        }
    }
    // Giving up covers this one row: control returns to the caller, whose loop goes on to the next
    // match.
    st.GiveUpItem(item.Kind, item.PartNO,
                  QStringLiteral(u"ราคาใน %1 (PartID %2) ไม่ตรงกับที่บันทึก %3 ครั้ง")
                      .arg(table)
                      .arg(partId)
                      .arg(kUpdateTries));
}

}  // namespace update

int16_t UpdatePartStd(FormState& st, const PriceRow& item) {
    // The values follow the field order of the struct. The match clause stays empty until the part
    // number has passed the blank check.
    Call c{st,
           item,
           st.Profile(),
           RunTablesOf(st),
           SqlInt(st.BrandInfo.ID),
           TrimBlanks(item.Kind),
           TrimBlanks(item.PartNO),
           QString()};
    const PartKeyRule rule = RunKeyRule(st);
    if (rule.IsBlank(c.p)) {
        // Its empty key would match every other such part, and a staged row
        // of it would become a part that they all match.
        st.GiveUpItem(item.Kind, item.PartNO, rule.BlankReason());
        return 0;
    }
    c.match = QStringLiteral("Where ") + rule.Condition(c.k, c.p);

    const QString table = c.tables.parts;
    // Only a failed look-up stages the item. If the rows vanish before they are listed, the call
    // ends without staging.
    if (!update::InCatalogue(st, table, c.match)) {
        update::StageItem(st, item);
        return 0;
    }
    if (!update::ListMatchedParts(st, table, c.match)) {
        return 0;
    }
    const QString modelText = mduValue::JoinModels(item.Model);
    // This refers to the shared array that ListMatchedParts has just filled, so nothing in the
    // loop may refill it. Each row is copied before it is written.
    const WorkArray<update::MatchedPartRec>& matched = update::Arrays(st).MatchedParts;
    for (int32_t i = 0; i < matched.Count(); ++i) {
        const update::MatchedPartRec row = matched[i];
        update::WriteUntilPricesHold(st, item, table, row.PartID,
                                     [&] { WriteRow(c, row, modelText); });
    }
    return 0;
}

int16_t UpdatePartP61(FormState& st, const PriceRow& item) {
    return UpdatePartStd(st, item);
}

const UpdateMember kUpdatePartStd{"UpdatePartStd", &UpdatePartStd};
const UpdateMember kUpdatePartP61{"UpdatePartP61", &UpdatePartP61};
// These profiles run the same function as the standard one, but each keeps its own member name.
const UpdateMember kUpdatePartP45{"UpdatePartP45", &UpdatePartStd};
const UpdateMember kUpdatePartP48{"UpdatePartP48", &UpdatePartStd};
const UpdateMember kUpdatePartP49{"UpdatePartP49", &UpdatePartStd};
const UpdateMember kUpdatePartP64{"UpdatePartP64", &UpdatePartStd};
const UpdateMember kUpdatePartP65{"UpdatePartP65", &UpdatePartStd};
