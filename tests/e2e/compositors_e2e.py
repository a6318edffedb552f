"""The game on the Wayland compositors of the desktops players run: GNOME's
mutter, KDE's KWin and sway, each as a window on an X server of the test's
own, with Qt's native Wayland platform and no XWayland. On each, one game:
the main window at its design size (floating on sway), a keyboard round to
the result window where N, S and Q work at once, the quit box keeping the
keyboard after a click on the main window, and a protocol log that never
lifts a fixed window's maximum size or hides a window before the
compositor has answered its last frame. On sway the game also goes through
every dialog a dozen times, a word selected in the help, a full-screen
order of the compositor's, a change of the output's scale and a move of the
main window."""

import json
import os
import sys
import time
import unittest

from lexidor_driver import (FAST_CLOCK, LIBFAKETIME, TOO_FEW, GameSteps, KWin, Lexidor, Mutter,
                            Sway, main, needs, protocol_faults, wait_until, xdotool)

needs(LIBFAKETIME, "mutter", "kwin_wayland", "sway", "unshare", "setpriv")

TILE_BAND = (128, 255, 128)  # the main window's top band
# The band's width: the 573 pixels of the window's client area less its bevels.
BAND_WIDTH = 565
MAIN, RESULT = "LEXIDOR 2.5", "LEXIDOR"
QUESTION = "Zoe voulez-vous vraiment quitter LEXIDOR ?"
# How many times the game on sway opens and closes each of its dialogs.
DIALOG_ROUNDS = 12
# On the sanitizer build the game's exit status holds the leak check, whose
# suppressions for Qt's Wayland platform name frames that only a full
# unwinding of the stack reaches (Qt is built without frame pointers).
GAME_ENV = ({"LSAN_OPTIONS": os.environ["LSAN_OPTIONS"] + ":fast_unwind_on_malloc=0"}
            if "LSAN_OPTIONS" in os.environ else {})


def windows(g, title):
    """The program's showing windows of that title, from the accessibility tree."""
    found = []
    for a in g.accessibles(title):
        try:
            if a.getRoleName() in ("frame", "dialog", "alert"):
                found.append(a)
        except Exception:  # a window that closed while we looked
            continue
    return found


def sway_focus(sway, title):
    """The player's click on a window's title bar, as sway's order."""
    sway.swaymsg(f'[title="^{title}$"] focus')


