"""Small and mid fish (Fish/SmallFish01..04, MidFish01..04 and their swim frames)."""

import math
import random

from .common import n
from .fishbody import (FishBody, body_fill, draw_fish_set, draw_tail, fish_eyes, mouth_smile, pectorals, scale_marks,
                       spine_highlight)


def fish_clown(s, fr):
    W, H = 100, 150
    fb = FishBody(W / 2, 12, 98, 25, 7, widest=0.4, round_=0.55, amp=5.5, phase=fr * math.pi / 2)
    ol, sw = '#5a1e00', 2.6
    base, lite, deep = '#ff7a1a', '#ffb45c', '#d84a00'
    draw_tail(s, fb, 'round', 30, 20, s.lin(0, 105, 0, 145, [(0, base), (0.6, '#ff9a3c'), (0.85, '#1a1a1a'), (1, '#1a1a1a')]),
              ol, sw, rays='#8a3000')
    pectorals(s, fb, 0.32, 22, 13, 4, '#ff8c2e', ol, 2.0, fr, rays='#a04000')
    s.smooth(fb.outline(), body_fill(s, fb, base, lite, deep), ol, sw)
    for t0, t1 in ((0.2, 0.32), (0.55, 0.67), (0.92, 1.0)):
        s.smooth(fb.band(t0, t1, curve=0.05), '#ffffff', '#161616', 2.2)
    spine_highlight(s, fb, op=0.3)
    fish_eyes(s, fb, 0.13, 6.3, '#3a2000', f=0.74)
    mouth_smile(s, fb, 4, ol)
    return W, H


def fish_tang(s, fr):
    W, H = 100, 150
    fb = FishBody(W / 2, 12, 100, 27, 6, widest=0.42, round_=0.5, amp=5.5, phase=fr * math.pi / 2 + 0.7)
    ol, sw = '#0b1f5c', 2.6
    base, lite, deep = '#2f6dff', '#7fb0ff', '#1437b8'
    draw_tail(s, fb, 'fork', 30, 19, s.lin(0, 108, 0, 145, [(0, '#ffd81a'), (1, '#ffb000')]), '#6b4a00', sw,
              rays='#b07a00', notch=0.62)
    pectorals(s, fb, 0.3, 20, 14, 3, '#ffd81a', '#6b4a00', 2.0, fr, rays='#b07a00')
    s.smooth(fb.outline(), body_fill(s, fb, base, lite, deep), ol, sw)
    # The dark palette mark down the back.
    s.smooth(fb.stripe(0.2, 0.92, -0.55, 0.55), '#0d1a4a', op=0.8)
    s.smooth(fb.stripe(0.34, 0.8, -0.22, 0.22), base, op=0.9)
    s.smooth(fb.stripe(0.86, 1.0, -0.9, 0.9), '#ffd81a', op=0.95)
    spine_highlight(s, fb, op=0.25)
    fish_eyes(s, fb, 0.14, 6.6, '#1b2a00', f=0.72)
    mouth_smile(s, fb, 4, ol)
    return W, H


def fish_butterfly(s, fr):
    W, H = 116, 150
    fb = FishBody(W / 2, 12, 96, 34, 7, widest=0.45, round_=0.45, amp=4.5, phase=fr * math.pi / 2 + 1.4)
    ol, sw = '#6b4a00', 2.6
    base, lite, deep = '#ffd21a', '#fff08a', '#e39d00'
    draw_tail(s, fb, 'fan', 26, 20, s.lin(0, 105, 0, 140, [(0, '#ffe45a'), (0.7, '#fff5c0'), (1, '#ffffff')]), ol, sw,
              rays='#c49000')
    pectorals(s, fb, 0.3, 18, 12, 3, '#ffe96a', ol, 2.0, fr, rays='#c49000')
    s.smooth(fb.outline(), body_fill(s, fb, base, lite, deep), ol, sw)
    # The black mask through the eyes and a false eye spot toward the tail.
    s.smooth(fb.band(0.1, 0.19, curve=-0.02), '#1d1d1d', op=0.9)
    for i in range(4):
        t = 0.36 + i * 0.12
        s.smooth(fb.band(t, t + 0.035, curve=0.06), '#ff8a00', op=0.6)
    for side in (-1, 1):
        x, y = fb.p(0.8, side * 0.55)
        s.circle(x, y, 5.5, '#1d1d1d', '#ffffff', 1.6)
    spine_highlight(s, fb, op=0.3)
    fish_eyes(s, fb, 0.145, 6.4, '#4a2a00', f=0.74)
    mouth_smile(s, fb, 3.6, ol)
    return W, H


