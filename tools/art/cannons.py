"""Cannons: 10 tiers x 10 levels of barrel (UI/Cannon_001..100), a mount per tier
(UI/CannonBase_01..10) and a shot per tier (CannonBalls/Bullet_01..10)."""

import math

from .common import Svg, dark, emit, light, n, star_pts
from .pieces import gem_shape


# Per tier: metal, its shadow, trim, gem, and the barrel family.
TIERS = [
    # name        metal      deep       trim       gem        barrels
    ('bronze',   '#d08a3e', '#6e3c12', '#f3c27a', '#46d0ff', 1),
    ('steel',    '#9fb2c6', '#3a4a5e', '#e6eef6', '#ff5a5a', 1),
    ('jade',     '#3fcf8e', '#14583a', '#c8ffe2', '#ffd34d', 1),
    ('sapphire', '#3f7dff', '#142e7a', '#b8d4ff', '#7ff9ff', 2),
    ('ruby',     '#ee3a52', '#6a0c1e', '#ffc0c8', '#ffe066', 2),
    ('amethyst', '#a65cff', '#3e1782', '#e6ccff', '#5fffd0', 2),
    ('gold',     '#ffc630', '#8a5600', '#fff2b0', '#ff4fa0', 3),
    ('obsidian', '#4a3f55', '#16111c', '#ff8a2a', '#ffb400', 1),
    ('crystal',  '#9ff0ff', '#2a86b8', '#ffffff', '#ffffff', 3),
    ('celestial', '#ffffff', '#6a4ab8', '#ffe27a', '#ff6fd8', 1),
]

CW, CH = 200, 260        # barrel picture; turns about its centre (CW / 2, CH / 2)
BASE = 220               # base picture


def metal_fill(s, x0, x1, col, deep, trim):
    return s.lin(x0, 0, x1, 0, [(0, deep), (0.18, col), (0.4, trim), (0.55, col), (1, deep)])


def rainbow_fill(s, x0, y0, x1, y1):
    return s.lin(x0, y0, x1, y1, [(0, '#ff6fd8'), (0.2, '#ffb14a'), (0.4, '#fff27a'), (0.6, '#6dff9a'), (0.8, '#5fd0ff'),
                                  (1, '#b48aff')])


def barrel(s, cx, y_muzzle, y_root, w, tier, level, fill, deep, trim, ol):
    """One barrel, muzzle up: tapered tube, reinforcing rings, a flared muzzle."""
    taper = w * 0.9
    s.poly([(cx - w / 2, y_root), (cx - taper / 2, y_muzzle + 10), (cx + taper / 2, y_muzzle + 10), (cx + w / 2, y_root)], fill, ol, 3.5)
    # Rings: one more every third level.
    rings = 1 + (level - 1) // 3
    for i in range(rings):
        y = y_root - (y_root - y_muzzle) * (0.25 + 0.5 * i / max(1, rings))
        ww = w - (w - taper) * (y_root - y) / (y_root - y_muzzle) + 8
        s.rect(cx - ww / 2, y - 5, ww, 10, s.lin(cx - ww / 2, 0, cx + ww / 2, 0, [(0, dark(trim, 0.45)), (0.4, trim), (1, dark(trim, 0.5))]),
               ol, 2.5, rx=4)
    mw = taper + 16 + (6 if level >= 5 else 0)
    s.rect(cx - mw / 2, y_muzzle, mw, 20, s.lin(cx - mw / 2, 0, cx + mw / 2, 0, [(0, deep), (0.35, trim), (1, deep)]), ol, 3, rx=6)
    s.ellipse(cx, y_muzzle + 4, taper / 2 - 3, 5, '#120c08', op=0.85)
    # Light along the tube.
    s.rect(cx - w * 0.28, y_muzzle + 22, w * 0.12, (y_root - y_muzzle) * 0.7, '#ffffff', op=0.35, rx=3)


def level_pips(s, cx, cy, r, level, gem, ol):
    """Ten sockets round the back of the turret; the first `level` of them hold gems."""
    for i in range(10):
        # From the lower left, round the back of the turret, to the lower right.
        a = math.radians(160 + 220 * i / 9.0)
        x, y = cx + r * math.cos(a), cy - r * math.sin(a)
        if i < level:
            s.circle(x, y, 6.2, s.rad(x - 2, y - 2, 7, [(0, light(gem, 0.7)), (0.6, gem), (1, dark(gem, 0.4))]), ol, 1.8)
        else:
            s.circle(x, y, 4.2, dark(ol, 0.1), op=0.55)


