#!/usr/bin/env python3
"""The include graph of the program's sources: its circles and the includes
that run up a room of the platform layer.

    python3 tools/include_graph.py [--root DIR] [--objects BUILD_DIR] [--graph]

A unit is a header and the sources that implement it: the source of the same
name beside it, or a source whose very first include is a header of its own
folder (platform/components/Application.cpp implements Forms.h). Unit A
depends on unit B when a file of A includes B's header. A circle is a set of
units that reach one another.

The platform's rooms come from platform/CMakeLists.txt (LEXIDOR_PLATFORM_ROOMS,
lowest first); every other folder of the program lies above them all. An
include runs up when it reaches a header of a higher room.

With --objects, the build's object files (nm) add the calls that no include
shows: a function declared in one unit's header but defined in another's
source makes the unit that calls it depend on the one that defines it.

Prints the circles and the upward includes and exits with 1 when there is
any. Standard library only.
"""

import argparse
import collections
import os
import re
import subprocess
import sys

SOURCE_DIRS = ["platform", "app", "game", "countdown", "controls", "info", "resources",
               "tests", "bench", "fuzz", "tools"]
CODE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
ANY_INCLUDE = re.compile(r'^\s*#\s*include\s+[<"]([^">]+)[">]', re.M)


def read_rooms(root):
    """The platform's rooms, lowest first, as folders relative to root."""
    cmake = os.path.join(root, "platform", "CMakeLists.txt")
    try:
        with open(cmake, encoding="utf-8") as f:
            m = re.search(r"set\(LEXIDOR_PLATFORM_ROOMS\s+([^)]*)\)", f.read())
    except OSError:
        m = None
    return ["platform/" + r for r in m.group(1).split()] if m else []


def code_files(root):
    for top in SOURCE_DIRS:
        for folder, dirs, files in os.walk(os.path.join(root, top)):
            dirs[:] = sorted(d for d in dirs if not d.startswith("."))
            for name in sorted(files):
                if name.endswith(CODE_SUFFIXES):
                    yield os.path.relpath(os.path.join(folder, name), root)


def resolve(root, including, name):
    """The project file an include names, relative to root, or None."""
    for base in ("", os.path.dirname(including)):
        path = os.path.normpath(os.path.join(base, name))
        if os.path.isfile(os.path.join(root, path)):
            return path
    return None


def stem(path):
    return os.path.splitext(path)[0]


def build_graph(root):
    includes, first = {}, {}
    for path in code_files(root):
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
            text = f.read()
        includes[path] = [(n, resolve(root, path, n)) for n in INCLUDE.findall(text)]
        m = ANY_INCLUDE.search(text)
        first[path] = resolve(root, path, m.group(1)) if m else None
    headers = {p for p in includes if p.endswith((".h", ".hpp"))}

    unit_of = {}
    for path in includes:
        if path in headers:
            unit_of[path] = stem(path)
            continue
        own = [h for h in headers if stem(h) == stem(path)]
        if own:
            unit_of[path] = stem(own[0])
        elif first[path] in headers and os.path.dirname(first[path]) == os.path.dirname(path):
            # A source that includes a header of its folder first implements it.
            unit_of[path] = stem(first[path])
        else:
            unit_of[path] = stem(path)

    edges = collections.defaultdict(set)  # unit -> units
    why = {}  # (unit, unit) -> "file includes header"
    for path, incs in includes.items():
        for _, target in incs:
            if target in headers and unit_of[target] != unit_of[path]:
                a, b = unit_of[path], unit_of[target]
                edges[a].add(b)
                why.setdefault((a, b), f"{path} includes {target}")
    units = set(unit_of.values())
    return includes, headers, unit_of, units, edges, why


