"""The four chapter backdrops (Scene/Background1..4, 1080 x 1920)."""

import math
import random

from .common import Svg, dark, emit
from .seabed import (BED_RAISE, BH, BW, anemone, brain_coral, branch_coral, bubble_column, caustics, fan_coral,
                     glow_plant, jelly, kelp, light_rays, mushroom_coral, plankton, ridge, rock, ruins, sand,
                     seabed_litter, seaweed, shell, starfish, surface_shimmer, tube_sponges, vent, vignette, water,
                     whale_silhouette)


def backdrop_reef():
    """Chapter one: a sunny shallow reef."""
    s = Svg(BW, BH)
    rng = random.Random(101)
    water(s, [(0, '#8ff7f2'), (0.18, '#3fd3e6'), (0.45, '#1aa3d6'), (0.7, '#1580c2'), (1, '#0f5fa0')])
    s.rect(0, 0, BW, BH, s.rad(300, -40, 700, [(0, '#ffffff', 0.55), (0.5, '#e6fffb', 0.18), (1, '#ffffff', 0)]))
    caustics(s, rng, 40, 520, '#ffffff', 0.16)
    light_rays(s, rng, 7, '#ffffff', 0.22, 1500)
    surface_shimmer(s, rng, '#ffffff', 0.55)
    plankton(s, rng, 90, 100, 1300, '#ffffff', 2.6, 0.45)
    # Far reef hills in the blue, then nearer ones.
    s.begin('translate(0 -%d)' % BED_RAISE)
    ridge(s, rng, 1180, 160, '#3a9ccf', step=70)
    ridge(s, rng, 1290, 130, '#2d86bd', step=55, jag=0.8)
    for x in (60, 260, 820, 990):
        branch_coral(s, rng, x, 1260, 200, '#4aa8d8', '#6cc0e6', depth=4, w=10)
    sand(s, rng, 1340, '#ffe6a8', '#c99a5a', '#b88a4a')
    # The reef proper along the seabed.
    rock(s, rng, 170, 1400, 190, 110, '#b07a9a', '#6e3a66', k=9)
    rock(s, rng, 900, 1410, 220, 120, '#8a8fb0', '#4a4e78')
    branch_coral(s, rng, 120, 1360, 330, '#ff6fa8', '#ffd0e4', depth=4, w=15)
    fan_coral(s, rng, 400, 1390, 170, '#ff8a3d')
    brain_coral(s, rng, 610, 1420, 120, '#ffb347')
    tube_sponges(s, rng, 790, 1380, '#9b5cff', 4, 170)
    branch_coral(s, rng, 980, 1350, 300, '#ffd23f', '#fff5b0', depth=4, w=14)
    anemone(s, rng, 300, 1440, 90, '#ff5f6d', '#ffe0e6')
    seaweed(s, rng, 520, 1400, 200, '#3fcf6a', 4)
    seaweed(s, rng, 1040, 1440, 170, '#35b85c', 3)
    seaweed(s, rng, 30, 1450, 160, '#3fcf6a', 3)
    starfish(s, 700, 1520, 40, '#ff6b4a', 0.3)
    starfish(s, 180, 1600, 34, '#ffb02e', -0.2)
    shell(s, 860, 1560, 30, '#ffc0d8')
    shell(s, 470, 1640, 26, '#fff0c0')
    for _ in range(40):
        x, y = rng.uniform(0, BW), rng.uniform(1460, 1900)
        s.ellipse(x, y, rng.uniform(4, 10), rng.uniform(3, 6), rng.choice(['#fff2cc', '#d8b27a', '#e8c890']), op=0.8)
    seabed_litter(s, rng, 1560, 2080, '#c8a27a', '#5fbf5a', '#ffd0e0')
    bubble_column(s, rng, 640, 1380, 9, 16)
    bubble_column(s, rng, 860, 1330, 6, 12)
    s.end()
    vignette(s, '#04325e', 0.35)
    emit('Scene', 'Background1', s)


