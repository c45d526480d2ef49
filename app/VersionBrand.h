#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

class FormState;

// The schema versions the program knows, in the order they are tested.
const QStringList& KnownDbVersions();

// True for the zero-padded catalogue of "P.66 (Bar)" and "P.68 (Bar)".
bool IsPaddedCatalogue(const QString& dbVersion);

// Reads System.Ver into DbVersion (trimmed); 1 when it is a known version.
int16_t CheckDbVersion(FormState& st);
// Sets BrandInfo.ID to the brand's number, or 0 when it is not found.
void FindBrandID(FormState& st);
void FindBrandIDStd(FormState& st);
void FindBrandIDPta(FormState& st);
