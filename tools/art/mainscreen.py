"""The main screen's pictures (UI): board slots, lock, buttons, icon plates, currency and boost
icons, the title bar, counters and board panels, the bin, and the merge particles."""

from .common import emit
from .flat import head, lg, rg


def svg(name, w, h, body, defs=''):
    emit('UI', name, head(w, h) + '<defs>\n' + (defs + '\n' if defs else '') + '</defs>\n' + body + '\n</svg>\n')


def board():
    # board slot: a rounded sunken tile
    svg('Board_Slot', 180, 180,
        '<rect x="6" y="10" width="168" height="164" rx="30" fill="#0a2440" fill-opacity="0.55"/>'
        '<rect x="6" y="6" width="168" height="164" rx="30" fill="url(#g)" stroke="#8fd0ff" stroke-opacity="0.55" stroke-width="4"/>'
        '<rect x="20" y="20" width="140" height="136" rx="22" fill="#04182e" fill-opacity="0.35"/>',
        lg('g', 6, 170, [(0, '#2f6fa8'), (100, '#17406e')]))
    # fire slot: a brass ring platform at the sea's edge
    svg('Board_FireSlot', 200, 200,
        '<ellipse cx="100" cy="112" rx="92" ry="80" fill="#000" fill-opacity="0.3"/>'
        '<circle cx="100" cy="100" r="88" fill="url(#g)" stroke="#ffe08a" stroke-width="6"/>'
        '<circle cx="100" cy="100" r="66" fill="#123456" fill-opacity="0.55" stroke="#c88a2a" stroke-width="4"/>',
        lg('g', 12, 188, [(0, '#f6c453'), (100, '#9a5d12')]))
    # padlock
    svg('Board_Lock', 120, 140,
        '<path d="M32 62 V42 a28 28 0 0 1 56 0 V62" fill="none" stroke="#d7dde6" stroke-width="12"/>'
        '<rect x="16" y="58" width="88" height="72" rx="14" fill="url(#g)" stroke="#7a5208" stroke-width="4"/>'
        '<circle cx="60" cy="88" r="10" fill="#5a3a05"/><rect x="55" y="92" width="10" height="22" rx="4" fill="#5a3a05"/>',
        lg('g', 58, 130, [(0, '#ffd865'), (100, '#c98a14')]))
    # plus button (unlock)
    svg('Board_Add', 120, 120,
        '<circle cx="60" cy="64" r="52" fill="#000" fill-opacity="0.3"/>'
        '<circle cx="60" cy="58" r="52" fill="url(#g)" stroke="#e9ffe0" stroke-width="5"/>'
        '<rect x="50" y="28" width="20" height="60" rx="8" fill="#fff"/>'
        '<rect x="30" y="48" width="60" height="20" rx="8" fill="#fff"/>',
        lg('g', 6, 110, [(0, '#7be35a'), (100, '#2c9a28')]))


def button(name, c1, c2, rim):
    svg(name, 300, 120,
        '<rect x="6" y="14" width="288" height="100" rx="40" fill="#000" fill-opacity="0.3"/>'
        f'<rect x="6" y="6" width="288" height="100" rx="40" fill="url(#g)" stroke="{rim}" stroke-width="5"/>'
        '<rect x="28" y="14" width="244" height="34" rx="17" fill="#fff" fill-opacity="0.22"/>',
        lg('g', 6, 106, [(0, c1), (100, c2)]))


def plate(name, c1, c2):
    """A round icon plate."""
    svg(name, 140, 140,
        '<circle cx="70" cy="76" r="62" fill="#000" fill-opacity="0.3"/>'
        '<circle cx="70" cy="70" r="62" fill="url(#g)" stroke="#ffffff" stroke-opacity="0.8" stroke-width="5"/>'
        '<ellipse cx="70" cy="40" rx="40" ry="18" fill="#fff" fill-opacity="0.22"/>',
        lg('g', 8, 132, [(0, c1), (100, c2)]))


