// The window-system layer's own rules: where a top-level window goes in the
// available area, and that a screen copy is refused when asked to be.
#include <gtest/gtest.h>

#include <QGuiApplication>

#include "platform/system/WindowSystem.h"

TEST(WindowSystem, TopLevelsAreCentredInTheAvailableAreaAndKeptOnIt) {
    // A panel of 30 pixels at the top of a 1280 x 800 screen.
    const QRect area(0, 30, 1280, 770);
    struct Case {
        const char* what;
        QSize outer;
        QPoint expected;
    } cases[] = {
        {"fits: centred", {600, 400}, {340, 215}},
        {"exactly as large", {1280, 770}, {0, 30}},
        {"taller: the title bar stays on the area", {600, 800}, {340, 30}},
        {"wider: the left edge stays on it", {1400, 400}, {0, 215}},
        {"larger both ways: top-left corner on it", {1400, 900}, {0, 30}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WindowSystem::CentredFramePosition(c.outer, area), c.expected) << c.what;
    // An area that does not start at the screen's corner (a second screen, a left dock).
    EXPECT_EQ(WindowSystem::CentredFramePosition({200, 100}, QRect(1280, 0, 400, 300)),
              QPoint(1380, 100));
}

TEST(WindowSystem, ARefusedScreenCopyIsNullAndNotReal) {
    WindowSystem::SetScreenCopyRefused(true);
    EXPECT_FALSE(WindowSystem::ScreenCopyIsReal());
    EXPECT_TRUE(WindowSystem::GrabScreen(QRect(0, 0, 10, 10)).isNull());
    WindowSystem::SetScreenCopyRefused(false);
    // The offscreen screen: nothing lies between the copy and what is drawn.
    EXPECT_TRUE(WindowSystem::ScreenCopyIsReal());
}
