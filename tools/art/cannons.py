"""Cannons: 10 tiers x 10 levels of barrel (UI/Cannon_001..100), a mount per tier
(UI/CannonBase_01..10), a shot per tier (CannonBalls/Bullet_01..10) and the round level badge the
board and the shop put on every cannon (UI/Cannon_LevelBadge).

Every level looks different from the one before, so two equal cannons read as a pair: the tier
(ten levels) sets the metal; inside a tier the band colour steps every level, the barrels go
1 -> 2 -> 3, the rings 1 -> 2 -> 3 within each barrel count, the cannon grows, and ornaments
(fins, spikes, a flaming crown) arrive at the top levels. High tiers add wings, lava and light."""

import math

from .common import Svg, dark, emit, light, n, star_pts
from .pieces import gem_shape

# Per tier: metal, its shadow, trim, gem, and the glow of its shot.
TIERS = [
    # name         metal      deep       trim       gem
    ('bronze',    '#d08a3e', '#6e3c12', '#f3c27a', '#46d0ff'),
    ('iron',      '#7d8794', '#2a3038', '#c4ccd6', '#ff5a5a'),
    ('silver',    '#cfd8e2', '#5a6878', '#ffffff', '#5a8cff'),
    ('gold',      '#ffc630', '#8a5600', '#fff2b0', '#ff4fa0'),
    ('jade',      '#3fcf8e', '#14583a', '#c8ffe2', '#ffd34d'),
    ('sapphire',  '#3f7dff', '#142e7a', '#b8d4ff', '#7ff9ff'),
    ('ruby',      '#ee3a52', '#6a0c1e', '#ffc0c8', '#ffe066'),
    ('amethyst',  '#a65cff', '#3e1782', '#e6ccff', '#5fffd0'),
    ('obsidian',  '#4a3f55', '#16111c', '#ff8a2a', '#ffb400'),
    ('celestial', '#eafcff', '#4a6ab8', '#ffe27a', '#ff6fd8'),
]

# Band colour per level inside a tier: ten hues far apart, so neighbours never look alike.
BANDS = ['#e84a3a', '#ff9a1f', '#ffe03a', '#8ee03a', '#22c47a', '#2ad4d4', '#3a9cff', '#5a5aff', '#b45aff',
         '#ff5ac8']

CW, CH = 200, 260        # barrel picture; turns about its centre (CW / 2, CH / 2)
BASE = 220               # base picture
BADGE = 64               # level badge


def metal_fill(s, x0, x1, col, deep, trim):
    return s.lin(x0, 0, x1, 0, [(0, deep), (0.18, col), (0.4, trim), (0.55, col), (1, deep)])


def rainbow_fill(s, x0, y0, x1, y1):
    return s.lin(x0, y0, x1, y1, [(0, '#ff6fd8'), (0.2, '#ffb14a'), (0.4, '#fff27a'), (0.6, '#6dff9a'), (0.8, '#5fd0ff'),
                                  (1, '#b48aff')])


def band_fill(s, x0, x1, band):
    return s.lin(x0, 0, x1, 0, [(0, dark(band, 0.45)), (0.35, light(band, 0.35)), (0.6, band), (1, dark(band, 0.5))])


def barrel(s, cx, y_muzzle, y_root, w, rings, flare, fill, deep, trim, band, ol):
    """One barrel, muzzle up: tapered tube, coloured reinforcing rings, a flared muzzle."""
    taper = w * 0.86
    s.poly([(cx - w / 2, y_root), (cx - taper / 2, y_muzzle + 10), (cx + taper / 2, y_muzzle + 10), (cx + w / 2, y_root)],
           fill, ol, 3.5)
    for i in range(rings):
        y = y_root - (y_root - y_muzzle) * (0.3 + 0.45 * i / max(1, rings - 1)) if rings > 1 else \
            y_root - (y_root - y_muzzle) * 0.5
        ww = w - (w - taper) * (y_root - y) / (y_root - y_muzzle) + 8
        s.rect(cx - ww / 2, y - 6, ww, 12, band_fill(s, cx - ww / 2, cx + ww / 2, band), ol, 2.5, rx=4)
    mw = taper + 14 + flare
    s.rect(cx - mw / 2, y_muzzle, mw, 22, band_fill(s, cx - mw / 2, cx + mw / 2, band), ol, 3, rx=7)
    s.rect(cx - mw / 2 + 4, y_muzzle + 3, mw - 8, 5, light(band, 0.6), op=0.55, rx=2.5)
    s.ellipse(cx, y_muzzle + 4, taper / 2 - 3, 5, '#120c08', op=0.85)
    # Light along the tube.
    s.rect(cx - w * 0.3, y_muzzle + 24, w * 0.13, (y_root - y_muzzle) * 0.62, '#ffffff', op=0.38, rx=3)


