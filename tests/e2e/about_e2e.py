"""The About dialog on the real program: the main window's banner scrolling,
"A propos" opening the dialog, its layout by pixel probes against its design,
its banner scrolling inside the lilac panel, the main window unusable
meanwhile, the link handing its address to the desktop (a recording xdg-open
first on PATH receives it) and copying its text, by the mouse and by the
keyboard, the hand the pointer becomes over the link, and the dialog ended by
OK, by Enter and by the close box in turn, the game going on after each."""

import os
import re
import subprocess
import tempfile
import unittest

import pyatspi
from PIL import ImageChops
from Xlib import display as xdisplay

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


def xbm(name):
    """The width, height, hot spot and bits (rows of whole bytes, lowest bit
    leftmost) of one of the program's X bitmaps."""
    with open(os.path.join(os.path.dirname(__file__), "..", "..", "resources", name)) as f:
        text = f.read()
    size = {k: int(v)
            for k, v in re.findall(r"#define \w+?_(width|height|x_hot|y_hot) (\d+)", text)}
    bits = [int(b, 16) for b in re.findall(r"0x([0-9a-fA-F]{2})", text.split("{", 1)[1])]
    return size, bits


def hand_rows():
    """The hand as the pointer must show it, a row of text a line: B black
    where the bitmap and its mask are set, w white where only the mask is,
    . clear elsewhere."""
    size, bits = xbm("hand.xbm")
    _, mask = xbm("hand_mask.xbm")
    stride = (size["width"] + 7) // 8

    def bit(plane, x, y):
        return (plane[y * stride + x // 8] >> (x % 8)) & 1
    return ["".join("." if not bit(mask, x, y) else "B" if bit(bits, x, y) else "w"
                    for x in range(size["width"])) for y in range(size["height"])]


def pointer_rows(x):
    """The pointer's picture now, as hand_rows spells it, and its hot spot
    (read from the X server's XFIXES extension)."""
    x.xfixes_query_version()
    c = x.xfixes_get_cursor_image(x.screen().root)

    def spell(p):
        alpha, rgb = p >> 24, p & 0xFFFFFF
        return "." if alpha == 0 else "B" if rgb == 0 else "w" if rgb == 0xFFFFFF else "?"
    rows = ["".join(spell(c.cursor_image[y * c.width + i]) for i in range(c.width))
            for y in range(c.height)]
    return rows, (c.xhot, c.yhot)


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

    def opened_address(self):
        """What the desktop's opener was given, once it has written it whole."""
        def written():
            if not os.path.exists(self.opened):
                return None
            with open(self.opened) as f:
                text = f.read()
            return text if text.endswith("\n") else None
        return wait_until(written, what="the desktop's opener to run")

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
        self.assertEqual(self.opened_address(), "[https://fr.wiktionary.org/]\n")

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

    def test_at_scale_2_the_hand_is_twice_as_big_and_points_with_its_tip(self):
        # Each bit a square of 2 x 2 device pixels, the hot spot on the same
        # fingertip: (5, 0) of the bitmap is (10, 0) of the picture.
        with Lexidor(env={**self.env, "QT_SCALE_FACTOR": "2"}) as g:
            g.key("alt+p")
            about = g.wait_window(TITLE)
            link = g.find("https://fr.wiktionary.org")
            want = [row.replace(".", "..").replace("B", "BB").replace("w", "ww")
                    for row in hand_rows() for _ in range(2)]
            x = xdisplay.Display()
            try:
                # Qt gives assistive technologies the link's place in
                # device-independent pixels: half the screen's.
                lx, ly, lw, lh = g.extents(link)
                g.move_to(2 * lx + lw, 2 * ly + lh)
                rows, hot = wait_until(lambda: (lambda r: r if r[0] == want else None)(
                    pointer_rows(x)), what="the doubled hand over the link")
                self.assertEqual(hot, (10, 0))
            finally:
                x.close()
            self.assertTrue(g.windows(TITLE))

    def test_the_link_from_the_keyboard_and_the_hand_over_it(self):
        with Lexidor(env=self.env) as g:
            g.key("alt+p")
            about = g.wait_window(TITLE)
            self.wait_painted(g, about, 4, 4, CREAM)
            link = g.find("https://fr.wiktionary.org")
            # What assistive technologies see: a link named by its text, whose
            # press action Return gives.
            self.assertEqual(link.getRoleName(), "link")
            action = link.queryAction()
            keys = {action.getName(i): action.getKeyBinding(i) for i in range(action.nActions)}
            self.assertEqual(keys.get("Press"), "Return")

            # Over the link the pointer is the hand, hot spot on the finger's tip.
            x = xdisplay.Display()
            try:
                lx, ly, lw, lh = g.extents(link)
                g.move_to(lx + lw // 2, ly + lh // 2)
                want = hand_rows()
                rows, hot = wait_until(lambda: (lambda r: r if r[0] == want else None)(
                    pointer_rows(x)), what="the hand over the link")
                self.assertEqual(hot, (5, 0))
                # Away from it, the ordinary pointer again.
                g.move_to(about.x + 4, about.y + 4)
                wait_until(lambda: pointer_rows(x)[0] != want, what="the pointer off the link")
            finally:
                x.close()

            # Tab reaches the link; Enter opens it.
            g.key("Tab")
            wait_until(lambda: link.getState().contains(pyatspi.STATE_FOCUSED),
                       what="the link to have the keyboard")
            g.key("Return")
            self.assertEqual(self.opened_address(), "[https://fr.wiktionary.org/]\n")
            self.assertTrue(g.windows(TITLE), "Enter on the link leaves the dialog open")

            # Shift+F10 opens its menu with "Copier" chosen: Enter copies the caption.
            copier = subprocess.Popen(["xclip", "-selection", "clipboard"], stdin=subprocess.PIPE,
                                      stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            copier.communicate(b"avant", timeout=10)
            wait_until(lambda: run("xclip", "-o", "-selection", "clipboard",
                                   timeout=5).stdout == "avant", what="the clipboard to hold avant")
            others = {w.id for w in g.windows()}
            g.key("shift+F10")
            wait_until(lambda: [w for w in g.windows() if w.id not in others],
                       what="the link's menu")
            g.key("Return")
            self.assertEqual(wait_until(lambda: (lambda t: t if t != "avant" else None)(
                run("xclip", "-o", "-selection", "clipboard", timeout=5).stdout),
                what="the clipboard to change"), "https://fr.wiktionary.org")
            self.assertTrue(g.windows(TITLE), "the menu's Enter leaves the dialog open")

            g.close_window(g.wait_window(TITLE))
            g.wait_window_gone(TITLE)
            g.close_window(g.main)
            self.assertEqual(g.wait_exit(), 0)


if __name__ == "__main__":
    main()
