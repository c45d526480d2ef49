#include "app/Dispatch.h"

#include "core/FormState.h"
#include "core/RunError.h"
#include "core/RunTables.h"
#include "core/Statements.h"
#include "insert/InsertionLoop.h"

namespace {

dispatch::testing::UpdateStandIn g_updateOverride = nullptr;
dispatch::testing::InsertStandIn g_insertOverride = nullptr;

[[noreturn]] void NotBuilt(const CatalogueProfile& p) {
    throw RunError(QStringLiteral("The schema version \"%1\" is not supported by this build yet.")
                       .arg(p.version));
}

}  // namespace

void RequireVersionMembers(const FormState& st) {
    const CatalogueProfile& p = st.Profile();
    if ((p.update == nullptr && g_updateOverride == nullptr) ||
        (p.insert == nullptr && g_insertOverride == nullptr)) {
        NotBuilt(p);
    }
}

void RequireBrandTableCode(const FormState& st) {
    const CatalogueProfile& p = st.Profile();
    if (RunTablesOf(st).code.isEmpty()) {
        throw RunError(QStringLiteral("The BrandID %1 of %2 has no table code in the schema "
                                      "version \"%3\", whose codes have %4 digits.")
                           .arg(QString::number(st.BrandInfo.ID), st.BrandInfo.Name, p.version,
                                QString::number(p.TableCode(0).size())));
    }
}

int16_t UpdatePartByVersion(FormState& st, const PriceRow& item) {
    if (g_updateOverride != nullptr) {
        return g_updateOverride(st, item);
    }
    const CatalogueProfile& p = st.Profile();
    if (p.update == nullptr) {
        NotBuilt(p);
    }
    return p.update->run(st, item);
}

int16_t InsertNewPartsByVersion(FormState& st, int16_t tableNo) {
    const CatalogueProfile& p = st.Profile();
    // A version text outside the list has no member, but is tidied.
    if (!p.version.isEmpty()) {
        if (g_insertOverride != nullptr) {
            g_insertOverride(st, tableNo);
        } else if (p.insert != nullptr) {
            insert::RunInsertion(st, tableNo, *p.insert);
        } else {
            NotBuilt(p);
        }
    }
    if (p.placeholderValues.isEmpty()) {
        return 0;
    }
    const RunTables& t = RunTablesOf(st);
    ExecuteMain(st,
                QStringLiteral("Delete From ") + t.groups + QStringLiteral(" Where PartID = 0"));
    ExecuteMain(st,
                QStringLiteral("Delete From ") + t.alternates + QStringLiteral(" Where AltID = 0"));
    ExecuteMain(st, QStringLiteral("Insert Into ") + t.alternates + p.placeholderValues);
    return 0;
}

namespace dispatch::testing {
ScopedVersionMembers::ScopedVersionMembers(UpdateStandIn update, InsertStandIn insert) {
    g_updateOverride = update;
    g_insertOverride = insert;
}
ScopedVersionMembers::~ScopedVersionMembers() {
    g_updateOverride = nullptr;
    g_insertOverride = nullptr;
}
}  // namespace dispatch::testing
