#include "insert/InsertMembers.h"

#include <QString>

#include "insert/InsertionRun.h"

namespace {
void Run(FormState& st, int16_t tableNo, const char* member) {
    insert::RunInsertion(st, tableNo, insert::PartRowLayoutOf(QString::fromLatin1(member)));
}
}  // namespace

void InsertNewPartsVer31Sql(FormState& st, int16_t tableNo) {
    Run(st, tableNo, "InsertNewPartsVer31Sql");
}
void InsertNewPartsV31(FormState& st, int16_t tableNo) {
    Run(st, tableNo, "InsertNewPartsV31");
}
void InsertNewPartsV33(FormState& st, int16_t tableNo) {
    Run(st, tableNo, "InsertNewPartsV33");
}
void InsertNewPartsV34(FormState& st, int16_t tableNo) {
    Run(st, tableNo, "InsertNewPartsV34");
}
void InsertNewPartsV42(FormState& st, int16_t tableNo) {
    Run(st, tableNo, "InsertNewPartsV42");
}
void InsertNewPartsV43(FormState& st, int16_t tableNo) {
    Run(st, tableNo, "InsertNewPartsV43");
}
void InsertNewPartsV45(FormState& st, int16_t tableNo) {
    Run(st, tableNo, "InsertNewPartsV45");
}
void InsertNewPartsV46(FormState& st, int16_t tableNo) {
    Run(st, tableNo, "InsertNewPartsV46");
}
void InsertNewPartsP43(FormState& st, int16_t tableNo) {
    Run(st, tableNo, "InsertNewPartsP43");
}
void InsertNewPartsP44(FormState& st, int16_t tableNo) {
    Run(st, tableNo, "InsertNewPartsP44");
}
