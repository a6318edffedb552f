"""The game under a real X11 window manager (Debian's openbox): every dialog
is a transient child of the window that opened it and stays above it, frames
carry no minimise or maximise box, a full-screen order of the window
manager's is undone, and the keyboard goes back to the window
beneath when a dialog closes, so that a whole round is played from the
keyboard."""

import unittest

from Xlib import X, protocol

from lexidor_driver import (FAST_CLOCK, LIBFAKETIME, GameSteps, Lexidor, Openbox, holds, main,
                            needs, wait_until)

needs(LIBFAKETIME, "openbox")

NAME = "Zoé"
SCORES_SIZE = (276, 186)
RESULT_SIZE = (427, 224)


class UnderAWindowManager(unittest.TestCase):
    def atoms(self, g, window, prop):
        w = g._x.create_resource_object("window", window.id)
        value = w.get_full_property(g._x.intern_atom(prop), 0)
        return [g._x.get_atom_name(a) for a in value.value] if value else []

    def transient_for(self, g, window):
        w = g._x.create_resource_object("window", window.id)
        parent = w.get_wm_transient_for()
        return parent.id if parent else None

    def stacking(self, g):
        root = g._x.screen().root
        return list(root.get_full_property(g._x.intern_atom("_NET_CLIENT_LIST_STACKING"),
                                           0).value)

    def dialog(self, g, title, size=None):
        def found():
            return [w for w in g.windows(title) if w.id != g.main.id
                    and (size is None or (w.width, w.height) == size)]
        return wait_until(found, what=f"the window {title!r} {size or ''}")[0]

    def assert_frame_has_close_box_only(self, g, window):
        # What the window asks of its frame (Motif hints: flags, functions,
        # decorations), then what the window manager allows.
        w = g._x.create_resource_object("window", window.id)
        hints = w.get_full_property(g._x.intern_atom("_MOTIF_WM_HINTS"), 0)
        self.assertIsNotNone(hints, window)
        flags, functions, decorations = hints.value[:3]
        self.assertEqual(flags & 3, 3, window)
        self.assertTrue(functions & 0x20, "no close function")
        self.assertFalse(functions & (0x08 | 0x10), "a minimise or maximise function")
        self.assertFalse(decorations & (0x20 | 0x40), "a minimise or maximise box")
        allowed = self.atoms(g, window, "_NET_WM_ALLOWED_ACTIONS")
        self.assertIn("_NET_WM_ACTION_CLOSE", allowed, window)
        for action in ("MAXIMIZE_HORZ", "MAXIMIZE_VERT", "RESIZE"):
            self.assertNotIn("_NET_WM_ACTION_" + action, allowed, window)

    def assert_above(self, g, child, parent):
        self.assertEqual(self.transient_for(g, child), parent.id, child)
        order = self.stacking(g)
        self.assertGreater(order.index(child.id), order.index(parent.id),
                           f"{child} lies below {parent}")

    def frame(self, g, window):
        """Where the window lies on the screen and the frame around it."""
        w = g._x.create_resource_object("window", window.id)
        extents = w.get_full_property(g._x.intern_atom("_NET_FRAME_EXTENTS"), 0)
        placed = g.windows(window.title)
        return ([(p.x, p.y, p.width, p.height) for p in placed if p.id == window.id],
                list(extents.value) if extents else None)

    def test_a_keyboard_round_then_the_result_windows_keys(self):
        with Openbox(), Lexidor(env=FAST_CLOCK) as g:
            steps = GameSteps(g)
            self.assert_frame_has_close_box_only(g, g.main)
            # The window manager's full-screen order (what wmctrl -b
            # add,fullscreen sends) is undone: the window is back where it
            # was, in its frame.
            # Once framed and placed (openbox frames it, then the game places
            # the frame), where it stays.
            looks = [None]

            def steady():
                last, looks[0] = looks[0], self.frame(g, g.main)
                return looks[0] if looks[0][1] and any(looks[0][1]) and looks[0] == last else None
            framed = wait_until(steady, interval=0.2, what="the main window framed and placed")
            root = g._x.screen().root
            state = g._x.intern_atom("_NET_WM_STATE")
            main_window = g._x.create_resource_object("window", g.main.id)
            # Each change of the window's state is seen, however quickly undone.
            main_window.change_attributes(event_mask=X.PropertyChangeMask)
            root.send_event(protocol.event.ClientMessage(
                window=main_window, client_type=state,
                data=(32, [1, g._x.intern_atom("_NET_WM_STATE_FULLSCREEN"), 0, 2, 0])),
                event_mask=X.SubstructureRedirectMask | X.SubstructureNotifyMask)
            g._x.flush()
            states = []

            def state_changes():
                while g._x.pending_events():
                    e = g._x.next_event()
                    if e.type == X.PropertyNotify and e.atom == state:
                        states.append("_NET_WM_STATE_FULLSCREEN" in
                                      self.atoms(g, g.main, "_NET_WM_STATE"))
                return states
            seen = [None]

            def back():
                seen[0] = self.frame(g, g.main)
                return state_changes() and not states[-1] and len(states) >= 2 \
                    and seen[0] == framed
            try:
                wait_until(back, what=f"the window back at {framed}, in its frame")
            except AssertionError as e:
                raise AssertionError(f"{e}; full screen at each change of state: {states}, "
                                     f"the window last seen at {seen[0]}") from None
            main_window.change_attributes(event_mask=X.NoEventMask)
            g.type(NAME)
            g.key("Return")
            wait_until(lambda: g.shows("CHOISISSEZ 8 LETTRES"), what="the draw")
            steps.draw_from_keyboard()
            # The countdown runs out; the length, then the word, from the keyboard.
            steps.claim_from_keyboard()
            g.key("Return")  # no word: refused
            box = self.dialog(g, "Information")
            result = self.dialog(g, "LEXIDOR", RESULT_SIZE)
            self.assert_above(g, box, result)
            self.assert_frame_has_close_box_only(g, result)
            g.key("Return")  # OK
            g.wait_window_gone("Information")

            # The result window has the keyboard back: its documented keys.
            g.key("s")
            scores = self.dialog(g, "LEXIDOR", SCORES_SIZE)
            self.assert_above(g, scores, result)
            self.assert_frame_has_close_box_only(g, scores)
            g.close_window(scores)
            wait_until(lambda: not [w for w in g.windows("LEXIDOR")
                                    if (w.width, w.height) == SCORES_SIZE],
                       what="the scores window to close")

            g.key("q")
            box = self.dialog(g, "Confirmation")
            self.assert_above(g, box, result)
            # A click on a blocked window leaves the question above it, with the keyboard.
            g.click(g.main, 286, 60)

            def box_on_top():
                self.assert_above(g, box, result)
                return self.stacking(g).index(box.id) > self.stacking(g).index(g.main.id)
            holds(box_on_top, 0.5, what="the question above the main window")
            g.key("n")
            g.wait_window_gone("Confirmation")
            self.assertTrue(g.running())

            g.key("n")  # NOUVEAU MOT
            g.wait_window_gone("LEXIDOR")
            self.assertEqual(steps.tiles(), "")
            g.key("v")  # the main window has the keyboard again
            wait_until(lambda: len(steps.tiles()) == 1, what="a letter drawn from the keyboard")


if __name__ == "__main__":
    main()
