#!/usr/bin/env python3
"""Writes the balance and catalogue tables under assets/Game/DataTables/.

    tools/gen_tables.py            write the tables
    tools/gen_tables.py --out DIR  write them into DIR instead
    tools/gen_tables.py --report   write them and print the pacing of a simulated player

The economy in one paragraph: a cannon of level L costs COST_BASE * 2^(L-1), so two cannons of
one level cost exactly what one of the next costs (merging neither wins nor loses coins, and
buy-merge-sell never pays while the sale ratio stays below 1). The player is expected to gain
CANNON_LEVELS_PER_CHAPTER cannon levels per chapter, so every chapter's coin values are about
2^3 = 8 times those of the chapter before: fish scores, targets, rewards and upgrade prices are
all derived from the expected income at that point, which is derived from the price of the cannon
the player is working towards. Hit points follow the fire power of the cannons expected in the
fire slots, so mid fish take a few shots and a boss about BOSS_KILL_SECONDS of steady fire.
Re-tune by changing the constants below and re-running; --report shows the result.
"""

import argparse
import math
import os
import struct
import sys

OUT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "Game", "DataTables"))

# --- shape of the game ----------------------------------------------------------------------------
LEVELS = 30                  # chapters, each of SUBLEVELS sublevels; the last is the boss
SUBLEVELS = 5
CANNON_LEVELS = 100
BASE_UPGRADE_LEVELS = 40     # Hurt and the three earning upgrades
SKILL_LEVELS = 10
TOOL_LEVELS = 10

# --- economy ----------------------------------------------------------------------------------------
COST_BASE = 400              # coins of a level-1 cannon: large enough that chapter 1's fish pay whole coins
                             # after the income factor's truncation
FIRE_POWER_BASE = 10         # damage of a level-1 shot
FIRE_POWER_GROWTH = 1.6      # per cannon level
CANNON_LEVELS_PER_CHAPTER = 3.0
FIRST_CHAPTER_BEST = 4.0     # best cannon the player is expected to work with in chapter 1
SUBLEVEL_SECONDS = 310.0     # time for a sublevel of chapter 1 at the expected income
SUBLEVEL_TIME_GROWTH = 1.12  # per chapter
BOSS_SUBLEVEL_SHARE = 0.6    # the boss sublevel's score only opens the challenge: keep it short
LATER_CHAPTERS_SLOWER = 1.6  # chapter 1 teaches the loop; from chapter 2 on a sublevel takes longer
FIRST_LEVEL_SHORTER = [0.07, 0.58, 0.8, 0.98, 1.0]  # a quick start: the first sublevels are shorter
SUBLEVEL_STEP = 0.15         # each sublevel of a chapter takes this much longer than the first
COMMON_REWARD = 0.3          # level-pass reward as a share of the target
BOSS_REWARD = 1.0
OFFLINE_MINUTES = 120
OFFLINE_SHARE = 0.3          # offline earnings per second as a share of the expected income: two hours
                             # away pay about ten minutes of a player who takes videos, half an
                             # hour of one who does not (measured with the built-in player)
BONUS_COIN_SECONDS = 20      # treasure coin prize in seconds of income (a video makes it four times that)
INCOME_GROWTH = 1.2          # small-fish income factor of a cannon, per level
INCOME_TOP_LEVEL = 80
MID_FISH_SHOTS = 8           # hits of the expected best cannon to kill the cheapest mid fish
BOSS_KILL_SECONDS = 20.0     # seconds of expected fire to kill a boss
BOSS_PATH_SECONDS = 40.0     # the boss templates' swim paths are authored at least this long
MID_SCORE_RATIO = 10.0       # a cheapest mid fish pays this many cheapest small fish
BOSS_SCORE_SECONDS = 30.0    # a boss pays this many seconds of income

SMALL_KINDS = [(1.0, "SmallFish01", 2), (1.5, "SmallFish02", 3), (2.0, "SmallFish03", 4), (3.0, "SmallFish04", 5)]
MID_KINDS = [(1.0, "MidFish01", 6), (1.4, "MidFish02", 7), (2.0, "MidFish03", 8), (2.8, "MidFish04", 9)]
BOSSES = [("LanternFish", 17), ("DevilFish", 18), ("Turtle", 19), ("Shark", 20)]
SMALL_WEIGHTS = [[0.4, 0.3, 0.2, 0.1], [0.35, 0.3, 0.2, 0.15], [0.3, 0.3, 0.25, 0.15], [0.25, 0.3, 0.25, 0.2],
                 [0.2, 0.3, 0.3, 0.2]]
