"""The pieces the sea backdrops are built from: water, light, rock, sand, corals, weeds, creatures."""

import math

from .common import dark, light, mix, n, path_smooth, star_pts

BW, BH = 1080, 1920
# The board covers the screen's lower part: the seabed is drawn this much higher so it shows above it.
BED_RAISE = 190


def water(s, stops):
    s.rect(0, 0, BW, BH, s.lin(0, 0, 0, BH, stops))


def light_rays(s, rng, count, col, op, reach, x0=-100, x1=1180, lean=0.35):
    """Shafts of light from the surface, widening and fading with depth."""
    g = s.lin(0, 0, 0, reach, [(0, col, op), (0.55, col, op * 0.45), (1, col, 0)])
    for i in range(count):
        x = x0 + (x1 - x0) * (i + 0.3 + 0.4 * rng.random()) / count
        top = 25 + 70 * rng.random()
        bottom = top * (3 + 4 * rng.random())
        shift = reach * lean * (0.6 + 0.6 * rng.random())
        s.poly([(x - top / 2, -10), (x + top / 2, -10), (x + shift + bottom / 2, reach), (x + shift - bottom / 2, reach)], g)


def surface_shimmer(s, rng, col, op, rows=4):
    """Bright wavy lines just under the surface (the underside of the waves)."""
    for r in range(rows):
        y = 18 + r * 34 + 10 * rng.random()
        pts = []
        x = -40
        while x < BW + 60:
            pts.append((x, y + 10 * math.sin(x / (55 + 20 * r) + r)))
            x += 40
        s.path(path_smooth(pts, close=False), None, col, 7 - r * 1.3, op=op * (1 - r * 0.2))


def caustics(s, rng, y0, y1, col, op, cell=70):
    """A net of thin bright curves, the focused sunlight that dances on shallow water."""
    rows = int((y1 - y0) / (cell * 0.7)) + 2
    cols = int(BW / cell) + 3
    grid = [[(-cell + c * cell + rng.uniform(-0.35, 0.35) * cell, y0 + r * cell * 0.7 + rng.uniform(-0.3, 0.3) * cell * 0.7)
             for c in range(cols)] for r in range(rows)]
    for r in range(rows):
        fade = 1 - r / max(1, rows - 1)
        for c in range(cols):
            p0 = grid[r][c]
            for q in ([grid[r][c + 1]] if c + 1 < cols else []) + ([grid[r + 1][c]] if r + 1 < rows else []):
                mx, my = (p0[0] + q[0]) / 2 + rng.uniform(-9, 9), (p0[1] + q[1]) / 2 + rng.uniform(-9, 9)
                s.path('M%s %s Q%s %s %s %s' % (n(p0[0]), n(p0[1]), n(mx), n(my), n(q[0]), n(q[1])), None, col,
                       rng.uniform(1.8, 4.0) * (0.5 + 0.5 * fade), op=op * (0.35 + 0.65 * fade))


def ridge(s, rng, y, amp, col, bottom=BH + 400, step=60, jag=0.5, fill=None):
    pts = [(-20, bottom)]
    x = -20
    ph = rng.random() * 6
    while x <= BW + 80:
        h = amp * (0.55 + 0.45 * math.sin(x / 190.0 + ph)) + amp * jag * (rng.random() - 0.5)
        pts.append((x, y - h))
        x += step * (0.7 + 0.6 * rng.random())
    pts.append((BW + 20, bottom))
    s.smooth(pts, fill or col, sharp=(0, len(pts) - 1))


def plankton(s, rng, count, y0, y1, col, rmax=3.0, op=0.5):
    for _ in range(count):
        s.circle(rng.uniform(0, BW), rng.uniform(y0, y1), rng.uniform(0.8, rmax), col, op=op * rng.uniform(0.3, 1.0))


def bubble_column(s, rng, x, y, count, rmax, op=0.6):
    for i in range(count):
        r = rmax * (0.35 + 0.65 * rng.random()) * (1 - 0.5 * i / count)
        y -= r * 2.6 + rng.uniform(4, 20)
        xx = x + 10 * math.sin(i * 1.3)
        s.circle(xx, y, r, None, '#ffffff', max(1, r * 0.16), op=op)
        s.circle(xx - r * 0.35, y - r * 0.35, r * 0.25, '#ffffff', op=op * 0.9)