def icons():
    svg('Icon_Coin', 100, 100,
        '<circle cx="50" cy="54" r="44" fill="#8a5a00" fill-opacity="0.5"/>'
        '<circle cx="50" cy="50" r="44" fill="url(#g)" stroke="#a86a00" stroke-width="5"/>'
        '<circle cx="50" cy="50" r="30" fill="none" stroke="#fff2a8" stroke-width="4"/>'
        '<rect x="42" y="30" width="16" height="40" rx="6" fill="#b77800"/>',
        lg('g', 6, 94, [(0, '#fff07a'), (100, '#f0a800')]))
    svg('Icon_Diamond', 100, 100,
        '<path d="M20 36 L36 16 H64 L80 36 L50 88 Z" fill="url(#g)" stroke="#e8fbff" stroke-width="4"/>'
        '<path d="M20 36 H80 M36 16 L44 36 L50 88 M64 16 L56 36 L50 88" fill="none" stroke="#ffffff" stroke-opacity="0.7" stroke-width="3"/>',
        lg('g', 16, 88, [(0, '#a9f4ff'), (100, '#1b8de0')]))
    svg('Icon_Shop', 100, 100,
        '<path d="M18 40 H82 L76 86 H24 Z" fill="#ffcf4a" stroke="#8a4b00" stroke-width="5"/>'
        '<path d="M34 40 V30 a16 16 0 0 1 32 0 V40" fill="none" stroke="#8a4b00" stroke-width="6"/>')
    svg('Icon_Upgrade', 100, 100,
        '<path d="M50 10 L88 52 H64 V90 H36 V52 H12 Z" fill="url(#g)" stroke="#145a10" stroke-width="5"/>',
        lg('g', 10, 90, [(0, '#b6ff7a'), (100, '#2ea82a')]))
    svg('Icon_Auto', 100, 100,
        '<circle cx="50" cy="50" r="34" fill="none" stroke="#ffffff" stroke-width="10"/>'
        '<path d="M72 16 L90 34 L66 40 Z" fill="#ffffff"/><path d="M28 84 L10 66 L34 60 Z" fill="#ffffff"/>')
    # a gear: eight teeth round a hub
    svg('Icon_Settings', 100, 100,
        ''.join(f'<rect x="42" y="6" width="16" height="26" rx="5" fill="#ffffff" transform="rotate({a} 50 50)"/>'
                for a in range(0, 360, 45))
        + '<circle cx="50" cy="50" r="28" fill="#ffffff"/><circle cx="50" cy="50" r="12" fill="#3a6aa8"/>')
    svg('Icon_Sale', 100, 100,
        '<path d="M18 50 L50 18 H82 V50 L50 82 Z" fill="#ffdf5a" stroke="#8a4b00" stroke-width="5"/>'
        '<circle cx="68" cy="32" r="7" fill="#8a4b00"/>')
    svg('Icon_Boost2x', 100, 100,
        '<path d="M58 6 L20 58 H46 L38 94 L80 38 H54 Z" fill="url(#g)" stroke="#7a3a00" stroke-width="4"/>',
        lg('g', 6, 94, [(0, '#fff27a'), (100, '#ff9a1a')]))
    svg('Icon_MoreFish', 100, 100,
        '<path d="M14 50 Q40 18 70 50 Q40 82 14 50 Z" fill="#ff9a4a" stroke="#8a3a00" stroke-width="4"/>'
        '<path d="M70 50 L92 32 V68 Z" fill="#ff9a4a" stroke="#8a3a00" stroke-width="4"/>'
        '<circle cx="30" cy="46" r="5" fill="#222"/>')
    svg('Icon_Bullets', 100, 100,
        ''.join(f'<rect x="{x}" y="30" width="20" height="56" rx="6" fill="#ffd34a" stroke="#7a5208" stroke-width="4"/>'
                f'<path d="M{x} 34 Q{x + 10} 6 {x + 20} 34 Z" fill="#e0e0e0"/>' for x in (22, 58)))


