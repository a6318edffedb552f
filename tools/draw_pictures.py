#!/usr/bin/env python3
"""Draws the program's pictures as XPM files.

Run once from the repository root: python3 tools/draw_pictures.py resources
The XPM files it writes are the committed sources; this script is kept only so
that a picture can be redrawn or adjusted the same way.

Each picture is a stack of shapes painted in order. A pixel is sampled on a
4 x 4 grid and the coverage is rounded to quarters, so edges get a shade or two
without a flood of colours. On a transparent picture a pixel less than half
covered stays transparent ("None"), so the tool-bar shows through.
"""
import math
import os
import sys

SUB = 4


# ---- shapes: functions (x, y) -> inside? in pixel coordinates ----

def disc(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def ellipse(cx, cy, rx, ry):
    return lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1.0


def ring(cx, cy, r, w):
    return lambda x, y: (r - w / 2) ** 2 <= (x - cx) ** 2 + (y - cy) ** 2 <= (r + w / 2) ** 2


def ering(cx, cy, rx, ry, w):
    """Elliptic outline of stroke width w (approximated by two ellipses)."""
    outer = ellipse(cx, cy, rx + w / 2, ry + w / 2)
    inner = ellipse(cx, cy, rx - w / 2, ry - w / 2)
    return lambda x, y: outer(x, y) and not inner(x, y)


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

    return inside


def capsule(x0, y0, x1, y1, r):
    dx, dy = x1 - x0, y1 - y0
    ll = dx * dx + dy * dy

    def inside(x, y):
        t = 0.0 if ll == 0 else max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / ll))
        px, py = x0 + t * dx, y0 + t * dy
        return (x - px) ** 2 + (y - py) ** 2 <= r * r

    return inside


def polyline(points, r):
    parts = [capsule(*points[i], *points[i + 1], r) for i in range(len(points) - 1)]
    return lambda x, y: any(p(x, y) for p in parts)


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

    return inside


def rrect(l, t, r, b, rad):
    def inside(x, y):
        if not (l <= x <= r and t <= y <= b):
            return False
        cx = min(max(x, l + rad), r - rad)
        cy = min(max(y, t + rad), b - rad)
        return (x - cx) ** 2 + (y - cy) ** 2 <= rad * rad

    return inside


def union(*shapes):
    return lambda x, y: any(s(x, y) for s in shapes)


def minus(a, b):
    return lambda x, y: a(x, y) and not b(x, y)


def grow(shape, d):
    """The shape widened by about d pixels (an outline drawn under it)."""
    offs = [(d * math.cos(k * math.pi / 8), d * math.sin(k * math.pi / 8)) for k in range(16)]
    return lambda x, y: shape(x, y) or any(shape(x + ox, y + oy) for ox, oy in offs)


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

def render(w, h, layers, ground=None):
    """layers: list of (shape, colour function). Returns rows of RGB tuples or None."""
    rows = []
    for py in range(h):
        row = []
        for px in range(w):
            # Sub-sample colours per layer for the pixel centre only; coverage per layer.
            col = hexrgb(ground) if ground else (0, 0, 0)
            alpha = 1.0 if ground else 0.0
            for shape, colour in layers:
                n = 0
                for sy in range(SUB):
                    for sx in range(SUB):
                        if shape(px + (sx + 0.5) / SUB, py + (sy + 0.5) / SUB):
                            n += 1
                if n == 0:
                    continue
                c = round(n / (SUB * SUB) * 4) / 4  # quarters: a few clean shades
                if c == 0:
                    continue
                lc = colour(px + 0.5, py + 0.5)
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


def write_xpm(path, rows):
    name = os.path.splitext(os.path.basename(path))[0]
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
    lines = ["/* XPM */", "static const char* %s_xpm[] = {" % name,
             '"%d %d %d %d",' % (w, h, len(colours) + has_none, cpp)]
    if has_none:
        lines.append('"%s c None",' % none_code)
    for c in colours:
        lines.append('"%s c #%02X%02X%02X",' % (table[c], *c))
    for i, row in enumerate(rows):
        text = "".join(none_code if c is None else table[c] for c in row)
        lines.append('"%s"%s' % (text, "," if i < h - 1 else ""))
    lines.append("};")
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")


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
    return render(20, 20, [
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
    return render(32, 32, layers)


def help_book():
    pages = rrect(8, 5, 27.5, 29.5, 1.2)
    cover = rrect(4.5, 2.5, 24.5, 27, 1.5)
    lines = union(*[capsule(25.2 + 0 * k, 7 + 4 * k, 25.2, 9 + 4 * k, 0.35) for k in range(5)])
    spine = rrect(4.5, 2.5, 8, 27, 1.5)
    mark = question_mark(16.3, 6.2, 17, 2.7)
    return render(32, 32, [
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
    return render(32, 32, [
        (ball, solid("#0A2A6A")),
        (inner, shade("#7AB0FF", "#1846B8", 11, 9, 20)),
        (grow(letter, 0.8), solid("#0A2A6A")),
        (letter, solid("#FFE43A")),
    ])


def about():
    mark = question_mark(16, 1.8, 28, 4.8)
    return render(32, 32, [
        (grow(mark, 1.0), solid("#5A0000")),
        (mark, shade("#FF7060", "#C00000", 12, 4, 26)),
    ])


def tick():
    t = polyline([(3.2, 9.6), (7.2, 13.6), (14.8, 4.0)], 1.8)
    return render(18, 18, [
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
    return render(w, h, [(union(*parts), solid(colour))], ground=GREY)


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
}


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "resources"
    wanted = sys.argv[2:] or list(PICTURES)
    for name in wanted:
        write_xpm(os.path.join(out, name), PICTURES[name]())
        print(name)


if __name__ == "__main__":
    main()
