"""The settings dialog (UI): its panel, the row plates, the on/off switch, the row icons (music,
sound, vibration, language, number format), the language list's panel and its check mark."""

from .common import emit
from .flat import head, lg, rg
from .panels import framed


def svg(name, w, h, body, defs=''):
    emit('UI', name, head(w, h) + '<defs>\n' + (defs + '\n' if defs else '') + '</defs>\n' + body + '\n</svg>\n')


def row():
    # A pale plate per setting; the icon sits in the round badge at its left end.
    svg('Setting_Row', 720, 130,
        '<rect x="4" y="8" width="712" height="118" rx="30" fill="#000" fill-opacity="0.12"/>'
        '<rect x="4" y="4" width="712" height="114" rx="30" fill="url(#g)" stroke="#7fb2de" stroke-width="5"/>'
        '<circle cx="70" cy="61" r="46" fill="#4fa3e0" stroke="#1d5590" stroke-width="5"/>'
        '<path d="M40 40 a40 30 0 0 1 60 0" fill="none" stroke="#ffffff" stroke-opacity="0.45" stroke-width="6"/>',
        lg('g', 4, 118, [(0, '#ffffff'), (100, '#cfe6fb')]))


def switch(on):
    # A pill with a white knob: green with the knob right when on, grey with the knob left when off.
    top, bottom, rim = ('#8ee35a', '#3fae2a', '#21701a') if on else ('#d8d2c8', '#aaa295', '#7b7468')
    knob = 122 if on else 58
    mark = ('<path d="M40 62 L54 76 L78 48" fill="none" stroke="#ffffff" stroke-width="9" stroke-linecap="round" '
            'stroke-linejoin="round"/>' if on else
            '<path d="M126 48 L150 76 M150 48 L126 76" fill="none" stroke="#ffffff" stroke-width="8" '
            'stroke-linecap="round"/>')
    svg('Setting_Switch' + ('On' if on else 'Off'), 180, 120,
        '<rect x="6" y="14" width="168" height="100" rx="50" fill="#000" fill-opacity="0.18"/>'
        f'<rect x="6" y="8" width="168" height="100" rx="50" fill="url(#g)" stroke="{rim}" stroke-width="6"/>'
        + mark +
        f'<circle cx="{knob}" cy="58" r="40" fill="url(#k)" stroke="{rim}" stroke-width="5"/>',
        lg('g', 8, 108, [(0, top), (100, bottom)]) + '\n' + lg('k', 18, 98, [(0, '#ffffff'), (100, '#dfe6ee')]))


def icons():
    white = 'fill="#ffffff" stroke="#16406f" stroke-width="5" stroke-linejoin="round"'
    # a beamed pair of notes
    svg('Icon_Music', 100, 100,
        f'<path d="M34 24 L84 14 V66 a12 10 0 1 1 -8 -9 V32 L42 39 V76 a12 10 0 1 1 -8 -9 Z" {white}/>')
    # a loudspeaker with two waves
    svg('Icon_Sound', 100, 100,
        f'<path d="M14 38 H32 L56 18 V82 L32 62 H14 Z" {white}/>'
        '<path d="M66 36 a18 18 0 0 1 0 28 M76 24 a34 34 0 0 1 0 52" fill="none" stroke="#ffffff" '
        'stroke-width="7" stroke-linecap="round"/>')
    # a phone shaking
    svg('Icon_Vibrate', 100, 100,
        f'<rect x="32" y="14" width="36" height="72" rx="8" {white}/>'
        '<rect x="40" y="24" width="20" height="44" rx="3" fill="#4fa3e0"/>'
        '<path d="M20 34 L12 42 L20 50 L12 58 L20 66 M80 34 L88 42 L80 50 L88 58 L80 66" fill="none" '
        'stroke="#ffffff" stroke-width="6" stroke-linecap="round" stroke-linejoin="round"/>')
    # a globe
    svg('Icon_Language', 100, 100,
        f'<circle cx="50" cy="50" r="36" {white}/>'
        '<path d="M50 14 a18 36 0 0 0 0 72 a18 36 0 0 0 0 -72 M14 50 H86 M20 32 H80 M20 68 H80" fill="none" '
        'stroke="#2a6bb8" stroke-width="4"/>')
    # the digits "1.2" with a small exponent mark
    svg('Icon_NumberFormat', 100, 100,
        f'<path d="M16 30 L28 22 V78" fill="none" stroke="#ffffff" stroke-width="10" stroke-linecap="round" '
        'stroke-linejoin="round"/>'
        '<circle cx="42" cy="74" r="6" fill="#ffffff"/>'
        '<path d="M54 36 a14 14 0 1 1 24 10 L54 78 H84" fill="none" stroke="#ffffff" stroke-width="10" '
        'stroke-linecap="round" stroke-linejoin="round"/>')


def check():
    # A round green badge with a white tick.
    svg('Setting_Check', 100, 100,
        '<circle cx="50" cy="54" r="40" fill="#000" fill-opacity="0.18"/>'
        '<circle cx="50" cy="50" r="40" fill="url(#g)" stroke="#21701a" stroke-width="6"/>'
        '<path d="M30 52 L45 67 L72 36" fill="none" stroke="#ffffff" stroke-width="11" stroke-linecap="round" '
        'stroke-linejoin="round"/>',
        lg('g', 10, 90, [(0, '#8ee35a'), (100, '#3fae2a')]))


def list_row():
    # One language in the open list.
    svg('Setting_LangRow', 600, 120,
        '<rect x="4" y="4" width="592" height="112" rx="26" fill="url(#g)" stroke="#1d5590" stroke-width="5"/>'
        '<rect x="22" y="14" width="556" height="26" rx="13" fill="#ffffff" fill-opacity="0.35"/>',
        lg('g', 4, 116, [(0, '#7fd3ff'), (100, '#2f8fe0')]))


def arrow():
    # The small "opens a list" chevron on the language button.
    svg('Setting_Arrow', 60, 60,
        '<path d="M14 20 L30 40 L46 20" fill="none" stroke="#ffffff" stroke-width="9" stroke-linecap="round" '
        'stroke-linejoin="round"/>')


def draw():
    row()
    switch(True)
    switch(False)
    icons()
    check()
    list_row()
    arrow()
    # the dialog and the language list use the blue panel of the other dialogs
    framed('Setting_Panel', 860, 1080, 46, 150, 880, 28)
    framed('Setting_ListPanel', 680, 600, 40, 110, 460, 24)
