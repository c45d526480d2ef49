#include "app/Transfer.h"

#include <QCheckBox>

#include "app/Dispatch.h"
#include "app/LoadPass.h"
#include "app/Staging.h"
#include "check/PriceCheck.h"
#include "core/FormState.h"
#include "links/AltGroups.h"

void RunTransfer(FormState& st) {
    // A version whose members are not built, or a brand whose tables cannot
    // be named, stops here, before anything is written.
    RequireVersionMembers(st);
    RequireBrandTableCode(st);

    PrepareStagingTable(st);
    TransferPriceTables(st);
    CollectPriceChanges(st);
    if (HasPriceChanges(st) == 1) {
        TransferPriceListAll(st);
        ReportPriceChanges(st);
    }
    // The box is read now, not at the start of the run.
    if (st.ui.chkLikelAt->checkState() == Qt::Checked) {
        ReorganizeAltGroups(st);
    }
}
