#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "core/CatalogueProfile.h"

class FormState;

// The profiles of the 28 schema versions the program knows, in the order the
// version check tests them: the one list of the versions.
const std::vector<CatalogueProfile>& CatalogueProfiles();
// The version texts, in the same order.
QStringList KnownDbVersions();
// The profile of a version text (trimmed, compared exactly), or null.
const CatalogueProfile* FindProfile(const QString& dbVersion);
// What a version text outside the list gets: the per-brand catalogue found
// by part number, the reference update, no insertion member and the
// four-value placeholder row.
const CatalogueProfile& OtherVersionProfile();

// Sets DbVersion to the trimmed text and the run's profile to its profile, or
// to OtherVersionProfile for an unknown text; true when the text is known.
bool SelectProfile(FormState& st, const QString& dbVersion);
