// The longest pause without event processing, as the benchmarks report it.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <chrono>
#include <thread>

#include "platform/forms/MsgBox.h"
#include "platform/forms/Yield.h"
#include "tests/fixtures/Databases.h"
#include "tests/support/RunFiles.h"
#include "tests/support/StatementLog.h"

namespace {

constexpr auto kStall = std::chrono::milliseconds(300);

// A run that ends in a wait, with no yield after it: the wait is the longest
// pause. A message box processes events, so a pause ends where it shows.
TEST(YieldGap, AStallThatEndsTheRunIsAPause) {
    QTemporaryDir dir;
    const support::RunFiles f{dir.filePath(QStringLiteral("Vantoria.accdb")),
                              dir.filePath(QStringLiteral("PriceList.mdb"))};
    fixtures::CreateVantoriaDb(f.catalogue);
    fixtures::CreatePriceListDb(f.priceList, {});
    support::MakeReadOnly(f.priceList);
    // The statement that fails stalls first.
    support::StatementLog stall([](const ado::Connection&, const QString& sql) {
        if (sql.startsWith(QStringLiteral("Delete From PriceListAll"))) {
            std::this_thread::sleep_for(kStall);
        }
    });
    forms::ResetYieldGap();
    EXPECT_EQ(support::PressUpDate(f), std::vector<QString>{support::kFailed});
    EXPECT_GE(forms::LongestYieldGapMs(), kStall.count());

    forms::ResetYieldGap();
    std::this_thread::sleep_for(kStall);
    {
        forms::ScopedMessageRecorder recorder;
        forms::MsgBox(nullptr, QStringLiteral("x"), forms::MsgIcon::None);
    }
    EXPECT_GE(forms::LongestYieldGapMs(), kStall.count()) << "counted up to the box";
    forms::ResetYieldGap();
    EXPECT_LT(forms::LongestYieldGapMs(), kStall.count()) << "a reset starts afresh";
}

}  // namespace
