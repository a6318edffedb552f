"""A whole round played from the keyboard and heard through Orca, Debian's
screen reader: each step and the words Orca speaks for it, read from its
debug log. Besides the round: the time left told by itself and on T, the
length claimed with the word box, the help read as a document with a caret
(lines, headings, links), the About dialog's link reached, opened and its
menu, and a message box named by its title."""

import os
import re
import tempfile
import time
import unittest

import pyatspi

from lexidor_driver import (BIN_DIR, GameSteps, Lexidor, Openbox, Orca, holds, main,
                            needs, wait_until, word_from)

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
        # The link opens with a recording xdg-open, first on the game's PATH.
        work = tempfile.TemporaryDirectory()
        self.addCleanup(work.cleanup)
        opened = os.path.join(work.name, "opened")
        with open(os.path.join(work.name, "xdg-open"), "w") as f:
            f.write(f"#!/bin/sh\nprintf '%s\\n' \"$@\" >> {opened}\n")
        os.chmod(os.path.join(work.name, "xdg-open"), 0o755)
        env = {**GAME_ENV, "PATH": work.name + ":" + os.environ["PATH"]}
        with Openbox(), Orca() as orca, Lexidor(env=env) as g:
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
                spoken = heard.split(" | ")
                # The eighth letter starts the countdown, whose notice may
                # follow it before this reads what was said.
                countdown_told = i == 7 and "Compte à rebours : 00:00:30" in spoken[-1]
                if countdown_told:
                    spoken.pop()
                self.assertEqual(spoken[-1].rstrip(". "), letters[-1], heard)
            self.assertRegex(letters, "^[A-Z]{8}$")

            if not countdown_told:
                step("countdown starts", said=("Compte à rebours : 00:00:30",))
            countdown = GameSteps(g).countdown()
            # The time left, told by itself ten seconds in, then on T.
            heard = step("20 seconds left", said=("Il reste 20 secondes",))
            self.assertEqual(heard.count("Il reste"), 1, heard)  # nothing before 20
            wait_until(lambda: countdown.name < "00:00:20", what="the countdown below 20 s")
            heard = step("T", ("t",), said=("Il reste 1",))
            self.assertRegex(heard, r"Il reste 1\d secondes")
            heard = step("Escape stops the countdown", ("Escape",),
                         said=("Compte à rebours : 00:00:1", "Qu'avez-vous trouvé ?"))
            # Had it gone on, it would have told the 10 seconds' mark by then.
            ten_due = time.monotonic() + (int(countdown.name[-2:]) - 10) * 0.989 + 1
            # What is said is what is shown.
            self.assertIn(f"Compte à rebours : {countdown.name}", heard)
            step("claim", ("Tab", "space"), said=("Mot de 3 lettres",))
            # The word box tells the length claimed with its name.
            heard = step("VALIDEZ", ("Return",),
                         said=("écrivez votre mot sans accentuations", "Votre mot"))
            if "Mot de 3 lettres" not in heard:
                heard += orca.wait_said("Mot de 3 lettres")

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
            step("F1", ("F1",), said=("Aide de LEXIDOR", "Sommaire push button"))
            # The help's text is a read-only document with a caret, as in a
            # browser: the arrows read its lines, H its headings, Tab its links.
            step("the help's text", ("Tab",),
                 said=("Texte de l'aide read only document frame", "LEXIDOR 2.5 — Aide"))
            doc = g.find("Texte de l'aide").queryText()
            heard = step("Down", ("Down",), said=("Bienvenue dans LEXIDOR",))
            line = doc.getTextAtOffset(doc.caretOffset, pyatspi.TEXT_BOUNDARY_LINE_START)[0]
            self.assertIn(line.strip(), heard)
            step("H", ("h",), said=("titre de niveau",))
            link = step("Tab to a link", ("Tab",), said=(", lien",)).split(", lien")[0]
            link = link.split("notification ")[-1]
            step("K to the next link", ("k",), said=(", lien",), absent=(link,))
            step("Shift+K back", ("shift+k",), said=(f"{link}, lien",))
            step("Enter follows it", ("Return",), said=(link,))
            g.close_window(g.wait_window("Aide de LEXIDOR"))
            g.wait_window_gone("Aide de LEXIDOR")
            orca.wait_said("LEXIDOR 2.5")

            step("alt+i", ("alt+i",), said=("Infos sur votre système",))
            g.close_window(g.wait_window("Infos sur votre système"))
            g.wait_window_gone("Infos sur votre système")
            orca.wait_said("LEXIDOR 2.5")

            # The About dialog's texts as it opens; its link from the keyboard.
            step("alt+p", ("alt+p",), said=("A propos", "https://fr.wiktionary.org", "OK"))
            step("Tab to the link", ("Tab",), said=("https://fr.wiktionary.org link",))
            step("its menu", ("shift+F10",), said=("Copier",))
            step("the menu closed", ("Escape",))
            g.key("Return")
            wait_until(lambda: os.path.exists(opened), what="the link to be opened")
            with open(opened) as f:
                self.assertEqual(f.read(), "https://fr.wiktionary.org/\n")
            g.close_window(g.wait_window("A propos"))
            g.wait_window_gone("A propos")
            orca.wait_said("LEXIDOR 2.5")

            # A message box is named by its title and described by its text.
            question = f"{NAME} voulez-vous vraiment quitter LEXIDOR ?"
            step("Ctrl+Q", ("ctrl+q",), said=("Confirmation", question))
            self.assertIn(question, [a.description for a in g.accessibles("Confirmation")])
            # The countdown stopped: it tells no more time left.
            holds(lambda: "Il reste 10" not in " | ".join(orca.spoken()),
                  max(0, ten_due - time.monotonic()), what="no time left told once stopped")
            self.assertNotIn("Il reste 10", " | ".join(orca.spoken()))
            g.key("Return")  # Oui
            self.assertEqual(g.wait_exit(), 0)


if __name__ == "__main__":
    main()
