"""Counts, with clang-query over a compile database, what the game's side
(game/, controls/, countdown/, info/) asks of Qt itself rather than of the
platform layer: calls of Qt objects' methods, overrides of Qt's virtual
functions (its events), QPainter and QShortcut, and keys spelt Qt::Key_*.
Value types (QString, QPoint, QRect, QImage, ...) are not counted.

    python3 scripts/qt_calls.py BUILD_DIR [--list]

Prints each count (and with --list where each one is); exits 1 when any is
not 0. The database must list the game's sources one by one (a build without
unity batches or a precompiled header: scripts/tidy.sh makes one)."""

import collections
import concurrent.futures
import json
import os
import re
import subprocess
import sys

REPO = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SIDE = re.escape(REPO) + "/(game|controls|countdown|info)/"
QT = "/qt6/"
HERE = f'isExpansionInFileMatching("{SIDE}")'
IN_QT = f'isExpansionInFileMatching("{QT}")'
# What moc adds to every class with Q_OBJECT.
MOC = 'hasAnyName("metaObject", "qt_metacast", "qt_metacall")'


def overrides_qt(depth):
    """Overrides a function declared by Qt, or one that the platform
    overrides in turn, up to depth classes down."""
    inner = f"cxxMethodDecl({IN_QT})"
    for _ in range(depth - 1):
        inner = f"cxxMethodDecl(anyOf({IN_QT}, forEachOverridden({inner})))"
    return f"forEachOverridden({inner})"


QT_VIRTUAL = overrides_qt(5)
MATCHERS = {
    "calls of Qt objects' methods":
        f"cxxMemberCallExpr({HERE}, callee(cxxMethodDecl({IN_QT}, "
        f'ofClass(isSameOrDerivedFrom("QObject")))))',
    "overrides of Qt's virtual functions":
        # Each once, where its class declares it; a destructor is no event.
        f"cxxMethodDecl({HERE}, isOverride(), hasParent(cxxRecordDecl()), "
        f"unless(anyOf(cxxDestructorDecl(), {MOC})), {QT_VIRTUAL})",
    "QPainter and QShortcut":
        f"expr({HERE}, anyOf(cxxConstructExpr(hasType(cxxRecordDecl("
        f'hasAnyName("QPainter", "QShortcut")))), cxxMemberCallExpr(on(hasType('
        f'cxxRecordDecl(hasAnyName("QPainter", "QShortcut")))))))',
    "keys spelt Qt::Key_*":
        f'declRefExpr({HERE}, to(enumConstantDecl(matchesName("::Key_"))))',
}


ROOT = re.compile(r'^(/\S+?):(\d+):(\d+): note: "root" binds here')
# clang-query ends each match command's output with its count.
COUNT = re.compile(r"^\d+ match(es)?\.$")


def query(build, source):
    """The places each matcher binds in one source, from one clang-query run
    (one parse for all the matchers), in the order of MATCHERS."""
    command = ["clang-query", "-p", build, "-c", "set output diag"]
    for matcher in MATCHERS.values():
        command += ["-c", f"match {matcher}"]
    out = subprocess.run(command + [source], capture_output=True, text=True, check=False).stdout
    places = [set() for _ in MATCHERS]
    which = 0
    for line in out.splitlines():
        if COUNT.match(line):
            which += 1
        elif (m := ROOT.match(line)) and which < len(places):
            places[which].add((os.path.relpath(m.group(1), REPO), int(m.group(2)),
                               int(m.group(3))))
    return places


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    build = sys.argv[1]
    with open(os.path.join(build, "compile_commands.json")) as f:
        files = sorted({e["file"] for e in json.load(f) if re.match(SIDE, e["file"])})
    if not files:
        sys.exit(f"qt_calls.py: no source of the game's side in {build}/compile_commands.json")
    # A header read by several sources is counted once.
    found = [set() for _ in MATCHERS]
    with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count() or 2) as pool:
        for places in pool.map(lambda source: query(build, source), files):
            for total, more in zip(found, places):
                total |= more
    failed = False
    for name, places in zip(MATCHERS, found):
        per_file = collections.Counter(path for path, _, _ in places)
        print(f"{name}: {len(places)}" + "".join(f"  {p} {n}" for p, n in sorted(per_file.items())))
        if "--list" in sys.argv:
            for path, line, column in sorted(places):
                print(f"    {path}:{line}:{column}")
        failed |= bool(places)
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
