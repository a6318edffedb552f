"""The keyboard handed back when the scores window closes by the mouse, on
the bare X server of the suite (no window manager) and under Debian's
openbox, on the program's own clock (the countdown stopped with Escape):
three rounds in a row, "SCORES" clicked on the result window and OK on the
scores window as a player clicks (the button held a moment), then the result
window is still above the main window with the keyboard, and N at once, or a
click where "NOUVEAU MOT" is, starts the new round. On the bare X server the
windows' icon is also the installed icon's art at the icon theme's sizes,
with its transparent ground."""

import shutil
import time
import unittest

from Xlib import X

from lexidor_driver import (MAIN_TITLE, RESULT_TITLE, GameSteps, Lexidor, Openbox, main,
                            wait_until, xdotool)

THEME_SIZES = [16, 22, 24, 32, 48, 64, 128, 256]
# How long a player's click holds the button down.
CLICK_HOLD = 0.12


def icons(g, window):
    """The window's _NET_WM_ICON: {size: [0xAARRGGBB, ...]}."""
    w = g._x.create_resource_object("window", window.id)
    # The icon follows the window's first paint.
    prop = wait_until(
        lambda: w.get_full_property(g._x.intern_atom("_NET_WM_ICON"), X.AnyPropertyType),
        what="the window's icon")
    data, found = list(prop.value), {}
    while data:
        width, height = data[0], data[1]
        found[(width, height)] = data[2:2 + width * height]
        data = data[2 + width * height:]
    return found


def players_click(g, acc):
    """A click in the middle of a control, the button held as a player holds it."""
    x, y, width, height = g.extents(acc)
    g.move_to(x + width // 2, y + height // 2)
    xdotool("mousedown", 1)
    time.sleep(CLICK_HOLD)
    xdotool("mouseup", 1)


def stacking(g):
    """The program's windows, bottom first: the window manager's order where
    one runs, else the X server's."""
    root = g._x.screen().root
    managed = root.get_full_property(g._x.intern_atom("_NET_CLIENT_LIST_STACKING"),
                                     X.AnyPropertyType)
    return list(managed.value) if managed else [c.id for c in root.query_tree().children]


class HandBack(unittest.TestCase):
    def rounds(self, g):
        steps = GameSteps(g)
        g.type("Zoe")
        g.key("Return")
        g.find("CHOISISSEZ 8 LETTRES")
        for how in ("key", "key", "key", "click"):
            steps.draw_from_keyboard()
            g.key("Escape")
            steps.claim_from_keyboard()
            g.key("Return")  # no word: refused
            g.find("OK", "push button")
            g.key("Return")
            result = g.wait_window(RESULT_TITLE)
            new_word = g.find("NOUVEAU MOT")
            scores = next(a for a in g.accessibles("SCORES", "push button")
                          if result.x <= g.extents(a)[0] < result.x + result.width
                          and result.y <= g.extents(a)[1] < result.y + result.height)
            players_click(g, scores)
            wait_until(lambda: len(g.windows(RESULT_TITLE)) == 2, what="the scores window")
            players_click(g, g.find("OK", "push button"))
            wait_until(lambda: len(g.windows(RESULT_TITLE)) == 1, what="the scores to close")
            order = stacking(g)
            self.assertGreater(order.index(result.id), order.index(g.windows(MAIN_TITLE)[0].id),
                               "the result window lies under the main window")
            if how == "click":
                g.click_acc(new_word)
            else:
                g.key("n")
            wait_until(lambda: not g.shows("NOUVEAU MOT"), timeout=5,
                       what=f"the new round by {how}")
            g.find("CHOISISSEZ 8 LETTRES")
        self.assertTrue(g.running())

    def test_bare_x_server_icon_and_rounds(self):
        with Lexidor() as g:
            found = icons(g, g.main)
            self.assertEqual(sorted(found), [(s, s) for s in THEME_SIZES])
            for (size, _), pixels in found.items():
                corners = [pixels[0], pixels[size - 1], pixels[-size], pixels[-1]]
                self.assertEqual([p >> 24 for p in corners], [0] * 4, f"{size}: ground")
                centre = pixels[size // 2 * size + size // 2]
                r, gr, b = (centre >> 16) & 255, (centre >> 8) & 255, centre & 255
                self.assertEqual(centre >> 24, 255, f"{size}: face")
                self.assertTrue(r > 200 and gr > 150 and b < 160, f"{size}: {centre:08x}")
            self.rounds(g)

    @unittest.skipUnless(shutil.which("openbox"), "not installed: openbox")
    def test_openbox_rounds(self):
        with Openbox(), Lexidor() as g:
            self.rounds(g)


if __name__ == "__main__":
    main()
