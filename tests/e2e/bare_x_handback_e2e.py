"""On the bare X server of the suite (no window manager): the windows' icon
is the installed icon's art at the icon theme's sizes, with its transparent
ground; and after "SCORES" and OK on the scores window the result window is
still in front with the keyboard: a quick click where "NOUVEAU MOT" is, or
the N key, starts the new round at once."""

import unittest

from Xlib import X

from lexidor_driver import (FAST_CLOCK, LIBFAKETIME, RESULT_TITLE, GameSteps, Lexidor, main, needs,
                            wait_until)

needs(LIBFAKETIME)

THEME_SIZES = [16, 22, 24, 32, 48, 64, 128, 256]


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


class HandBack(unittest.TestCase):
    def test_icon_and_scores_then_new_word(self):
        with Lexidor(env=FAST_CLOCK) as g:
            found = icons(g, g.main)
            self.assertEqual(sorted(found), [(s, s) for s in THEME_SIZES])
            for (size, _), pixels in found.items():
                corners = [pixels[0], pixels[size - 1], pixels[-size], pixels[-1]]
                self.assertEqual([p >> 24 for p in corners], [0] * 4, f"{size}: ground")
                centre = pixels[size // 2 * size + size // 2]
                r, gr, b = (centre >> 16) & 255, (centre >> 8) & 255, centre & 255
                self.assertEqual(centre >> 24, 255, f"{size}: face")
                self.assertTrue(r > 200 and gr > 150 and b < 160, f"{size}: {centre:08x}")

            steps = GameSteps(g)
            g.type("Zoe")
            g.key("Return")
            g.find("CHOISISSEZ 8 LETTRES")
            for how in ("click", "key"):
                steps.draw_from_keyboard()
                steps.claim_from_keyboard()
                g.key("Return")  # no word: refused
                g.find("OK", "push button")
                g.key("Return")
                result = g.wait_window(RESULT_TITLE)
                new_word = g.find("NOUVEAU MOT")
                # SCORES, then OK on the scores window, from the mouse.
                scores = next(a for a in g.accessibles("SCORES", "push button")
                              if result.x <= g.extents(a)[0] < result.x + result.width
                              and result.y <= g.extents(a)[1] < result.y + result.height)
                g.click_acc(scores)
                wait_until(lambda: len(g.windows(RESULT_TITLE)) == 2, what="the scores window")
                g.press("OK", "push button")
                wait_until(lambda: len(g.windows(RESULT_TITLE)) == 1, what="the scores to close")
                if how == "click":
                    g.click_acc(new_word)
                else:
                    g.key("n")
                wait_until(lambda: not g.shows("NOUVEAU MOT"), timeout=5,
                           what=f"the new round by {how}")
                g.find("CHOISISSEZ 8 LETTRES")
            self.assertTrue(g.running())


if __name__ == "__main__":
    main()
