#!/usr/bin/env python3
"""Draws the program's pictures from shapes, at the design's size and larger.

At scale 1 it draws the XPM files committed in resources/, the design's own
pixels (python3 tools/draw_pictures.py resources redraws them; --check
resources tells whether they still match). The build runs it with --scaled to
draw the versions that scaled screens need (1.25, 1.5, 2 and 3 by default)
into C++ headers of XPM data, one per picture, so that edges stay sharp at
every scale.

Each picture is a stack of shapes painted in order. A pixel is sampled on a
4 x 4 grid and the coverage is rounded to quarters, so edges get a shade or two
without a flood of colours. On a transparent picture a pixel less than half
covered stays transparent ("None"), so the tool-bar shows through. At scale s
a picture of w x h is drawn on round(w s) x round(h s) pixels (halves rounded
up, as Qt rounds a size), the shapes kept in the design's units.
"""
import math
import os
import sys

SUB = 4


# ---- shapes: callables (x, y) -> inside? in the design's pixel units ----
# Each knows a box (left, top, right, bottom) that holds it: the renderer
# samples only the pixels that meet it, which keeps the large sizes quick.

INF = float("inf")
EVERYWHERE = (-INF, -INF, INF, INF)


class Shape:
    def __init__(self, inside, box=EVERYWHERE):
        self.inside = inside
        self.box = box

    def __call__(self, x, y):
        b = self.box
        return b[0] <= x <= b[2] and b[1] <= y <= b[3] and self.inside(x, y)


def boxes_union(bs):
    return (min(b[0] for b in bs), min(b[1] for b in bs), max(b[2] for b in bs), max(b[3] for b in bs))


def disc(cx, cy, r):
    return Shape(lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r, (cx - r, cy - r, cx + r, cy + r))


def ellipse(cx, cy, rx, ry):
    return Shape(lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1.0,
                 (cx - rx, cy - ry, cx + rx, cy + ry))


def ring(cx, cy, r, w):
    o = r + w / 2
    return Shape(lambda x, y: (r - w / 2) ** 2 <= (x - cx) ** 2 + (y - cy) ** 2 <= o ** 2,
                 (cx - o, cy - o, cx + o, cy + o))


def ering(cx, cy, rx, ry, w):
    """Elliptic outline of stroke width w (approximated by two ellipses)."""
    outer = ellipse(cx, cy, rx + w / 2, ry + w / 2)
    inner = ellipse(cx, cy, rx - w / 2, ry - w / 2)
    return Shape(lambda x, y: outer(x, y) and not inner(x, y), outer.box)


def arc(cx, cy, rx, ry, w, a0, a1):
    """Stroke of an elliptic arc from angle a0 to a1 (degrees, counter-clockwise,
    y pointing down as on screen, so 90 is the bottom), with round caps."""
    band = ering(cx, cy, rx, ry, w)
    lo, hi = min(a0, a1), max(a0, a1)
    caps = [disc(cx + rx * math.cos(math.radians(a)), cy + ry * math.sin(math.radians(a)), w / 2)
            for a in (a0, a1)]

    def inside(x, y):
        if any(c(x, y) for c in caps):
            return True
        if not band(x, y):
            return False
        a = math.degrees(math.atan2((y - cy) / ry, (x - cx) / rx))
        for k in (-360, 0, 360):
            if lo <= a + k <= hi:
                return True
        return False

    return Shape(inside, band.box)


def capsule(x0, y0, x1, y1, r):
    dx, dy = x1 - x0, y1 - y0
    ll = dx * dx + dy * dy

    def inside(x, y):
        t = 0.0 if ll == 0 else max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / ll))
        px, py = x0 + t * dx, y0 + t * dy
        return (x - px) ** 2 + (y - py) ** 2 <= r * r

    return Shape(inside, (min(x0, x1) - r, min(y0, y1) - r, max(x0, x1) + r, max(y0, y1) + r))


def polyline(points, r):
    return union(*[capsule(*points[i], *points[i + 1], r) for i in range(len(points) - 1)])


def polygon(points):
    def inside(x, y):
        c = False
        n = len(points)
        for i in range(n):
            x0, y0 = points[i]
            x1, y1 = points[(i + 1) % n]
            if (y0 > y) != (y1 > y) and x < x0 + (y - y0) * (x1 - x0) / (y1 - y0):
                c = not c
        return c

    xs, ys = [p[0] for p in points], [p[1] for p in points]
    return Shape(inside, (min(xs), min(ys), max(xs), max(ys)))


def rrect(l, t, r, b, rad):
    def inside(x, y):
        if not (l <= x <= r and t <= y <= b):
            return False
        cx = min(max(x, l + rad), r - rad)
        cy = min(max(y, t + rad), b - rad)
        return (x - cx) ** 2 + (y - cy) ** 2 <= rad * rad

    return Shape(inside, (l, t, r, b))


