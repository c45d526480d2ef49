#pragma once

// The catalogue profiles as tests walk them: the versions that have a trait,
// read from the one table of profiles rather than listed again.
#include <QString>
#include <functional>
#include <vector>

#include "app/CatalogueProfiles.h"

namespace support {

// The versions whose profile has the trait, in the table's order.
inline std::vector<QString> VersionsWhere(
    const std::function<bool(const CatalogueProfile&)>& hasTrait) {
    std::vector<QString> versions;
    for (const CatalogueProfile& p : CatalogueProfiles()) {
        if (hasTrait(p)) {
            versions.push_back(p.version);
        }
    }
    return versions;
}

}  // namespace support
