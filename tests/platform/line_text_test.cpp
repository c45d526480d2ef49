// Progress lines given texts faster than the window paints: each shows its
// latest text whenever the window can show anything, and lays out no other.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <memory>

#include "platform/forms/MsgBox.h"
#include "platform/forms/Yield.h"

namespace {

struct Line {
    Line() {
        QObject::connect(&edit, &QLineEdit::textChanged, [this] { ++layouts; });
        edit.show();
    }
    QLineEdit edit;
    int layouts = 0;
};

TEST(LineTexts, ShownAtEventProcessingLatestOnly) {
    Line a;
    Line b;
    const forms::ScopedLineRecorder recorder(&a.edit);
    forms::YieldNow();
    for (int i = 1; i <= 100; ++i) {
        forms::SetLineText(&a.edit, QStringLiteral("row %1").arg(i));
        forms::SetLineText(&b.edit, QStringLiteral(u"แถว %1").arg(i));
    }
    EXPECT_EQ(a.edit.text(), QString()) << "nothing laid out between two paints";
    EXPECT_EQ(forms::LineText(&a.edit), QStringLiteral("row 100"));
    EXPECT_EQ(forms::LineText(&b.edit), QStringLiteral(u"แถว 100"));
    EXPECT_EQ(recorder.Texts().size(), 100);
    EXPECT_EQ(recorder.Texts().front(), QStringLiteral("row 1"));

    forms::YieldNow();
    EXPECT_EQ(a.edit.text(), QStringLiteral("row 100"));
    EXPECT_EQ(b.edit.text(), QStringLiteral(u"แถว 100"));
    EXPECT_EQ(a.layouts, 1);
    EXPECT_EQ(b.layouts, 1);
    forms::YieldNow();
    EXPECT_EQ(a.layouts, 1) << "a text is laid out once";
}

// The other moments a window shows itself: a message box, any paint, the
// event loop once the run is over; and a text set on the line directly wins
// over the one still waiting.
TEST(LineTexts, MessageBoxEventLoopAndDirectTexts) {
    Line a;
    forms::SetLineText(&a.edit, QStringLiteral("before the box"));
    {
        forms::ScopedMessageRecorder boxes;
        forms::MsgBox(nullptr, QStringLiteral("done"), forms::MsgIcon::None);
    }
    EXPECT_EQ(a.edit.text(), QStringLiteral("before the box"));

    forms::SetLineText(&a.edit, QStringLiteral("painted"));
    QEvent paint(QEvent::UpdateRequest);
    QCoreApplication::sendEvent(a.edit.window(), &paint);
    EXPECT_EQ(a.edit.text(), QStringLiteral("painted")) << "a window about to paint";

    forms::SetLineText(&a.edit, QStringLiteral("left by the run"));
    QCoreApplication::processEvents();
    EXPECT_EQ(a.edit.text(), QStringLiteral("left by the run"));

    forms::SetLineText(&a.edit, QStringLiteral("waiting"));
    a.edit.setText(QStringLiteral("set directly"));
    EXPECT_EQ(forms::LineText(&a.edit), QStringLiteral("set directly"));
    forms::YieldNow();
    EXPECT_EQ(a.edit.text(), QStringLiteral("set directly"));
}

TEST(LineTexts, LineGoneBeforeItsTextIsShown) {
    auto line = std::make_unique<QLineEdit>();
    forms::SetLineText(line.get(), QStringLiteral("never shown"));
    line.reset();
    forms::ShowLineTexts();
    Line next;
    forms::SetLineText(&next.edit, QStringLiteral("shown"));
    forms::ShowLineTexts();
    EXPECT_EQ(next.edit.text(), QStringLiteral("shown"));
}

}  // namespace
