#include "platform/forms/MsgBox.h"

#include <QMessageBox>

#include "platform/forms/Yield.h"

namespace forms {

namespace {
ScopedMessageRecorder* g_recorder = nullptr;
}

QString MsgBoxTitle() {
    return QStringLiteral("Quorvel");
}

ScopedMessageRecorder::ScopedMessageRecorder() : previous_(g_recorder) {
    g_recorder = this;
}

ScopedMessageRecorder::~ScopedMessageRecorder() {
    g_recorder = previous_;
}

void MsgBox(QWidget* parent, const QString& text, MsgIcon icon) {
    // The window behind the box shows where the run stands, and the box's
    // own event loop ends the pause before it.
    ShowLineTexts();
    MarkEventsProcessed();
    if (g_recorder != nullptr) {
        g_recorder->messages_.push_back({MsgBoxTitle(), text, icon});
        return;
    }
    QMessageBox box(parent);
    box.setWindowTitle(MsgBoxTitle());
    box.setText(text);
    box.setStandardButtons(QMessageBox::Ok);
    switch (icon) {
        case MsgIcon::None:
            box.setIcon(QMessageBox::NoIcon);
            break;
        case MsgIcon::Exclamation:
            box.setIcon(QMessageBox::Warning);
            break;
        case MsgIcon::Question:
            box.setIcon(QMessageBox::Question);
            break;
    }
    box.exec();
    MarkEventsProcessed();
}

}  // namespace forms