MID_WEIGHTS = [[0.4, 0.3, 0.2, 0.1], [0.35, 0.3, 0.2, 0.15], [0.3, 0.3, 0.25, 0.15], [0.25, 0.3, 0.25, 0.2],
               [0.2, 0.3, 0.3, 0.2]]

PARAMS = {
    "Defalut_Resource": "2000,30",
    "Offline_Reward": str(OFFLINE_MINUTES),
    "SmallFish_Scale": "0.8,1.1",
    "Unlock_Cannon_Slot": "1,3;2,2;3,3;5,1;7,1;10,1;14,1",
    "ADUnlock_Cannon_Slot": "2,2,3,3,4,4,5",
    "DiamondUnlock_Cannon_Slot": "30,40,50,60,80,100,120",
    # Entry k opens fire slot k at a level pass, while the early-unlock offer of fire slots 0, 2
    # and 4 quotes entries 0, 1 and 2: entries 1, 2 and 4 are kept equal so the quoted level is the
    # level at which the slot really opens (entries 1 and 3 belong to the always-open slots).
    "Unlock_Fire_Slot": "1,4;3,1;3,1;3,1;3,1",
    "ADUnlock_Fire_Slot": "3,3,4",
    "DiamondUnlock_Fire_Slot": "50,60,80",
    "Auto_Combine_Diamond": "30",
    "Auto_Combine_Duration": "180",
    "Bonus_Ratio": "0.7",
    "Bonus_Show": "90;103",
    "Boss_ChallengeCD": "3",
    "Combo": "1.5",
    "DiamondExchange_CDTime": "600",
    "DiamondExchange_Qty": "10",
    "DoubleBullet_Duration": "120",
    "DoubleFish_Duration": "120",
    "DoubleIncome_Duration": "300",
    "FishGroup_Show": "40",
    "Fish_GroupColumn": "5",
    "Fish_GroupGap": "0.6",
    "Fish_GroupRow": "3",
    "Fish_GroupRowGap": "0.8",
    "Item_CD_Reduce_Diamond": "10",
    "Item_CD_Reduce_Time": "0",
    "Laser_Damage": "0.2",
    "Poison_Gold": "0,70;1,25;3,5",
    "Sale_Cannon_Ratio": "0.5",
    "Weaken_ReduceRatio": "0.002",
}

# Level code (level * 100 + sublevel) at which each skill and tool category becomes available;
# the tips row of the category announces it on that level.
CATEGORY_UNLOCK = {5: 104, 12: 203, 6: 304, 13: 403, 7: 502, 8: 604, 14: 703, 10: 804, 9: 903, 11: 1003}
CATEGORY_NAMES = {1: "Hurt", 2: "SmallFishEarning", 3: "MidFishEarning", 4: "BossFishEarning", 5: "NetProbability",
                  6: "NetRange", 7: "LowerCost", 8: "HigherPrice", 9: "FireVelocity", 10: "CriticalProbability",
                  11: "Bounds", 12: "Electrified", 13: "Laser", 14: "PolluteWeak"}
BASE_FIRST_UNLOCK = {1: 102, 2: 103, 3: 104, 4: 105}
BASE_UNLOCK_STEP = 3.5       # sublevels between two levels of a base upgrade

ENTITIES = ["Background", "SmallFish01", "SmallFish02", "SmallFish03", "SmallFish04", "MidFish01", "MidFish02",
            "MidFish03", "MidFish04", "CannonBall", "Net", "DeadTip", "ShockNet", "Laser", "Treasure", "Radiation",
            "LanternFish", "DevilFish", "Turtle", "Shark", "WaterDrop", "BloodReduceTip", "FireCross", "GroupCombo",
            "DeadDiamondTip", "Background1", "Background2", "Background3", "Background4", "DeadTipBoss",
            "DeadTipCombo", "DeadTipMidFish"]

# (id, asset, priority, volume): lower priority values win a busy mixer.
SOUNDS = [(1, "GotDiamond", 64, 0.9), (2, "GotCoin", 160, 0.6), (3, "MFDead", 96, 0.8), (4, "BFDead", 32, 1.0),
          (5, "ButtonTap", 48, 0.8), (6, "FormOpen", 64, 0.8), (7, "CannonUnlock", 32, 1.0), (8, "Upgrade", 48, 0.9),
          (9, "NewSkillTool", 32, 1.0), (10, "NewChapter", 32, 1.0), (11, "TaskCoin", 64, 0.9),
          (12, "BossIn", 16, 1.0), (13, "BossFailed", 16, 1.0), (14, "FormClose", 64, 0.8), (15, "PassGame", 32, 1.0)]

