"""UI sprites drawn from signed distance shapes (antialiased, RGBA PNG): the DNA icon, the
joystick, buttons, panels, the progress bar, the clocks, toggles, the tutorial finger and arrow,
the danger arrow, the cheat menu's lock, the food icons, and the screens' pill buttons, HUD pills,
coin, star, percent tablet and settings icons. Sprites drawn as nine-slices have a border file
beside them ("<name>.border.json", BORDERS). Creature icons are rendered from the
models by the engine (tools/render, evo_render_icons), so they are not made here.
"""
import json
import math
import struct
import zlib


class Canvas:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = [[(0.0, 0.0, 0.0, 0.0)] * w for _ in range(h)]

    def shape(self, sdf, color, bounds=None):
        """Composites `color` (r, g, b, a) where sdf(x, y) < 0, with a one-pixel soft edge."""
        x0, y0, x1, y1 = bounds or getattr(sdf, "bounds", None) or (0, 0, self.w, self.h)
        for y in range(max(0, int(y0)), min(self.h, int(y1) + 1)):
            row = self.px[y]
            for x in range(max(0, int(x0)), min(self.w, int(x1) + 1)):
                d = sdf(x + 0.5, y + 0.5)
                cover = max(0.0, min(1.0, 0.5 - d))
                if cover <= 0:
                    continue
                a = color[3] * cover
                r, g, b, da = row[x]
                out_a = a + da * (1 - a)
                if out_a <= 0:
                    continue
                row[x] = ((color[0] * a + r * da * (1 - a)) / out_a, (color[1] * a + g * da * (1 - a)) / out_a,
                          (color[2] * a + b * da * (1 - a)) / out_a, out_a)

    def png(self):
        raw = b"".join(b"\0" + bytes(int(round(max(0.0, min(1.0, c)) * 255)) for p in row for c in p)
                       for row in self.px)
        chunk = lambda k, d: struct.pack(">I", len(d)) + k + d + struct.pack(">I", zlib.crc32(k + d))
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", self.w, self.h, 8, 6, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


# -- distance functions --
# Each carries the box outside which it is at least one pixel away (`bounds`, x0, y0, x1, y1), so
# that compositing visits only the pixels a shape can touch.
def _bounded(sdf, x0, y0, x1, y1):
    sdf.bounds = (x0 - 2, y0 - 2, x1 + 2, y1 + 2)
    return sdf


def circle(cx, cy, r):
    return _bounded(lambda x, y: math.hypot(x - cx, y - cy) - r, cx - r, cy - r, cx + r, cy + r)


def ring(cx, cy, r, width):
    o = r + width / 2
    return _bounded(lambda x, y: abs(math.hypot(x - cx, y - cy) - r) - width / 2, cx - o, cy - o, cx + o, cy + o)


def rrect(x0, y0, x1, y1, radius):
    cx, cy, hx, hy = (x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) / 2 - radius, (y1 - y0) / 2 - radius

    def d(x, y):
        qx, qy = abs(x - cx) - hx, abs(y - cy) - hy
        return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - radius
    return _bounded(d, x0, y0, x1, y1)


def polygon(points):
    n = len(points)

    def d(x, y):
        best = 1e9
        inside = False
        for i in range(n):
            ax, ay = points[i]
            bx, by = points[(i + 1) % n]
            ex, ey = bx - ax, by - ay
            wx, wy = x - ax, y - ay
            t = max(0.0, min(1.0, (wx * ex + wy * ey) / (ex * ex + ey * ey or 1)))
            best = min(best, math.hypot(wx - ex * t, wy - ey * t))
            if (ay > y) != (by > y) and x < ax + (y - ay) * ex / (ey or 1e-9):
                inside = not inside
        return -best if inside else best
    xs, ys = [p[0] for p in points], [p[1] for p in points]
    return _bounded(d, min(xs), min(ys), max(xs), max(ys))


def segment(ax, ay, bx, by, width):
    def d(x, y):
        ex, ey = bx - ax, by - ay
        wx, wy = x - ax, y - ay
        t = max(0.0, min(1.0, (wx * ex + wy * ey) / (ex * ex + ey * ey or 1)))
        return math.hypot(wx - ex * t, wy - ey * t) - width / 2
    w = width / 2
    return _bounded(d, min(ax, bx) - w, min(ay, by) - w, max(ax, bx) + w, max(ay, by) + w)


