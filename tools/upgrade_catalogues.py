#!/usr/bin/env python3
"""Writes the upgrade catalogues: data/upgrades/<list>/<key>.tsv.

One file per list ("cash", "programmer") and world key: the tool's line, the
header row, then one line per row in catalogue order: title, price, target
code, factor, separated by tabs. Codes:
0, 2 .. 18 business k = code / 2; 20 every business ("All"); 22 the bonus per
programmer ("Investor"); 30 + k free units of business k (programmer list only).

Everything here is deterministic: the same script always writes the same bytes.
Prices are laid on a grid of two significant digits between fixed anchors, so
neighbouring rows often share a price, and are written in their shortest text
that reads back as the same double.

  tools/upgrade_catalogues.py            rewrite the files under data/
  tools/upgrade_catalogues.py --check    exit 1 when a committed file differs
  tools/upgrade_catalogues.py --out DIR  write under DIR instead of data/
"""

import math
import os
import sys

import generated

ALL, INVESTOR = 20, 22


def biz(k):
    return 2 * k


def level(k):
    return 30 + k


# ---------------------------------------------------------------- prices

def grid_price(log10_value):
    """The nearest value m.d x 10^e (two significant digits) at or below."""
    e = math.floor(log10_value + 1e-12)
    m = 10 ** (log10_value - e)
    d = math.floor(m * 10 + 1e-9)
    d = max(10, min(99, d))
    return float(f"{d / 10}e{e}")


def lay_prices(n, anchors):
    """Prices for n rows, exact at the anchors (row -> price), log-linear
    between them, each on the grid and never below the row before."""
    rows = sorted(anchors)
    prices = [None] * n
    for a, b in zip(rows, rows[1:]):
        la, lb = math.log10(anchors[a]), math.log10(anchors[b])
        for i in range(a, b + 1):
            t = (i - a) / (b - a)
            prices[i] = grid_price(la + (lb - la) * t)
        prices[a], prices[b] = anchors[a], anchors[b]
    for i in range(1, n):
        if prices[i] < prices[i - 1] and i not in anchors:
            prices[i] = prices[i - 1]
    return prices


def price_text(p):
    r = repr(p)
    if r.endswith(".0"):
        r = r[:-2]
    return r


def factor_text(f):
    if float(f).is_integer():
        return str(int(f))
    return repr(float(f))


# ---------------------------------------------------------------- titles

class Titles:
    """Hands out titles from themed word banks, never the same one twice."""

    def __init__(self, *banks):
        self.banks = banks
        self.used = set()
        self.next = {}

    def take(self, bank_index, first, seconds):
        start = self.next.get((bank_index, first), 0)
        for j in range(start, start + len(seconds)):
            s = seconds[j % len(seconds)]
            t = f"{first} {s}".strip()
            if t not in self.used:
                self.used.add(t)
                self.next[(bank_index, first)] = j + 1
                return t
        k = 2
        while f"{first} {seconds[start % len(seconds)]} {k}" in self.used:
            k += 1
        t = f"{first} {seconds[start % len(seconds)]} {k}"
        self.used.add(t)
        return t

    def claim(self, t):
        self.used.add(t)
        return t


MAIN_WORDS = ["Fish Market", "Construction", "Green Tea", "Deli Farm", "Mafia Restaurant",
              "Home Delivery", "Noodle Cart", "Pawn Shop", "Harbour Crane", "Night Market"]
MAIN_NOUNS = ["Scales", "Rush", "Makeover", "Fresh Catch", "Hard Hats", "Steep Deal", "Double Shift",
              "Secret Sauce", "Back Door", "Big Order", "Early Bird", "Street Cred", "Neon Sign",
              "Loyal Crew", "Fast Lane", "Second Floor", "Cold Storage", "Lucky Break", "Side Hustle",
              "Grand Opening", "Open Late", "Extra Hands", "Golden Goose", "New Menu", "Gift Cards",
              "Price Hike", "Happy Hour", "Bulk Buy", "Franchise", "Word of Mouth", "Tip Jar",
              "Fine Print", "Full House", "Fresh Paint", "Top Shelf", "Bright Idea", "Cash Cow",
              "Tight Ship", "Fair Trade", "Long Table", "Night Shift", "Spare Keys", "Big Wheel",
              "Loud Bell", "Short Cut", "Clean Sweep", "Gold Rush", "Home Run"]
