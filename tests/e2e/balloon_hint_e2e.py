"""Balloon hints on the real program: the mouse rests on a tool-bar button, a
cartoon balloon appears above it, and goes again on a key or when the mouse
leaves; the name field's hint never shows."""

import collections
import math
import os
import time
import unittest

from lexidor_driver import Lexidor, Xcompmgr, main, wait_until

FILL = (255, 255, 128)  # 8454143, light yellow
SHADOW = (128, 0, 128)  # purple
BLACK = (0, 0, 0)
# Middles of tool-bar buttons in the main window's client area: SCORES
# (enabled) and the quit button (disabled until a name is typed: its hint shows all the same).
BUTTONS = {"Votre score": (33, 356), "Quitter LEXIDOR": (135, 356)}
NAME_FIELD = (286, 194)
# Somewhere on the plain background, with no hint.
AWAY = (60, 250)
# Time left for the hint pause (600 ms) and the drawing.
SETTLE = 1.6


# The scrolling banner of the bottom bar, which changes on its own.
BANNER = (208, 368, 321, 378)

Hovered = collections.namedtuple("Hovered", "shown hidden box cursor early")


def at(g, x, y, scale=1):
    """The screen point of a point of the main window's design."""
    return g.main.x + round(x * scale), g.main.y + round(y * scale)


def banner(g, scale=1):
    return (*at(g, *BANNER[:2], scale), *at(g, *BANNER[2:], scale))


def changed(a, b, box, ignored=None):
    """The pixels of box (left, top, right, bottom; right and bottom left out)
    that differ between two screenshots, those of the ignored rectangle left out."""
    l, t, r, btm = box
    il, it, ir, ib = ignored or (0, 0, 0, 0)
    pa, pb = a.load(), b.load()
    return [(x, y) for y in range(t, btm) for x in range(l, r)
            if pa[x, y] != pb[x, y] and not (il <= x < ir and it <= y < ib)]


def bounds(points):
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    return min(xs), min(ys), max(xs), max(ys)


def hover_balloon(g, button, scale=1):
    """Rests the mouse on a tool-bar button until its balloon shows, then
    hides it with a key (the mouse has not moved, so it stays hidden). Gives
    the screen with the balloon and without it, the balloon's bounds (left,
    top, right, bottom, all inside it), the cursor, and the screen just after
    the mouse came to rest (None when that look came too late to tell)."""
    g.move_to(*at(g, *AWAY, scale))
    time.sleep(0.3)
    cx, cy = at(g, *BUTTONS[button], scale)
    g.move_to(cx, cy)
    moved = time.monotonic()
    early = g.screenshot()
    if time.monotonic() - moved >= 0.45:
        early = None
    time.sleep(SETTLE)
    shown = g.screenshot()
    g.key("shift")
    time.sleep(0.4)
    hidden = g.screenshot()
    # Near the cursor, clear of the name field's blinking caret and of the
    # scrolling banner below the cursor (on a slow build it moves between the
    # two screenshots).
    near = (cx - round(150 * scale), cy - round(100 * scale), cx + round(300 * scale), cy + 8)
    diff = changed(shown, hidden, near, banner(g, scale))
    if not diff:
        raise AssertionError("no balloon appeared")
    return Hovered(shown, hidden, bounds(diff), (cx, cy), early)


