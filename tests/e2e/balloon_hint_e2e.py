"""Balloon hints on the real program: the mouse rests on a tool-bar button, a
cartoon balloon appears above it, and goes again on a key or when the mouse
leaves; the name field's hint never shows."""

import collections
import math
import os
import re
import time
import unittest

from PIL import ImageChops

from lexidor_driver import (Lexidor, Xcompmgr, holds, main, needs, wait_until)

needs("xcompmgr")

FILL = (255, 255, 128)  # 8454143, light yellow
SHADOW = (128, 0, 128)  # purple
BLACK = (0, 0, 0)
# Middles of tool-bar buttons in the main window's client area: SCORES
# (enabled) and the quit button (disabled until a name is typed: its hint shows all the same).
BUTTONS = {"Votre score": (33, 356), "Quitter LEXIDOR": (135, 356)}
NAME_FIELD = (286, 194)
# Somewhere on the plain background, with no hint.
AWAY = (60, 250)
# The top of the bottom bar: a balloon over a tool-bar button reaches above it.
BAR_TOP = 328


def hint_pause():
    """The pause before a hint shows, in seconds, from the balloon's source."""
    header = os.path.join(os.path.dirname(__file__), "..", "..", "controls", "BalloonHint.h")
    with open(header, encoding="utf-8") as f:
        return int(re.search(r"kDefaultHintPause = (\d+);", f.read()).group(1)) / 1000


HINT_PAUSE = hint_pause()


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


def region(g, box):
    """A screenshot of box (left, top, right, bottom) alone."""
    left, top, right, bottom = box
    return g.screenshot((left, top, right - left, bottom - top))


def differs(a, b, box=None, ignored=None):
    """Whether two screenshots of box differ, the ignored rectangle (in
    screen coordinates) left out."""
    diff = ImageChops.difference(a, b)
    if ignored and box:
        il, it, ir, ib = ignored
        diff.paste((0, 0, 0), (max(il - box[0], 0), max(it - box[1], 0),
                               max(ir - box[0], 0), max(ib - box[1], 0)))
    return diff.getbbox() is not None


def held_still(g, box, ignored):
    """Waits until two screenshots of box in a row agree, the ignored
    rectangle left out."""
    last = [region(g, box)]

    def still():
        shot = region(g, box)
        same = not differs(last[0], shot, box, ignored)
        last[0] = shot
        return same
    wait_until(still, what=f"the screen to hold still in {box}")


def hover_balloon(g, button, scale=1):
    """Rests the mouse on a tool-bar button until its balloon shows, then
    hides it with a key (the mouse has not moved, so it stays hidden). Gives
    the screen with the balloon and without it, the balloon's bounds (left,
    top, right, bottom, all inside it), the cursor, and the screen just after
    the mouse came to rest (None when that look came too late to tell)."""
    cx, cy = at(g, *BUTTONS[button], scale)
    # Mapped before painted: until the game paints, the window shows black,
    # or under a compositing manager the desktop it was mapped over (the
    # screen's corner, which no window covers).
    def painted():
        desktop = g.screenshot((0, 0, 1, 1)).getpixel((0, 0))
        return all(g.screenshot((x, y, 1, 1)).getpixel((0, 0)) not in (BLACK, desktop)
                   for x, y in ((cx, cy), at(g, *AWAY, scale)))
    wait_until(painted, what="the window painted")
    # Near the cursor, clear of the name field's blinking caret and of the
    # scrolling banner below the cursor (on a slow build it moves between
    # two screenshots).
    near = (cx - round(150 * scale), cy - round(100 * scale), cx + round(300 * scale), cy + 8)
    # Above the bar, where only a balloon changes anything: over the cursor,
    # and all the way across where a balloon may lie.
    bar_top = at(g, 0, BAR_TOP, scale)[1]
    above = (cx, cy - round(100 * scale), cx + round(40 * scale), bar_top)
    across = (near[0], near[1], near[2], bar_top)
    g.move_to(*at(g, *AWAY, scale))
    # What the balloon will cover, as the window painted it: a compositing
    # manager may not have put it all on the screen yet.
    wait_until(lambda: g.on_screen(g.main, across), what="the window on the screen")
    held_still(g, near, banner(g, scale))
    before, before_across = region(g, above), region(g, across)
    # Timed from before the move: the pause cannot start sooner, however
    # late the move's command returns on a busy machine.
    moved = time.monotonic()
    g.move_to(cx, cy)
    early = g.screenshot()
    if time.monotonic() - moved >= 0.75 * HINT_PAUSE:
        early = None
    wait_until(lambda: differs(before, region(g, above)), what="the balloon")
    held_still(g, near, banner(g, scale))
    shown = g.screenshot()
    g.key("shift")
    # Gone, and what it covered painted again (until the game repaints it, the
    # X server leaves what the balloon showed where it lay).
    wait_until(lambda: not differs(before_across, region(g, across)), what="the balloon to go")
    held_still(g, near, banner(g, scale))
    hidden = g.screenshot()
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
                        # Above the bar: the part over the bar holds the
                        # button, whose look under the mouse may still be on
                        # its way in the early look.
                        bar_top = at(g, 0, BAR_TOP)[1]
                        clear = (left, top, right + 1, min(bottom + 1, bar_top))
                        self.assertFalse(changed(early, hidden, clear),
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
            left, top = balloons["Votre score"][:2]
            corner = (left, top, left + 20, top + 10)
            wait_until(lambda: g.screenshot().getpixel((left + 4, top + 8)) == FILL,
                       what="the balloon back")
            before = g.screenshot()
            g.move_to(*at(g, *AWAY))
            wait_until(lambda: g.screenshot().getpixel((left + 4, top + 8)) != FILL,
                       what="the balloon to go")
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
            cx, cy = at(g, *NAME_FIELD)
            # The window is mapped before it is painted: what is compared
            # with is the painted field.
            wait_until(lambda: g.screenshot((cx, cy, 1, 1)).getpixel((0, 0)) != BLACK,
                       what="the name field painted")
            g.move_to(*at(g, *AWAY))
            # (The field's blinking caret lies left of the boxes.)
            held_still(g, (cx, cy - 70, cx + 200, cy + 60), banner(g))
            before = g.screenshot()
            g.move_to(cx, cy)
            # Nothing to wait for: what must not come is given its chance, the
            # hint pause twice over, watched where a balloon or a tool-tip
            # would lie (the field's caret is left of it).
            boxes = ((cx, cy - 70, cx + 200, cy - 5), (cx - 20, cy + 15, cx + 200, cy + 60))
            holds(lambda: not any(changed(before, g.screenshot(), box, banner(g)) for box in boxes),
                  2 * HINT_PAUSE, what="no hint")
            wait_until(g.running, what="the program to keep running")


if __name__ == "__main__":
    main()