MAIN_PUNS = ["Cod Almighty", "Brick by Brick", "Tea-rrific", "Dill With It", "Offer Refused",
             "Special Delivery", "Oodles", "Pawn Star", "Crane Expectations", "Market Forces",
             "Reel Money", "Concrete Plans", "Steep Returns", "Lettuce Pray", "Capo Cappuccino",
             "Door to Door", "Use Your Noodle", "Pawnder This", "Lift Off", "Night Owls"]
ALL_FIRST = ["Rising", "Golden", "Bright", "Bold", "Grand", "Lucky", "Happy", "Mighty", "Swift",
             "Shiny", "Royal", "Silver", "Steady", "Sunny", "Roaring"]
ALL_SECOND = ["Tide", "Week", "Future", "Move", "Plan", "Streak", "Days", "Engine", "Horizon",
              "Times", "Season", "Spark", "Ladder", "Stars"]
# From row 323 on the "Investor" rows and some "All" rows of the main cash list
# read as one sentence, top to bottom; "And Profit!" ends it on the last row.
MAIN_SENTENCE = ["Work", "Hard", "Dream", "Big", "Spend", "Wisely", "Hire", "Well", "Build",
                 "Boldly", "Grow", "Steadily", "Laugh", "Often", "Rest", "Sometimes"]

VEGAS_WORDS = ["Casino", "Showgirl", "Limousine", "Pub", "Junkyard", "Chapel", "Buffet", "Poker Room",
               "Magic Show", "Slot Hall"]
VEGAS_NOUNS = ["Jackpot", "High Roller", "Red Carpet", "Neon Nights", "Double Down", "Encore",
               "Chrome Rims", "Last Call", "Scrap Gold", "Lucky Sevens", "Front Row", "VIP Lounge",
               "Stretch Ride", "House Edge", "All In", "Spotlight", "Full Tank", "Round on Me",
               "Hidden Gem", "Big Blind", "Grand Finale", "Free Refill", "Velvet Rope", "Rust Bucket",
               "Wild Card", "Standing Ovation", "Tinted Windows", "Pint Glass", "Junk Trader",
               "Ace Up Sleeve"]

JAPAN_FIRST = ["Kane", "Hana", "Yama", "Kaze", "Tsuki", "Mizu", "Hoshi", "Sakura", "Umi", "Kumo",
               "Yuki", "Hi"]
JAPAN_SECOND = ["wa Nagareru", "mo Tsumoreba", "no Michi", "ni Tsuyoku", "to Tomo ni", "wa Ugoku",
                "no Yume", "yori Dango", "ni Kane", "wa Hikaru"]

PARTY = ["Balloons", "Confetti", "Cupcake", "Candles", "Party Hat", "Streamers", "Piñata",
         "Sparklers", "Gift Wrap", "Layer Cake", "Birthday Song", "Noisemaker", "Punch Bowl",
         "Goodie Bag", "Photo Booth", "Dance Floor", "Surprise!", "Make a Wish", "Ice Cream",
         "Cake Pops", "Party Lights", "Bouncy Castle", "Guest List", "Big Bow", "Sprinkles",
         "Paper Crowns", "Lemonade", "Fireworks", "Magic Trick", "Musical Chairs", "Treasure Hunt",
         "Candy Floss", "Face Paint", "Bubble Wand", "Cookie Jar", "Giant Card", "Frosting",
         "Party Horn", "Glitter", "Hooray!"]
COINS = ["Bitbuck", "Etherling", "Dogeling", "Satoshi Snack", "Altcoin Alley", "Ledger Lite",
         "Hash Brown", "Block Party", "Token Cake", "Stable Candle", "Gas Fee", "Mining Rig",
         "Cold Wallet", "Hodl Hat", "Moon Ticket", "Whale Watch", "Airdrop", "Genesis Slice",
         "Fork Feast", "Node Noodles"]
