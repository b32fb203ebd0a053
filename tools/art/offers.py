"""The offer dialogs' pictures (UI): their panel, the treasure chest brimming with coins and gems,
the offline chest sleeping under a moon, the unlit star slot of the rating and the cooldown bar's
clock."""

from .common import Svg, emit, path_poly, star_pts
from .flat import el, head, lg
from .panels import framed
from .pieces import coin_shape, gem_shape

OUTLINE = '#3a1a06'


def svg(name, w, h, body, defs=()):
    emit('UI', name, head(w, h) + '<defs>\n' + ''.join(d + '\n' for d in defs) + '</defs>\n'
         + ''.join(line + '\n' for line in body) + '</svg>\n')


def chest(s, w, lid_open):
    """A wooden chest with gold bands, centred in a picture w wide; its body spans y 150..320."""
    x0, x1 = w * 0.14, w * 0.86
    wood = s.lin(0, 150, 0, 320, [(0, '#c4742e'), (1, '#6a3410')])
    s.rect(x0, 150, x1 - x0, 170, wood, OUTLINE, 7, rx=18)
    for i in (1, 2, 3):
        x = x0 + (x1 - x0) * i / 4
        s.line(x, 158, x, 312, '#5a2a0a', 4, op=0.55)
    metal = s.lin(0, 0, w, 0, [(0, '#b87a00'), (0.5, '#ffe27a'), (1, '#b87a00')])
    if lid_open:
        # Gold and gems heaped above the rim, the lid tipped back behind them.
        s.path(f'M{x0 - 6} 152 Q{w / 2} 20 {x1 + 6} 152 L{x1 - 10} 96 Q{w / 2} -10 {x0 + 10} 96 Z',
               s.lin(0, 20, 0, 152, [(0, '#e0924a'), (1, '#8a4418')]), OUTLINE, 7)
        heap = ((0.26, 140, 26), (0.38, 126, 28), (0.5, 118, 30), (0.62, 126, 28), (0.74, 140, 26), (0.44, 100, 24),
                (0.58, 98, 24))
        for fx, y, r in heap:
            coin_shape(s, w * fx, y, r, mark=False)
        gem_shape(s, w * 0.5, 80, 26, '#ff3d7a')
        gem_shape(s, w * 0.33, 100, 18, '#3fd8ff')
        gem_shape(s, w * 0.68, 104, 18, '#7aff5a')
    else:
        s.path(f'M{x0 - 6} 156 Q{w / 2} 60 {x1 + 6} 156 Z', s.lin(0, 60, 0, 156, [(0, '#e0924a'), (1, '#8a4418')]),
               OUTLINE, 7)
    for x in (x0 + 26, x1 - 26):
        s.rect(x - 14, 146, 28, 176, metal, OUTLINE, 4, rx=5)
    s.rect(x0 - 6, 144, x1 - x0 + 12, 24, metal, OUTLINE, 5, rx=8)
    s.rect(w / 2 - 30, 180, 60, 66, metal, OUTLINE, 5, rx=10)
    s.circle(w / 2, 206, 9, OUTLINE)
    s.rect(w / 2 - 4, 208, 8, 20, OUTLINE)


def treasure_chest():
    w, h = 440, 340
    s = Svg(w, h)
    s.glow(w / 2, 150, 170, '#fff27a', 0.5)
    chest(s, w, True)
    for (x, y, r) in ((60, 60, 16), (392, 76, 13), (410, 250, 10), (30, 250, 9)):
        s.smooth(star_pts(x, y, r, r * 0.25, 4), '#ffffff', tension=0.3)
    emit('UI', 'Offer_Chest', s)


def offline_chest():
    # Closed, with a few coins that fell out in front and a crescent moon: earned while asleep.
    w, h = 440, 340
    s = Svg(w, h)
    s.glow(w / 2, 190, 170, '#9fd8ff', 0.45)
    moon = s.lin(0, 10, 0, 110, [(0, '#fff6c0'), (1, '#ffd24a')])
    s.path('M360 14 A52 52 0 1 0 412 100 A40 40 0 1 1 360 14 Z', moon, '#a86a00', 4)
    chest(s, w, False)
    for (x, y, r) in ((90, 318, 22), (130, 326, 20), (330, 320, 22), (300, 328, 18)):
        coin_shape(s, x, y, r, mark=False)
    for (x, y, r) in ((52, 70, 12), (300, 40, 9), (414, 170, 9)):
        s.smooth(star_pts(x, y, r, r * 0.25, 4), '#ffffff', tension=0.3)
    emit('UI', 'Offer_OfflineChest', s)


def empty_star():
    """The unlit star the rating shows under each lit one: same outline as Star_Gold."""
    cx, cy = 70, 72
    outer = star_pts(cx, cy, 62, 28, 5)
    svg('Star_Empty', 140, 140, [
        el('path', d=path_poly([(x, y + 6) for x, y in outer]), fill='#0b2a4d', fill_opacity=0.35),
        el('path', d=path_poly(outer), fill='url(#g)', stroke='#2d5f93', stroke_width=6, stroke_linejoin='round'),
    ], [lg('g', 10, 134, [(0, '#c9dcef'), (100, '#8fb0d2')])])


def clock():
    """A small stopwatch beside the cooldown bar and the boost's duration."""
    svg('Offer_Clock', 100, 100, [
        el('rect', x=42, y=4, width=16, height=14, rx=4, fill='#ffd24a', stroke='#7a4a00', stroke_width=4),
        el('circle', cx=50, cy=56, r=38, fill='url(#g)', stroke='#7a4a00', stroke_width=6),
        el('circle', cx=50, cy=56, r=28, fill='#ffffff'),
        el('path', d='M50 56 V36 M50 56 L64 64', fill='none', stroke='#1d3f66', stroke_width=6,
           stroke_linecap='round'),
    ], [lg('g', 18, 94, [(0, '#ffe07a'), (100, '#f29b1d')])])


def draw():
    treasure_chest()
    offline_chest()
    empty_star()
    clock()
    # the offer dialogs' blue panel, with a pale well for the picture and its texts
    framed('Offer_Panel', 860, 900, 46, 130, 500, 28)
