"""The About dialog on the real program: the main window's banner scrolling,
"A propos" opening the dialog, its layout by pixel probes against its design,
its banner scrolling inside the lilac panel, the main window unusable
meanwhile, the link handing its address to the desktop (a recording xdg-open
first on PATH receives it) and copying its text, and the dialog ended by OK,
by Enter and by the close box in turn, the game going on after each."""

import os
import tempfile
import unittest

from PIL import ImageChops

from lexidor_driver import (RESULT_TITLE, Lexidor, holds, main, needs, run, wait_until)

needs("xclip")

TITLE = "A propos"
# The bottom bar's top in the main window, and the tool-bar buttons' middles.
BAR_TOP = 328
ABOUT_BUTTON = (512 + 25, BAR_TOP + 6 + 22)
SCORES_BUTTON = (8 + 25, BAR_TOP + 6 + 22)
OK_BUTTON = (115 + 37, 200 + 12)

BLACK, WHITE, RED, BLUE = (0, 0, 0), (255, 255, 255), (255, 0, 0), (0, 0, 255)
YELLOW, GREEN, SHADOW = (255, 255, 0), (0, 128, 0), (128, 128, 128)
BUTTON_FACE = (192, 192, 192)


def colour(tcolor):
    """A 0x00BBGGRR colour as (r, g, b)."""
    return (tcolor & 0xFF, (tcolor >> 8) & 0xFF, (tcolor >> 16) & 0xFF)


CREAM, LILAC, LIGHT_CYAN = colour(13827580), colour(15718638), colour(16777088)


def grab(g, window, left=0, top=0, width=None, height=None):
    """A screenshot of a rectangle of a window's client area."""
    width = window.width if width is None else width
    height = window.height if height is None else height
    return g.screenshot((window.x + left, window.y + top, width, height))


