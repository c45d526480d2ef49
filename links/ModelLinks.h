#pragma once

#include <QString>
#include <array>
#include <cstdint>

class FormState;
struct IdNameRec;

// Vehicle-model links of the zero-padded catalogue, in three tables shared by
// all brands:
//  - Pta_ModelID (0, BrandID, ModelID, brand name and model, FBModel, model,
//    "", 0): one row per brand and model; FBModel, the search key, holds
//    CleanPartNo of the brand name followed by the model;
//  - Pta_BrandCar (PartID, BrandID, ModelID, brand name, model): a part linked
//    to a brand's model, ModelID 0 and an empty model for a part without any;
//  - Pta_Model (PartID, ModelID).
// None opens a transaction: they run inside the caller's, and every error
// rises to the caller. New ModelIDs come from the counter "ModelID"; a counter
// that gives no number is an error, never a ModelID 0.

// Links the part to each non-blank model of the twelve, stored as passed.
// When all twelve are blank: one Pta_BrandCar row (PartID, B, 0, name, "")
// unless the part has any, and one Pta_Model row (PartID, 0) unless it has
// any. Always returns 0; rsADO2 is closed on return.
int16_t LinkPartModels(FormState& st, int32_t partId, const std::array<QString, 12>& models);

// 1 when Pta_ModelID holds the model whose key text (brand name followed by
// the model) is given, with rsADO2 left open on its row (field ModelID); else
// 0 with rsADO2 closed.
int16_t FindModelID(FormState& st, const QString& keyText);

// 1 when Pta_BrandCar links the part to the brand's model, else 0; rsADO2 is
// closed in both cases.
int16_t PartModelLinkExists(FormState& st, int32_t partId, const IdNameRec& brand, int32_t modelId);

// The same job for one model text, which comes back as CleanText of itself and
// is stored so; it also writes the part's Pta_Model row of the model. Always
// returns 0.
int16_t LinkPartModel(FormState& st, int32_t partId, QString& model);