def flame_crown(s, cx, y, w, band):
    """Flames licking up from the muzzles of a tier's top cannon."""
    s.glow(cx, y + 6, w * 0.75, light(band, 0.3), 0.55)
    for i, dx in enumerate((-0.32, 0, 0.32)):
        h = 26 if i == 1 else 18
        x = cx + dx * w
        s.smooth([(x - 9, y + 8), (x - 4, y - h * 0.5), (x, y - h), (x + 4, y - h * 0.5), (x + 9, y + 8)],
                 s.lin(0, y - h, 0, y + 8, [(0, '#fff6c0'), (0.5, '#ffb020'), (1, '#ff4a10')]), '#a02808', 1.5,
                 sharp=(2,), tension=0.6)


def draw_cannon(level):
    tier = (level - 1) // 10
    k = (level - 1) % 10 + 1
    name, col, deep, trim, gem = TIERS[tier]
    band = BANDS[k - 1]
    barrels = 1 if k <= 3 else 2 if k <= 6 else 3
    rings = min(3, (k - 1) % 3 + 1) if k < 10 else 3
    s = Svg(CW, CH)
    cx, cy = CW / 2, CH / 2
    ol = dark(deep, 0.55)
    # The cannon grows with every level and tier; the muzzle (and its crown) stay inside the picture.
    length = 72 + tier * 2.2 + k * 3.2
    w = 40 + tier * 1.6 + k * 1.0
    y_muzzle = max(30 if k == 10 else 6, cy - 40 - length)
    if tier == 9:
        fill = rainbow_fill(s, cx - w, y_muzzle, cx + w, cy)
    else:
        fill = metal_fill(s, cx - w / 2, cx + w / 2, col, deep, trim)
    # Behind everything: light for the obsidian and celestial tiers, wings from the ruby tier on.
    if tier == 8:
        s.glow(cx, cy - 40, 110, '#ff7a1a', 0.35)
    if tier == 9:
        s.glow(cx, cy - 30, 120, '#fff6c0', 0.5)
    if tier >= 6:
        for side in (-1, 1):
            wing = [(cx + side * 40, cy - 20), (cx + side * 90, cy - 66 - tier * 3), (cx + side * 96, cy - 40),
                    (cx + side * 86, cy + 6), (cx + side * 52, cy + 24)]
            wf = rainbow_fill(s, cx - 96, cy - 100, cx + 96, cy + 30) if tier == 9 else s.lin(cx, cy - 80, cx + side * 96, cy,
                                                                                                [(0, trim), (1, deep)])
            s.smooth(wing, wf, ol, 3, sharp=(1,), op=0.95)
            for q in (0.35, 0.6):
                a = (cx + side * (44 + 40 * q), cy - 20 - 40 * q)
                s.line(a[0], a[1], a[0] + side * 30, a[1] + 30, dark(deep, 0.2), 2.5, op=0.6)
    # Side fins on the turret from the fifth level of a tier, spikes from the eighth.
    R = 44 + tier * 1.2 + k * 0.6
    if k >= 5:
        for side in (-1, 1):
            s.poly([(cx + side * (R - 8), cy - 18), (cx + side * (R + 22), cy + 4), (cx + side * (R + 16), cy + 22),
                    (cx + side * (R - 6), cy + 20)], band_fill(s, cx - R - 22, cx + R + 22, band), ol, 2.5)
    if k >= 8:
        s.smooth(star_pts(cx, cy, R + 14, R - 4, 12), s.lin(cx - R, cy - R, cx + R, cy + R, [(0, trim), (1, deep)]), ol, 2.5,
                 tension=0.2)
    # The barrels.
    flare = 4 + k
    if barrels == 1:
        barrel(s, cx, y_muzzle, cy, w, rings, flare, fill, deep, trim, band, ol)
        tips = [(cx, w)]
    elif barrels == 2:
        tips = []
        for dx in (-w * 0.42, w * 0.42):
            f2 = rainbow_fill(s, cx + dx - w, y_muzzle, cx + dx + w, cy) if tier == 9 else \
                metal_fill(s, cx + dx - w * 0.34, cx + dx + w * 0.34, col, deep, trim)
            barrel(s, cx + dx, y_muzzle + 8, cy, w * 0.68, rings, flare * 0.6, f2, deep, trim, band, ol)
            tips.append((cx + dx, w * 0.68))
    else:
        tips = []
        for dx, dy in ((-w * 0.64, 20), (w * 0.64, 20), (0, 0)):
            f3 = rainbow_fill(s, cx + dx - w, y_muzzle, cx + dx + w, cy) if tier == 9 else \
                metal_fill(s, cx + dx - w * 0.3, cx + dx + w * 0.3, col, deep, trim)
            barrel(s, cx + dx, y_muzzle + dy, cy, w * 0.6, rings, flare * 0.5, f3, deep, trim, band, ol)
            tips.append((cx + dx, w * 0.6))
    if tier == 8:
        # Lava seams glowing along the obsidian barrel.
        for i in range(3):
            y = y_muzzle + 34 + i * 20
            s.path('M%s %s l%s %s l%s %s' % (n(cx - 8), n(y), n(8), n(8), n(8), n(-8)), None, '#ffb02a', 3.5)
    if k == 10:
        flame_crown(s, cx, y_muzzle - 2, w * (1.3 if barrels > 1 else 1.0), band)
    # The turret: a round body with a rear cap, riveted; the band colour rings it.
    s.circle(cx, cy + 4, R + 6, '#000000', op=0.2)
    body = rainbow_fill(s, cx - R, cy - R, cx + R, cy + R) if tier == 9 else s.rad(cx - R * 0.35, cy - R * 0.4, R * 1.5,
                                                                                   [(0, trim), (0.35, col), (1, deep)])
    s.circle(cx, cy, R, body, ol, 4)
    s.circle(cx, cy, R - 9, None, band, 5, op=0.9)
    s.circle(cx, cy, R - 9, None, light(band, 0.5), 1.5, op=0.8)
    rivets = 4 + 2 * ((k - 1) // 2)
    for i in range(rivets):
        a = math.pi / rivets + i * 2 * math.pi / rivets
        s.circle(cx + (R - 3) * math.cos(a) * 0.93, cy + (R - 3) * math.sin(a) * 0.93, 3.2, trim, ol, 1.2)
    # Breech block behind the barrel.
    s.rect(cx - 22, cy + R - 14, 44, 30, s.lin(cx - 22, 0, cx + 22, 0, [(0, deep), (0.4, trim), (1, deep)]), ol, 3, rx=8)
    # The gem in the middle takes the band colour and grows with the tier.
    s.glow(cx, cy, 28 + tier * 2, band, 0.4)
    gem_shape(s, cx, cy, 13 + tier * 0.8 + k * 0.3, band)
    s.ellipse(cx - R * 0.4, cy - R * 0.45, R * 0.32, R * 0.16, '#ffffff', op=0.45, angle=-35)
    emit('UI', 'Cannon_%03d' % level, s)


def draw_level_badge():
    """A round medal for the level number: gold rim, deep blue face, a light from the top."""
    s = Svg(BADGE, BADGE)
    c = BADGE / 2
    s.circle(c, c + 2, c - 1, '#000000', op=0.3)
    s.circle(c, c, c - 3, s.lin(0, 0, 0, BADGE, [(0, '#fff2b0'), (0.45, '#ffc630'), (1, '#8a5600')]), '#4a2a00', 2.5)
    s.circle(c, c, c - 10, s.rad(c, c - 8, c, [(0, '#3a7ad8'), (0.7, '#1d4a90'), (1, '#0e2a5a')]), '#0a1a33', 2)
    s.ellipse(c, c - 12, c * 0.5, c * 0.2, '#ffffff', op=0.25)
    emit('UI', 'Cannon_LevelBadge', s)


def draw_cannon_base(tier):
    name, col, deep, trim, gem = TIERS[tier]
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
    name, col, deep, trim, gem = TIERS[tier]
    size = 44 + tier * 2
    s = Svg(size, size)
    c = size / 2
    r = size * 0.34
    glow_col = {'bronze': '#ffd08a', 'iron': '#dff2ff', 'silver': '#eef6ff', 'gold': '#fff27a', 'jade': '#8affc8',
                'sapphire': '#7fc8ff', 'ruby': '#ff7a3a', 'amethyst': '#d08aff', 'obsidian': '#ff8a2a',
                'celestial': '#ffd8f6'}[name]
    s.glow(c, c, size / 2, glow_col, 0.55 if tier >= 2 else 0.3)
    # A short motion streak behind the ball (balls fly up).
    s.poly([(c - r * 0.8, c), (c + r * 0.8, c), (c + r * 0.2, size - 1), (c - r * 0.2, size - 1)],
           s.lin(0, c, 0, size, [(0, glow_col, 0.6), (1, glow_col, 0)]))
    if name == 'ruby':
        # Fireball: flame tongues round a hot core.
        s.smooth(star_pts(c, c, r * 1.25, r * 0.85, 7), s.rad(c, c, r * 1.3, [(0, '#fff6a0'), (0.5, '#ffa020'), (1, '#e0301a')]),
                 '#8a1a08', 1.5, tension=0.7)
    elif name == 'gold':
        s.smooth(star_pts(c, c, r * 1.3, r * 0.6, 5), s.rad(c - 2, c - 3, r * 1.3, [(0, '#ffffff'), (0.4, '#fff27a'), (1, '#e0a000')]),
                 '#8a5600', 1.8, tension=0.4)
    elif name == 'sapphire':
        s.poly([(c, c - r * 1.3), (c + r * 0.8, c), (c, c + r * 1.2), (c - r * 0.8, c)],
               s.lin(c - r, c - r, c + r, c + r, [(0, '#ffffff'), (0.5, '#9ff0ff'), (1, '#2a86b8')]), '#1a5a88', 1.8)
        s.line(c, c - r * 1.2, c, c + r * 1.1, '#ffffff', 1.5, op=0.7)
    elif name == 'celestial':
        s.circle(c, c, r, rainbow_fill(s, c - r, c - r, c + r, c + r), '#6a4ab8', 1.8)
        s.smooth(star_pts(c, c, r * 0.75, r * 0.32, 4), '#ffffff', op=0.9, tension=0.3)
    else:
        body = s.rad(c - r * 0.35, c - r * 0.4, r * 1.4, [(0, '#ffffff'), (0.3, trim), (0.7, col), (1, deep)])
        s.circle(c, c, r, body, dark(deep, 0.4), 1.8)
        if name == 'obsidian':
            for a in (0.3, 2.2, 4.1):
                s.path('M%s %s l%s %s l%s %s' % (n(c + r * 0.6 * math.cos(a)), n(c + r * 0.6 * math.sin(a)), n(-r * 0.4 * math.cos(a)),
                                                 n(-r * 0.4 * math.sin(a)), n(r * 0.3 * math.sin(a)), n(-r * 0.3 * math.cos(a))),
                       None, '#ffb02a', 2)
        if tier >= 2 and name != 'obsidian':
            s.circle(c, c, r * 0.45, gem, op=0.5)
    s.circle(c - r * 0.35, c - r * 0.4, r * 0.22, '#ffffff', op=0.85)
    emit('CannonBalls', 'Bullet_%02d' % (tier + 1), s)


def draw():
    for level in range(1, 101):
        draw_cannon(level)
    for tier in range(10):
        draw_cannon_base(tier)
        draw_bullet(tier)
    draw_level_badge()
