#!/usr/bin/env python3
"""Writes the milestone tables of every world set and the ladders' texts.

    tools/milestone_tables.py          rewrite data/milestone_tables.json and
                                       data/milestone_ladders.json
    tools/milestone_tables.py --check  exit 1 when the committed files differ

A table is the ladder of one business position (0 to 9) or the world-wide ladder
(10) of one world set: rows [level, target code, amount] in ladder order. Codes:
2k profit of business k, 2k + 1 its speed, 20 profit of every business, 21 speed
of every business, 22 no multiplier. Amount 2 on a speed code halves the cycle,
99 marks a milestone whose reward the ladder supplies (chips), anything else is
a profit factor.

Everything here is deterministic: no clock, no random, no downloads.
"""

import json
import sys
from pathlib import Path

import generated

ROOT = Path(__file__).resolve().parent.parent
TABLES = ROOT / "data" / "milestone_tables.json"
LADDERS = ROOT / "data" / "milestone_ladders.json"

MARKER = 99
SPEED = 2


def own_profit(p):
    return 2 * p


def own_speed(p):
    return 2 * p + 1


def speed(level, p):
    return [level, own_speed(p), SPEED]


def profit(level, code, factor):
    return [level, code, factor]


def in_order(rows):
    """Rows sorted by level; each level once (the duplicates are placed by hand)."""
    rows = sorted(rows, key=lambda r: r[0])
    levels = [r[0] for r in rows]
    assert len(levels) == len(set(levels)), f"duplicate level in {levels}"
    return rows


def series(start, stop, step):
    return list(range(start, stop + 1, step))


# ---------------------------------------------------------------- main world

FIRST_SPEEDS = [25, 50, 100, 200, 300, 400]
THOUSAND_FACTORS = [5, 7, 9]


