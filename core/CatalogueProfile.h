#pragma once

#include <QString>
#include <cstdint>

#include "core/RunTables.h"

// What a schema version of the Vantoria database means to the program: which
// tables hold the brand's catalogue and how they keep its alternate groups,
// how a part is found there, which columns carry its prices and texts, and
// which members update and insert its parts. The profiles are listed once,
// in app/CatalogueProfiles.cpp; the run keeps the profile of the checked
// version in FormState, and no other code compares version texts.

class AltGroupLayout;
class FormState;
struct PriceRow;
namespace insert {
struct InsertionMember;
}

// How a part is found in the catalogue.
enum class PartKey : uint8_t {
    // By Kind and PartNO (PartNO alone for a blank kind).
    KindAndPartNO,
    // By Kind and FPartNO, the number without blanks, "/" and "-" (FPartNO
    // alone for a blank kind).
    KindAndFPartNO,
    // By FPartNO alone, the cleaned number followed by the cleaned kind.
    PaddedKey,
};

// The search texts a part row carries beside its names.
enum class NameSearchTexts : uint8_t {
    // IndTName, the Thai sort form of TName.
    IndTName,
    // EFind and TFind: each name, two blanks and the model text.
    FindTexts,
};

// How the parts of one brand are found in its part table: the profile's key
// and, in the zero-padded catalogue, whether the brand's keys keep their
// separators. The update, the insertion and the check find a part by number
// and kind through it, and the zero-padded insertion stores the search form
// it gives, so that all of them use one text for one part.
struct PartKeyRule {
    PartKey key = PartKey::KindAndPartNO;
    bool keepsSeparators = false;

    // The text the part table holds for a number and kind in the column the
    // part is found by: the number as given (PartNO), the number without
    // blanks, "/" and "-" (FPartNO, the kind compared apart), or the
    // zero-padded search form of number and kind (FPartNO, PaddedSearchKey).
    QString SearchForm(const QString& partNo, const QString& kind) const;
    // Whether a number leaves nothing to find its part by, whatever its kind:
    // in a catalogue found by FPartNO, a number whose search form is blank
    // (blanks, "/" and "-" only; in the zero-padded catalogue also "*", "'",
    // ",", control characters and runs of them). Such a number would match,
    // and be stored under, the empty key or a key of its kind alone, which
    // every other such number has too, and the real part of that kind.
    bool IsBlank(const QString& partNo) const;
    // The condition (without "Where") that finds the part of a kind and
    // number: Kind and PartNO, or Kind and FPartNO (the number alone for a
    // blank kind); in the zero-padded catalogue FPartNO against the search
    // form of number and kind, with no Kind condition.
    QString Condition(const QString& kind, const QString& partNo) const;
    // Why an item or a staged part whose number is blank is given up.
    QString BlankReason() const;
};

// An existing-part update member: one price-list item.
struct UpdateMember {
    const char* name;
    int16_t (*run)(FormState& st, const PriceRow& item);
};

struct CatalogueProfile {
    QString version;
    // The family: how the brand's tables are named (RunTables).
    CatalogueTables tables = CatalogueTables::PerBrand;
    // How the family keeps alternate groups (links/AltGroupLayout.h).
    const AltGroupLayout* groups = nullptr;
    // Whether the brand look-up tries, after the brand's name, its name
    // followed by "_U" and then the name its rules fall back to
    // (BrandProfile::brandRowFallback).
    bool brandNameFallbacks = false;
    PartKey key = PartKey::KindAndPartNO;
    // The catalogue columns of the two prices, written and compared.
    QString priceColumn = QStringLiteral("Price");
    QString saleColumn = QStringLiteral("Sale");
    NameSearchTexts nameTexts = NameSearchTexts::IndTName;
    // Whether the update writes DisPrice and DisSale of a matched part.
    bool updateWritesDiscounts = false;
    // The members; null while this build does not have them.
    const UpdateMember* update = nullptr;
    const insert::InsertionMember* insert = nullptr;
    // The values part of the Alt<B> placeholder row written after every
    // insertion call; empty where nothing is tidied (the zero-padded tables).
    QString placeholderValues;
    // Whether the part keys of a brand whose rules say so
    // (BrandProfile::keysKeepSeparators) keep the blanks, "/" and "-" of
    // number and kind in the zero-padded catalogue, and the update writes
    // that brand's part numbers back as given.
    bool brandKeysMayKeepSeparators = false;

    bool IsPadded() const { return tables != CatalogueTables::PerBrand; }
    // The names of a brand's tables.
    RunTables Tables(int32_t brandId) const { return RunTables::Of(tables, brandId); }
    // The brand's code in the table names: the BrandID in decimal, or padded
    // to two or three digits ("" when it has more digits than the code).
    QString TableCode(int32_t brandId) const { return TableCodeOf(tables, brandId); }
    // The brand's part table: Pta<B>, Pta_<NN> or Pta_<NNN>.
    QString PartTable(int32_t brandId) const { return Tables(brandId).parts; }
    // Whether the part keys of the brand keep their separators.
    bool KeysKeepSeparators(const QString& brandName) const;
    // How the parts of the brand are found.
    PartKeyRule KeyRule(const QString& brandName) const {
        return {key, KeysKeepSeparators(brandName)};
    }
};

// The rule by which the run's brand finds its parts.
PartKeyRule RunKeyRule(const FormState& st);

// Why an item or a staged part whose number is blank is given up in a
// catalogue found by Kind and FPartNO.
QString BlankKeyReason();
