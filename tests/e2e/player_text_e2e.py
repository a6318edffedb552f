"""What a player types is shown as typed and never harms the game: markup and
an ampersand in the name, a 10 000-character paste into the name and word
fields, accented letters and an emoji typed into the word box."""

import subprocess
import unittest

from lexidor_driver import (QUIT_QUESTION, RESULT_TITLE, TOO_FEW, GameSteps, Lexidor, main, needs,
                            wait_until)

needs("xclip")


class PlayerText(unittest.TestCase):
    def test_markup_in_the_name_is_shown_as_typed_in_every_box(self):
        name = '<b>Zoé</b> & <img src="/usr/share/pixmaps/debian-logo.png">'
        with Lexidor() as g:
            steps = GameSteps(g)
            steps.enter_name(name)
            # The quit question: the tags stay letters on the screen.
            g.click_acc(g.find("Quitter LEXIDOR"))
            g.wait_window("Confirmation")
            g.box_text(name + QUIT_QUESTION)
            g.answer_box("Confirmation", "Non")
            # A refused word: the name in front of the message, as typed.
            steps.draw_eight()
            steps.stop_countdown()
            steps.claim(3)
            steps.type_word("")
            g.box_text(name + TOO_FEW)
            g.answer_box("Information")
            g.find(name + " :")  # the result dialog's caption line
            self.assertTrue(g.running())

    def test_a_huge_paste_and_letters_beyond_a_to_z_are_refused_without_harm(self):
        pasted = ("ÉLÉPHANT<b>&😀" * 1000)[:10000]
        with Lexidor() as g:
            steps = GameSteps(g)
            # xclip serves the pastes from a process of its own, which ends after a
            # few requests or with the display; it must not hold the test's output.
            subprocess.run(["xclip", "-selection", "clipboard", "-loops", "10"],
                           input=pasted.encode(), stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL, check=True)
            g.key("ctrl+v")
            g.key("Return")
            wait_until(lambda: g.shows("CHOISISSEZ 8 LETTRES"), what="the draw to open")
            # The word field takes the claimed length at most, whatever is pasted.
            steps.draw_eight()
            steps.stop_countdown()
            steps.claim(8)
            g.key("ctrl+v")
            g.key("Return")
            g.wait_window("Information")
            g.answer_box("Information")
            g.press("NOUVEAU MOT")
            g.wait_window_gone(RESULT_TITLE)
            # Accented letters and an emoji typed into the word box.
            steps.draw_eight()
            steps.stop_countdown()
            steps.claim(3)
            g.type("É😀")
            g.key("Return")
            g.wait_window("Information")
            g.answer_box("Information")
            g.find("0  lettre")
            self.assertTrue(g.running())


if __name__ == "__main__":
    main()
