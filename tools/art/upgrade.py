"""The upgrade screen and its skill dialog (UI): the screen's panel and rows, the tab buttons in
their two states, the red notification dot, the grey lock cover over a row's button and the
dialog's panel with its value plate."""

from .flat import el, lg
from .panels import WHITE, framed, picture, raised, shine, vertical


def tabs():
    # on: a gold tab joined to the panel below it; off: a darker blue tab sunk behind it
    picture('Upgrade_TabOn', 300, 120, raised(300, 120, 7, 30, '#9a5a00', '#8a4d00') + [shine(300, 16, 12, 30, 22)],
            vertical(120, '#ffd75a', '#f29b1d'))
    picture('Upgrade_TabOff', 300, 120, raised(300, 120, 7, 30, '#16406f', '#123a66'),
            vertical(120, '#5b8fc4', '#356aa3'))


def dot():
    # a red dot with a white exclamation mark: something on this tab or row can be bought
    picture('Upgrade_Dot', 64, 64, [
        el('circle', cx=32, cy=34, r=28, fill='#7d1410'),
        el('circle', cx=32, cy=31, r=28, fill='url(#g)', stroke=WHITE, stroke_width=5),
        el('rect', x=28, y=14, width=8, height=22, rx=4, fill=WHITE),
        el('circle', cx=32, cy=44, r=5, fill=WHITE),
    ], vertical(64, '#ff6b5a', '#d4221c'))


def rows():
    # a pale row plate with a blue rim; the icon sits in a round well on its left
    body = raised(900, 250, 6, 28, '#2f74b5', '#245f96')
    body.append(el('circle', cx=125, cy=119, r=92, fill='#cfe8ff', stroke='#2f74b5', stroke_width=5))
    picture('Upgrade_Row', 900, 250, body, vertical(250, '#ffffff', '#e3f1ff'))
    # the compact row of the skill tab, seven to a page
    body = raised(900, 160, 6, 24, '#2f74b5', '#245f96')
    body.append(el('circle', cx=86, cy=76, r=64, fill='#cfe8ff', stroke='#2f74b5', stroke_width=5))
    picture('Upgrade_RowSmall', 900, 160, body, vertical(160, '#ffffff', '#e3f1ff'))
    # the tall row of the tools tab, with room for the duration and size lines
    body = raised(900, 350, 6, 30, '#2f74b5', '#245f96')
    body.append(el('circle', cx=115, cy=135, r=95, fill='#cfe8ff', stroke='#2f74b5', stroke_width=5))
    picture('Upgrade_RowTall', 900, 350, body, vertical(350, '#ffffff', '#e3f1ff'))
    # the dark glass over the icon of a tool that is still locked
    picture('Upgrade_IconCover', 150, 150, [el('circle', cx=75, cy=75, r=73, fill='#23324a', fill_opacity=0.62)])
    # the cover over a button that cannot be bought now: grey glass with a darker rim
    picture('Upgrade_Cover', 280, 130, [
        el('rect', x=3, y=3, width=274, height=124, rx=30, fill='url(#g)', stroke='#5d6675', stroke_width=5),
    ], lg('g', 0, 130, [(0, '#aab2bf'), (100, '#7f8898')]))
    # the dialog's plate with the current and next level, which punches when a level is bought
    picture('Upgrade_InfoPlate', 720, 230, raised(720, 230, 6, 34, '#2f74b5', '#245f96') + [shine(720, 18, 12, 40, 28)],
            vertical(230, '#ffffff', '#cfe6ff'))
    # the plate behind the values in a row (current -> next)
    picture('Upgrade_ValuePlate', 420, 70, [
        el('rect', x=2, y=2, width=416, height=66, rx=33, fill='#1d5590', fill_opacity=0.14),
    ])


def draw():
    framed('Upgrade_Panel', 1000, 1560, 48, 395, 1135, 30)
    framed('Upgrade_Dialog', 860, 1000, 46, 330, 440, 28)
    tabs()
    dot()
    rows()
