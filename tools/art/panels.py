"""The shop, sale and tip panels and the shop's parts (UI): shop and sale panels, shop rows and
their picture frame, title ribbon, buttons, badge, close button, bar, lock, video mark, the row's
light sweep, and the tip toast's glass plate."""

from .common import emit
from .flat import el, head, lg, rg

WHITE = '#ffffff'


def picture(name, w, h, body, grad=None):
    """One line per entry of body, after the single gradient (id g) if there is one."""
    defs = '<defs>%s</defs>\n' % grad if grad else ''
    emit('UI', name, head(w, h) + defs + ''.join(line + '\n' for line in body) + '</svg>\n')


def raised(w, h, sw, rx, rim, shadow=None, drop=6):
    """A rounded slab filled with gradient g, rimmed sw wide, over its own shadow dropped by drop."""
    body = []
    if shadow:
        body.append(el('rect', x=sw / 2, y=sw / 2 + drop, width=w - sw, height=h - sw - drop, rx=rx, fill=shadow))
    body.append(el('rect', x=sw / 2, y=sw / 2, width=w - sw, height=h - sw - drop, rx=rx, fill='url(#g)', stroke=rim,
                   stroke_width=sw))
    return body


def shine(w, x, y, h, rx):
    """The soft highlight across a slab's top, centred."""
    return el('rect', x=x, y=y, width=w - 2 * x, height=h, rx=rx, fill=WHITE, opacity=0.22)


def vertical(h, top, bottom):
    return lg('g', 0, h, [(0, top), (100, bottom)])


def framed(name, w, h, rx, well_y, well_h, well_rx):
    """A blue dialog panel with a pale well for its content."""
    body = raised(w, h, 10, rx, '#16406f', '#123a66')
    body.append(el('rect', x=40, y=well_y, width=w - 80, height=well_h, rx=well_rx, fill='#dff1ff', stroke='#1d5590',
                   stroke_width=6))
    picture(name, w, h, body, vertical(h, '#4fa3e0', '#2a6bb8'))


# name, top, bottom, rim, shadow; the grey one is the disabled state and has no shine
SHOP_BUTTONS = [
    ('Blue', '#7fd3ff', '#2f8fe0', '#1b5a9e', '#164c85'),
    ('Green', '#8ee35a', '#3fae2a', '#21701a', '#1d5e16'),
    ('Orange', '#ffc35a', '#f07d1d', '#a64c00', '#8c4000'),
    ('Grey', '#d8d2c8', '#aaa295', '#7b7468', '#6b645a'),
]


def shop_buttons():
    for colour, top, bottom, rim, shadow in SHOP_BUTTONS:
        body = raised(250, 100, 6, 30, rim, shadow)
        if colour != 'Grey':
            body.append(shine(250, 14, 12, 28, 22))
        picture('Shop_Btn' + colour, 250, 100, body, vertical(100, top, bottom))


def shop_parts():
    picture('Shop_Row', 900, 270, raised(900, 270, 6, 28, '#c9a877', '#b8976a'), vertical(270, '#fffaf0', '#f3e6cc'))
    picture('Shop_RowPicture', 220, 230,
            [el('rect', x=4, y=4, width=212, height=222, rx=26, fill='url(#g)', stroke='#2f74b5', stroke_width=6)],
            rg('g', 110, 100, 150, [(0, '#bfe6ff'), (100, '#5aa8e6')]))
    picture('Shop_Title', 620, 120, raised(620, 120, 8, 56, '#9a5a00', '#8a4d00') + [shine(620, 16, 14, 33, 48)],
            vertical(120, '#ffd75a', '#f29b1d'))
    picture('Shop_Badge', 120, 60,
            [el('rect', x=3, y=3, width=114, height=54, rx=27, fill='url(#g)', stroke=WHITE, stroke_width=5)],
            vertical(60, '#ff6b6b', '#d42a2a'))
    # progress bar: a white fill the game tints, in a sunken track
    picture('Shop_Bar', 352, 22, [el('rect', x=0, y=0, width=352, height=22, rx=11, fill=WHITE),
                                  el('rect', x=6, y=3, width=340, height=6, rx=3, fill=WHITE, opacity=0.5)])
    picture('Shop_BarBG', 360, 30, raised(360, 30, 4, 15, '#4a3b2e', drop=0), vertical(30, '#6b5a48', '#857160'))
    # the light that sweeps across a row: a white band fading out to both sides
    picture('Shop_Light', 90, 270, [el('rect', x=0, y=0, width=90, height=270, fill='url(#g)')],
            lg('g', 0, 0, [(0, WHITE, 0), (50, WHITE, 0.8), (100, WHITE, 0)], x2=90))


def close_button():
    cx, cy, r, arm = 55, 53, 49, 19
    cross = f'M{cx - arm} {cy - arm} L{cx + arm} {cy + arm} M{cx + arm} {cy - arm} L{cx - arm} {cy + arm}'
    picture('Shop_Close', 110, 110, [
        el('circle', cx=cx, cy=cy + 5, r=r, fill='#7d1410'),
        el('circle', cx=cx, cy=cy, r=r, fill='url(#g)', stroke='#7d1410', stroke_width=6),
        el('path', d=cross, stroke=WHITE, stroke_width=13, stroke_linecap='round'),
    ], vertical(110, '#ff8a7a', '#d8332a'))


def marks():
    picture('Shop_Lock', 96, 110, [
        el('path', d='M24 48 V34 a24 24 0 0 1 48 0 V48', fill='none', stroke='#8a8f9c', stroke_width=12),
        el('rect', x=8, y=44, width=80, height=62, rx=14, fill='url(#g)', stroke='#8a5a00', stroke_width=5),
        el('circle', cx=48, cy=70, r=9, fill='#6b4300') + el('rect', x=44, y=72, width=8, height=20, rx=3, fill='#6b4300'),
    ], lg('g', 40, 108, [(0, '#ffe07a'), (100, '#e0a020')]))
    # "watch a video": a screen with a play triangle
    picture('Shop_Video', 64, 48, [
        el('rect', x=3, y=3, width=58, height=42, rx=10, fill=WHITE, stroke='#a64c00', stroke_width=4),
        el('path', d='M25 13 L43 24 L25 35 Z', fill='#f07d1d'),
    ])


def tip_panel():
    w, h = 820, 160
    fill = lg('fill', 6, 154, [(0, '#1d2b44', 0.92), (100, '#0b1424', 0.92)])
    rim = lg('rim', 6, 154, [(0, '#9fd4ff', 0.85), (100, '#3a6ea8', 0.6)])
    body = [
        el('rect', x=8, y=12, width=804, height=144, rx=58, ry=58, fill='#000000', fill_opacity=0.28),
        el('rect', x=6, y=6, width=808, height=144, rx=56, ry=56, fill='url(#fill)', stroke='url(#rim)', stroke_width=4),
        el('rect', x=30, y=14, width=760, height=40, rx=20, ry=20, fill=WHITE, fill_opacity=0.07),
    ]
    emit('UI', 'TipPanel', head(w, h) + '<!-- the toast\'s panel: a rounded dark glass plate with a soft rim -->\n'
         + '<defs>\n' + fill + '\n' + rim + '\n</defs>\n' + ''.join(line + '\n' for line in body) + '</svg>\n')


def draw():
    framed('Shop_Panel', 980, 1560, 48, 260, 1250, 30)
    framed('Sale_Panel', 820, 720, 44, 150, 330, 26)
    shop_buttons()
    shop_parts()
    close_button()
    marks()
    tip_panel()
