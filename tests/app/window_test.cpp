// The window after load, offscreen.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "app/frmQuorvel.h"
#include "platform/forms/FlexGrid.h"

namespace {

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
