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

// The search form a name is filed under, by both writers: CleanPartNo of the
// name cleaned by CleanText, from the name as the price list or the staged
// row gives it. The insertion has always stored this form. It is "" for a
// blank name and for a name of separators and punctuation only ("-", "*",
// "'", "/", ","), which is no name to file.
QString NameSearchForm(const QString& name);

// What the writer puts in the name columns: the name cleaned by CleanText
// (the insertion), or the name as given (the update). The first sort
// character is taken from that text.
enum class WrittenName : uint8_t { Cleaned, AsGiven };

// The name groups of a pair of names in the part table Pta_<code>, the
// English half first;
// eName and tName are the names as given, before any cleaning. For each name
// whose search form (NameSearchForm) is not empty: its first sort character
// (the first character of ThaiSortFormByVowel of the text written, trimmed,
// so a leading Thai vowel gives the character behind it), its search form,
// and the group number of the first row of Pta_<code> whose search form
// column holds that form, or a new number of the counter when no row does. A
// name without a search form gives 0 and empty texts, looks nothing up and
// draws nothing: it is a blank name.
//
// Looks up through rsADO2, which must be closed and is closed on return, and
// draws inside the caller's transaction when one is open. A counter that gives
// no number raises: the name would be filed under a group 0.
NameGroupRec FindNameGroups(FormState& st, const QString& partTable, const QString& eName,
                            const QString& tName, WrittenName written);
