#!/usr/bin/env python3
"""Writes the French lexicons that the dictionary builder cross-checks (and the
vocabulary bench its own reference), each as
a plain list (UTF-8, one "form<TAB>lemma" a line, the lemma empty when the
source gives none), from the files Debian's packages install.

    lexicons.py --out DIR KIND=PATH[,PATH] ...

Kinds, one per origin (two lists from one origin would count as one):
  grammalecte  Grammalecte's lexicon (python3-grammalecte; its folder, then a
               list of English words, wamerican's), every form with its
               lemma; proper nouns, abbreviations, symbols and the words it
               keeps apart as foreign or rare are left out. Beside it,
               grammalecte-courant.txt: the forms that may enter the game alone
               when they are familiar (see CURRENT below),
               grammalecte-conjugue.txt: the forms that are only conjugated
               forms of verbs (see PLAIN_VERB_FORM), grammalecte-homonymes.txt:
               those of them spelt like a proper noun (ROSA, CUBA), and, once every
               list is read, grammalecte-refus.txt: what Grammalecte knows and
               refuses (see write_refused)
  ispell       an ispell dictionary's word list and hash (ifrench), expanded
               by ispell itself
  hunspell     a myspell dictionary and its affix file, expanded
  verbiste     verbiste's verbs and conjugation tables, every conjugated form
  apertium     Apertium's French analyser (apertium-fra-cat), every form of its
               common words, listed by lttoolbox's lt-paradigm
  dictd        the head words of a dictd dictionary, its index and its body
               (dict-freedict-fra-eng)
  words        a word list (wfrench)

Each list is written sorted, so the same input gives the same bytes.
"""
import argparse
import concurrent.futures
import gzip
import importlib
import os
import re
import subprocess
import sys
import unicodedata
import xml.etree.ElementTree as ET


def fail(message):
    sys.exit(f"lexicons.py: {message}")


# myspell-fr's affix file has its UTF-8 capitals' lead byte lowered as if it
# were Latin-1 (C3 → E3: "é" reads "ã©"); put it back.
MANGLED_UTF8 = re.compile(rb"\xe3(?=[\x80-\xbf])")


def open_bytes(path):
    """The file opened for reading bytes, uncompressed on the way when it is
    gzip's (dictzip's .dz is gzip too)."""
    return (gzip.open if path.endswith((".gz", ".dz")) else open)(path, "rb")


def read_lines(path):
    """The file's lines; each line is UTF-8 (mended as above where needed),
    or Latin-1 when it is neither."""
    try:
        with open(path, "rb") as f:
            data = f.read()
    except OSError as e:
        fail(f"impossible de lire {path} ({e.strerror})")
    for raw in data.splitlines():
        for candidate in (raw, MANGLED_UTF8.sub(b"\xc3", raw)):
            try:
                yield candidate.decode("utf-8")
                break
            except UnicodeDecodeError:
                pass
        else:
            yield raw.decode("latin-1")


# Grammalecte's tags: the first part of a form's tags names its kind. Proper
# nouns (first names, surnames, places) are :M1, :M2, :MP; a first kind that
# starts with "É" is a word that lives only inside a locution or an
# abbreviation (EMBLEE of "d'emblée", EXTENSO, ETC); ";S" marks a symbol.
# ";É" is no such mark: it says that the word elides what comes before it
# (HOMME, HEURE), and ";é" that it does not (HASARD). The sub-dictionary "X" holds what the
# dictionary keeps out of its usual spelling (foreign and rare words).
GRAMMALECTE_LEFT_OUT = re.compile(r"^:É|:M[12P]|;S")


def fold(form):
    """The word as the game spells it, in lower case: accents dropped,
    ligatures spelt out (as dicobuild folds it), so that two spellings the game
    cannot tell apart are one word."""
    form = form.replace("œ", "oe").replace("æ", "ae").replace("ß", "ss")
    decomposed = unicodedata.normalize("NFD", form)
    return "".join(c for c in decomposed if not unicodedata.combining(c)).lower()