def seabed_litter(s, rng, y0, y1, pebble, weed, shellc):
    """Pebbles, weed tufts and shells strewn over the lower seabed, denser toward the viewer."""
    for _ in range(26):
        x, y = rng.uniform(-20, BW + 20), rng.uniform(y0, y1)
        r = rng.uniform(10, 26) * (0.7 + 0.6 * (y - y0) / (y1 - y0))
        s.ellipse(x, y + r * 0.25, r * 1.1, r * 0.35, '#000000', op=0.15)
        s.ellipse(x, y, r, r * 0.62, s.lin(x - r, y - r, x + r, y + r, [(0, light(pebble, 0.3)), (1, dark(pebble, 0.3))]),
                  dark(pebble, 0.45), 2)
    for _ in range(7):
        x, y = rng.uniform(40, BW - 40), rng.uniform(y0 + 40, y1)
        seaweed(s, rng, x, y, rng.uniform(60, 110), weed, 3, 12, 14)
    for _ in range(4):
        shell(s, rng.uniform(60, BW - 60), rng.uniform(y0 + 60, y1), rng.uniform(16, 26), shellc)


def vignette(s, col, op):
    s.rect(0, 0, BW, BH, s.rad(BW / 2, BH * 0.42, BH * 0.62, [(0, col, 0), (0.62, col, 0), (1, col, op)], sx=1.0, sy=1.0))


def sand(s, rng, y, top, bottom, ripple):
    pts = [(-20, BH + 400), (-20, y)]
    x = -20
    while x < BW + 40:
        x += 90
        pts.append((x, y + 22 * math.sin(x / 230.0 + 1) + 8 * rng.random()))
    pts.append((BW + 20, BH + 400))
    s.smooth(pts, s.lin(0, y - 20, 0, BH + 200, [(0, top), (0.35, mix(top, bottom, 0.5)), (1, bottom)]), sharp=(0, 1, len(pts) - 2, len(pts) - 1))
    for i in range(16):
        yy = y + 60 + i * 55 + rng.uniform(-8, 8)
        xs = rng.uniform(-100, 200)
        pts = []
        xx = xs
        while xx < BW + 120:
            pts.append((xx, yy + 9 * math.sin(xx / 70.0 + i)))
            xx += 45
        s.path(path_smooth(pts, close=False), None, ripple, 3, op=0.35)


def rock(s, rng, cx, cy, rx, ry, col, shade, lite=None, k=9):
    pts = [(cx + rx * (0.8 + 0.3 * rng.random()) * math.cos(math.pi + math.pi * i / (k - 1)),
            cy + ry * (0.75 + 0.3 * rng.random()) * math.sin(math.pi + math.pi * i / (k - 1))) for i in range(k)]
    pts += [(cx + rx * 0.95, cy + ry * 0.18), (cx - rx * 0.95, cy + ry * 0.18)]
    s.smooth(pts, s.lin(cx - rx, cy - ry, cx + rx * 0.6, cy + ry * 0.3, [(0, lite or light(col, 0.25)), (0.5, col), (1, shade)]),
             dark(shade, 0.35), 3, sharp=(len(pts) - 2, len(pts) - 1))


def branch_coral(s, rng, x, y, h, col, tip, depth=4, ang=-math.pi / 2, w=16.0, op=None):
    """A branching coral grown from (x, y): each branch forks into two shorter ones."""
    segs = []

    def grow(x0, y0, a, L, wd, d):
        x1, y1 = x0 + L * math.cos(a), y0 + L * math.sin(a)
        segs.append((x0, y0, x1, y1, wd, d))
        if d > 0:
            spread = 0.45 + 0.25 * rng.random()
            grow(x1, y1, a - spread + 0.15 * (rng.random() - 0.5), L * (0.7 + 0.12 * rng.random()), wd * 0.72, d - 1)
            grow(x1, y1, a + spread + 0.15 * (rng.random() - 0.5), L * (0.7 + 0.12 * rng.random()), wd * 0.72, d - 1)

    grow(x, y, ang, h * 0.34, w, depth)
    for x0, y0, x1, y1, wd, d in segs:
        s.line(x0, y0, x1, y1, dark(col, 0.35), wd + 5, op=op)
    for x0, y0, x1, y1, wd, d in segs:
        s.line(x0, y0, x1, y1, col, wd, op=op)
    for x0, y0, x1, y1, wd, d in segs:
        if d == 0:
            s.circle(x1, y1, wd * 0.75 + 2, tip, op=op)