def union(*shapes):
    return Shape(lambda x, y: any(s(x, y) for s in shapes), boxes_union([s.box for s in shapes]))


def minus(a, b):
    return Shape(lambda x, y: a(x, y) and not b(x, y), a.box)


def grow(shape, d):
    """The shape widened by about d pixels (an outline drawn under it)."""
    offs = [(d * math.cos(k * math.pi / 8), d * math.sin(k * math.pi / 8)) for k in range(16)]
    b = shape.box
    return Shape(lambda x, y: shape(x, y) or any(shape(x + ox, y + oy) for ox, oy in offs),
                 (b[0] - d, b[1] - d, b[2] + d, b[3] + d))


# ---- colours ----

def hexrgb(s):
    return tuple(int(s[i:i + 2], 16) for i in (1, 3, 5))


def shade(light, dark, cx, cy, r, steps=4):
    """A fill that goes from light (near the point cx, cy) to dark, in a few bands."""
    light, dark = hexrgb(light), hexrgb(dark)

    def colour(x, y):
        d = min(1.0, math.hypot(x - cx, y - cy) / r)
        k = min(steps - 1, int(d * steps)) / (steps - 1)
        return tuple(round(light[i] + (dark[i] - light[i]) * k) for i in range(3))

    return colour


def solid(c):
    c = hexrgb(c)
    return lambda x, y: c


# ---- rendering ----

def scaled_size(n, scale):
    """A length of n design pixels at that scale, halves rounded up as Qt does."""
    return int(math.floor(n * scale + 0.5))


def render(w, h, layers, ground=None, scale=1):
    """layers: list of (shape, colour function). Returns rows of RGB tuples or None."""
    rows = []
    pw, ph = scaled_size(w, scale), scaled_size(h, scale)
    step = 1.0 / (SUB * scale)
    for py in range(ph):
        row = []
        for px in range(pw):
            # The pixel's extent in design units, to skip the shapes it misses.
            x0, y0 = px / scale, py / scale
            x1, y1 = x0 + 1.0 / scale, y0 + 1.0 / scale
            # Sub-sample colours per layer for the pixel centre only; coverage per layer.
            col = hexrgb(ground) if ground else (0, 0, 0)
            alpha = 1.0 if ground else 0.0
            for shape, colour in layers:
                b = shape.box
                if b[2] < x0 or b[0] > x1 or b[3] < y0 or b[1] > y1:
                    continue
                n = 0
                for sy in range(SUB):
                    for sx in range(SUB):
                        if shape(x0 + (sx + 0.5) * step, y0 + (sy + 0.5) * step):
                            n += 1
                if n == 0:
                    continue
                c = round(n / (SUB * SUB) * 4) / 4  # quarters: a few clean shades
                if c == 0:
                    continue
                lc = colour((px + 0.5) / scale, (py + 0.5) / scale)
                if alpha == 0:
                    col, alpha = lc, c
                else:
                    col = tuple(col[i] * (1 - c) + lc[i] * c for i in range(3))
                    alpha = alpha + (1 - alpha) * c
            if alpha < 0.5:
                row.append(None)
            else:
                row.append(tuple(int(round(v)) for v in col))
        rows.append(row)
    return rows


CODES = ".#abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789+@$%&*=-;:>,<'"


# ---- the pictures ----

def question_mark(cx, top, size, wide):
    """A question mark whose bowl starts at top and which is size pixels high."""
    rx, ry = size * 0.26, size * 0.24
    cy = top + ry + wide / 2
    end = math.radians(40)
    ex, ey = cx + rx * math.cos(end), cy + ry * math.sin(end)
    neck_y = top + size * 0.66
    hook = arc(cx, cy, rx, ry, wide, 180, 400)
    stem = polyline([(ex, ey), (cx, cy + ry + wide * 0.35), (cx, neck_y)], wide / 2)
    dot = disc(cx, top + size - wide * 0.6, wide * 0.62)
    return union(hook, stem, dot)


def scores():
    diamond = polygon([(10, 0.6), (19.4, 10), (10, 19.4), (0.6, 10)])
    inner = polygon([(10, 1.9), (18.1, 10), (10, 18.1), (1.9, 10)])
    mark = union(polygon([(8.7, 3.9), (11.3, 3.9), (10.7, 11.6), (9.3, 11.6)]),
                 disc(10, 4.3, 1.3), disc(10, 14.1, 1.45))
    return (20, 20, [
        (diamond, solid("#7A5200")),
        (inner, shade("#FFF6A0", "#EBA800", 7, 6, 13)),
        (mark, solid("#2A1A00")),
    ])


