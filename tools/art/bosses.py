"""The chapter bosses (Fish/LanternFish, DevilFish, Turtle, Shark and their swim frames)."""

import math

from .common import n, path_smooth, rot
from .fishbody import (FishBody, body_fill, draw_fin, draw_fish_set, draw_tail, fish_eyes, pectorals, scale_marks,
                       spine_highlight)
from .pieces import cartoon_eye, gem_shape


def boss_lantern(s, fr):
    """The chapter-one boss: a deep-sea angler with a glowing lure and a mouthful of teeth."""
    W, H = 460, 640
    ph = fr * math.pi / 2
    fb = FishBody(W / 2, 175, 330, 150, 28, widest=0.36, round_=0.42, amp=10, phase=ph)
    ol, sw = '#0c0620', 5
    base, lite, deep = '#4a3590', '#8a74d8', '#1e1246'
    draw_tail(s, fb, 'fan', 110, 78, s.lin(0, 480, 0, 620, [(0, '#3b2a78'), (1, '#7b5cd6')]), ol, 4, rays='#1e1246')
    pectorals(s, fb, 0.42, 86, 52, 10, s.lin(0, 250, 0, 380, [(0, '#5b44a8'), (1, '#9d86f0')]), ol, 4, fr, rays='#1e1246')
    s.smooth(fb.outline(), body_fill(s, fb, base, lite, deep), ol, sw)
    # Glowing dots along the flanks.
    for i in range(9):
        t = 0.3 + i * 0.07
        for side in (-1, 1):
            x, y = fb.p(t, side * (0.62 - 0.02 * i))
            s.glow(x, y, 11, '#5ff6ff', 0.7)
            s.circle(x, y, 3.2, '#d8ffff')
    scale_marks(s, fb, 0.35, 0.95, '#2a1a60', rows=6, op=0.45, sw=3)
    spine_highlight(s, fb, 0.12, 0.75, op=0.22)
    # The great mouth across the front with two rows of teeth.
    mouth = [fb.p(0.015, 0)] + [fb.p(0.02 + 0.1 * i / 6, 0.96) for i in range(7)]
    mouth += [fb.p(0.13 - 0.02 * math.sin(math.pi * i / 8), 0.9 - 1.8 * i / 8) for i in range(9)]
    mouth += [fb.p(0.02 + 0.1 * (6 - i) / 6, -0.96) for i in range(7)]
    s.smooth(mouth, s.rad(W / 2, 200, 120, [(0, '#ff3d6e'), (0.5, '#9a0a35'), (1, '#3a0016')]), ol, 4)
    for i in range(11):
        f = -0.85 + 1.7 * i / 10
        x, y = fb.p(0.03 + 0.09 * (abs(f) ** 2), f * 0.97)
        tip = fb.p(0.085 + 0.06 * (1 - abs(f)), f * 0.85)
        s.poly([(x - 7, y), (x + 7, y), tip], '#fffbe8', ol, 1.8)
    for i in range(8):
        f = -0.7 + 1.4 * i / 7
        x, y = fb.p(0.14 - 0.018 * math.sin(math.pi * (f + 1) / 2), f * 0.9)
        s.poly([(x - 6, y + 2), (x + 6, y + 2), (x, y - 16)], '#fffbe8', ol, 1.6)
    fish_eyes(s, fb, 0.22, 15, '#ffd21a', f=0.6, look=(0, -0.1), brow=True)
    # The lure: a stalk from the forehead arching over the mouth to a lamp that sways.
    root = fb.p(0.2, 0)
    sway = 22 * math.sin(ph + 0.6)
    lamp = (W / 2 + sway + fb.bend(fb.y0), 78 + 6 * math.cos(ph))
    ctrl = (W / 2 + sway * 0.3, 40)
    s.path('M%s %s Q%s %s %s %s' % (n(root[0]), n(root[1]), n(ctrl[0]), n(ctrl[1]), n(lamp[0]), n(lamp[1] + 20)), None,
           ol, 10)
    s.path('M%s %s Q%s %s %s %s' % (n(root[0]), n(root[1]), n(ctrl[0]), n(ctrl[1]), n(lamp[0]), n(lamp[1] + 20)), None,
           '#6d58b0', 5)
    s.glow(lamp[0], lamp[1], 74, '#fff27a', 0.55, core=0.12)
    s.circle(lamp[0], lamp[1], 22, s.rad(lamp[0] - 6, lamp[1] - 8, 26, [(0, '#ffffff'), (0.5, '#fff27a'), (1, '#ffb000')]),
             '#8a5a00', 3)
    s.circle(lamp[0] - 7, lamp[1] - 8, 6, '#ffffff', op=0.9)
    return W, H


