"""Drives the real lexidor program from outside, as a player does.

The program is started as a user starts it (its own main and event loop) on the
X display of the test run, driven only with real input events (xdotool, which
goes through the XTEST extension) and read only from outside: its windows as
the X server lists them, its accessibility tree over AT-SPI, screenshots of the
root window and its exit status.

Run each test script inside its own session bus: dbus-run-session -- python3 ...
"""

import atexit
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest

# What a test whose tools are missing ends with: ctest counts it as skipped
# (SKIP_RETURN_CODE), so that a build with only the package's build
# dependencies runs what it can and fails on nothing else.
SKIPPED = 77


def needs(*tools):
    """Ends the test script as skipped unless every tool is there: a program
    on the PATH or a file's full path."""
    missing = [t for t in tools
               if not (os.path.exists(t) if os.path.isabs(t) else shutil.which(t))]
    if missing:
        print(f"skipped: not installed: {', '.join(missing)}", flush=True)
        sys.exit(SKIPPED)


def private_dir(prefix):
    """A new folder in the temporary folder, removed when the test script
    ends however its tests went (a failed start leaves nothing behind)."""
    folder = tempfile.mkdtemp(prefix=prefix)
    atexit.register(shutil.rmtree, folder, ignore_errors=True)
    return folder


try:
    import pyatspi
    from PIL import Image
    from Xlib import X, display as xdisplay, protocol
except ImportError as e:
    print(f"skipped: {e}", flush=True)
    sys.exit(SKIPPED)
needs("xdotool", "/usr/libexec/at-spi-bus-launcher", "dbus-send")

BIN_DIR = os.environ.get("LEXIDOR_BIN_DIR", "")
MAIN_TITLE = "LEXIDOR 2.5"
RESULT_TITLE = "LEXIDOR"
ERROR_TITLE = "Lexidor"  # the default error handler's box
QUIT_QUESTION = " voulez-vous vraiment quitter LEXIDOR ?"
REFUSED_LETTERS = (" vous ne devez utiliser que les lettres des cases ci-dessus, "
                   "vous marquez 0 points !")
TOO_FEW = " vous n avez pas saisi assez de lettres, vous marquez 0 points !"
DEFAULT_TIMEOUT = 15.0
TILES_GROUP = "Lettres tirées"  # the tiles' group as assistive technologies name it
# The program's clocks run six times as fast (libfaketime, preloaded so that
# the program keeps its own process id): the countdown's 30 seconds pass in 5.
# On the sanitizer build the sanitizers' runtime must allow a library preloaded
# before it.
LIBFAKETIME = "/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1"
FAST_CLOCK = {"LD_PRELOAD": LIBFAKETIME,
              "FAKETIME": "+0 x6", "FAKETIME_NO_CACHE": "1",
              "ASAN_OPTIONS": ":".join(filter(None, [os.environ.get("ASAN_OPTIONS"),
                                                     "verify_asan_link_order=0"]))}

_atspi_bus = None