def fan_coral(s, rng, x, y, r, col, op=None):
    """A sea fan: a lattice of fine branches in a half disc."""
    s.path('M%s %s A%s %s 0 0 1 %s %s Z' % (n(x - r), n(y), n(r), n(r * 0.9), n(x + r), n(y)), col, op=0.25 if op is None else op * 0.25)
    for i in range(11):
        a = math.pi + math.pi * (i + 0.5) / 11
        pts = [(x, y)]
        for k in range(1, 4):
            rr = r * k / 3.0
            pts.append((x + rr * math.cos(a + 0.08 * math.sin(k + i)), y + rr * 0.9 * math.sin(a + 0.08 * math.sin(k + i))))
        s.path(path_smooth(pts, close=False), None, col, 4.5 - 0.2 * abs(i - 5), op=op)
    for k in range(1, 5):
        rr = r * k / 4.6
        s.path('M%s %s A%s %s 0 0 1 %s %s' % (n(x - rr), n(y - 2), n(rr), n(rr * 0.9), n(x + rr), n(y - 2)), None, col, 2.2,
               op=op)
    s.line(x, y, x, y + 18, dark(col, 0.4), 8, op=op)


def brain_coral(s, rng, x, y, r, col):
    s.path('M%s %s A%s %s 0 0 1 %s %s Z' % (n(x - r), n(y), n(r), n(r * 0.8), n(x + r), n(y)),
           s.rad(x - r * 0.3, y - r * 0.6, r * 1.3, [(0, light(col, 0.35)), (0.7, col), (1, dark(col, 0.35))]), dark(col, 0.5), 3)
    for k in range(5):
        rr = r * (0.2 + 0.16 * k)
        pts = []
        for i in range(13):
            a = math.pi + math.pi * i / 12
            w = 1 + 0.08 * math.sin(i * 2.7 + k)
            pts.append((x + rr * w * math.cos(a), y - 3 + rr * 0.8 * w * math.sin(a)))
        s.path(path_smooth(pts, close=False), None, dark(col, 0.3), 2.6, op=0.7)


def tube_sponges(s, rng, x, y, col, count=4, h=120):
    for i in range(count):
        xx = x + (i - count / 2) * 26 + rng.uniform(-6, 6)
        hh = h * (0.55 + 0.45 * rng.random())
        w = 22 + 8 * rng.random()
        s.rect(xx - w / 2, y - hh, w, hh + 10, s.lin(xx - w / 2, 0, xx + w / 2, 0, [(0, dark(col, 0.3)), (0.4, light(col, 0.2)),
                                                                                     (1, dark(col, 0.35))]), dark(col, 0.5), 3, rx=10)
        s.ellipse(xx, y - hh + 4, w / 2 - 2, 6, dark(col, 0.6))


def anemone(s, rng, x, y, r, col, tip):
    for i in range(16):
        a = math.pi + math.pi * (i + 0.5) / 16
        L = r * (0.75 + 0.3 * rng.random())
        x1, y1 = x + L * math.cos(a), y + L * math.sin(a) * 1.1
        c1 = (x + L * 0.5 * math.cos(a - 0.3), y + L * 0.5 * math.sin(a - 0.3))
        s.path('M%s %s Q%s %s %s %s' % (n(x), n(y), n(c1[0]), n(c1[1]), n(x1), n(y1)), None, dark(col, 0.3), 11)
        s.path('M%s %s Q%s %s %s %s' % (n(x), n(y), n(c1[0]), n(c1[1]), n(x1), n(y1)), None, col, 7)
        s.circle(x1, y1, 5, tip)
    s.ellipse(x, y + 6, r * 0.45, 14, dark(col, 0.45))


