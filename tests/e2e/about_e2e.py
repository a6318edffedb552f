#!/usr/bin/python3
"""The About dialog played from the real program on the X server of the test run.

Starts build/bin/lexidor, sees the main window's banner scroll, opens "A propos"
from the tool-bar, checks the dialog's layout by pixel probes and its banner
scrolling inside the lilac panel, finds the main window unusable meanwhile,
clicks the link (a recording xdg-open first on PATH receives the address),
copies its text with the "Copier" menu, and ends the dialog with OK, with Enter
and with the close box in turn, the program still running after each. Finally
the main window's close box ends the program with status 0.

Usage: about_e2e.py PROGRAM
"""
import ctypes
import os
import re
import subprocess
import sys
import tempfile
import time

PROGRAM = os.path.join(os.environ["LEXIDOR_BIN_DIR"], "lexidor")
failures = []


def check(ok, what):
    print(("ok   " if ok else "FAIL ") + what, flush=True)
    if not ok:
        failures.append(what)
    return ok


def xdotool(*args):
    r = subprocess.run(["xdotool", *map(str, args)], capture_output=True, text=True)
    return r.stdout.strip() if r.returncode == 0 else ""


def visible_window(title_regex, timeout=10.0):
    """The id of a mapped window whose title matches, or None."""
    end = time.time() + timeout
    while True:
        ids = xdotool("search", "--onlyvisible", "--name", title_regex).split()
        if ids:
            return ids[-1]
        if time.time() >= end:
            return None
        time.sleep(0.1)


def geometry(wid):
    out = dict(line.split("=") for line in xdotool("getwindowgeometry", "--shell", wid).split())
    return int(out["X"]), int(out["Y"]), int(out["WIDTH"]), int(out["HEIGHT"])


class Shot:
    """A screen capture of a rectangle, read pixel by pixel as (r, g, b)."""

    def __init__(self, x, y, w, h):
        data = subprocess.run(
            ["import", "-window", "root", "-crop", f"{w}x{h}+{x}+{y}", "+repage", "-depth", "8",
             "ppm:-"],
            capture_output=True, check=True).stdout
        m = re.match(rb"P6\s+(\d+)\s+(\d+)\s+(\d+)\s", data)
        self.w, self.h = int(m.group(1)), int(m.group(2))
        self.pixels = data[m.end():]

    def at(self, x, y):
        i = 3 * (y * self.w + x)
        return tuple(self.pixels[i:i + 3])

    def where(self, test):
        """The bounding box (left, top, right, bottom) of the pixels passing test, or None."""
        xs, ys = [], []
        for y in range(self.h):
            for x in range(self.w):
                if test(self.at(x, y)):
                    xs.append(x)
                    ys.append(y)
        return (min(xs), min(ys), max(xs), max(ys)) if xs else None


def _diff_box(a, b):
    """The bounding box of the pixels that differ between two captures, or None."""
    xs, ys = [], []
    for y in range(a.h):
        for x in range(a.w):
            if a.at(x, y) != b.at(x, y):
                xs.append(x)
                ys.append(y)
    return (min(xs), min(ys), max(xs), max(ys)) if xs else None


def wait_for_pixel(x, y, rgb, timeout=10.0):
    """Waits until the screen shows the colour at (x, y): the window has been painted."""
    end = time.time() + timeout
    while Shot(x, y, 1, 1).at(0, 0) != rgb:
        if time.time() >= end:
            return False
        time.sleep(0.1)
    return True


def colour(tcolor):
    """A 0x00BBGGRR colour as (r, g, b)."""
    return (tcolor & 0xFF, (tcolor >> 8) & 0xFF, (tcolor >> 16) & 0xFF)


def click(x, y, button=1):
    xdotool("mousemove", x, y)
    time.sleep(0.1)
    xdotool("click", button)


# What a window manager does when the player clicks a window's close box.
class _ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong),
                ("message_type", ctypes.c_ulong), ("format", ctypes.c_int),
                ("data", ctypes.c_long * 5), ("pad", ctypes.c_long * 12)]