def draw_cannon(level):
    tier = (level - 1) // 10
    k = (level - 1) % 10 + 1
    name, col, deep, trim, gem, barrels = TIERS[tier]
    s = Svg(CW, CH)
    cx, cy = CW / 2, CH / 2
    ol = dark(deep, 0.55)
    # Barrels grow with tier and level; the muzzle stays inside the picture.
    length = 84 + tier * 2.5 + k * 2.2
    w = 42 + tier * 2.4 + k * 0.8
    y_muzzle = max(4, cy - 40 - length)
    if tier == 9:
        fill = rainbow_fill(s, cx - w, y_muzzle, cx + w, cy)
    else:
        fill = metal_fill(s, cx - w / 2, cx + w / 2, col, deep, trim)
    # Behind the barrels: wings or fins on the high tiers.
    if tier >= 6:
        for side in (-1, 1):
            wing = [(cx + side * 40, cy - 20), (cx + side * 92, cy - 70 - tier * 3), (cx + side * 96, cy - 40),
                    (cx + side * 86, cy + 6), (cx + side * 52, cy + 24)]
            wf = rainbow_fill(s, cx - 96, cy - 100, cx + 96, cy + 30) if tier == 9 else s.lin(cx, cy - 80, cx + side * 96, cy,
                                                                                                [(0, trim), (1, deep)])
            s.smooth(wing, wf, ol, 3, sharp=(1,), op=0.95)
            for q in (0.35, 0.6):
                a = (cx + side * (44 + 40 * q), cy - 20 - 40 * q)
                s.line(a[0], a[1], a[0] + side * 30, a[1] + 30, dark(deep, 0.2), 2.5, op=0.6)
    if tier == 7:
        s.glow(cx, cy - 40, 110, '#ff7a1a', 0.35)
    if tier == 9:
        s.glow(cx, cy - 30, 120, '#fff6c0', 0.45)
    # The barrels.
    if barrels == 1:
        barrel(s, cx, y_muzzle, cy, w, tier, k, fill, deep, trim, ol)
    elif barrels == 2:
        for dx in (-w * 0.42, w * 0.42):
            f2 = metal_fill(s, cx + dx - w * 0.34, cx + dx + w * 0.34, col, deep, trim)
            barrel(s, cx + dx, y_muzzle + 6, cy, w * 0.68, tier, k, f2, deep, trim, ol)
    else:
        for dx, dy in ((-w * 0.62, 18), (w * 0.62, 18), (0, 0)):
            f3 = metal_fill(s, cx + dx - w * 0.3, cx + dx + w * 0.3, col, deep, trim)
            barrel(s, cx + dx, y_muzzle + dy, cy, w * 0.6, tier, k, f3, deep, trim, ol)
    if tier == 7:
        # Lava seams glowing along the obsidian barrel.
        for i in range(3):
            y = y_muzzle + 30 + i * 22
            s.path('M%s %s l%s %s l%s %s' % (n(cx - 8), n(y), n(8), n(8), n(8), n(-8)), None, '#ffb02a', 3.5)
    if tier == 8:
        for dx in (-26, 26):
            s.poly([(cx + dx - 8, cy - 30), (cx + dx, cy - 84), (cx + dx + 8, cy - 30)], '#eaffff', '#2a86b8', 2, op=0.9)
    # The turret: a round body with a rear cap, riveted.
    R = 46 + tier * 1.4
    s.circle(cx, cy + 4, R + 6, '#000000', op=0.2)
    body = rainbow_fill(s, cx - R, cy - R, cx + R, cy + R) if tier == 9 else s.rad(cx - R * 0.35, cy - R * 0.4, R * 1.5,
                                                                                   [(0, trim), (0.35, col), (1, deep)])
    s.circle(cx, cy, R, body, ol, 4)
    s.circle(cx, cy, R - 11, None, dark(deep, 0.1), 3, op=0.5)
    for i in range(8):
        a = math.pi / 8 + i * math.pi / 4
        s.circle(cx + (R - 6) * math.cos(a), cy + (R - 6) * math.sin(a), 3.2, trim, ol, 1.2)
    # Breech block behind the barrel.
    s.rect(cx - 22, cy + R - 14, 44, 30, s.lin(cx - 22, 0, cx + 22, 0, [(0, deep), (0.4, trim), (1, deep)]), ol, 3, rx=8)
    level_pips(s, cx, cy, R + 14, k, gem, ol)
    # The tier gem in the middle (bigger on higher tiers).
    s.glow(cx, cy, 30 + tier * 2, gem, 0.35)
    gem_shape(s, cx, cy, 14 + tier * 0.8, gem)
    s.ellipse(cx - R * 0.4, cy - R * 0.45, R * 0.32, R * 0.16, '#ffffff', op=0.45, angle=-35)
    emit('UI', 'Cannon_%03d' % level, s)