class OnCompositors(unittest.TestCase):
    def band(self, desktop, g):
        box = wait_until(lambda: desktop.find_colour(g, TILE_BAND), what="the main window")
        return box

    def whole_band(self, desktop, g):
        """The main window's top band once the screen shows it whole: a
        compositor puts a closed window's last picture away some frames
        later, longer on a busy machine. Failing, the width last seen."""
        seen = [None]

        def whole():
            seen[0] = self.band(desktop, g)
            return seen[0][2] - seen[0][0] + 1 == BAND_WIDTH
        try:
            wait_until(whole, what="the main window's band shown whole")
        except AssertionError:
            x0, _, x1, _ = seen[0]
            self.assertEqual(x1 - x0 + 1, BAND_WIDTH, "the main window is not at its size")
        return seen[0]

    def click_main(self, desktop, g, box):
        """A click on the main window where it shows (its top band), the
        button held as a player holds it, until the box that blocks the
        window has the keyboard again (a compositor lets a window take the
        keyboard by the press's serial, not by the release's)."""
        shot = g.screenshot()
        x0, y0, x1, y1 = self.band(desktop, g)
        spot = next(((x, y) for y in range(y0 + 4, y1, 6) for x in range(x0 + 4, x1, 6)
                     if shot.getpixel((x, y)) == TILE_BAND), None)
        self.assertIsNotNone(spot, "no part of the main window shows")
        g.move_to(*spot)
        xdotool("mousedown", 1)
        try:
            g.wait_active(box)
        finally:
            xdotool("mouseup", 1)

    @staticmethod
    def on_top(desktop, g, titles):
        """Where the compositor tells where windows lie (sway), what each of
        those windows shows, its client area cut from the screen: None
        elsewhere."""
        if not isinstance(desktop, Sway):
            return None
        views = desktop.views()
        shot = g.screenshot()
        shown = []
        for title in titles:
            (x, y), (width, height) = views[title][3:5]
            shown.append(shot.crop((x, y, x + width, y + height)).tobytes())
        return shown

    def answer(self, g, name, text, key):
        """The box of that accessible name (its title), described by text, has
        the keyboard: the key answers it."""
        self.assertIn(text, [a.description for a in g.accessibles(name)])
        g.wait_active(name)
        g.key(key)
        wait_until(lambda: not g.shows(name), what=f"{name!r} to close")

    def dialogs(self, desktop, g):
        """Each dialog of the main window opened from the keyboard, with the
        keyboard, answered from it, the main window active again after it,
        round after round: a dialog that hides as the compositor answers its
        last frame must never end the game (the protocol log, read at the
        end, shows whether any hid before that answer)."""
        for _ in range(DIALOG_ROUNDS):
            for keys, title, answer in (("alt+p", "A propos", "Return"),
                                        ("alt+i", "Infos sur votre système", "Return"),
                                        ("F1", "Aide de LEXIDOR", "Escape"),
                                        ("alt+s", RESULT, "Return"),
                                        ("ctrl+q", "Confirmation", "n")):
                g.key(keys)
                g.find(title)
                g.wait_active(title)
                g.key(answer)
                wait_until(lambda: not windows(g, title), what=f"{title!r} to close")
                g.wait_active(MAIN)
                self.assertTrue(g.running(), g.output()[-3000:])

    def select_in_help(self, sway, g):
        """A word of the help selected by a double-click, which Qt offers the
        compositor as the primary selection, then the help closed: the game's
        end, later, is still clean (under the sanitizers: no leak)."""
        g.key("F1")
        text = g.find("Texte de l'aide")
        g.wait_active("Aide de LEXIDOR")
        (x, y), (width, height) = sway.views()["Aide de LEXIDOR"][3:5]

        def selected():
            try:
                return text.queryText().getNSelections() > 0
            except Exception:  # the text is being laid out again
                return False
        # Across the text's middle until a word is hit (not the space between
        # lines or words), each double-click looked at for a second.
        spots = [(fx, fy) for fy in (0.4, 0.5, 0.3, 0.6) for fx in (0.3, 0.5, 0.4, 0.2)]
        for fx, fy in spots:
            g.move_to(x + int(width * fx), y + int(height * fy))
            xdotool("click", "--repeat", 2, "--delay", 80, 1)
            end = time.monotonic() + 1
            while not selected() and time.monotonic() < end:
                time.sleep(0.05)
            if selected():
                break
        self.assertTrue(selected(), "no double-click in the help selected a word")
        g.key("Escape")
        wait_until(lambda: not windows(g, "Aide de LEXIDOR"), what="the help to close")
        g.wait_active(MAIN)

    def play(self, desktop, tour=None):
        with desktop:
            try:
                self.play_on(desktop, tour)
            except BaseException:
                # What the compositor said, in the test's log, for a run that
                # cannot be looked at again (a new machine's CI).
                print(f"--- {desktop.name}: its last output ---\n{desktop.output()[-4000:]}",
                      file=sys.stderr, flush=True)
                raise

    def play_on(self, desktop, tour):
        with Lexidor(env={**desktop.env, **FAST_CLOCK, **GAME_ENV}) as g:
            try:
                self.game(desktop, g, tour)
            except BaseException:
                print(f"--- {desktop.name}: the game's last output ---\n{g.output()[-4000:]}",
                      file=sys.stderr, flush=True)
                # What the screen and the protocol showed, where asked for.
                keep = os.environ.get("LEXIDOR_E2E_KEEP")
                if keep:
                    g.screenshot().save(os.path.join(keep, f"{desktop.name}.png"))
                    with open(os.path.join(keep, f"{desktop.name}.log"), "w") as f:
                        f.write(g.output())
                raise

    def game(self, desktop, g, tour):
        started = time.monotonic()
        x0, y0, x1, y1 = self.whole_band(desktop, g)
        g.move_to((x0 + x1) // 2, y1 + 100)  # the compositor's window has the X keyboard
        g.wait_active(MAIN)
        g.type("Zoe")
        g.key("Return")
        g.find("CHOISISSEZ 8 LETTRES")
        if tour:
            tour(g, "start")
        steps = GameSteps(g)
        steps.draw_from_keyboard()
        steps.claim_from_keyboard()
        g.key("Return")  # no word: refused, the box over the result window
        g.find("Information")
        self.answer(g, "Information", "Zoe" + TOO_FEW, "Return")
        g.find("NOUVEAU MOT")
        g.wait_active(RESULT)
        if tour:
            tour(g, "result")
        # S: the scores, OK from the keyboard, the result window's again.
        g.key("s")
        wait_until(lambda: len(windows(g, RESULT)) == 2, what="the scores")
        g.wait_active(RESULT)
        g.key("Return")
        wait_until(lambda: len(windows(g, RESULT)) == 1, what="the scores to close")
        g.wait_active(RESULT)
        # Q: the quit box, still with the keyboard after a click on the main window.
        g.key("q")
        g.find(QUESTION)  # its text
        g.wait_active("Confirmation")
        seen = self.on_top(desktop, g, ("Confirmation", RESULT))
        self.click_main(desktop, g, "Confirmation")
        if seen:
            # The click brought the main window to the front: the box and the
            # result window are on top of it again, as they were.
            wait_until(lambda: self.on_top(desktop, g, ("Confirmation", RESULT)) == seen,
                       what="the box and the result window on top again")
        self.answer(g, "Confirmation", QUESTION, "n")
        g.wait_active(RESULT)
        # N: a new round.
        g.key("n")
        wait_until(lambda: not g.shows("NOUVEAU MOT"), what="the new round")
        g.wait_active(MAIN)
        self.whole_band(desktop, g)
        g.key("ctrl+q")
        g.wait_active("Confirmation")
        g.key("o")
        self.assertEqual(g.wait_exit(), 0, g.output()[-3000:])
        self.assertEqual(protocol_faults(g.output()), [])
        print(f"{desktop.name}: {time.monotonic() - started:.1f} s of play", flush=True)

    def test_mutter(self):
        self.play(Mutter())

    def test_kwin(self):
        if os.geteuid() != 0:
            # Debian's binary, with its file capability, does not start in a
            # plain user's session without a seat; the copy without it needs
            # a mount namespace, which only root may make.
            self.skipTest("KWin starts here only as root")
        self.play(KWin())

    def test_sway(self):
        sway = Sway()

        def tour(g, when):
            views = sway.views()
            floating = views[MAIN][0]
            self.assertTrue(floating, views)
            if when == "start":
                self.dialogs(sway, g)
                self.select_in_help(sway, g)
                return
            # The compositor's own orders: full screen (undone by the game),
            # the output's scale 2 then 1, the window moved.
            sway.swaymsg(f'[title="^{MAIN}$"] fullscreen enable')
            wait_until(lambda: sway.views()[MAIN][2] == 0, what="the game to undo full screen")
            output = json.loads(sway.swaymsg("-r", "-t", "get_outputs"))[0]["name"]
            for scale in ("2", "1"):
                since = len(g.output())
                sway.swaymsg("output", output, "scale", scale)
                # The game draws its windows anew at the output's scale.
                wait_until(lambda: f".set_buffer_scale({scale})" in g.output()[since:],
                           what=f"the windows drawn at scale {scale}")
            sway.swaymsg(f'[title="^{MAIN}$"] floating enable, move position 20 20')
            wait_until(lambda: sway.views()[MAIN][1]["x"] == 20, what="the move")
            # sway gave the main window the keyboard with its orders: the
            # player goes back to the result window.
            sway_focus(sway, RESULT)
            g.wait_active(RESULT)
        self.play(sway, tour)


if __name__ == "__main__":
    main()
