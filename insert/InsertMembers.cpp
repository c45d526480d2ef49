/*
 * Defines the constant entries that tie the name of an insertion member to the Begin of its writer
 * and to its own item in rows. Control is meant to enter through the Begin pointer, and the rows
 * pointer tells the entries of one writer apart. An entry uses either the third or the fourth
 * place for its rows, depending on the writer.
 */
#include "insert/InsertMembers.h"

#include "insert/PaddedRows.h"
#include "insert/PaddedWriter.h"
#include "insert/PartRows.h"
#include "insert/PerBrandWriter.h"

namespace insert {

// The values are matched by position, so their order must follow the fields of InsertionMember.
// The text repeats the variable's name and has to be changed with it.
const InsertionMember InsertNewPartsVer31Sql{"InsertNewPartsVer31Sql", &PerBrandWriter::Begin,
                                             &rows::Ver31Sql};
const InsertionMember InsertNewPartsV31{"InsertNewPartsV31", &PerBrandWriter::Begin, &rows::V31};
const InsertionMember InsertNewPartsV33{"InsertNewPartsV33", &PerBrandWriter::Begin, &rows::V33};
const InsertionMember InsertNewPartsV34{"InsertNewPartsV34", &PerBrandWriter::Begin, &rows::V34};
const InsertionMember InsertNewPartsV42{"InsertNewPartsV42", &PerBrandWriter::Begin, &rows::V42};
const InsertionMember InsertNewPartsV43{"InsertNewPartsV43", &PerBrandWriter::Begin, &rows::V43};
const InsertionMember InsertNewPartsV45{"InsertNewPartsV45", &PerBrandWriter::Begin, &rows::V45};
const InsertionMember InsertNewPartsV46{"InsertNewPartsV46", &PerBrandWriter::Begin, &rows::V46};
// These entries share PerBrandWriter::Begin with the ones above; just the name and the rows
// differ.
const InsertionMember InsertNewPartsP43{"InsertNewPartsP43", &PerBrandWriter::Begin, &rows::P43};
const InsertionMember InsertNewPartsP44{"InsertNewPartsP44", &PerBrandWriter::Begin, &rows::P44};
const InsertionMember InsertNewPartsP45{"InsertNewPartsP45", &PerBrandWriter::Begin, &rows::P45};
const InsertionMember InsertNewPartsP46{"InsertNewPartsP46", &PerBrandWriter::Begin, &rows::P46};
const InsertionMember InsertNewPartsP48{"InsertNewPartsP48", &PerBrandWriter::Begin, &rows::P48};
const InsertionMember InsertNewPartsP49{"InsertNewPartsP49", &PerBrandWriter::Begin, &rows::P49};
const InsertionMember InsertNewPartsP52{"InsertNewPartsP52", &PerBrandWriter::Begin, &rows::P52};
const InsertionMember InsertNewPartsP61{"InsertNewPartsP61", &PerBrandWriter::Begin, &rows::P61};
const InsertionMember InsertNewPartsP64{"InsertNewPartsP64", &PerBrandWriter::Begin, &rows::P64};
// The padded rows belong in the fourth place, so nullptr has to fill the third one.
const InsertionMember InsertNewPartsP66{"InsertNewPartsP66", &PaddedWriter::Begin, nullptr,
                                        &rows::P66};
const InsertionMember InsertNewPartsP68{"InsertNewPartsP68", &PaddedWriter::Begin, nullptr,
                                        &rows::P68};

}  // namespace insert