def face(sad):
    head = disc(16, 16, 14.6)
    skin = disc(16, 16, 13.4)
    eyes = union(ellipse(11.6, 12.2, 1.8, 2.7), ellipse(20.4, 12.2, 1.8, 2.7))
    layers = [
        (head, solid("#5A3A00")),
        (skin, shade("#FFF7A8", "#F0B000", 11, 9, 19)),
        (eyes, solid("#3A2400")),
    ]
    if sad:
        layers.append((arc(16, 27.5, 7, 5.2, 2.2, 212, 328), solid("#3A2400")))
        brows = union(capsule(9, 8.6, 13.2, 7.2, 0.7), capsule(23, 8.6, 18.8, 7.2, 0.7))
        layers.append((brows, solid("#3A2400")))
        tear = union(disc(22.4, 19.6, 1.5), polygon([(21.0, 19.2), (23.8, 19.2), (22.4, 16.2)]))
        layers.append((grow(tear, 0.6), solid("#1D4F9A")))
        layers.append((tear, solid("#7FC4FF")))
    else:
        layers.append((arc(16, 16.2, 8.2, 7.6, 2.3, 25, 155), solid("#3A2400")))
    return (32, 32, layers)


def help_book():
    pages = rrect(8, 5, 27.5, 29.5, 1.2)
    cover = rrect(4.5, 2.5, 24.5, 27, 1.5)
    lines = union(*[capsule(25.2 + 0 * k, 7 + 4 * k, 25.2, 9 + 4 * k, 0.35) for k in range(5)])
    spine = rrect(4.5, 2.5, 8, 27, 1.5)
    mark = question_mark(16.3, 6.2, 17, 2.7)
    return (32, 32, [
        (grow(pages, 0.9), solid("#3C3C3C")),
        (pages, solid("#F6F2E2")),
        (lines, solid("#B0A890")),
        (grow(cover, 0.9), solid("#0B1F5C")),
        (cover, shade("#5C8CF0", "#1E40A8", 10, 6, 24)),
        (spine, solid("#142E80")),
        (grow(mark, 0.9), solid("#0B1F5C")),
        (mark, solid("#FFE040")),
    ])


def info():
    ball = disc(16, 16, 14.8)
    inner = disc(16, 16, 13.6)
    letter = union(disc(16, 8.3, 2.5),
                   rrect(13.9, 12.2, 18.3, 23.6, 0.6),
                   rrect(11.8, 12.2, 18.3, 14.3, 0.5),
                   rrect(11.6, 21.8, 20.6, 24.3, 0.6))
    return (32, 32, [
        (ball, solid("#0A2A6A")),
        (inner, shade("#7AB0FF", "#1846B8", 11, 9, 20)),
        (grow(letter, 0.8), solid("#0A2A6A")),
        (letter, solid("#FFE43A")),
    ])


def about():
    mark = question_mark(16, 1.8, 28, 4.8)
    return (32, 32, [
        (grow(mark, 1.0), solid("#5A0000")),
        (mark, shade("#FF7060", "#C00000", 12, 4, 26)),
    ])


def tick():
    t = polyline([(3.2, 9.6), (7.2, 13.6), (14.8, 4.0)], 1.8)
    return (18, 18, [
        (grow(t, 1.0), solid("#0B4F0B")),
        (t, shade("#70E870", "#109A10", 5, 8, 12)),
    ])


GREY = "#BFBFBF"


def result_face(w, h, colour, mouth):
    cx, cy = w / 2, h / 2
    r = min(w, h) / 2 - 1.6
    eye_dx, eye_y = r * 0.36, cy - r * 0.25
    parts = [ring(cx, cy, r, 2.3),
             ellipse(cx - eye_dx, eye_y, r * 0.1, r * 0.15),
             ellipse(cx + eye_dx, eye_y, r * 0.1, r * 0.15)]
    if mouth == "frown":
        parts.append(arc(cx, cy + r * 0.72, r * 0.46, r * 0.32, 2.3, 212, 328))
    elif mouth == "smile":
        parts.append(arc(cx, cy + r * 0.02, r * 0.56, r * 0.52, 2.3, 28, 152))
    else:
        parts.append(capsule(cx - r * 0.4, cy + r * 0.45, cx + r * 0.4, cy + r * 0.45, 1.15))
    return (w, h, [(union(*parts), solid(colour))], GREY)


def about_face():
    """The About dialog's face. Its 32 x 32 pixels were drawn by hand; this is
    the same face as shapes, for the larger sizes."""
    head = disc(16, 16, 15)
    skin = disc(16, 16, 13.8)
    eyes = union(ellipse(11, 12, 2.1, 4), ellipse(21, 12, 2.1, 4))
    mouth = union(arc(16, 17, 7.5, 6.5, 1.3, 10, 170), ellipse(16, 24.6, 1.1, 0.6))
    return (32, 32, [
        (head, solid("#000000")),
        (skin, solid("#FFFF00")),
        (minus(skin, disc(14.8, 14.6, 13.2)), solid("#808000")),
        (rrect(8, 5, 11, 8, 0.6), solid("#FFFFFF")),
        (eyes, solid("#000000")),
        (mouth, solid("#000000")),
    ])