def draw_cannon_base(tier):
    name, col, deep, trim, gem, barrels = TIERS[tier]
    s = Svg(BASE, BASE)
    c = BASE / 2
    ol = dark(deep, 0.55)
    s.circle(c, c + 8, 98, '#000000', op=0.25)
    # Star points / spikes round the rim from the fourth tier.
    if tier >= 3:
        k = 6 + tier
        s.smooth(star_pts(c, c, 106, 84, k), s.lin(0, 0, BASE, BASE, [(0, trim), (1, deep)]), ol, 3, tension=0.3)
    plate = rainbow_fill(s, 0, 0, BASE, BASE) if tier == 9 else s.lin(0, 0, BASE, BASE, [(0, light(col, 0.35)), (0.5, col), (1, deep)])
    s.circle(c, c, 92, plate, ol, 4)
    s.circle(c, c, 78, s.rad(c - 20, c - 24, 100, [(0, light(deep, 0.35)), (1, dark(deep, 0.35))]), ol, 3)
    # Bolts: more with each tier.
    bolts = 6 + tier
    for i in range(bolts):
        a = 2 * math.pi * i / bolts
        x, y = c + 85 * math.cos(a), c + 85 * math.sin(a)
        s.circle(x, y, 5, s.rad(x - 1.5, y - 1.5, 6, [(0, '#ffffff'), (0.5, trim), (1, deep)]), ol, 1.5)
    # Inner ring of the mount with tier marks.
    s.circle(c, c, 60, None, trim, 3, op=0.6)
    for i in range(tier + 1):
        a = -math.pi / 2 + 2 * math.pi * i / (tier + 1)
        s.circle(c + 68 * math.cos(a), c + 68 * math.sin(a), 4.5, gem, ol, 1.2)
    s.ellipse(c - 40, c - 50, 40, 16, '#ffffff', op=0.25, angle=-35)
    emit('UI', 'CannonBase_%02d' % (tier + 1), s)


def draw_bullet(tier):
    name, col, deep, trim, gem, barrels = TIERS[tier]
    size = 44 + tier * 2
    s = Svg(size, size)
    c = size / 2
    r = size * 0.34
    glow_col = {0: '#ffd08a', 1: '#dff2ff', 2: '#8affc8', 3: '#7fc8ff', 4: '#ff7a3a', 5: '#d08aff', 6: '#fff27a',
                7: '#ff8a2a', 8: '#cfffff', 9: '#ffd8f6'}[tier]
    s.glow(c, c, size / 2, glow_col, 0.55 if tier >= 2 else 0.3)
    # A short motion streak behind the ball (balls fly up).
    s.poly([(c - r * 0.8, c), (c + r * 0.8, c), (c + r * 0.2, size - 1), (c - r * 0.2, size - 1)],
           s.lin(0, c, 0, size, [(0, glow_col, 0.6), (1, glow_col, 0)]))
    if tier == 4:
        # Fireball: flame tongues round a hot core.
        s.smooth(star_pts(c, c, r * 1.25, r * 0.85, 7), s.rad(c, c, r * 1.3, [(0, '#fff6a0'), (0.5, '#ffa020'), (1, '#e0301a')]),
                 '#8a1a08', 1.5, tension=0.7)
    elif tier == 6:
        s.smooth(star_pts(c, c, r * 1.3, r * 0.6, 5), s.rad(c - 2, c - 3, r * 1.3, [(0, '#ffffff'), (0.4, '#fff27a'), (1, '#e0a000')]),
                 '#8a5600', 1.8, tension=0.4)
    elif tier == 8:
        s.poly([(c, c - r * 1.3), (c + r * 0.8, c), (c, c + r * 1.2), (c - r * 0.8, c)],
               s.lin(c - r, c - r, c + r, c + r, [(0, '#ffffff'), (0.5, '#9ff0ff'), (1, '#2a86b8')]), '#1a5a88', 1.8)
        s.line(c, c - r * 1.2, c, c + r * 1.1, '#ffffff', 1.5, op=0.7)
    elif tier == 9:
        s.circle(c, c, r, rainbow_fill(s, c - r, c - r, c + r, c + r), '#6a4ab8', 1.8)
        s.smooth(star_pts(c, c, r * 0.75, r * 0.32, 4), '#ffffff', op=0.9, tension=0.3)
    else:
        body = s.rad(c - r * 0.35, c - r * 0.4, r * 1.4, [(0, '#ffffff'), (0.3, trim), (0.7, col), (1, deep)])
        s.circle(c, c, r, body, dark(deep, 0.4), 1.8)
        if tier == 7:
            for a in (0.3, 2.2, 4.1):
                s.path('M%s %s l%s %s l%s %s' % (n(c + r * 0.6 * math.cos(a)), n(c + r * 0.6 * math.sin(a)), n(-r * 0.4 * math.cos(a)),
                                                 n(-r * 0.4 * math.sin(a)), n(r * 0.3 * math.sin(a)), n(-r * 0.3 * math.cos(a))),
                       None, '#ffb02a', 2)
        if tier >= 2 and tier != 7:
            s.circle(c, c, r * 0.45, gem, op=0.5)
    s.circle(c - r * 0.35, c - r * 0.4, r * 0.22, '#ffffff', op=0.85)
    emit('CannonBalls', 'Bullet_%02d' % (tier + 1), s)


def draw():
    for level in range(1, 101):
        draw_cannon(level)
    for tier in range(10):
        draw_cannon_base(tier)
        draw_bullet(tier)
