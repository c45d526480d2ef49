#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

class FormState;

// Reads System.Ver into DbVersion (trimmed) and selects its catalogue profile;
// 1 when it is a known version.
int16_t CheckDbVersion(FormState& st);
// Sets BrandInfo.ID to the brand's number, or 0 when it is not found: the
// first row of the family's brand table (Brand, Pta_BrandID) under the
// brand's name; where the profile allows it, then under the name followed by
// "_U", and under the name the brand's rules fall back to.
void FindBrandID(FormState& st);
