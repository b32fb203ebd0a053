"""Sea UI (UI): tip backgrounds, hit point bars and the round upgrade icons."""

import math

from .common import Svg, dark, emit, light, n, path_poly, star_pts
from .pieces import coin_shape, gem_shape


def draw_tips():
    # The critical-hit burst behind "-{0}".
    s = Svg(300, 150)
    s.smooth(star_pts(150, 75, 148, 100, 14), s.rad(150, 75, 150, [(0, '#fff27a'), (0.5, '#ff9a1a'), (1, '#e0201a')], sy=0.5),
             '#7a0a00', 4, tension=0.2)
    s.ellipse(150, 75, 110, 48, s.rad(150, 75, 110, [(0, '#ff4a1a'), (1, '#b8100a')], sy=0.45), '#7a0a00', 3)
    s.ellipse(130, 52, 60, 14, '#ffffff', op=0.3)
    emit('UI', 'Tip_CriticalFrame', s)
    # The combo banner behind the streak count.
    s = Svg(420, 150)
    for side in (-1, 1):
        x = 210 + side * 170
        s.poly([(x, 60), (x + side * 40, 56), (x + side * 24, 90), (x + side * 40, 124), (x, 120)], '#8a2ab8', '#2a0a44', 3)
    s.path('M40 50 Q210 20 380 50 L380 116 Q210 86 40 116 Z', s.lin(0, 30, 0, 116, [(0, '#ff7ae0'), (0.5, '#c03ae0'), (1, '#7a1ab0')]),
           '#2a0a44', 4)
    s.path('M52 58 Q210 30 368 58', None, '#ffd0f8', 3, op=0.7)
    for x in (60, 360):
        s.smooth(star_pts(x, 40, 22, 9, 5), '#fff27a', '#8a5600', 2.5, tension=0.3)
    emit('UI', 'Tip_ComboBanner', s)
    # The boss reward ribbon.
    s = Svg(460, 160)
    s.glow(230, 80, 150, '#fff27a', 0.4)
    s.path('M30 50 Q230 16 430 50 L430 120 Q230 88 30 120 Z', s.lin(0, 30, 0, 120, [(0, '#fff27a'), (0.5, '#ffb000'), (1, '#c06a00')]),
           '#5a3000', 4)
    coin_shape(s, 50, 84, 36)
    coin_shape(s, 410, 84, 36)
    emit('UI', 'Tip_BossReward', s)
    s = Svg(72, 72)
    coin_shape(s, 36, 34, 30)
    emit('UI', 'Tip_Coin', s)
    s = Svg(72, 72)
    gem_shape(s, 36, 38, 28, '#2ad6ff')
    emit('UI', 'Tip_Diamond', s)


def draw_bar(name, w, h, frame):
    s = Svg(w, h)
    r = h / 2
    if frame:
        s.rect(1, 1, w - 2, h - 2, s.lin(0, 0, 0, h, [(0, '#4a4a5a'), (1, '#14141c')]), '#08080c', 2, rx=r - 1)
        s.rect(4, 4, w - 8, h - 8, '#1a0a0e', rx=max(1, r - 4))
    else:
        s.rect(0, 0, w, h, s.lin(0, 0, 0, h, [(0, '#9aff6a'), (0.45, '#3fd62a'), (1, '#1a8a10')]), rx=r)
        s.rect(r * 0.6, h * 0.16, w - r * 1.2, h * 0.22, '#ffffff', op=0.5, rx=h * 0.11)
    emit('UI', name, s)


def draw_boss_bar(name, w, h, frame):
    s = Svg(w, h)
    r = h / 2
    if frame:
        s.rect(1, 1, w - 2, h - 2, s.lin(0, 0, 0, h, [(0, '#ffe27a'), (0.5, '#b87a00'), (1, '#6a3a00')]), '#2a1400', 2.5, rx=r - 1)
        s.rect(5, 5, w - 10, h - 10, '#1a0608', rx=max(1, r - 5))
        for x in (r, w - r):
            s.circle(x, r, r * 0.55, '#ff3d4a', '#5a0010', 2)
    else:
        s.rect(0, 0, w, h, s.lin(0, 0, 0, h, [(0, '#ff8a7a'), (0.45, '#e8201a'), (1, '#8a0a0a')]), rx=r)
        s.rect(r * 0.6, h * 0.16, w - r * 1.2, h * 0.22, '#ffffff', op=0.45, rx=h * 0.11)
    emit('UI', name, s)


