/*
 * Rewrites the raw part and alternate numbers of one price row into the form its brand's rules ask
 * for. ApplyBrandRule takes the form from the brand profile and sends each number through
 * BrandForm, which either cleans it directly or hands it to one of the public formatters. PartNew
 * and FPartNew are then derived from the rewritten PartNO, so they depend on that step having run
 * first.
 */
#include "prepare/PartNumbers.h"

#include "core/BrandProfile.h"
#include "core/Characters.h"
#include "core/PriceRow.h"
#include "core/mduValue.h"

using mduValue::CleanFieldText;

namespace {

// "ABCDEFGHIJK" -> "ABCDE-FGHIJ K"; see FormatDashedPartNo.
QString Dashed(const QString& s) {
    using characters::Left;
    using characters::Mid;
    const qsizetype length = characters::Count(s);
    if (characters::At(s, 5) == QLatin1String("-")) {
        // The existing dash makes the first two groups eleven characters long, so "ABCDE-FGHIJK"
        // becomes "ABCDE-FGHIJ K". This test comes before the one for "." and "(", so a number
        // with both is still split.
        return length <= 11 ? s : Left(s, 11) + QLatin1Char(' ') + Mid(s, 11);
    }
    if (s.contains(QLatin1Char('.')) || s.contains(QLatin1Char('('))) {
        return s;
    }
    if (length <= 5) {
        return s;
    }
    if (length <= 10) {
        return Left(s, 5) + QLatin1Char('-') + Mid(s, 5);
    }
    return Left(s, 5) + QLatin1Char('-') + Mid(s, 5, 5) + QLatin1Char(' ') + Mid(s, 10);
}

// The number without blanks, or "" for a Null value.
QString WithoutBlanks(const QVariant& value) {
    return value.isNull() ? QString() : mduValue::RemoveBlanks(value.toString());
}

QString BrandForm(RawNumberForm form, const QString& raw) {
    switch (form) {
        case RawNumberForm::FieldText:
            break;
        case RawNumberForm::NoSeparators:
            return mduValue::RemoveSeparators(raw);
        case RawNumberForm::Dashed:
            return FormatDashedPartNo(CleanFieldText(raw));
        case RawNumberForm::DashedWithV:
            return FormatVPartNo(CleanFieldText(raw));
        case RawNumberForm::CleanedNoBlanks:
            return CleanRawPartNo(CleanFieldText(raw));
    }
    return CleanFieldText(raw);
}

}  // namespace

QString FormatDashedPartNo(const QVariant& value) {
    const QString s = WithoutBlanks(value);
    return s.isEmpty() ? QString() : Dashed(s);
}

QString FormatVPartNo(const QVariant& value) {
    const QString s = WithoutBlanks(value);
    // The "V" goes on after the grouping and does not count towards the first five characters:
    // "1234567" gives "V12345-67".
    return s.isEmpty() ? QString() : QLatin1Char('V') + Dashed(s);
}

QString CleanRawPartNo(const QVariant& value) {
    if (value.isNull()) {
        return QString();
    }
    return mduValue::CleanPartNo(mduValue::RemoveBlanks(value.toString()));
}

void ApplyBrandRule(const QString& brand, PriceRow& row) {
    const BrandProfile& rules = BrandProfileOf(brand);
    row.PartNO = BrandForm(rules.rawNumbers, row.PartNO);
    for (AltPair& alt : row.Alt) {
        alt.AltNO = BrandForm(rules.rawNumbers, alt.AltNO);
    }
    row.PartNew = rules.partNewDigitsOnly ? mduValue::TrimToDigits(row.PartNO)
                                          : mduValue::TrimBlanks(row.PartNO);
    row.FPartNew = mduValue::RemoveSeparators(row.PartNew);
}
