"""The installed game: `cmake --install` into a throw-away prefix, its layout
and files checked by the desktop's validators, its command line, and a whole
round played with the keyboard only from a folder that holds none of its files."""

import os
import shutil
import tempfile
import time
import unittest

import pyatspi
from gi.repository import Atspi, GLib
from PIL import Image

from lexidor_driver import (BIN_DIR, FAST_CLOCK, LIBFAKETIME, GameSteps, Lexidor, SinkRecording,
                            configured, main, needs, run, wait_until, word_from,
                            xdotool)

needs(LIBFAKETIME, "parec", "objdump")

BUILD_DIR = os.path.dirname(BIN_DIR)
APP_ID = "org.example.lexidor"
ICON_SIZES = (16, 22, 24, 32, 48, 64, 128, 256)

# The layout the build was configured for (a Debian package build puts the
# program in games/, its module under the architecture's library folder and
# its data in share/games/lexidor/).
BINDIR = configured("CMAKE_INSTALL_BINDIR", "bin")
LIBDIR = configured("CMAKE_INSTALL_LIBDIR", "lib")
DATADIR = configured("LEXIDOR_INSTALL_DATADIR", "share/lexidor")
LAYOUT = {
    f"{BINDIR}/lexidor",
    f"{LIBDIR}/lexidor/liblexsound.so",
    *(f"{DATADIR}/{n}dico.dmp" for n in range(3, 9)),
    f"{DATADIR}/Alarm.Wav",
    f"{DATADIR}/Lexidor.HLP",
    f"share/applications/{APP_ID}.desktop",
    f"share/metainfo/{APP_ID}.metainfo.xml",
    *(f"share/icons/hicolor/{s}x{s}/apps/lexidor.png" for s in ICON_SIZES),
    "share/icons/hicolor/scalable/apps/lexidor.svg",
    "share/man/man6/lexidor.6.gz",
    "share/doc/lexidor/copyright",
    "share/doc/lexidor/changelog.gz",
}
# The program's licence, then the dictionaries'.
PROJECT_LICENSE = "GPL-3.0-or-later AND GPL-2.0-or-later AND MPL-2.0"
# The version, then the licence in the words of GNU programs in French.
VERSION_TEXT = (
    "LEXIDOR 2.5\n"
    "Licence GPLv3+ : GNU GPL version 3 ou ultérieure <https://gnu.org/licenses/gpl.html>\n"
    "Ceci est un logiciel libre. Vous êtes libre de le modifier et de le redistribuer.\n"
    "Ce logiciel n'est accompagné d'ABSOLUMENT AUCUNE GARANTIE, dans les limites\n"
    "permises par la loi.\n")
# Qt's edit menu, in French.
EDIT_MENU = ["Annuler", "Rétablir", "Couper", "Copier", "Coller", "Supprimer",
             "Tout sélectionner"]