def seaweed(s, rng, x, y, h, col, blades=3, w=18, sway=30, op=None):
    for b in range(blades):
        xx = x + (b - blades / 2) * w * 0.8
        hh = h * (0.6 + 0.4 * rng.random())
        ph = rng.random() * 6
        left, right = [], []
        k = 9
        for i in range(k + 1):
            q = i / k
            cx = xx + sway * math.sin(q * 3 + ph) * q
            cy = y - hh * q
            ww = w * (1 - q * 0.85) * (0.8 + 0.2 * math.sin(q * 9 + b))
            left.append((cx - ww / 2, cy))
            right.append((cx + ww / 2, cy))
        pts = left + list(reversed(right))
        s.smooth(pts, s.lin(0, y - hh, 0, y, [(0, light(col, 0.25)), (1, dark(col, 0.3))]), dark(col, 0.45), 2.5,
                 sharp=(k, k + 1), op=op)


def starfish(s, x, y, r, col, ang=0.0):
    pts = star_pts(x, y, r, r * 0.45, 5, -math.pi / 2 + ang)
    s.smooth(pts, s.rad(x, y, r, [(0, light(col, 0.3)), (1, dark(col, 0.2))]), dark(col, 0.5), 3, tension=0.55)
    for i in range(5):
        a = -math.pi / 2 + ang + 2 * math.pi * i / 5
        for k in (0.3, 0.55, 0.78):
            s.circle(x + r * k * math.cos(a), y + r * k * math.sin(a), 2.6, light(col, 0.55))


def shell(s, x, y, r, col):
    s.path('M%s %s L%s %s A%s %s 0 0 1 %s %s Z' % (n(x), n(y + r * 0.3), n(x - r), n(y - r * 0.1), n(r), n(r * 0.9),
                                                  n(x + r), n(y - r * 0.1)),
           s.lin(x - r, y - r, x + r, y, [(0, light(col, 0.45)), (1, col)]), dark(col, 0.45), 2.5)
    for i in range(5):
        a = math.pi + math.pi * (i + 0.5) / 5
        s.line(x, y + r * 0.3, x + r * 0.95 * math.cos(a), y - r * 0.1 + r * 0.85 * math.sin(a), dark(col, 0.3), 2)


def kelp(s, rng, x, y, h, col, width=26, sway=60, leaves=True, op=None):
    """A kelp stalk rising from (x, y) with air bladders and long leaves."""
    ph = rng.random() * 6
    pts = []
    k = 16
    for i in range(k + 1):
        q = i / k
        pts.append((x + sway * math.sin(q * 2.4 + ph) * q, y - h * q))
    stalk = light(col, 0.1)
    s.path(path_smooth(pts, close=False), None, dark(col, 0.45), width * 0.32 + 4, op=op)
    s.path(path_smooth(pts, close=False), None, stalk, width * 0.32, op=op)
    if not leaves:
        return
    for i in range(2, k):
        px, py = pts[i]
        for side, size in ((1 if i % 2 else -1, 1.0), (-1 if i % 2 else 1, 0.6)):
            L = width * (2.8 + rng.random()) * (1 - i / (k * 1.6)) * size
            tip = (px + side * L, py - L * (0.45 + 0.2 * rng.random()))
            a = (px + side * L * 0.35, py - L * 0.55)
            b = (px + side * L * 0.55, py + L * 0.15)
            g = s.lin(px, py, tip[0], tip[1], [(0, dark(col, 0.15)), (1, light(col, 0.3))])
            s.smooth([(px, py), a, tip, b], g, dark(col, 0.45), 2, sharp=(0, 2), op=op)
            s.line(px, py, px + (tip[0] - px) * 0.8, py + (tip[1] - py) * 0.8, dark(col, 0.25), 1.5, op=0.5 if op is None else op * 0.5)
        s.circle(px, py + 2, width * 0.17, light(col, 0.25), dark(col, 0.45), 1.5, op=op)


