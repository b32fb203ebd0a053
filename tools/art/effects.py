"""Sea effects (Scene): nets, the shock net, laser, radiation, treasure and the small particles."""

import math
import random

from .common import Svg, dark, emit, light, n, path_poly, star_pts
from .pieces import coin_shape, gem_shape


def draw_net(name, size, rope, knot, float_col, rings):
    """A round fishing net seen from above: radial and ring ropes, knots, floats round the rim."""
    s = Svg(size, size)
    c = size / 2
    R = size * 0.44
    s.circle(c, c, R, s.rad(c, c, R, [(0, '#ffffff', 0.18), (0.8, '#ffffff', 0.08), (1, '#ffffff', 0.25)]))
    spokes = 16
    for i in range(spokes):
        a = 2 * math.pi * i / spokes
        s.line(c, c, c + R * math.cos(a), c + R * math.sin(a), dark(rope, 0.45), 5.5)
        s.line(c, c, c + R * math.cos(a), c + R * math.sin(a), rope, 3)
    for k in range(1, rings + 1):
        rr = R * k / rings
        pts = []
        for i in range(spokes):
            a = 2 * math.pi * i / spokes
            sag = 0.93 if k < rings else 1.0
            pts.append((c + rr * math.cos(a), c + rr * math.sin(a)))
            a2 = a + math.pi / spokes
            pts.append((c + rr * sag * math.cos(a2), c + rr * sag * math.sin(a2)))
        s.smooth(pts, None, dark(rope, 0.45), 5.5 if k == rings else 4.5)
        s.smooth(pts, None, rope, 3.2 if k == rings else 2.4)
        for i in range(spokes):
            a = 2 * math.pi * i / spokes
            s.circle(c + rr * math.cos(a), c + rr * math.sin(a), 3.2, knot)
    for i in range(12):
        a = 2 * math.pi * (i + 0.5) / 12
        x, y = c + R * math.cos(a), c + R * math.sin(a)
        s.circle(x, y, size * 0.032, s.rad(x - 2, y - 2, size * 0.04, [(0, light(float_col, 0.6)), (1, float_col)]),
                 dark(float_col, 0.5), 2)
    s.circle(c, c, size * 0.05, knot, dark(knot, 0.5), 2)
    emit('Scene', name, s)


def draw_shock_net():
    """The electric net: a glowing dome crossed by crackling arcs."""
    size = 420
    s = Svg(size, size)
    c = size / 2
    R = size * 0.43
    rng = random.Random(13)
    s.circle(c, c, R * 1.14, s.rad(c, c, R * 1.14, [(0, '#1a6aff', 0.3), (0.6, '#2a8aff', 0.3), (0.86, '#5fd8ff', 0.7),
                                                   (1, '#5fd8ff', 0)]))
    s.circle(c, c, R * 0.7, s.rad(c, c, R * 0.7, [(0, '#ffffff', 0.5), (1, '#9ff0ff', 0)]))
    s.circle(c, c, R * 0.98, None, '#bff6ff', 5, op=0.8)

    def bolt(x0, y0, x1, y1, jag, width):
        pts = [(x0, y0)]
        k = 7
        for i in range(1, k):
            t = i / k
            nx, ny = -(y1 - y0), (x1 - x0)
            L = math.hypot(nx, ny) or 1
            off = jag * (rng.random() - 0.5)
            pts.append((x0 + (x1 - x0) * t + nx / L * off, y0 + (y1 - y0) * t + ny / L * off))
        pts.append((x1, y1))
        d = path_poly(pts, close=False)
        s.path(d, None, '#1a8aff', width * 4.5, op=0.45, cap='round')
        s.path(d, None, '#7fe8ff', width * 2.2)
        s.path(d, None, '#ffffff', width * 0.6)

    nodes = []
    for k in (0.45, 0.85):
        for i in range(8):
            a = 2 * math.pi * (i + (0.5 if k < 0.6 else 0)) / 8
            nodes.append((c + R * k * math.cos(a), c + R * k * math.sin(a)))
    for i in range(8):
        bolt(c, c, *nodes[i], 16, 2.4)
        bolt(*nodes[i], *nodes[8 + i], 18, 2.2)
        bolt(*nodes[i], *nodes[8 + (i + 1) % 8], 18, 2.2)
        bolt(*nodes[8 + i], *nodes[8 + (i + 1) % 8], 20, 2.6)
    for x, y in nodes + [(c, c)]:
        s.glow(x, y, 18, '#bff6ff', 0.8)
        s.circle(x, y, 4, '#ffffff')
    emit('Scene', 'ShockNet', s)


