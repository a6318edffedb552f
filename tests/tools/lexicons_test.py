#!/usr/bin/env python3
"""What tools/lexicons.py keeps of a lexicon and what it refuses, on a small
Grammalecte stand-in (its select() entries), a conjugation table and a word
list: the rules that decide which words may enter the game."""
import os
import subprocess
import sys
import tempfile
import types
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tools"))
import lexicons  # noqa: E402

# (flexion, lemma, tags/sub-dictionary), as Grammalecte's IBDAWG.select() gives them.
GRAMMALECTE = [
    ("texto", "texto", ":N:m:s/*"),
    ("street", "street", ":N:f:s/*"),  # spelt like an English word
    ("robert", "robert", ":N:m:s/*"),  # spelt like a first name
    ("Robert", "Robert", ":M1:m:i/*"),
    ("big", "big", ":A:e:i/*"),  # an invariable adjective
    ("etc", "etc", ":ÉW/*"),  # an abbreviation only
    ("emblée", "emblée", ":ÉW/*"),  # only in a locution ("d'emblée")
    ("homme", "homme", ":N:m:s;É/*"),  # elides what comes before it: a word
    ("lors", "lors", ":G:W:ÉW/*"),  # an adverb as well as a locution's
    ("vache", "vache", ":N:f:s/*"),
    ("km", "m", ":N:m:i;S/*"),  # a symbol
    ("macache", "macache", ":X/X"),  # kept apart
    ("aimer", "aimer", ":V1_it____a:Y/*"),
    ("aimée", "aimer", ":V1_it____a:Q:A:f:s/*"),
    ("ahané", "ahaner", ":V1_i____zz:Q:1ŝ:e:i/*"),
    ("coinça", "coincer", ":V1_it___zz:Is:3s/*"),  # only a conjugated form
    ("mange", "manger", ":V1_it_x__a:Ip:Sp:1s:3s/*"),  # also MANGÉ to the game
    ("mangé", "manger", ":V1_it_x__a:Q:A:1ŝ:m:s/*"),
    ("Rosa", "Rosa", ":M1:f:i/*"),
    ("rosa", "roser", ":V1__t___zz:Is:3s/*"),  # spelt like the name
    ("Rose", "Rose", ":M1:f:i/*"),
    ("rose", "rose", ":N:f:s/*"),  # a name's spelling, but a noun
    ("rose", "roser", ":V1__t___zz:Ip:Sp:1s:3s/*"),
]


