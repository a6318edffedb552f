"""The Debian package: built once with the project's script, its control
fields and file list, lintian, then installed (apt-get on CI as root, else
unpacked into a throw-away root) and started with its menu entry's command."""

import os
import shlex
import tempfile
import unittest

from lexidor_driver import GameSteps, Lexidor, main, run, wait_until

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
APP_ID = "org.example.lexidor"
FILES = {
    "usr/games/lexidor",
    "usr/lib/lexidor/liblexsound.so",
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


class Package(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        made = run("bash", os.path.join(REPO, "scripts", "package.sh"), timeout=1200)
        assert made.returncode == 0, made.stderr[-3000:]
        cls.deb = made.stdout.strip().splitlines()[-1]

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

        checked = run("lintian", "--fail-on", "error", self.deb, timeout=600)
        errors = [line for line in checked.stdout.splitlines() if line.startswith("E:")]
        self.assertEqual(errors, [])
        self.assertEqual(checked.returncode, 0, checked.stdout + checked.stderr)

    def test_installed_package_starts_from_its_menu_entry(self):
        with tempfile.TemporaryDirectory() as tmp:
            if os.environ.get("CI") == "true" and os.geteuid() == 0:
                # A clean machine: the real installation, with its dependencies.
                done = run("apt-get", "install", "-y", "--no-install-recommends", self.deb,
                           env=dict(os.environ, DEBIAN_FRONTEND="noninteractive"), timeout=1200)
                self.assertEqual(done.returncode, 0, done.stdout[-2000:] + done.stderr[-2000:])
                self.addCleanup(run, "apt-get", "remove", "-y", "lexidor")
                root = "/"
            else:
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