def backdrop_kelp():
    """Chapter two: a green kelp forest with sunbeams between the stalks."""
    s = Svg(BW, BH)
    rng = random.Random(202)
    water(s, [(0, '#b8f5c8'), (0.16, '#5fd6a8'), (0.45, '#22a08c'), (0.75, '#147062'), (1, '#0b4a44')])
    s.rect(0, 0, BW, BH, s.rad(700, -60, 700, [(0, '#fffbd0', 0.5), (0.6, '#fffbd0', 0.12), (1, '#ffffff', 0)]))
    caustics(s, rng, 40, 440, '#f8ffe0', 0.13, 80)
    light_rays(s, rng, 6, '#fffbd8', 0.2, 1600, lean=-0.2)
    surface_shimmer(s, rng, '#f6ffe6', 0.45)
    # Far kelp, pale in the haze.
    for i in range(8):
        kelp(s, rng, 60 + i * 140 + rng.uniform(-30, 30), 1400, rng.uniform(900, 1250), '#4aa88a', 20, 50, leaves=True, op=0.45)
    plankton(s, rng, 80, 80, 1400, '#f0ffe0', 2.6, 0.45)
    s.begin('translate(0 -%d)' % BED_RAISE)
    ridge(s, rng, 1300, 120, '#1f7a66', step=60, jag=0.9)
    sand(s, rng, 1380, '#c9c08a', '#6d6a44', '#5a5a38')
    for (x, y, rx, ry) in ((150, 1450, 200, 150), (560, 1430, 170, 110), (950, 1470, 220, 160)):
        rock(s, rng, x, y, rx, ry, '#6f8a7a', '#34483e', lite='#a8c4ae')
    # Near kelp: tall, rich, leaning with the swell.
    for x, h in ((330, 1200), (760, 1150)):
        kelp(s, rng, x, 1480, h, '#a8892e', 24, 60, op=0.7)
    for x, h in ((40, 1560), (1040, 1600)):
        kelp(s, rng, x, 1500, h, '#c98a1e', 30, 70)
    for (x, y) in ((420, 1470), (620, 1520), (880, 1500)):
        for k in range(12):
            a = 2 * math.pi * k / 12
            s.line(x, y, x + 34 * math.cos(a), y - 6 + 30 * math.sin(a) * 0.8, '#4a1a5a', 3)
        s.circle(x, y, 22, s.rad(x - 6, y - 8, 26, [(0, '#b06ad0'), (1, '#4a1a5a')]))
    seaweed(s, rng, 200, 1500, 150, '#6cc24a', 4)
    seaweed(s, rng, 700, 1560, 130, '#8ad04a', 3)
    starfish(s, 520, 1640, 36, '#ff7a3a', 0.5)
    shell(s, 980, 1700, 26, '#f0e0c0')
    seabed_litter(s, rng, 1560, 2080, '#8a9a8a', '#7ac24a', '#f0e0c0')
    bubble_column(s, rng, 480, 1440, 8, 14)
    s.end()
    vignette(s, '#06302a', 0.4)
    emit('Scene', 'Background2', s)


def backdrop_deep():
    """Chapter three: the open deep blue, rock arches and a whale far off."""
    s = Svg(BW, BH)
    rng = random.Random(303)
    water(s, [(0, '#5fb8ff'), (0.2, '#2f84e0'), (0.5, '#1a56b8'), (0.78, '#0f337a'), (1, '#081c48')])
    s.rect(0, 0, BW, BH, s.rad(540, -80, 640, [(0, '#e6f6ff', 0.45), (1, '#ffffff', 0)]))
    light_rays(s, rng, 5, '#dff2ff', 0.16, 1300, lean=0.25)
    surface_shimmer(s, rng, '#e6f6ff', 0.35, rows=3)
    whale_silhouette(s, 560, 520, 380, '#123f8a', 0.55)
    for (x, y, r) in ((200, 380, 26), (880, 760, 20), (320, 940, 16)):
        jelly(s, x, y, r, '#9fd8ff', 0.45)
    plankton(s, rng, 110, 60, 1500, '#cfe8ff', 2.4, 0.4)
    s.begin('translate(0 -%d)' % BED_RAISE)
    ridge(s, rng, 1150, 300, '#1a4a9a', step=90, jag=0.6)
    # A stone arch in the middle distance.
    s.path('M40 1420 L60 980 Q120 860 260 860 Q400 870 430 1000 L450 1420 Z', '#173c80', op=0.8)
    s.path('M130 1420 L150 1060 Q200 960 270 960 Q340 970 360 1070 L370 1420 Z', '#1a56b8', op=0.9)
    ridge(s, rng, 1320, 160, '#123370', step=60, jag=0.9)
    sand(s, rng, 1410, '#6a7fa8', '#23304e', '#1a2440')
    for (x, y, rx, ry) in ((860, 1450, 240, 180), (120, 1480, 180, 120)):
        rock(s, rng, x, y, rx, ry, '#44568a', '#1d2748', lite='#7088c0')
    fan_coral(s, rng, 860, 1300, 200, '#ff4a6a')
    fan_coral(s, rng, 300, 1450, 150, '#ff8a5a')
    tube_sponges(s, rng, 560, 1460, '#ff9a3a', 3, 150)
    branch_coral(s, rng, 1010, 1480, 260, '#ffe08a', '#fff6d0', depth=4, w=12)
    anemone(s, rng, 680, 1500, 80, '#c07aff', '#f0d8ff')
    seaweed(s, rng, 440, 1500, 140, '#3a9a8a', 3)
    starfish(s, 200, 1620, 34, '#ff5a8a', 0.1)
    seabed_litter(s, rng, 1580, 2080, '#5a6a9a', '#3a9a8a', '#c8d8ff')
    bubble_column(s, rng, 760, 1440, 7, 12)
    s.end()
    vignette(s, '#020d2a', 0.5)
    emit('Scene', 'Background3', s)


