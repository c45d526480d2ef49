// Captions and default paths after load, in builds for different brands.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

#include "app/BuildSettings.h"
#include "app/frmQuorvel.h"

namespace {

// Constructs the window in the one case whose brand is the build's and compares its title,
// captions and default paths with fixed texts. The other rows are passed over, so covering the
// table takes one build for each brand in it.
TEST(Load, CaptionsAndDefaultPathsFollowTheBrand) {
    const struct {
        QString brand;
        // Written out in full because the file name is not simply the brand: "ISUZU (ใหม่)"
        // becomes PriceList_ISUZU_New.mdb.
        QString priceList;
    } cases[] = {
        {QStringLiteral("MITSUBISHI"),
         QStringLiteral("E:\\DataVantoria\\PriceList_MITSUBISHI.mdb")},
        {QStringLiteral(u"ISUZU (ใหม่)"),
         QStringLiteral("E:\\DataVantoria\\PriceList_ISUZU_New.mdb")},
        {QStringLiteral("UD_VOLVO"), QStringLiteral("E:\\DataVantoria\\PriceList_UD_VOLVO.mdb")},
        {QStringLiteral("SUZUKI"), QStringLiteral("E:\\DataVantoria\\PriceList_SUZUKI.mdb")},
    };
    bool matched = false;
    for (const auto& c : cases) {
        if (c.brand != build::Brand()) {
            continue;
        }
        matched = true;
        frmQuorvel w;
        const QString title = QStringLiteral("Lindmoor ") + c.brand + QStringLiteral("  1/10/2566");
        EXPECT_EQ(w.windowTitle(), title);
        EXPECT_EQ(w.lblBrandName->text(), title);
        EXPECT_EQ(w.chkLikelAt->text(), QStringLiteral(u"จัดระเบียบเบอร์แทน  ") + c.brand);
        EXPECT_EQ(w.txtDataVantoria->text(), QStringLiteral("E:\\DataVantoria\\Vantoria.accdb"));
        EXPECT_EQ(w.txtPriceList->text(), c.priceList);
        EXPECT_EQ(w.State().BrandInfo.Name, c.brand);
    }
    // Without this, a build for a brand missing from the table would skip the rows and pass with
    // nothing compared.
    EXPECT_TRUE(matched) << "no case for the brand " << build::Brand().toStdString();
}

}  // namespace