def icon_base(s, col):
    """The round tile every upgrade icon sits on."""
    s.circle(80, 84, 74, '#000000', op=0.25)
    s.circle(80, 80, 74, s.rad(60, 50, 110, [(0, light(col, 0.45)), (0.6, col), (1, dark(col, 0.4))]), dark(col, 0.6), 4)
    s.circle(80, 80, 64, None, light(col, 0.5), 3, op=0.5)
    s.ellipse(58, 44, 34, 14, '#ffffff', op=0.3, angle=-25)


def arrow_up(s, x, y, size, col, ol):
    s.poly([(x, y - size), (x + size * 0.75, y), (x + size * 0.3, y), (x + size * 0.3, y + size * 0.8), (x - size * 0.3, y + size * 0.8),
            (x - size * 0.3, y), (x - size * 0.75, y)], col, ol, 3)


def arrow_down(s, x, y, size, col, ol):
    s.poly([(x, y + size), (x + size * 0.75, y), (x + size * 0.3, y), (x + size * 0.3, y - size * 0.8), (x - size * 0.3, y - size * 0.8),
            (x - size * 0.3, y), (x - size * 0.75, y)], col, ol, 3)


def mini_fish(s, x, y, L, col, ol, ang=0.0):
    """A side-view fish for icons, nose to the right."""
    s.begin('rotate(%s %s %s)' % (n(ang), n(x), n(y)))
    s.poly([(x - L * 0.45, y), (x - L * 0.75, y - L * 0.28), (x - L * 0.72, y + L * 0.28)], dark(col, 0.1), ol, 3)
    s.ellipse(x, y, L * 0.5, L * 0.3, s.lin(0, y - L * 0.3, 0, y + L * 0.3, [(0, light(col, 0.35)), (1, dark(col, 0.25))]), ol, 3)
    s.circle(x + L * 0.25, y - L * 0.06, L * 0.09, '#ffffff', ol, 1.5)
    s.circle(x + L * 0.27, y - L * 0.06, L * 0.045, '#111111')
    s.end()


def small_net(s, cx, cy, r, col):
    for i in range(8):
        a = 2 * math.pi * i / 8
        s.line(cx, cy, cx + r * math.cos(a), cy + r * math.sin(a), col, 3)
    for k in (0.5, 1.0):
        s.circle(cx, cy, r * k, None, col, 3)