class Installed(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory()
        cls.prefix = os.path.join(cls.tmp.name, "prefix")
        done = run("cmake", "--install", BUILD_DIR, "--prefix", cls.prefix)
        assert done.returncode == 0, done.stdout + done.stderr
        cls.program = os.path.join(cls.prefix, BINDIR, "lexidor")
        # Started from a folder that holds none of the game's files.
        cls.elsewhere = os.path.join(cls.tmp.name, "elsewhere")
        os.mkdir(cls.elsewhere)

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()

    def path(self, relative):
        return os.path.join(self.prefix, relative)

    def test_layout_and_the_desktop_validators(self):
        found = {os.path.relpath(os.path.join(d, f), self.prefix)
                 for d, _, files in os.walk(self.prefix) for f in files}
        self.assertEqual(found, LAYOUT)
        # Nothing of the build or install folders is compiled in.
        rodata = run("objdump", "-s", "-j", ".rodata", self.program).stdout
        compact = "".join(line[43:59] for line in rodata.splitlines()
                          if line.startswith(" "))  # the printable column of the dump
        for folder in (BUILD_DIR, self.prefix, "/usr/local", "/usr/share"):
            self.assertNotIn(folder, compact)

        for command in (["desktop-file-validate", self.path(f"share/applications/{APP_ID}.desktop")],
                        ["appstreamcli", "validate", "--no-net", "--pedantic",
                         self.path(f"share/metainfo/{APP_ID}.metainfo.xml")]):
            with self.subTest(command[0]):
                if not shutil.which(command[0]):
                    self.skipTest(f"{command[0]} is not installed")
                done = run(*command)
                self.assertEqual(done.returncode, 0, done.stdout + done.stderr)
        with open(self.path(f"share/metainfo/{APP_ID}.metainfo.xml"), encoding="utf-8") as f:
            self.assertIn(f"<project_license>{PROJECT_LICENSE}</project_license>", f.read())
        with self.subTest("manual page"):
            if not shutil.which("man"):
                self.skipTest("man is not installed")
            done = run("man", "--warnings", "-l", self.path("share/man/man6/lexidor.6.gz"),
                       env=dict(os.environ, MANWIDTH="80", LANG="C.UTF-8"))
            self.assertEqual(done.returncode, 0, done.stderr)
            self.assertEqual(done.stderr, "")
            self.assertIn("lexidor - jeu de lettres", done.stdout)
            # French words break by French rules.
            self.assertIn("diction\u2010", run("man", "-l", self.path("share/man/man6/lexidor.6.gz"),
                              env=dict(os.environ, MANWIDTH="80", LANG="C.UTF-8")).stdout)
        with self.subTest("manual page, mandoc's lint"):
            if not shutil.which("mandoc"):
                self.skipTest("mandoc is not installed")
            done = run("mandoc", "-T", "lint", self.path("share/man/man6/lexidor.6.gz"))
            self.assertEqual((done.returncode, done.stdout + done.stderr), (0, ""))
        for size in ICON_SIZES:
            with self.subTest(icon=size):
                with Image.open(self.path(f"share/icons/hicolor/{size}x{size}/apps/lexidor.png")) as im:
                    self.assertEqual(im.size, (size, size))
                    # The face is yellow in the middle, the corners transparent.
                    rgba = im.convert("RGBA")
                    self.assertEqual(rgba.getpixel((0, 0))[3], 0)
                    r, g, b, a = rgba.getpixel((size // 2, size // 5))
                    self.assertTrue(a == 255 and r > 200 and g > 150 and b < 150, (r, g, b, a))

    def test_command_line_in_french_without_a_display(self):
        env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
        env["LANG"] = "C.UTF-8"  # French whatever the user's locale
        cases = [
            (["--help"], 0, "Utilisation : ", ""),
            (["-h"], 0, "  -v, --version  Affiche la version et se termine.", ""),
            (["--version"], 0, VERSION_TEXT, ""),
            (["-platform", "offscreen", "-v"], 0, VERSION_TEXT, ""),
            (["--couleur"], 2, "", 'Option inconnue "couleur".'),
            (["mot"], 2, "", "argument inattendu « mot »"),
        ]
        for args, status, out, err in cases:
            with self.subTest(args=args):
                done = run(self.program, *args, env=env, cwd=self.elsewhere, timeout=30)
                self.assertEqual(done.returncode, status, done.stderr)
                self.assertIn(out, done.stdout)
                self.assertIn(err, done.stderr)
                if status:
                    self.assertEqual(done.stdout, "")
                    self.assertIn("Essayez « lexidor --help »", done.stderr)
                else:
                    self.assertEqual(done.stderr, "")
        self.assertIn("Options :", run(self.program, "--help", env=env).stdout)
        self.assertEqual(run(self.program, "--version", env=env).stdout, VERSION_TEXT)

    def test_the_edit_menu_is_in_french(self):
        with Lexidor(bin_dir=os.path.dirname(self.program), cwd=self.elsewhere,
                     env={"LANG": "en_US.UTF-8", "LANGUAGE": "en"}) as g:
            # A pop-up menu is not among the program's windows on the
            # accessibility bus: it is seen through the focus of its items.
            focused = []
            listener = Atspi.EventListener.new(
                lambda ev: ev.detail1 and focused.append(ev.source))
            listener.register("object:state-changed:focused")
            g.type("Zoé")
            g.key("Menu", "Down")  # the name field's menu, from the keyboard

            def item():
                GLib.MainContext.default().iteration(False)
                return [a for a in focused if a.get_role_name() == "menu item"]
            menu = wait_until(item, what="an item of the edit menu")[0].get_parent()
            names = [menu.get_child_at_index(i).get_name().split("\t")[0].replace("&", "")
                     for i in range(menu.get_child_count())]
            self.assertEqual([n for n in names if n], EDIT_MENU)
            listener.deregister("object:state-changed:focused")
            g.key("Escape")
            g.close_window(g.main)
            self.assertEqual(g.wait_exit(), 0)

    def test_a_round_played_with_the_keyboard_only_finds_the_dictionaries_and_the_alarm(self):
        data = self.path(DATADIR)
        # The clock runs six times as fast: the countdown runs out in 5 s.
        with Lexidor(bin_dir=os.path.dirname(self.program), cwd=self.elsewhere,
                     env=FAST_CLOCK) as g:
            steps = GameSteps(g)
            steps.enter_name("Zoé")  # typed, then Enter
            letters = steps.draw_from_keyboard()
            self.assertRegex(letters, "^[A-Z]{8}$")

            # The countdown runs out: the claim opens and the alarm rings.
            with SinkRecording() as heard:
                g.find("Mot de 3 lettres", timeout=20)
                heard.wait_heard()
            self.assertGreater(heard.loudest(), 1000, "the alarm was not heard")

            # The claim: one tab stop, the arrows move the choice (and wrap).
            items = [f"Mot de {n} lettres" for n in range(3, 9)]

            def focused():
                return [a.name for a in g.accessibles(role="radio button")
                        if a.getState().contains(pyatspi.STATE_FOCUSED)]

            def checked():
                return [a.name for a in g.accessibles(role="radio button")
                        if a.getState().contains(pyatspi.STATE_CHECKED)]
            g.key("Tab")
            wait_until(lambda: focused() == [items[0]], what="the focus on the claim")
            self.assertEqual(checked(), [])
            g.key("Down", "Down")
            wait_until(lambda: checked() == [items[2]], what="the arrows to choose")
            self.assertEqual(focused(), [items[2]])
            g.key("Tab", "shift+Tab")  # back into the group: on the chosen item
            wait_until(lambda: focused() == [items[2]], what="the focus back on the choice")
            g.key("Up", "Up", "Up")
            wait_until(lambda: checked() == [items[5]], what="the choice to wrap round")

            word = word_from(letters, os.path.join(data, "3dico.dmp"), 3)
            g.key("Down")  # from the last item back to the first
            wait_until(lambda: focused() == [items[0]], what="the first item")
            g.key("space", "Return")
            g.find("écrivez votre mot sans accentuations")
            steps.type_word(word)  # typed, then Enter

            # The result: the computer's word comes from the installed dictionaries.
            g.wait_window("LEXIDOR")
            g.find(word)
            g.find("3  lettres")
            lengths = sorted(int(a.name[0]) for a in g.accessibles()
                             if a.name[1:] in ("  lettre", "  lettres") and a.name[0].isdigit())
            self.assertEqual(len(lengths), 2, lengths)
            computer = lengths[1] if lengths[0] == 3 else lengths[0]
            self.assertGreaterEqual(computer, 3, "the computer found nothing")
            self.assertFalse(g.shows("RIEN TROUVE !"))
            with open(os.path.join(data, f"{computer}dico.dmp"), encoding="latin-1") as f:
                dictionary = set(f.read().split())
            shown = [a.name for a in g.accessibles() if a.name in dictionary
                     and all(a.name.count(c) <= letters.count(c) for c in a.name)]
            self.assertTrue(shown, "the computer's word is not from the installed dictionary")

            # Enter on the result dialog: a new word, and the draw from the keyboard again.
            g.key("Return")
            g.wait_window_gone("LEXIDOR")
            # What the desktop's window manager does when a dialog goes (the
            # test's X server has none): the keyboard back to the main window.
            xdotool("windowfocus", "--sync", g.main.id)
            self.assertEqual(steps.tiles(), "")
            self.assertEqual(steps.countdown().name, "00:00:30")
            g.key("c")
            wait_until(lambda: len(steps.tiles()) == 1, what="a new draw")
            g.close_window(g.main)
            self.assertEqual(g.wait_exit(), 0)


if __name__ == "__main__":
    main()