COACHELLA = ["Oil Well", "Gas Line", "Mining Shaft", "Stones and Metals", "Chair Factory",
             "Noodle House", "Automotive Plant", "Military Machinery", "Aerospace Hangar"]

GRAVE_FIRST = ["Faucet", "Satoshi", "Moon", "Hodl", "Pump", "Whale", "Shill", "Rekt", "Lambo",
               "Diamond"]
GRAVE_SECOND = ["Drip", "Claim", "Hands", "Mode", "Season", "Alert", "Ticket", "Dream", "Bag",
                "Party", "Club", "Wave"]

JOKES = ["Knock Knock", "Why Not?", "Oh Boy!", "Holy Cow!", "Say What?", "No Way!", "Big Bang",
         "Yee-haw!", "Well Done", "Nice Try", "Yikes!", "Good Grief", "Whoa There", "Bingo!",
         "Ta-da!", "Wowzers", "Gee Whiz", "Zing!", "Boom!", "Hot Dog!", "Okey Dokey", "Eureka!",
         "Bravo!", "Kaboom!", "Golly!", "Jeepers!", "Hats Off", "Yippee!", "Well Well", "Oops!",
         "Pow!", "Aha!", "Cowabunga", "Heads Up", "Hip Hip", "Zowie!", "Shazam!", "Huzzah!",
         "Okay Then", "Sure Thing", "Big Whoop", "Mind Blown"]

PROG_MAIN_NOUNS = ["Swap", "Merger", "Takeover", "Mentor", "Patent", "Think Tank", "Audit", "Pivot",
                   "Roadmap", "Sprint", "Hackathon", "Summit", "Spin-off", "Partnership", "Rebrand",
                   "Overhaul", "Upgrade", "Expansion"]
PROG_ALL = ["Eureka!", "Genius!", "Breakthrough!", "Big Brain", "Aha Moment", "Mastermind", "Visionary",
            "Bright Spark", "Brainstorm", "Lightbulb!", "Code Red", "Deep Focus", "Full Stack",
            "Zero Bugs", "Ship It!", "Clean Code"]

WORKERS = ["Foreman", "Bookkeeper", "Clerk", "Driver", "Welder", "Cook", "Porter", "Courier", "Teller",
           "Mechanic", "Guard", "Cashier", "Runner", "Carpenter", "Plumber", "Painter", "Baker",
           "Bouncer", "Waiter", "Janitor"]
CHICAGO_WORDS = ["Steel Mill", "Rail Yard", "Stock Yard", "Speakeasy", "Pizza Oven", "Brewery",
                 "Jazz Club", "Newsstand", "Barber Shop", "Bank Vault"]
GRAVE_WORKERS = ["Gravedigger", "Night Watch", "Lantern Boy", "Bell Ringer", "Stonemason",
                 "Gatekeeper", "Ferryman", "Candle Maker", "Groundskeeper", "Coffin Maker"]
FREEDOM = ["Let Freedom Ring", "Land of Plenty", "Stars and Stripes", "Liberty Bell", "Brave Hearts",
           "Open Road", "Fourth Fireworks", "Free Market", "Pursuit of Happiness", "Home of the Brave",
           "Sea to Sea", "Independence Hall", "We the People"]


def unique(seq_first, seq_second, n, used):
    out = []
    i = 0
    while len(out) < n:
        t = f"{seq_first[i % len(seq_first)]} {seq_second[(i // len(seq_first) + i) % len(seq_second)]}"
        if t not in used:
            used.add(t)
            out.append(t)
        i += 1
        if i > 100000:
            raise RuntimeError("title bank too small")
    return out


def business_titles(rows, words, nouns, puns, used):
    """A title per business row: the business word with a noun, now and then a pun."""
    count = {}
    titles = {}
    for i, (code, _) in enumerate(rows):
        if code > 18:
            continue
        k = code // 2
        c = count.get(k, 0)
        count[k] = c + 1
        t = None
        if puns and c % 7 == 3:
            for p in puns[k::len(words)] + puns:
                if p not in used:
                    t = p
                    break
        if t is None:
            j = c * 3 + k
            for step in range(len(nouns) * 2):
                cand = f"{words[k]} {nouns[(j + step) % len(nouns)]}"
                if cand not in used:
                    t = cand
                    break
        if t is None:
            t = f"{words[k]} No. {c + 1}"
        used.add(t)
        titles[i] = t
    return titles


