#pragma once

#include <QString>
#include <vector>

class QWidget;

namespace forms {

enum class MsgIcon { None, Exclamation, Question };

// Shows a message box with the program's title and one OK button, and waits
// for it to be answered.
void MsgBox(QWidget* parent, const QString& text, MsgIcon icon);

// The program's title on every message box.
QString MsgBoxTitle();

struct RecordedMessage {
    QString title;
    QString text;
    MsgIcon icon;
};

// While an instance lives, message boxes are not shown: each is recorded and
// answered with OK at once.
class ScopedMessageRecorder {
  public:
    ScopedMessageRecorder();
    ~ScopedMessageRecorder();
    ScopedMessageRecorder(const ScopedMessageRecorder&) = delete;
    ScopedMessageRecorder& operator=(const ScopedMessageRecorder&) = delete;

    const std::vector<RecordedMessage>& Messages() const { return messages_; }
    void Clear() { messages_.clear(); }

  private:
    friend void MsgBox(QWidget*, const QString&, MsgIcon);
    std::vector<RecordedMessage> messages_;
    ScopedMessageRecorder* previous_;
};

}  // namespace forms