def draw_shock_spark():
    s = Svg(64, 64)
    s.glow(32, 32, 32, '#7fe8ff', 0.7)
    s.poly([(36, 4), (22, 34), (32, 34), (26, 60), (44, 26), (33, 26)], '#ffffff', '#5fd8ff', 2.5)
    emit('Scene', 'ShockSpark', s)


def draw_laser():
    """A beam slice, uniform along its length (the game stretches it), bright core."""
    w, h = 64, 40
    s = Svg(w, h)
    s.rect(0, 0, w, h, s.lin(0, 0, w, 0, [(0, '#ff2ad4', 0), (0.18, '#ff2ad4', 0.35), (0.34, '#ff6ae6', 0.85), (0.44, '#ffe0fb'),
                                          (0.5, '#ffffff'), (0.56, '#ffe0fb'), (0.66, '#ff6ae6', 0.85), (0.82, '#ff2ad4', 0.35),
                                          (1, '#ff2ad4', 0)]))
    emit('Scene', 'Laser', s)
    f = Svg(160, 160)
    f.glow(80, 80, 80, '#ff6ae6', 0.8, core=0.1)
    f.smooth(star_pts(80, 80, 70, 12, 4), '#ffffff', op=0.9, tension=0.3)
    f.smooth(star_pts(80, 80, 40, 8, 4, -math.pi / 4), '#ffd0f6', op=0.8, tension=0.3)
    f.circle(80, 80, 16, '#ffffff')
    emit('Scene', 'LaserFlare', f)


def draw_radiation():
    """The weakening cloud: a bubbling poison-green haze."""
    size = 440
    s = Svg(size, size)
    c = size / 2
    rng = random.Random(21)
    s.circle(c, c, c, s.rad(c, c, c, [(0, '#8aff3a', 0.75), (0.65, '#4ad62a', 0.55), (0.85, '#3ab81a', 0.3), (1, '#2a9a1a', 0)]))
    for _ in range(16):
        a, r = rng.uniform(0, 2 * math.pi), rng.uniform(0, c * 0.55)
        x, y, rr = c + r * math.cos(a), c + r * math.sin(a), rng.uniform(45, 80)
        s.circle(x, y, rr, s.rad(x - rr * 0.3, y - rr * 0.3, rr, [(0, '#d8ff8a', 0.6), (0.7, '#6ae02a', 0.35), (1, '#2a9a1a', 0)]))
    for _ in range(22):
        a, r = rng.uniform(0, 2 * math.pi), rng.uniform(0, c * 0.7)
        x, y, rr = c + r * math.cos(a), c + r * math.sin(a), rng.uniform(5, 14)
        s.circle(x, y, rr, '#d8ff9a', '#3aa01a', 2, op=0.75)
        s.circle(x - rr * 0.3, y - rr * 0.3, rr * 0.3, '#ffffff', op=0.8)
    # A skull mark, faint, in the middle: this cloud hurts.
    s.begin(op=0.5)
    s.path('M%s %s a40 38 0 1 1 80 0 q0 22 -14 30 l0 14 l-52 0 l0 -14 q-14 -8 -14 -30 Z' % (n(c - 40), n(c - 6)), '#1a5a0a')
    s.circle(c - 17, c - 4, 11, '#b8ff6a')
    s.circle(c + 17, c - 4, 11, '#b8ff6a')
    s.end()
    emit('Scene', 'Radiation', s)
    p = Svg(96, 96)
    p.circle(48, 48, 48, p.rad(40, 40, 52, [(0, '#d8ff9a', 0.8), (0.6, '#6ae02a', 0.45), (1, '#2a9a1a', 0)]))
    emit('Scene', 'RadiationPuff', p)


def draw_treasure():
    """A treasure chest drifting on the current, lid ajar with gold and gems showing."""
    w, h = 220, 200
    s = Svg(w, h)
    s.glow(110, 100, 100, '#fff27a', 0.45)
    wood = s.lin(0, 80, 0, 190, [(0, '#b8692a'), (1, '#6a3410')])
    ol = '#3a1a06'
    s.rect(30, 92, 160, 90, wood, ol, 5, rx=10)
    for x in (70, 110, 150):
        s.line(x, 96, x, 178, '#5a2a0a', 3, op=0.6)
    # Gold and gems spilling from under the lid.
    for (x, y, r) in ((60, 86, 15), (84, 80, 16), (110, 76, 17), (136, 80, 16), (160, 86, 15), (96, 70, 13), (124, 68, 13)):
        coin_shape(s, x, y, r, mark=False)
    gem_shape(s, 110, 60, 15, '#ff3d7a')
    gem_shape(s, 78, 66, 11, '#3fd8ff')
    gem_shape(s, 146, 68, 11, '#7aff5a')
    # The lid, tipped back.
    s.path('M26 92 Q110 20 194 92 L184 60 Q110 0 36 60 Z', s.lin(0, 20, 0, 92, [(0, '#d88a3a'), (1, '#8a4418')]), ol, 5)
    metal = s.lin(0, 0, w, 0, [(0, '#b87a00'), (0.5, '#ffe27a'), (1, '#b87a00')])
    for x in (48, 172):
        s.rect(x - 9, 90, 18, 94, metal, ol, 3, rx=3)
    s.rect(26, 88, 168, 16, metal, ol, 3.5, rx=5)
    s.rect(92, 112, 36, 40, metal, ol, 3.5, rx=6)
    s.circle(110, 128, 6, '#3a1a06')
    s.rect(107, 130, 6, 12, '#3a1a06')
    for (x, y, r) in ((42, 30, 10), (186, 40, 8), (196, 130, 7), (18, 140, 6)):
        s.smooth(star_pts(x, y, r, r * 0.25, 4), '#ffffff', tension=0.3)
    emit('Scene', 'Treasure', s)


