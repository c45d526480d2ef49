#include "core/CatalogueProfile.h"

#include "core/BrandProfile.h"
#include "core/FormState.h"
#include "core/mduValue.h"
#include "platform/ado/SqlLiteral.h"

bool CatalogueProfile::KeysKeepSeparators(const QString& brandName) const {
    return brandKeysMayKeepSeparators && BrandProfileOf(brandName).keysKeepSeparators;
}

PartKeyRule RunKeyRule(const FormState& st) {
    return st.Profile().KeyRule(st.BrandInfo.Name);
}

QString PartKeyRule::SearchForm(const QString& partNo, const QString& kind) const {
    switch (key) {
        case PartKey::KindAndPartNO:
            break;
        case PartKey::KindAndFPartNO:
            return mduValue::RemoveSeparators(partNo);
        case PartKey::PaddedKey:
            return mduValue::PaddedSearchKey(partNo, kind, keepsSeparators);
    }
    return partNo;
}

bool PartKeyRule::IsBlank(const QString& partNo) const {
    return key != PartKey::KindAndPartNO && SearchForm(partNo, QString()).isEmpty();
}

QString BlankKeyReason() {
    return QStringLiteral(u"เลขอะไหล่มีแต่ช่องว่าง \"/\" หรือ \"-\" จึงไม่มี FPartNO ให้ค้นหา");
}

QString PartKeyRule::BlankReason() const {
    return key == PartKey::PaddedKey ? QStringLiteral(u"เลขอะไหล่ว่าง ไม่ได้บันทึก") : BlankKeyReason();
}

QString PartKeyRule::Condition(const QString& kind, const QString& partNo) const {
    const QString number = (key == PartKey::KindAndPartNO ? QStringLiteral("PartNO = ")
                                                          : QStringLiteral("FPartNO = ")) +
                           ado::SqlText(SearchForm(partNo, kind));
    // The zero-padded search form holds the kind already.
    if (key == PartKey::PaddedKey || kind.isEmpty()) {
        return number;
    }
    return QStringLiteral("Kind = ") + ado::SqlText(kind) + QStringLiteral(" And ") + number;
}