def draw_icons():
    def icon(name, col, draw):
        s = Svg(160, 160)
        icon_base(s, col)
        draw(s)
        emit('UI', 'Icon_' + name, s)

    ol = '#1a1020'

    def hurt(s):
        s.smooth(star_pts(80, 80, 52, 30, 9), s.rad(80, 80, 52, [(0, '#fff27a'), (1, '#ff5a1a')]), '#7a1a00', 3, tension=0.3)
        s.circle(80, 80, 24, s.rad(72, 72, 28, [(0, '#8a8a9a'), (1, '#1a1a24')]), ol, 3)
        s.circle(72, 72, 6, '#ffffff', op=0.7)

    def earning(size_, count):
        def d(s):
            mini_fish(s, 74, 70, size_, '#ff8a2a' if count == 1 else '#2ad6a6' if count == 2 else '#5f809f', ol)
            for i in range(count):
                coin_shape(s, 100 + i * 4, 116 - i * 12, 18, mark=False)
            arrow_up(s, 44, 104, 20, '#7aff5a', '#0a4a00')
        return d

    def net_prob(s):
        small_net(s, 70, 76, 40, '#f4f0e0')
        s.circle(112, 108, 22, '#ffffff', ol, 3)
        s.circle(104, 100, 5, ol)
        s.circle(120, 116, 5, ol)
        s.line(118, 96, 106, 120, ol, 4)

    def net_range(s):
        small_net(s, 80, 80, 30, '#f4f0e0')
        for a in range(4):
            ang = math.pi / 4 + a * math.pi / 2
            x, y = 80 + 50 * math.cos(ang), 80 + 50 * math.sin(ang)
            s.begin('rotate(%s %s %s)' % (n(math.degrees(ang) + 90), n(x), n(y)))
            arrow_up(s, x, y, 14, '#fff27a', '#6a4a00')
            s.end()

    def lower_cost(s):
        s.poly([(40, 60), (92, 36), (128, 72), (76, 124)], s.lin(40, 40, 128, 124, [(0, '#ffe27a'), (1, '#e09a00')]), '#6a4a00', 4)
        s.circle(70, 62, 7, '#ffffff', '#6a4a00', 2.5)
        arrow_down(s, 104, 104, 22, '#ff5a5a', '#5a0010')

    def higher_price(s):
        coin_shape(s, 70, 86, 34)
        arrow_up(s, 112, 74, 22, '#7aff5a', '#0a4a00')

    def fire_velocity(s):
        for i, y in enumerate((58, 80, 102)):
            s.line(30 + i * 6, y, 74, y, '#ffffff', 6, op=0.85)
        s.circle(100, 80, 26, s.rad(92, 72, 30, [(0, '#ffffff'), (0.4, '#9fb2c6'), (1, '#2a3a4e')]), ol, 3)

    def critical(s):
        s.circle(80, 80, 40, None, '#ffffff', 6)
        s.circle(80, 80, 40, None, '#ff3d4a', 3)
        for a in range(4):
            ang = a * math.pi / 2
            s.line(80 + 22 * math.cos(ang), 80 + 22 * math.sin(ang), 80 + 56 * math.cos(ang), 80 + 56 * math.sin(ang), '#ffffff', 6)
        s.smooth(star_pts(80, 80, 20, 8, 5), '#fff27a', '#8a5600', 2, tension=0.3)

    def bounds(s):
        pts = [(34, 50), (62, 110), (92, 56), (124, 104)]
        s.path(path_poly(pts, close=False), None, '#ffffff', 7, op=0.9)
        s.path(path_poly(pts, close=False), None, '#3fb8ff', 3)
        for x, y in pts[1:3]:
            s.circle(x, y, 6, '#fff27a', ol, 2)
        s.circle(124, 104, 16, s.rad(118, 98, 18, [(0, '#ffffff'), (0.4, '#9fb2c6'), (1, '#2a3a4e')]), ol, 3)

    def electrified(s):
        small_net(s, 80, 80, 44, '#7fe8ff')
        s.poly([(90, 28), (56, 88), (78, 88), (66, 134), (106, 70), (84, 70)], '#fff27a', '#6a4a00', 3.5)

    def laser(s):
        s.poly([(66, 128), (94, 128), (110, 30), (50, 30)], s.lin(50, 0, 110, 0, [(0, '#ff2ad4', 0), (0.3, '#ff6ae6'), (0.5, '#ffffff'),
                                                                                  (0.7, '#ff6ae6'), (1, '#ff2ad4', 0)]))
        s.rect(58, 112, 44, 30, s.lin(58, 0, 102, 0, [(0, '#3a4a5e'), (0.5, '#e6eef6'), (1, '#3a4a5e')]), ol, 3, rx=6)
        s.glow(80, 40, 26, '#ffffff', 0.9)

    def pollute(s):
        for (x, y, r) in ((60, 86, 26), (92, 76, 30), (76, 60, 24), (104, 100, 20), (56, 108, 18)):
            s.circle(x, y, r, s.rad(x - 6, y - 6, r, [(0, '#d8ff9a'), (1, '#3aa01a')]), '#1a5a0a', 3)
        s.path('M62 80 a18 17 0 1 1 36 0 q0 10 -6 14 l0 6 l-24 0 l0 -6 q-6 -4 -6 -14 Z', '#1a4a0a')
        s.circle(72, 80, 5, '#d8ff9a')
        s.circle(88, 80, 5, '#d8ff9a')

    icon('Hurt', '#e8384f', hurt)
    icon('SmallFishEarning', '#3f7dff', earning(56, 1))
    icon('MidFishEarning', '#2ab38a', earning(64, 2))
    icon('BossFishEarning', '#a65cff', earning(72, 3))
    icon('NetProbability', '#2aa0d6', net_prob)
    icon('NetRange', '#1f8acb', net_range)
    icon('LowerCost', '#3fae5a', lower_cost)
    icon('HigherPrice', '#e0a000', higher_price)
    icon('FireVelocity', '#ff7a1a', fire_velocity)
    icon('CriticalProbability', '#c0203a', critical)
    icon('Bounds', '#5a5ad8', bounds)
    icon('Electrified', '#1a5ab8', electrified)
    icon('Laser', '#8a1aa8', laser)
    icon('PolluteWeak', '#3a8a2a', pollute)


def draw():
    draw_tips()
    draw_bar('HpBar_Frame', 120, 20, True)
    draw_bar('HpBar_Fill', 112, 12, False)
    draw_boss_bar('HpBar_BossFrame', 320, 36, True)
    draw_boss_bar('HpBar_BossFill', 306, 22, False)
    draw_icons()
