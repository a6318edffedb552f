"""The Debian package that cpack makes from the test's own build, into a
throw-away folder: its control fields and file list, lintian, the same bytes
when made again, the hardening of its program and module, then unpacked into
a throw-away root and started with its menu entry's command."""

import hashlib
import os
import shlex
import shutil
import tempfile
import unittest

from lexidor_driver import (BIN_DIR, GameSteps, Lexidor, configured, main, needs, run,
                            wait_until)

needs("cpack", "dpkg-deb", "lintian")

BUILD_DIR = os.path.dirname(BIN_DIR)
MULTIARCH = "x86_64-linux-gnu"
CHANGELOG_DATE = "2026-12-15 12:00"  # of its last entry, in debian/changelog
APP_ID = "org.example.lexidor"
FILES = {
    "usr/games/lexidor",
    f"usr/lib/{MULTIARCH}/lexidor/liblexsound.so",
    *(f"usr/share/games/lexidor/{n}dico.dmp" for n in range(3, 9)),
    "usr/share/games/lexidor/Alarm.Wav",
    "usr/share/games/lexidor/Lexidor.HLP",
    f"usr/share/applications/{APP_ID}.desktop",
    f"usr/share/metainfo/{APP_ID}.metainfo.xml",
    *(f"usr/share/icons/hicolor/{s}x{s}/apps/lexidor.png" for s in (16, 22, 24, 32, 48, 64, 128, 256)),
    "usr/share/icons/hicolor/scalable/apps/lexidor.svg",
    "usr/share/man/man6/lexidor.6.gz",
    "usr/share/doc/lexidor/copyright",
    "usr/share/doc/lexidor/changelog.gz",
}
# Besides what the program links: the fonts, Qt's platform plugins and its translations.
RUN_TIME = ("fonts-liberation", "fonts-urw-base35", "qt6-qpa-plugins", "qt6-wayland",
            "qt6-translations-l10n")
LINKED = ("libc6", "libqt6core6", "libqt6gui6", "libqt6widgets6", "libqt6multimedia6",
          "libstdc++6")


def make_package(folder):
    """cpack's package of the test's build, made in folder; its path."""
    done = run("cpack", "-G", "DEB", "--config", os.path.join(BUILD_DIR, "CPackConfig.cmake"),
               "-B", folder, timeout=600)
    assert done.returncode == 0, done.stdout[-3000:] + done.stderr[-3000:]
    debs = [f for f in os.listdir(folder) if f.endswith(".deb")]
    assert len(debs) == 1, debs
    return os.path.join(folder, debs[0])


class Package(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory()
        cls.deb = make_package(os.path.join(cls.tmp.name, "first"))

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()

    def field(self, name):
        return run("dpkg-deb", "-f", self.deb, name).stdout.strip()

    def test_name_fields_files_and_lintian(self):
        self.assertEqual(os.path.basename(self.deb), "lexidor_2.5_amd64.deb")
        for name, value in {"Package": "lexidor", "Version": "2.5", "Architecture": "amd64",
                            "Section": "games", "Priority": "optional"}.items():
            self.assertEqual(self.field(name), value, name)
        depends = {d.split()[0] for d in self.field("Depends").split(", ")}
        for package in RUN_TIME + LINKED:
            self.assertIn(package, depends)

        listing = run("dpkg-deb", "-c", self.deb).stdout.splitlines()
        files = {line.split()[-1].lstrip("./") for line in listing if not line.startswith("d")}
        self.assertEqual(files, FILES)
        for line in listing:
            self.assertIn("root/root", line)
            mode = line.split()[0]
            self.assertIn(mode, ("drwxr-xr-x", "-rwxr-xr-x", "-rw-r--r--"), line)

        checked = run("lintian", "-I", "-E", "--pedantic", "--fail-on", "error,warning",
                      self.deb, timeout=600)
        self.assertEqual(checked.returncode, 0, checked.stdout + checked.stderr)
        found = [line for line in checked.stdout.splitlines() if line[:2] in ("E:", "W:")]
        self.assertEqual(found, [])

    def test_made_again_the_package_is_the_same_bytes_and_hardened(self):
        again = make_package(os.path.join(self.tmp.name, "again"))

        def digest(path):
            with open(path, "rb") as f:
                return hashlib.sha256(f.read()).hexdigest()
        self.assertEqual(digest(again), digest(self.deb))
        # Every member dated from the changelog's last entry.
        listing = run("dpkg-deb", "-c", self.deb, env=dict(os.environ, TZ="UTC0")).stdout
        dates = {" ".join(line.split()[3:5]) for line in listing.splitlines()}
        self.assertEqual(dates, {CHANGELOG_DATE})
        if not shutil.which("hardening-check"):
            self.skipTest("hardening-check (devscripts) is not installed")
        if configured("LEXIDOR_SANITIZE", "OFF") == "ON":
            self.skipTest("the sanitized build takes the sanitizers' flags, not the hardening")
        root = os.path.join(self.tmp.name, "hardened")
        self.assertEqual(run("dpkg", "-x", self.deb, root).returncode, 0)
        # Debian 12's C start files carry no control-flow marks, so that no
        # program of its own passes that check; the module's one copy (into a
        # buffer it is handed) has no size the compiler could check.
        for path, unchecked in (("usr/games/lexidor", ["--nocfprotection"]),
                                (f"usr/lib/{MULTIARCH}/lexidor/liblexsound.so",
                                 ["--nocfprotection", "--nofortify"])):
            with self.subTest(path):
                done = run("hardening-check", *unchecked, os.path.join(root, path))
                self.assertEqual(done.returncode, 0, done.stdout + done.stderr)

    def test_installed_package_starts_from_its_menu_entry(self):
        with tempfile.TemporaryDirectory() as tmp:
            root = os.path.join(tmp, "root")
            self.assertEqual(run("dpkg", "-x", self.deb, root).returncode, 0)
            with open(os.path.join(root, "usr/share/applications", f"{APP_ID}.desktop")) as f:
                exec_line = next(line for line in f if line.startswith("Exec="))
            command = shlex.split(exec_line[len("Exec="):])
            self.assertEqual(command, ["lexidor"])
            # The menu finds it on the PATH, where Debian puts its games.
            games = os.path.join(root, "usr/games")
            self.assertTrue(os.access(os.path.join(games, command[0]), os.X_OK))
            with Lexidor(bin_dir=games, cwd=tmp) as g:
                steps = GameSteps(g)
                steps.enter_name("Zoé")
                steps.draw_from_keyboard()
                # The search read the dictionaries in usr/share/games/lexidor:
                # no error box, and the countdown runs.
                wait_until(lambda: steps.countdown().name != "00:00:30", what="the countdown")
                self.assertEqual([w.title for w in g.windows()], ["LEXIDOR 2.5"])
                g.close_window(g.main)
                self.assertEqual(g.wait_exit(), 0)


if __name__ == "__main__":
    main()
