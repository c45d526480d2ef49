#pragma once

#include <QString>
#include <cstdint>

#include "core/PriceRow.h"

class FormState;

// The existing-part update of the per-brand catalogue Pta<B>: one price-list
// item either updates every catalogue row it matches or, when none matches, is
// staged in PriceList for the new-part insertion.
//
// The members share one flow; what differs from one schema family to the next
// is data (UpdateVariant).

// How many times the staging insert, or the body of a matched row, runs before
// the item or the row is given up and listed after the run.
inline constexpr int kUpdateTries = 3;

// When the DisPrice and DisSale texts of an item reach Pta<B>.
enum class DiscountTexts {
    // Only under "P.46 (Bar)", "P.47001 (Bar)", "P.61 (Bar)", "P.62 (Bar)" and
    // "D.47 (Bar)", by the trimmed DbVersion.
    DiscountVersions,
    // Whenever they are not blank.
    Always,
    // Never.
    Never,
};

// The differences of one update member from the reference flow.
struct UpdateVariant {
    // The Pta<B> columns of the two prices, written and compared by the check.
    QString priceColumn = QStringLiteral("Price");
    QString saleColumn = QStringLiteral("Sale");
    DiscountTexts discounts = DiscountTexts::DiscountVersions;
};

// Runs the update flow for one item. Always returns 0.
int16_t UpdatePartWith(FormState& st, const PriceRow& item, const UpdateVariant& variant);

// The reference member: every version without a member of its own.
int16_t UpdatePartStd(FormState& st, const PriceRow& item);
// "P.61 (Bar)": the reference flow, writing the discount texts whenever set.
int16_t UpdatePartP61(FormState& st, const PriceRow& item);

// True when the trimmed version is one whose Pta<B> takes DisPrice and DisSale
// from the reference member.
bool WritesDiscountTexts(const QString& dbVersion);
