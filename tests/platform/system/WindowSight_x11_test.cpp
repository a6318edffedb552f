// On a real X server: a window is seen while it is shown, not minimised and
// not fully covered; a window over part of it leaves it seen. A timer that
// sleeps while its window is unseen stops and starts with it, Enabled as set,
// and is told how long it slept.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QTest>
#include <QWidget>

#include <memory>
#include <vector>

#include "platform/components/ExtCtrls.h"
#include "platform/system/System.h"
#include "platform/system/WindowSight.h"
#include "tests/support/TestSupport.h"

using namespace testsupport;

TEST(WindowSightX11, SeenUnlessHiddenMinimisedOrFullyCovered) {
    ASSERT_EQ(QGuiApplication::platformName(), "xcb") << "needs the X server";
    QWidget window;
    window.setGeometry(100, 100, 200, 150);
    TWindowSight* sight = TWindowSight::Of(&window);
    EXPECT_FALSE(sight->Seen()) << "not shown yet";
    std::vector<bool> changes;
    QObject::connect(sight, &TWindowSight::SeenChanged,
                     [&](bool seen) { changes.push_back(seen); });

    window.show();
    ASSERT_TRUE(WaitFor([&] { return sight->Seen(); }));
    EXPECT_EQ(TWindowSight::Of(&window), sight) << "one sight a window";

    const struct {
        const char* name;
        QRect cover;
        bool seen;
    } covers[] = {
        {"over a part", QRect(150, 150, 200, 150), true},
        {"over the whole", QRect(80, 80, 240, 190), false},
    };
    for (const auto& c : covers) {
        SCOPED_TRACE(c.name);
        auto cover = std::make_unique<QWidget>();
        cover->setGeometry(c.cover);
        cover->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(cover.get()));
        Pump(200);
        EXPECT_EQ(sight->Seen(), c.seen);
        cover.reset();
        ASSERT_TRUE(WaitFor([&] { return sight->Seen(); }));
    }

    window.showMinimized();
    EXPECT_TRUE(WaitFor([&] { return !sight->Seen(); }));
    window.showNormal();
    ASSERT_TRUE(WaitFor([&] { return sight->Seen(); }));
    window.hide();
    EXPECT_FALSE(sight->Seen());
    EXPECT_EQ(changes, (std::vector<bool>{true, false, true, false, true, false}));
}

TEST(WindowSightX11, TimerSleepsWhileItsWindowIsUnseen) {
    // The time slept is what the test lets pass.
    struct DrivenClock {
        qint64 now = 0;
        DrivenClock() {
            SetMonotonicClockForTesting([this] { return now; });
        }
        ~DrivenClock() { SetMonotonicClockForTesting({}); }
    } clock;
    QWidget window;
    window.setGeometry(100, 100, 200, 150);
    int ticks = 0;
    std::vector<qint64> slept;
    TTimer timer(nullptr);
    timer.SetInterval(20);
    timer.SetOnTimer([&](TObject*) { ++ticks; });
    timer.SleepWhileUnseen(&window, [&](qint64 ms) { slept.push_back(ms); });
    EXPECT_TRUE(timer.Enabled());
    EXPECT_FALSE(timer.Active()) << "the window is not shown";

    window.show();
    ASSERT_TRUE(WaitFor([&] { return timer.Active(); }));
    ASSERT_EQ(slept.size(), 1u);
    ASSERT_TRUE(WaitFor([&] { return ticks >= 3; }));

    auto cover = std::make_unique<QWidget>();
    cover->setGeometry(80, 80, 240, 190);
    cover->show();
    ASSERT_TRUE(WaitFor([&] { return !timer.Active(); }));
    const int asleep = ticks;
    clock.now += 300;
    Pump();
    EXPECT_EQ(ticks, asleep);
    EXPECT_TRUE(timer.Enabled());
    cover.reset();
    ASSERT_TRUE(WaitFor([&] { return timer.Active(); }));
    ASSERT_EQ(slept.size(), 2u);
    EXPECT_EQ(slept[1], 300);

    // Disabled while unseen, it stays stopped when seen again.
    window.hide();
    timer.SetEnabled(false);
    window.show();
    // Woken with its window: by then the timer has been told.
    ASSERT_TRUE(WaitFor([&] { return TWindowSight::Of(&window)->Seen(); }));
    EXPECT_FALSE(timer.Active());
    timer.SetEnabled(true);
    EXPECT_TRUE(timer.Active());
}