# (UIFormId, asset, group). One instance each, so a second open of a shown form is dropped; no form
# pauses the ones it covers, so the main screen keeps shooting under a dialog.
UIFORMS = [(1, "GameForm", "Main"), (2, "SaleConfirmForm", "Popup"), (3, "TipMessageForm", "Tips"),
           (4, "OfflineEarning", "Popup"), (5, "UpgradeForm", "Popup"), (6, "UpgradeConfirmForm", "Popup"),
           (7, "AutoCombineForm", "Popup"), (8, "EarlyUnlockForm", "Popup"), (9, "LevelPassForm", "Popup"),
           (10, "ShopForm", "Popup"), (11, "DoubleEarningForm", "Popup"), (12, "MoreFishForm", "Popup"),
           (13, "ReduceCDForm", "Popup"), (14, "BossForm", "Popup"), (15, "SettingForm", "Popup"),
           (16, "CannonUnlockForm", "Popup"), (17, "TreasureForm", "Popup"), (18, "GuideMaskForm", "Guide"),
           (19, "NewChapterForm", "Popup"), (20, "DiamondExchange", "Popup"), (21, "DoubleBullet", "Popup"),
           (22, "RatingForm", "Popup")]

MUSIC = [(1, "Music_Main"), (2, "Music_Menu")]
SCENES = [(1, "Splash", 0), (2, "Menu", 2), (3, "Main", 1)]


# --- number helpers --------------------------------------------------------------------------------
def f32(x):
    return struct.unpack("f", struct.pack("f", x))[0]


def trunc_product(text, scale, add=0.0):
    """The game's trunc((value + add) * scale) in single precision."""
    v = f32(float(text))
    if add:
        v = f32(v + f32(add))
    return int(f32(v * f32(scale)))


def exact_float(value, scale, add=0.0, decimals=2):
    """Text for value whose single-precision product with scale truncates to the intended integer."""
    want = int(round((value + add) * scale))
    text = f"{value:.{decimals}f}"
    step = 10 ** -(decimals + 3)
    tries = 0
    while trunc_product(text, scale, add) != want:
        tries += 1
        text = f"{value + step * tries:.{decimals + 3}f}"
        if tries > 50:
            raise SystemExit(f"no float text truncates {value} x {scale} to {want}")
    return text


def nice(x):
    """A big number rounded to three significant digits, as an exact integer."""
    if x < 1000:
        return max(0, int(round(x)))
    e = int(math.floor(math.log10(x))) - 2
    m = int(round(x / 10 ** e))
    return m * 10 ** e


def code(level, sub):
    return level * 100 + sub


