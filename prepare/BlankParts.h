#pragma once

class FormState;

// Removes from the brand's catalogue (Pta<B>, whatever the schema version)
// every part whose PartNO is '' (a Null PartNO is no blank part), one at a
// time and each in a transaction of its own on cnADO2: its Pta<B> row, its
// Alt<B> rows and its AltG<B> links in both directions. Its other rows, such as
// its FacD<B> links, stay. A part whose Pta<B> row the delete does not remove
// raises a RunError naming its PartID, with nothing of it removed.
//
// Afterwards the brand's counter "Pta<B>" in LastID is raised to the highest
// PartID left when it stands below it (or is Null); it is never lowered, so a
// removed part's number, under which rows of other tables may still stand, is
// never drawn again. An empty Pta<B> leaves the counter as it is, and a
// missing counter row is not created. Expects cnADO2 open and BrandInfo.ID
// set; shows no progress.
void DeleteBlankParts(FormState& st);
