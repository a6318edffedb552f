"""Quitting, and every window or box whose closing must not end the game."""

import unittest

from lexidor_driver import GameSteps, Lexidor, main, wait_until

QUESTION = "Zoé voulez-vous vraiment quitter LEXIDOR ?"
# Tool-bar buttons, by their place in the main window's bottom bar (client
# coordinates of their middle).
QUIT_BUTTON = (135, 356)
HELP_BUTTON = (384, 356)


class Quit(unittest.TestCase):
    def ask_quit(self, g):
        g.click(g.main, *QUIT_BUTTON)
        box = g.wait_window("Confirmation")
        g.find(QUESTION)
        return box

    def test_no_keeps_the_game_and_yes_ends_it(self):
        with Lexidor() as g:
            steps = GameSteps(g)
            g.type("zoé")  # the first letter is put in upper case as it is typed
            g.key("Return")
            wait_until(lambda: g.shows("CHOISISSEZ 8 LETTRES"), what="the draw")
            answers = {
                "a click on Non": lambda: g.press("Non", "push button"),
                "Alt+N": lambda: g.key("alt+n"),
                "N": lambda: g.key("n"),
                "Escape": lambda: g.key("Escape"),
            }
            for how, answer in answers.items():
                with self.subTest(how):
                    self.ask_quit(g)
                    answer()
                    g.wait_window_gone("Confirmation")
                    # The game answers after the box is gone: it did not end.
                    self.assertTrue(g.shows("CHOISISSEZ 8 LETTRES"), f"no draw after {how}")
                    self.assertTrue(g.running(), f"the game ended after {how}")
                    self.assertTrue(g.windows("LEXIDOR 2.5"))
            # The game is unchanged: the draw still works.
            self.assertEqual(len(steps.draw_eight("V")), 1)
            self.ask_quit(g)
            g.press("Oui", "push button")
            self.assertEqual(g.wait_exit(), 0)

    def test_main_window_close_box_ends_the_game_without_a_question(self):
        with Lexidor() as g:
            g.close_window(g.main)
            self.assertEqual(g.wait_exit(), 0)
            self.assertFalse(g.windows("Confirmation"))

    def test_closing_the_other_windows_leaves_the_game_running(self):
        with Lexidor() as g:
            GameSteps(g).enter_name("Zoé")
            g.press("SCORES")
            scores = g.wait_window("LEXIDOR")
            g.close_window(scores)
            g.wait_window_gone("LEXIDOR")
            g.click(g.main, *HELP_BUTTON)
            helpwin = wait_until(lambda: [w for w in g.windows() if w.title.startswith("Aide")],
                                 what="the help window")[0]
            g.close_window(helpwin)
            wait_until(lambda: not [w for w in g.windows() if w.title.startswith("Aide")],
                       what="the help window to close")
            # The game answers after the help window is gone: it did not end.
            self.assertTrue(g.shows("CHOISISSEZ 8 LETTRES"))
            self.assertTrue(g.running())
            self.assertTrue(g.windows("LEXIDOR 2.5"))


if __name__ == "__main__":
    main()
