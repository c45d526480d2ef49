#include "app/Dispatch.h"

#include "core/FormState.h"
#include "core/RunError.h"
#include "core/Statements.h"
#include "core/mduValue.h"
#include "insert/InsertMembers.h"
#include "platform/ado/DbError.h"
#include "platform/ado/SqlLiteral.h"
#include "update/PartUpdate.h"

namespace {

UpdateMember g_updateOverride = nullptr;
InsertMember g_insertOverride = nullptr;

const QString kFourValues = QStringLiteral(" Values( 0, '', '', 0 )");
const QString kSixValues = QStringLiteral(" Values( 0, 0, '', '', 0, 0 )");

VersionMembers Entry(const char* version, const char* updateName, UpdateMember update,
                     const char* insertName, InsertMember insert,
                     const QString& placeholder = kFourValues) {
    return {QString::fromLatin1(version), updateName, update, insertName, insert, placeholder};
}

}  // namespace

const std::vector<VersionMembers>& VersionTable() {
    static const std::vector<VersionMembers> table = {
        Entry("Ver 3.1 SQL", "UpdatePartStd", UpdatePartStd, "InsertNewPartsVer31Sql",
              InsertNewPartsVer31Sql),
        Entry("V.31", "UpdatePartStd", UpdatePartStd, "InsertNewPartsV31", InsertNewPartsV31),
        Entry("V.32", "UpdatePartStd", UpdatePartStd, "InsertNewPartsV31", InsertNewPartsV31),
        Entry("V.33", "UpdatePartStd", UpdatePartStd, "InsertNewPartsV33", InsertNewPartsV33),
        Entry("V.34", "UpdatePartStd", UpdatePartStd, "InsertNewPartsV34", InsertNewPartsV34),
        Entry("V.41", "UpdatePartStd", UpdatePartStd, "InsertNewPartsV31", InsertNewPartsV31),
        Entry("V.42", "UpdatePartStd", UpdatePartStd, "InsertNewPartsV42", InsertNewPartsV42),
        Entry("V.43", "UpdatePartStd", UpdatePartStd, "InsertNewPartsV43", InsertNewPartsV43),
        Entry("V.45", "UpdatePartStd", UpdatePartStd, "InsertNewPartsV45", InsertNewPartsV45),
        Entry("V.46 (Bar)", "UpdatePartStd", UpdatePartStd, "InsertNewPartsV46", InsertNewPartsV46),
        Entry("V.51", "UpdatePartStd", UpdatePartStd, "InsertNewPartsV31", InsertNewPartsV31),
        Entry("V.61", "UpdatePartStd", UpdatePartStd, "InsertNewPartsV31", InsertNewPartsV31),
        Entry("P.42", "UpdatePartStd", UpdatePartStd, "InsertNewPartsV31", InsertNewPartsV31),
        Entry("P.43", "UpdatePartStd", UpdatePartStd, "InsertNewPartsP43", InsertNewPartsP43),
        Entry("P.44 (Bar)", "UpdatePartStd", UpdatePartStd, "InsertNewPartsP44", InsertNewPartsP44),
        Entry("P.45 (Bar)", "UpdatePartP45", nullptr, "InsertNewPartsP45", nullptr),
        Entry("P.46 (Bar)", "UpdatePartStd", UpdatePartStd, "InsertNewPartsP46", nullptr),
        Entry("P.47001 (Bar)", "UpdatePartStd", UpdatePartStd, "InsertNewPartsP46", nullptr),
        Entry("P.48 (Bar)", "UpdatePartP48", nullptr, "InsertNewPartsP48", nullptr),
        Entry("P.49 (Bar)", "UpdatePartP49", nullptr, "InsertNewPartsP49", nullptr, kSixValues),
        Entry("P.52", "UpdatePartStd", UpdatePartStd, "InsertNewPartsP52", nullptr),
        Entry("P.61 (Bar)", "UpdatePartP61", UpdatePartP61, "InsertNewPartsP61", nullptr),
        Entry("P.62 (Bar)", "UpdatePartStd", UpdatePartStd, "InsertNewPartsP46", nullptr),
        Entry("P.64 (Bar)", "UpdatePartP64", nullptr, "InsertNewPartsP64", nullptr),
        Entry("P.65 (Bar)", "UpdatePartP65", nullptr, "InsertNewPartsP64", nullptr),
        Entry("P.66 (Bar)", "UpdatePartP66", nullptr, "InsertNewPartsP66", nullptr, QString()),
        Entry("P.68 (Bar)", "UpdatePartP68", nullptr, "InsertNewPartsP68", nullptr, QString()),
        Entry("D.47 (Bar)", "UpdatePartStd", UpdatePartStd, "InsertNewPartsP46", nullptr),
    };
    return table;
}

const VersionMembers* FindVersionMembers(const QString& dbVersion) {
    const QString v = mduValue::TrimBlanks(dbVersion);
    for (const VersionMembers& m : VersionTable()) {
        if (m.version == v) {
            return &m;
        }
    }
    return nullptr;
}

void RequireVersionMembers(const QString& dbVersion) {
    const VersionMembers* m = FindVersionMembers(dbVersion);
    if (m == nullptr || (m->update == nullptr && g_updateOverride == nullptr) ||
        (m->insert == nullptr && g_insertOverride == nullptr)) {
        throw RunError(QStringLiteral("The schema version \"%1\" is not supported by this "
                                      "build yet.")
                           .arg(mduValue::TrimBlanks(dbVersion)));
    }
}

int16_t UpdatePartByVersion(FormState& st, const PriceRow& item) {
    const VersionMembers* m = FindVersionMembers(st.DbVersion);
    if (m == nullptr) {
        // Any other text goes to the standard member.
        m = FindVersionMembers(QStringLiteral("V.31"));
    }
    const UpdateMember update = g_updateOverride != nullptr ? g_updateOverride : m->update;
    if (update == nullptr) {
        throw RunError(QStringLiteral("%1 is not available in this build.")
                           .arg(QString::fromLatin1(m->updateName)));
    }
    return update(st, item);
}

int16_t InsertNewPartsByVersion(FormState& st, int16_t tableNo) {
    const VersionMembers* m = FindVersionMembers(st.DbVersion);
    if (m != nullptr) {
        const InsertMember insert = g_insertOverride != nullptr ? g_insertOverride : m->insert;
        if (insert == nullptr) {
            throw RunError(QStringLiteral("%1 is not available in this build.")
                               .arg(QString::fromLatin1(m->insertName)));
        }
        insert(st, tableNo);
    }
    const QString placeholder = m != nullptr ? m->placeholderValues : kFourValues;
    if (placeholder.isEmpty()) {
        return 0;
    }
    const QString b = ado::SqlInt(st.BrandInfo.ID);
    ExecuteMain(st, QStringLiteral("Delete From AltG") + b + QStringLiteral(" Where PartID = 0"));
    ExecuteMain(st, QStringLiteral("Delete From Alt") + b + QStringLiteral(" Where AltID = 0"));
    ExecuteMain(st, QStringLiteral("Insert Into Alt") + b + placeholder);
    return 0;
}

namespace testing {
ScopedVersionMembers::ScopedVersionMembers(UpdateMember update, InsertMember insert) {
    g_updateOverride = update;
    g_insertOverride = insert;
}
ScopedVersionMembers::~ScopedVersionMembers() {
    g_updateOverride = nullptr;
    g_insertOverride = nullptr;
}
}  // namespace testing
