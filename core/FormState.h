#pragma once

#include <QString>
#include <cstdint>
#include <map>
#include <memory>
#include <typeindex>
#include <vector>

#include "core/CatalogueProfile.h"
#include "core/RunSettings.h"
#include "core/WorkArray.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"

class RunSink;

// A number with a name: a brand and its BrandID, or a brand and its table code.
struct IdNameRec {
    int32_t ID = 0;
    QString Name;
};

// An item that a run gave up on after its retries, reported after the run.
struct GiveUp {
    QString Kind;
    QString PartNO;
    QString Table;
    QString Reason;

    bool operator==(const GiveUp&) const = default;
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
    // The names of the brand's tables under the profile, as RunTablesOf
    // makes them; read them through RunTablesOf.
    mutable RunTables tables;

    // The numbers of the price-list tables, as PriceList_Count lists them:
    // read by the load pass, the change check and the preparation.
    WorkArray<int16_t> TableNos;

    // The work arrays that one subsystem alone uses, declared by that
    // subsystem (links/, update/, prepare/): created at their first use and
    // kept, as every work array is, as long as the run state.
    template <typename Arrays>
    Arrays& WorkArraysOf() {
        std::shared_ptr<void>& slot = workArrays_[std::type_index(typeid(Arrays))];
        if (!slot) {
            slot = std::make_shared<Arrays>();
        }
        return *static_cast<Arrays*>(slot.get());
    }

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
    std::map<std::type_index, std::shared_ptr<void>> workArrays_;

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
