"""The game on a desktop with no session bus at all (a bare X session, a
remote display): nothing it needs may depend on one. A whole round is played
from the keyboard and read from the windows the X server shows."""

import os
import re
import tempfile
import unittest

from lexidor_driver import MAIN_TITLE, RESULT_TITLE, GameSteps, Lexidor, main, xdotool


HERE = os.path.dirname(os.path.abspath(__file__))


def sanitizer_env(folder):
    """Under the sanitizers, the run's leak suppressions plus libdbus's own
    allocation on this path (see the file), for this program only."""
    options = os.environ.get("LSAN_OPTIONS")
    found = re.search(r"suppressions=([^:]+)", options or "")
    if not found:
        return {}
    combined = os.path.join(folder, "lsan.supp")
    with open(combined, "w") as out:
        for name in (found.group(1), os.path.join(HERE, "..", "sanitizers",
                                                  "lsan-no-session-bus.supp")):
            with open(name) as f:
                out.write(f.read())
    return {"LSAN_OPTIONS": options.replace(found.group(0), "suppressions=" + combined)}


class NoSessionBus(unittest.TestCase):
    def test_a_whole_round_without_a_session_bus(self):
        # No address, and a runtime folder where libdbus finds no bus either.
        runtime = tempfile.TemporaryDirectory()
        os.chmod(runtime.name, 0o700)
        env = {"DBUS_SESSION_BUS_ADDRESS": None, "XDG_RUNTIME_DIR": runtime.name,
               "AT_SPI_BUS_ADDRESS": None, **sanitizer_env(runtime.name)}
        with runtime, Lexidor(env=env, accessibility=False) as g:
            def focus(window):
                # What a window manager does when a window opens or goes (this
                # X server has none): the keyboard to the window on top.
                xdotool("windowfocus", "--sync", window.id)

            focus(g.main)
            g.type("Zoé")
            g.key("Return")
            steps = GameSteps(g)
            steps.draw_from_keyboard()  # each letter seen on the screen
            # The countdown, in the bottom band, stops at a click; the claim opens.
            g.click(g.main, 263, g.main.height - 57 + 20)
            steps.claim_from_keyboard()  # "Mot de 3 lettres", validated
            g.key("Return")  # no word typed: refused
            box = g.wait_window("Information")
            focus(box)
            g.key("Return")
            result = g.wait_window(RESULT_TITLE)
            self.assertNotEqual(result.id, g.main.id)
            focus(result)
            g.key("Return")  # "NOUVEAU MOT"
            g.wait_window_gone(RESULT_TITLE)
            self.assertTrue(g.running(), g.output())
            self.assertEqual([w.title for w in g.windows()], [MAIN_TITLE])
            g.close_window(g.main)
            self.assertEqual(g.wait_exit(), 0, g.output())


if __name__ == "__main__":
    main()
