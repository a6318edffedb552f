"""The game on Qt's native Wayland platform, inside Debian's weston run as a
window on the test display: dialogs stay above the window that opened them,
the title bar's buttons never end the game, balloons are see-through around
their shape, and a round is played from the keyboard."""

import time
import unittest

from lexidor_driver import Lexidor, Weston, main, wait_until

TILE_BAND = (128, 255, 128)  # the main window's top band, 8454016
BALLOON_FILL = (255, 255, 128)
BLACK = (0, 0, 0)
# The countdown's 30 seconds pass in 5.
FAST_CLOCK = ["faketime", "-f", "+0 x6"]
QUESTION = "Zoé voulez-vous vraiment quitter LEXIDOR ?"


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
            # Qt draws the title bar here, with a maximise button whatever the
            # window asks for: a click on it must leave the game as it was.
            g.click_at(x0 + 537, y0 - 15)
            time.sleep(1)
            self.assertTrue(g.running(), g.output())
            self.assertEqual(self.main_origin(weston, g), (x0, y0))
            self.assertEqual(weston.find_colour(g, TILE_BAND)[2] - x0, 573 - 5,
                             "the window changed its size")

            # A balloon over a compositor: what lies beneath shows around it.
            g.move_to(x0 + 60, y0 + 250)
            time.sleep(0.3)
            beneath = g.screenshot()
            g.move_to(x0 + 33, y0 + 356)  # the SCORES button
            balloon = wait_until(lambda: weston.find_colour(g, BALLOON_FILL), timeout=5,
                                 what="the balloon")
            time.sleep(0.3)
            shown = g.screenshot()
            left, top, right, bottom = balloon
            px, base = shown.load(), beneath.load()
            corners = [(left - 1, top - 1), (right + 6, top - 1), (right + 6, bottom + 20)]
            for x, y in corners:
                self.assertNotEqual(px[x, y], BLACK, (x, y))
                self.assertEqual(px[x, y], base[x, y], (x, y))

            # The quit box stays above the main window after a click on it,
            # and keeps the keyboard.
            g.move_to(x0 + 200, y0 + 240)
            g.type("zoé")
            g.key("Return")
            g.find("CHOISISSEZ 8 LETTRES")
            g.click_at(x0 + 135, y0 + 356)
            g.find(QUESTION)
            time.sleep(0.5)
            with_box = g.screenshot()
            spot = (x0 + 500, y0 + 330)
            g.click_at(*spot)  # a blocked window: nothing happens, the box stays above
            time.sleep(0.5)
            after = g.screenshot()
            self.assertEqual(list(with_box.getdata()), list(after.getdata()),
                             "the click on the main window changed the screen")
            g.key("n")
            wait_until(lambda: not g.shows(QUESTION), what="the box to close")
            self.assertTrue(g.running())
            # The main window has the keyboard again.
            g.key("v")
            g.find("CONSONNE")
            wait_until(lambda: len([a for a in g.accessibles() if len(a.name) == 1
                                    and a.name.isalpha() and a.name.isupper()]) >= 1,
                       what="a letter drawn from the keyboard")

    def test_a_keyboard_round_reaches_the_result_window(self):
        with Weston() as weston, Lexidor(env=weston.env, wrapper=FAST_CLOCK) as g:
            x0, y0 = self.main_origin(weston, g)
            g.move_to(x0 + 200, y0 + 240)  # weston's window has the X keyboard
            g.type("zoé")
            g.key("Return")
            g.find("CHOISISSEZ 8 LETTRES")
            for k in "vcvcvccv":
                g.key(k)
                time.sleep(0.15)
            g.find("Mot de 3 lettres", timeout=40)
            g.key("Tab", "space", "Return")
            g.find("écrivez votre mot sans accentuations")
            g.key("Return")  # no word: refused, the box over the result window
            g.find("OK", "push button")
            g.key("Return")
            g.find("NOUVEAU MOT")
            g.key("n")
            wait_until(lambda: not g.shows("NOUVEAU MOT"), what="the new round")
            self.assertTrue(g.running())


if __name__ == "__main__":
    main()