def close_box(wid):
    x11 = ctypes.CDLL("libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XInternAtom.restype = ctypes.c_ulong
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                               ctypes.c_void_p]
    x11.XFlush.argtypes = x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    dpy = x11.XOpenDisplay(None)
    ev = _ClientMessage()
    ev.type = 33  # ClientMessage
    ev.window = int(wid)
    ev.message_type = x11.XInternAtom(dpy, b"WM_PROTOCOLS", 0)
    ev.format = 32
    ev.data[0] = x11.XInternAtom(dpy, b"WM_DELETE_WINDOW", 0)
    ev.data[1] = 0  # CurrentTime
    x11.XSendEvent(dpy, int(wid), 0, 0, ctypes.byref(ev))
    x11.XFlush(dpy)
    x11.XCloseDisplay(dpy)


def main():
    work = tempfile.TemporaryDirectory()
    opener_log = os.path.join(work.name, "opened")
    opener = os.path.join(work.name, "xdg-open")
    with open(opener, "w") as f:
        f.write(f"#!/bin/sh\nfor a in \"$@\"; do printf '[%s]\\n' \"$a\"; done >> {opener_log}\n")
    os.chmod(opener, 0o755)
    env = dict(os.environ, PATH=work.name + ":" + os.environ["PATH"])
    program = subprocess.Popen([PROGRAM], cwd=os.path.dirname(PROGRAM), env=env)
    try:
        run(program, opener_log)
    finally:
        if program.poll() is None:
            program.kill()
            program.wait()
    return 1 if failures else 0


def run(program, opener_log):
    main_id = visible_window("^LEXIDOR 2.5$")
    if not check(main_id is not None, "the main window appears"):
        return
    mx, my, _, _ = geometry(main_id)
    # Painted once the countdown shows on its black ground.
    check(wait_for_pixel(mx + 215 + 5, my + 328 + 8 + 5, (0, 0, 0)), "the main window is painted")

    # The banner at (208, 40) of the bottom bar (top 328) scrolls: between two
    # captures of the bar only its 113 x 10 rectangle changes, in blue.
    bar = (mx, my + 328, 573, 57)
    first = Shot(*bar)
    time.sleep(0.35)
    second = Shot(*bar)
    box = _diff_box(first, second)
    check(box is not None and box[0] >= 208 and box[2] < 208 + 113 and box[1] >= 40
          and box[3] < 50, f"only the main banner's rectangle changes in the bar ({box})")
    blue = [s.where(lambda p: p == (0, 0, 255)) for s in (first, second)]
    check(any(blue), "the main banner is drawn in blue")

    for how in ("OK", "Enter", "close box"):
        click(mx + 512 + 25, my + 328 + 6 + 22)  # "A propos"
        about = visible_window("^A propos$")
        if not check(about is not None, f"'A propos' opens the About dialog (to end with {how})"):
            return
        ax, ay, aw, ah = geometry(about)
        check(wait_for_pixel(ax + 4, ay + 4, colour(13827580)), "the About dialog is painted")
        if how == "OK":
            probe_layout(ax, ay, aw, ah, opener_log)
            # The main window is unusable meanwhile: "SCORES" opens nothing.
            click(mx + 8 + 25, my + 328 + 6 + 22)
            check(visible_window("^LEXIDOR$", timeout=1.0) is None,
                  "the main window does not answer while the dialog is open")
            click(ax + 115 + 37, ay + 200 + 12)
        elif how == "Enter":
            xdotool("key", "Return")
        else:
            close_box(about)
        gone = not visible_window("^A propos$", timeout=0.1)
        for _ in range(50):
            if gone:
                break
            time.sleep(0.1)
            gone = not visible_window("^A propos$", timeout=0.1)
        check(gone, f"{how} ends the About dialog")
        check(program.poll() is None, f"the program still runs after {how}")

    # The main window answers again: "SCORES" opens the scores dialog.
    click(mx + 8 + 25, my + 328 + 6 + 22)
    scores = visible_window("^LEXIDOR$", timeout=5)
    check(scores is not None, "the main window answers again after the dialog")
    if scores:
        close_box(scores)

    close_box(main_id)
    try:
        status = program.wait(timeout=10)
    except subprocess.TimeoutExpired:
        status = None
    check(status == 0, f"the main window's close box ends the program with status 0 ({status})")


