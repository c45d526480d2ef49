#pragma once

// A real window offscreen, pointed at fixture databases in a temporary folder,
// for the tests of the window and of whole presses.
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <memory>
#include <vector>

#include "app/frmQuorvel.h"
#include "platform/forms/MsgBox.h"
#include "tests/support/TestRun.h"

namespace support {

// Points the window's SQL Server form at the catalogue, which the test's
// odbcinst.ini sends to the SQLite ODBC driver.
inline void UseSqlServerForm(frmQuorvel& window, const QString& catalogue) {
    window.optSQL->click();
    window.txtServer->setText(QStringLiteral("srv"));
    window.txtdbq->setText(catalogue);
}

class TestWindow : public TestFiles {
  public:
    explicit TestWindow(const TestFiles& files = TestFiles())
        : TestFiles(files), window_(std::make_unique<frmQuorvel>()) {
        window_->txtDataVantoria->setText(CataloguePath());
        window_->txtPriceList->setText(PriceListPath());
    }

    frmQuorvel& Window() { return *window_; }
    FormState& State() { return window_->State(); }

    // Presses "UpDate" with every message box recorded and answered.
    std::vector<forms::RecordedMessage> Press() {
        forms::ScopedMessageRecorder recorder;
        window_->cmdUpDate->click();
        return recorder.Messages();
    }

    // Opens both connections of the window's state on the fixture files, as
    // the command would, and sets the brand and version.
    void OpenConnections(int brandId, const QString& version, bool odbc = false) {
        support::OpenConnections(State(), PriceListPath(), CataloguePath(), brandId, version, odbc);
    }

    // From now on a press reaches the catalogue through the SQL Server form,
    // which the test's odbcinst.ini sends to the SQLite ODBC driver.
    void UseSqlServerForm() { support::UseSqlServerForm(*window_, CataloguePath()); }

  private:
    std::unique_ptr<frmQuorvel> window_;
};

// The window whose state the run works on (a member stand-in that looks at
// the window during a press).
inline frmQuorvel& WindowOf(const FormState& st) {
    return dynamic_cast<frmQuorvel&>(st.Sink());
}

inline std::vector<QString> Texts(const std::vector<forms::RecordedMessage>& messages) {
    std::vector<QString> texts;
    for (const auto& m : messages) {
        texts.push_back(m.text);
    }
    return texts;
}

}  // namespace support
