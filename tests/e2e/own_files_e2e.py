"""The real program's own files and outputs: a help file and an alarm planted
in the folder the game is started from are never read; the help page keeps
its own light ground and dark text under a dark desktop theme; --help and
--version fail when they cannot write."""

import os
import subprocess
import tempfile
import unittest

from lexidor_driver import (BIN_DIR, FAST_CLOCK, LIBFAKETIME, MAIN_TITLE, GameSteps, Lexidor,
                            SinkRecording, main, needs, run, wait_until)

needs(LIBFAKETIME, "parec")

PLANTED_HELP = "<html><body><p>Aide plantée dans le dossier courant</p></body></html>"
# GTK's own dark theme, handed to Qt by its GTK platform theme, as on a GNOME
# desktop set to dark.
GTK3_THEME = "/usr/lib/x86_64-linux-gnu/qt6/plugins/platformthemes/libqgtk3.so"
DARK_DESKTOP = {"QT_QPA_PLATFORMTHEME": "gtk3", "GTK_THEME": "Adwaita:dark"}


def luminance(rgb):
    def linear(v):
        v /= 255
        return v / 12.92 if v <= 0.03928 else ((v + 0.055) / 1.055) ** 2.4
    r, g, b = (linear(v) for v in rgb[:3])
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(a, b):
    la, lb = sorted((luminance(a), luminance(b)))
    return (lb + 0.05) / (la + 0.05)


class OwnFiles(unittest.TestCase):
    def test_files_planted_in_the_working_folder_are_never_read(self):
        with tempfile.TemporaryDirectory() as cwd:
            with open(os.path.join(cwd, "Lexidor.HLP"), "w", encoding="utf-8") as f:
                f.write(PLANTED_HELP)
            # Read, this would ring nothing: a wave file that holds no sound.
            with open(os.path.join(cwd, "Alarm.Wav"), "wb") as f:
                f.write(b"RIFF\x24\0\0\0WAVEfmt \x10\0\0\0\1\0\1\0\x40\x1f\0\0\x80\x3e\0\0"
                        b"\2\0\x10\0data\0\0\0\0")
            with Lexidor(cwd=cwd, env=FAST_CLOCK) as g:
                # F1 reaches the game once its window has the keyboard.
                g.wait_active(MAIN_TITLE)
                g.key("F1")
                g.text_shown("Choisissez un sujet")
                self.assertFalse(g.shows("Aide plantée dans le dossier courant"))
                g.key("Escape")
                g.wait_window_gone("Aide de LEXIDOR")
                steps = GameSteps(g)
                steps.enter_name("Zoé")
                with SinkRecording() as heard:
                    steps.draw_eight()
                    g.find("Mot de 3 lettres", timeout=30)
                    heard.wait_heard()
                self.assertGreater(heard.loudest(), 1000, "the program's own alarm was not heard")
                g.close_window(g.main)
                self.assertEqual(g.wait_exit(), 0, g.output())

    @unittest.skipUnless(os.path.exists(GTK3_THEME), "Qt's GTK platform theme is not installed")
    def test_the_help_page_is_readable_under_a_dark_desktop_theme(self):
        # Read from the screen alone: under GTK's theme the program's
        # accessibility tree does not reach the test's bus.
        with Lexidor(env=DARK_DESKTOP, accessibility=False) as g:
            g.key("F1")
            help_window = g.wait_window("Aide de LEXIDOR")
            shot = g.steady_screenshot().crop((help_window.x, help_window.y,
                                               help_window.x + help_window.width,
                                               help_window.y + help_window.height))
            width, height = shot.size
            # The theme is dark indeed: the window's own ground above its buttons.
            bar = shot.getpixel((width // 2, 3))
            self.assertLess(luminance(bar), 0.1, f"the desktop's theme is not dark: {bar}")
            # The page, below the buttons: a light ground and dark text on it.
            page = shot.crop((16, 60, width - 40, height - 16))
            ground = max(set(page.getdata()), key=list(page.getdata()).count)
            self.assertGreater(luminance(ground), 0.9, ground)
            strongest = max(contrast(p, ground) for p in set(page.getdata()))
            self.assertGreater(strongest, 7.0)
            g.key("Escape")
            g.wait_window_gone("Aide de LEXIDOR")
            g.close_window(g.main)
            self.assertEqual(g.wait_exit(), 0, g.output())

    def test_help_and_version_fail_when_they_cannot_write(self):
        program = os.path.join(BIN_DIR, "lexidor")
        for option in ("--help", "--version"):
            with self.subTest(option):
                with open("/dev/full", "w") as full:
                    done = subprocess.run([program, option], stdout=full, stderr=subprocess.PIPE,
                                          text=True, timeout=30)
                self.assertEqual(done.returncode, 1, done.stderr)
                self.assertEqual(done.stderr,
                                 "lexidor : erreur d'écriture sur la sortie standard.\n")
                # Written, they succeed; the usage line names the command, not its path.
                done = run(program, option, timeout=30)
                self.assertEqual(done.returncode, 0, done.stderr)
                self.assertNotIn(BIN_DIR, done.stdout)
        self.assertTrue(run(program, "--help").stdout.startswith(
            "Utilisation : lexidor [options]\n"))


if __name__ == "__main__":
    main()