# A familiar word that only Grammalecte attests enters the game on its own
# (TEXTO, RESTO): a noun, a verb, an adverb or an interjection, never an
# invariable adjective (mostly English: BIG, GOOD), a people's or a language's
# name (#G, #L), nor a word spelt like a proper noun or like an English word
# (given a list of English words), whose frequency in the subtitles is the
# name's or the English word's (ROBERT, CAROLINE; STREET, QUEEN).
CURRENT = re.compile(r"^:(N|V|W|J)")
NOT_CURRENT = re.compile(r"#[GL]|^:A:e:i$")


# A verb's readings that read as plain words: its infinitive and its
# masculine singular (or invariable) past participle. Its other forms
# (COINCA, ARMERA, DEALEE) are conjugated forms.
PLAIN_VERB_FORM = re.compile(r"^:V[0-3][^:]*:(Y|Q(:A)?(:1ŝ)?:[me]:[si])")


def grammalecte(dictionary, english=None, current=None, refused=None, lemmas=None,
                conjugated=None, namesakes=None):
    if os.path.isdir(dictionary):
        sys.path.insert(0, dictionary)
    try:
        ibdawg = importlib.import_module("grammalecte.graphspell.ibdawg")
    except ImportError as e:
        fail(f"Grammalecte est introuvable dans {dictionary} ({e})")
    entries = ibdawg.IBDAWG("fr-allvars.json").select()
    refused = set() if refused is None else refused
    # Words whose frequency says nothing of the French word: names, English.
    not_alone = set(words_of(english)) if english else set()
    names = set()
    kinds = {}
    for flexion, lemma, tags in entries:
        tags, _, subdictionary = tags.partition("/")
        if subdictionary == "X" or GRAMMALECTE_LEFT_OUT.search(tags):
            if re.search(r":M[12P]", tags):
                names.add(fold(flexion))
            if re.search(r":M[12]", tags):
                not_alone.add(flexion.lower())
            else:
                refused.add(flexion)
            continue
        kinds.setdefault((flexion, lemma), []).append(tags)
        if lemmas is not None and tags.startswith(":V"):
            lemmas.add(lemma)
    # A spelling refused where Grammalecte takes another one that the game
    # spells alike is no refusal (VACHÉ, a form it lacks, is VACHE to the game).
    accepted = {fold(flexion) for flexion, _ in kinds}
    refused -= {flexion for flexion in refused if fold(flexion) in accepted}
    # The words that Grammalecte reads only as conjugated forms, by the game's
    # spelling (MANGE is also MANGÉ, a participle).
    plain = {fold(flexion) for (flexion, _), tags in kinds.items()
             if any(not t.startswith(":V") or PLAIN_VERB_FORM.search(t) for t in tags)}
    for (flexion, lemma), tags in kinds.items():
        folded = fold(flexion)
        if folded not in plain:
            if conjugated is not None:
                conjugated.add((flexion, lemma))
            # Spelt like a name or a place: the subtitles' frequency of ROSA,
            # DALLAS or CUBA is the name's, not the verb's.
            if namesakes is not None and folded in names:
                namesakes.add((flexion, lemma))
        if current is not None and flexion not in not_alone and any(
            CURRENT.search(t) and not NOT_CURRENT.search(t) for t in tags
        ):
            current.add((flexion, lemma))
        yield flexion, lemma


class Affix:
    def __init__(self, kind, strip, add, condition):
        self.kind = kind
        self.strip = "" if strip == "0" else strip
        self.add = "" if add == "0" else add.split("/")[0]
        cond = "" if condition == "." else condition
        self.condition = re.compile(("^" + cond) if kind == "PFX" else (cond + "$")) if cond else None

    def apply(self, word):
        if self.condition and not self.condition.search(word):
            return None
        if self.kind == "PFX":
            if not word.startswith(self.strip):
                return None
            return self.add + word[len(self.strip):]
        if not word.endswith(self.strip):
            return None
        return word[: len(word) - len(self.strip)] + self.add