def union(*fs):
    d = lambda x, y: min(f(x, y) for f in fs)
    boxes = [getattr(f, "bounds", None) for f in fs]
    if any(b is None for b in boxes):
        return d
    d.bounds = (min(b[0] for b in boxes), min(b[1] for b in boxes), max(b[2] for b in boxes), max(b[3] for b in boxes))
    return d


# -- colours --
WHITE = (1, 1, 1, 1)
SHADOW = (0, 0, 0, 0.25)
BLUE = (0.20, 0.55, 0.95, 1)
RED = (0.92, 0.25, 0.22, 1)
GREEN = (0.30, 0.78, 0.30, 1)
YELLOW = (1.0, 0.80, 0.18, 1)
ORANGE = (1.0, 0.55, 0.15, 1)
GREY = (0.62, 0.64, 0.68, 1)
DARK = (0.16, 0.18, 0.22, 1)
PANEL = (0.98, 0.96, 0.90, 1)


def button(color, glyph):
    c = Canvas(192, 192)
    c.shape(rrect(12, 20, 180, 184, 36), SHADOW)
    c.shape(rrect(8, 8, 184, 176, 36), color)
    c.shape(rrect(20, 16, 172, 70, 26), (1, 1, 1, 0.18))
    glyph(c)
    return c


def play_glyph(c):
    c.shape(polygon([(72, 52), (72, 132), (136, 92)]), WHITE)


def settings_glyph(c):
    teeth = [rrect(88, 36, 104, 60, 4)]
    cog = union(circle(96, 92, 38), *[
        (lambda a: (lambda x, y: rrect(-9, -52, 9, -30, 4)(
            (x - 96) * math.cos(a) + (y - 92) * math.sin(a), -(x - 96) * math.sin(a) + (y - 92) * math.cos(a))))(
            k * math.pi / 4) for k in range(8)])
    del teeth
    c.shape(cog, WHITE)
    c.shape(circle(96, 92, 16), (0.35, 0.40, 0.48, 1))


def restart_glyph(c):
    c.shape(lambda x, y: max(ring(96, 92, 36, 14)(x, y), -((x - 96) + (y - 92) * 0.2) if y < 92 else -1e9), WHITE)
    c.shape(polygon([(96, 40), (126, 58), (96, 76)]), WHITE)


def continue_glyph(c):
    c.shape(polygon([(56, 52), (56, 132), (104, 92)]), WHITE)
    c.shape(polygon([(100, 52), (100, 132), (148, 92)]), WHITE)


def star(cx, cy, r_out, r_in, points=5):
    pts = []
    for i in range(points * 2):
        a = -math.pi / 2 + math.pi * i / points
        r = r_out if i % 2 == 0 else r_in
        pts.append((cx + math.cos(a) * r, cy + math.sin(a) * r))
    return polygon(pts)


def rate_glyph(c):
    c.shape(star(96, 96, 52, 22), WHITE)


def dna_icon():
    c = Canvas(128, 128)
    for i in range(9):
        t = i / 8
        y = 14 + t * 100
        x1 = 64 + math.sin(t * math.pi * 2) * 34
        x2 = 64 - math.sin(t * math.pi * 2) * 34
        c.shape(segment(x1, y, x2, y, 6), (0.95, 0.95, 1.0, 1))
    for side in (1, -1):
        pts = [(64 + side * math.sin(i / 40 * math.pi * 2) * 34, 14 + i / 40 * 100) for i in range(41)]
        for (ax, ay), (bx, by) in zip(pts, pts[1:]):
            c.shape(segment(ax, ay, bx, by, 11), BLUE if side > 0 else (0.55, 0.30, 0.95, 1),
                    (min(ax, bx) - 8, min(ay, by) - 8, max(ax, bx) + 8, max(ay, by) + 8))
    return c


def joystick_base():
    c = Canvas(256, 256)
    c.shape(circle(128, 128, 120), (1, 1, 1, 0.22))
    c.shape(ring(128, 128, 116, 6), (1, 1, 1, 0.65))
    return c


