#pragma once

// The part-number forms of the preparation: the dashed forms of the NISSAN,
// TOYOTA and UD lists, the bare form, and the brand rule that puts a raw row's
// part and alternate numbers into its brand's form.
#include <QString>
#include <QVariant>

struct PriceRow;

// The dashed form of a part number, blanks removed: five characters, "-",
// five characters, a blank and the rest. A number whose sixth character is
// already "-" is only split after its eleventh; one holding "." or "(", or of
// five characters or fewer, stays as it is. A Null or blank value gives "".
QString FormatDashedPartNo(const QVariant& value);
// The dashed form with "V" in front; a Null or blank value gives "".
QString FormatVPartNo(const QVariant& value);
// The part number without blanks, "/", "-", apostrophes and commas: CleanPartNo
// of it with its blanks removed. A Null value gives "".
QString CleanRawPartNo(const QVariant& value);

// The brand rule of the work table. The row holds its raw PartNO and AltNO_1 to
// AltNO_5 as read; each is replaced by the form the brand's rules give
// (BrandProfile::rawNumbers of BrandInfo.Name). PartNew becomes TrimToDigits
// of PartNO where the rules say so (partNewDigitsOnly), else the trimmed
// PartNO; FPartNew is RemoveSeparators of PartNew.
void ApplyBrandRule(const QString& brand, PriceRow& row);