def backdrop_abyss():
    """Chapter four: the abyss, lit only by living lights and the vents."""
    s = Svg(BW, BH)
    rng = random.Random(404)
    water(s, [(0, '#2a3d8a'), (0.2, '#1a2466'), (0.5, '#10164a'), (0.8, '#0a0c2c'), (1, '#05060f')])
    light_rays(s, rng, 3, '#8fa8ff', 0.1, 1100, x0=200, x1=900, lean=0.15)
    plankton(s, rng, 160, 0, 1700, '#7ff6ff', 2.8, 0.55)
    plankton(s, rng, 60, 0, 1700, '#ff7ae0', 2.4, 0.5)
    for (x, y, r, c) in ((180, 460, 22, '#ff7ae0'), (900, 300, 28, '#7ff6ff'), (760, 880, 18, '#b48aff')):
        jelly(s, x, y, r, c, 0.55)
    # Distant angler lights in the dark.
    for (x, y) in ((120, 820), (980, 640), (610, 1050)):
        s.glow(x, y, 40, '#fff27a', 0.4)
        s.circle(x, y, 4, '#fffbd0')
    s.begin('translate(0 -%d)' % BED_RAISE)
    ruins(s, 620, 1300, '#141a44', 0.9)
    ridge(s, rng, 1250, 220, '#0e1236', step=80, jag=1.0)
    vent(s, rng, 250, 1380, 160, '#3a2a30', '#6a5a8a')
    vent(s, rng, 930, 1420, 120, '#3a2a30', '#6a5a8a')
    ridge(s, rng, 1400, 100, '#0a0c26', step=50, jag=1.2)
    sand(s, rng, 1460, '#2a2440', '#08070f', '#3a3050')
    for (x, c, g) in ((120, '#3affd8', '#3affd8'), (420, '#ff5ae0', '#ff5ae0'), (700, '#7ff6ff', '#7ff6ff'),
                      (1000, '#b48aff', '#b48aff')):
        glow_plant(s, rng, x, 1520 + 30 * rng.random(), 180, dark(c, 0.4), g)
    for (x, y, r) in ((560, 1560, 60), (300, 1620, 44), (860, 1600, 52)):
        mushroom_coral(s, x, y, r, '#3a2a7a', '#7ff6ff')
    for _ in range(30):
        x, y = rng.uniform(0, BW), rng.uniform(1500, 1900)
        s.circle(x, y, rng.uniform(2, 4), rng.choice(['#7ff6ff', '#ff7ae0', '#b48aff']), op=0.7)
    bubble_column(s, rng, 250, 1200, 8, 12, op=0.4)
    s.end()
    vignette(s, '#000000', 0.55)
    emit('Scene', 'Background4', s)


def draw():
    backdrop_reef()
    backdrop_kelp()
    backdrop_deep()
    backdrop_abyss()