def probe_layout(ax, ay, aw, ah, opener_log):
    check((aw, ah) == (305, 230), f"the dialog's client area is 305 x 230 ({aw} x {ah})")
    shot = Shot(ax, ay, aw, ah)
    cream, lilac, shadow, light = colour(13827580), colour(15718638), (128, 128, 128), (255,) * 3
    probes = [
        (4, 4, cream, "the form is pale cream"),
        (12, 8, shadow, "Panel1's lowered outer bevel, top-left"),
        (292, 192, light, "Panel1's lowered outer bevel, bottom-right"),
        (13, 9, light, "Panel1's raised inner bevel, top-left"),
        (291, 191, shadow, "Panel1's raised inner bevel, bottom-right"),
        (150, 110, cream, "Panel1 takes the form's colour"),
        (60, 40, light, "Panel2's raised outer bevel"),
        (62, 42, shadow, "Panel2's lowered inner bevel, 2 wide"),
        (63, 43, shadow, "Panel2's lowered inner bevel, 2 wide"),
        (244, 72, shadow, "Panel2's outer bevel, bottom-right"),
        (236, 50, lilac, "Panel2 is pale lilac"),
        (20 + 16, 16 + 16, (255, 255, 0), "the stretched face is yellow"),
        (252 + 16, 16 + 16, (255, 255, 0), "the unscaled face is yellow"),
    ]
    for x, y, want, what in probes:
        check(shot.at(x, y) == want, f"{what}: {shot.at(x, y)} at ({x}, {y})")

    # Stretched into 33 x 33, the face's outline reaches one pixel further than unscaled.
    row = 16 + 15
    right_of = lambda left: max([x for x in range(left, left + 33) if shot.at(x, row) == (0, 0, 0)],
                                default=None)
    check((right_of(20), right_of(252)) == (20 + 31, 252 + 30),
          "one face is stretched into 33 x 33, the other drawn as it is")

    red = shot.where(lambda p: p == (255, 0, 0))
    check(red is not None and red[0] >= 92 and red[2] < 92 + 121 and red[1] >= 16
          and red[3] < 16 + 27, f"'LEXIDOR' in red within its label ({red})")
    green = shot.where(lambda p: p == (0, 128, 0))
    check(green is not None and green[0] == 45 and green[1] >= 140 and green[3] < 140 + 13,
          f"the link in green from (45, 140) ({green})")

    # The banner scrolls within its rectangle of the lilac panel, nothing else moves.
    time.sleep(0.3)
    later = Shot(ax, ay, aw, ah)
    box = _diff_box(shot, later)
    check(box is not None and box[0] >= 68 and box[2] < 68 + 169 and box[1] >= 47
          and box[3] < 47 + 18, f"only the banner's rectangle changes ({box})")
    fuchsia = [s.where(lambda p: p[0] > 160 and p[2] > 160 and p[1] < 120) for s in (shot, later)]
    check(any(fuchsia), "the banner is drawn in fuchsia")
    check(later.where(lambda p: p == colour(16777088)) is None,
          "the banner is transparent: its light cyan is never painted")

    # A click on the link hands its address to the desktop's handler.
    if green:
        click(ax + green[0] + 10, ay + (green[1] + green[3]) // 2)
        for _ in range(50):
            if os.path.exists(opener_log):
                break
            time.sleep(0.1)
        time.sleep(0.2)
        opened = open(opener_log).read() if os.path.exists(opener_log) else ""
        check(opened == "[https://fr.wiktionary.org/]\n", f"the link opens its address ({opened!r})")

        # A right click offers "Copier", which puts the caption on the clipboard.
        x, y = ax + green[0] + 10, ay + (green[1] + green[3]) // 2
        click(x, y, 3)
        time.sleep(0.5)
        click(x + 20, y + 10)
        time.sleep(0.3)
        copied = subprocess.run(["xclip", "-o", "-selection", "clipboard"], capture_output=True,
                                text=True, timeout=5).stdout
        check(copied == "https://fr.wiktionary.org", f"'Copier' copies the caption ({copied!r})")


if __name__ == "__main__":
    sys.exit(main())
