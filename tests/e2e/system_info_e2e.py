"""The information window on the real program: its layout against its design,
the facts of this machine in its lines, the live memory gauge, the refill when
it is activated from the main window (and not when the player comes back from
another application), and its hiding by OK and by the close box while the game
goes on."""

import math
import os
import pwd
import re
import subprocess
import tempfile
import unittest

from Xlib import display as xdisplay

from lexidor_driver import (GameSteps, Lexidor, main, needs, run, wait_until, xdotool)

needs("xmessage")

TITLE = "Infos sur votre système"
# The group box's place in the window: every control below lies inside it.
GROUP = (7, 4)

FORM_COLOUR = (0xC6, 0xBF, 0xBB)
BLUE, BLACK, RED, WHITE = (0, 0, 255), (0, 0, 0), (255, 0, 0), (255, 255, 255)
LIGHT_YELLOW = (255, 255, 128)
BUTTON_FACE = (192, 192, 192)
GAUGE_FORE = (0x80, 0xFF, 0x00)


def in_group(left, top):
    return left + GROUP[0], top + GROUP[1]


def os_release_name():
    for path in ("/etc/os-release", "/usr/lib/os-release"):
        try:
            with open(path, encoding="utf-8") as f:
                for line in f:
                    if line.startswith("PRETTY_NAME="):
                        return line.split("=", 1)[1].strip().strip('"')
            return "<Aucune>"
        except FileNotFoundError:
            continue
    return "<Aucune>"


def library_folder(program):
    out = run("ldd", program).stdout
    path = re.search(r"libc\.so\.6 => (\S+)", out).group(1)
    return os.path.dirname(path)


def owner():
    entry = pwd.getpwuid(os.getuid())
    return entry.pw_gecos.split(",")[0].strip() or entry.pw_name


def free_megabytes():
    s = os.statvfs("/")
    return s.f_bavail * s.f_frsize // 1000000


def near(colour, expected, tolerance=40):
    return all(abs(a - b) <= tolerance for a, b in zip(colour, expected))


class InfoWindow:
    """The information window of one run, read from outside."""

    def __init__(self, game):
        self.g = game

    def open(self):
        self.g.press("Informations")
        self.window = self.g.wait_window(TITLE)
        return self.window

    def line(self, prefix):
        """The accessible of the line that starts with that text."""
        return wait_until(
            lambda: next((a for a in self.g.accessibles() if a.name.startswith(prefix)), None),
            what=f"a line starting with {prefix!r}")

    def place(self, acc):
        """Where a control lies in the window's client area, and its size."""
        x, y, w, h = self.g.extents(acc)
        return x - self.window.x, y - self.window.y, w, h

    def pixels(self, image, left, top, width, height):
        ox, oy = self.window.x, self.window.y
        return [image.getpixel((ox + x, oy + y))
                for y in range(top, top + height) for x in range(left, left + width)]

    def focus(self, window_id):
        """What a window manager does when the player clicks into a window;
        returns once the program has taken it in: that window of the game
        active, or, for another application's, none of the game's. (The
        activation handler has run by then: the program reports a window
        active from the same event.)"""
        xdotool("windowraise", window_id)
        xdotool("windowfocus", "--sync", window_id)
        title = next((w.title for w in self.g.windows() if w.id == int(window_id)), None)
        wait_until(lambda: self.g.active_windows() == ([title] if title else []),
                   what=f"the keyboard to reach {title or 'another application'}")


