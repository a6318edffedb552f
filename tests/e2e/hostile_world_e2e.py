"""The real program in a hostile world: bad alarm files and no sound server end
the countdown in silence, no display at start and a display that goes away
are said on standard error with statuses of their own, and a whole round
plays with the home and current folders read-only."""

import glob
import os
import shutil
import signal
import stat
import tempfile
import unittest

from lexidor_driver import (BIN_DIR, FAST_CLOCK, LIBFAKETIME, MAIN_TITLE, RESULT_TITLE, GameSteps,
                            Lexidor, Weston, copy_program, main, needs, run, start_xvfb,
                            without_dac_override)

needs(LIBFAKETIME)

# The program's statuses when no screen can be reached at start, and when the
# one it runs on goes away.
NO_DISPLAY, LOST_DISPLAY = 2, 3


class HostileWorld(unittest.TestCase):
    def test_bad_alarm_files_and_no_sound_server_end_the_countdown_in_silence(self):
        """Every game runs its countdown to 00:00:00 (on a clock six times as
        fast), each from a folder of its own; the alarm can't ring, and the claim
        opens all the same."""
        with tempfile.TemporaryDirectory() as tmp:
            with open(os.path.join(BIN_DIR, "Alarm.Wav"), "rb") as f:
                good = f.read()
            alarms = {
                "missing": None,
                "truncated": good[:30],
                "a header claiming gigabytes": (good[:4] + b"\xf0\xff\xff\xff" + good[8:40]
                                                + b"\xf0\xff\xff\xff" + good[44:2044]),
                "not a wave at all": b"MThd\0\0\0\6" + bytes(range(256)) * 40,
                "three gigabytes of nothing": "sparse",
                "no sound server": good,
            }
            games = []
            try:
                for what, content in alarms.items():
                    # The alarm lies beside the program, in a copy of its folder.
                    folder = copy_program(os.path.join(tmp, what.replace(" ", "_")))
                    wav = os.path.join(folder, "Alarm.Wav")
                    os.remove(wav)
                    if content == "sparse":
                        with open(wav, "wb") as f:
                            f.truncate(3 << 30)
                    elif content is not None:
                        with open(wav, "wb") as f:
                            f.write(content)
                    env = {**FAST_CLOCK, "PULSE_SERVER": "unix:" + os.path.join(tmp, "nowhere")} \
                        if what == "no sound server" else FAST_CLOCK
                    g = Lexidor(bin_dir=folder, env=env).start()
                    games.append((what, g))
                    steps = GameSteps(g)
                    steps.enter_name("Zoé")
                    steps.draw_eight()
                # The newest window lies on top: each round is ended from the top down.
                for what, g in reversed(games):
                    with self.subTest(what):
                        steps = GameSteps(g)
                        g.find("Mot de 3 lettres", timeout=60)
                        self.assertEqual(steps.countdown().name, "00:00:00")
                        self.assertEqual([w.title for w in g.windows()], [MAIN_TITLE])
                        steps.claim(3)
                        steps.type_word("")
                        g.answer_box("Information")
                        g.find("NOUVEAU MOT")
                        g.close_window(g.main)
                        self.assertEqual(g.wait_exit(), 0, g.output())
            finally:
                for _, g in games:
                    g.__exit__(None, None, None)

    def test_no_display_is_said_on_standard_error_with_a_failure_status(self):
        """Each window system names the variable it looks for, and nothing of
        Qt's advice to reinstall the program is printed."""
        with tempfile.TemporaryDirectory() as runtime:
            cases = [({"DISPLAY": ":1999"}, "(DISPLAY=:1999)"),
                     ({"DISPLAY": None}, "(DISPLAY=non défini)")]
            # Qt's Wayland platform (qt6-wayland) may not be installed where
            # the package is built.
            if glob.glob("/usr/lib/*/qt6/plugins/platforms/libqwayland-*.so"):
                cases.append(({"QT_QPA_PLATFORM": "wayland", "XDG_RUNTIME_DIR": runtime},
                              "(WAYLAND_DISPLAY=non défini)"))
            for variables, named in cases:
                with self.subTest(named):
                    env = dict(os.environ)
                    for name in ("QT_QPA_PLATFORM", "WAYLAND_DISPLAY"):
                        env.pop(name, None)
                    env.update(variables)
                    env = {k: v for k, v in env.items() if v is not None}
                    with tempfile.TemporaryDirectory() as cwd:
                        done = run(os.path.join(BIN_DIR, "lexidor"), cwd=cwd, env=env,
                                   timeout=60, errors="replace")
                        err = done.stderr
                        self.assertEqual(done.returncode, NO_DISPLAY, err)
                        self.assertIn("LEXIDOR ne peut pas s'afficher : aucun écran n'est "
                                      f"joignable {named}.", err)
                        self.assertNotIn("Reinstalling", err)
                        self.assertEqual(os.listdir(cwd), [], "a core or another file was left")

    def test_a_display_that_goes_away_is_said_with_its_own_status(self):
        """The X server or the Wayland compositor ends under the running game:
        the game says so in French and ends with the status of a lost display."""
        with self.subTest("X server"):
            xvfb, xenv = start_xvfb(800, 600)
            saved = {k: os.environ.get(k) for k in xenv}
            os.environ.update(xenv)
            g = Lexidor(env=xenv, accessibility=False)
            try:
                g.start()
                xvfb.terminate()
                xvfb.wait()
                self.assertEqual(g.wait_exit(), LOST_DISPLAY, g.output())
                self.assertIn(f"LEXIDOR s'arrête : la connexion à l'écran est perdue "
                              f"(DISPLAY={xenv['DISPLAY']}) ; le serveur X", g.output())
                self.assertNotIn("X11 connection broke", g.output())
            finally:
                if g.proc and g.running():
                    g.proc.kill()
                    g.proc.wait()
                if xvfb.poll() is None:
                    xvfb.kill()
                    xvfb.wait()
                os.environ.update({k: v for k, v in saved.items() if v is not None})
        with self.subTest("Wayland compositor"):
            if not shutil.which("weston"):
                self.skipTest("not installed: weston")
            with Weston() as weston, Lexidor(env=weston.env) as g:
                os.killpg(weston.proc.pid, signal.SIGKILL)
                self.assertEqual(g.wait_exit(), LOST_DISPLAY, g.output())
                self.assertIn(f"LEXIDOR s'arrête : la connexion à l'écran est perdue "
                              f"(WAYLAND_DISPLAY={weston.socket}) ; le compositeur Wayland",
                              g.output())
                self.assertNotIn("Wayland connection broke", g.output())

    def test_a_whole_round_plays_with_home_and_current_folder_read_only(self):
        with tempfile.TemporaryDirectory() as tmp:
            home, cwd = os.path.join(tmp, "home"), os.path.join(tmp, "cwd")
            os.mkdir(home)
            shutil.copytree(BIN_DIR, cwd, symlinks=True)
            before = {p: os.stat(os.path.join(cwd, p)).st_mtime_ns for p in os.listdir(cwd)}
            for d in (home, cwd):
                os.chmod(d, stat.S_IRUSR | stat.S_IXUSR | stat.S_IRGRP | stat.S_IXGRP)
            env = {"HOME": home, "XDG_CONFIG_HOME": "", "XDG_CACHE_HOME": "",
                   "XDG_DATA_HOME": ""}
            try:
                with Lexidor(bin_dir=cwd, cwd=cwd, env=env, wrapper=without_dac_override()) as g:
                    steps = GameSteps(g)
                    steps.enter_name("Zoé")
                    steps.draw_eight()
                    steps.finish_round_with_no_word()
                    g.press("NOUVEAU MOT")
                    g.wait_window_gone(RESULT_TITLE)
                    g.close_window(g.main)
                    self.assertEqual(g.wait_exit(), 0, g.output())
                self.assertEqual(os.listdir(home), [])
                after = {p: os.stat(os.path.join(cwd, p)).st_mtime_ns for p in os.listdir(cwd)}
                self.assertEqual(after, before, "the program's folder was written to")
            finally:
                for d in (home, cwd):
                    os.chmod(d, 0o755)


if __name__ == "__main__":
    main()
