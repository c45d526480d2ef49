/*
 * Links catalogue parts to vehicle models, adding a model under a new number when its key is not
 * found. Each procedure looks for a row before it inserts one, so repeating a call with the same
 * models adds no second link. A successful FindModelID leaves rsADO2 open, and TakeFoundModelID
 * must read and close it before the next look-up uses the same recordset. Inserts are by position,
 * so the order of values must match the columns of the tables.
 */
#include "links/ModelLinks.h"

#include "core/FormState.h"
#include "core/LastID.h"
#include "core/RunTables.h"
#include "core/Statements.h"
#include "core/mduValue.h"
#include "platform/ado/DbError.h"
#include "platform/ado/SqlLiteral.h"

using mduValue::TrimBlanks;

namespace {

// Opens a look-up on rsADO2; true when it found a row. Without a row rsADO2 is
// closed, with one it is left open on it.
bool Found(FormState& st, const QString& sql) {
    ado::Recordset& rs = st.rsADO2();
    OpenOnMain(st, rs, sql);
    if (rs.Eof()) {
        rs.Close();
        return false;
    }
    return true;
}

// Opens a look-up on rsADO2, closes it and tells whether it found a row.
bool Exists(FormState& st, const QString& sql) {
    // Found has already closed the recordset when there is no row, so only a hit is left to close.
    const bool found = Found(st, sql);
    if (found) {
        st.rsADO2().Close();
    }
    return found;
}

// The ModelID of the row FindModelID left open; rsADO2 is closed.
int32_t TakeFoundModelID(FormState& st) {
    // Valid only straight after FindModelID returned 1. The number is copied out before the close,
    // as the field can be read only while the row is open.
    ado::Recordset& rs = st.rsADO2();
    const int32_t modelId = rs.Fields(QStringLiteral("ModelID")).Int32();
    rs.Close();
    return modelId;
}

// A new ModelID. A counter that gives none stops the caller: a ModelID 0 would
// link every such model to "no model".
int32_t DrawModelID(FormState& st) {
    return RequireLastID(st, QStringLiteral("ModelID"), QStringLiteral("number"));
}

// The search key of a brand's model, as FindModelID compares it.
QString ModelKey(const FormState& st, const QString& model) {
    // Must stay in step with FindModelID, which cleans the same joined text. If the two differed,
    // a stored model would not be found again and each call would add it under another number.
    return mduValue::CleanPartNo(st.BrandInfo.Name + model);
}

void InsertModelRow(FormState& st, int32_t modelId, const QString& model) {
    ExecuteMain(st, QStringLiteral("Insert Into ") + RunTablesOf(st).modelIds +
                        QStringLiteral(" Values( 0, ") + ado::SqlInt(st.BrandInfo.ID) +
                        QStringLiteral(", ") + ado::SqlInt(modelId) + QStringLiteral(", ") +
                        ado::SqlText(st.BrandInfo.Name + model) + QStringLiteral(", ") +
                        ado::SqlText(ModelKey(st, model)) + QStringLiteral(", ") +
                        ado::SqlText(model) + QStringLiteral(", '', 0 )"));
}

void InsertBrandCarRow(FormState& st, int32_t partId, int32_t modelId, const QString& model) {
    ExecuteMain(st, QStringLiteral("Insert Into ") + RunTablesOf(st).brandCars +
                        QStringLiteral(" Values( ") + ado::SqlInt(partId) + QStringLiteral(", ") +
                        ado::SqlInt(st.BrandInfo.ID) + QStringLiteral(", ") + ado::SqlInt(modelId) +
                        QStringLiteral(", ") + ado::SqlText(st.BrandInfo.Name) +
                        QStringLiteral(", ") + ado::SqlText(model) + QStringLiteral(" )"));
}

// Makes no test of its own; whether the row is needed is decided by the caller.
void InsertPartModelRow(FormState& st, int32_t partId, int32_t modelId) {
    ExecuteMain(st, QStringLiteral("Insert Into ") + RunTablesOf(st).partModels +
                        QStringLiteral(" Values( ") + ado::SqlInt(partId) + QStringLiteral(", ") +
                        ado::SqlInt(modelId) + QStringLiteral(" )"));
}

// Ends right after the part's number, so that callers can append further " And ..." conditions.
QString SelectBrandCar(const FormState& st, int32_t partId) {
    return QStringLiteral("Select ") + QStringLiteral("PartID ") + QStringLiteral("From ") +
           RunTablesOf(st).brandCars + QStringLiteral(" ") + QStringLiteral("Where PartID = ") +
           ado::SqlInt(partId);
}

}  // namespace

