"""The level and boss banners' pictures (UI): the reward plate, the level ribbons (gold for a
passed level, blue for a new one), the gold star, the light rays behind a reward, the boss
warning banner with its hazard stripes and the warning sign."""

import math

from .common import emit, path_poly, star_pts
from .flat import el, head, lg, rg

WHITE = '#ffffff'


def svg(name, w, h, body, defs=()):
    emit('UI', name, head(w, h) + '<defs>\n' + ''.join(d + '\n' for d in defs) + '</defs>\n'
         + ''.join(line + '\n' for line in body) + '</svg>\n')


def reward_plate():
    """A dark glass plate with a gold rim; the coin and the amount sit on it."""
    w, h = 600, 150
    svg('Reward_Plate', w, h, [
        el('rect', x=8, y=16, width=w - 16, height=h - 20, rx=60, fill='#000000', fill_opacity=0.3),
        el('rect', x=8, y=8, width=w - 16, height=h - 24, rx=60, fill='url(#fill)', stroke='url(#rim)', stroke_width=8),
        el('rect', x=40, y=18, width=w - 80, height=34, rx=17, fill=WHITE, fill_opacity=0.1),
    ], [lg('fill', 8, h - 16, [(0, '#24406e'), (100, '#0e1d3a')]),
        lg('rim', 8, h - 16, [(0, '#ffe58a'), (50, '#f2b22e'), (100, '#a86a00')])])


def ribbon(name, top, bottom, rim, tail, fold):
    """A banner band with folded, notched tails behind both ends."""
    w, h = 960, 220
    band_y, band_h = 40, 130
    tails = []
    for side in (-1, 1):
        # the tail: from under the band's end outwards, notched at its outer end
        x0 = w / 2 + side * 330
        x1 = w / 2 + side * 475
        y0, y1 = band_y + 40, band_y + band_h + 40
        notch = w / 2 + side * 430
        tails.append(el('path', d=path_poly([(x0, y0), (x1, y0), (notch, (y0 + y1) / 2), (x1, y1), (x0, y1)]),
                        fill=tail, stroke=rim, stroke_width=5, stroke_linejoin='round'))
        # the fold: a dark triangle where the band turns under into the tail
        xe = w / 2 + side * 380
        tails.append(el('path', d=path_poly([(xe, band_y + band_h), (xe, band_y + band_h + 40),
                                             (xe - side * 50, band_y + band_h)]), fill=fold))
    band = 'M90 {t} Q480 {tq} 870 {t} L870 {b} Q480 {bq} 90 {b} Z'.format(
        t=band_y, tq=band_y - 30, b=band_y + band_h, bq=band_y + band_h - 30)
    shine = 'M120 {t} Q480 {tq} 840 {t} L840 {b} Q480 {bq} 120 {b} Z'.format(
        t=band_y + 14, tq=band_y - 14, b=band_y + 44, bq=band_y + 16)
    svg(name, w, h, tails + [
        el('path', d=band, fill='#000000', fill_opacity=0.25, transform='translate(0 8)'),
        el('path', d=band, fill='url(#g)', stroke=rim, stroke_width=7, stroke_linejoin='round'),
        el('path', d=shine, fill=WHITE, fill_opacity=0.25),
    ], [lg('g', band_y - 30, band_y + band_h, [(0, top), (100, bottom)])])


def star():
    cx, cy = 70, 72
    outer = star_pts(cx, cy, 62, 28, 5)
    inner = star_pts(cx, cy - 4, 40, 18, 5)
    svg('Star_Gold', 140, 140, [
        el('path', d=path_poly([(x, y + 6) for x, y in outer]), fill='#7a4a00', fill_opacity=0.5),
        el('path', d=path_poly(outer), fill='url(#g)', stroke='#a86a00', stroke_width=6, stroke_linejoin='round'),
        el('path', d=path_poly(inner), fill='#fff6c0', fill_opacity=0.45),
    ], [lg('g', 10, 134, [(0, '#fff3a0'), (45, '#ffc83a'), (100, '#f08a00')])])


def rays():
    """Soft light rays from the centre, fading out: turned slowly behind a reward."""
    size, count = 720, 16
    c = size / 2
    body = []
    for i in range(count):
        a = 2 * math.pi * i / count
        half = math.pi / count * 0.55
        pts = [(c, c), (c + c * math.cos(a - half), c + c * math.sin(a - half)),
               (c + c * math.cos(a + half), c + c * math.sin(a + half))]
        body.append(el('path', d=path_poly(pts), fill='url(#g)'))
    svg('Light_Rays', size, size, body, [rg('g', c, c, c, [(0, '#fffbe0', 0.9), (55, '#ffe58a', 0.35), (100, '#ffe58a', 0)])])


def boss_banner():
    """A red warning band edged with black and yellow hazard stripes."""
    w, h = 1080, 300
    stripe_h, step = 34, 60
    body = [el('rect', x=0, y=0, width=w, height=h, fill='url(#g)')]
    for y in (0, h - stripe_h):
        body.append(el('rect', x=0, y=y, width=w, height=stripe_h, fill='#ffcc1a'))
        x = -step
        while x < w + step:
            d = path_poly([(x, y + stripe_h), (x + step / 2, y), (x + step, y), (x + step / 2, y + stripe_h)])
            body.append(el('path', d=d, fill='#1c1208'))
            x += step
        body.append(el('rect', x=0, y=y + (stripe_h if y == 0 else -4), width=w, height=4, fill='#4a0a06'))
    body.append(el('rect', x=0, y=stripe_h + 10, width=w, height=40, fill=WHITE, fill_opacity=0.12))
    svg('Boss_WarningBand', w, h, body, [lg('g', 0, h, [(0, '#e8322a'), (50, '#a8140f'), (100, '#5e0906')])])


def warning_sign():
    """A rounded yellow triangle with an exclamation mark."""
    w, h = 200, 180
    tri = 'M100 14 Q110 14 116 24 L190 150 Q196 166 178 166 L22 166 Q4 166 10 150 L84 24 Q90 14 100 14 Z'
    svg('Boss_Warning', w, h, [
        el('path', d=tri, fill='#000000', fill_opacity=0.3, transform='translate(0 8)'),
        el('path', d=tri, fill='url(#g)', stroke='#5e0906', stroke_width=8, stroke_linejoin='round'),
        el('rect', x=88, y=56, width=24, height=62, rx=12, fill='#2a0c06'),
        el('circle', cx=100, cy=140, r=13, fill='#2a0c06'),
    ], [lg('g', 14, 166, [(0, '#fff07a'), (100, '#ffb31a')])])


def boss_glow():
    """A red halo behind the boss's picture."""
    s = 640
    svg('Boss_Glow', s, s, [el('circle', cx=s / 2, cy=s / 2, r=s / 2, fill='url(#g)')],
        [rg('g', s / 2, s / 2, s / 2, [(0, '#ff5a3a', 0.85), (40, '#e8322a', 0.5), (100, '#a8140f', 0)])])


def draw():
    reward_plate()
    ribbon('Ribbon_Gold', '#ffe27a', '#f29b1d', '#8a4d00', '#d9771a', '#7a3f00')
    ribbon('Ribbon_Blue', '#8fdcff', '#2f8fe0', '#164c85', '#2a70c0', '#0f3a6e')
    star()
    rays()
    boss_banner()
    warning_sign()
    boss_glow()

