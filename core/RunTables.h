#pragma once

#include <QString>
#include <cstdint>

class FormState;

// The catalogue family of a schema version: how the tables of a brand are
// named.
enum class CatalogueTables : uint8_t {
    // Pta<B>, Alt<B>, AltG<B>, FacD<B>: B the BrandID in decimal.
    PerBrand,
    // Pta_<NN>, Pta_Alt_<NN>, Pta_AltG_<NN>: NN the BrandID padded to two
    // digits.
    Padded2,
    // Pta_<NNN>, Pta_Alt_<NNN>, Pta_AltG_<NNN>: padded to three.
    Padded3,
};

// The names of one brand's catalogue tables in one family, and of the tables
// the family shares between brands. Every statement of the run that names a
// catalogue table takes the name from here; the family and the BrandID make
// them all (Of), and the run keeps those of its profile and brand
// (RunTablesOf).
struct RunTables {
    CatalogueTables family = CatalogueTables::PerBrand;
    int32_t brandId = 0;
    // The brand's code in the names: the BrandID in decimal, or padded to two
    // or three digits ("" when it has more digits than the code holds, and
    // every name of the brand then ends in its prefix).
    QString code;
    QString parts;       // Pta<B>, Pta_<NN>
    QString alternates;  // Alt<B>, Pta_Alt_<NN>
    QString groups;      // AltG<B>, Pta_AltG_<NN>
    QString facilities;  // FacD<B>; "" in the zero-padded family, which keeps none
    // The work table of the reorganisation pass, shared by all brands: AltGX,
    // Pta_AltGX.
    QString groupWork;
    // The LastID counter of new PartIDs: "Pta" followed by B, or "PartID"
    // (one counter for every brand).
    QString partCounter;
    // The table that knows the brand's number, and its name column: Brand
    // and BrandName, or Pta_BrandID and BrandCar.
    QString brands;
    QString brandNames;
    // The tables of the zero-padded family shared by all brands: the bar
    // codes, the part documents and the vehicle-model links.
    QString barCodes;    // Pta_BarCode
    QString documents;   // Pta_Doc
    QString modelIds;    // Pta_ModelID
    QString brandCars;   // Pta_BrandCar
    QString partModels;  // Pta_Model

    // The names of the brand's tables in the family.
    static RunTables Of(CatalogueTables family, int32_t brandId);
};

// The brand's code in the table names of a family (see RunTables::code).
QString TableCodeOf(CatalogueTables family, int32_t brandId);

// The tables of the run: those of its profile's family for BrandInfo.ID,
// made again only when the profile's family or the BrandID changed.
const RunTables& RunTablesOf(const FormState& st);
