#pragma once

#include <cstdint>

#include "insert/PartRows.h"

class FormState;

namespace insert {

// Empties the brand's staged rows into the per-brand catalogue Pta<B> and
// Alt<B>, one transaction per staged row, lowest PartNO first: the part and
// each alternate number are found or created with their rows, linked into one
// alternate group (or given the lone AltG<B> row), and the staged row is
// deleted before the commit. tableNo only appears in the status line.
//
// Reopens cnADO2 at the start and leaves it open. Before its first insert the
// call checks that Pta<B> and Alt<B> have as many columns as the layout
// writes. An error leaves the call at once with the current row's transaction
// open, for the command's failure handling to roll back: a failed statement,
// a counter that gives no PartID, a layout that does not fit the tables, or a
// staged row that its delete did not remove.
void RunInsertion(FormState& st, int16_t tableNo, const PartRowLayout& layout);

}  // namespace insert
