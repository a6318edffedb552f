"""Broken files beside the real program: each bad dictionary is reported in
French or yields nothing, and the round goes on; a missing help file is said
in the help window."""

import os
import random
import tempfile
import unittest

from lexidor_driver import (BIN_DIR, ERROR_TITLE, MAIN_TITLE, RESULT_TITLE, GameSteps, Lexidor,
                            copy_program, main, wait_until, without_dac_override)


class BadFiles(unittest.TestCase):
    def test_bad_dictionaries_are_reported_or_yield_nothing_and_the_round_goes_on(self):
        rng = random.Random(17)
        with open(os.path.join(BIN_DIR, "8dico.dmp"), "rb") as f:
            real = f.read()
        cases = [
            # what, the bytes of 8dico.dmp (None: no such file), error box expected
            ("missing", None, True),
            ("empty", b"", False),
            ("binary", bytes(rng.randrange(256) for _ in range(200000)), False),
            ("CR-only line ends", real.replace(b"\n", b"\r"), False),
            ("full of NUL bytes", b"\0" * 100000 + real, False),
            ("one 10 MB line", b"A" * (10 * 1024 * 1024), False),
            ("bytes outside Latin-1", "ÉLÉPHANT\n€😀ŒUVRE\n".encode("utf-8") * 1000, False),
            ("unreadable", real, True),
            ("a folder", "folder", True),
        ]
        with tempfile.TemporaryDirectory() as tmp:
            folder = copy_program(os.path.join(tmp, "bin"))
            dico = os.path.join(folder, "8dico.dmp")
            for what, content, error in cases:
                with self.subTest(what):
                    if os.path.isdir(dico):
                        os.rmdir(dico)
                    elif os.path.exists(dico):
                        os.chmod(dico, 0o644)
                        os.remove(dico)
                    if content == "folder":
                        os.mkdir(dico)
                    elif content is not None:
                        with open(dico, "wb") as f:
                            f.write(content)
                        if what == "unreadable":
                            os.chmod(dico, 0)
                    with Lexidor(bin_dir=folder, wrapper=without_dac_override()) as g:
                        steps = GameSteps(g)
                        steps.enter_name("Zoé")
                        steps.draw_eight()
                        if error:
                            g.box_text("Ne peut ouvrir le fichier " + dico)
                            g.answer_box(ERROR_TITLE)
                        else:
                            # The search is over once the countdown ticks (the
                            # draw's end runs it before the first tick).
                            first = steps.countdown().name
                            wait_until(lambda: steps.countdown().name != first,
                                       what="the countdown to tick")
                            self.assertEqual([w.title for w in g.windows()], [MAIN_TITLE])
                        steps.finish_round_with_no_word()
                        g.press("NOUVEAU MOT")
                        g.wait_window_gone(RESULT_TITLE)
                        self.assertEqual(steps.tiles(), "")
                        self.assertTrue(g.running())

    def test_a_missing_help_file_is_said_in_the_help_window(self):
        with tempfile.TemporaryDirectory() as tmp:
            folder = copy_program(os.path.join(tmp, "bin"))
            os.remove(os.path.join(folder, "Lexidor.HLP"))
            with Lexidor(bin_dir=folder) as g:
                g.click_acc(g.find("Aide en ligne"))
                g.text_shown("Impossible d'ouvrir le fichier d'aide « Lexidor.HLP ».")
                self.assertTrue(g.running())


if __name__ == "__main__":
    main()
