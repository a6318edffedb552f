"""Steps shared by the end-to-end tests of bad input, bad files and a hostile
world."""

import os

from lexidor_driver import wait_until

RESULT_TITLE = "LEXIDOR"
ERROR_TITLE = "Lexidor"  # the default error handler's box
QUIT_QUESTION = " voulez-vous vraiment quitter LEXIDOR ?"
REFUSED_LETTERS = (" vous ne devez utiliser que les lettres des cases ci-dessus, "
                   "vous marquez 0 points !")
TOO_FEW = " vous n avez pas saisi assez de lettres, vous marquez 0 points !"


def without_dac_override():
    """The start of a command that runs the program without root's right to
    read and write whatever the file modes say, so that a file of mode 000 or
    a read-only folder mean what they mean to a player."""
    if os.geteuid() != 0:
        return []
    return ["setpriv", "--inh-caps=-dac_override,-dac_read_search",
            "--bounding-set=-dac_override,-dac_read_search", "--"]


def box_text(g, text):
    """The message box's text as shown, read from its label."""
    return g.find(text, "label")


def answer_box(g, title, button="OK"):
    """Answers the box of that title (the error box bears the main window's)."""
    def boxes():
        return [w for w in g.windows(title) if w.id != g.main.id]
    wait_until(boxes, what=f"the box {title!r}")
    g.press(button, "push button")
    wait_until(lambda: not boxes(), what=f"the box {title!r} to close")


def text_shown(g, text, timeout=15):
    """A showing control whose text holds text (a document, not a caption)."""
    def find():
        for a in g.accessibles():
            try:
                if text in a.queryText().getText(0, -1):
                    return a
            except Exception:
                continue
        return None
    return wait_until(find, timeout, what=f"the text {text!r}")


def finish_round_with_no_word(g, steps):
    """From the running countdown to the result dialog: 3 letters claimed,
    nothing typed, the refusal answered."""
    steps.stop_countdown()
    steps.claim(3)
    steps.type_word("")
    answer_box(g, "Information")
    g.wait_window(RESULT_TITLE)
    g.find("NOUVEAU MOT")