PICTURES = {
    "scores.xpm": scores,
    "quit_smile.xpm": lambda: face(False),
    "quit_sad.xpm": lambda: face(True),
    "help.xpm": help_book,
    "info.xpm": info,
    "about.xpm": about,
    "tick.xpm": tick,
    "face_sad.xpm": lambda: result_face(47, 43, "#E00000", "frown"),
    "face_smile.xpm": lambda: result_face(44, 40, "#0000E0", "smile"),
    "face_straight.xpm": lambda: result_face(44, 40, "#008800", "straight"),
    "about_face.xpm": about_face,
}
# Pictures whose design pixels were drawn by hand: the shapes give only their
# larger sizes.
HAND_DRAWN = {"about_face.xpm"}

SCALES = (1.25, 1.5, 2, 3)


def draw(name, scale=1):
    w, h, layers, *ground = PICTURES[name]()
    return render(w, h, layers, ground[0] if ground else None, scale)


def xpm_lines(var, rows):
    colours = []
    for row in rows:
        for c in row:
            if c is not None and c not in colours:
                colours.append(c)
    has_none = any(c is None for row in rows for c in row)
    cpp = 1 if len(colours) + has_none <= len(CODES) else 2
    codes = []
    for i in range(len(colours) + 1):
        if cpp == 1:
            codes.append(CODES[i])
        else:
            codes.append(CODES[i // len(CODES)] + CODES[i % len(CODES)])
    none_code = " " * cpp
    table = {c: codes[i] for i, c in enumerate(colours)}
    h, w = len(rows), len(rows[0])
    lines = ["static const char* %s[] = {" % var,
             '"%d %d %d %d",' % (w, h, len(colours) + has_none, cpp)]
    if has_none:
        lines.append('"%s c None",' % none_code)
    for c in colours:
        lines.append('"%s c #%02X%02X%02X",' % (table[c], *c))
    for i, row in enumerate(rows):
        text = "".join(none_code if c is None else table[c] for c in row)
        lines.append('"%s"%s' % (text, "," if i < h - 1 else ""))
    lines.append("};")
    return lines


def write_xpm(path, rows):
    name = os.path.splitext(os.path.basename(path))[0]
    with open(path, "w") as f:
        f.write("\n".join(["/* XPM */"] + xpm_lines(name + "_xpm", rows)) + "\n")


def write_versions(folder, scales):
    """For each picture NAME.xpm a header NAME_versions.h: the picture at every
    scale as XPM data, and the table NAME_versions of them by scale."""
    for name in PICTURES:
        base = os.path.splitext(name)[0]
        out = ["// Made by tools/draw_pictures.py at build time; not to be edited.", "#pragma once",
               '#include "platform/drawing/Graphics.h"', ""]
        entries = []
        for scale in scales:
            var = "%s_%s_xpm" % (base, ("%g" % scale).replace(".", "_"))
            out += xpm_lines(var, draw(name, scale))
            entries.append("    {%g, %s}," % (scale, var))
        out += ["static const TPictureVersion %s_versions[] = {" % base] + entries + ["};"]
        path = os.path.join(folder, base + "_versions.h")
        with open(path + ".tmp", "w") as f:
            f.write("\n".join(out) + "\n")
        os.replace(path + ".tmp", path)


def main():
    args = sys.argv[1:]
    if args[:1] == ["--scaled"]:
        scales = [float(v) for v in args[2].split(",")] if len(args) > 2 else SCALES
        os.makedirs(args[1], exist_ok=True)
        write_versions(args[1], scales)
        return 0
    if args[:1] == ["--check"]:
        # The design's pixels still are what the shapes draw at scale 1.
        folder, bad = args[1], []
        for name in PICTURES:
            if name in HAND_DRAWN:
                continue
            with open(os.path.join(folder, name)) as f:
                committed = f.read()
            drawn = "\n".join(["/* XPM */"] + xpm_lines(os.path.splitext(name)[0] + "_xpm",
                                                        draw(name))) + "\n"
            if drawn != committed:
                bad.append(name)
        for name in bad:
            print("%s differs from what its shapes draw" % name)
        return 1 if bad else 0
    out = args[0] if args else "resources"
    wanted = args[1:] or [n for n in PICTURES if n not in HAND_DRAWN]
    for name in wanted:
        write_xpm(os.path.join(out, name), draw(name))
        print(name)
    return 0


if __name__ == "__main__":
    sys.exit(main())
