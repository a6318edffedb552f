// On a real X server: a screen copy is trusted only while no compositing
// manager owns _NET_WM_CM_S0 and no Wayland session is around.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

#include "platform/system/WindowSystem.h"

namespace {
xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
    xcb_intern_atom_reply_t* r =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::strlen(name), name), nullptr);
    const xcb_atom_t a = r ? r->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(r);
    return a;
}
} // namespace

TEST(WindowSystemX11, AScreenCopyIsTrustedOnlyWithoutACompositor) {
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    ASSERT_NE(x11, nullptr) << "needs the X server";
    xcb_connection_t* c = x11->connection();
    ASSERT_TRUE(WindowSystem::ScreenCopyIsReal()) << "a bare X server";
    EXPECT_FALSE(WindowSystem::GrabScreen(QRect(0, 0, 8, 8)).isNull());

    // A compositing manager comes: this window takes its selection.
    QWidget manager;
    const xcb_atom_t cm = Atom(c, "_NET_WM_CM_S0");
    xcb_set_selection_owner(c, manager.winId(), cm, XCB_CURRENT_TIME);
    xcb_flush(c);
    EXPECT_FALSE(WindowSystem::ScreenCopyIsReal());
    EXPECT_TRUE(WindowSystem::GrabScreen(QRect(0, 0, 8, 8)).isNull());
    // It goes again.
    xcb_set_selection_owner(c, XCB_WINDOW_NONE, cm, XCB_CURRENT_TIME);
    xcb_flush(c);
    EXPECT_TRUE(WindowSystem::ScreenCopyIsReal());

    // XWayland: a Wayland session draws the screen, the X server's copy is black.
    qputenv("WAYLAND_DISPLAY", "wayland-0");
    EXPECT_FALSE(WindowSystem::ScreenCopyIsReal());
    qunsetenv("WAYLAND_DISPLAY");
    EXPECT_TRUE(WindowSystem::ScreenCopyIsReal());
}
