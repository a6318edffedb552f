"""At scale 2 on a small screen (1280 x 800, a 4K laptop's half) under a real
window manager: the main window (1146 x 770 device pixels and a title bar)
is centred in the screen's available area and kept on it, its title bar and
tool bar within reach."""

import os
import unittest

from lexidor_driver import (Lexidor, Openbox, main, needs, start_xvfb, wait_until)

needs("openbox")


class AtScale2(unittest.TestCase):
    def test_at_scale_2_on_a_small_screen_the_title_bar_and_tool_bar_stay_on_it(self):
        xvfb, env = start_xvfb(1280, 800)
        saved = {k: os.environ.get(k) for k in env}
        os.environ.update(env)
        try:
            # A display of its own: the first start there may be slow.
            with Openbox(), Lexidor(env={"QT_SCALE_FACTOR": "2"}, start_timeout=40) as g:
                def framed():
                    w = g.windows("LEXIDOR 2.5")[0]
                    prop = g._x.create_resource_object("window", w.id).get_full_property(
                        g._x.intern_atom("_NET_FRAME_EXTENTS"), 0)
                    return (w, list(prop.value)) if prop else None
                # Framed, then placed: openbox places the window, then the game
                # keeps its frame on the screen, each in its own time. Waited
                # for until the frame lies on the screen and has stopped moving
                # (a click on a window that moves may miss it); if it never
                # does, the last place seen is what the checks below judge.
                seen, before = [None], [None]

                def placed():
                    before[0], seen[0] = seen[0], framed()
                    if seen[0] is None or before[0] is None:
                        return False
                    w, (left, right, top, bottom) = seen[0]
                    was = before[0][0]
                    return ((was.x, was.y, was.width, was.height) == (w.x, w.y, w.width, w.height)
                            and before[0][1] == seen[0][1]
                            and top > 0 and w.y - top >= 0 and w.x - left >= 0
                            and w.x + w.width + right <= 1280 and w.y + w.height + bottom <= 800)
                try:
                    wait_until(placed, interval=0.2, what="the main window still on the screen")
                except AssertionError:
                    self.assertIsNotNone(seen[0], "the main window was never framed")
                w, (left, right, top, bottom) = seen[0]
                self.assertEqual((w.width, w.height), (1146, 770))
                self.assertGreater(top, 0, "no title bar")
                self.assertGreaterEqual(w.y - top, 0, "the title bar is off the screen")
                self.assertGreaterEqual(w.x - left, 0)
                self.assertLessEqual(w.x + w.width + right, 1280)
                self.assertLessEqual(w.y + w.height + bottom, 800, "the tool bar is cut off")
                # The tool bar answers: its SCORES button opens the scores.
                g.click(w, 66, 712)
                g.close_window(g.wait_window("LEXIDOR"))
                g.wait_window_gone("LEXIDOR")
                self.assertTrue(g.running())
        finally:
            for k, v in saved.items():
                if v is None:
                    os.environ.pop(k, None)
                else:
                    os.environ[k] = v
            # Terminated, not killed: it takes its lock file away.
            xvfb.terminate()
            xvfb.wait()
            xvfb.wait()


if __name__ == "__main__":
    main()