class BalloonHints(unittest.TestCase):
    def test_tool_bar_balloon_drawn_over_the_window_beneath(self):
        with Lexidor() as g:
            balloons = {}
            for hint in BUTTONS:
                with self.subTest(hint):
                    shown, hidden, (left, top, right, bottom), (cx, cy), early = \
                        hover_balloon(g, hint)
                    # Above and to the right of the hot spot, its pointer's tip
                    # 5 pixels above it, at its x.
                    self.assertEqual(left, cx)
                    self.assertEqual(bottom, cy - 6)
                    W, H = right - left + 1, bottom - top + 1
                    balloons[hint] = (left, top, right + 1, bottom + 1)
                    self.assertGreater(W, 40)
                    self.assertGreater(H, 30)
                    px, base = shown.load(), hidden.load()
                    self.assertIn(BLACK, [px[x, bottom] for x in range(cx, cx + 3)])
                    if early is not None:
                        self.assertFalse(changed(early, hidden, balloons[hint]),
                                         "the balloon came before the hint pause")

                    # The box's fill, then the shadow band on its right: every
                    # other pixel purple, the window beneath between them.
                    fills = [px[left + x, top + 8] for x in range(3, 8)]
                    self.assertEqual(fills, [FILL] * 5)
                    checked = 0
                    for y in range(13, H - 18):
                        for x in range(W - 5, W - 1):
                            if (x + y) % 2 == 0:
                                self.assertEqual(px[left + x, top + y], SHADOW, (x, y))
                            else:
                                beneath = base[left + x, top + y]
                                self.assertNotEqual(beneath, SHADOW)
                                self.assertEqual(px[left + x, top + y], beneath, (x, y))
                                checked += 1
                    self.assertGreater(checked, 10)
                    # Around the rounded corners what lies beneath shows.
                    self.assertEqual(px[right, top], base[right, top])
                    self.assertEqual(px[left, top], base[left, top])
                    # No desktop tool-tip below the cursor.
                    self.assertFalse(changed(shown, hidden, (cx - 20, cy + 5, cx + 200, cy + 60),
                                             banner(g)))

            # Resting again brings it back; leaving the button takes it away.
            g.move_to(*at(g, *BUTTONS["Votre score"]))
            time.sleep(SETTLE)
            left, top = balloons["Votre score"][:2]
            corner = (left, top, left + 20, top + 10)
            before = g.screenshot()
            self.assertEqual(before.getpixel((left + 4, top + 8)), FILL)
            g.move_to(*at(g, *AWAY))
            time.sleep(0.4)
            self.assertNotEqual(g.screenshot().getpixel((left + 4, top + 8)), FILL)
            self.assertTrue(changed(before, g.screenshot(), corner, banner(g)))

    def test_scaled_screens_get_the_balloon_scaled_never_black(self):
        """At 1.25, 1.5 and 2 the balloon is the design scaled over what lies
        beneath: the fill inside, the shadow a checkerboard of the screen's
        pixels, black only on the outline."""
        for scale in (1.25, 1.5, 2):
            with self.subTest(scale=scale), Lexidor(env={"QT_SCALE_FACTOR": str(scale)}) as g:
                shown, hidden, (left, top, right, bottom), (cx, cy), _ = \
                    hover_balloon(g, "Votre score", scale)
                # The design's 100 x 40 or so, scaled.
                W, H = right - left + 1, bottom - top + 1
                self.assertGreater(W, 40 * scale)
                self.assertGreater(H, 30 * scale)
                if os.environ.get("LEXIDOR_SHOTS"):
                    shown.crop((left - 10, top - 10, right + 10, bottom + 10)).save(
                        os.path.join(os.environ["LEXIDOR_SHOTS"], "balloon-%g.png" % scale))
                # The pointer's tip at the cursor's x, give or take the rounding
                # of a fractional scale.
                self.assertLessEqual(abs(left - cx), 1)
                px, base = shown.load(), hidden.load()
                # Black only on the outline: about its length, one design pixel wide.
                black = sum(1 for y in range(top, bottom + 1) for x in range(left, right + 1)
                            if px[x, y] == BLACK and base[x, y] != BLACK)
                self.assertLess(black, 2 * (W + H) * math.ceil(scale))
                # The fill inside the box.
                fills = [px[left + x, top + round(8 * scale)] for x in range(round(3 * scale),
                                                                              round(8 * scale))]
                self.assertEqual(fills, [FILL] * len(fills))
                # The right band of the shadow: every other device pixel purple,
                # what lies beneath between them.
                checked = 0
                for y in range(top + round(13 * scale), top + H - round(18 * scale)):
                    for x in range(right - round(3.5 * scale), right - round(1 * scale)):
                        if (x - left + y - top) % 2 == 0:
                            self.assertEqual(px[x, y], SHADOW, (x - left, y - top))
                        else:
                            self.assertEqual(px[x, y], base[x, y], (x - left, y - top))
                            checked += 1
                self.assertGreater(checked, 10)
                # Around the rounded corners what lies beneath shows.
                self.assertEqual(px[right, top], base[right, top])
                self.assertEqual(px[left, top], base[left, top])

    def test_over_a_compositing_desktop_the_balloon_shows_no_black(self):
        # Under a compositing manager a copy of the screen reads black: the
        # balloon's window is see-through instead.
        with Xcompmgr(), Lexidor() as g:
            shown, hidden, (left, top, right, bottom), _, _ = hover_balloon(g, "Votre score")
            px, base = shown.load(), hidden.load()
            self.assertEqual(px[left + 4, top + 8], FILL)
            # Beside the rounded corners, beside the pointer and between the
            # shadow's dots: what lies beneath, never black.
            W, H = right - left + 1, bottom - top + 1
            seen = [(right, top), (left, top), (right, bottom), (left + W // 2, bottom)]
            seen += [(left + x, top + y) for y in range(13, H - 18) for x in range(W - 5, W - 1)
                     if (x + y) % 2]
            for x, y in seen:
                self.assertEqual(px[x, y], base[x, y], (x - left, y - top))
                self.assertNotEqual(px[x, y], BLACK)

    def test_name_field_hint_never_shows(self):
        with Lexidor() as g:
            g.move_to(*at(g, *AWAY))
            time.sleep(0.3)
            before = g.screenshot()
            cx, cy = at(g, *NAME_FIELD)
            g.move_to(cx, cy)
            time.sleep(SETTLE)
            # Where a balloon or a tool-tip would lie (the field's caret is left of it).
            for box in ((cx, cy - 70, cx + 200, cy - 5), (cx - 20, cy + 15, cx + 200, cy + 60)):
                self.assertFalse(changed(before, g.screenshot(), box, banner(g)), box)
            wait_until(g.running, what="the program to keep running")


if __name__ == "__main__":
    main()