def boss_manta(s, fr):
    """The chapter-two boss: a devil ray, wings beating, glowing runes on its back."""
    W, H = 720, 640
    ph = fr * math.pi / 2
    cx = W / 2
    flap = math.sin(ph)
    span = 320 * (1 - 0.1 * (1 - math.cos(ph)) / 2)
    tipy = 300 + 38 * flap
    ol, sw = '#07061a', 5
    # Tail whip first, swinging.
    tail = [(cx - 9, 460), (cx - 4 + 30 * math.sin(ph - 1), 560), (cx + 50 * math.sin(ph - 1.8), 632),
            (cx + 4 + 30 * math.sin(ph - 1), 560), (cx + 9, 460)]
    s.smooth(tail, '#1b1c4a', ol, 3, sharp=(2,))
    wing = []
    for side in (1, -1):
        pts = [(cx + side * 70, 150), (cx + side * 190, 185 + 10 * flap), (cx + side * span * 0.86, tipy - 40),
               (cx + side * span, tipy), (cx + side * span * 0.8, tipy + 38), (cx + side * 230, 395 + 12 * flap),
               (cx + side * 120, 440), (cx + side * 40, 470)]
        wing.append(pts if side > 0 else list(reversed(pts)))
    front = [(cx - 60, 132), (cx, 118), (cx + 60, 132)]
    outline_pts = front[1:] + wing[0] + [(cx, 480)] + wing[1] + front[:1]
    sharp = [i for i, p in enumerate(outline_pts) if abs(abs(p[0] - cx) - span) < 0.5]
    back = s.lin(cx - span, 0, cx + span, 0, [(0, '#12133a'), (0.25, '#2b2f7a'), (0.45, '#4a52b8'), (0.55, '#3a41a0'),
                                               (0.75, '#2b2f7a'), (1, '#12133a')])
    s.smooth(outline_pts, back, ol, sw, sharp=sharp)
    # Pale shoulder patches and the leading-edge sheen.
    for side in (-1, 1):
        s.smooth([(cx + side * 80, 190), (cx + side * 190, 215 + 10 * flap), (cx + side * span * 0.7, tipy - 20),
                  (cx + side * 170, 270), (cx + side * 90, 250)], '#cfd6ff', op=0.35, sharp=(2,))
        # Runes: two glowing magenta arcs along each wing.
        for k, (r0, op) in enumerate(((0.55, 0.9), (0.72, 0.7))):
            a = [(cx + side * 90, 300 + k * 30), (cx + side * span * r0, tipy - 10 + k * 25 + 10 * flap),
                 (cx + side * span * (r0 + 0.15), tipy + 5 + k * 20 + 10 * flap)]
            s.path(path_smooth(a, close=False), None, '#ff3dd8', 14, op=0.25)
            s.path(path_smooth(a, close=False), None, '#ff9af0', 5, op=op)
        for i in range(4):
            x, y = cx + side * (120 + i * 45), 330 + i * 8 + 10 * flap * i / 4
            s.glow(x, y, 14, '#ff5ae0', 0.6)
            s.circle(x, y, 4, '#ffe0fb')
    # The raised spine down the middle.
    s.smooth([(cx, 150), (cx + 30, 260), (cx + 22, 420), (cx, 470), (cx - 22, 420), (cx - 30, 260)],
             s.lin(cx - 30, 0, cx + 30, 0, [(0, '#23276a'), (0.4, '#6f78e0'), (1, '#23276a')]), ol, 3)
    # Horned head lobes that curl forward.
    for side in (-1, 1):
        curl = 8 * math.sin(ph + 1)
        s.smooth([(cx + side * 40, 140), (cx + side * 70, 80 + curl), (cx + side * 58, 40 + curl), (cx + side * 44, 58 + curl),
                  (cx + side * 50, 96), (cx + side * 26, 128)], '#2b2f7a', ol, 4, sharp=(2,))
        s.smooth([(cx + side * 56, 84 + curl), (cx + side * 55, 52 + curl), (cx + side * 49, 70 + curl)], '#ff5ae0', op=0.8)
        cartoon_eye(s, cx + side * 60, 150, 17, '#ff2a4a', (0, -0.2),
                    path_smooth([(cx + side * 36, 128), (cx + side * 80, 138), (cx + side * 82, 146), (cx + side * 40, 140)],
                                sharp=(0, 2)), ol)
    # A grinning mouth edge between the horns.
    s.path('M%s %s Q%s %s %s %s' % (n(cx - 34), n(128), n(cx), n(146), n(cx + 34), n(128)), None, '#ff9af0', 4)
    return W, H


