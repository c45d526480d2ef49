#pragma once

#include <QString>
#include <vector>

struct GiveUp;

class FormState;

enum class UpDateOutcome {
    Finished,  // the transfer ran to its end
    Refused,   // a check before the transfer stopped it with its message
    Failed,    // an error ended the run with the failure message
    Stopped,   // the window was closed during the run
};

// What the window's load gives the run state: the brand of this build and
// the names flag, set to 1.
void LoadRunState(FormState& st);

// One press of "UpDate" on the settings the window copied into the state:
// checks the two paths, opens both connections, checks the schema version and
// the brand, runs the transfer and reports the outcome through the state's
// sink. The window sets the busy pointer and disables the button around it.
UpDateOutcome RunUpDateCommand(FormState& st);

// The message that lists the items a run gave up on: how many, and the first 20.
QString GiveUpReport(const std::vector<GiveUp>& giveUps);