class SystemInfo(unittest.TestCase):
    def test_layout_and_facts_of_this_machine(self):
        with tempfile.TemporaryDirectory() as tmp, Lexidor(env={"TMPDIR": tmp}) as g:
            info = InfoWindow(g)
            # Opened once the memory timer's first tick (1 s) is past: the
            # figures must be current at once, as though it had ticked all along.
            wait_until(lambda: g.age() > 1.5, what="the program to run past its first tick")
            w = info.open()
            screen = xdisplay.Display().screen()
            self.assertEqual((w.width, w.height), (408, 328))
            self.assertEqual((w.x, w.y), ((screen.width_in_pixels - 408) // 2,
                                         (screen.height_in_pixels - 328) // 2))

            # The lines, with the facts as the system's own tools tell them.
            lines = {
                # prefix: (design place in the group box, font colour, whole text)
                "Espace libre sur votre lecteur C : ": ((15, 128), BLACK, None),
                os_release_name(): ((135, 57), BLUE, os_release_name()),
                "Version : ": ((120, 80), BLUE, "Version : " + os.uname().release),
                "Utilisateur : ": ((15, 104), BLACK, "Utilisateur : " + owner()),
                "Dossier temporaire : ": ((15, 152), BLACK, f"Dossier temporaire : {tmp}/"),
                "Résolution : ": ((15, 216), BLACK,
                                  f"Résolution : {screen.width_in_pixels} X "
                                  f"{screen.height_in_pixels}"),
                "Répertoire de Windows : ": ((15, 174), BLACK, "Répertoire de Windows : /usr"),
                "Répertoire System de Windows : ": (
                    (15, 196), BLACK, "Répertoire System de Windows : " +
                    library_folder(os.path.join(g.bin_dir, "lexidor"))),
                "Mémoire physique libre": ((129, 240), BLUE, "Mémoire physique libre"),
            }
            image = g.screenshot()
            for prefix, (design, colour, text) in lines.items():
                with self.subTest(prefix):
                    acc = info.line(prefix)
                    if text is not None:
                        self.assertEqual(acc.name, text)
                    x, y, width, height = info.place(acc)
                    self.assertEqual((x, y), in_group(*design))
                    self.assertTrue(any(near(p, colour)
                                        for p in info.pixels(image, x, y, width, height)),
                                    f"no text in {colour} in {acc.name!r}")
            disk = info.line("Espace libre sur votre lecteur C : ")
            shown = int(re.fullmatch(r"Espace libre sur votre lecteur C : (\d+) Mo",
                                     disk.name).group(1))
            self.assertLess(abs(shown - free_megabytes()), 1000)

            # The frame pieces, the picture, the title and the group box.
            self.assertEqual(image.getpixel((w.x + 3, w.y + 3)), FORM_COLOUR)
            self.assertEqual(image.getpixel((w.x + 3, w.y + 320)), FORM_COLOUR)
            self.assertEqual(image.getpixel((w.x + 7, w.y + 150)), (128, 128, 128))
            self.assertEqual(image.getpixel((w.x + 8, w.y + 150)), WHITE)
            self.assertEqual(image.getpixel((w.x + 399, w.y + 150)), (128, 128, 128))
            self.assertEqual(image.getpixel((w.x + 400, w.y + 150)), WHITE)
            self.assertEqual(image.getpixel((w.x + 24, w.y + 32)), (0x0A, 0x2A, 0x6A))
            self.assertEqual(image.getpixel((w.x + 35, w.y + 42)), (0xFF, 0xE4, 0x3A))
            title = info.line("INFOS sur votre système")
            self.assertEqual(info.place(title), (*in_group(92, 16), 210, 33))
            self.assertEqual(image.getpixel((w.x + 99, w.y + 36)), BLACK)
            self.assertEqual(image.getpixel((w.x + 104, w.y + 25)), LIGHT_YELLOW)
            self.assertTrue(any(p == RED for p in info.pixels(image, 99, 20, 210, 33)))

            # OK sits inside the group box, at its designed place.
            ok = g.find("OK", "push button")
            self.assertEqual(info.place(ok), (*in_group(328, 264), 59, 25))

            # The gauge and the memory panels, current within the first seconds.
            gauges = [a for a in g.accessibles() if re.fullmatch(r"\d+%", a.name)]
            self.assertEqual(len(gauges), 1)
            gauge = gauges[0]
            self.assertEqual(info.place(gauge), (*in_group(112, 264), 169, 17))
            total = info.line("Total : ")
            free = info.line("Libre : ")
            self.assertEqual(info.place(total), (*in_group(104, 288), 89, 17))
            self.assertEqual(info.place(free), (*in_group(200, 288), 89, 17))
            with open("/proc/meminfo") as f:
                meminfo = {k: int(v.split()[0]) * 1024
                           for k, v in (line.split(":", 1) for line in f)}
            self.assertEqual(total.name, f"Total : {meminfo['MemTotal'] // 1000000} Mo")
            shown_free = int(re.fullmatch(r"Libre : (\d+) Ko", free.name).group(1))
            self.assertLess(abs(shown_free * 1000 - meminfo["MemAvailable"]),
                            meminfo["MemTotal"] // 20)

            # The bar, read on the gauge's top inner row, matches its percentage.
            def bar_and_percent():
                before = gauge.name
                shot = g.screenshot()
                after = gauge.name
                return (shot, int(after[:-1])) if before == after else None
            shot, percent = wait_until(bar_and_percent, what="a steady gauge")
            gx, gy = in_group(112, 264)
            row = info.pixels(shot, gx + 1, gy + 1, 167, 1)
            filled = 167 * percent // 100
            self.assertEqual(row[:filled], [GAUGE_FORE] * filled)
            self.assertEqual(row[filled:], [BLACK] * (167 - filled))
            self.assertEqual(info.pixels(shot, gx, gy, 169, 1), [BLACK] * 169)
            self.assertLessEqual(abs(percent - math.floor(
                meminfo["MemAvailable"] * 100 / meminfo["MemTotal"])), 5)
            for panel in (total, free):
                x, y, width, height = info.place(panel)
                inside = info.pixels(shot, x + 1, y + 1, width - 2, height - 2)
                self.assertEqual(max(set(inside), key=inside.count), BUTTON_FACE)
                self.assertTrue(any(near(p, BLUE) for p in inside))

    def test_refill_on_activation_and_hiding_while_the_game_goes_on(self):
        build = os.path.dirname(os.environ["LEXIDOR_BIN_DIR"].rstrip("/"))
        if os.stat(build).st_dev != os.stat("/").st_dev:
            self.skipTest("the build folder is not on the system's volume")
        with Lexidor() as g:
            info = InfoWindow(g)
            forme = info.open()

            def disk():
                return info.line("Espace libre sur votre lecteur C : ").name

            # The main window is used meanwhile: the player types a name and draws.
            info.focus(g.main.id)
            GameSteps(g).enter_name("Zoé")
            g.press("VOYELLE")
            wait_until(lambda: len(GameSteps(g).tiles()) == 1, what="the first letter")
            self.assertTrue(g.windows(TITLE))

            filler = tempfile.NamedTemporaryFile(dir=build, prefix="space-")
            try:
                def use_disk(megabytes):
                    filler.write(b"\1" * (megabytes * 1000000))
                    filler.flush()
                    os.fsync(filler.fileno())

                # Back from the main window: the lines are filled again.
                before = disk()
                use_disk(64)
                info.focus(forme.id)
                wait_until(lambda: disk() != before, what="the free space line to be refilled")

                # Back from another application: not filled again.
                other = subprocess.Popen(["xmessage", "-geometry", "+0+0", "autre application"])
                try:
                    other_id = xdotool("search", "--sync", "--onlyvisible", "--class",
                                       "Xmessage").split()[0]
                    info.focus(other_id)
                    before = disk()
                    use_disk(64)
                    info.focus(forme.id)
                    self.assertEqual(int(xdotool("getwindowfocus")), forme.id)
                    self.assertEqual(disk(), before)
                finally:
                    other.kill()
                    other.wait()
                # The same space is seen once the player comes from the main window.
                info.focus(g.main.id)
                info.focus(forme.id)
                wait_until(lambda: disk() != before, what="the refill from the main window")
            finally:
                filler.close()

            # OK hides it, the game goes on.
            g.press("OK", "push button")
            g.wait_window_gone(TITLE)
            # The game answers after the window is gone: it did not end.
            self.assertTrue(g.shows("Informations"))
            self.assertTrue(g.running())
            self.assertTrue(g.windows("LEXIDOR 2.5"))

            # Shown again; behind the main window, a second press brings it to the front.
            info.open()
            info.focus(g.main.id)
            self.assertNotEqual(g.pixel(forme, 3, 3), FORM_COLOUR)
            g.press("Informations")
            wait_until(lambda: g.pixel(forme, 3, 3) == FORM_COLOUR, what="the window in front")
            self.assertEqual(len(g.windows(TITLE)), 1)

            # The close box hides it too, and the game still runs.
            g.close_window(forme)
            g.wait_window_gone(TITLE)
            self.assertTrue(g.shows("Informations"))
            self.assertTrue(g.running())
            self.assertEqual(len(GameSteps(g).tiles()), 1)
            g.close_window(g.main)
            self.assertEqual(g.wait_exit(), 0)


if __name__ == "__main__":
    main()