def panels():
    # title bar and bottom panel
    svg('Panel_TitleBar', 1080, 200,
        '<rect x="0" y="0" width="1080" height="190" fill="url(#g)"/>'
        '<rect x="0" y="184" width="1080" height="10" fill="#061a33" fill-opacity="0.6"/>',
        lg('g', 0, 190, [(0, '#0d3b6e'), (100, '#164f8c')]))
    svg('Panel_Counter', 320, 80,
        '<rect x="4" y="6" width="312" height="70" rx="35" fill="#041a36" fill-opacity="0.75" stroke="#6fb6ff" stroke-opacity="0.7" stroke-width="4"/>')
    svg('Panel_Board', 1080, 900,
        '<rect x="0" y="0" width="1080" height="900" fill="url(#g)"/>'
        '<rect x="0" y="0" width="1080" height="16" fill="#f3c35a"/><rect x="0" y="16" width="1080" height="8" fill="#8a5a10"/>'
        + ''.join(f'<rect x="{x}" y="24" width="4" height="876" fill="#0a2a4a" fill-opacity="0.25"/>' for x in range(60, 1080, 120)),
        lg('g', 0, 900, [(0, '#1f5d96'), (100, '#0b2c52')]))
    svg('Panel_Level', 420, 120,
        '<rect x="6" y="10" width="408" height="100" rx="50" fill="#041a36" fill-opacity="0.8" stroke="#ffd35a" stroke-width="5"/>')
    svg('Bar_Frame', 300, 36, '<rect x="2" y="2" width="296" height="32" rx="16" fill="#02101f" stroke="#9fd4ff" stroke-width="3"/>')
    svg('Bar_Fill', 300, 36, '<rect x="2" y="2" width="296" height="32" rx="16" fill="url(#g)"/>',
        lg('g', 2, 34, [(0, '#b6ff6a'), (100, '#2aa82a')]))
    svg('Item_Base', 130, 130,
        '<circle cx="65" cy="70" r="58" fill="#000" fill-opacity="0.35"/>'
        '<circle cx="65" cy="65" r="58" fill="url(#g)" stroke="#9fe6ff" stroke-width="5"/>',
        lg('g', 8, 122, [(0, '#2a6fb0'), (100, '#0d2f5a')]))
    # the upgrade button's badge: a red dot with an exclamation mark
    svg('Tip_RedDot', 64, 64,
        '<circle cx="32" cy="32" r="28" fill="url(#g)" stroke="#ffffff" stroke-width="5"/>'
        '<rect x="28" y="14" width="8" height="24" rx="4" fill="#ffffff"/><circle cx="32" cy="47" r="5" fill="#ffffff"/>',
        lg('g', 4, 60, [(0, '#ff6a5a'), (100, '#d01c24')]))
    # the bin a cannon is dragged onto to sell it: a red tile with a striped can
    svg('Retrive_Area', 220, 200,
        '<rect x="6" y="10" width="208" height="184" rx="34" fill="#000" fill-opacity="0.3"/>'
        '<rect x="6" y="6" width="208" height="184" rx="34" fill="url(#g)" stroke="#ffd0d0" stroke-width="5"/>'
        '<rect x="70" y="62" width="80" height="96" rx="10" fill="#fff" fill-opacity="0.9"/>'
        '<rect x="60" y="48" width="100" height="16" rx="6" fill="#fff"/><rect x="94" y="36" width="32" height="14" rx="5" fill="#fff"/>'
        + ''.join(f'<rect x="{x}" y="76" width="8" height="70" rx="3" fill="#c0392b"/>' for x in (86, 106, 126)),
        lg('g', 6, 190, [(0, '#ff7a6a'), (100, '#b0242a')]))


def particles():
    svg('Spark', 64, 64, '<path d="M32 0 L38 26 L64 32 L38 38 L32 64 L26 38 L0 32 L26 26 Z" fill="url(#g)"/>',
        rg('g', 32, 32, 32, [(0, '#ffffff', 1), (60, '#fff2a0', 1), (100, '#ffb000', 0.8)]))
    svg('Glow', 64, 64, '<circle cx="32" cy="32" r="32" fill="url(#g)"/>',
        rg('g', 32, 32, 32, [(0, '#ffffff', 1), (50, '#9fe6ff', 0.6), (100, '#3a8aff', 0)]))


def draw():
    board()
    button('Button_Green', '#8ae65a', '#2f9a26', '#e7ffd6')
    button('Button_Orange', '#ffc04a', '#e0661b', '#fff0c8')
    button('Button_Blue', '#6fc6ff', '#2468c8', '#d8f0ff')
    button('Button_Purple', '#c58cff', '#6a2fc0', '#f0dcff')
    for name, c1, c2 in (('Blue', '#59b8ff', '#1d4f9e'), ('Orange', '#ffb347', '#d05a12'), ('Green', '#7ee060', '#2a8c2a'),
                         ('Purple', '#bb88ff', '#5a2aa8'), ('Red', '#ff7a7a', '#b02030')):
        plate('Plate_' + name, c1, c2)
    icons()
    panels()
    particles()
