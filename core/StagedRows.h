#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <utility>

class FormState;

// The brand's staged rows as the queue an insertion loop works through: the
// loop counts them once, then takes the row with the lowest PartNO, handles
// it and deletes it, until none is left. Both reads work on cnADO2 and
// rsPriceList of the run state and change no row.
//
// The queue guards the loop against a row whose delete did not take: handed
// out again at once, it would come back for ever. Each loop has a queue of
// its own, and the count starts it afresh.
class StagedRowQueue {
  public:
    explicit StagedRowQueue(FormState& st) : st_(st) {}

    // The number of the brand's staged rows (counted over PartNO), 0 when
    // none.
    int32_t CountStagedParts();
    // Opens the brand's staged rows ordered by PartNO on rsPriceList: 1 with
    // rsPriceList on the first row, or 0 with it closed. Raises a RunError,
    // rsPriceList closed, when the row handed out last comes back by its kind
    // and part number: its delete did not take.
    int16_t OpenStagedParts();

  private:
    FormState& st_;
    // The kind and part number of the row the last open handed out.
    std::optional<std::pair<QString, QString>> handedOut_;
};
