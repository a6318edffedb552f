"""A whole round played from the keyboard and heard through Orca, Debian's
screen reader: each step and the words Orca speaks for it, read from its
debug log."""

import os
import re
import unittest

from lexidor_driver import (BIN_DIR, GameSteps, Lexidor, Openbox, Orca, main, needs, wait_until,
                            word_from)

needs("openbox", "orca", "/usr/bin/speech-dispatcher")

NAME = "Jean"

# On the sanitizer build: Qt's AT-SPI bridge holds a copy of each key event
# until the screen reader answers, and the copies still queued when the game
# ends (the release of the key that quits) are never freed. The leak check's
# suppression names the bridge's caller, a frame that only a full unwinding
# of the stack reaches (Qt is built without frame pointers).
GAME_ENV = ({"LSAN_OPTIONS": os.environ["LSAN_OPTIONS"] + ":fast_unwind_on_malloc=0"}
            if "LSAN_OPTIONS" in os.environ else {})


class ScreenReader(unittest.TestCase):
    def test_every_step_of_a_round_is_spoken(self):
        with Openbox(), Orca() as orca, Lexidor(env=GAME_ENV) as g:
            def step(what, keys=(), text="", said=(), absent=()):
                """Types text and presses keys, then waits until Orca has said
                every one of said; nothing of absent may have been said."""
                if text:
                    g.type(text)
                g.key(*keys)
                try:
                    heard = orca.wait_said(*said)
                except AssertionError as e:
                    raise AssertionError(f"{what}: {e}") from None
                for words in absent:
                    self.assertNotIn(words, heard, what)
                return heard

            step("start", said=("LEXIDOR 2.5", "Votre prénom",
                                "Saisissez votre prénom et validez"))
            step("name", ("Return",), NAME, said=("Lettres tirées", "CHOISISSEZ 8 LETTRES"),
                 absent=("VALIDEZ",))

            # Each letter once, as it lands: not the frames that roll through its tile.
            letters = ""
            for i, key in enumerate("vcvcvccv"):
                orca.mark()
                g.key(key)
                wait_until(lambda: len(g.accessibles("Lettres tirées")[0].description)
                           == i + 1, what=f"letter {i + 1}")
                letters = g.accessibles("Lettres tirées")[0].description
                heard = orca.wait_said(letters[-1])
                self.assertEqual(heard.split(" | ")[-1].rstrip(". "), letters[-1], heard)
            self.assertRegex(letters, "^[A-Z]{8}$")

            step("countdown starts", said=("Compte à rebours : 00:00:30",))
            countdown = GameSteps(g).countdown()
            wait_until(lambda: countdown.name != "00:00:30", what="the countdown to tick")
            heard = step("Escape stops the countdown", ("Escape",),
                         said=("Compte à rebours : 00:00:2", "Qu'avez-vous trouvé ?"))
            # What is said is what is shown.
            self.assertIn(f"Compte à rebours : {countdown.name}", heard)
            step("claim", ("Tab", "space"), said=("Mot de 3 lettres",))
            step("VALIDEZ", ("Return",),
                 said=("écrivez votre mot sans accentuations", "Votre mot"))

            word = word_from(letters, os.path.join(BIN_DIR, "3dico.dmp"), 3)
            heard = step("word", ("Return",), word,
                         said=("LEXIDOR", f"{NAME} : 3 lettres, {word}.", "Ordinateur : "))
            self.assertRegex(heard, r"Ordinateur : \d lettres?, [A-Z]*\. "
                                    r"(Vous gagnez|L'ordinateur gagne|Égalité)\.")
            self.assertIn(re.search(r"Ordinateur : (\d)", heard).group(1), "345678")
            # The painted buttons are push buttons that tell their keys.
            for button, keys in (("NOUVEAU MOT", "N"), ("SCORES", "S"), ("QUITTER", "Q")):
                action = g.find(button, "push button").queryAction()
                self.assertEqual(action.getName(0), "Press", button)
                self.assertIn(keys, action.getKeyBinding(0).split(";"), button)

            step("S", ("s",), said=("SCORES.", f"{NAME} : ", "Ordinateur : "))
            step("the scores closed", ("Return",), said=("LEXIDOR",))
            heard = step("N", ("n",), said=("Lettres tirées", "CHOISISSEZ 8 LETTRES"))
            self.assertNotIn("Ordinateur", heard, "the closed result window was read")
            g.key("c")
            wait_until(lambda: len(g.accessibles("Lettres tirées")[0].description) == 1,
                       what="the second draw's first letter")
            orca.wait_said(g.accessibles("Lettres tirées")[0].description)

            # The tool-bar from the keyboard: each window is announced by its title.
            for key, title in (("F1", "Aide de LEXIDOR"), ("alt+i", "Infos sur votre système"),
                               ("alt+p", "A propos")):
                step(key, (key,), said=(title,))
                g.close_window(g.wait_window(title))
                g.wait_window_gone(title)
                orca.wait_said("LEXIDOR 2.5")
            step("Ctrl+Q", ("ctrl+q",), said=(f"{NAME} voulez-vous vraiment quitter LEXIDOR ?",))
            g.key("Return")  # Oui
            self.assertEqual(g.wait_exit(), 0)


if __name__ == "__main__":
    main()