def boss_turtle(s, fr):
    """The chapter-three boss: an ancient sea turtle, shell set with gold and a glowing jewel."""
    W, H = 580, 680
    ph = fr * math.pi / 2
    cx, cy = W / 2, 360
    ol = '#1a2608'
    skin, skin_d = '#9acb5c', '#4f7a22'
    skin_fill = s.lin(0, 0, W, 0, [(0, skin_d), (0.5, skin), (1, skin_d)])
    # Flippers: the front pair rows, the back pair trails.
    for side in (-1, 1):
        a = 0.35 * math.sin(ph + (0 if side > 0 else math.pi))
        root = (cx + side * 120, cy - 110)
        pts = [(0, -18), (120, -60), (230, -40), (270, 0), (210, 40), (90, 44), (0, 30)]
        pts = [rot((side * x, y), side * (0.35 + a), 0, 0) for x, y in pts]
        pts = [(root[0] + x, root[1] + y) for x, y in pts]
        s.smooth(pts, skin_fill, ol, 4, sharp=(3,))
        for k in range(3):
            q = rot((side * (90 + k * 55), 0), side * (0.35 + a))
            s.circle(root[0] + q[0], root[1] + q[1], 9 - k * 2, skin_d, op=0.7)
        b = 0.25 * math.sin(ph + (math.pi / 2 if side > 0 else -math.pi / 2))
        root = (cx + side * 105, cy + 150)
        pts = [(0, -20), (80, 10), (110, 60), (70, 80), (0, 30)]
        pts = [rot((side * x, y), side * b, 0, 0) for x, y in pts]
        s.smooth([(root[0] + x, root[1] + y) for x, y in pts], skin_fill, ol, 4, sharp=(2,))
    s.poly([(cx - 14, cy + 190), (cx + 14, cy + 190), (cx + 6 * math.sin(ph), cy + 250)], skin_d, ol, 3)
    # Head, swaying a little.
    hx = cx + 10 * math.sin(ph)
    s.smooth([(hx - 46, 210), (hx - 52, 140), (hx - 36, 92), (hx, 76), (hx + 36, 92), (hx + 52, 140), (hx + 46, 210)],
             s.rad(hx - 10, 120, 90, [(0, '#c8ef8a'), (1, skin_d)]), ol, 4)
    for (x, y, r) in ((-20, 150, 7), (18, 170, 6), (0, 190, 8), (26, 128, 5), (-30, 185, 5)):
        s.circle(hx + x, y, r, skin_d, op=0.6)
    s.path('M%s %s Q%s %s %s %s' % (n(hx - 16), n(86), n(hx), n(96), n(hx + 16), n(86)), None, ol, 3)
    for side in (-1, 1):
        cartoon_eye(s, hx + side * 32, 118, 15, '#c0392b', (0, -0.2),
                    path_smooth([(hx + side * 12, 100), (hx + side * 52, 108), (hx + side * 52, 116), (hx + side * 14, 110)],
                                sharp=(0, 2)), ol)
    # Shell with gold rim, scutes and a jewel.
    rx, ry = 190, 220
    s.ellipse(cx, cy + 8, rx + 10, ry + 10, '#3a2a08', op=0.35)
    s.ellipse(cx, cy, rx, ry, s.rad(cx, cy, rx * 1.1, [(0, '#e8c35a'), (0.85, '#b8862a'), (1, '#6b4a10')]), ol, 5)
    s.ellipse(cx, cy, rx - 20, ry - 22, s.rad(cx - 40, cy - 60, rx * 1.2, [(0, '#7fb84a'), (0.6, '#3f7a2a'), (1, '#1f4a18')]),
              '#2a3a10', 3)
    # Marginal scutes.
    for i in range(22):
        a0 = 2 * math.pi * i / 22
        x0, y0 = cx + (rx - 2) * math.cos(a0), cy + (ry - 2) * math.sin(a0)
        x1, y1 = cx + (rx - 20) * math.cos(a0), cy + (ry - 22) * math.sin(a0)
        s.line(x0, y0, x1, y1, '#6b4a10', 3)
    # Vertebral and side scutes as rounded hexagons.

    def hexagon(x, y, r, ry_):
        return [(x + r * math.cos(math.pi / 6 + i * math.pi / 3), y + ry_ * math.sin(math.pi / 6 + i * math.pi / 3))
                for i in range(6)]

    plate = s.lin(0, cy - 200, 0, cy + 200, [(0, '#8fca5a'), (1, '#4a8a30')])
    for k, y in enumerate((cy - 140, cy - 55, cy + 35, cy + 122)):
        s.smooth(hexagon(cx, y, 52, 46), plate, '#203a10', 3, tension=0.4)
    for side in (-1, 1):
        for y, r in ((cy - 100, 44), (cy - 10, 50), (cy + 85, 44)):
            s.smooth(hexagon(cx + side * 100, y, r, r * 0.9), plate, '#203a10', 3, tension=0.4)
    # Highlights, barnacles and the jewel.
    s.ellipse(cx - 70, cy - 120, 60, 30, '#ffffff', op=0.16, angle=-30)
    for (x, y) in ((cx + 120, cy + 150), (cx + 140, cy + 128), (cx - 130, cy - 150)):
        s.circle(x, y, 9, '#e8e2cc', '#5a5440', 2)
        s.circle(x, y, 3.5, '#5a5440')
    s.glow(cx, cy - 55, 60, '#5ff6ff', 0.5)
    gem_shape(s, cx, cy - 60, 26, '#2ad6ff')
    return W, H


