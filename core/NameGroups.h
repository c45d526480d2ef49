#pragma once

#include <QString>
#include <cstdint>

class FormState;

// The English and Thai name groups of the zero-padded catalogue. In a brand's
// Pta_<code> every row whose name has one search form (FEName, FTName) shares
// one group number (ENameID, TNameID); new numbers come from the counters
// "ENameID" and "TNameID" of LastID, one each for all brands.
struct NameGroupRec {
    int32_t ENameID = 0;
    QString ChrEName;
    QString FEName;
    int32_t TNameID = 0;
    QString ChrTName;
    QString FTName;
};

// The name groups of a pair of names in Pta_<code>, the English half first.
// For each name that is not blank: its first sort character (the first
// character of ThaiSortFormByVowel of the trimmed name, so a leading Thai
// vowel gives the character behind it), its search form CleanPartNo(name),
// and the group number of the first row of Pta_<code> whose search form
// column holds that form, or a new number of the counter when no row does. A
// blank name gives 0 and empty texts and draws nothing.
//
// Looks up through rsADO2, which must be closed and is closed on return, and
// draws inside the caller's transaction when one is open. A counter that gives
// no number raises: the name would be filed under a group 0.
NameGroupRec FindNameGroups(FormState& st, const QString& code, const QString& eName,
                            const QString& tName);