def joystick_knob():
    c = Canvas(128, 128)
    c.shape(circle(64, 66, 56), SHADOW)
    c.shape(circle(64, 62, 56), (1, 1, 1, 0.92))
    c.shape(circle(64, 62, 40), (0.85, 0.88, 0.95, 1))
    return c


def panel():
    c = Canvas(256, 256)
    c.shape(rrect(8, 14, 248, 250, 32), SHADOW)
    c.shape(rrect(6, 6, 250, 242, 32), PANEL)
    c.shape(lambda x, y: abs(rrect(6, 6, 250, 242, 32)(x, y)) - 2, (0.80, 0.72, 0.55, 1))
    return c


def bar_frame():
    c = Canvas(512, 64)
    c.shape(rrect(2, 4, 510, 62, 28), SHADOW)
    c.shape(rrect(2, 2, 510, 58, 28), DARK)
    c.shape(rrect(8, 8, 504, 52, 22), (0.30, 0.32, 0.38, 1))
    return c


def bar_fill():
    c = Canvas(496, 44)
    c.shape(rrect(0, 0, 496, 44, 22), GREEN)
    c.shape(rrect(6, 4, 490, 18, 8), (1, 1, 1, 0.3))
    return c


def clock(color):
    c = Canvas(128, 128)
    c.shape(rrect(54, 2, 74, 18, 4), color)
    c.shape(circle(64, 70, 54), color)
    c.shape(circle(64, 70, 44), WHITE)
    c.shape(segment(64, 70, 64, 40, 7), DARK)
    c.shape(segment(64, 70, 84, 78, 7), DARK)
    c.shape(circle(64, 70, 6), DARK)
    return c


def toggle(on):
    c = Canvas(160, 88)
    c.shape(rrect(4, 6, 156, 86, 40), SHADOW)
    c.shape(rrect(4, 4, 156, 82, 39), GREEN if on else GREY)
    cx = 116 if on else 44
    c.shape(circle(cx, 43, 32), WHITE)
    return c


def finger():
    c = Canvas(128, 160)
    shape = union(rrect(48, 8, 80, 100, 16), rrect(30, 70, 100, 150, 28), rrect(78, 56, 104, 110, 12))
    c.shape(lambda x, y: shape(x - 3, y - 4), SHADOW)
    c.shape(shape, (1.0, 0.88, 0.76, 1))
    c.shape(lambda x, y: abs(shape(x, y)) - 2.5, (0.45, 0.32, 0.25, 1))
    return c


def arrow(color):
    c = Canvas(128, 128)
    pts = [(64, 8), (120, 64), (86, 64), (86, 120), (42, 120), (42, 64), (8, 64)]
    c.shape(polygon([(x + 3, y + 4) for x, y in pts]), SHADOW)
    c.shape(polygon(pts), color)
    return c


def danger_arrow():
    c = Canvas(128, 128)
    pts = [(64, 4), (118, 110), (64, 84), (10, 110)]
    c.shape(polygon(pts), RED)
    c.shape(lambda x, y: abs(polygon(pts)(x, y)) - 3, (0.55, 0.08, 0.08, 1))
    return c


def lock():
    c = Canvas(128, 128)
    c.shape(ring(64, 50, 26, 12), GREY)
    c.shape(rrect(24, 52, 104, 118, 14), YELLOW)
    c.shape(circle(64, 80, 10), DARK)
    c.shape(rrect(60, 82, 68, 102, 3), DARK)
    return c