def hunspell(dic, aff):
    """Every form of a dictionary with one-letter flags: the stem, each
    suffix and prefix it allows, and their combinations where both allow it."""
    rules = {}  # flag -> (kind, cross, [Affix])
    for line in read_lines(aff):
        # Blanks are ASCII ones: a no-break space may be part of a condition.
        parts = re.split(r"[ \t]+", line.strip(" \t"))
        if len(parts) < 4 or parts[0] not in ("PFX", "SFX"):
            continue
        kind, flag = parts[0], parts[1]
        if flag not in rules:
            rules[flag] = (kind, parts[2] == "Y", [])
        elif len(parts) >= 5:
            rules[flag][2].append(Affix(kind, parts[2], parts[3], parts[4]))
    first = True
    for line in read_lines(dic):
        if first:
            first = False
            if line.strip().isdigit():
                continue
        entry = line.split("\t")[0].split(" ")[0]
        if not entry:
            continue
        stem, _, flags = entry.partition("/")
        yield stem, stem
        suffixed = []
        for flag in flags:
            kind, cross, affixes = rules.get(flag, ("", False, []))
            if kind != "SFX":
                continue
            for affix in affixes:
                form = affix.apply(stem)
                if form is not None:
                    yield form, stem
                    if cross:
                        suffixed.append(form)
        for flag in flags:
            kind, cross, affixes = rules.get(flag, ("", False, []))
            if kind != "PFX":
                continue
            for affix in affixes:
                for base in [stem] + (suffixed if cross else []):
                    form = affix.apply(base)
                    if form is not None:
                        yield form, stem


def ispell(word_list, hash_file):
    """Every form of an ispell dictionary, as ispell expands its word list
    (each line "stem/flags form")."""
    with open_bytes(word_list) as f:
        stems = f.read()
    try:
        run = subprocess.run(["ispell", "-d", hash_file, "-e3"], input=stems,
                             capture_output=True, check=True)
    except (OSError, subprocess.CalledProcessError) as e:
        fail(f"ispell n'a pas pu développer {word_list} ({e})")
    for line in run.stdout.decode("utf-8", errors="replace").splitlines():
        parts = line.split()
        if len(parts) >= 2:
            stem = parts[0].partition("/")[0]
            for form in parts[1:]:
                yield form, stem


def verbiste(verbs, conjugations):
    """Every form of verbiste's tables: a verb's radical (its infinitive
    without the ending its template names after the colon) with each ending
    of its template."""
    endings = {}
    for template in ET.parse(conjugations).getroot().iter("template"):
        name = template.get("name", "")
        endings[name] = sorted({i.text or "" for i in template.iter("i")})
    for v in ET.parse(verbs).getroot().iter("v"):
        infinitive = v.findtext("i") or ""
        template = v.findtext("t") or ""
        suffix = template.partition(":")[2]
        if template not in endings or not infinitive.endswith(suffix):
            continue
        radical = infinitive[: len(infinitive) - len(suffix)]
        for ending in endings[template]:
            yield radical + ending, infinitive


# The parts of speech whose forms are words of the game (not proper nouns,
# abbreviations or symbols); "<*>" after one stands for all the tags that follow.
APERTIUM_KINDS = ("n", "adj", "vblex", "vbser", "vbhaver", "vbmod", "adv", "pr", "prn", "det",
                  "cnjcoo", "cnjsub", "cnjadv", "ij", "num", "preadv")


def apertium(analyser):
    """Every form of an Apertium analyser's common words: lt-paradigm lists
    "lemma<tag>...:form" for each pattern, the patterns side by side."""
    patterns = [f"*<{kind}>{more}" for kind in APERTIUM_KINDS for more in ("", "<*>")]

    def listing(pattern):
        try:
            return subprocess.run(["lt-paradigm", "-a", analyser], input=pattern + "\n",
                                  capture_output=True, check=True, text=True).stdout
        except (OSError, subprocess.CalledProcessError) as e:
            fail(f"lt-paradigm n'a pas pu lire {analyser} ({e})")

    with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count() or 2) as pool:
        for text in pool.map(listing, patterns):
            for line in text.splitlines():
                analysis, _, form = line.rpartition(":")
                if analysis:
                    yield form, analysis.partition("<")[0]


DICTD_DIGITS = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/"


def dictd_number(digits):
    n = 0
    for c in digits:
        n = n * 64 + DICTD_DIGITS.index(c)
    return n