def fish_gramma(s, fr):
    W, H = 100, 156
    fb = FishBody(W / 2, 12, 104, 24, 7, widest=0.36, round_=0.6, amp=6.0, phase=fr * math.pi / 2 + 2.1)
    ol, sw = '#3a0a55', 2.6
    base, lite, deep = '#b438ff', '#e3a0ff', '#7a12c9'
    draw_tail(s, fb, 'lunate', 34, 22, s.lin(0, 112, 0, 150, [(0, '#ffd000'), (1, '#ff8a00')]), '#6b3a00', sw,
              rays='#b06000', notch=0.5)
    pectorals(s, fb, 0.32, 22, 14, 4, '#e070ff', ol, 2.0, fr, rays='#7a12c9')
    s.smooth(fb.outline(), s.lin(0, fb.y0, 0, fb.y0 + fb.L, [(0, '#c94bff'), (0.48, '#9a2be0'), (0.56, '#ffc400'),
                                                           (1, '#ffa000')]), ol, sw)
    # Neon dots along the back.
    for i in range(6):
        t = 0.18 + i * 0.055
        for side in (-1, 1):
            x, y = fb.p(t, side * 0.45)
            s.circle(x, y, 2.1, '#7ff6ff', op=0.9)
    s.smooth(fb.stripe(0.12, 0.9, -0.12, 0.12), '#ffffff', op=0.22)
    spine_highlight(s, fb, op=0.28)
    fish_eyes(s, fb, 0.13, 6.2, '#ff3d7a', f=0.72)
    mouth_smile(s, fb, 3.6, ol)
    return W, H


def fish_parrot(s, fr):
    W, H = 190, 290
    fb = FishBody(W / 2, 18, 196, 50, 13, widest=0.4, round_=0.5, amp=10, phase=fr * math.pi / 2)
    ol, sw = '#07433f', 3.6
    base, lite, deep = '#19c9a6', '#8ff5d8', '#0a8470'
    draw_tail(s, fb, 'lunate', 62, 44, s.lin(0, 210, 0, 280, [(0, '#ff5fa2'), (0.5, '#ff8fc0'), (1, '#ffd0e4')]),
              '#6a0f3a', sw, rays='#c02a6a', notch=0.52)
    pectorals(s, fb, 0.3, 44, 24, 8, s.lin(0, 60, 0, 140, [(0, '#ff7fb6'), (1, '#ffc2dd')]), '#6a0f3a', 3.0, fr,
              rays='#c02a6a')
    s.smooth(fb.outline(), body_fill(s, fb, base, lite, deep), ol, sw)
    scale_marks(s, fb, 0.22, 0.92, '#ff5fa2', rows=8, op=0.55, sw=2.2)
    # The parrot beak: a pale plate over the nose.
    s.smooth([fb.p(0.0, 0), fb.p(0.06, 0.7), fb.p(0.11, 0.55), fb.p(0.12, 0), fb.p(0.11, -0.55), fb.p(0.06, -0.7)],
             '#e8fff6', ol, 2.4)
    s.line(*fb.p(0.015, 0), *fb.p(0.1, 0), ol, 2)
    # Pink cheek markings.
    for side in (-1, 1):
        s.smooth([fb.p(0.15, side * 0.35), fb.p(0.2, side * 0.85), fb.p(0.26, side * 0.55)], '#ff5fa2', op=0.75)
    spine_highlight(s, fb, op=0.3)
    fish_eyes(s, fb, 0.17, 11, '#6a2a00', f=0.7)
    return W, H


