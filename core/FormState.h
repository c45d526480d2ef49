#pragma once

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/CatalogueProfile.h"
#include "core/PriceRow.h"
#include "core/RunSettings.h"
#include "core/WorkArray.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Currency.h"
#include "platform/ado/Recordset.h"

class RunSink;

// A number with a name: a brand and its BrandID, or a brand and its table code.
struct IdNameRec {
    int32_t ID = 0;
    QString Name;
};

// One catalogue row that a price-list item matches.
struct MatchedPartRec {
    int16_t UpRec = 0;
    int32_t PartID = 0;
};

// A key of the price-list work table.
struct KindPartPair {
    QString Kind;
    QString FPartNew;
};

// A row of a duplicated key below its top price.
struct DuplicateRow {
    QString Kind;
    QString FPartNew;
    ado::Currency Price;
};

// An item that a run gave up on after its retries, reported after the run.
struct GiveUp {
    QString Kind;
    QString PartNO;
    QString Table;
    QString Reason;
};

// The state the procedures of a run share. The window owns it for its
// lifetime; it holds no widget: the run reads the settings copied at the
// press and shows its progress through the sink. The connections and
// recordsets are created on first use, and a released one is created afresh
// at its next use.
class FormState {
  public:
    explicit FormState(RunSink& sink) : sink_(sink) {}
    FormState(const FormState&) = delete;
    FormState& operator=(const FormState&) = delete;

    // Where the run shows its progress, findings and messages.
    RunSink& Sink() const { return sink_; }

    ado::Connection& cnPriceList() { return Use(cnPriceList_); }
    ado::Connection& cnADO2() { return Use(cnADO2_); }
    ado::Recordset& rsPriceList() { return Use(rsPriceList_); }
    ado::Recordset& rsADO2() { return Use(rsADO2_); }
    ado::Recordset& rsADO2Inner() { return Use(rsADO2Inner_); }
    // Drops the Vantoria connection object (closing it first when open), so
    // that the next use creates a new one.
    void ReleaseMainDb();

    // The window's settings as the press copied them.
    RunSettings settings;

    QString strSQL;
    IdNameRec BrandInfo;
    int16_t UpdateNamesFlag = 0;
    QString DbVersion;
    // The profile of DbVersion, set with it when the version is checked.
    const CatalogueProfile* profile = nullptr;
    // The profile of DbVersion; raises when no version was checked.
    const CatalogueProfile& Profile() const;

    WorkArray<int32_t> AltGroupIDs;
    WorkArray<int32_t> GroupMemberIDs;
    WorkArray<int32_t> FacIDs;
    WorkArray<int16_t> TableNos;
    WorkArray<int16_t> RawTableNos;
    WorkArray<int16_t> LastTableNos;
    WorkArray<IdNameRec> BrandTables;
    WorkArray<MatchedPartRec> MatchedParts;
    WorkArray<KindPartPair> KindPartPairs;
    WorkArray<DuplicateRow> DuplicateRows;
    // The rows of a price list that a preparation pass holds in memory.
    WorkArray<PriceRow> RawRows;

    // The price-list table being loaded, as the give-up report names it: the
    // table number as text, or "All" during the pass over PriceListAll.
    QString CurrentTableLabel;
    // The items given up during the current run.
    std::vector<GiveUp> GiveUps;
    // Lists an item given up, with the table being loaded.
    void GiveUpItem(const QString& kind, const QString& partNo, const QString& reason) {
        GiveUps.push_back({kind, partNo, CurrentTableLabel, reason});
    }
    // The price-list row being handled, as the error output names it when
    // the run fails: its table, kind and part number; empty between passes.
    QString RowInHand;

  private:
    RunSink& sink_;

    template <typename T>
    static T& Use(std::unique_ptr<T>& p) {
        if (!p) {
            p = std::make_unique<T>();
        }
        return *p;
    }

    // Recordsets are declared after the connections, so that they go first.
    std::unique_ptr<ado::Connection> cnPriceList_;
    std::unique_ptr<ado::Connection> cnADO2_;
    std::unique_ptr<ado::Recordset> rsPriceList_;
    std::unique_ptr<ado::Recordset> rsADO2_;
    std::unique_ptr<ado::Recordset> rsADO2Inner_;
};
