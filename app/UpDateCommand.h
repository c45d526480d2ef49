#pragma once

#include <QString>
#include <vector>

struct GiveUp;

class FormState;
class QPushButton;

enum class UpDateOutcome {
    Finished,  // the transfer ran to its end
    Refused,   // a check before the transfer stopped it with its message
    Failed,    // an error ended the run with the failure message
    Stopped,   // the window was closed during the run
};

// One press of "UpDate": checks the two paths, opens both connections, checks
// the schema version and the brand, runs the transfer and reports the outcome.
UpDateOutcome RunUpDateCommand(FormState& st, QPushButton* cmdUpDate);

// The message that lists the items a run gave up on: how many, and the first 20.
QString GiveUpReport(const std::vector<GiveUp>& giveUps);