def food_icon(kind):
    c = Canvas(128, 128)
    c.shape(circle(64, 64, 60), (0.86, 0.94, 1.0, 0.95))
    if kind == "Berries":
        for x, y in ((48, 56), (76, 52), (62, 78), (86, 80), (40, 84)):
            c.shape(circle(x, y, 15), (0.85, 0.12, 0.30, 1))
        c.shape(polygon([(60, 20), (80, 36), (58, 40)]), (0.30, 0.72, 0.28, 1))
    elif kind == "Pineapples":
        c.shape(rrect(42, 48, 86, 112, 20), (0.98, 0.75, 0.18, 1))
        for k in range(3):
            c.shape(polygon([(64, 14), (54 + k * 10 - 10, 50), (74 + k * 10 - 10, 50)]), (0.30, 0.72, 0.28, 1))
    elif kind == "Bushes":
        for x, y, r in ((44, 74, 26), (84, 74, 26), (64, 56, 30)):
            c.shape(circle(x, y, r), (0.25, 0.62, 0.25, 1))
    elif kind == "Pines":
        for k, (y0, w) in enumerate(((20, 26), (42, 34), (64, 42))):
            c.shape(polygon([(64, y0), (64 - w, y0 + 36), (64 + w, y0 + 36)]), (0.20, 0.55, 0.25, 1))
        c.shape(rrect(58, 100, 70, 116, 3), (0.55, 0.36, 0.20, 1))
    elif kind == "Palms":
        c.shape(segment(64, 112, 70, 50, 10), (0.55, 0.36, 0.20, 1))
        for a in range(5):
            ang = math.pi * (1.1 + a * 0.2)
            c.shape(segment(70, 48, 70 + math.cos(ang) * 40, 48 + math.sin(ang) * 30, 10), (0.30, 0.72, 0.28, 1))
    elif kind == "Eggs":
        egg = lambda x, y: (math.hypot((x - 64) / 30, (y - 68) / 40) - 1) * 30
        c.shape(egg, (0.99, 0.97, 0.90, 1))
        c.shape(lambda x, y: abs(egg(x, y)) - 2, (0.70, 0.62, 0.50, 1))
        c.shape(circle(56, 58, 6), (0.55, 0.75, 0.95, 1))
        c.shape(circle(74, 80, 7), (0.55, 0.75, 0.95, 1))
    elif kind == "Caterpillars":
        for k in range(5):
            c.shape(circle(30 + k * 17, 70 - 8 * math.sin(k), 14), (0.55, 0.85, 0.25, 1) if k % 2 else (0.30, 0.72, 0.28, 1))
        c.shape(circle(100, 58, 3), DARK)
    return c


def soft_dot(color, hardness=1.0):
    c = Canvas(64, 64)
    for r in range(30, 0, -2):
        a = color[3] * (1 - r / 31) ** hardness * 0.35
        c.shape(circle(32, 32, r), color[:3] + (a,))
    return c


def fx_ring():
    c = Canvas(128, 128)
    c.shape(ring(64, 64, 52, 10), (1, 1, 1, 0.9))
    c.shape(ring(64, 64, 52, 20), (1, 1, 1, 0.25))
    return c


def fx_star():
    c = Canvas(64, 64)
    c.shape(star(32, 32, 30, 10, 4), (1, 1, 1, 1))
    return c


def fx_trail():
    c = Canvas(128, 32)
    for k in range(12):
        c.shape(rrect(0, 16 - 14 + k, 128, 16 + 14 - k, 14 - k), (1, 1, 1, 0.08))
    return c


def pill_button():
    """White, so that an image's colour tints it; a darker lower lip gives it depth."""
    c = Canvas(256, 128)
    c.shape(rrect(4, 14, 252, 126, 56), SHADOW)
    c.shape(rrect(4, 8, 252, 120, 56), (0.78, 0.78, 0.78, 1))
    c.shape(rrect(4, 4, 252, 110, 52), WHITE)
    c.shape(rrect(22, 12, 234, 46, 17), (1, 1, 1, 0.35))
    return c


def hud_pill():
    c = Canvas(128, 96)
    c.shape(rrect(2, 2, 126, 94, 44), (0.08, 0.10, 0.16, 0.62))
    return c


def coin():
    c = Canvas(128, 128)
    c.shape(circle(64, 68, 58), (0.75, 0.45, 0.05, 1))
    c.shape(circle(64, 62, 58), (1.0, 0.78, 0.15, 1))
    c.shape(circle(64, 62, 44), (1.0, 0.86, 0.35, 1))
    c.shape(ring(64, 62, 44, 4), (0.85, 0.55, 0.08, 1))
    c.shape(star(64, 62, 24, 10), (0.90, 0.60, 0.08, 1))
    return c