def sub_index(c):
    """1-based position of a level code in the chapter chain."""
    return (c // 100 - 1) * SUBLEVELS + c % 100


def code_of_index(k):
    k = max(1, min(LEVELS * SUBLEVELS, k))
    return code((k - 1) // SUBLEVELS + 1, (k - 1) % SUBLEVELS + 1)


# --- cannons ---------------------------------------------------------------------------------------
def cannon_cost(level):
    return COST_BASE * 2 ** (level - 1)


def cannon_fire_power(level):
    return FIRE_POWER_BASE * FIRE_POWER_GROWTH ** (level - 1)


def cannon_income(level):
    # Small fish die on any hit, so the ball's income factor is what lets a stronger cannon earn
    # more from them: INCOME_GROWTH a level, flat from INCOME_TOP_LEVEL so the game's
    # trunc(factor x 10) stays inside 32 bits and the factor stays exact in single precision.
    f = INCOME_GROWTH ** (min(level, INCOME_TOP_LEVEL) - 1)
    return round(f, 1) if f < 100 else float(round(f))


def cannon_fire_duration(level):
    return round(1.0 - 0.004 * (level - 1), 2)


def cannon_rows():
    rows = []
    for level in range(1, CANNON_LEVELS + 1):
        tier = (level - 1) // 10 + 1
        rows.append([level, f"Cannon_{level:03d}", f"CannonBase_{tier:02d}", nice(cannon_fire_power(level)),
                     exact_float(cannon_income(level), 10, decimals=1), f"{12 + 0.05 * (level - 1):.2f}",
                     f"{cannon_fire_duration(level):.2f}", exact_float(1.5 + 0.02 * (level - 1), 100),
                     nice(cannon_cost(level)), 10 + level // 2, f"Bullet_{tier:02d}", 3 + level // 10])
    return rows


# --- expected player ---------------------------------------------------------------------------------
def fire_slots_open(c):
    slots = 2
    groups = [tuple(int(x) for x in g.split(",")) for g in PARAMS["Unlock_Fire_Slot"].split(";")]
    for k in (0, 2, 4):
        if k < len(groups) and c >= code(*groups[k]):
            slots += 1
    return slots


def expected_best(c):
    """Best cannon level expected while playing level code c."""
    return FIRST_CHAPTER_BEST + CANNON_LEVELS_PER_CHAPTER * (sub_index(c) - 1) / SUBLEVELS


def base_upgrade_unlock(category, level):
    return code_of_index(sub_index(BASE_FIRST_UNLOCK[category]) + int(math.ceil((level - 1) * BASE_UNLOCK_STEP)))


def expected_base_level(category, c):
    """Upgrade level the player is expected to hold at level code c (three quarters of what is open)."""
    opened = 0
    for level in range(1, BASE_UPGRADE_LEVELS + 1):
        if base_upgrade_unlock(category, level) <= c:
            opened = level
    return int(opened * 0.75)


def fire_lineup(c):
    """Cannon levels expected in the fire slots: the best and the ones just below it."""
    best = max(1, int(expected_best(c)))
    return [max(1, best - i) for i in range(fire_slots_open(c))]


def expected_dps(c):
    hurt = 1 + 0.1 * expected_base_level(1, c)
    return sum(cannon_fire_power(lv) * hurt / (cannon_fire_duration(lv) + 0.2) for lv in fire_lineup(c)) * 0.8


def expected_income(c):
    """Coins per second the expected player makes at level code c, from the cannon it works towards."""
    best = expected_best(c)
    chapter = c // 100
    seconds = chapter_seconds(chapter)
    # Reaching the next cannon level costs the price of the best one; a chapter buys
    # CANNON_LEVELS_PER_CHAPTER of them over its SUBLEVELS sublevels (targets plus rewards).
    spend = cannon_cost(best) * (2 ** CANNON_LEVELS_PER_CHAPTER - 1) / SUBLEVELS
    per_sublevel = seconds * (1 + SUBLEVEL_STEP * (SUBLEVELS - 1) / 2) * (1 + COMMON_REWARD)
    return spend / per_sublevel


def small_fish_rate(c):
    """Small-fish kills per second and mid-fish spawns per second, expected."""
    sf = sf_gen(c // 100)
    groups = int(PARAMS["Fish_GroupRow"]) * int(PARAMS["Fish_GroupColumn"]) * 0.7 / float(PARAMS["FishGroup_Show"])
    return 1.0 / sf * 0.85 + groups


def sf_gen(level):
    return round(max(1.1, 1.6 - 0.02 * (level - 1)), 2)


def mf_gen(level):
    # Often enough that a mid fish is usually on the sea: how fast they die is then up to the
    # fire power, not to the spawn timer.
    if level == 1:
        return 6.0  # the first chapter's cannons are still weak
    return round(max(2.5, 4.0 - 0.05 * (level - 1)), 1)


def mid_share(level, sub):
    """Chance per mid-fish turn that a mid fish comes, and the mid kinds of the chapter."""
    if level == 1:
        return [0.3, 0.5, 0.6, 0.7, 0.8][sub - 1], 2
    if level == 2:
        return 0.9, 3
    return 1.0, 4


def small_score(c):
    """Score of the cheapest small fish at level code c, so that the fish pay the expected income."""
    level, sub = c // 100, c % 100
    best = expected_best(c)
    income_fac = int(cannon_income(max(1, int(best))) * 10) / 10
    earn = 1 + 0.1 * expected_base_level(2, c)
    mid_earn = 1 + 0.1 * expected_base_level(3, c)
    avg_small = sum(w * k[0] for w, k in zip(SMALL_WEIGHTS[sub - 1], SMALL_KINDS))
    share, kinds = mid_share(level, sub)
    weights = MID_WEIGHTS[sub - 1][:kinds]
    avg_mid = sum(w * k[0] for w, k in zip(weights, MID_KINDS)) / sum(weights)
    per_second = small_fish_rate(c) * avg_small * income_fac * earn
    per_second += share / mf_gen(level) * MID_SCORE_RATIO * avg_mid * mid_earn * 0.9
    return expected_income(c) / per_second


# --- fish and chapters ---------------------------------------------------------------------------------
def fish_id(level, k):
    return level * 100 + k


def fish_rows():
    rows = []
    for level in range(1, LEVELS + 1):
        mid_code = code(level, 3)
        s = small_score(mid_code)
        # Hit points follow the cannons expected when the chapter opens, so a player who has not
        # caught up yet is not stuck shooting at mid fish while the small ones swim past.
        first_code = code(level, 1)
        hp = cannon_fire_power(max(1, int(expected_best(first_code)))) * (1 + 0.1 * expected_base_level(1, first_code))
        for k, (mult, name, entity) in enumerate(SMALL_KINDS, start=1):
            rows.append([fish_id(level, k), entity, 1, "0.018,0.026", 0, 0, 0, "", nice(s * mult)])
        for k, (mult, name, entity) in enumerate(MID_KINDS, start=5):
            rows.append([fish_id(level, k), entity, 2, "0.010,0.014", nice(hp * MID_FISH_SHOTS * mult), 0, 0, "",
                         nice(s * MID_SCORE_RATIO * mult)])
        boss_name, boss_entity = BOSSES[(level - 1) % len(BOSSES)]
        boss_code = code(level, SUBLEVELS)
        rows.append([fish_id(level, 9), boss_entity, 3, "0.008,0.010", nice(expected_dps(boss_code) * BOSS_KILL_SECONDS),
                     4, 10 + level, f"{boss_name}_Die", nice(expected_income(boss_code) * BOSS_SCORE_SECONDS)])
    return rows


def chapter_seconds(level):
    """Seconds of a chapter's first sublevel at the expected income (before FIRST_LEVEL_SHORTER)."""
    return SUBLEVEL_SECONDS * (1.0 if level == 1 else LATER_CHAPTERS_SLOWER) * SUBLEVEL_TIME_GROWTH ** (level - 1)


def sublevel_seconds(level, sub):
    seconds = chapter_seconds(level) * (1 + SUBLEVEL_STEP * (sub - 1))
    if sub == SUBLEVELS:
        seconds *= BOSS_SUBLEVEL_SHARE
    return seconds * FIRST_LEVEL_SHORTER[sub - 1] if level == 1 else seconds


def chapter_rows():
    rows = []
    for level in range(1, LEVELS + 1):
        boss_name, _ = BOSSES[(level - 1) % len(BOSSES)]
        for sub in range(1, SUBLEVELS + 1):
            c = code(level, sub)
            # A chapter's fish pay the same on all its sublevels, so targets follow the income of
            # the chapter (its middle), and later sublevels take a little longer.
            income = expected_income(code(level, 3))
            target = nice(income * sublevel_seconds(level, sub))
            boss = sub == SUBLEVELS
            reward = nice(target * (BOSS_REWARD if boss else COMMON_REWARD))
            share, kinds = mid_share(level, sub)
            small_ids = ",".join(str(fish_id(level, k)) for k in range(1, 5))
            small_w = ",".join(f"{w:g}" for w in SMALL_WEIGHTS[sub - 1])
            if share == 0:
                mid_ids, mid_w = "0", "1"
            else:
                weights = MID_WEIGHTS[sub - 1][:kinds]
                total = sum(weights)
                weights = [round(w / total * share, 3) for w in weights]
                ids = [str(fish_id(level, k)) for k in range(5, 5 + kinds)]
                if share < 1.0:
                    ids.append("0")  # the remainder of the weights falls on "no mid fish"
                mid_ids, mid_w = ",".join(ids), ",".join(f"{w:g}" for w in weights)
            rows.append([c, boss_name, reward, nice(income * OFFLINE_MINUTES * 60 * OFFLINE_SHARE), target,
                         2 if boss else 1, nice(income * BONUS_COIN_SECONDS), 5 + level // 5, small_ids, mid_ids,
                         fish_id(level, 9), small_w, mid_w, f"{sf_gen(level):g}", f"{mf_gen(level):g}"])
    return rows


# --- upgrades ----------------------------------------------------------------------------------------
def skill_effect(category, level):
    i = level - 1
    if category == 5:
        return f"{0.25 + 0.15 * i:.2f}"
    if category == 6:
        return f"{1.0 + 0.1 * i:.1f}"
    if category == 7:
        return exact_float(0.02 * level, 100)
    if category == 8:
        return f"{0.05 * level:.2f}"
    if category == 9:
        return f"{1.0 + 0.1 * i:.1f}"
    if category == 10:
        return f"{0.05 + 0.03 * i:.2f}"
    if category == 11:
        return str(1 + i // 2)
    raise ValueError(category)


def tool_effect(category, level):
    i = level - 1
    if category == 12:
        d, s, cd = 3.0 + 0.3 * i, 1.0 + 0.1 * i, 90 - 5 * i
    elif category == 13:
        d, s, cd = 2.0 + 0.2 * i, 1.0 + 0.1 * i, 120 - 6 * i
    else:
        d, s, cd = 5.0 + 0.5 * i, 1.0 + 0.1 * i, 100 - 5 * i
    return f"{d:.1f},{s:.1f};{cd}"


def upgrade_rows():
    rows = []
    next_id = 1
    for category in range(1, 5):
        for level in range(1, BASE_UPGRADE_LEVELS + 1):
            unlock = base_upgrade_unlock(category, level)
            # Earning factors of small fish are cut to tenths, mid and boss ones to hundredths.
            effect = exact_float(0.1 * level, 10, add=1.0, decimals=1) if category in (1, 2) else \
                exact_float(0.1 * level, 100, add=1.0, decimals=1)
            cost = nice(expected_income(unlock) * (25 + level))
            rows.append([next_id, 1, category, level, unlock, 0, cost, effect])
            next_id += 1
    for category in range(5, 15):
        section = 2 if category <= 11 else 3
        first = CATEGORY_UNLOCK[category]
        levels = SKILL_LEVELS if section == 2 else TOOL_LEVELS
        for level in range(1, levels + 1):
            # Skills are priced for the level code at which a player would usually buy that level.
            at = code_of_index(sub_index(first) + 6 * (level - 1))
            unlock = first if level == 1 else at
            if section == 2:
                cost = 0 if level == 1 else nice(expected_income(at) * 90)
                diamonds = 0 if level == 1 else 20 + 15 * (level - 2)
                effect = skill_effect(category, level)
            else:
                cost = 0
                diamonds = 0 if level == 1 else 20 + 10 * (level - 2)
                effect = tool_effect(category, level)
            rows.append([next_id, section, category, level, unlock, diamonds, cost, effect])
            next_id += 1
    return rows


def tips_rows():
    rows = []
    for category in sorted(CATEGORY_UNLOCK):
        name = CATEGORY_NAMES[category]
        rows.append([category, CATEGORY_UNLOCK[category], f"Icon_{name}", f"Desc_{name}", f"DetailDesc_{name}"])
    return rows


# --- pacing check ----------------------------------------------------------------------------------
def group_suffix(value):
    """The abbreviation group the game shows a value in (k, m, b, t, aa, ab ...)."""
    digits = len(str(value))
    if digits < 4:
        return ""
    names = ["k", "m", "b", "t"] + ["a" + chr(ord("a") + i) for i in range(15)]
    k = (digits + 2) // 3 - 1
    return names[k - 1] if k - 1 < len(names) else "full"


def simulate(cannons, chapters, fish, upgrades):
    """A steady player, second by second: buys the buy button's cannon whenever it can, merges
    every pair, keeps the best cannons in the fire slots, buys base upgrades it can afford three
    times over, and takes the plain rewards (no videos, boosts, skills, tools or offline time).
    Shots go to small fish first; what is left goes to mid fish; a boss gets all of them."""
    cost = {r[0]: r[8] for r in cannons}
    power = {r[0]: r[3] for r in cannons}
    duration = {r[0]: float(r[6]) for r in cannons}
    income_fac = {r[0]: float(r[4]) for r in cannons}
    top = max(cost)
    chapter = {r[0]: r for r in chapters}
    codes = sorted(chapter)
    fishes = {r[0]: r for r in fish}
    base = {}
    for r in upgrades:
        if r[2] <= 4:
            base[(r[2], r[3])] = r
    levels = {1: 0, 2: 0, 3: 0, 4: 0}

    coins = int(PARAMS["Defalut_Resource"].split(",")[0])
    cannons_held = []
    best = 0
    default_level = 1
    board_groups = [tuple(int(x) for x in g.split(",")) for g in PARAMS["Unlock_Cannon_Slot"].split(";")]
    fire_groups = [tuple(int(x) for x in g.split(",")) for g in PARAMS["Unlock_Fire_Slot"].split(";")]
    c = codes[0]
    score = 0
    t = 0.0
    cooldown_until = -1.0
    log = []
    sub_start = 0.0
    chapter_start = {c: (0.0, 0)}
    boss_info = {}

    def capacity():
        board = 5 + sum(1 for g in board_groups if c >= code(*g))
        fire = 2 + sum(1 for k in (0, 2, 4) if k < len(fire_groups) and c >= code(*fire_groups[k]))
        return board, fire

    def factor(category):
        lv = levels[category]
        return 1.0 if lv <= 0 else 1.0 + float(base[(category, lv)][7])

    def avg(ids, weights, col):
        ids = [int(x) for x in ids.split(",")]
        weights = [float(x) for x in weights.split(",")]
        total, acc = 0.0, 0.0
        for i, w in enumerate(weights):
            if ids[i]:
                acc += w * col(fishes[ids[i]])
                total += w
        rest = 1.0 - sum(weights)
        if rest > 1e-9 and ids[-1]:
            acc += rest * col(fishes[ids[-1]])
            total += rest
        return (acc / total if total else 0.0), total

    while t < 40 * 3600:
        board_cap, fire_cap = capacity()
        buy = max(1, default_level - 5)
        while coins >= cost[buy] and len(cannons_held) < board_cap + fire_cap:
            coins -= cost[buy]
            cannons_held.append(buy)
            merged = True
            while merged:
                merged = False
                cannons_held.sort()
                for i in range(len(cannons_held) - 1):
                    if cannons_held[i] == cannons_held[i + 1] and cannons_held[i] < top:
                        lv = cannons_held[i] + 1
                        del cannons_held[i:i + 2]
                        cannons_held.append(lv)
                        if lv > best:
                            best = lv
                            if lv > 1:
                                default_level = lv
                        merged = True
                        break
            buy = max(1, default_level - 5)
        for category in (1, 2, 3, 4):
            nxt = base.get((category, levels[category] + 1))
            if nxt and c >= nxt[4] and coins >= 3 * nxt[6]:
                coins -= nxt[6]
                levels[category] += 1
        fire = sorted(cannons_held, reverse=True)[:fire_cap]
        row = chapter[c]
        hurt = 1 + (int(f32(f32(1 + float(base[(1, levels[1])][7])) * 10)) / 10 - 1 if levels[1] else 0)
        shots = [1.0 / (duration[lv] + 0.2) for lv in fire]
        total_shots = sum(shots)
        boss_row = row[5] == 2

        if score >= row[4] and t >= cooldown_until:
            if not boss_row:
                coins += row[2]
                log.append((c, t - sub_start))
            else:
                dps = sum(s * power[lv] * hurt for s, lv in zip(shots, fire)) * 0.8
                boss = fishes[row[10]]
                ttk = boss[4] / dps if dps else float("inf")
                info = boss_info.setdefault(c, [0, ttk])
                info[1] = ttk
                if ttk > BOSS_PATH_SECONDS * 0.9:
                    info[0] += 1
                    cooldown_until = t + BOSS_PATH_SECONDS + int(PARAMS["Boss_ChallengeCD"]) * 60
                    t += 1
                    continue
                t += ttk
                coins += boss[8] * int(factor(4) * 100) // 100 + row[2]
                log.append((c, t - sub_start))
            later = [x for x in codes if x > c]
            if not later:
                break
            c = later[0]
            score = 0
            sub_start = t
            if c % 100 == 1:
                chapter_start[c] = (t, best)
            continue

        small_score, _ = avg(row[8], row[11], lambda f: f[8])
        mid_score, mid_p = avg(row[9], row[12], lambda f: f[8])
        mid_hp, _ = avg(row[9], row[12], lambda f: f[4])
        small_rate = 1.0 / float(row[13]) + 15 * 0.7 / float(PARAMS["FishGroup_Show"])
        kills = min(small_rate, total_shots * 0.85)
        fac = sum(s * income_fac[lv] for s, lv in zip(shots, fire)) / total_shots if total_shots else 0
        earned = kills * small_score * int(f32(f32(fac) * 10)) / 10 * int(factor(2) * 10) / 10
        left = max(0.0, total_shots - kills / 0.85)
        if mid_p and left and fire:
            dmg = sum(power[lv] for lv in fire) / len(fire) * hurt * 0.85
            mid_kills = min(mid_p / float(row[14]), left * dmg / mid_hp)
            earned += mid_kills * mid_score * int(factor(3) * 100) / 100
        coins += int(earned)
        score += int(earned)
        t += 1
    return log, chapter_start, boss_info, coins


def report(cannons, chapters, fish, upgrades):
    log, starts, bosses, coins = simulate(cannons, chapters, fish, upgrades)
    print("level  starts at   best cannon  sublevel seconds              boss kill s (fails)")
    per_level = {}
    for c, secs in log:
        per_level.setdefault(c // 100, []).append(secs)
    for level in sorted(per_level):
        start, best = starts.get(code(level, 1), (float("nan"), 0))
        boss = bosses.get(code(level, SUBLEVELS))
        boss_text = f"{boss[1]:6.1f} ({boss[0]})" if boss else "-"
        print(f"{level:5d}  {start / 60:7.1f} min  {best:11d}  " +
              " ".join(f"{s:6.0f}" for s in per_level[level]) + f"    {boss_text}")
    done = log[-1][0] if log else 0
    print(f"reached {done // 100}-{done % 100}; coins at the end {coins} ({group_suffix(coins)})")
    print("top cannon cost " + group_suffix(cannons[-1][8]) + ", last target " + group_suffix(chapters[-1][4]) +
          ", last small fish " + group_suffix(fish[-9][8]))


# --- writing -----------------------------------------------------------------------------------------
HEADERS = {
    "Entity": ("entity templates (id = entity type id)", ["Id", "AssetName"]),
    "Music": ("music clips", ["Id", "Note", "AssetName"]),
    "Scene": ("scenes; BackgroundMusicId 0 = none", ["Id", "Note", "AssetName", "BackgroundMusicId"]),
    "Sound": ("sound effects (id = sound id)",
              ["Id", "Note", "AssetName", "Priority", "Loop", "Volume", "SpatialBlend", "MaxDistance"]),
    "UIForm": ("forms (id = UIFormId)", ["Id", "Note", "AssetName", "UIGroupName", "AllowMultiInstance",
                                          "PauseCoveredUIForm"]),
    "Param": ("named balance parameters", ["Id", "Name", "Value"]),
    "Cannon": ("cannon levels (id = level)", ["Id", "Icon", "BaseIcon", "FirePower", "IncomeFac", "Speed",
                                               "FireDuration", "Critical", "Cost", "DiamondCost", "BulletIcon",
                                               "DiamondReward"]),
    "Upgrade": ("upgrades; Section 1 base, 2 skill, 3 tool; Effect per category",
                ["Id", "Section", "Category", "Level", "UnlockChapter", "DiamondCost", "Cost", "Effect"]),
    "Chapter": ("sublevels (id = level x 100 + sublevel); Type 1 common, 2 boss",
                ["Id", "Icon", "Reward", "OfflineReward", "Target", "Type", "BonusCoin", "BonusDiamond", "SFish",
                 "MFish", "BFish", "SFishFac", "MFishFac", "SFGenDuration", "MFGenDuration"]),
    "Fish": ("fish kinds; Type 1 small, 2 mid, 3 boss; ExtraType 0 none, 4 diamond",
             ["Id", "EntityId", "Type", "Speed", "Blood", "ExtraType", "ExtraCount", "DieAnimator", "Score"]),
    "Tips": ("new skill and tool announcements (id = upgrade category)",
             ["Id", "UnlockChapter", "Icon", "Desc", "DetailDesc"]),
}


def write_table(out, name, rows, notes=None):
    title, columns = HEADERS[name]
    lines = [f"#\t{name}: {title}. Generated by tools/gen_tables.py.", "#\t" + "\t".join(columns)]
    for i, row in enumerate(rows):
        note = notes[i] if notes else ""
        lines.append(note + "\t" + "\t".join(str(v) for v in row))
    with open(os.path.join(out, name + ".txt"), "w", newline="\n") as f:
        f.write("\n".join(lines) + "\n")
    return len(rows)


def catalogue_tables(out):
    counts = {}
    counts["Entity"] = write_table(out, "Entity", [[i, n] for i, n in enumerate(ENTITIES, start=1)])
    counts["Music"] = write_table(out, "Music", [[i, "", n] for i, n in MUSIC])
    counts["Scene"] = write_table(out, "Scene", [[i, "", n, m] for i, n, m in SCENES])
    counts["Sound"] = write_table(out, "Sound", [[i, "", n, p, "False", f"{v:g}", 0, 100] for i, n, p, v in SOUNDS])
    counts["UIForm"] = write_table(out, "UIForm", [[i, "", n, g, "False", "False"] for i, n, g in UIFORMS])
    counts["Param"] = write_table(out, "Param", [[i, k, v] for i, (k, v) in enumerate(sorted(PARAMS.items()), start=1)])
    return counts


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--report", action="store_true", help="print the pacing of a simulated player")
    parser.add_argument("--out", default=OUT, help="folder to write the tables into (default assets/Game/DataTables)")
    args = parser.parse_args()
    if os.path.exists(args.out) and not os.path.isdir(args.out):
        parser.error(f"{args.out} is not a directory")
    os.makedirs(args.out, exist_ok=True)
    counts = catalogue_tables(args.out)
    cannons = cannon_rows()
    counts["Cannon"] = write_table(args.out, "Cannon", cannons)
    upgrades = upgrade_rows()
    counts["Upgrade"] = write_table(args.out, "Upgrade", upgrades, [CATEGORY_NAMES[r[2]] for r in upgrades])
    chapters = chapter_rows()
    counts["Chapter"] = write_table(args.out, "Chapter", chapters)
    fish = fish_rows()
    counts["Fish"] = write_table(args.out, "Fish", fish)
    counts["Tips"] = write_table(args.out, "Tips", tips_rows(), [CATEGORY_NAMES[c] for c in sorted(CATEGORY_UNLOCK)])
    print("rows: " + ", ".join(f"{k} {v}" for k, v in counts.items()))
    if args.report:
        report(cannons, chapters, fish, upgrades)


if __name__ == "__main__":
    sys.exit(main())
