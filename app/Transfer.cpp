#include "app/Transfer.h"

#include "app/Dispatch.h"
#include "app/LoadPass.h"
#include "app/Staging.h"
#include "check/PriceCheck.h"
#include "core/FormState.h"
#include "core/RunError.h"
#include "core/Statements.h"
#include "links/AltGroups.h"
#include "platform/ado/Connection.h"
#include "platform/ado/DbError.h"

void RequirePriceListWritable(FormState& st) {
    // A statement that changes no row, in a transaction rolled back at once:
    // it must take the file's write lock as the real delete would, waiting
    // for another writer up to the command timeout, and a file that takes no
    // writes refuses it.
    ado::ScopedTransaction probe(st.cnPriceList());
    try {
        ExecutePriceList(st, QStringLiteral("Delete From PriceListAll Where 1 = 0"));
    } catch (const ado::DbError& e) {
        throw RunError(
            QStringLiteral("The price list cannot be written, so nothing was written: ") +
                e.Message(),
            st.strSQL);
    }
}

void RunTransfer(FormState& st) {
    // A version whose members are not built, a brand whose tables cannot be
    // named, or a price list that cannot be written stops here, before
    // anything is written.
    RequireVersionMembers(st);
    RequireBrandTableCode(st);
    RequirePriceListWritable(st);

    PrepareStagingTable(st);
    TransferPriceTables(st);
    CollectPriceChanges(st);
    if (HasPriceChanges(st) == 1) {
        TransferPriceListAll(st);
        ReportPriceChanges(st);
    }
    if (st.settings.reorganizeAltGroups) {
        ReorganizeAltGroups(st);
    }
}