def where(image, test):
    """The box (left, top, right, bottom) of the pixels passing test, or None."""
    w = image.width
    hits = [(i % w, i // w) for i, p in enumerate(image.getdata()) if test(p)]
    if not hits:
        return None
    xs, ys = [x for x, _ in hits], [y for _, y in hits]
    return min(xs), min(ys), max(xs), max(ys)


def changed(a, b):
    """The box (left, top, right, bottom) of the pixels that differ, or None."""
    box = ImageChops.difference(a, b).getbbox()
    return None if box is None else (box[0], box[1], box[2] - 1, box[3] - 1)


def next_change(before, capture, what):
    """Waits until capture() differs from before; gives that capture."""
    def new():
        shot = capture()
        return shot if changed(before, shot) else None
    return wait_until(new, what=what)


def inside(box, left, top, width, height):
    return (box is not None and box[0] >= left and box[2] < left + width and box[1] >= top
            and box[3] < top + height)


class About(unittest.TestCase):
    def setUp(self):
        self.work = tempfile.TemporaryDirectory()
        self.opened = os.path.join(self.work.name, "opened")
        opener = os.path.join(self.work.name, "xdg-open")
        with open(opener, "w") as f:
            f.write(f"#!/bin/sh\nfor a in \"$@\"; do printf '[%s]\\n' \"$a\"; done "
                    f">> {self.opened}\n")
        os.chmod(opener, 0o755)
        self.env = {"PATH": self.work.name + ":" + os.environ["PATH"]}

    def tearDown(self):
        self.work.cleanup()

    def wait_painted(self, g, window, x, y, rgb):
        wait_until(lambda: g.pixel(window, x, y) == rgb, what=f"{window.title!r} to be painted")

    def open_about(self, g):
        g.click(g.main, *ABOUT_BUTTON)
        about = g.wait_window(TITLE)
        self.wait_painted(g, about, 4, 4, CREAM)
        return about

    def test_the_dialog_looks_as_designed_and_each_way_of_ending_it_keeps_the_game(self):
        with Lexidor(env=self.env) as g:
            # Painted once the bar shows its grey and the countdown its black
            # ground (a window not painted yet reads black as well).
            self.wait_painted(g, g.main, 100, BAR_TOP + 10, BUTTON_FACE)
            self.wait_painted(g, g.main, 215 + 5, BAR_TOP + 8 + 5, BLACK)

            # The main banner at (208, 40) of the bottom bar scrolls: between two
            # captures of the bar only its 113 x 10 rectangle changes, in blue.
            first = grab(g, g.main, 0, BAR_TOP, 573, 57)
            second = next_change(first, lambda: grab(g, g.main, 0, BAR_TOP, 573, 57),
                                 "the bar to change")
            box = changed(first, second)
            self.assertTrue(inside(box, 208, 40, 113, 10), f"the bar changed in {box}")
            self.assertTrue(any(where(s, lambda p: p == BLUE) for s in (first, second)),
                            "the main banner is drawn in blue")

            for how in ("OK", "Enter", "close box"):
                with self.subTest(how):
                    about = self.open_about(g)
                    if how == "OK":
                        self.check_layout(g, about)
                        self.check_link(g, about)
                        # The main window does not answer meanwhile: "SCORES" opens nothing.
                        g.click(g.main, *SCORES_BUTTON)
                        holds(lambda: not g.windows(RESULT_TITLE), 1.0, what="no scores window")
                        g.click(about, *OK_BUTTON)
                    elif how == "Enter":
                        g.key("Return")
                    else:
                        g.close_window(about)
                    g.wait_window_gone(TITLE)
                    self.assertTrue(g.running(), f"the game ended with {how}")

            # The main window answers again.
            g.click(g.main, *SCORES_BUTTON)
            g.close_window(g.wait_window(RESULT_TITLE))
            g.wait_window_gone(RESULT_TITLE)
            g.close_window(g.main)
            self.assertEqual(g.wait_exit(), 0)

    def check_layout(self, g, about):
        self.assertEqual((about.width, about.height), (305, 230))
        shot = grab(g, about)
        probes = [
            (4, 4, CREAM, "the form is pale cream"),
            (12, 8, SHADOW, "Panel1's lowered outer bevel, top-left"),
            (292, 192, WHITE, "Panel1's lowered outer bevel, bottom-right"),
            (13, 9, WHITE, "Panel1's raised inner bevel, top-left"),
            (291, 191, SHADOW, "Panel1's raised inner bevel, bottom-right"),
            (150, 110, CREAM, "Panel1 takes the form's colour"),
            (60, 40, WHITE, "Panel2's raised outer bevel"),
            (62, 42, SHADOW, "Panel2's lowered inner bevel, 2 wide"),
            (63, 43, SHADOW, "Panel2's lowered inner bevel, 2 wide"),
            (244, 72, SHADOW, "Panel2's outer bevel, bottom-right"),
            (238, 50, LILAC, "Panel2 is pale lilac, right of the banner"),
            (20 + 16, 16 + 16, YELLOW, "the stretched face is yellow"),
            (252 + 16, 16 + 16, YELLOW, "the unscaled face is yellow"),
        ]
        for x, y, want, what in probes:
            self.assertEqual(shot.getpixel((x, y)), want, f"{what} at ({x}, {y})")

        # Stretched into 33 x 33, the face's outline reaches one pixel further than unscaled.
        row = 16 + 15

        def right_edge(left):
            return max(x for x in range(left, left + 33) if shot.getpixel((x, row)) == BLACK)
        self.assertEqual((right_edge(20), right_edge(252)), (20 + 31, 252 + 30))

        red = where(shot, lambda p: p == RED)
        self.assertTrue(inside(red, 92, 16, 121, 27), f"'LEXIDOR' in red lies in {red}")
        green = where(shot, lambda p: p == GREEN)
        self.assertTrue(green is not None and green[0] == 45 and inside(green, 45, 140, 260, 13),
                        f"the link in green from (45, 140) lies in {green}")

        # The banner scrolls within its rectangle of the lilac panel; nothing else moves.
        later = next_change(shot, lambda: grab(g, about), "the dialog to change")
        box = changed(shot, later)
        self.assertTrue(inside(box, 68, 47, 169, 18), f"the dialog changed in {box}")
        self.assertTrue(any(where(s, lambda p: p[0] > 160 and p[2] > 160 and p[1] < 120)
                            for s in (shot, later)), "the banner is drawn in fuchsia")
        self.assertIsNone(where(later, lambda p: p == LIGHT_CYAN),
                          "the banner is transparent: its light cyan is never painted")

    def check_link(self, g, about):
        link = g.find("https://fr.wiktionary.org")
        g.click_acc(link)
        def written():
            if not os.path.exists(self.opened):
                return None
            with open(self.opened) as f:
                text = f.read()
            return text if text.endswith("\n") else None
        self.assertEqual(wait_until(written, what="the desktop's opener to run"),
                         "[https://fr.wiktionary.org/]\n")

        # A right click offers "Copier", which puts the caption on the clipboard.
        # (Its one item lies in the middle of the menu's window.)
        others = {w.id for w in g.windows()}
        g.click_acc(link, 3)
        menu = wait_until(lambda: [w for w in g.windows() if w.id not in others],
                          what="the link's menu")[0]
        g.click(menu, menu.width // 2, menu.height // 2)
        copied = wait_until(lambda: run("xclip", "-o", "-selection", "clipboard", timeout=5).stdout,
                            what="the clipboard to be filled")
        self.assertEqual(copied, "https://fr.wiktionary.org")


if __name__ == "__main__":
    main()
