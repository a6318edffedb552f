"""What the real program loads to start, and what it loads when a sound is due.

Started as a player starts it, the game shows its main window, pictures drawn,
without having loaded Qt Multimedia, the sound server's client or any
image-format plugin. A round played until the countdown runs out then loads
the sound module, and the alarm is heard on the test run's null sink: from the
build's program folder, and installed under a prefix, where the module lies in
a folder of its own.
"""

import os
import tempfile
import unittest

from lexidor_driver import (BIN_DIR, FAST_CLOCK, LIBFAKETIME, GameSteps, Lexidor, SinkRecording,
                            configured, main, needs, run, wait_until)

needs(LIBFAKETIME, "parec")

NOT_AT_START = ("libQt6Multimedia", "libpulse", "liblexsound", "/imageformats/")


def mapped_files(pid):
    with open(f"/proc/{pid}/maps") as f:
        return {line.split()[-1] for line in f if "/" in line}


def loaded(pid, part):
    return sorted(f for f in mapped_files(pid) if part in f)


class Startup(unittest.TestCase):
    def test_start_loads_no_sound_or_picture_plugins_and_the_alarm_still_rings(self):
        self.start_and_ring(BIN_DIR)

    def test_installed_the_alarm_rings_from_the_module_in_its_library_folder(self):
        with tempfile.TemporaryDirectory() as prefix:
            done = run("cmake", "--install", os.path.dirname(BIN_DIR), "--prefix", prefix)
            self.assertEqual(done.returncode, 0, done.stderr)
            with tempfile.TemporaryDirectory() as elsewhere:  # none of the game's files
                self.start_and_ring(os.path.join(prefix, configured("CMAKE_INSTALL_BINDIR", "bin")),
                                    cwd=elsewhere)

    def start_and_ring(self, bin_dir, cwd=None):
        # The clock runs six times as fast: the countdown runs out in 5 s.
        with Lexidor(bin_dir=bin_dir, cwd=cwd, env=FAST_CLOCK) as g:
            pid = g.proc.pid
            for part in NOT_AT_START:
                self.assertEqual(loaded(pid, part), [], f"{part} loaded at start-up")

            # The pictures are drawn all the same: the disabled quit button's
            # yellow face and the About button's dark question mark (waited
            # for: the window may be mapped before it is painted).
            def colours(shot, left):
                return [g.pixel(g.main, x, y, shot) for x in range(left + 9, left + 41)
                        for y in range(328 + 12, 328 + 44)]

            def face(shot):
                return any(r > 200 and gr > 150 and b < 100 for r, gr, b in colours(shot, 110))

            def mark(shot):
                return any(sum(p) < 200 for p in colours(shot, 512))

            def drawn():
                shot = g.screenshot()
                return face(shot) and mark(shot)
            wait_until(drawn, what="the quit button's yellow face and the About button's mark")

            steps = GameSteps(g)
            steps.enter_name("Zoé")
            with SinkRecording() as sink:
                steps.draw_eight()
                # The countdown runs out: the claim opens, the alarm rings.
                g.find("Mot de 3 lettres", timeout=60)
                sink.wait_heard(800)
            self.assertEqual(len(loaded(pid, "liblexsound")), 1, "the sound module was not loaded")
            self.assertEqual(steps.countdown().name, "00:00:00")
            loud = sum(1 for s in sink.samples if abs(s) > 1000)
            self.assertGreater(loud, 800, "the alarm was not heard on the null sink "
                               f"({len(sink.samples)} samples recorded)")


if __name__ == "__main__":
    main()
