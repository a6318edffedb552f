"""Whole rounds of the real game, played to the result dialog and beyond."""

import os
import tempfile
import unittest

from lexidor_driver import (BIN_DIR, ERROR_TITLE, REFUSED_LETTERS, RESULT_TITLE, GameSteps,
                            Lexidor, copy_program, main, wait_until, word_from)

NAME = "Zoé"


def letter_not_in(letters):
    return next(c for c in "ABCDEFGHIJKLMNOPQRSTUVWXYZ" if c not in letters)


class Round(unittest.TestCase):
    def test_a_scored_round_then_a_refused_word_then_a_new_word(self):
        with Lexidor() as g:
            steps = GameSteps(g)
            steps.enter_name(NAME)
            letters = steps.draw_eight()
            self.assertRegex(letters, "^[A-Z]{8}$")
            steps.stop_countdown()
            word = word_from(letters, os.path.join(BIN_DIR, "3dico.dmp"), 3)
            steps.claim(3)
            steps.type_word(word)
            g.wait_window("LEXIDOR")  # the result dialog
            g.find("3  lettres")
            g.find(word)
            self.assertFalse(g.windows("Information"), "a valid word was refused")

            g.press("NOUVEAU MOT")
            g.wait_window_gone("LEXIDOR")
            self.assertEqual(steps.tiles(), "")
            self.assertEqual(steps.countdown().name, "00:00:30")

            # The second round: a word with a letter that is not on the tiles.
            letters = steps.draw_eight("CVCVCVVC")
            steps.stop_countdown()
            steps.claim(3)
            steps.type_word(letter_not_in(letters) * 3)
            g.box_text(NAME + REFUSED_LETTERS)
            g.answer_box("Information")
            g.find("0  lettre")  # the round went on to the result
            self.assertTrue(g.running(), "the game ended with the refusal box")
            g.press("NOUVEAU MOT")
            g.wait_window_gone("LEXIDOR")
            self.assertEqual(len(steps.draw_eight("V")), 1)

            # Escape stops only a running countdown: during the draw it neither
            # ends the game nor asks to, and the draw goes on.
            g.key("Escape")
            g.press("CONSONNE")
            wait_until(lambda: len(steps.tiles()) == 2, what="the second letter")
            self.assertFalse(g.windows("Confirmation"))
            self.assertTrue(g.running())

    def test_quitter_after_a_round_ends_the_game(self):
        with Lexidor() as g:
            steps = GameSteps(g)
            steps.enter_name(NAME)
            steps.draw_eight()
            steps.stop_countdown()
            steps.claim(8)
            steps.type_word("")
            g.answer_box("Information")
            g.press("QUITTER")
            g.answer_box("Confirmation", "Non")
            # Non leaves the result dialog up, and QUITTER asks again.
            g.wait_window(RESULT_TITLE)
            g.press("QUITTER")
            g.answer_box("Confirmation", "Oui")
            self.assertEqual(g.wait_exit(), 0)

    def test_a_missing_dictionary_is_reported_and_the_round_goes_on(self):
        with tempfile.TemporaryDirectory() as tmp:
            folder = copy_program(os.path.join(tmp, "bin"))
            os.remove(os.path.join(folder, "8dico.dmp"))
            with Lexidor(bin_dir=folder) as g:
                steps = GameSteps(g)
                steps.enter_name(NAME)
                steps.draw_eight()
                g.box_text("Ne peut ouvrir le fichier " + os.path.join(folder, "8dico.dmp"))
                g.answer_box(ERROR_TITLE)
                # The countdown keeps running and the claim opens at zero.
                first = steps.countdown().name
                wait_until(lambda: steps.countdown().name != first, what="the countdown to tick")
                self.assertTrue(g.running())
                steps.finish_round_with_no_word()
                self.assertTrue(g.running())


if __name__ == "__main__":
    main()