def jelly(s, x, y, r, col, op=0.5):
    s.glow(x, y, r * 2.2, col, op * 0.5)
    s.path('M%s %s A%s %s 0 0 1 %s %s Q%s %s %s %s Z' % (n(x - r), n(y), n(r), n(r * 0.85), n(x + r), n(y), n(x), n(y + r * 0.35),
                                                        n(x - r), n(y)), s.rad(x, y - r * 0.4, r, [(0, light(col, 0.6)), (1, col)]),
           op=op)
    for i in range(5):
        xx = x - r * 0.7 + i * r * 0.35
        s.path('M%s %s q%s %s 0 %s q%s %s 0 %s' % (n(xx), n(y + r * 0.15), n(r * 0.2), n(r * 0.4), n(r * 0.8), n(-r * 0.2),
                                                   n(r * 0.4), n(r * 0.8)), None, col, 2.5, op=op * 0.8)


def glow_plant(s, rng, x, y, h, col, tip):
    """Bioluminescent stalks of the abyss, each ending in a lamp."""
    for i in range(5):
        a = -math.pi / 2 + (i - 2) * 0.28 + 0.1 * (rng.random() - 0.5)
        L = h * (0.6 + 0.4 * rng.random())
        x1, y1 = x + L * math.cos(a), y + L * math.sin(a)
        c = (x + L * 0.5 * math.cos(a) + 18 * (rng.random() - 0.5), y + L * 0.5 * math.sin(a))
        s.path('M%s %s Q%s %s %s %s' % (n(x), n(y), n(c[0]), n(c[1]), n(x1), n(y1)), None, dark(col, 0.5), 7)
        s.path('M%s %s Q%s %s %s %s' % (n(x), n(y), n(c[0]), n(c[1]), n(x1), n(y1)), None, col, 3.5, op=0.9)
        s.glow(x1, y1, 34, tip, 0.55)
        s.circle(x1, y1, 7, light(tip, 0.6))


def mushroom_coral(s, x, y, r, col, glow_col):
    s.glow(x, y - r * 0.5, r * 2.2, glow_col, 0.3)
    s.rect(x - r * 0.18, y - r * 0.5, r * 0.36, r * 0.9, dark(col, 0.3))
    s.path('M%s %s A%s %s 0 0 1 %s %s Z' % (n(x - r), n(y - r * 0.4), n(r), n(r * 0.6), n(x + r), n(y - r * 0.4)),
           s.rad(x, y - r * 0.9, r * 1.1, [(0, light(col, 0.5)), (0.7, col), (1, dark(col, 0.3))]), dark(col, 0.55), 2.5)
    for i in range(5):
        s.circle(x - r * 0.6 + i * r * 0.3, y - r * 0.6 - 0.25 * r * math.sin(math.pi * i / 4), r * 0.07, light(glow_col, 0.6))


def whale_silhouette(s, x, y, L, col, op):
    pts = [(x, y), (x + L * 0.18, y - L * 0.1), (x + L * 0.55, y - L * 0.09), (x + L * 0.82, y - L * 0.02), (x + L, y - L * 0.08),
           (x + L * 1.06, y - L * 0.13), (x + L * 1.04, y), (x + L * 1.06, y + L * 0.1), (x + L, y + L * 0.06),
           (x + L * 0.8, y + L * 0.05), (x + L * 0.5, y + L * 0.1), (x + L * 0.35, y + L * 0.16), (x + L * 0.3, y + L * 0.09),
           (x + L * 0.12, y + L * 0.07)]
    s.smooth(pts, col, op=op, sharp=(5, 7))


def vent(s, rng, x, y, h, col, smoke):
    s.poly([(x - 40, y), (x - 18, y - h), (x + 18, y - h), (x + 40, y)],
           s.lin(x - 40, 0, x + 40, 0, [(0, dark(col, 0.5)), (0.5, col), (1, dark(col, 0.6))]), dark(col, 0.7), 3)
    s.glow(x, y - h, 60, '#ff7a2a', 0.5)
    for i in range(7):
        yy = y - h - 30 - i * 55
        s.glow(x + 22 * math.sin(i * 0.9) + i * 6, yy, 40 + i * 14, smoke, 0.3 - i * 0.03)


def ruins(s, x, y, col, op):
    for i, (dx, hh) in enumerate(((0, 360), (150, 260), (300, 330))):
        s.rect(x + dx, y - hh, 60, hh, col, op=op)
        s.rect(x + dx - 12, y - hh - 18, 84, 22, col, op=op)
    s.rect(x - 20, y - 390, 400, 30, col, op=op * 0.9)
