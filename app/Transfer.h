#pragma once

class FormState;

// The whole transfer once both connections are open and the version and the
// brand are known.
void RunTransfer(FormState& st);

// Makes sure the price list takes writes before the catalogue takes any: the
// run writes the price list (PriceListAll) only after it rewrote the
// catalogue, and a file found read-only, locked past the command timeout or
// otherwise refusing a write there would leave the catalogue half done.
// Writes nothing; raises RunError naming the database's refusal.
void RequirePriceListWritable(FormState& st);