def boss_shark(s, fr):
    """The chapter-four boss: a great scarred shark with a toothy grin."""
    W, H = 460, 920
    ph = fr * math.pi / 2
    fb = FishBody(W / 2, 40, 610, 92, 20, widest=0.3, round_=0.72, amp=14, phase=ph, waves=1.8)
    ol, sw = '#0a1622', 5
    base, lite, deep = '#5f809f', '#b6cbe0', '#2b4560'
    draw_tail(s, fb, 'lunate', 240, 140, s.lin(0, 650, 0, 900, [(0, '#4d6d8c'), (1, '#2b4560')]), ol, 4, notch=0.42)
    # Pectoral fins: big swept blades.
    for side in (-1, 1):
        a = 0.08 * math.sin(ph + (0 if side > 0 else math.pi))
        root0, root1 = fb.p(0.24, side * 0.85), fb.p(0.36, side * 0.85)
        pts = [(side * 70, 40), (side * 170, 150), (side * 130, 150), (side * 30, 95)]
        pts = [rot(p_, side * a) for p_ in pts]
        draw_fin(s, (root0, root1), [(root0[0] + x, root0[1] + y) for x, y in pts],
                 s.lin(0, 150, 0, 400, [(0, '#55779a'), (1, '#2b4560')]), ol, 4, sharp=(2,))
        r0, r1 = fb.p(0.66, side * 0.7), fb.p(0.72, side * 0.7)
        draw_fin(s, (r0, r1), [(r0[0] + side * 45, r0[1] + 40), (r0[0] + side * 28, r0[1] + 52)], '#3e5c7a', ol, 3,
                 sharp=(1,))
    s.smooth(fb.outline(), body_fill(s, fb, base, lite, deep), ol, sw)
    # Darker back, the dorsal fin and gill slits.
    s.smooth(fb.stripe(0.08, 0.98, -0.5, 0.5), '#2b4560', op=0.35)
    s.smooth([fb.p(0.34, 0), fb.p(0.42, 0.16), fb.p(0.52, 0.06), fb.p(0.53, 0), fb.p(0.52, -0.06), fb.p(0.42, -0.16)],
             s.lin(0, 240, 0, 360, [(0, '#9fb8cf'), (1, '#2b4560')]), ol, 3, sharp=(0, 3))
    for side in (-1, 1):
        for k in range(4):
            t = 0.16 + k * 0.025
            a, b = fb.p(t, side * 0.62), fb.p(t + 0.03, side * 0.92)
            s.path('M%s %s Q%s %s %s %s' % (n(a[0]), n(a[1]), n((a[0] + b[0]) / 2 + side * 4), n((a[1] + b[1]) / 2 - 6),
                                            n(b[0]), n(b[1])), None, '#1a2c3e', 3)
    # Scars across the back.
    for (t, f, L) in ((0.42, -0.35, 40), (0.6, 0.2, 34)):
        x, y = fb.p(t, f)
        s.line(x - L / 2, y - L / 3, x + L / 2, y + L / 3, '#e8eef5', 4, op=0.6)
        for k in range(3):
            q = -L / 3 + k * L / 3
            s.line(x + q - 5, y + q * 0.66 + 7, x + q + 5, y + q * 0.66 - 7, '#e8eef5', 2.5, op=0.6)
    spine_highlight(s, fb, 0.05, 0.6, f=0.3, op=0.25)
    # The grin across the snout.
    grin = [fb.p(0.055, -0.62), fb.p(0.085, 0), fb.p(0.055, 0.62)]
    s.path(path_smooth(grin, close=False), None, ol, 9)
    s.path(path_smooth(grin, close=False), None, '#8a1020', 5)
    for i in range(9):
        f = -0.55 + 1.1 * i / 8
        x, y = fb.p(0.055 + 0.03 * (1 - f * f / 0.4), f)
        s.poly([(x - 5, y - 3), (x + 5, y - 3), (x, y + 8)], '#ffffff', ol, 1.2)
    fish_eyes(s, fb, 0.1, 12.5, '#ff2a2a', f=0.72, look=(0, -0.1), brow=True)
    return W, H


BOSS_KINDS = [('LanternFish', boss_lantern), ('DevilFish', boss_manta), ('Turtle', boss_turtle), ('Shark', boss_shark)]


def draw():
    for name, fn in BOSS_KINDS:
        draw_fish_set(name, fn)