// Cleans the key itself, so callers pass brand name and model as they are. Distinct folds several
// rows of one ModelID into one; should a key belong to different ModelIDs, the callers take the
// first row returned.
int16_t FindModelID(FormState& st, const QString& keyText) {
    const QString key = mduValue::CleanPartNo(keyText);
    return Found(st, QStringLiteral("Select Distinct ") + QStringLiteral("ModelID ") +
                         QStringLiteral("From ") + RunTablesOf(st).modelIds + QStringLiteral(" ") +
                         QStringLiteral("Where FBModel = ") + ado::SqlText(key) +
                         QStringLiteral(" "))
               ? 1
               : 0;
}

int16_t PartModelLinkExists(FormState& st, int32_t partId, const IdNameRec& brand,
                            int32_t modelId) {
    return Exists(st, SelectBrandCar(st, partId) + QStringLiteral(" And BrandID = ") +
                          ado::SqlInt(brand.ID) + QStringLiteral(" And ModelID = ") +
                          ado::SqlInt(modelId))
               ? 1
               : 0;
}

int16_t LinkPartModels(FormState& st, int32_t partId, const std::array<QString, 12>& models) {
    QString joined;
    for (const QString& m : models) {
        joined += TrimBlanks(m);
    }
    // Empty only when all twelve texts are blank; a single filled one leads to the loop below,
    // where the blank ones are skipped.
    if (TrimBlanks(joined).isEmpty()) {
        // Each table is tested by itself, so a part that has a row in just one of them gets the
        // other without doubling the first.
        if (!Exists(st, SelectBrandCar(st, partId))) {
            InsertBrandCarRow(st, partId, 0, QString());
        }
        if (!Exists(st, QStringLiteral("Select ") + QStringLiteral("PartID ") +
                            QStringLiteral("From ") + RunTablesOf(st).partModels +
                            QStringLiteral(" ") + QStringLiteral("Where PartID = ") +
                            ado::SqlInt(partId))) {
            InsertPartModelRow(st, partId, 0);
        }
        return 0;
    }
    for (const QString& model : models) {
        if (TrimBlanks(model).isEmpty()) {
            continue;
        }
        int32_t modelId = 0;
        if (FindModelID(st, st.BrandInfo.Name + model) == 1) {
            modelId = TakeFoundModelID(st);
            // Also catches a model given twice in the list: the first pass adds the model and its
            // link, the second finds both and moves on.
            if (PartModelLinkExists(st, partId, st.BrandInfo, modelId) != 0) {
                continue;
            }
        } else {
            // A number just drawn cannot be linked to the part yet, so this branch goes on to the
            // insert without testing.
            modelId = DrawModelID(st);
            InsertModelRow(st, modelId, model);
        }
        InsertBrandCarRow(st, partId, modelId, model);
    }
    return 0;
}

int16_t LinkPartModel(FormState& st, int32_t partId, QString& model) {
    // Cleaned before the blank test, the search and the inserts, so that all of them work on the
    // text the caller gets back.
    model = mduValue::CleanText(model);
    if (TrimBlanks(model).isEmpty()) {
        // The test is narrowed to the run's brand: a part linked only under another brand still
        // gets its ModelID 0 rows here, whereas LinkPartModels accepts a row of any brand.
        if (!Exists(st, SelectBrandCar(st, partId) + QStringLiteral(" And BrandID = ") +
                            ado::SqlInt(st.BrandInfo.ID))) {
            InsertBrandCarRow(st, partId, 0, QString());
            InsertPartModelRow(st, partId, 0);
        }
        return 0;
    }
    int32_t modelId = 0;
    if (FindModelID(st, st.BrandInfo.Name + model) == 1) {
        modelId = TakeFoundModelID(st);
    } else {
        modelId = DrawModelID(st);
        InsertModelRow(st, modelId, model);
    }
    if (PartModelLinkExists(st, partId, st.BrandInfo, modelId) == 0) {
        InsertBrandCarRow(st, partId, modelId, model);
    }
    // Tested apart from the link above because one row may exist without the other: LinkPartModels
    // writes no Pta_Model row for a filled model, so a part it linked earlier gets just that row
    // here.
    if (!Exists(st, QStringLiteral("Select ") + QStringLiteral("ModelID ") +
                        QStringLiteral("From ") + RunTablesOf(st).partModels + QStringLiteral(" ") +
                        QStringLiteral("Where PartID = ") + ado::SqlInt(partId) +
                        QStringLiteral(" And ModelID = ") + ado::SqlInt(modelId))) {
        InsertPartModelRow(st, partId, modelId);
    }
    return 0;
}
