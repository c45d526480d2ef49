/*
 * Turns a catalogue profile into table names and search conditions, so that callers need not know
 * how a version names its tables or keys its parts. The table scheme decides the name and the part
 * key decides the condition, independently of each other.
 */
#include "core/CatalogueProfile.h"

#include "core/FormState.h"
#include "core/mduValue.h"
#include "platform/ado/SqlLiteral.h"

QString CatalogueProfile::TableCode(int32_t brandId) const {
    switch (tables) {
        case CatalogueTables::PerBrand:
            // Leaves the switch for the plain decimal code below. Brand 7 gives "7" here, "07"
            // with Padded2 and "007" with Padded3, hence the part tables Pta7, Pta_07 and Pta_007.
            break;
        case CatalogueTables::Padded2:
            return mduValue::Pad2(brandId);
        case CatalogueTables::Padded3:
            return mduValue::Pad3(brandId);
    }
    return QString::number(brandId);
}

QString CatalogueProfile::PartTable(int32_t brandId) const {
    return (IsPadded() ? QStringLiteral("Pta_") : QStringLiteral("Pta")) + TableCode(brandId);
}

QString BrandTableCode(const FormState& st) {
    const CatalogueProfile& p = st.Profile();
    return p.IsPadded() ? p.TableCode(st.BrandInfo.ID) : QString();
}

bool CatalogueProfile::IsBlankKey(const QString& partNo) const {
    return key == PartKey::KindAndFPartNO && mduValue::RemoveSeparators(partNo).isEmpty();
}

QString BlankKeyReason() {
    return QStringLiteral(u"เลขอะไหล่มีแต่ช่องว่าง \"/\" หรือ \"-\" จึงไม่มี FPartNO ให้ค้นหา");
}

QString PartKeyCondition(PartKey key, const QString& kind, const QString& partNo) {
    if (key == PartKey::PaddedKey) {
        // Number "AB-12/3" and kind "K" are searched as the single key "AB123K".
        return QStringLiteral("FPartNO = ") + ado::SqlText(mduValue::PaddedSearchKey(partNo, kind));
    }
    const QString number =
        key == PartKey::KindAndFPartNO
            ? QStringLiteral("FPartNO = ") + ado::SqlText(mduValue::RemoveSeparators(partNo))
            : QStringLiteral("PartNO = ") + ado::SqlText(partNo);
    // Without a kind the number alone decides, so parts of any kind can match. Only an empty text
    // counts as blank, so the kind must arrive trimmed.
    if (kind.isEmpty()) {
        return number;
    }
    return QStringLiteral("Kind = ") + ado::SqlText(kind) + QStringLiteral(" And ") + number;
}