def fish_lion(s, fr):
    W, H = 250, 290
    fb = FishBody(W / 2, 24, 190, 42, 12, widest=0.38, round_=0.55, amp=8, phase=fr * math.pi / 2 + 0.9)
    ol, sw = '#4a0808', 3.6
    base, lite, deep = '#ff4e3a', '#ffb0a0', '#b81c14'
    draw_tail(s, fb, 'fan', 52, 38, s.lin(0, 210, 0, 270, [(0, '#ffe7df'), (1, '#ff9a86')]), ol, sw, rays='#c42a1c')
    # The lionfish's great striped fans, drawn as separate spines.
    ph = fr * math.pi / 2
    for side in (-1, 1):
        root = fb.p(0.34, side * 0.7)
        for i in range(7):
            a = math.radians(-25 + i * 22 + 8 * math.sin(ph + (0 if side > 0 else math.pi)))
            L = 78 - abs(i - 3) * 7
            tip = (root[0] + side * L * math.cos(a), root[1] + L * math.sin(a))
            mid1 = (root[0] + side * (L * 0.5) * math.cos(a - 0.12), root[1] + (L * 0.5) * math.sin(a - 0.12))
            mid2 = (root[0] + side * (L * 0.5) * math.cos(a + 0.12), root[1] + (L * 0.5) * math.sin(a + 0.12))
            s.smooth([root, mid1, tip, mid2], '#ffd8cc', ol, 2.2, sharp=(0, 2), op=0.92)
            for k in range(1, 4):
                q = k / 4.0
                s.circle(root[0] + side * L * q * math.cos(a), root[1] + L * q * math.sin(a), 3.0, '#d8281a')
    s.smooth(fb.outline(), body_fill(s, fb, base, lite, deep), ol, sw)
    for i in range(7):
        t = 0.12 + i * 0.12
        s.smooth(fb.band(t, t + 0.055, curve=0.07), '#fff2ea', op=0.95)
    # Dorsal spines along the back.
    for i in range(9):
        t = 0.2 + i * 0.07
        x, y = fb.p(t, 0)
        s.line(x, y - 2, x + (i - 4) * 0.6, y - 16, '#fff2ea', 2.4)
        s.line(x, y - 2, x + (i - 4) * 0.6, y - 16, ol, 1.0, op=0.5)
    spine_highlight(s, fb, op=0.25)
    fish_eyes(s, fb, 0.12, 10, '#8a3000', f=0.72)
    mouth_smile(s, fb, 7, ol)
    return W, H


def fish_marlin(s, fr):
    W, H = 170, 340
    fb = FishBody(W / 2, 70, 196, 40, 9, widest=0.36, round_=0.75, amp=9, phase=fr * math.pi / 2 + 1.7)
    ol, sw = '#061c4a', 3.4
    base, lite, deep = '#1e63d6', '#7fc0ff', '#0b2f82'
    draw_tail(s, fb, 'lunate', 66, 56, s.lin(0, 260, 0, 330, [(0, '#1e63d6'), (1, '#0b2f82')]), ol, sw, notch=0.45)
    pectorals(s, fb, 0.28, 46, 14, 16, '#2c7ff0', ol, 3.0, fr, flap=0.2, rays='#0b2f82')
    # The bill reaches well beyond the nose.
    nose = fb.p(0.0, 0)
    s.poly([(nose[0] - 4, nose[1] + 6), (nose[0] + fb.bend(10) * 0 - 0.5, 8), (nose[0] + 4, nose[1] + 6)], '#9fb8d6', ol, 2.4)
    s.smooth(fb.outline(), body_fill(s, fb, base, lite, deep), ol, sw)
    # Silver flanks and the electric bars.
    s.smooth(fb.stripe(0.1, 0.95, 0.55, 0.92), '#dff1ff', op=0.7)
    s.smooth(fb.stripe(0.1, 0.95, -0.92, -0.55), '#dff1ff', op=0.7)
    for i in range(8):
        t = 0.25 + i * 0.085
        s.smooth(fb.band(t, t + 0.025, curve=0.05, inset=0.9), '#8fe8ff', op=0.8)
    # The tall sail folded along the back.
    s.smooth(fb.stripe(0.14, 0.75, -0.14, 0.14), s.lin(0, 90, 0, 230, [(0, '#123a9a'), (1, '#1e63d6')]), ol, 2.0)
    spine_highlight(s, fb, op=0.28)
    fish_eyes(s, fb, 0.1, 9.5, '#0a2a66', f=0.68)
    return W, H