def dictd(index, body):
    """The head words of a dictd dictionary: each entry of its index
    ("key<TAB>offset<TAB>length", the offsets in dictd's base 64) points into
    its body, whose entry starts with the head word as written (then its
    pronunciation after " /"). The index's keys will not do: they are folded to
    lower case without hyphens or apostrophes (ADAM, ABATJOUR, QUELQUUN). The
    dictionary's own entries are named 00database..."""
    try:
        with open_bytes(body) as f:
            text = f.read()
    except (OSError, EOFError) as e:
        fail(f"impossible de lire {body} ({e})")
    for line in read_lines(index):
        parts = line.split("\t")
        if len(parts) < 3 or parts[0].startswith("00database") or parts[0].startswith("00-database"):
            continue
        try:
            offset, length = dictd_number(parts[1]), dictd_number(parts[2])
        except ValueError:
            fail(f"index dictd illisible : {index} ({line})")
        entry = text[offset:offset + length].decode("utf-8", errors="replace")
        head = entry.split("\n", 1)[0].split(" /", 1)[0].strip()
        if head:
            yield head, ""


def words(path):
    for line in read_lines(path):
        if line:
            yield line, ""


def words_of(path):
    return (word for word, _ in words(path))


VOWEL = re.compile(r"[aeiouyàâäéèêëîïôöùûüÿæœ]")


def write_refused(target, refused, verbs, forms, others):
    """What Grammalecte refuses, whatever the other lexicons say: a form it has
    only as an abbreviation, a symbol or a foreign word; a conjugated form that
    it does not list (the feminine participle of an intransitive verb, AHANEE,
    or a form of a verb it does not know, CAMBEE: a conjugation table gives
    every verb every form); a word without a vowel that it does not list (CPT,
    QQN: abbreviations written without their dot). Never a spelling that the
    game spells as a word Grammalecte lists (VACHÉ is VACHE)."""
    accepted = {fold(form) for form in forms}
    for kind, entries in others:
        for form, lemma in entries:
            if fold(form) in accepted:
                continue
            if kind == "verbiste" or lemma in verbs or not VOWEL.search(form):
                refused.add((form, lemma))
    write_list(target, refused)


def write_list(target, entries):
    tmp = target + ".tmp"
    with open(tmp, "w", encoding="utf-8", newline="\n") as f:
        for form, lemma in sorted(entries):
            f.write(f"{form}\t{lemma}\n")
    os.replace(tmp, target)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", required=True)
    parser.add_argument("lexicons", nargs="+", metavar="KIND=PATH[,PATH]")
    args = parser.parse_args()
    kinds = {"grammalecte": grammalecte, "ispell": ispell, "hunspell": hunspell,
             "verbiste": verbiste, "apertium": apertium,
             "dictd": dictd, "words": words}
    os.makedirs(args.out, exist_ok=True)
    verbs, forms, refused, others = set(), None, None, []
    for request in args.lexicons:
        kind, _, paths = request.partition("=")
        if kind not in kinds:
            fail(f"sorte de lexique inconnue : {kind}")
        paths = paths.split(",")
        for p in paths:
            if not os.path.exists(p):
                fail(f"le lexique {kind} manque : {p}")
        extra = {}
        if kind == "grammalecte":
            extra["grammalecte-courant"] = set()
            extra["grammalecte-conjugue"] = set()
            extra["grammalecte-homonymes"] = set()
            refused = set()
            entries = set(grammalecte(*paths, current=extra["grammalecte-courant"],
                                      refused=refused, lemmas=verbs,
                                      conjugated=extra["grammalecte-conjugue"],
                                      namesakes=extra["grammalecte-homonymes"]))
            forms = {form for form, _ in entries}
            refused = {(form, "") for form in refused}
        else:
            entries = set(kinds[kind](*paths))
            others.append((kind, entries))
        if not entries:
            fail(f"le lexique {kind} est vide : {','.join(paths)}")
        for name, written in [(kind, entries)] + list(extra.items()):
            write_list(os.path.join(args.out, name + ".txt"), written)
            print(f"lexicons.py: {name}: {len(written)} formes")
    if refused is not None:
        write_refused(os.path.join(args.out, "grammalecte-refus.txt"), refused, verbs, forms, others)
        print(f"lexicons.py: grammalecte-refus: {len(refused)} formes")


if __name__ == "__main__":
    main()