class Lexicons(unittest.TestCase):
    def setUp(self):
        fake = types.ModuleType("ibdawg")
        fake.IBDAWG = lambda name: types.SimpleNamespace(select=lambda: iter(GRAMMALECTE))
        self.real_import = lexicons.importlib.import_module
        lexicons.importlib.import_module = lambda name: fake
        self.dir = tempfile.TemporaryDirectory()
        self.english = os.path.join(self.dir.name, "english")
        with open(self.english, "w", encoding="utf-8") as f:
            f.write("street\nhouse\n")

    def tearDown(self):
        lexicons.importlib.import_module = self.real_import
        self.dir.cleanup()

    def test_forms_kept_alone_and_refused(self):
        current, refused, verbs, conjugated, namesakes = set(), set(), set(), set(), set()
        kept = set(lexicons.grammalecte(self.dir.name, self.english, current=current,
                                        refused=refused, lemmas=verbs, conjugated=conjugated,
                                        namesakes=namesakes))
        forms = {f for f, _ in kept}
        verb_forms = {"aimer", "aimée", "ahané", "coinça", "mange", "mangé", "rosa", "rose"}
        # Proper nouns, abbreviations, symbols and what is kept apart are out.
        self.assertEqual(forms, {"texto", "street", "robert", "big", "homme", "lors", "vache"}
                         | verb_forms)
        # Only a current word may enter alone: not spelt like a name or an
        # English word, not an invariable adjective.
        # Spelt like a name, the verb's forms may not stand alone.
        self.assertEqual({f for f, _ in current},
                         {"texto", "homme", "vache"} | verb_forms - {"rosa", "rose"})
        self.assertEqual(verbs, {"aimer", "ahaner", "coincer", "manger", "roser"})
        # A verb's forms other than its infinitive and its masculine past
        # participle are conjugated forms, unless the game spells them as one.
        self.assertEqual(conjugated,
                         {("aimée", "aimer"), ("coinça", "coincer"), ("rosa", "roser")})
        # A conjugated form spelt like a name (not ROSE, a noun as well).
        self.assertEqual(namesakes, {("rosa", "roser")})

        # What another lexicon says is refused where Grammalecte knows better.
        others = [
            # VACHÉ, a form Grammalecte lacks, is spelt VACHE in the game.
            ("verbiste", {("aimée", "aimer"), ("ahanée", "ahaner"), ("cambée", "camber"),
                          ("vaché", "vacher")}),
            ("words", {("etc", ""), ("cpt", ""), ("pff", ""), ("chat", "")}),
            ("ispell", {("ahanées", "ahaner")}),
        ]
        target = os.path.join(self.dir.name, "refus.txt")
        lexicons.write_refused(target, {(f, "") for f in refused}, verbs, forms, others)
        with open(target, encoding="utf-8") as f:
            written = {line.split("\t")[0] for line in f}
        self.assertEqual(written, {"etc", "emblée", "km", "macache", "ahanée", "cambée", "cpt",
                                   "pff", "ahanées"})

    def test_word_lists_are_read_whole_and_sorted(self):
        # Every kind reads its files and writes a sorted list; a missing file
        # is named, with a status that fails the build.
        words = os.path.join(self.dir.name, "words")
        with open(words, "wb") as f:
            f.write("zèbre\r\nabaque\n\xe9t\xe9\n".encode("utf-8") + b"caf\xe9\n")
        out = os.path.join(self.dir.name, "out")
        script = os.path.join(os.path.dirname(lexicons.__file__), "lexicons.py")
        run = subprocess.run([sys.executable, script, "--out", out, f"words={words}"],
                             capture_output=True, text=True)
        self.assertEqual(run.returncode, 0, run.stderr)
        with open(os.path.join(out, "words.txt"), encoding="utf-8") as f:
            self.assertEqual(f.read(), "abaque\t\ncafé\t\nzèbre\t\n\xe9t\xe9\t\n")
        missing = os.path.join(self.dir.name, "absent")
        run = subprocess.run([sys.executable, script, "--out", out, f"words={missing}"],
                             capture_output=True, text=True)
        self.assertNotEqual(run.returncode, 0)
        self.assertIn(missing, run.stderr)

    def test_dictd_head_words_are_the_entries_own(self):
        # The index's keys are folded (ADAM, QUELQUUN); the entries say how
        # the head word is written. Offsets and lengths are in base 64.
        entries = ["00-database-info\nabout\n", "Adam /adɑ̃/\nAdam\n",
                   "quelqu'un /kɛlky/\nsomebody\n", "table\ntable\n"]
        body = "".join(entries).encode("utf-8")
        index, offset = [], 0
        for key, entry in zip(["00-database-info", "adam", "quelquun", "table"], entries):
            size = len(entry.encode("utf-8"))
            digits = lambda n: "".join(lexicons.DICTD_DIGITS[(n >> s) & 63] for s in (12, 6, 0))
            index.append(f"{key}\t{digits(offset)}\t{digits(size)}\n")
            offset += size
        paths = [os.path.join(self.dir.name, name) for name in ("fra.index", "fra.dict")]
        with open(paths[0], "w", encoding="utf-8") as f:
            f.write("".join(index))
        with open(paths[1], "wb") as f:
            f.write(body)
        self.assertEqual(sorted(lexicons.dictd(*paths)),
                         [("Adam", ""), ("quelqu'un", ""), ("table", "")])


if __name__ == "__main__":
    unittest.main()