def fish_koi(s, fr):
    W, H = 210, 330
    fb = FishBody(W / 2, 20, 200, 46, 11, widest=0.36, round_=0.6, amp=11, phase=fr * math.pi / 2 + 2.5, waves=2.0)
    ol, sw = '#6a3a00', 3.6
    base, lite, deep = '#ffc21f', '#fff1a6', '#e08a00'
    # Long flowing veil tail and fins.
    draw_tail(s, fb, 'fan', 96, 58, s.lin(0, 220, 0, 320, [(0, '#ffd24a', 0.95), (0.6, '#fff0b0', 0.8), (1, '#ffffff', 0.6)]),
              ol, 2.8, rays='#d89000')
    pectorals(s, fb, 0.27, 54, 30, 14, s.lin(0, 60, 0, 160, [(0, '#ffd24a', 0.95), (1, '#fff4cc', 0.75)]), ol, 2.6, fr,
              rays='#d89000')
    pectorals(s, fb, 0.66, 34, 22, 10, s.lin(0, 130, 0, 230, [(0, '#ffd24a', 0.9), (1, '#fff4cc', 0.7)]), ol, 2.4,
              (fr + 2) % 4, rays='#d89000')
    s.smooth(fb.outline(), body_fill(s, fb, base, lite, deep), ol, sw)
    # Red-orange patches, a different pattern on each side.
    rng = random.Random(77)
    for (t, f, r) in ((0.2, -0.3, 16), (0.42, 0.35, 20), (0.6, -0.25, 15), (0.8, 0.2, 11), (0.32, -0.05, 10)):
        x, y = fb.p(t, f)
        pts = [(x + r * (0.75 + 0.35 * rng.random()) * math.cos(a), y + r * (0.75 + 0.35 * rng.random()) * math.sin(a))
               for a in [2 * math.pi * i / 9 for i in range(9)]]
        s.smooth(pts, '#ff3b1a', op=0.85)
    scale_marks(s, fb, 0.2, 0.95, '#b86a00', rows=9, op=0.35, sw=1.8)
    spine_highlight(s, fb, op=0.34)
    # Barbels at the mouth.
    for side in (-1, 1):
        x, y = fb.p(0.04, side * 0.45)
        s.path('M%s %s Q%s %s %s %s' % (n(x), n(y), n(x + side * 14), n(y - 2), n(x + side * 20), n(y + 12)), None, ol, 2.2)
    fish_eyes(s, fb, 0.12, 10.5, '#1a1a1a', f=0.72)
    return W, H


FISH_KINDS = [
    ('SmallFish01', fish_clown), ('SmallFish02', fish_tang), ('SmallFish03', fish_butterfly),
    ('SmallFish04', fish_gramma), ('MidFish01', fish_parrot), ('MidFish02', fish_lion), ('MidFish03', fish_marlin),
    ('MidFish04', fish_koi),
]


def draw():
    for name, fn in FISH_KINDS:
        draw_fish_set(name, fn)
