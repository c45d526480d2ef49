#pragma once

class FormState;

// The whole transfer once both connections are open and the version and the
// brand are known.
void RunTransfer(FormState& st);
