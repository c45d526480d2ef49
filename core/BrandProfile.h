#pragma once

#include <QString>
#include <cstdint>

// What the brand of a build means to the program, beside its name: the
// rules that hold for some brands only. The brands are listed once, in
// core/BrandProfile.cpp; the run selects its brand's rules by the brand name
// of the build (BrandInfo.Name), compared exactly, and no other code
// compares brand names.

// The search number a per-brand insertion stores beside a part number
// (MakeFindPartNo, where the catalogue is not found by FPartNO).
enum class SearchNumber : uint8_t {
    None,          // the empty text
    Isuzu,         // IsuzuFindNo
    Nissan,        // NissanFindNo
    NoSeparators,  // StripPartNo: without blanks, "/" and "-"
};

// The form a raw price list's part and alternate numbers are put into when
// the preparation builds the work table (ApplyBrandRule).
enum class RawNumberForm : uint8_t {
    FieldText,        // CleanFieldText
    NoSeparators,     // RemoveSeparators
    Dashed,           // FormatDashedPartNo of CleanFieldText
    DashedWithV,      // FormatVPartNo of CleanFieldText
    CleanedNoBlanks,  // CleanRawPartNo of CleanFieldText
};

struct BrandProfile {
    // The brand constant; empty for the rules of every brand not listed.
    QString name;
    // The price-list file the window proposes: "PriceList_" followed by the
    // brand and ".mdb" where this is empty.
    QString priceListFile;
    // The name whose Brand row stands for the brand when neither its name nor
    // its name followed by "_U" is found there; empty for none.
    QString brandRowFallback;
    // Whether the part keys of the zero-padded catalogue keep the blanks, "/"
    // and "-" of number and kind where the schema version allows it, and the
    // update writes the part numbers back as given.
    bool keysKeepSeparators = false;
    SearchNumber searchNumber = SearchNumber::None;
    RawNumberForm rawNumbers = RawNumberForm::FieldText;
    // Whether the work table's PartNew holds the part number cut to its
    // digits (TrimToDigits) rather than the trimmed number.
    bool partNewDigitsOnly = false;
    // The price-list column every pass over the price list takes the part
    // number from.
    QString partNoColumn = QStringLiteral("PartNO");
    // Whether the repairs of a raw price list rewrite the kinds "0.00" and
    // "1.00" in front of the Null fills of the names.
    bool rawKindsRewritten = false;
};

// The rules of the brand named exactly so, or those of every other brand.
const BrandProfile& BrandProfileOf(const QString& brandName);