def fill_titles(rows, fixed, business, other_first, other_second, used):
    """Titles for every row: fixed ones, business ones, and the rest from the banks."""
    out = []
    others = [i for i in range(len(rows)) if i not in fixed and i not in business]
    extra = unique(other_first, other_second, len(others), used)
    it = iter(extra)
    for i in range(len(rows)):
        if i in fixed:
            out.append(fixed[i])
        elif i in business:
            out.append(business[i])
        else:
            out.append(next(it))
    return out


# ---------------------------------------------------------------- cash grids

def series(businesses, factor):
    return [(biz(k), factor) for k in businesses]


def cash_main():
    rows = []
    ten = range(10)
    # Four series at x3, each closed by "All" x3; the second to fourth add an
    # "Investor" row of +1, +1, +2.
    rows += series(ten, 3) + [(ALL, 3)]
    for inv in (1, 1, 2):
        rows += series(ten, 3) + [(ALL, 3), (INVESTOR, inv)]
    rows += series(ten, 7) + [(ALL, 7)]                       # closes at row 57
    # Thirteen pairs: twelve closed by x9, x11, x13, x15 in turn, the last by x3
    # and x3.1415926 (row 97).
    closers = [9, 11, 13, 15]
    for p in range(13):
        pair = [(2 * p) % 10, (2 * p + 1) % 10]
        rows += series(pair, 3)
        rows += [(ALL, closers[p % 4])] if p < 12 else [(ALL, 3), (ALL, 3.1415926)]
    for closer in (2.71828, 4.44444444444, 2.99792458, 2.35711):
        rows += series(ten, 3) + [(ALL, closer)]
    for f in (24, 22, 20, 18, 16, 14, 12, 10, 8):               # the ladder of singles
        rows += [(biz((24 - f) // 2), f), (ALL, 2)]
    assert len(rows) == 160
    # The long middle: a half series, then 26 series of ten with an "Investor" row
    # after the fifth business, closed by one or two "All" rows.
    others = [2, 4, 5, 6, 8, 9, 11, 12, 15, 17, 19]
    mid_inv = [0.3, 0.5, 1, 1.5, 2, 2.5, 3, 0.5, 1, 4, 5, 0.3, 1, 2, 3, 0.5, 1.5, 2, 4, 1, 2.5,
               3, 5, 1, 2, 0.5]
    mid_all = [2, 3, 4, 5, 6, 9, 12, 15, 20, 25, 33.3, 44.4, 55.5, 66.6, 77.7, 3, 5, 7, 11, 13]
    rows += series(range(5, 10), 3)
    threes = 161 - 5
    factor_i = 0
    all_i = 0
    for s in range(26):
        for k in range(10):
            if threes > 0 and (s * 10 + k) % 5 != 4:
                f = 3
                threes -= 1
            else:
                f = others[factor_i % len(others)]
                factor_i += 1
            rows.append((biz(k), f))
            if k == 4:
                rows.append((INVESTOR, mid_inv[s]))
        closers = 2 if s < 14 else 1
        for _ in range(closers):
            rows.append((ALL, mid_all[all_i % len(mid_all)]))
            all_i += 1
    assert len(rows) == 491, len(rows)
    rows += series(range(9), 13) + [(ALL, 7.77), (ALL, 77.77)]
    assert len(rows) == 502
    prices = lay_prices(502, {0: 2.5e5, 22: 1e17, 57: 1e42, 97: 3e87, 440: 1e258, 441: 8e257,
                              442: 1e258, 490: 5e284, 491: 1e285, 499: 1e285, 500: 1e286, 501: 1e288})
    used = set()
    fixed = {0: "Smoky Mountain", 22: "Kanpai! Mafia!", 97: "Lots of Charts", 501: "And Profit!"}
    used.update(fixed.values())
    sentence = iter(MAIN_SENTENCE)
    for i in range(323, 501):
        code = rows[i][0]
        if code == INVESTOR or (code == ALL and i % 3 == 0):
            w = next(sentence, None)
            if w is not None:
                fixed[i] = w
    bt = business_titles(rows, MAIN_WORDS, MAIN_NOUNS, MAIN_PUNS, used)
    titles = fill_titles(rows, fixed, bt, ALL_FIRST, ALL_SECOND, used)
    return rows, prices, titles


def cash_vegas():
    rows = []
    factor = {7: 5, 14: 5, 19: 5, 22: 11, 25: 15}
    second_all = {5: 9, 12: 15, 16: 9, 20: 15}
    investor = {2: 1, 5: 3, 9: 1, 16: 3, 23: 1}
    for s in range(26):
        rows += series(range(10), factor.get(s, 3))
        rows.append((ALL, 15 if s == 22 else 999 if s == 25 else 9))
        if s in second_all:
            rows.append((ALL, second_all[s]))
        if s in investor:
            rows.append((INVESTOR, investor[s]))
    assert len(rows) == 295
    prices = lay_prices(295, {0: 3.325e5, 72: 1.8e55, 73: 6e54, 74: 1.8e55, 294: 1e197})
    used = set()
    fixed = {294: "The Very Large Upgrade"}
    used.update(fixed.values())
    bt = business_titles(rows, VEGAS_WORDS, VEGAS_NOUNS, [], used)
    titles = fill_titles(rows, fixed, bt, ["Vegas", "Neon", "Desert", "Strip", "Midnight"],
                         ["Baby", "Lights", "Dreams", "Magic", "Nights", "Royale", "Fever"], used)
    return rows, prices, titles


def cash_chicago(main_titles):
    sizes = [7, 8, 9, 10, 8, 9, 10, 18, 8, 9, 8, 8]
    factors = [22, 33, 44, 55, 66, 77, 88, 99, 111, 222, 333, 555]
    closers = [9, 11, 13, 15, 17, 19, 21, 33, 77, 111, 333, 777]
    common = [0, 1, 3, 5, 6, 7]
    rare = [2, 4, 8, 9]
    rows = []
    for s, n in enumerate(sizes):
        if n >= 10:
            ks = list(range(10)) + common[: n - 10] + ([0, 1] if n - 10 > 6 else [])
            ks = ks[:n]
        else:
            ks = sorted(common + [rare[(s + j) % 4] for j in range(n - 6)])
        rows += series(ks, factors[s]) + [(ALL, closers[s])]
    rows += series([0, 1, 3, 5, 6, 7, 8, 9], 999)
    assert len(rows) == 132
    prices = lay_prices(132, {0: 1.5e7, 131: 1e248})
    # The main world's titles with one changed; the first 132 serve.
    titles = list(main_titles)
    titles[3] = "Windy City Deli"
    return rows, prices, titles[:132]


def cash_japan():
    rows = []
    for s in range(6):
        rows += series(range(10), 6) + [(ALL, 9)]
    rows += series(range(10), 66) + [(ALL, 9)]
    assert len(rows) == 77
    anchors = {0: 3.33333e5, 65: 3.3e44}
    prices = lay_prices(66, anchors)
    prices += [float(f"6.666e{45 + j}") for j in range(10)] + [6.6666e55]
    return rows, prices


def japan_titles(n):
    used = set()
    return unique(JAPAN_FIRST, JAPAN_SECOND, n, used)


def birthday_titles(n):
    out = PARTY[:28] + COINS[:20] + PARTY[28:] + ["More " + p for p in PARTY[:17]]
    assert len(out) == n and len(set(out)) == n
    return out


def coachella_titles(bday):
    out = list(bday)
    for j, i in enumerate(range(1, len(out), 3)):
        out[i] = f"{COACHELLA[j % len(COACHELLA)]} {['Boom', 'Deal', 'Rush', 'Shift'][j // len(COACHELLA)]}"
    return out


def cash_graveyard():
    factors = [5, 5, 7, 9, 11, 13, 15]
    closers = [[7], [9, 1], [8], [10], [12], [14], []]
    rows = []
    for s in range(7):
        rows += series(range(10), factors[s]) + [(ALL, c) for c in closers[s]]
    rows.append((biz(9), 16))
    assert len(rows) == 78
    prices = lay_prices(78, {0: 3.5e5, 77: 5.5555e55})
    used = set()
    titles = unique(GRAVE_FIRST, GRAVE_SECOND, 78, used)
    return rows, prices, titles


def cash_independence():
    order = [0, 1, 2, 0, 3, 1, 4, 2, 5, 0, 6, 3, 7, 1, 8, 4, 2, 5, 0, 6, 3, 7, 1, 8, 4, 5, 2, 6, 0,
             7, 3, 8, 1, 4, 5, 6, 2, 7, 3, 8, 0, 1]
    others = [2, 3, 5, 7, 11, 22, 33, 99, 222, 999]
    rows = []
    for i, k in enumerate(order):
        f = 999 if i == 39 else 111 if i % 3 == 1 or i == 41 else others[(i // 3 + i) % len(others)]
        rows.append((biz(k), f))
    assert len(rows) == 42
    prices = lay_prices(42, {0: 5e6, 41: 4e52})
    return rows, prices, JOKES[:42]


# ---------------------------------------------------------------- programmer grids

def prog_main():
    rows = [(ALL, 3), (INVESTOR, 2), (INVESTOR, 2), (ALL, 5), (ALL, 9)]
    for units in (10, 50, 50):
        rows += [(level(k), units) for k in range(1, 5)]

    def s(f=3, odd=None):
        out = series(range(10), f)
        if odd:
            k, g = odd
            out[k] = (biz(k), g)
        return out

    def lv(units, ks=range(10)):
        return [(level(k), units) for k in ks]

    rows += s() + [(ALL, 3), (ALL, 4)]
    rows += s() + [(ALL, 5), (ALL, 6), (INVESTOR, 10)]                   # row 41
    rows += lv(25)
    rows += s() + [(ALL, 3), (ALL, 7)]
    rows += lv(50)
    rows += s() + [(ALL, 8), (ALL, 9)]
    rows += s(odd=(6, 4)) + [(ALL, 7.777777)]                             # row 96
    rows += lv(75)
    rows += s() + [(ALL, 10), (ALL, 11)]
    rows += lv(100)
    rows += s() + [(ALL, 12), (INVESTOR, 10)]
    rows += lv(50, range(1, 10))
    rows += s() + [(ALL, 13), (ALL, 15)]
    rows += lv(100)
    rows += s(odd=(9, 6)) + [(ALL, 17), (ALL, 19)]
    rows += lv(25)
    assert len(rows) == 194, len(rows)
    prices = lay_prices(194, {0: 1e4, 4: 1e11, 5: 2.5e7, 6: 2.5e7, 41: 1e33, 96: 7.77e68,
                              183: 1.5e138, 184: 2e138, 193: 4e138})
    fixed = {4: "Fish Market Swap", 5: "Construction Swap", 41: "Invention Patented",
             96: "Brilliance!"}
    used = set(fixed.values())
    titles = {}
    noun_i = 0
    block_noun = {}
    for i, (code, f) in enumerate(rows):
        if i in fixed:
            continue
        if code <= 18 or code >= 30:
            k = code // 2 if code <= 18 else code - 30
            # One action noun per series (the small early level blocks share one).
            if code >= 30 and i < 17:
                key = ("early", (i - 5) // 4)
            else:
                key = ("run", i - (k if code <= 18 else k))
            if key not in block_noun:
                block_noun[key] = PROG_MAIN_NOUNS[noun_i % len(PROG_MAIN_NOUNS)]
                noun_i += 1
            noun = block_noun[key]
            t = f"{MAIN_WORDS[k]} {noun}"
            n = 2
            while t in used:
                t = f"{MAIN_WORDS[k]} {noun} {'I' * n}"
                n += 1
            used.add(t)
            titles[i] = t
    out = fill_titles(rows, fixed, titles, PROG_ALL, ["", "Again", "Twice", "Forever"], used)
    return rows, prices, [t.strip() for t in out]


def prog_vegas():
    rows = [(ALL, 3)] + series(range(10), 3) + [(ALL, 3)]
    repeated = [2.22222e5, 3.333333e6, 4.444444e6, 5.5555555e7, 6.6666666e8, 7.77777777e9,
                8.88888888e10, 9.99999999e10, 1.11111111111e12, 1.1111111111111e13]
    blocks = [(10, [1, 3, 5, 7, 9]), (25, [0, 2, 4, 6, 8]), (50, [1, 3, 5, 7, 9]),
              (75, [0, 2, 4, 6, 8]), (100, [1, 3, 5, 7, 9]), (150, [0, 2, 4, 6, 8]),
              (200, list(range(10))), (300, list(range(2, 10)))]
    factors = [5, 3, 7, 3, 5, 7, 3, 5]
    closers = [[5], [3, 5], [7], [5, 9], [3], [9, 7], [5], [9]]
    for (units, ks), f, cl in zip(blocks, factors, closers):
        rows += [(level(k), units) for k in ks]
        rows += series(range(10), f) + [(ALL, c) for c in cl]
    assert len(rows) == 151, len(rows)
    prices = lay_prices(151, {0: 1.1111e4, 1: repeated[0], 10: repeated[9], 150: 1e90})
    prices[1:11] = repeated
    fixed = {1: "Welcome Drinks"}
    used = set(fixed.values())
    bt = business_titles(rows, VEGAS_WORDS, list(reversed(VEGAS_NOUNS)), [], used)
    for i, (code, f) in enumerate(rows):
        if code >= 30:
            k = code - 30
            t = f"{VEGAS_WORDS[k]} Staff +{int(f)}"
            used.add(t)
            bt[i] = t
    bt.pop(1, None)
    titles = fill_titles(rows, fixed, bt, ["Comp", "House", "Lucky", "Golden", "Encore"],
                         ["Suite", "Chips", "Show", "Streak", "Table"], used)
    return rows, prices, titles


def prog_chicago():
    rows = [(ALL, 3), (ALL, 3)]
    factors = [5, 7, 3, 5, 9, 15, 21]
    closers = [[3, 5], [7, 9], [11], [13, 21], [33, 77], [111], [333, 777]]
    for f, cl in zip(factors, closers):
        rows += series(range(10), f) + [(ALL, c) for c in cl]
    assert len(rows) == 84
    prices = lay_prices(84, {0: 1e11, 1: 1e17, 11: 3.56e24, 12: 1e24, 13: 3.56e24, 45: 8e63,
                             46: 5e63, 47: 8e63, 83: 7.77e113})
    used = set()
    titles = []
    for i, (code, f) in enumerate(rows):
        if i >= 70:
            break
        if code <= 18:
            t = f"{CHICAGO_WORDS[code // 2]} {WORKERS[(i // 10 + code // 2) % len(WORKERS)]}"
        else:
            t = f"Union {['Pact', 'Deal', 'Vote', 'Strike', 'Raise', 'Bonus', 'Picnic', 'Hall', 'Card', 'Dues', 'Badge', 'Banner', 'Bell', 'March', 'Rally', 'Toast'][i % 16]}"
        while t in used:
            t += "!"
        used.add(t)
        titles.append(t)
    # One closing title per business, then the rows the old list had no title for.
    titles += [f"{CHICAGO_WORDS[k]} Legend" for k in range(7)]
    assert len(titles) == 77
    titles += ["Second City Pride", "Lake Effect", "Deep Dish", "Loop Express", "Big Shoulders",
               "Skyline", "Windy City Crown"]
    return rows, prices, titles


def prog_japan():
    rows = series(range(10), 777) + [(ALL, 7)]
    rows += [(level(k), u) for k, u in enumerate([111, 99, 88, 66, 44, 33, 22, 11, 6, 2])]
    rows += series(range(10), 7) + [(ALL, 7)]
    assert len(rows) == 32
    prices = lay_prices(32, {0: 7.77777e5, 9: 7.77e14, 11: 7.7e16, 20: 7.7e16, 31: 7e27})
    for i in range(11, 21):
        prices[i] = 7.7e16
    return rows, prices


def prog_japan_titles():
    words = ["Ganbaru", "Kaizen", "Ikigai", "Nemawashi", "Omotenashi", "Wabi Sabi", "Shokunin",
             "Kintsugi", "Mottainai", "Shoshin", "Gaman", "Yutori", "Komorebi", "Oubaitori",
             "Shinrin", "Kodawari"]
    out = words + [f"{w} Ni" for w in words]
    return out[:32]


def prog_graveyard():
    rows = series(range(10), 9)
    rows += [(level(k), u) for k, u in enumerate([111, 100, 75, 50, 40, 20, 15, 10, 5])]
    rows += series(range(10), 9)
    assert len(rows) == 29
    prices = lay_prices(29, {0: 6.54321e5, 9: 5e16, 10: 5.5e16, 18: 5.5e16, 28: 1e27})
    for i in range(10, 19):
        prices[i] = 5.5e16
    titles = [f"{GRAVE_WORKERS[k]}" for k in range(10)]
    titles += [f"{GRAVE_WORKERS[k]} Swap" for k in range(9)]
    titles += ["Boo!", "Eek!", "Spooky!", "Creepy!", "Ghastly!", "Brr!", "Howl!", "Shriek!",
               "Gasp!", "Rest in Profit!"]
    return rows, prices, titles


def prog_independence():
    rows = []
    for k, f in zip([0, 1, 2, 3, 4, 8], [999, 999, 7, 666, 99, 999]):
        rows.append((biz(k), f))
        rows.append((biz(9), 3 if not any(c == biz(9) for c, _ in rows[:-1]) else 6))
    assert len(rows) == 12
    prices = lay_prices(12, {0: 1e5, 11: 8e21})
    # The old list held thirteen titles for twelve rows; the thirteenth is dropped.
    return rows, prices, FREEDOM[:12]


# ---------------------------------------------------------------- files

KEYS = ["MainScene", "Las Vegas", "Chicago", "Japan", "BirthdayDash", "GraveyardEvent",
        "IndependenceDay", "CoachellaEvent"]


def file_name(key):
    return key.replace(" ", "_") + ".tsv"


def render(rows, prices, titles):
    assert len(rows) == len(prices) == len(titles)
    lines = [generated.first_line(__file__, "#").rstrip("\n"), "title\tprice\ttarget code\tfactor"]
    for (code, f), p, t in zip(rows, prices, titles):
        assert "\t" not in t and t.strip() == t and t
        lines.append(f"{t}\t{price_text(p)}\t{code}\t{factor_text(f)}")
    return "\n".join(lines) + "\n"


def build():
    files = {}
    main = cash_main()
    files[("cash", "MainScene")] = main
    files[("cash", "Las Vegas")] = cash_vegas()
    files[("cash", "Chicago")] = cash_chicago(main[2])
    jr, jp = cash_japan()
    bday = birthday_titles(77)
    files[("cash", "Japan")] = (jr, jp, japan_titles(77))
    files[("cash", "BirthdayDash")] = (jr, jp, bday)
    files[("cash", "CoachellaEvent")] = (jr, jp, coachella_titles(bday))
    files[("cash", "GraveyardEvent")] = cash_graveyard()
    files[("cash", "IndependenceDay")] = cash_independence()

    files[("programmer", "MainScene")] = prog_main()
    files[("programmer", "Las Vegas")] = prog_vegas()
    files[("programmer", "Chicago")] = prog_chicago()
    pr, pp = prog_japan()
    jt = prog_japan_titles()
    files[("programmer", "Japan")] = (pr, pp, jt)
    files[("programmer", "BirthdayDash")] = (pr, pp, jt)
    files[("programmer", "CoachellaEvent")] = (pr, pp, [
        f"{['Swap', 'More'][(i // 10) % 2]} {(COACHELLA + ['Ferris Wheel'])[i % 10]}" +
        ("" if i < 20 else " Again") for i in range(32)])
    files[("programmer", "GraveyardEvent")] = prog_graveyard()
    files[("programmer", "IndependenceDay")] = prog_independence()
    out = {}
    for (lst, key), (rows, prices, titles) in files.items():
        out[os.path.join("upgrades", lst, file_name(key))] = render(rows, prices, titles)
    return out


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    data = os.path.join(here, "..", "data")
    if "--out" in argv:
        data = argv[argv.index("--out") + 1]
    return generated.finish(__file__, {os.path.join(data, rel): text for rel, text in build().items()}, argv)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
