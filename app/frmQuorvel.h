#pragma once

#include <QWidget>
#include <memory>

#include "core/FormState.h"
#include "core/RunSettings.h"
#include "core/RunSink.h"

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
namespace forms {
class FlexGrid;
}

// The program's one window: the settings of a transfer, the UpDate command,
// two progress lines and the result grid. It owns the state that every
// procedure of a run shares, and is the run's sink: the run's progress,
// findings and messages show on its controls.
class frmQuorvel : public QWidget, public RunSink {
    Q_OBJECT
  public:
    static constexpr int kTwipsPerPixel = 15;

    explicit frmQuorvel(QWidget* parent = nullptr);
    ~frmQuorvel() override;

    FormState& State() { return *state_; }
    bool Running() const { return running_; }
    // The settings as the fields stand, as a press copies them.
    RunSettings Settings() const;

    // The run's sink.
    void ShowStatus(const QString& text) override;
    void ShowPartLine(const QString& text) override;
    void Yield() override;
    void YieldNow() override;
    void ClearFindings() override;
    void ShowFinding(int row, const FindingCells& cells) override;
    void ShowMessage(const QString& text, MessageIcon icon) override;

    QFrame* Shape1;
    QLabel* lblBrandName;
    QFrame* Shape2;
    QRadioButton* optAccess;
    QLineEdit* txtDataVantoria;
    QRadioButton* optSQL;
    QLabel* Label4;
    QLineEdit* txtServer;
    QCheckBox* chkCreateTable;
    QLabel* Label1;
    QLineEdit* txtdbq;
    QCheckBox* chkLikelAt;
    QLabel* Label8;
    QLineEdit* txtuid;
    QLabel* Label7;
    QLineEdit* txtpwd;
    QLabel* Label5;
    QLineEdit* txtPriceList;
    QLabel* Label2;
    QLineEdit* txtQTY;
    QPushButton* cmdUpDate;
    QLabel* Label3;
    QLineEdit* txtPartNO;
    forms::FlexGrid* msgDetail;

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void BuildControls();
    void Form_Load();
    void cmdUpDate_Click();
    // Locks the settings fields while a run is in progress.
    void SetSettingsEnabled(bool enabled);

    std::unique_ptr<FormState> state_;
    bool running_ = false;
};

// Lays out the result grid: 8 columns, 30 rows and the headings of row 0.
void SetupDetailGrid(forms::FlexGrid& grid);