def gold_star():
    c = Canvas(128, 128)
    c.shape(star(64, 70, 60, 26), (0.75, 0.45, 0.05, 1))
    c.shape(star(64, 64, 60, 26), (1.0, 0.80, 0.18, 1))
    c.shape(star(64, 60, 36, 16), (1.0, 0.90, 0.45, 1))
    return c


def tablet():
    """The lobby's percent tablet: a rounded label with a pointer down at the bar."""
    c = Canvas(192, 128)
    body = union(rrect(4, 4, 188, 96, 30), polygon([(78, 94), (114, 94), (96, 122)]))
    c.shape(lambda x, y: body(x, y - 4), SHADOW)
    c.shape(body, WHITE)
    return c


def sound_icon():
    c = Canvas(96, 96)
    c.shape(polygon([(14, 36), (34, 36), (56, 16), (56, 80), (34, 60), (14, 60)]), WHITE)
    for r in (16, 30):
        c.shape(lambda x, y, r=r: max(ring(56, 48, r, 6)(x, y), 60 - x), WHITE)
    return c


def vibration_icon():
    c = Canvas(96, 96)
    c.shape(rrect(30, 10, 66, 86, 8), WHITE)
    c.shape(rrect(36, 18, 60, 72, 3), (0.35, 0.40, 0.48, 1))
    for side in (-1, 1):
        for k, x in enumerate((20, 10)):
            cx = 48 + side * (48 - x)
            c.shape(segment(cx, 30 + k * 4, cx, 66 - k * 4, 5), WHITE)
    return c


FOOD_KINDS = ["Berries", "Pineapples", "Bushes", "Pines", "Palms", "Eggs", "Caterpillars"]


SPRITES = {
    "DnaIcon": (dna_icon, ()),
    "JoystickBase": (joystick_base, ()),
    "JoystickKnob": (joystick_knob, ()),
    "ButtonPlay": (button, (GREEN, play_glyph)),
    "ButtonSettings": (button, ((0.55, 0.60, 0.70, 1), settings_glyph)),
    "ButtonRestart": (button, (ORANGE, restart_glyph)),
    "ButtonContinue": (button, (BLUE, continue_glyph)),
    "ButtonRate": (button, (YELLOW, rate_glyph)),
    "Panel": (panel, ()),
    "ProgressBarFrame": (bar_frame, ()),
    "ProgressBarFill": (bar_fill, ()),
    "ClockBlue": (clock, (BLUE,)),
    "ClockRed": (clock, (RED,)),
    "ToggleOn": (toggle, (True,)),
    "ToggleOff": (toggle, (False,)),
    "TutorialFinger": (finger, ()),
    "TutorialArrow": (arrow, (YELLOW,)),
    "DangerArrow": (danger_arrow, ()),
    "Lock": (lock, ()),
    "ButtonPill": (pill_button, ()),
    "HudPill": (hud_pill, ()),
    "Coin": (coin, ()),
    "Star": (gold_star, ()),
    "Tablet": (tablet, ()),
    "IconSound": (sound_icon, ()),
    "IconVibration": (vibration_icon, ()),
}

# Nine-slice borders (left, bottom, right, top) in texels of the sprites drawn stretched.
BORDERS = {
    "Panel": [44, 44, 44, 44],
    "ButtonPill": [60, 60, 60, 60],
    "HudPill": [46, 46, 46, 46],
    "ProgressBarFrame": [32, 30, 32, 30],
}
SPRITES.update({"Food/" + kind: (food_icon, (kind,)) for kind in FOOD_KINDS})
SPRITES.update({
    "Fx/Spark": (soft_dot, ((1.0, 1.0, 1.0, 1.0), 2.0)),
    "Fx/Puff": (soft_dot, ((1.0, 1.0, 1.0, 1.0), 0.7)),
    "Fx/Dust": (soft_dot, ((0.85, 0.75, 0.55, 1.0), 1.0)),
    "Fx/Ring": (fx_ring, ()),
    "Fx/Star": (fx_star, ()),
    "Fx/Trail": (fx_trail, ()),
})


def png(name):
    draw, args = SPRITES[name]
    return draw(*args).png()


def border_json(name):
    return (json.dumps({"border": BORDERS[name]}) + "\n").encode("utf-8")
