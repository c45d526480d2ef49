#pragma once

#include <QString>
#include <cstdint>
#include <vector>

#include "core/PriceRow.h"

class FormState;

// An existing-part update member: one price-list item.
using UpdateMember = int16_t (*)(FormState& st, const PriceRow& item);
// A new-part insertion member: the brand's staged rows after table n.
using InsertMember = void (*)(FormState& st, int16_t tableNo);

// What one schema version runs: its update and insertion members (null while
// not built) and the placeholder row of its Alt<B> table.
struct VersionMembers {
    QString version;
    const char* updateName;
    UpdateMember update;
    const char* insertName;
    InsertMember insert;
    // The values part of the Alt<B> placeholder row, empty for the zero-padded
    // catalogue, which has no such tidy-up.
    QString placeholderValues;
};

// The 28 known versions, in the order the version check tests them.
const std::vector<VersionMembers>& VersionTable();
// The entry of a version text (trimmed, compared exactly), or null.
const VersionMembers* FindVersionMembers(const QString& dbVersion);

// Raises an error naming the version when one of its members is not built,
// so that a run stops before it writes anything.
void RequireVersionMembers(const QString& dbVersion);

// Hands one price-list item to the update member of DbVersion.
int16_t UpdatePartByVersion(FormState& st, const PriceRow& item);
// Hands the staged rows to the insertion member of DbVersion, then removes
// the rows of part 0 and writes the one placeholder row of Alt<B>. Returns 0.
int16_t InsertNewPartsByVersion(FormState& st, int16_t tableNo);

namespace testing {
// While an instance lives, every version runs the given members (a null one
// keeps the version's own), for tests of the passes around them.
class ScopedVersionMembers {
  public:
    ScopedVersionMembers(UpdateMember update, InsertMember insert);
    ~ScopedVersionMembers();
    ScopedVersionMembers(const ScopedVersionMembers&) = delete;
    ScopedVersionMembers& operator=(const ScopedVersionMembers&) = delete;
};
}  // namespace testing