def _start_atspi_bus():
    """The accessibility bus must be up before the program starts, or Qt
    gives up on it."""
    global _atspi_bus
    if _atspi_bus is None:
        _atspi_bus = subprocess.Popen(
            ["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"],
            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

        def up():
            # Asked only once the launcher holds its name: a call to a name
            # nobody holds would have the session bus start another launcher.
            owned = run("dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus",
                        "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner",
                        "string:org.a11y.Bus").stdout
            return "boolean true" in owned and "unix:" in run(
                "dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
                "org.a11y.Bus.GetAddress").stdout
        wait_until(up, what="the accessibility bus")


# The runs of the program under way: a wait that times out says what each
# was doing, since a failure on a loaded machine can rarely be run again.
_running_games = set()


def _threads_of(pid):
    """Each thread of a process: name, state, the kernel function it sleeps
    in and its system call (from /proc), then a backtrace where gdb exists."""
    lines = []
    try:
        for tid in sorted(os.listdir(f"/proc/{pid}/task"), key=int):
            task = f"/proc/{pid}/task/{tid}"
            try:
                with open(f"{task}/comm") as f:
                    comm = f.read().strip()
                with open(f"{task}/stat") as f:
                    state = f.read().rsplit(")", 1)[1].split()[0]
                with open(f"{task}/wchan") as f:
                    wchan = f.read().strip()
                try:
                    with open(f"{task}/syscall") as f:
                        syscall = f.read().split()[0]
                except OSError:
                    syscall = "?"
                lines.append(f"  thread {tid} {comm!r} state {state} wchan {wchan} syscall {syscall}")
            except OSError:
                continue
    except OSError as e:
        return f"  (no threads to read: {e})"
    if shutil.which("gdb"):
        try:
            bt = subprocess.run(["gdb", "-p", str(pid), "-batch", "-nx", "-ex",
                                 "thread apply all bt 30"], capture_output=True, text=True,
                                timeout=60, stdin=subprocess.DEVNULL)
            lines.append(bt.stdout[-6000:])
        except subprocess.TimeoutExpired:
            lines.append("  (gdb gave no backtrace within 60 s)")
    return "\n".join(lines)


def wait_until(predicate, timeout=DEFAULT_TIMEOUT, interval=0.05, what="condition"):
    end = time.monotonic() + timeout
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() > end:
            message = f"timed out after {timeout:.0f} s waiting for {what}"
            for game in list(_running_games):
                if game.running():
                    message += f"\nlexidor (pid {game.proc.pid}) at that moment:\n" + \
                        _threads_of(game.proc.pid)
            raise AssertionError(message)
        time.sleep(interval)


def holds(predicate, duration, interval=0.05, what="condition"):
    """For what must not happen (a window that must not open, a box that must
    stay above): no event tells that it will not come, so the state is watched
    for a bounded time, failing at the first look where it does not hold."""
    end = time.monotonic() + duration
    while True:
        if not predicate():
            raise AssertionError(f"{what} no longer holds")
        if time.monotonic() > end:
            return
        time.sleep(interval)


def run(*args, text=True, **kw):
    """A command run to its end, its output kept (as text unless text=False),
    nothing on its input."""
    return subprocess.run(args, capture_output=True, text=text, stdin=subprocess.DEVNULL, **kw)


def xdotool(*args):
    return run("xdotool", *map(str, args), check=True).stdout


class Window:
    """A top-level window of the program as the X server shows it."""

    def __init__(self, wid, title, x, y, width, height):
        self.id, self.title = wid, title
        self.x, self.y, self.width, self.height = x, y, width, height

    def __repr__(self):
        return f"<Window {self.title!r} {self.width}x{self.height}+{self.x}+{self.y}>"


class Lexidor:
    """One run of the program. Use as a context manager: the program is killed
    at the end if it is still running."""

    def __init__(self, bin_dir=None, cwd=None, env=None, args=(), wrapper=(),
                 start_timeout=DEFAULT_TIMEOUT, accessibility=True):
        """env: variables to set for the program; a value of None unsets one.
        accessibility=False starts no accessibility bus and leaves Qt's
        accessibility off: the program is then read from its windows and pixels."""
        self.start_timeout = start_timeout
        self.bin_dir = bin_dir or BIN_DIR
        self.accessibility = accessibility
        self.cwd = cwd or self.bin_dir
        self.extra_env = env or {}
        self.args = list(args)
        self.wrapper = list(wrapper)  # a command the program is started through
        self.proc = None
        self._x = xdisplay.Display()

    # --- life
    def start(self):
        env = dict(os.environ)
        if self.accessibility:
            _start_atspi_bus()
            env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
        for name, value in self.extra_env.items():
            if value is None:
                env.pop(name, None)
            else:
                env[name] = value
        self.log = tempfile.TemporaryFile()
        self.proc = subprocess.Popen([*self.wrapper, os.path.join(self.bin_dir, "lexidor"),
                                      *self.args],
                                     cwd=self.cwd, env=env, stdin=subprocess.DEVNULL,
                                     stdout=self.log, stderr=subprocess.STDOUT)
        _running_games.add(self)
        if env.get("QT_QPA_PLATFORM") == "wayland":
            # No X window: the main window is known by its accessible frame,
            # and where it lies only by what the screen shows (Weston.find_colour).
            self.main = None
            try:
                self.find(MAIN_TITLE, timeout=self.start_timeout)
            except AssertionError as e:
                ended = self.proc.poll()
                state = "running" if ended is None else f"ended with status {ended}"
                raise AssertionError(f"{e}; lexidor {state}, its output:\n"
                                     f"{self.output()[-4000:]}") from None
        else:
            self.main = self.wait_window(MAIN_TITLE, self.start_timeout)
        return self

    def __enter__(self):
        return self.start()

    def __exit__(self, *exc):
        _running_games.discard(self)
        if self.proc and self.proc.poll() is None:
            self.proc.send_signal(signal.SIGKILL)
            self.proc.wait()
        self._x.close()

    def running(self):
        return self.proc.poll() is None

    def age(self):
        """How long the program has run, in seconds, by the system's clock."""
        with open(f"/proc/{self.proc.pid}/stat") as f:
            started = int(f.read().rsplit(")", 1)[1].split()[19])
        with open("/proc/uptime") as f:
            uptime = float(f.read().split()[0])
        return uptime - started / os.sysconf("SC_CLK_TCK")

    def wait_exit(self, timeout=DEFAULT_TIMEOUT):
        return self.proc.wait(timeout)

    def output(self):
        self.log.seek(0)
        return self.log.read().decode("utf-8", "replace")

    # --- windows
    def windows(self, title=None):
        """The program's viewable top-level windows, optionally those with a
        title; their places are those of their client areas on the screen,
        inside the frame a window manager may have put around them."""
        found = []
        root = self._x.screen().root
        candidates = list(root.query_tree().children)
        # A window manager reparents the program's windows into its frames and
        # lists them on the root window.
        managed = root.get_full_property(self._x.intern_atom("_NET_CLIENT_LIST"),
                                         X.AnyPropertyType)
        if managed:
            known = {c.id for c in candidates}
            candidates += [self._x.create_resource_object("window", w) for w in managed.value
                           if w not in known]
        for child in candidates:
            try:
                attrs = child.get_attributes()
                if attrs.map_state != X.IsViewable:
                    continue
                name = child.get_full_property(self._x.intern_atom("_NET_WM_NAME"),
                                               self._x.intern_atom("UTF8_STRING"))
                name = name.value.decode("utf-8") if name else (child.get_wm_name() or "")
                pid = child.get_full_property(self._x.intern_atom("_NET_WM_PID"), X.AnyPropertyType)
                if not pid or pid.value[0] != self.proc.pid:
                    continue
                if title is not None and name != title:
                    continue
                g = child.get_geometry()
                at = root.translate_coords(child, 0, 0)
                found.append(Window(child.id, name, at.x, at.y, g.width, g.height))
            except Exception:  # a window that vanished while we looked
                continue
        return found

    def wait_window(self, title, timeout=DEFAULT_TIMEOUT):
        def seen():
            if self.proc.poll() is not None:
                raise AssertionError(f"lexidor ended (status {self.proc.returncode}) while "
                                     f"waiting for the window {title!r}:\n{self.output()}")
            w = self.windows(title)
            return w[0] if w else None
        try:
            return wait_until(seen, timeout, what=f"the window {title!r}")
        except AssertionError as e:
            raise AssertionError(f"{e}; what the display holds:\n{self.describe_display()}\n"
                                 f"lexidor's output:\n{self.output()[-4000:]}") from None

    def describe_display(self):
        """Every top-level window of the display and of the window manager's
        list, with its name, owner and state: what a failed wait saw."""
        lines = []
        try:
            root = self._x.screen().root
            managed = root.get_full_property(self._x.intern_atom("_NET_CLIENT_LIST"),
                                             X.AnyPropertyType)
            ids = [c.id for c in root.query_tree().children]
            ids += [w for w in (managed.value if managed else []) if w not in ids]
            for wid in ids:
                try:
                    w = self._x.create_resource_object("window", wid)
                    name = w.get_full_property(self._x.intern_atom("_NET_WM_NAME"),
                                               self._x.intern_atom("UTF8_STRING"))
                    pid = w.get_full_property(self._x.intern_atom("_NET_WM_PID"),
                                              X.AnyPropertyType)
                    g = w.get_geometry()
                    lines.append(f"  0x{wid:x} {name.value.decode() if name else w.get_wm_name()!r}"
                                 f" pid {pid.value[0] if pid else None}"
                                 f" map_state {w.get_attributes().map_state}"
                                 f" {g.width}x{g.height}+{g.x}+{g.y}")
                except Exception as e:  # a window that vanished while we looked
                    lines.append(f"  0x{wid:x}: {e!r}")
        except Exception as e:
            lines.append(f"  (the display could not be read: {e!r})")
        return "\n".join(lines) + f"\n  lexidor pid {self.proc.pid}, running: {self.running()}"

    def wait_window_gone(self, title, timeout=DEFAULT_TIMEOUT):
        wait_until(lambda: not self.windows(title), timeout, what=f"{title!r} to close")

    def close_window(self, window):
        """What the close box of the title bar does: WM_DELETE_WINDOW."""
        w = self._x.create_resource_object("window", window.id)
        ev = protocol.event.ClientMessage(
            window=w, client_type=self._x.intern_atom("WM_PROTOCOLS"),
            data=(32, [self._x.intern_atom("WM_DELETE_WINDOW"), X.CurrentTime, 0, 0, 0]))
        w.send_event(ev)
        self._x.flush()

    # --- input
    def click(self, window, x, y, button=1):
        """A click at client coordinates of a window."""
        self.click_at(window.x + x, window.y + y, button)

    def click_at(self, sx, sy, button=1):
        self.move_to(sx, sy)
        xdotool("click", button)

    def move_to(self, sx, sy):
        """Moves the pointer to a point of the screen as a mouse moves it
        (XTEST motion, not a warp: a nested compositor such as mutter moves
        its own cursor on a warp but tells its clients nothing); the X server
        has it there when this returns, and the program sees the move before
        any input that follows."""
        here = self._x.screen().root.query_pointer()
        if (here.root_x, here.root_y) != (sx, sy):
            self._x.xtest_fake_input(X.MotionNotify, x=sx, y=sy)
            self._x.sync()

    def type(self, text):
        xdotool("type", "--delay", 30, text)

    def key(self, *keys):
        """Keys pressed and released in turn; the program reads them in that
        order whatever window each one reaches."""
        if keys:
            xdotool("key", *keys)

    # --- accessibility tree
    def app(self):
        def find():
            for a in pyatspi.Registry.getDesktop(0):
                try:
                    if a is not None and a.get_process_id() == self.proc.pid:
                        return a
                except Exception:
                    continue
            return None
        return wait_until(find, what="the program on the accessibility bus")

    def accessibles(self, name=None, role=None, showing=True):
        """Every accessible of the program with that name (and role), in tree order."""
        out = []

        def walk(a):
            if a is None:
                return
            try:
                ok = ((name is None or a.name == name)
                      and (role is None or a.getRoleName() == role)
                      and (not showing or a.getState().contains(pyatspi.STATE_SHOWING)))
            except Exception:
                return
            if ok:
                out.append(a)
            try:
                children = list(a)
            except Exception:  # an object that went away while we looked
                return
            for c in children:
                walk(c)
        walk(self.app())
        return out

    def find(self, name, role=None, timeout=DEFAULT_TIMEOUT):
        return wait_until(lambda: (self.accessibles(name, role) or [None])[0], timeout,
                          what=f"a showing {role or 'control'} named {name!r}")

    def wait_active(self, title, timeout=DEFAULT_TIMEOUT):
        """Waits until the window of that title is the active one: it has the
        keyboard (on Wayland the compositor hands it over a moment later)."""
        def is_active(a):
            try:
                return a.getState().contains(pyatspi.STATE_ACTIVE)
            except Exception:  # a window that closed while we looked
                return False

        def active():
            return any(is_active(a) for a in self.accessibles(title))
        wait_until(active, timeout, what=f"the window {title!r} to be active")

    def active_windows(self):
        """The titles of the program's windows that have the keyboard."""
        found = []
        for w in self.app():
            try:
                if w.getState().contains(pyatspi.STATE_ACTIVE):
                    found.append(w.name)
            except Exception:  # a window that closed while we looked
                continue
        return found

    def steady_screenshot(self, ignore=()):
        """The screen once it stops changing, but for the rectangles (left,
        top, right, bottom) of ignore, where something moves all the time (a
        banner): two looks in a row alike. A compositor shows a window's new
        picture some frames after it is drawn, or fades it in."""
        def still_part(shot):
            part = shot.copy()
            for rect in ignore:
                part.paste((0, 0, 0), rect)
            return part.tobytes()
        last = [still_part(self.screenshot())]

        def alike():
            shot = self.screenshot()
            part = still_part(shot)
            same = part == last[0]
            last[0] = part
            return shot if same else None
        return wait_until(alike, what="the screen to stop changing")

    def shows(self, name, role=None):
        return bool(self.accessibles(name, role))

    @staticmethod
    def extents(acc):
        e = acc.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        return e.x, e.y, e.width, e.height

    def click_acc(self, acc, button=1):
        x, y, w, h = self.extents(acc)
        self.click_at(x + w // 2, y + h // 2, button)

    def press(self, name, role=None):
        """Clicks the middle of the showing control that carries that name."""
        self.click_acc(self.find(name, role), 1)

    def name_of_child(self, parent_name, index):
        return self.find(parent_name)[index].name

    def box_text(self, text):
        """The message box's text as shown, read from its label."""
        return self.find(text, "label")

    def answer_box(self, title, button="OK"):
        """Answers the box of that title (the error box bears the main window's)."""
        def boxes():
            return [w for w in self.windows(title) if w.id != self.main.id]
        wait_until(boxes, what=f"the box {title!r}")
        self.press(button, "push button")
        wait_until(lambda: not boxes(), what=f"the box {title!r} to close")

    def text_shown(self, text, timeout=DEFAULT_TIMEOUT):
        """A showing control whose text holds text (a document, not a caption)."""
        def find():
            for a in self.accessibles():
                try:
                    if text in a.queryText().getText(0, -1):
                        return a
                except Exception:
                    continue
            return None
        return wait_until(find, timeout, what=f"the text {text!r}")

    # --- pixels
    def screenshot(self, box=None):
        """The screen, or the rectangle (x, y, width, height) of it, read from
        the X server straight: a small rectangle costs milliseconds, where a
        capture by another program costs most of a second on a busy machine
        (which the tests that wait on a pixel pay at every look). A rectangle
        is cut to the screen."""
        root = self._x.screen().root
        screen = root.get_geometry()
        x, y, width, height = box or (0, 0, screen.width, screen.height)
        right, bottom = min(x + width, screen.width), min(y + height, screen.height)
        x, y = max(x, 0), max(y, 0)
        image = root.get_image(x, y, right - x, bottom - y, X.ZPixmap, 0xFFFFFFFF)
        return Image.frombytes("RGB", (right - x, bottom - y), image.data, "raw", "BGRX")

    def on_screen(self, window, box):
        """Whether the screen shows a window's own pixels in box (left, top,
        right, bottom on the screen, cut to the window): a compositing
        manager puts what a window painted on the screen a moment later,
        longer on a busy machine."""
        left, top = max(box[0], window.x), max(box[1], window.y)
        right = min(box[2], window.x + window.width)
        bottom = min(box[3], window.y + window.height)
        if right <= left or bottom <= top:
            return True
        own = self._x.create_resource_object("window", window.id).get_image(
            left - window.x, top - window.y, right - left, bottom - top, X.ZPixmap, 0xFFFFFFFF)
        shown = self.screenshot((left, top, right - left, bottom - top))
        return Image.frombytes("RGB", shown.size, own.data, "raw", "BGRX").tobytes() == \
            shown.tobytes()

    def pixel(self, window, x, y, image=None):
        """A pixel of a window's client area: from a screenshot of the whole
        screen, or the screen now."""
        if image is not None:
            return image.getpixel((window.x + x, window.y + y))
        return self.screenshot((window.x + x, window.y + y, 1, 1)).getpixel((0, 0))


class GameSteps:
    """The moves of a round, in the order a player makes them, for the tests."""

    def __init__(self, game):
        self.g = game

    def enter_name(self, name):
        self.g.type(name)
        self.g.key("Return")
        wait_until(lambda: self.g.shows("CHOISISSEZ 8 LETTRES"), what="the draw to open")

    def tiles(self):
        """The letters on the eight tiles, from the accessibility tree."""
        band = [a for a in self.g.accessibles(TILES_GROUP) if self.g.extents(a)[3] == 105]
        assert band, "the top band with the tiles was not found"
        return "".join(c.name for c in band[0] if self.g.extents(c)[2] == 50)

    def draw_eight(self, pattern="VCVCVCCV"):
        for i, kind in enumerate(pattern):
            self.g.press("VOYELLE" if kind == "V" else "CONSONNE")
            wait_until(lambda: len(self.tiles()) == i + 1, what=f"letter {i + 1}")
        return self.tiles()

    def countdown(self):
        """The countdown's text, whatever it reads."""
        for a in self.g.accessibles():
            if len(a.name) == 8 and a.name[2] == ":" and a.name[5] == ":":
                return a
        return None

    def stop_countdown(self):
        self.g.click_acc(wait_until(self.countdown, what="the countdown"))
        self.g.find("Mot de 3 lettres")

    def claim(self, length):
        self.g.press(f"Mot de {length} lettres")
        self.g.press("VALIDEZ", "push button")
        self.g.find("écrivez votre mot sans accentuations")

    def type_word(self, word):
        self.g.type(word)
        self.g.key("Return")

    def draw_from_keyboard(self, keys="vcvcvccv"):
        """The eight letters drawn with V and C, each waited for; returns the
        tiles. Without the accessibility tree a letter is seen on the screen
        (it rolls through its tile, then stays) and None is returned."""
        if not self.g.accessibility:
            return self._draw_seen_on_screen(keys)
        for i, key in enumerate(keys):
            self.g.key(key)
            wait_until(lambda: len(self.tiles()) == i + 1, what=f"letter {i + 1}")
        return self.tiles()

    # Where the main window shows what the draw and the claim do, in its
    # client area: the eight tiles' faces (inside their bevels), the
    # countdown, a strip of the length choice left of the word box, and the
    # word box, both painted in the design's pale cream.
    TILE_LEFTS = (16, 85, 154, 224, 296, 368, 440, 508)
    COUNTDOWN = (219, 339, 91, 19)
    CHOICE_STRIP = (103, 130, 20, 130)
    WORD_BOX = (130, 125, 20, 100)
    PALE_CREAM = (244, 250, 201)

    def _shot(self, box):
        """A rectangle (x, y, width, height) of the main window's client area."""
        m = self.g.main
        x, y, w, h = box
        return self.g.screenshot((m.x + x, m.y + y, w, h))

    def _area(self, box):
        return self._shot(box).tobytes()

    def _cream(self, box):
        shot = self._shot(box)
        return sum(1 for p in shot.getdata() if p == self.PALE_CREAM) * 2 > box[2] * box[3]

    def _draw_seen_on_screen(self, keys):
        """Each letter's key is pressed until its tile starts to roll: a key
        that comes while the last letter still rolls is not taken, which is
        what the game does for a player too. After the last one, the running
        countdown."""
        countdown = self._area(self.COUNTDOWN)
        for i, key in enumerate(keys):
            tile = (self.TILE_LEFTS[i] + 3, 19, 44, 44)
            before = self._area(tile)

            def rolls():
                if self._area(tile) != before:
                    return True
                self.g.key(key)
                return False
            wait_until(rolls, what=f"letter {i + 1}")
        wait_until(lambda: self._area(self.COUNTDOWN) != countdown, what="the countdown")
        return None

    def claim_from_keyboard(self, timeout=40):
        """When the countdown is over: Tab to the length choice, Space for
        "Mot de 3 lettres", Enter to validate; waits for the word box, read
        from the accessibility tree or, without it, from the screen."""
        if not self.g.accessibility:
            wait_until(lambda: self._cream(self.CHOICE_STRIP), timeout, what="the length choice")
            choice = self._area(self.CHOICE_STRIP[:2] + (340, 150))
            self.g.key("Tab", "space")
            wait_until(lambda: self._area(self.CHOICE_STRIP[:2] + (340, 150)) != choice,
                       what="a length chosen")
            self.g.key("Return")
            wait_until(lambda: not self._cream(self.CHOICE_STRIP) and self._cream(self.WORD_BOX),
                       what="the word box")
            return
        self.g.find("Mot de 3 lettres", timeout=timeout)
        self.g.key("Tab", "space", "Return")
        self.g.find("écrivez votre mot sans accentuations")

    def finish_round_with_no_word(self):
        """From the running countdown to the result dialog: 3 letters claimed,
        nothing typed, the refusal answered."""
        self.stop_countdown()
        self.claim(3)
        self.type_word("")
        self.g.answer_box("Information")
        self.g.wait_window(RESULT_TITLE)
        self.g.find("NOUVEAU MOT")


class SinkRecording:
    """What is played on the test run's null sink (lexidor_null), recorded
    from its monitor while in the block: samples, mono 16-bit at 8 kHz."""

    def __enter__(self):
        self.file = tempfile.TemporaryFile()
        self.proc = subprocess.Popen(
            ["parec", "--raw", "--device=lexidor_null.monitor", "--format=s16le",
             "--rate=8000", "--channels=1", "--latency-msec=20"],
            stdin=subprocess.DEVNULL, stdout=self.file, stderr=subprocess.DEVNULL)
        # The recording is under way (the monitor's silence comes in) before
        # anything plays.
        wait_until(lambda: os.fstat(self.file.fileno()).st_size > 0 or self.proc.poll() is not None,
                   what="the recording to start")
        return self

    def __exit__(self, *exc):
        self.proc.terminate()
        self.proc.wait()
        self.file.seek(0)
        data = self.file.read()
        self.file.close()
        self.samples = memoryview(data[:len(data) // 2 * 2]).cast("h").tolist()

    def wait_heard(self, count=1, level=1000, timeout=DEFAULT_TIMEOUT):
        """Waits, in the block, until more than count samples louder than level
        have been recorded."""
        def loud():
            data = os.pread(self.file.fileno(), os.fstat(self.file.fileno()).st_size, 0)
            samples = memoryview(data[:len(data) // 2 * 2]).cast("h")
            return sum(1 for s in samples if abs(s) > level) > count
        wait_until(loud, timeout, interval=0.1, what=f"{count} samples above {level} on the sink")

    def loudest(self):
        """The loudest sample heard (0 for silence)."""
        return max((abs(s) for s in self.samples), default=0)


def word_from(letters, dictionary_file, length):
    """A word of the dictionary that can be spelt from the tiles; when the
    draw holds none of that length (ILIZIDJI has no word of 3), the first
    tiles: the player's word is checked against the tiles, not the
    dictionary, so the round goes the same way."""
    with open(dictionary_file, encoding="latin-1") as f:
        for line in f:
            word = line.strip()
            if len(word) == length and all(word.count(c) <= letters.count(c) for c in set(word)):
                return word
    return letters[:length]


def without_dac_override():
    """The start of a command that runs the program without root's right to
    read and write whatever the file modes say, so that a file of mode 000 or
    a read-only folder mean what they mean to a player."""
    if os.geteuid() != 0:
        return []
    return ["setpriv", "--inh-caps=-dac_override,-dac_read_search",
            "--bounding-set=-dac_override,-dac_read_search", "--"]


def configured(name, default):
    """A setting of the build that BIN_DIR belongs to, from its CMake cache
    (an install folder, say), or default."""
    with open(os.path.join(os.path.dirname(BIN_DIR), "CMakeCache.txt"), encoding="utf-8") as f:
        for line in f:
            if line.startswith(name + ":"):
                return line.split("=", 1)[1].strip()
    return default


def copy_program(dest):
    """A copy of the program's folder, for runs that take files away."""
    shutil.copytree(BIN_DIR, dest, symlinks=True)
    return dest


def main():
    unittest.main(verbosity=2)


# --- desktops: the window managers and compositors players run, started on
# the test display for one test and stopped after it

def _root_property(disp, name):
    prop = disp.screen().root.get_full_property(disp.intern_atom(name), X.AnyPropertyType)
    return prop.value if prop else None


class Desktop:
    """A program started beside the game for one test (a window manager, a
    compositor), stopped when the test ends. Use as a context manager."""

    command = ()

    def __init__(self, extra_env=None):
        self.extra_env = extra_env or {}
        self.proc = None

    def ready(self):
        return True

    def __enter__(self):
        self.log = tempfile.TemporaryFile()
        self.proc = subprocess.Popen(list(self.command), env={**os.environ, **self.extra_env},
                                     stdin=subprocess.DEVNULL, stdout=self.log,
                                     stderr=subprocess.STDOUT, start_new_session=True)

        def up():
            if self.proc.poll() is not None:
                self.log.seek(0)
                raise AssertionError(f"{self.command[0]} ended at start:\n"
                                     + self.log.read().decode("utf-8", "replace"))
            return self.ready()
        try:
            wait_until(up, what=f"{self.command[0]} to start")
        except BaseException:
            self.__exit__()
            raise
        return self

    def output(self):
        """What the program beside the game has written so far."""
        self.log.seek(0)
        return self.log.read().decode("utf-8", "replace")

    def __exit__(self, *exc):
        # Its whole session: a compositor starts helpers of its own.
        for sig in (signal.SIGTERM, signal.SIGKILL):
            try:
                os.killpg(self.proc.pid, sig)
            except ProcessLookupError:
                break
            try:
                self.proc.wait(5)
                break
            except subprocess.TimeoutExpired:
                continue
        self.proc.wait()
        self.log.close()


class Openbox(Desktop):
    """Debian's openbox: a real X11 window manager (frames, stacking,
    transient windows, focus), with its own default settings."""

    command = ("openbox", "--sm-disable")

    def ready(self):
        """Openbox names itself on the root window a moment before it takes
        map requests: a window mapped in between is never framed and stays
        unmapped. Ready once it has framed a probe window of ours."""
        disp = xdisplay.Display()
        try:
            if _root_property(disp, "_NET_SUPPORTING_WM_CHECK") is None:
                return False
            root = disp.screen().root
            probe = root.create_window(0, 0, 1, 1, 0, disp.screen().root_depth)
            probe.set_wm_name("lexidor-test-probe")
            probe.map()
            disp.sync()

            def framed():
                return probe.id in (_root_property(disp, "_NET_CLIENT_LIST") or [])
            end = time.monotonic() + 0.5
            while not (managed := framed()) and time.monotonic() < end:
                time.sleep(0.01)
            probe.destroy()
            disp.sync()
            if managed:
                wait_until(lambda: not framed(), timeout=5, interval=0.01,
                           what="openbox to let the probe window go")
            return managed
        finally:
            disp.close()


class Xcompmgr(Desktop):
    """A compositing manager: it owns _NET_WM_CM_S0 while it runs."""

    command = ("xcompmgr",)

    def ready(self):
        disp = xdisplay.Display()
        try:
            owner = disp.get_selection_owner(disp.intern_atom("_NET_WM_CM_S0"))
            return owner != X.NONE and owner != 0
        finally:
            disp.close()


def wayland_name(what):
    """A Wayland socket name of this run's own (LEXIDOR_WAYLAND_PREFIX starts
    it, where runs share a machine)."""
    return f"{os.environ.get('LEXIDOR_WAYLAND_PREFIX', 'lexidor-test-')}{what}-{os.getpid()}"


class Weston(Desktop):
    """Debian's weston with its X11 back-end: a Wayland compositor that runs as
    a window on the test display. Input that reaches its window (xdotool)
    reaches its Wayland clients; a screenshot of the display shows what it
    draws. Game(env=weston.env) runs the game inside it on Qt's Wayland
    platform."""

    count = 0

    def __init__(self, width=1000, height=740):
        Weston.count += 1
        self.socket = wayland_name(f"weston-{Weston.count}")
        self.runtime = os.environ.get("XDG_RUNTIME_DIR") or private_dir("lexidor-weston-")
        self.command = ("weston", "--backend=x11-backend.so", f"--width={width}",
                        f"--height={height}", f"--socket={self.socket}", "--idle-time=0",
                        "--no-config", "--use-pixman")
        super().__init__({"XDG_RUNTIME_DIR": self.runtime})
        self.env = {"QT_QPA_PLATFORM": "wayland", "WAYLAND_DISPLAY": self.socket,
                    "XDG_RUNTIME_DIR": self.runtime}
        self.window = None

    def __enter__(self):
        super().__enter__()
        # Its X11 back-end moves its own pointer by how far the X pointer
        # moves, from where it last saw it come in: the X pointer is brought
        # in from outside its window, so that the two agree from then on.
        w = self.window
        xdotool("mousemove", "--sync", w.x + w.width + 10, w.y + w.height + 10)
        xdotool("mousemove", "--sync", w.x + w.width // 2, w.y + w.height // 2)
        return self

    def ready(self):
        if not os.path.exists(os.path.join(self.runtime, self.socket)):
            return False
        disp = xdisplay.Display()
        try:
            for child in disp.screen().root.query_tree().children:
                name = child.get_full_property(disp.intern_atom("_NET_WM_NAME"), 0)
                name = name.value.decode() if name else ""
                if child.get_attributes().map_state == X.IsViewable \
                        and name.startswith("Weston Compositor"):
                    g = child.get_geometry()
                    self.window = Window(child.id, name, g.x, g.y, g.width, g.height)
                    return True
            return False
        finally:
            disp.close()

    def find_colour(self, game, rgb, image=None):
        """The bounding box (x0, y0, x1, y1) on the screen of the pixels of
        exactly that colour inside weston's window, or None: Wayland tells no
        client where its windows are, so tests find them by what they show."""
        w = self.window
        shot = image or game.screenshot((w.x, w.y, w.width, w.height))
        mask = Image.new("1", shot.size)
        mask.putdata([p == rgb for p in shot.getdata()])
        box = mask.getbbox()
        return None if box is None else (w.x + box[0], w.y + box[1], w.x + box[2] - 1,
                                         w.y + box[3] - 1)


def start_xvfb(width, height):
    """Another private X server of that size (for a screen smaller than the
    suite's), reachable with a fresh cookie, on the first free display from
    LEXIDOR_OTHER_DISPLAY (150 by default); returns (process, environment).
    The caller stops the process."""
    run_dir = private_dir("lexidor-xvfb-")
    auth = os.path.join(run_dir, "Xauthority")
    cookie = os.urandom(16).hex()
    first = int(os.environ.get("LEXIDOR_OTHER_DISPLAY", "150"))
    for n in range(first, first + 100):
        if os.path.exists(f"/tmp/.X{n}-lock") or os.path.exists(f"/tmp/.X11-unix/X{n}"):
            continue
        open(auth, "w").close()
        run("xauth", "-q", "-f", auth, "add", f":{n}", ".", cookie, check=True)
        proc = subprocess.Popen(["Xvfb", f":{n}", "-screen", "0", f"{width}x{height}x24",
                                 "-nolisten", "tcp", "-noreset", "-auth", auth],
                                stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL)
        env = {"DISPLAY": f":{n}", "XAUTHORITY": auth}
        try:
            wait_until(lambda: proc.poll() is not None
                       or run("xdpyinfo", env={**os.environ, **env}).returncode == 0,
                       timeout=10, what="Xvfb")
        except AssertionError:
            proc.kill()
            proc.wait()
            continue
        if proc.poll() is None:
            return proc, env
    raise AssertionError("no display free for another Xvfb")


# --- the Wayland compositors of the desktops players run (GNOME's mutter,
# KDE's KWin, sway), each in an X server of its own that the test drives and
# looks at, with no XWayland: nothing of theirs reaches the machine's :0

class Compositor(Desktop):
    """A Wayland compositor run as a window on a private Xvfb of the screen's
    size. While it runs, that Xvfb is the test's display (xdotool and the
    screenshots reach it); Lexidor(env=compositor.env) runs the game inside it
    on Qt's Wayland platform, with its protocol log (WAYLAND_DEBUG=client) on
    its output."""

    width, height = 1024, 768
    name = "compositor"

    def __init__(self):
        super().__init__()
        self.socket = wayland_name(self.name)
        self.home = private_dir(f"lexidor-{self.name}-")
        self.runtime = os.path.join(self.home, "runtime")
        os.makedirs(self.runtime, mode=0o700)
        self.xvfb = None
        self.saved_display = {}

    @property
    def env(self):
        return {"QT_QPA_PLATFORM": "wayland", "WAYLAND_DISPLAY": self.socket,
                "XDG_RUNTIME_DIR": self.runtime, "WAYLAND_DEBUG": "client"}

    def prepare(self, display):
        """Sets the command and its environment, once the Xvfb runs."""

    def ready(self):
        return os.path.exists(os.path.join(self.runtime, self.socket)) and self.x_window()

    def x_window(self):
        """The compositor's window on its Xvfb, once it shows."""
        disp = xdisplay.Display()
        try:
            for child in disp.screen().root.query_tree().children:
                if child.get_attributes().map_state == X.IsViewable:
                    g = child.get_geometry()
                    if g.width >= 640:
                        return Window(child.id, "", g.x, g.y, g.width, g.height)
            return None
        finally:
            disp.close()

    def __enter__(self):
        # The accessibility bus lives as long as the X server it was started
        # on: it is started on the test run's, which outlives this one.
        _start_atspi_bus()
        self.xvfb, xenv = start_xvfb(self.width, self.height)
        self.saved_display = {k: os.environ.get(k) for k in xenv}
        os.environ.update(xenv)
        self.extra_env = {**xenv, "XDG_RUNTIME_DIR": self.runtime}
        try:
            self.prepare(xenv["DISPLAY"])
            super().__enter__()
        except BaseException:
            self._stop_xvfb()
            raise
        return self

    def __exit__(self, *exc):
        try:
            super().__exit__(*exc)
        finally:
            self._stop_xvfb()
            shutil.rmtree(self.home, ignore_errors=True)

    def _stop_xvfb(self):
        if self.xvfb:
            # Terminated, not killed: it takes its lock file away.
            self.xvfb.terminate()
            self.xvfb.wait()
            self.xvfb = None
        for k, v in self.saved_display.items():
            if v is None:
                os.environ.pop(k, None)
            else:
                os.environ[k] = v

    def find_colour(self, game, rgb, image=None):
        """The bounding box (x0, y0, x1, y1) of the pixels of exactly that
        colour on the screen, or None."""
        shot = image or game.screenshot()
        mask = Image.new("1", shot.size)
        mask.putdata([p == rgb for p in shot.getdata()])
        box = mask.getbbox()
        return None if box is None else (box[0], box[1], box[2] - 1, box[3] - 1)


class Mutter(Compositor):
    """GNOME's compositor, Debian's mutter 43, nested."""

    name = "mutter"

    def prepare(self, display):
        self.command = ("mutter", "--nested", "--wayland", "--no-x11", "--wayland-display",
                        self.socket)
        self.extra_env["MUTTER_DEBUG_DUMMY_MODE_SPECS"] = f"{self.width}x{self.height}"


class KWin(Compositor):
    """KDE's compositor, Debian's kwin_wayland 5.27, as a window on the Xvfb.
    Debian's binary carries a file capability, with which it refuses to start
    as root; a copy of it has none, and KWin's own platform plug-in starts
    only from the installed path: as root the copy is mounted over it, in a
    mount namespace of its own."""

    name = "kwin"

    def prepare(self, display):
        args = ("--x11-display", display, "--socket", self.socket,
                "--width", str(self.width), "--height", str(self.height))
        if os.geteuid() != 0:
            self.command = ("kwin_wayland", *args)
            return
        copy = os.path.join(self.home, "kwin_wayland")
        shutil.copyfile("/usr/bin/kwin_wayland", copy)
        os.chmod(copy, 0o755)
        self.command = ("unshare", "--mount", "--propagation", "private", "--", "sh", "-c",
                        'mount --bind "$0" /usr/bin/kwin_wayland && exec /usr/bin/kwin_wayland "$@"',
                        copy, *args)


DESKTOP_USER = "lexidor-desktop"


class Sway(Compositor):
    """sway 1.7 (wlroots) on its X11 back-end with its software renderer. It
    refuses to run as root: as root it runs as the unprivileged user that the
    set-up creates (scripts/setup.sh --all). It names its socket itself, in
    the runtime folder of the test's own; the game reaches it by a link of
    this run's name. swaymsg() gives it commands."""

    name = "sway"

    def prepare(self, display):
        config = os.path.join(self.home, "config")
        with open(config, "w") as f:
            f.write("xwayland disable\n")
        self.command = ("sway", "-c", config)
        # Its own copy of the Xvfb's cookie, which the user can read.
        auth = os.path.join(self.home, "Xauthority")
        shutil.copyfile(os.environ["XAUTHORITY"], auth)
        self.extra_env.update({"XAUTHORITY": auth, "WLR_BACKENDS": "x11",
                               "WLR_RENDERER": "pixman", "HOME": self.home})
        if os.geteuid() == 0:
            import pwd
            user = pwd.getpwnam(DESKTOP_USER)
            os.chown(self.runtime, user.pw_uid, user.pw_gid)
            for path, mode in ((self.home, 0o755), (config, 0o644), (auth, 0o644)):
                os.chmod(path, mode)
            # Its caches (fontconfig's) in a folder the user may write.
            cache = os.path.join(self.home, "cache")
            os.makedirs(cache)
            os.chown(cache, user.pw_uid, user.pw_gid)
            self.extra_env["XDG_CACHE_HOME"] = cache
            # wlroots makes its buffers and keymaps in /dev/shm, which a bare
            # chroot's /dev leaves writable by root alone: sway gets a
            # /dev/shm of its own, in a mount namespace of its own.
            self.command = ("unshare", "--mount", "--propagation", "private", "--", "sh", "-c",
                            'mount -t tmpfs -o mode=1777 lexidor-shm /dev/shm && exec "$@"', "sh",
                            "setpriv", f"--reuid={user.pw_uid}", f"--regid={user.pw_gid}",
                            "--init-groups", "--", *self.command)

    def ready(self):
        names = os.listdir(self.runtime)
        sockets = [n for n in names if n.startswith("wayland-") and not n.endswith(".lock")]
        ipc = [n for n in names if n.startswith("sway-ipc.")]
        if not sockets or not ipc or not self.x_window():
            return False
        link = os.path.join(self.runtime, self.socket)
        if not os.path.lexists(link):
            os.symlink(sockets[0], link)
        self.ipc = os.path.join(self.runtime, ipc[0])
        return True

    def swaymsg(self, *args):
        out = run("swaymsg", "-s", self.ipc, *args)
        if out.returncode != 0:
            raise AssertionError(f"swaymsg {' '.join(args)}: {out.stdout}{out.stderr}")
        return out.stdout

    def views(self):
        """sway's windows of clients: {title: (floating, rect, fullscreen,
        (x, y) of the client area on the screen, (width, height) of it)}."""
        import json
        found = {}

        def walk(node, floating):
            if node.get("pid"):
                r, w = node["rect"], node["window_rect"]
                found[node.get("name")] = (floating, r, node.get("fullscreen_mode"),
                                           (r["x"] + w["x"], r["y"] + w["y"]),
                                           (w["width"], w["height"]))
            for c in node.get("nodes", []):
                walk(c, floating)
            for c in node.get("floating_nodes", []):
                walk(c, True)
        walk(json.loads(self.swaymsg("-r", "-t", "get_tree")), False)
        return found


def protocol_faults(log, resizable=("Aide de LEXIDOR",)):
    """What a game's protocol log (WAYLAND_DEBUG=client) shows going wrong:
    a protocol error; a window (but those that are meant to be resized)
    whose maximum size is lifted (set_max_size(0, 0)); a surface destroyed
    while the compositor's answer to its last frame is still on its way (Qt
    6.4 then may end that answer from two threads at once, and libwayland
    aborts the program)."""
    faults = [line for line in log.splitlines()
              if "wl_display@1.error" in line or "protocol error" in line.lower()]
    frames = {}  # callback: the surface whose frame it answers, and the line asking
    roles, titles = {}, {}  # surface: its xdg_surface; xdg_surface: its window's title
    for line in log.splitlines():
        m = re.search(r"get_xdg_surface\(new id (xdg_surface@\d+), (wl_surface@\d+)\)", line)
        if m:
            roles[m.group(2)] = m.group(1)
        m = re.search(r"(xdg_surface@\d+)\.get_toplevel\(new id (xdg_toplevel@\d+)\)", line)
        if m:
            titles[m.group(2)] = m.group(1)
        m = re.search(r"-> (xdg_toplevel@\d+)\.set_title\((.*)\)$", line)
        if m and m.group(1) in titles:
            titles[titles[m.group(1)]] = m.group(2)
        m = re.search(r"-> (wl_surface@\d+)\.frame\(new id (wl_callback@\d+)\)", line)
        if m:
            frames[m.group(2)] = (m.group(1), line.split("]")[0] + "]")
        m = re.search(r"(wl_callback@\d+)\.done\(", line)
        if m:
            frames.pop(m.group(1), None)
        m = re.search(r"-> (wl_surface@\d+)\.destroy\(\)", line)
        if m:
            pending = [(c, asked) for c, (surface, asked) in frames.items()
                       if surface == m.group(1)]
            window = titles.get(roles.get(m.group(1)), "a surface of no window")
            faults += [f"frame {c} asked at {asked} still pending on {window}: {line}"
                       for c, asked in pending]
            for c, _ in pending:
                del frames[c]
    titles, lifted = {}, {}
    for line in log.splitlines():
        m = re.search(r"-> (xdg_toplevel@\d+)\.(set_title|set_max_size)\((.*)\)$", line)
        if m:
            obj, request, args = m.groups()
            if request == "set_title":
                titles[obj] = args.strip('"')
            elif args == "0, 0":
                lifted.setdefault(obj, []).append(line)
        m = re.search(r"get_toplevel\(new id (xdg_toplevel@\d+)\)", line)
        if m:
            # A new window under an old number: what the old one did is judged.
            obj = m.group(1)
            if obj in lifted and titles.get(obj) not in resizable:
                faults += [f"{titles.get(obj)}: {x}" for x in lifted[obj]]
            titles.pop(obj, None)
            lifted.pop(obj, None)
    for obj, lines in lifted.items():
        if titles.get(obj) not in resizable:
            faults += [f"{titles.get(obj)}: {x}" for x in lines]
    return faults


# --- a screen reader: Debian's Orca, speaking to speech-dispatcher's dummy
# module, its utterances read from its debug log

class Orca:
    """Orca started beside the game for one test, with settings, a speech
    server and an accessibility bus of its own (the session bus is the test
    run's). Use as a context manager; spoken() lists what it said."""

    # Orca's own launcher refuses to start beside another Orca of the same
    # user (and --replace would kill the user's own screen reader): the
    # launcher is run with that check left out. Its debug log is written
    # through at each line, so that the last utterance is read at once.
    LAUNCH = ("import sys, orca.debug as d; p = d.println\n"
              "def println(*a, **k):\n"
              "    p(*a, **k)\n"
              "    d.debugFile and d.debugFile.flush()\n"
              "d.println = println\n"
              "g = {'__name__': 'orca_launcher'}\n"
              "exec(compile(open('/usr/bin/orca').read(), '/usr/bin/orca', 'exec'), g)\n"
              "g['otherOrcas'] = lambda: []; sys.argv[0] = 'orca'; sys.exit(g['main']())")

    def __init__(self):
        self.home = private_dir("lexidor-orca-")
        self.log_file = os.path.join(self.home, "debug.log")
        self.procs = []
        self.utterances, self.log_read, self.read_from = [], 0, 0

    def __enter__(self):
        config = os.path.join(self.home, "config")
        os.makedirs(os.path.join(config, "speech-dispatcher"))
        with open(os.path.join(config, "speech-dispatcher", "speechd.conf"), "w") as f:
            f.write('AddModule "dummy" "sd_dummy" ""\nDefaultModule dummy\n')
        runtime = os.path.join(self.home, "runtime")
        os.makedirs(runtime, mode=0o700)
        prefs = os.path.join(self.home, "orca")
        os.makedirs(prefs)
        self.env = {**os.environ, "XDG_CONFIG_HOME": config, "XDG_RUNTIME_DIR": runtime}
        _start_atspi_bus()
        try:
            # The dummy module plays a recorded notice for every utterance
            # through a player found on the path (paplay), in real time, and a
            # cancel can wait on it: with no player on its path it ends at once.
            no_player = os.path.join(self.home, "no-player")
            os.makedirs(no_player)
            self._start(["/usr/bin/speech-dispatcher", "--run-single", "--timeout", "0"],
                        {"PATH": no_player})
            wait_until(lambda: os.path.exists(
                os.path.join(runtime, "speech-dispatcher", "speechd.sock")), what="speech-dispatcher")
            self._start(["/usr/bin/python3", "-c", self.LAUNCH, "--debug-file=" + self.log_file,
                         "--user-prefs=" + prefs])
            # Its first words tell that it listens.
            wait_until(self.spoken, timeout=30, what="Orca to start")
            self.mark()
        except BaseException:
            self.__exit__()
            raise
        return self

    def _start(self, command, env=None):
        with open(os.path.join(self.home, os.path.basename(command[0]) + ".log"), "wb") as out:
            self.procs.append(subprocess.Popen(command, env={**self.env, **(env or {})},
                                               stdin=subprocess.DEVNULL,
                                               stdout=out, stderr=subprocess.STDOUT,
                                               start_new_session=True))

    def __exit__(self, *exc):
        for proc in reversed(self.procs):
            for sig in (signal.SIGTERM, signal.SIGKILL):
                try:
                    os.killpg(proc.pid, sig)
                except ProcessLookupError:
                    break
                try:
                    proc.wait(5)
                    break
                except subprocess.TimeoutExpired:
                    continue
        shutil.rmtree(self.home, ignore_errors=True)

    UTTERANCE = re.compile(rb"SPEECH OUTPUT: '(.*)' *(?:\{.*\})? *$")

    def spoken(self):
        """Every utterance so far, in order (the log is read from where the
        last call stopped, whole lines only)."""
        try:
            with open(self.log_file, "rb") as f:
                f.seek(self.log_read)
                lines = f.read().split(b"\n")
        except FileNotFoundError:
            return []
        for line in lines[:-1]:
            self.log_read += len(line) + 1
            m = self.UTTERANCE.search(line)
            if m:
                self.utterances.append(m.group(1).decode("utf-8", "replace"))
        return self.utterances

    def mark(self):
        """What is said from now on is what said() returns."""
        self.read_from = len(self.spoken())

    def said(self):
        """The utterances since the last mark, joined by " | "."""
        return " | ".join(self.spoken()[self.read_from:])

    def wait_said(self, *words, timeout=DEFAULT_TIMEOUT):
        """Waits until every one of words has been said since the mark, then
        marks; returns what was said."""
        def heard():
            text = self.said()
            return text if all(w in text for w in words) else None
        try:
            text = wait_until(heard, timeout, what=f"Orca to say {words!r}")
        except AssertionError as e:
            raise AssertionError(f"{e}; it said: {self.said()!r}") from None
        self.mark()
        return text
