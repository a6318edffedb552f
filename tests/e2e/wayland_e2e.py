"""The game on Qt's native Wayland platform, inside Debian's weston run as a
window on the test display: dialogs stay above the window that opened them,
the title bar's buttons never end the game, balloons are see-through around
their shape, and a round is played from the keyboard."""

import unittest

from PIL import Image

from lexidor_driver import (FAST_CLOCK, LIBFAKETIME, GameSteps, Lexidor, Weston, holds, main,
                            needs, wait_until)

needs(LIBFAKETIME, "weston")

TILE_BAND = (128, 255, 128)  # the main window's top band, 8454016
BALLOON_FILL = (255, 255, 128)
BLACK = (0, 0, 0)
QUESTION = "Zoe voulez-vous vraiment quitter LEXIDOR ?"


class OnWayland(unittest.TestCase):
    def main_origin(self, weston, g):
        """The main window's client corner on the screen, from its top band
        (573 pixels wide, drawn inside a bevel as wide on each side)."""
        box = wait_until(lambda: weston.find_colour(g, TILE_BAND), what="the main window")
        inset = (573 - (box[2] - box[0] + 1)) // 2
        return box[0] - inset, box[1] - inset

    def test_dialogs_title_bar_and_balloons(self):
        with Weston() as weston, Lexidor(env=weston.env) as g:
            x0, y0 = self.main_origin(weston, g)
            # Where the screen moves by itself: the main window's title bar
            # and its tool bar (the banner).
            moving = [(x0 - 5, y0 - 40, x0 + 580, y0), (x0 - 5, y0 + 325, x0 + 580, y0 + 390)]
            # Qt draws the title bar here, with a maximise button whatever the
            # window asks for: a click on it must leave the game as it was.
            g.click_at(x0 + 537, y0 - 15)
            holds(g.running, 1.0, what="the game running")
            self.assertEqual(self.main_origin(weston, g), (x0, y0))
            self.assertEqual(weston.find_colour(g, TILE_BAND)[2] - x0, 573 - 5,
                             "the window changed its size")

            # A balloon over a compositor: what lies beneath shows around it.
            g.move_to(x0 + 60, y0 + 250)
            beneath = g.steady_screenshot(moving)
            g.move_to(x0 + 33, y0 + 356)  # the SCORES button
            balloon = wait_until(lambda: weston.find_colour(g, BALLOON_FILL), timeout=5,
                                 what="the balloon")
            shown = g.steady_screenshot(moving)
            left, top, right, bottom = balloon
            px, base = shown.load(), beneath.load()
            corners = [(left - 1, top - 1), (right + 6, top - 1), (right + 6, bottom + 20)]
            for x, y in corners:
                self.assertNotEqual(px[x, y], BLACK, (x, y))
                self.assertEqual(px[x, y], base[x, y], (x, y))

            # The quit box stays above the main window after a click on it,
            # and keeps the keyboard.
            g.move_to(x0 + 200, y0 + 240)
            g.type("Zoe")
            g.key("Return")
            g.find("CHOISISSEZ 8 LETTRES")
            g.move_to(x0 + 300, y0 + 40)
            without_box = g.steady_screenshot(moving)
            g.click_at(x0 + 135, y0 + 356)
            g.find(QUESTION)
            with_box = g.steady_screenshot(moving)
            # The box: what changed, but for the main window's title bar (no
            # longer active) and its tool bar (the pressed button, the banner).

            def still(x, y):
                return not any(l <= x < r and t <= y < b for l, t, r, b in moving)
            width = with_box.size[0]
            box = Image.new("1", with_box.size)
            box.putdata([a != b and still(i % width, i // width) for i, (a, b) in
                         enumerate(zip(with_box.getdata(), without_box.getdata()))])
            bl, bt, br, bb = box.getbbox()
            # A blocked window: nothing happens, the box stays above with the keyboard.
            spot = next(p for p in ((x0 + 20, y0 + 250), (x0 + 550, y0 + 250),
                                    (x0 + 20, y0 + 60), (x0 + 550, y0 + 60))
                        if not (bl <= p[0] < br and bt <= p[1] < bb))
            g.click_at(*spot)

            def box_stays():
                after = g.screenshot()
                return not [(x, y) for y in range(bt, bb) for x in range(bl, br)
                            if still(x, y) and after.getpixel((x, y)) != with_box.getpixel((x, y))]
            holds(box_stays, 0.5, what="the box above the main window")
            g.key("n")
            wait_until(lambda: not g.shows(QUESTION), what="the box to close")
            self.assertTrue(g.running())
            # The main window has the keyboard again.
            g.wait_active("LEXIDOR 2.5")
            g.key("v")
            wait_until(lambda: len(GameSteps(g).tiles()) == 1,
                       what="a letter drawn from the keyboard")

    def test_a_keyboard_round_reaches_the_result_window(self):
        with Weston() as weston, Lexidor(env={**weston.env, **FAST_CLOCK}) as g:
            x0, y0 = self.main_origin(weston, g)
            g.move_to(x0 + 200, y0 + 240)  # weston's window has the X keyboard
            g.type("Zoe")
            g.key("Return")
            g.find("CHOISISSEZ 8 LETTRES")
            steps = GameSteps(g)
            steps.draw_from_keyboard()
            steps.claim_from_keyboard()
            g.key("Return")  # no word: refused, the box over the result window
            g.find("OK", "push button")
            g.key("Return")
            wait_until(lambda: not g.shows("OK", "push button"), what="the box to close")
            g.find("NOUVEAU MOT")
            # The result window has the keyboard back: N is "NOUVEAU MOT".
            g.wait_active("LEXIDOR")
            g.key("n")
            wait_until(lambda: not g.shows("NOUVEAU MOT"), what="the new round")
            self.assertTrue(g.running())


if __name__ == "__main__":
    main()