def main_tail(p, count, last, extra_speeds):
    """The rows after level 2000 of positions 2 to 9: every 100 levels up to a
    turning point, then every 250 to the last level, ×2 in the first stretch, ×3 in
    the second, ×5, ×7 or ×9 at the thousands; the extra speed rows keep their
    levels and the profit rows step round them."""
    profits = count - len(extra_speeds)
    for turn in range(2000, last + 1, 100):
        close = series(2100, turn, 100)
        first_250 = (turn // 250 + 1) * 250
        wide = series(first_250, last, 250)
        levels = [v for v in close + wide if v not in extra_speeds]
        if len(levels) == profits and levels[-1] == last:
            break
    else:
        raise AssertionError(f"position {p}: no layout of {profits} rows ending at {last}")
    rows = [speed(v, p) for v in extra_speeds]
    for v in levels:
        if v % 1000 == 0:
            factor = THOUSAND_FACTORS[(v // 1000 + p) % 3]
        elif v <= turn:
            factor = 2
        else:
            factor = 3
        rows.append(profit(v, own_profit(p), factor))
    return rows


def main_head(p):
    rows = [speed(v, p) for v in FIRST_SPEEDS]
    for v in series(500, 2000, 100):
        factor = 5 if v == 2000 else 3 if v == 1000 else 2
        rows.append(profit(v, own_profit(p), factor))
    return rows


def main_position_0():
    rows = [speed(v, 0) for v in FIRST_SPEEDS]
    for v in series(500, 1900, 100):
        rows.append(profit(v, 0, 5 if v == 1000 else 4))
    rows.append(profit(2000, 0, 5))
    for v in series(2250, 7000, 250):
        if v % 1000 == 0 and v >= 3000:
            factor = 5
        elif v <= 4750:
            factor = 2
        else:
            factor = 3
        rows.append(profit(v, 0, factor))
    # A second row at 7000; it follows the first in the ladder.
    rows.append(profit(7000, 0, 3))
    for v in [7125, 7250, 7375, 7500, 7625, 7750, 7777, 7875, 8000, 8250, 8500, 8750, 9000,
              9250, 9500, 9750, 9900]:
        rows.append(profit(v, 0, 3))
    rows.append(profit(9999, 0, 1.9999))
    rows.append(profit(10000, 0, 5))
    return rows


def main_position_1():
    rows = [speed(v, 1) for v in FIRST_SPEEDS]
    own = {1000: 7777777, 1300: 7777, 2000: 7777, 2500: 777, 3000: 777, 3500: 777}
    own.update({v: 50 for v in series(5000, 5400, 100)})
    for v, f in own.items():
        rows.append(profit(v, own_profit(1), f))
    spread = ([125, 150, 175, 225, 250, 275, 325, 350, 375, 425, 450, 475, 500]
              + series(550, 950, 50) + [v for v in series(1050, 1950, 50) if v != 1300]
              + series(2050, 2450, 50) + series(2550, 2950, 50) + series(3100, 3400, 100)
              + series(3600, 4900, 100) + series(5500, 5900, 100))
    others = [0, 2, 3, 4, 5, 6, 7, 8, 9]
    for i, v in enumerate(spread):
        target = others[i % len(others)]
        if v == 500:
            target, factor = 5, 11
        elif v < 1000:
            factor = 2
        elif v < 3000:
            factor = 3
        else:
            factor = 5
        rows.append(profit(v, own_profit(target), factor))
    return in_order(rows)


MAIN_TAILS = {  # position: (rows after 2000, last level, extra speed levels)
    2: (32, 5500, []),
    3: (33, 6000, []),
    4: (32, 6500, []),
    5: (24, 7000, []),
    6: (26, 7500, [2100, 2300, 2500, 2700]),
    7: (29, 8000, [2500, 3500, 4500]),
    8: (26, 8500, [2250, 3250]),
    9: (31, 9750, series(2250, 5000, 250)),
}


def main_world_wide():
    levels = ([1, 25, 50, 100, 101, 200, 300, 400, 500, 510, 600, 666, 700, 777, 800, 900, 1000,
               1110, 1100, 1111]
              + series(1200, 2200, 100) + [2222, 2300, 2400, 2500, 2510]
              + series(2600, 3300, 100) + [3333] + series(3400, 4100, 100) + [4110]
              + series(4200, 5000, 100) + [5100])
    markers = {1, 101, 510, 1110, 2510, 4110, 5100}
    rows = []
    for v in levels:
        if v in markers:
            rows.append([v, 22, MARKER])
        elif v <= 400:
            rows.append([v, 21, SPEED])
        else:
            rows.append([v, 20, 2])
    return rows


def main_world():
    tables = [main_position_0(), main_position_1()]
    for p in range(2, 10):
        count, last, extra = MAIN_TAILS[p]
        tables.append(in_order(main_head(p) + main_tail(p, count, last, extra)))
    tables.append(main_world_wide())
    return tables


# ---------------------------------------------------------------- "Las Vegas"

STEEP = [3, 5, 7, 9, 11, 15, 25, 77, 101, 333]


def steep_table(p, count, first, growth, speeds=()):
    """Short tables of steep factors: levels grow by `growth`, rounded to tens."""
    rows = [speed(v, p) for v in speeds]
    level = first
    seen = set(speeds)
    i = 0
    while len(rows) < count:
        v = int(round(level / 10.0)) * 10 if level >= 10 else int(level)
        level *= growth
        if v in seen:
            continue
        seen.add(v)
        rows.append(profit(v, own_profit(p), STEEP[(i + p) % len(STEEP)]))
        i += 1
    return in_order(rows)


def las_vegas():
    t = [None] * 11
    t[0] = [profit(10 * 2 ** k, 0, 3.5 + 0.5 * k) for k in range(9)]
    t[0] += [profit(5120, 0, 999999999), profit(10000, 0, 3.5)]
    t[1] = steep_table(1, 27, 5, 1.35, speeds=[25, 100])
    # The one ×1.5 of the game: a gentle first step before the steep ones.
    t[1][0][2] = 1.5
    t[2] = steep_table(2, 28, 5, 1.33, speeds=[30])
    t[3] = steep_table(3, 22, 10, 1.4)
    # And the steepest factor of all, at the top of this ladder.
    t[3][-1][2] = 9876543210
    t[4] = [profit(v, 8, f) for v, f in zip([20, 50, 90, 180, 360, 720, 1440, 2880, 5720],
                                            [12, 12, 12, 22, 333, 4444, 55555, 666666, 7777777])]
    t[5] = steep_table(5, 21, 8, 1.4, speeds=[50])
    t[6] = [profit(2 ** k, 12, 5) for k in range(3, 11)] + [profit(2048, 12, 88888888),
                                                            profit(4096, 12, 88888888)]
    t[7] = steep_table(7, 17, 10, 1.5)
    t[8] = steep_table(8, 29, 4, 1.3, speeds=[25, 75])
    t[9] = [profit(v, 18, 75) for v in [50, 100, 200, 300, 400, 500, 600, 700, 800, 900, 1000, 1111]]
    t[10] = [[v, 21, SPEED] for v in [1, 5, 25, 50, 75, 100, 125, 150, 200, 250, 300, 400, 500,
                                      600, 700, 750, 800, 900, 1000, 1111]]
    return t


# ---------------------------------------------------------------- "Chicago"

def long_table(p, count, step, factor, speed_every):
    """Long tables: ×factor every `step` levels, the own speed every `speed_every`
    steps in place of the profit row there."""
    rows = []
    for i in range(1, count + 1):
        v = step * i
        if i % speed_every == 0:
            rows.append(speed(v, p))
        else:
            rows.append(profit(v, own_profit(p), factor))
    return rows


def chicago():
    t = [None] * 11
    speeds0 = {1000, 2000, 3000, 7000, 8500}
    levels0 = series(200, 4000, 200) + series(4300, 10000, 300) + series(10500, 56000, 500)
    # ×13 at 13000 takes the place of two steps; ×5 at 55555 stands in for 55500.
    levels0 = [v for v in levels0 if v != 13500]
    levels0 = [55555 if v == 55500 else v for v in levels0]
    t[0] = []
    for v in levels0:
        if v in speeds0:
            t[0].append(speed(v, 0))
        elif v == 13000:
            t[0].append(profit(v, 0, 13))
        elif v == 55555:
            t[0].append(profit(v, 0, 5))
        else:
            t[0].append(profit(v, 0, 3))
    t[1] = []
    for v in series(75, 2100, 75) + series(2275, 17500, 175):
        if v % 300 == 0 and v <= 1800:
            t[1].append(speed(v, 1))
        else:
            t[1].append(profit(v, 2, 3.33))
    t[2] = long_table(2, 70, 150, 3, 10)
    t[3] = long_table(3, 89, 120, 3, 12)
    t[4] = long_table(4, 28, 250, 4, 7)
    t[5] = long_table(5, 73, 140, 3, 9)
    t[6] = long_table(6, 66, 160, 3.5, 11)
    t[7] = long_table(7, 33, 300, 5, 8)
    t[8] = [profit(v, 16, 333) for v in [33, 66, 99, 222, 333, 444, 555, 666, 777, 888, 999, 1111, 2222]]
    t[9] = [profit(v, 18, v) for v in [44, 88, 111, 222, 333, 444, 555, 666, 777, 888, 999, 1111, 2222]]
    t[10] = [[v, 19, SPEED] for v in [1, 5, 10, 25, 50, 100, 200, 300, 400, 500, 750, 1000, 1250,
                                      1500, 1750, 2000, 2250, 2500]]
    return t


# ---------------------------------------------------------------- the event twins

EVENT_LEVELS = {
    1: [100, 750, 1500, 3000],
    2: [50, 300, 900, 2000],
    3: [40, 250, 800, 1600],
    4: [30, 200, 600, 1200],
    5: [25, 150, 500, 1000],
    6: [20, 100, 300, 600, 900],
    7: [15, 75, 200, 400],
    8: [10, 50, 120, 250],
    9: [3, 18, 32, 50],
}


def event_twin(low, high):
    t = [[profit(v, 0, low) for v in [111, 1111, 2222, 3333, 4444, 5555, 6666]]]
    for p in range(1, 10):
        levels = EVENT_LEVELS[p]
        firsts = len(levels) - 2
        t.append([profit(v, own_profit(p), low if i < firsts else high) for i, v in enumerate(levels)])
    return t


def japan():
    t = event_twin(64, 700)
    t.append([[1, 21, SPEED], [5, 21, SPEED], [10, 21, SPEED], [15, 21, SPEED], [25, 21, SPEED],
              [26, 22, MARKER], [35, 21, SPEED], [45, 21, SPEED], [46, 22, MARKER]])
    return t


def birthday_dash():
    t = event_twin(66, 666)
    t.append([[v, 21, SPEED] for v in [1, 5, 10, 15, 25, 35, 45]])
    return t


# ---------------------------------------------------------------- "GraveyardEvent"

def graveyard():
    t = [None] * 11
    t[0] = [profit(v, 0, 25 * (i + 1)) for i, v in enumerate([100] + series(1000, 6000, 1000))]
    t[1] = [profit(v, 2, f) for v, f in zip([40, 300, 900, 1500], [25, 50, 100, 250])]
    t[2] = [profit(v, 4, f) for v, f in zip([60, 400, 1200, 1800], [25, 250, 2500, 25000])]
    t[3] = [speed(25, 3)] + [profit(v, 6, f) for v, f in zip([150, 700, 1400], [25, 75, 250])]
    t[4] = [[v, 22, MARKER] for v in [25, 100, 250, 500]]
    t[5] = [speed(25, 5)] + [profit(v, 10, f) for v, f in zip([100, 300, 800, 1600], [25, 50, 100, 500])]
    t[6] = [profit(v, 12, f) for v, f in zip([20, 150, 600, 1200], [25, 50, 175, 750])]
    t[7] = [speed(10, 7)] + [profit(v, 14, f) for v, f in zip([100, 400, 900], [25, 100, 300])]
    t[8] = [profit(v, 16, f) for v, f in zip([10, 80, 300, 700], [25, 50, 125, 400])]
    t[9] = [profit(v, 18, f) for v, f in zip([5, 40, 150, 450], [25, 75, 150, 777])]
    t[10] = in_order([[v, 19, SPEED] for v in [1, 2, 3, 5, 10, 15, 25, 30, 35, 40, 45]]
                     + [[20, 18, 7], [55, 18, 2]])
    return t


# ---------------------------------------------------------------- the sets

SETS = [
    # name, keys of positions 0-9, keys of position 10, fields, first field suffix, tables
    ("MainScene", ["MainScene"], ["MainScene"], "earthUnlocks_", 1, main_world),
    ("Las Vegas", ["Las Vegas"], ["Las Vegas"], "moonUnlocks_", 1, las_vegas),
    ("Chicago", ["Chicago"], ["Chicago"], "marsUnlocks_", 1, chicago),
    ("Japan", ["Japan", "CoachellaEvent"], ["Japan", "CoachellaEvent"], "Event1Unlocks_", 1, japan),
    ("BirthdayDash", ["BirthdayDash"], ["BirthdayDashEvent"], "unlocks_", 0, birthday_dash),
    ("GraveyardEvent", ["GraveyardEvent"], ["GraveyardEvent"], "Event2Unlocked", 1, graveyard),
]


def number(x):
    """Whole amounts as integers, others in their shortest exact form."""
    if isinstance(x, float) and x.is_integer():
        return int(x)
    return x


def build_tables():
    sets = []
    for name, keys, world_keys, fields, base, make in SETS:
        tables = make()
        assert len(tables) == 11, name
        sets.append({
            "set": name,
            "keys": keys,
            "worldWideKeys": world_keys,
            "fields": [f"{fields}{p + base}" for p in range(11)],
            "tables": [[[r[0], r[1], number(r[2])] for r in t] for t in tables],
        })
    return {"sets": sets}


# ---------------------------------------------------------------- ladder texts

SPEED_TITLES = ["Quick Hands", "Rush Hour", "Overclocked", "Turbo Mode", "Fast Lane", "Afterburner",
                "Express Line", "Warp Drive"]
PROFIT_TITLES = ["Fat Margins", "Bull Run", "Green Candles", "Deep Pockets", "Golden Goose",
                 "Moon Shot", "Whale Watching", "Cash Cow", "Market Maker", "Big Dividend",
                 "Compound Interest", "Blue Chip"]
OTHER_TITLES = ["Good Neighbour", "Helping Hand", "Trade Partner", "Joint Venture", "Spillover"]
GOLD_TITLES = ["Treasure Chest", "Lucky Find", "Gold Rush", "Jackpot"]


def factor_text(x):
    """The factor as the reward labels write it: shortest decimal form."""
    x = number(x)
    return str(x) if isinstance(x, int) else repr(x)


def business_texts(p, table, gold):
    """Title and reward text of each milestone of one business ladder. "{name}"
    stands for the business's own display name, "{target}" for the display name of
    the business a profit row aims at; the ladder fills them in."""
    names, messages = [], []
    counts = {"speed": 0, "profit": 0, "other": 0, "gold": 0}
    for level, code, amount in table:
        if code % 2 == 1 and code <= 21 and amount == SPEED:
            names.append(SPEED_TITLES[counts["speed"] % len(SPEED_TITLES)])
            messages.append("{name} Speed x2")
            counts["speed"] += 1
        elif amount == MARKER:
            chips = gold.get(level)
            names.append(GOLD_TITLES[counts["gold"] % len(GOLD_TITLES)])
            messages.append(f"{chips} Free Gold" if chips else "A Round Of Applause")
            counts["gold"] += 1
        elif code == own_profit(p):
            names.append(PROFIT_TITLES[counts["profit"] % len(PROFIT_TITLES)])
            messages.append("{name} Profit x" + factor_text(amount))
            counts["profit"] += 1
        else:
            names.append(OTHER_TITLES[counts["other"] % len(OTHER_TITLES)])
            messages.append("{target} Profit x" + factor_text(amount))
            counts["other"] += 1
    return names, messages


# The titles of the main world's world-wide ladder. The quoted ones are the game's
# own; the others are ours.
MAIN_WORLD_TITLES = [
    "First Of Many", "Mogul", "Oligarch", "Tycoon", "Pocket Money", "Orvan Tesk Award",
    "Universal Banker", "Theoretical Economist", "The One True Investor", "Loose Change",
    "Six Hundred Club", "That Can’t Be Good", "Black Ink Inc", "Lucky 777s", "Lord Of Lobbyists",
    "Midas", "Literally Can’t Even", "Eleven Ten", "Psyche!", "All The Ones", "The Hang Of It",
    "Invisible Hand High Five", "Fourteen Hundred Reasons", "$ Shaped Pool", "You’re The Boss",
    "Perspective Annihilation", "New Frontier Capitalism", "It’s Never Enough", "Nice Round Numbers",
    "Frequent Updates", "Punctual Launches", "2222", "Audience Rapport", "A Top Hat Is You",
    "Halfway To Five", "Twenty Five Ten", "Good Gracious", "Seven Hundred Up", "FASTER!",
    "A Noteworthy Day", "Orvan Tesk Is Proud", "Keep Climbing", "Upward Trend", "Boom", "3333",
    "Magical Pixels", "The Roaring 3500s", "Still Going", "Where's The Roof On This?",
    "Symphon-Economics", "Pecunia Vincit Omnia", "The Legend Continues", "An Amster-dam Good Time",
    "Who Writes These Things?", "Humongous Numbers", "Penny Pincher", "Glorious", "Forty Five Hundred",
    "Almost There", "Nearly Done", "Battery Eater", "Never Give Up", "Achievement", "The Last Coin",
]

WORLD_WIDE_TITLES = ["Team Spirit", "All Together", "Everyone Wins", "Rising Tide", "In Step",
                     "Full House", "Clean Sweep", "Marching Band", "Grand Tour", "Shared Glory"]


def world_wide_texts(set_name, table, gold_amounts):
    names, messages = [], []
    paid = 0
    for i, (level, code, amount) in enumerate(table):
        if amount == MARKER:
            messages.append(f"{gold_amounts[paid]} Free Gold")
            paid += 1
        elif (code % 2 == 1 and code <= 21) and amount == SPEED:
            messages.append("Profit Speed Doubled")
        else:
            messages.append("Profit Doubled")
        names.append(MAIN_WORLD_TITLES[i] if set_name == "MainScene"
                     else WORLD_WIDE_TITLES[i % len(WORLD_WIDE_TITLES)])
    return names, messages


# Chips of the world-wide ladders' chips milestones, in the order they are paid.
WORLD_WIDE_GOLD = {
    "MainScene": [5, 5, 10, 15, 20, 30, 50],
    "Las Vegas": [],
    "Chicago": [],
    "Japan": [5, 10],
    "BirthdayDash": [],
    "GraveyardEvent": [],
}

# Chips that business ladders pay at their marker rows: set → position → level → chips.
BUSINESS_GOLD = {"GraveyardEvent": {4: {25: 5, 100: 10, 250: 15, 500: 25}}}


def build_ladders(tables):
    out = []
    for s in tables["sets"]:
        name = s["set"]
        positions = []
        for p in range(10):
            gold = BUSINESS_GOLD.get(name, {}).get(p, {})
            names, messages = business_texts(p, s["tables"][p], gold)
            positions.append({
                "unlockName": names,
                "unlockMessage": messages,
                "gold": [[level, chips] for level, chips in sorted(gold.items())],
            })
        ww = s["tables"][10]
        gold_amounts = WORLD_WIDE_GOLD[name]
        assert len(gold_amounts) == sum(1 for r in ww if r[2] == MARKER), name
        names, messages = world_wide_texts(name, ww, gold_amounts)
        out.append({
            "set": name,
            "business": positions,
            "worldWide": {"unlockName": names, "unlockMessage": messages, "numGoldReward": gold_amounts},
        })
    return {"ladders": out}


# ---------------------------------------------------------------- writing

def dump_tables(doc):
    """One row a line, so a diff shows the rows that changed."""
    lines = ["{", '  "sets": [']
    for si, s in enumerate(doc["sets"]):
        lines.append("    {")
        for key in ("set", "keys", "worldWideKeys", "fields"):
            lines.append(f'      {json.dumps(key)}: {json.dumps(s[key], ensure_ascii=False)},')
        lines.append('      "tables": [')
        for ti, t in enumerate(s["tables"]):
            lines.append("        [")
            for ri, r in enumerate(t):
                comma = "," if ri + 1 < len(t) else ""
                lines.append(f"          {json.dumps(r)}{comma}")
            lines.append("        ]" + ("," if ti + 1 < len(s["tables"]) else ""))
        lines.append("      ]")
        lines.append("    }" + ("," if si + 1 < len(doc["sets"]) else ""))
    lines += ["  ]", "}", ""]
    return "\n".join(lines)


def dump_ladders(doc):
    return json.dumps(doc, ensure_ascii=False, indent=1) + "\n"


def outputs():
    tables = build_tables()
    total = sum(len(t) for s in tables["sets"] for t in s["tables"])
    assert total == 1650, total
    # JSON has no comments of its own; the game reads these with comments allowed.
    line = generated.first_line(__file__, "//")
    return {TABLES: line + dump_tables(tables), LADDERS: line + dump_ladders(build_ladders(tables))}


def main(argv):
    return generated.finish(__file__, outputs(), argv[1:])


if __name__ == "__main__":
    sys.exit(main(sys.argv))
