#pragma once

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/CatalogueProfile.h"
#include "core/PriceRow.h"
#include "core/WorkArray.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Currency.h"
#include "platform/ado/Recordset.h"

class QCheckBox;
class QLineEdit;
class QRadioButton;
class QWidget;
namespace forms {
class FlexGrid;
}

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

// The controls of the window that the procedures read and write.
struct WindowControls {
    QWidget* window = nullptr;
    QRadioButton* optAccess = nullptr;
    QRadioButton* optSQL = nullptr;
    QLineEdit* txtDataVantoria = nullptr;
    QLineEdit* txtServer = nullptr;
    QLineEdit* txtuid = nullptr;
    QLineEdit* txtpwd = nullptr;
    QLineEdit* txtdbq = nullptr;
    QLineEdit* txtPriceList = nullptr;
    QLineEdit* txtQTY = nullptr;
    QLineEdit* txtPartNO = nullptr;
    QCheckBox* chkCreateTable = nullptr;
    QCheckBox* chkLikelAt = nullptr;
    forms::FlexGrid* msgDetail = nullptr;
};

// The state the procedures of the window share. It lives as long as the
// window; the connections and recordsets are created on first use, and a
// released one is created afresh at its next use.
class FormState {
  public:
    explicit FormState(WindowControls controls) : ui(controls) {}
    FormState(const FormState&) = delete;
    FormState& operator=(const FormState&) = delete;

    ado::Connection& cnPriceList() { return Use(cnPriceList_); }
    ado::Connection& cnADO2() { return Use(cnADO2_); }
    ado::Recordset& rsPriceList() { return Use(rsPriceList_); }
    ado::Recordset& rsADO2() { return Use(rsADO2_); }
    ado::Recordset& rsADO2Inner() { return Use(rsADO2Inner_); }
    // Drops the Vantoria connection object (closing it first when open), so
    // that the next use creates a new one.
    void ReleaseMainDb();

    const WindowControls ui;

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
    // Today as yyyymmdd with the Buddhist-era year, taken once per load pass.
    int32_t TodayNo = 0;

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
