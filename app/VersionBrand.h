#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

class FormState;

// Reads System.Ver into DbVersion (trimmed) and selects its catalogue profile;
// 1 when it is a known version.
int16_t CheckDbVersion(FormState& st);
// Sets BrandInfo.ID to the brand's number, or 0 when it is not found.
void FindBrandID(FormState& st);
void FindBrandIDStd(FormState& st);
void FindBrandIDPta(FormState& st);