def add_object_calls(root, build, unit_of, edges, why, calls):
    """Adds what one unit's object calls in another's (strong definitions only)."""
    top = build
    while top != os.path.dirname(top) and not os.path.isfile(os.path.join(top, "CMakeCache.txt")):
        top = os.path.dirname(top)
    objects = {}
    for folder, _, files in os.walk(build):
        for name in files:
            if not name.endswith(".o") or "autogen" in folder:
                continue
            # CMake names an object after its source, from the folder of the
            # CMakeLists.txt that builds it: <dir>/CMakeFiles/<target>.dir/<path>.o
            m = re.search(r"^(.*)/CMakeFiles/[^/]+\.dir/(.+)\.o$", os.path.join(folder, name))
            if not m:
                continue
            source = os.path.normpath(os.path.join(os.path.relpath(m.group(1), top), m.group(2)))
            if source in unit_of:  # objects of sources that are gone are left out
                objects[os.path.join(folder, name)] = source
    defined, used = {}, collections.defaultdict(set)
    for obj, src in objects.items():
        out = subprocess.run(["nm", "-C", obj], capture_output=True, text=True).stdout
        for line in out.splitlines():
            parts = line.split(None, 2) if line[:1] != " " else line.split(None, 1)
            if len(parts) == 3 and parts[1] in "TDBR":
                defined.setdefault(parts[2], set()).add(src)
            elif len(parts) == 2 and parts[0] == "U":
                used[src].add(parts[1])
    for src, symbols in used.items():
        for s in symbols:
            for target in defined.get(s, ()):
                a, b = unit_of[src], unit_of[target]
                if a != b:
                    calls.append((src, s, target))
                if a != b and b not in edges[a]:
                    edges[a].add(b)
                    why.setdefault((a, b), f"{src} calls {s} defined in {target}")


def circles(units, edges):
    """The strongly connected sets of more than one unit (Tarjan)."""
    index, low, stack, on, found = {}, {}, [], set(), []
    counter = [0]

    def visit(v):
        index[v] = low[v] = counter[0]
        counter[0] += 1
        stack.append(v)
        on.add(v)
        for w in sorted(edges.get(v, ())):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            comp = []
            while True:
                w = stack.pop()
                on.discard(w)
                comp.append(w)
                if w == v:
                    break
            if len(comp) > 1:
                found.append(sorted(comp))

    sys.setrecursionlimit(10000)
    for v in sorted(units):
        if v not in index:
            visit(v)
    return sorted(found)


def room_of(path, rooms):
    """The level of a file: its room's place, or above every room."""
    for i, room in enumerate(rooms):
        if path.startswith(room + "/"):
            return i
    return len(rooms) if rooms else 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--root", default=os.path.join(os.path.dirname(__file__), ".."))
    parser.add_argument("--objects", help="a build folder whose object files add hidden calls")
    parser.add_argument("--graph", action="store_true", help="print every unit's dependencies")
    args = parser.parse_args()
    root = os.path.abspath(args.root)

    rooms = read_rooms(root)
    includes, headers, unit_of, units, edges, why = build_graph(root)
    calls = []
    if args.objects:
        add_object_calls(root, os.path.abspath(args.objects), unit_of, edges, why, calls)

    if args.graph:
        for u in sorted(units):
            if u.startswith("platform/"):
                print(f"{u} -> {', '.join(sorted(edges.get(u, ()))) or '-'}")
        print()

    print("rooms, lowest first: " + (", ".join(rooms) if rooms else "none (platform/ is one room)"))
    for i, room in enumerate(rooms):
        files = sorted(p for p in includes if p.startswith(room + "/"))
        lines = 0
        for p in files:
            with open(os.path.join(root, p), encoding="utf-8", errors="replace") as f:
                lines += sum(1 for _ in f)
        print(f"  {i + 1}. {room}: {len(files)} files, {lines} lines")

    found = circles(units, edges)
    print(f"circles: {len(found)}")
    for comp in found:
        print("  " + " <-> ".join(comp))
        for a in comp:
            for b in sorted(edges.get(a, ())):
                if b in comp:
                    print(f"      {why[(a, b)]}")

    upward = []
    for path, incs in sorted(includes.items()):
        for name, target in incs:
            if target and target in headers and room_of(target, rooms) > room_of(path, rooms):
                upward.append(f"{path} includes {target}")
    for src, symbol, target in sorted(set(calls)):
        if room_of(target, rooms) > room_of(src, rooms):
            upward.append(f"{src} calls {symbol} defined in {target}")
    # Data compiled in (pictures) is no code, but it should not come from above either.
    data = [f"{p} includes {t}" for p, incs in sorted(includes.items()) for _, t in incs
            if t and t not in includes and p.startswith("platform/") and
            not t.startswith("platform/")]
    print(f"includes and calls that run up a room: {len(upward)}")
    for line in upward:
        print("  " + line)
    if data:
        print(f"data the platform takes from above (not counted): {len(data)}")
        for line in data:
            print("  " + line)
    return 1 if found or upward else 0


if __name__ == "__main__":
    sys.exit(main())