def draw_particles():
    s = Svg(64, 64)
    coin_shape(s, 32, 30, 26)
    emit('Scene', 'Coin', s)
    s = Svg(64, 64)
    s.glow(32, 32, 32, '#9ff6ff', 0.5)
    gem_shape(s, 32, 34, 24, '#2ad6ff')
    emit('Scene', 'Diamond', s)
    s = Svg(48, 48)
    s.circle(24, 24, 21, s.rad(24, 24, 21, [(0, '#ffffff', 0.05), (0.75, '#dff8ff', 0.2), (1, '#ffffff', 0.7)]), '#ffffff', 2.2,
             op=0.95)
    s.ellipse(16, 15, 6, 4, '#ffffff', op=0.9, angle=-40)
    s.circle(31, 32, 2.5, '#ffffff', op=0.6)
    emit('Scene', 'Bubble', s)
    s = Svg(160, 160)
    for r, w_, op in ((70, 5, 0.8), (54, 3.5, 0.55), (38, 2.5, 0.35)):
        s.circle(80, 80, r, None, '#e8fbff', w_, op=op)
    emit('Scene', 'Ripple', s)
    s = Svg(64, 64)
    s.glow(32, 32, 32, '#fff6c0', 0.6)
    s.smooth(star_pts(32, 32, 30, 5, 4), '#ffffff', tension=0.3)
    emit('Scene', 'Sparkle', s)
    # A drop splash: the net's hit ring.
    s = Svg(180, 180)
    s.circle(90, 90, 84, s.rad(90, 90, 84, [(0, '#ffffff', 0), (0.7, '#bff2ff', 0.25), (0.92, '#ffffff', 0.8), (1, '#ffffff', 0)]))
    for i in range(10):
        a = 2 * math.pi * i / 10
        x, y = 90 + 70 * math.cos(a), 90 + 70 * math.sin(a)
        s.ellipse(x, y, 8, 5, '#e8fbff', op=0.85, angle=math.degrees(a))
    emit('Scene', 'WaterDrop', s)
    # The aim cross under the player's finger.
    s = Svg(170, 170)
    c = 85
    s.circle(c, c, 62, None, '#5a0010', 12, op=0.5)
    s.circle(c, c, 62, None, '#ff3d4a', 7)
    s.circle(c, c, 62, None, '#ffd0d4', 2)
    s.circle(c, c, 26, None, '#ff3d4a', 5)
    for a in range(4):
        ang = a * math.pi / 2
        x0, y0 = c + 34 * math.cos(ang), c + 34 * math.sin(ang)
        x1, y1 = c + 82 * math.cos(ang), c + 82 * math.sin(ang)
        s.line(x0, y0, x1, y1, '#5a0010', 12, op=0.5)
        s.line(x0, y0, x1, y1, '#ffffff', 6)
    s.circle(c, c, 6, '#ffffff', '#ff3d4a', 3)
    emit('Scene', 'FireCross', s)
    # The flash at a muzzle when a cannon fires.
    s = Svg(120, 120)
    s.glow(60, 60, 60, '#fff27a', 0.8, core=0.1)
    s.smooth(star_pts(60, 60, 54, 20, 7), '#ffffff', op=0.85, tension=0.4)
    emit('Scene', 'MuzzleFlash', s)


def draw():
    draw_net('S_Net1', 240, '#f4f0e0', '#c8b890', '#ff5a3a', 3)
    draw_net('S_Net2', 270, '#e8fbff', '#7fd8ff', '#3a8aff', 4)
    draw_net('S_Net3', 300, '#ffe27a', '#ffb000', '#ff3d7a', 5)
    draw_shock_net()
    draw_shock_spark()
    draw_laser()
    draw_radiation()
    draw_treasure()
    draw_particles()
