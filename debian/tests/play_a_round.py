"""One round of the installed game: the name, eight letters from the
keyboard, the countdown stopped, a word of three letters from the installed
dictionary, the result with the computer's word, a new draw, and the end."""

import os
import tempfile
import unittest

from lexidor_driver import BIN_DIR, RESULT_TITLE, GameSteps, Lexidor, main, wait_until, word_from

DATA = os.path.join(os.path.dirname(BIN_DIR.rstrip("/")), "share", "games", "lexidor")


class InstalledRound(unittest.TestCase):
    def test_a_round(self):
        with tempfile.TemporaryDirectory() as cwd, Lexidor(cwd=cwd) as g:
            steps = GameSteps(g)
            steps.enter_name("Zoé")
            letters = steps.draw_from_keyboard()
            self.assertRegex(letters, "^[A-Z]{8}$")
            steps.stop_countdown()
            steps.claim(3)
            word = word_from(letters, os.path.join(DATA, "3dico.dmp"), 3)
            steps.type_word(word)
            g.wait_window(RESULT_TITLE)
            g.find("NOUVEAU MOT")
            # The computer found a word in the installed dictionaries.
            self.assertFalse(g.shows("RIEN TROUVE !"))
            g.key("n")
            g.wait_window_gone(RESULT_TITLE)
            wait_until(lambda: steps.tiles() == "", what="the tiles emptied")
            g.close_window(g.main)
            self.assertEqual(g.wait_exit(), 0, g.output())


if __name__ == "__main__":
    main()
