// The window after load, offscreen.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <algorithm>

#include "app/frmQuorvel.h"
#include "platform/forms/FlexGrid.h"

namespace {

// The room a control's text has: a label's contents, a button's contents
// beside its indicator or inside its bevel, as the window's style lays them
// out.
int TextRoom(const QWidget* w) {
    if (const auto* label = qobject_cast<const QLabel*>(w)) {
        return label->contentsRect().width() - 2 * label->margin();
    }
    const auto* button = qobject_cast<const QAbstractButton*>(w);
    QStyleOptionButton opt;
    opt.initFrom(button);
    opt.text = button->text();
    QStyle::SubElement contents = QStyle::SE_PushButtonContents;
    if (qobject_cast<const QCheckBox*>(w) != nullptr) {
        contents = QStyle::SE_CheckBoxContents;
    } else if (qobject_cast<const QRadioButton*>(w) != nullptr) {
        contents = QStyle::SE_RadioButtonContents;
    }
    return w->style()->subElementRect(contents, &opt, w).width();
}

QString TextOf(const QWidget* w) {
    if (const auto* label = qobject_cast<const QLabel*>(w)) {
        return label->text();
    }
    return qobject_cast<const QAbstractButton*>(w)->text();
}

// Every caption of the window shows whole in its box, in the window's own
// font: the width it takes by the font's metrics (its advance and its ink,
// marks above and below included) is within the room the box leaves it.
TEST(Window, EveryCaptionFitsItsBox) {
    frmQuorvel w;
    // The faces the window asks for are installed; a fallback face would
    // measure something else.
    for (QWidget* c : std::initializer_list<QWidget*>{w.lblBrandName, w.optAccess, w.Label1}) {
        const QString family = c->font().family();
        ASSERT_TRUE(QFontDatabase::families().contains(family))
            << family.toStdString() << " is not installed (scripts/setup.sh installs it)";
        ASSERT_EQ(QFontInfo(c->font()).family(), family)
            << c->objectName().toStdString() << " is drawn in a fallback face";
    }
    const std::initializer_list<QWidget*> captioned = {
        w.lblBrandName, w.optAccess, w.optSQL, w.Label4, w.chkCreateTable, w.Label1, w.chkLikelAt,
        w.Label8,       w.Label7,    w.Label5, w.Label2, w.cmdUpDate,      w.Label3};
    for (QWidget* c : captioned) {
        SCOPED_TRACE(c->objectName().toStdString());
        const QString text = TextOf(c);
        ASSERT_FALSE(text.isEmpty());
        const QFontMetrics fm(c->font());
        const QRect ink = fm.boundingRect(text);
        const int width =
            std::max(fm.horizontalAdvance(text), ink.right() + 1) - std::min(0, ink.left());
        EXPECT_LE(width, TextRoom(c)) << text.toStdString();
        EXPECT_LE(fm.tightBoundingRect(text).height(), c->height()) << text.toStdString();
    }
}

// The window is built but not shown, so these are the values its constructor leaves.
TEST(Window, ControlsAfterLoad) {
    frmQuorvel w;
    EXPECT_TRUE(w.optAccess->isChecked());
    EXPECT_FALSE(w.optSQL->isChecked());
    EXPECT_FALSE(w.chkCreateTable->isChecked());
    EXPECT_FALSE(w.chkLikelAt->isChecked());
    // The object name is printed on failure, as the loop would not otherwise tell which box was
    // filled.
    for (QLineEdit* e : {w.txtServer, w.txtuid, w.txtpwd, w.txtdbq, w.txtQTY, w.txtPartNO}) {
        EXPECT_TRUE(e->text().isEmpty()) << e->objectName().toStdString();
    }
    EXPECT_EQ(w.txtpwd->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(w.txtQTY->isReadOnly());
    EXPECT_TRUE(w.txtPartNO->isReadOnly());
    EXPECT_EQ(w.cmdUpDate->text(), QStringLiteral("UpDate"));
    EXPECT_EQ(w.chkCreateTable->text(), QStringLiteral(u"สร้างฐานข้อมูล PriceList ใหม่"));
    EXPECT_EQ(w.Label1->text(), QStringLiteral("Autherntication"));
    EXPECT_EQ(w.Label5->text(), QStringLiteral(u"ที่จัดเก็บข้อมูลPriceList"));
    EXPECT_EQ(w.State().UpdateNamesFlag, 1);
    EXPECT_EQ(w.State().BrandInfo.ID, 0);
    // Places in twips, 15 to a pixel.
    EXPECT_EQ(w.txtPriceList->geometry(), QRect(304, 208, 681, 25));
    EXPECT_EQ(w.msgDetail->geometry(), QRect(8, 312, 993, 374));
}

TEST(Window, DetailGridAfterLoad) {
    frmQuorvel w;
    forms::FlexGrid& g = *w.msgDetail;
    EXPECT_EQ(g.Cols(), 8);
    EXPECT_EQ(g.Rows(), 30);
    EXPECT_EQ(g.FixedCols(), 1);
    EXPECT_EQ(g.FixedRows(), 1);
    // A width of 1 makes the fixed column all but invisible, so the visible columns, headings
    // included, start at 1.
    EXPECT_EQ(g.ColWidth(0), 1);
    EXPECT_EQ(g.ColWidth(4), 5005);
    EXPECT_EQ(g.ColWidth(3), 2700);
    for (int c = 1; c <= 5; ++c) {
        EXPECT_EQ(g.ColAlignment(c), 1);
    }
    // The leading spaces are part of the headings and are compared too. The array starts at 0 and
    // the columns at 1, hence headings[c - 1] below.
    const QString headings[] = {QStringLiteral(u"     ลำดับ"),
                                QStringLiteral(u"  สินค้าใหม่"),
                                QStringLiteral(u"               รหัสสินค้า"),
                                QStringLiteral(u"                                      รายการ"),
                                QStringLiteral(u"             รุ่น"),
                                QStringLiteral(u"     ราคาเก่า"),
                                QStringLiteral(u"    ราคาใหม่")};
    for (int c = 1; c <= 7; ++c) {
        EXPECT_EQ(g.TextMatrix(0, c), headings[c - 1]) << c;
    }
    // Row 29 is the last of the 30, right at the edge where the new row is added.
    g.SetTextMatrix(29, 3, QStringLiteral("x"));
    g.SetRows(31);
    EXPECT_EQ(g.TextMatrix(29, 3), QStringLiteral("x")) << "growing keeps the contents";
}

TEST(Window, RenderedBandsOnBlack) {
    frmQuorvel w;
    w.show();
    // grab() paints the window into a pixmap, so at a device pixel ratio of 1 the points below are
    // window coordinates.
    const QImage img = w.grab().toImage();
    const QColor band(192, 192, 255);
    // Background outside the bands, the title band, the settings band.
    EXPECT_EQ(img.pixelColor(2, 2), QColor(Qt::black));
    EXPECT_EQ(img.pixelColor(1005, 300), QColor(Qt::black));
    // The points at x = 12 lie just inside the left edge of the bands: y = 10 falls in the title
    // band and y = 300 in the settings band. At y = 63 the black background shows between them.
    EXPECT_EQ(img.pixelColor(12, 10), band);
    EXPECT_EQ(img.pixelColor(12, 300), band);
    EXPECT_EQ(img.pixelColor(500, 63), QColor(Qt::black)) << "gap between the two bands";
}

}  // namespace
