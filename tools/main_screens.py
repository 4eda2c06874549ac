#!/usr/bin/env python3
"""Writes the main world's screens prefab, the hire panel's card, the
settings panel of every world and the travel buttons of the main and the side
worlds.

    tools/main_screens.py          rewrite data/prefabs/MainScreens.json,
                                   data/prefabs/ChipsShop.json,
                                   data/prefabs/HireCard.json,
                                   data/prefabs/Settings.json,
                                   data/prefabs/TravelMain.json and
                                   data/prefabs/TravelSide.json
    tools/main_screens.py --check  exit 1 when the committed files differ

The screens exist once per layout (landscape 960 x 540 units, portrait 540 x
960), so both copies are written from one description here. The numbered
screens open over the rows and the top bar but above the world's bottom bar
(prefabs/Hud.json), so the achievements counter and the tip button there never
float over a screen's buttons. The buttons call
the main-screen controller, the prestige manager and the ad entry point by
their scene paths.
"""

import json
import sys
from pathlib import Path
import generated

PREFABS = Path(__file__).resolve().parent.parent / "data" / "prefabs"
GM = "Managers/GameScreenManager:GameManager."
AD = "Managers/AdManager:AdManagerScript."
IM = "Managers/InvestorManager:InvestorManager."
ST = "Settings:SettingScript."
BM = "Managers/BusinessManager:BusinessManagerScript."
LT = "Managers/LaunchTimeManager:LaunchTimeManager."
AV = "Managers/AvatarOption:AvatarOption."
MU = "Music:MusicManager."
SH = "Shop:ShopManager."
SP = "StarterPackManager:StartPackScript."

# The chips shop's prices (data/README.md, "Chips shop"): the three time warps
# (1, 7 and 14 days of managed income), the permanent multiplier and the x2
# step of the ad boost.
SHOP = {"timeWarpGold": [10, 25, 40], "multiplier": 30, "boost": 25}
TIME_WARP_NAMES = ["1 Day Time Warp", "7 Days Time Warp", "14 Days Time Warp"]

def rect(size, pos=None, amin=(0.5,0.5), amax=(0.5,0.5), pivot=None):
    r = {"type": "UiRect", "anchorMin": list(amin), "anchorMax": list(amax), "size": list(size)}
    if pivot: r["pivot"] = list(pivot)
    return r

def obj(name, comps=None, children=None, pos=None, active=None):
    o = {"name": name}
    if active is not None: o["active"] = active
    if pos is not None: o["position"] = list(pos)
    if comps: o["components"] = comps
    if children: o["children"] = children
    return o

def label(name, text, size, box, pos=(0,0), color=None, align="center", bold=False, wrap=False):
    t = {"type": "UiText", "text": text, "fontSize": size}
    if wrap: t["wrap"] = True
    if color: t["color"] = color
    if align != "center": t["align"] = align
    if bold: t["bold"] = True
    return obj(name, [rect(box), t], pos=pos)

def button(name, text, box, pos, actions, color="#3A4A66", size=18):
    return obj(name, [rect(box), {"type": "UiImage", "color": color, "shape": "rounded"},
                      {"type": "UiButton", "onClick": actions}],
               [label("Label", text, size, (box[0]-8, box[1]-6), bold=True)], pos=pos)

def panel(name, box, color="#0B0F16F2", pos=(0,0), children=None, active=None, full=False):
    comps = [rect((0,0), amin=(0,0), amax=(1,1)) if full else rect(box), {"type": "UiImage", "color": color, "shape": "rect" if full else "rounded"}]
    return obj(name, comps, children, pos=pos, active=active)

# The height of the Hud's bottom bar, in both layouts.
BOTTOM_BAR = 52

def screen(name, title, w, h, children=None, close=True, y=0, close_actions=(GM + "OnShowScreen(0)",)):
    kids = [label("Title", title, 26, (w-120, 36), pos=(0, h/2-30), bold=True)]
    if close:
        kids.append(button("Close", "X", (44, 44), (w/2-34, h/2-30), list(close_actions), color="#5A2A2A", size=22))
    kids += children or []
    return panel(name, (w, h), pos=(0, y), children=kids)

def dot(name, pos):
    return obj(name, [rect((16,16)), {"type": "UiImage", "color": "#FF3B30", "shape": "circle", "blocksTaps": False}], pos=pos)

def layout(port, event=False):
    W, H = (540, 960) if port else (960, 540)
    # A screen's box: 10 units clear of the top and the sides, 4 above the bottom bar.
    sw, sh = W - 20, H - 14 - BOTTOM_BAR
    sy = (BOTTOM_BAR + 4 - 10) / 2
    L = "Portrait" if port else "LandScape"
    base = "Screens/" + L
    kids = []
    # Main-screen buttons in the top bar: in landscape at its right end before
    # the chips, leaving its middle to the world's own buttons (data/README.md).
    if port:
        bx, by, bw, bh = [90, 155, 220], H/2 - 60, 60, 28
    else:
        bx, by, bw, bh = [148, 210, 272], H/2 - 28, 56, 40
    kids.append(button("MenuBtn", "Menu", (bw, bh), (bx[0], by), [GM + "OnShowMenu()"], size=14))
    kids.append(obj("BuyAmount", [rect((bw, bh)), {"type": "UiImage", "color": "#F28C28", "shape": "rounded"},
                                  {"type": "UiButton", "onClick": [GM + "OnChangeMultiplier()"]}],
                    [label("Label", "x1", 16, (bw-6, bh-6), bold=True)], pos=(bx[1], by)))
    # The chips shop: right of the boost button in landscape; in portrait, where
    # the second line of the top bar is full, at the right end of its first line,
    # after the chips. The other screens close first.
    kids.append(button("ShopBtn", "Shop", (bw if not port else 50, bh), (bx[2] + 62 if not port else W/2 - 45, by if not port else H/2 - 28),
                       [GM + "OnShowScreen(0)", SH + "OnOpenShop()"], color="#7A4FD6", size=14))
    kids.append(obj("TvButton", [rect((bw, bh)), {"type": "UiImage", "color": "#2D6CDF", "shape": "rounded"},
                                 {"type": "UiButton", "onClick": [GM + "OnShowScreen(8)"]}],
                    [obj("Border", [rect((bw+6, bh+6)), {"type": "UiImage", "color": "#FFFFFF40", "shape": "rounded", "blocksTaps": False}]),
                     label("Factor", "x2", 14, (bw-6, bh/2), pos=(0, bh/4 - 2), bold=True),
                     label("Time", "00:00:00", 11, (bw+4, bh/2), pos=(0, -bh/4 - 2), color="#FFD700")],
                    pos=(bx[2], by)))
    screens = []
    # 0: what stays open when every other screen closes.
    screens.append(obj("S0"))
    # 1: managers, two lists of cards.
    if port:
        mgr = obj("Managers", [rect((sw-20, 380)), {"type": "UiScrollList", "spacing": 6}], pos=(0, 170))
        acc = obj("Accountants", [rect((sw-20, 300)), {"type": "UiScrollList", "spacing": 6}], pos=(0, -250))
        cw = sw - 30
    else:
        mgr = obj("Managers", [rect((sw/2-20, sh-80)), {"type": "UiScrollList", "spacing": 6}], pos=(-sw/4, -25))
        acc = obj("Accountants", [rect((sw/2-20, sh-80)), {"type": "UiScrollList", "spacing": 6}], pos=(sw/4, -25))
        cw = sw/2 - 30
    mgr["children"] = [{"prefab": "HireCard", "name": f"Manager{i}", "with": {"w": cw}} for i in range(10)]
    acc["children"] = [{"prefab": "HireCard", "name": f"Accountant{j}", "with": {"w": cw, "button": "Hire"}} for j in range(10)]
    screens.append(screen("S1", "Managers", sw, sh, [mgr, acc], y=sy))
    # 2: welcome back.
    bg = "OfflineEarningBigBg" if port else "OfflineEarningSmallBg"
    # In landscape its buttons stay above the tutorial's hint over the lowest card.
    ow, oh = (sw-20, 460) if port else (620, 300)
    screens.append(panel("S2", (W, H), color="#000000B0", full=True, children=[
        panel(bg, (ow, oh), color="#1E2633", children=[
            label("Title", "Welcome back!", 30, (ow-40, 40), pos=(0, oh/2-40), bold=True),
            label("TimeText", "", 20, (ow-40, 30), pos=(0, oh/2-90)),
            label("MoneyEarn", "", 34, (ow-40, 44), pos=(0, oh/2-150), color="#7CE39B", bold=True),
            label("DoubleEarnText", "", 16, (ow-40, 30), pos=(0, -20 if port else -45)),
            button("Double", "Watch Ad x2", (220, 54), (-120 if not port else 0, -oh/2+50 if not port else -oh/2+130), [AD + "OnWatchAd(offline)"], color="#2D6CDF"),
            button("Collect", "Collect", (220, 54), (120 if not port else 0, -oh/2+50), [GM + "OnCollectOffline()", GM + "OnShowScreen(0)"], color="#3FBF6A")])]))
    # 3: upgrades, three tabs whose pages hold the upgrade lists' panels.
    tabs = []
    tabw = (sw - 80) / 3
    for t, name in enumerate(["Cash", "Programmers", "Chips"]):
        tabs.append(obj(f"Tab{t}", [rect((tabw, 44)), {"type": "UiImage", "color": "#3A4A66", "shape": "rounded"},
                                    {"type": "UiButton", "onClick": [GM + f"OnSwitchScreen({t})"]}],
                        [obj("Name", [rect((tabw, 44))], [label("Name", name, 18, (tabw-10, 36), bold=True)])],
                        pos=(-(tabw+10) + t*(tabw+10), sh/2-80)))
    # The pages fill the screen from just under the tabs to 10 units above its foot.
    pages = [panel(f"Page{t}", (sw-40, sh-114), color="#141A23", pos=(0, -47), children=[
        {"prefab": p, "name": n}]) for t, (p, n) in enumerate([("CashPanel", "Cash"), ("AngelPanel", "Angel"), ("GoldPanel", "Gold")])]
    screens.append(screen("S3", "Upgrades", sw, sh, tabs + pages, y=sy))
    # 4: statistics, headed by the player's avatar and profile and the adviser.
    pics = [obj(n, [rect((72, 72)), {"type": "UiImage", "preserveAspect": True, "blocksTaps": False}], pos=(x, sh/2-110))
            for n, x in (("Avatar", -100), ("Profile", 0), ("Adviser", 100))]
    # The title of the world's lifetime earnings, then the six totals: a label at
    # the left, the value in a dark box at the right. Each copy carries its own
    # panel component, which writes its own copy.
    rw = min(sw - 60, 620)
    rows = [obj(f"Row{i}", [rect((rw, 36)), {"type": "UiImage", "color": "#1E2633", "shape": "rounded", "blocksTaps": False}], [
                label("Text", "", 17, (rw/2 - 10, 30), pos=(-rw/4 + 5, 0), align="left", color="#C8D2E0"),
                obj("Black", [rect((rw/2 - 16, 30)), {"type": "UiImage", "color": "#0B0F16", "shape": "rounded", "blocksTaps": False}],
                    [label("Text", "", 17, (rw/2 - 28, 26), align="right", bold=True)], pos=(rw/4 - 2, 0))],
                pos=(0, sh/2 - 208 - 40*i)) for i in range(6)]
    # The earnings ticker at the screen's foot: a strip at most 800 units wide
    # (Scroll's switches stay out of sight) that shows only what lies inside it,
    # with the two copies of the text that leapfrog along it.
    tw = min(sw - 40, 800)
    # Each copy's box starts where its text does and is wider than any ticker
    # text, so the mask, which leaves out what lies wholly outside it, keeps a
    # copy whose start has scrolled past the strip's left end.
    copies = [obj(n, [rect((8000, 24), pivot=(0, 0.5)), {"type": "UiText", "text": "", "fontSize": 16, "align": "left",
                                                         "color": "#7CE39B"}], pos=(tw/2, 0)) for n in ("Text1", "Text2")]
    ticker = obj("Ticker", [rect((tw, 30)), {"type": "UiImage", "color": "#1E2633", "shape": "rounded", "blocksTaps": False},
                            {"type": "UiMask"}], copies, pos=(0, -sh/2 + 26))
    stats = pics + [label("ProfileName", "", 24, (rw, 32), pos=(0, sh/2 - 168), color="#F2B134", bold=True),
                    obj("Rows", children=rows), ticker]
    s4 = screen("S4", "Statistics", sw, sh, stats, y=sy)
    s4["components"].append({"type": "StatsObjectScript", "getMoneyUnit": "Managers/MoneyManager",
                             "TextProfileMoneyName": f"{base}/S4/ProfileName",
                             "statsObj": [f"{base}/S4/Rows/Row{i}" for i in range(6)]})
    screens.append(s4)
    screens.append(screen("S5", "Achievements", sw, sh, y=sy))
    # 6: kept free; the chips shop's screen is the shop's own (ChipsShop.json), in
    # every world.
    screens.append(obj("S6"))
    # 7: programmers.
    pw = sw
    prog = [label("PoolTitle", "Programmers", 18, (300, 26), pos=(0, sh/2-80), color="#8A96A8"),
            label("Pool", "0", 40, (pw-40, 50), pos=(0, sh/2-120), bold=True),
            label("ClaimTitle", "Programmers to claim", 18, (300, 26), pos=(0, sh/2-175), color="#8A96A8"),
            label("ToClaim", "0", 34, (pw-40, 44), pos=(0, sh/2-210), color="#7CE39B", bold=True),
            label("BonusTitle", "Profit bonus per programmer", 18, (360, 26), pos=(0, sh/2-260), color="#8A96A8"),
            label("Bonus", "2%", 28, (200, 36), pos=(0, sh/2-292), bold=True),
            button("Claim", "Claim", (240, 56), (0, -sh/2+60), [IM + "OnClaimInvestors()"], color="#3FBF6A"),
            panel("NoInvestor", (420, 200), color="#2A1E1E", active=False, children=[
                label("Text", "No programmers to claim yet", 20, (400, 30), pos=(0, 30)),
                button("Ok", "OK", (140, 48), (0, -50), [IM + "OnClaimInvestorsConfirmation(no)"])]),
            panel("ClaimPopup", (min(560, pw-20), 320), color="#1E2633", active=False, children=[
                obj("Info", [rect((min(540, pw-40), 170))], [obj("InfoWhite", [rect((min(540, pw-40), 170))], [obj("Gray", [rect((min(540, pw-40), 170))], [
                    obj("EnjoyText", [rect((min(520, pw-60), 150)), {"type": "UiText", "text": "", "fontSize": 15}])])])], pos=(0, 50)),
                button("Reset", "Reset & claim", (170, 50), (-95, -100), [IM + "OnClaimInvestorsConfirmation(yes)"], color="#3FBF6A", size=15),
                button("UseChips", "20 Chips", (170, 50), (95, -100), [IM + "OnClaimPopupNoReset_Chips()"], color="#2D6CDF", size=15),
                button("Close", "X", (40, 40), (min(560, pw-20)/2-28, 132), [IM + "OnCloseClaimPopup()"], color="#5A2A2A")]),
            panel("ChipsConfirm", (420, 220), color="#1E2633", active=False, children=[
                label("Text", "Claim without reset for your chips?", 18, (400, 30), pos=(0, 40)),
                button("Yes", "Yes", (140, 48), (-80, -50), [IM + "OnClaimInvestorsConfirmation(yes)"], color="#3FBF6A"),
                button("No", "No", (140, 48), (80, -50), [IM + "OnClaimInvestorsConfirmation(no)"], color="#5A2A2A")])]
    screens.append(screen("S7", "Programmers", sw, sh, prog, y=sy))
    # 8: the boost offer; 9: none left today.
    boost = [label("Factor", "x2", 44, (200, 56), pos=(0, sh/2-100), color="#FFD700", bold=True),
             # Two lines where one does not hold the offer (portrait).
             label("Message", "", 18, (sw-60, 50), pos=(0, sh/2-155), wrap=True),
             label("Time", "00:00:00", 24, (300, 34), pos=(0, sh/2-210), bold=True),
             label("Remaining", "", 16, (sw-60, 44), pos=(0, sh/2-256), color="#C8D2E0", wrap=True),
             button("Watch", "Watch Ad", (240, 56), (0, -sh/2+70), [AD + "OnWatchAd(admultiplier)"], color="#2D6CDF"),
             button("Continue", "Continue", (240, 56), (0, -sh/2+70), [GM + "OnShowScreen(0)"], color="#3FBF6A"),
             # The chips shop's x2 step of the boost, for good.
             button("BoostChips", f"x2 for {SHOP['boost']} Chips", (240, 48), (0, -sh/2+130), [SH + f"OnBoostGold({SHOP['boost']})"], color="#7A4FD6", size=16)]
    screens.append(screen("S8", "Profit boost", sw, sh, boost, y=sy))
    screens.append(screen("S9", "Profit boost", sw, sh, [label("Text", "No more boost ads today. Come back tomorrow!", 20, (sw-60, 30))], y=sy))
    screens.append(obj("S10")); screens.append(obj("S11"))
    screens.append(panel("S12", (420, 200), color="#2A1E1E", children=[
        label("Text", "Not enough chips", 22, (400, 30), pos=(0, 30)),
        button("Ok", "OK", (140, 48), (0, -50), [GM + "OnShowScreen(7)"])]))
    screens.append(obj("S13"))
    screens.append(screen("S14", "Special offer", sw, sh, y=sy))
    kids += screens
    # The doubled earnings, the launch popup and the no-ads popup.
    dw = min(560, sw - 20)
    kids.append(panel("DoubleEarnings", (dw, 320), color="#1E2633", children=[
        obj("OfflineEarningSmallBg", [rect((dw, 320))], [
            label("Title", "Double earnings!", 28, (dw-40, 40), pos=(0, 110), bold=True),
            label("MoneyEarn", "", 34, (dw-40, 44), pos=(0, 50), color="#7CE39B", bold=True)]),
        label("Tip", "", 14, (dw-40, 60), pos=(0, -30), color="#C8D2E0", wrap=True),
        button("Claim", "Collect", (220, 54), (0, -110), [GM + "OnClaimDoubleEarningOffline()"], color="#3FBF6A")]))
    kids.append(business_panel(dw, event))
    # The ads' "No Ads Available!" / "Not Connected": any panel may ask for an ad
    # (the wheel's, the exploration's, the gift's), so it stands on top of them all.
    no_ads = panel("NoAds", (dw, 260), color="#1E2633", children=[
        label("Title", "", 26, (dw-40, 40), pos=(0, 70), bold=True),
        label("Message", "", 15, (dw-40, 60), pos=(0, 10), wrap=True),
        button("Close", "OK", (140, 48), (0, -80), [AD + "OnCloseNoAdsAvail()"])])
    no_ads["components"].append({"type": "UiGroup", "onTop": True})
    kids.append(no_ads)
    return obj(L, [rect((0, 0), amin=(0, 0), amax=(1, 1))], kids, active=not port)

def shop_card(name, title, price, pos, actions, box, color):
    # One thing the chips shop sells: what it gives and, below, its price.
    return obj(name, [rect(box), {"type": "UiImage", "color": color, "shape": "rounded"},
                      {"type": "UiButton", "onClick": actions}],
               [label("Title", title, 18, (box[0]-16, 28), pos=(0, 16), bold=True),
                label("Price", price, 16, (box[0]-16, 24), pos=(0, -20), color="#FFD700")], pos=pos)

def chips_shop_screen(port):
    """The chips shop's screen, "Shop/Land/Screen" or "Shop/Port/Screen", placed
    as the numbered screens are: the chips balance and the managed income per minute, the three
    time warps, the permanent multiplier, the x2 boost step and the gift's place."""
    W, H = (540, 960) if port else (960, 540)
    sw, sh, sy = W - 20, H - 14 - BOTTOM_BAR, (BOTTOM_BAR + 4 - 10) / 2
    box = (230, 110) if port else (260, 100)
    if port:
        cells = [(-125, 130), (125, 130), (-125, -10), (125, -10), (-125, -150)]
    else:
        cells = [(-290, 40), (0, 40), (290, 40), (-290, -100), (0, -100)]
    # The sixth cell, (125, -150) in portrait and (290, -100) in landscape, is
    # the free gift's entry: "RewardManager/Land/Shop" and ".../Port/Shop" stand
    # there (prefabs/FreeGift.json, the cell plus the screen's lift) and the shop
    # shows them while its screen is open.
    cards = [shop_card(f"TimeWarp{k}", TIME_WARP_NAMES[k], f"{SHOP['timeWarpGold'][k]} Chips", cells[k],
                       [SH + f"buytimeWarp({k})"], box, "#2D6CDF") for k in range(3)]
    cards.append(shop_card("Multiplier", "Profit multiplier", f"{SHOP['multiplier']} Chips", cells[3],
                           [SH + f"OnBuyAdd_AdMultiplier({SHOP['multiplier']})"], box, "#3FBF6A"))
    cards.append(shop_card("BoostChips", "x2 ad boost", f"{SHOP['boost']} Chips", cells[4],
                           [SH + f"OnBoostGold({SHOP['boost']})"], box, "#7A4FD6"))
    top = sh/2 - 80
    head = [label("ChipsTitle", "Your chips", 16, (220, 24), pos=(-sw/4 if not port else -120, top), color="#8A96A8"),
            label("Chips", "0", 30, (220, 40), pos=(-sw/4 if not port else -120, top - 32), color="#7FD3FF", bold=True),
            label("IncomeTitle", "Managed income", 16, (260, 24), pos=(sw/4 if not port else 120, top), color="#8A96A8"),
            label("PerMinute", "", 18, (300 if not port else 250, 40), pos=(sw/4 if not port else 120, top - 32), bold=True)]
    out = screen("Screen", "Chips Shop", sw, sh, head + cards, y=sy, close_actions=(SH + "OnCloseShop()",))
    out["active"] = False
    return out

def business_card(name, title, icon, n, world, cw, y):
    # A side business: its name, two lines (price or countdown, or what is coming),
    # and at the right either its buy button or, once open, its launch button.
    ch = 100
    return panel(name, (cw, ch), color="#141A23", pos=(0, y), children=[
        obj("Icon", [rect((56, 56)), {"type": "UiImage", "sprite": icon, "preserveAspect": True, "blocksTaps": False}],
            pos=(-cw/2+40, 0)),
        label("Name", title, 18, (cw-230, 24), pos=(-45, 28), align="left", bold=True),
        label("Line1", "Time", 15, (cw-230, 22), pos=(-45, 2), align="left", color="#8A96A8"),
        label("Line2", "", 18, (cw-230, 24), pos=(-45, -24), align="left", color="#FFD700", bold=True),
        button("Buy", "$0", (120, 44), (cw/2-72, 0), [BM + f"OpenBusiness({n})"], color="#3FBF6A", size=15),
        button("Launch", "Travel", (120, 44), (cw/2-72, 0), [AV + f"OnChangeScene({world})"], color="#2D6CDF")])

# The five events of the schedule in its order: the row's name, its title and
# its icon (the events tab of every world).
EVENTS = [("BirthdayDash", "Birthday Dash", "event_birthday"), ("BillionairesClub", "Billionaires Club", "event_billionaires"),
          ("Graveyard", "Graveyard", "event_graveyard"), ("IndependenceDay", "Independence Day", "event_independence"),
          ("Coachella", "Coachella", "event_coachella")]
# Where a row's launch button enters its event: the main world's event welcome,
# or the event rows of any other world (the "events" parameter of the screens).
EVENT_ENTRY = "${events}"
EH = "Managers/EventHandler:EventHandlerScene."
EB = "Managers/EventBusiness:EventBusinessManager."
EW = "Managers/BusinessManager:EventWelcomeScript."

def event_row(slot, w, y):
    # An event's row. Its parts are fixed children, as the event components find
    # them: 11 the label, 12 the timer, 13 the launch button, 14 the lock; before
    # them the card, the icon, the title and the marquee's eight bulbs.
    name, title, icon = EVENTS[slot]
    h = 48
    bulbs = [obj(f"Bulb{b}", [rect((6, 6)), {"type": "UiImage", "color": "#FFD27A", "shape": "circle", "blocksTaps": False}],
                 pos=(-w/2 + 70 + b * 12, h/2 - 6)) for b in range(8)]
    kids = [obj("Card", [rect((w, h)), {"type": "UiImage", "color": "#141A23", "shape": "rounded", "blocksTaps": False}]),
            obj("Icon", [rect((40, 40)), {"type": "UiImage", "sprite": icon, "preserveAspect": True, "blocksTaps": False}],
                pos=(-w/2 + 28, 0)),
            label("Title", title, 16, (w/2 - 70, 22), pos=(-w/4 + 22, -6), align="left", bold=True)] + bulbs + [
            label("Label", "Event is", 13, (110, 18), pos=(w/2 - 190, 8), color="#8A96A8"),
            label("Timer", "Closed", 16, (110, 22), pos=(w/2 - 190, -10), color="#FFD700", bold=True),
            button("Launch", "PLAY", (100, 38), (w/2 - 62, 0), [EVENT_ENTRY + f"OnEnterEvent({slot})"], color="#3FBF6A", size=16),
            obj("Lock", [rect((100, 38)), {"type": "UiImage", "color": "#3A3F4B", "shape": "rounded"}],
                [label("Text", "OPEN SOON", 13, (94, 32), color="#C8D2E0", bold=True)], pos=(w/2 - 62, 0))]
    return obj(name, [rect((w, h))], kids, pos=(0, y))

def launch_pad(name, title, icon, world, w, y):
    # A side business's pad in an event world: its name and what it leads to,
    # the pad's ten landing lights, and its launch button as child 13, shown
    # once the business is open.
    ch = 100
    lights = [obj(f"Light{k}", [rect((8, 8)), {"type": "UiImage", "color": "#3FBF6A", "shape": "circle", "blocksTaps": False}],
                  pos=(-w/2 + 84 + k * 16, -ch/2 + 12)) for k in range(10)]
    return panel(name, (w, ch), color="#141A23", pos=(0, y), children=[
        obj("Icon", [rect((56, 56)), {"type": "UiImage", "sprite": icon, "preserveAspect": True, "blocksTaps": False}],
            pos=(-w/2+40, 6)),
        label("Name", title, 18, (w-230, 24), pos=(-45, 24), align="left", bold=True),
        label("Line", "Opens from the main world", 15, (w-230, 22), pos=(-45, 0), align="left", color="#8A96A8")] + lights + [
        button("Launch", "Travel", (120, 44), (w/2-72, 0), [AV + f"OnChangeScene({world})"], color="#2D6CDF")])

def business_panel(dw, event=False):
    # The launch popup: the side businesses (mission control) and the events, one
    # tab each; the watch button of the opening-time ads and its popup over both.
    # In an event world the side businesses are launch pads and the tabs are the
    # event world's own.
    h, cw, tw = 420, dw - 40, (dw - 60) / 2
    owner = EB if event else BM
    tabs = [button(f"Tab{t}", name, (tw, 40), ((t - 0.5) * (tw + 10), h/2-34), [owner + action], size=16)
            for t, (name, action) in enumerate([("Mission Control", "OnOpenMissionControl()"), ("Events", "OnOpenEvents()")])]
    if event:
        mission = obj("MissionControl", [rect((dw-20, 280))], [
            launch_pad("Resort", "Resort", "icon_drinks", "Resort", cw, 60),
            launch_pad("OldSchool", "Old School Banker", "icon_stocks", "Banker", cw, -50)])
    else:
        mission = obj("MissionControl", [rect((dw-20, 280))], [
            business_card("Resort", "Resort", "icon_drinks", 0, "Resort", cw, 85),
            business_card("OldSchool", "Old School Banker", "icon_stocks", 1, "Banker", cw, -25),
            button("Watch", "Watch ad: 3 h off", (240, 44), (0, -112), [LT + "OnShowLaunchPopup()"], color="#7A4FD6", size=15)])
    rows = [event_row(k, cw, 108 - 54 * k) for k in range(5)]
    # The main world's network-error panel covers the rows it could not set up
    # (the launch popup only, not the world).
    network = panel("NetworkError", (cw, 270), color="#1E2633", active=False, children=[
        label("Text", "No connection: the events need the network.", 18, (cw-40, 60), pos=(0, 30), wrap=True),
        button("Ok", "OK", (140, 48), (0, -50), [EW + "OnCloseNetWorkError()"])])
    events = obj("Events", [rect((dw-20, 280))], rows + [network], active=False)
    ads = panel("LaunchAds", (dw-60, 220), color="#2A3344", active=False, children=[
        obj("LookingToLunch", [rect((dw-100, 60))], [label("MessageText", "", 17, (dw-100, 56))], pos=(0, 40)),
        button("Watch", "Watch Ad", (160, 46), (-90, -60), [AD + "OnWatchAd(LauchAds)", LT + "OnCloseLaunchPopup()"], color="#2D6CDF"),
        button("Close", "Not now", (160, 46), (90, -60), [LT + "OnCloseLaunchPopup()"], color="#5A2A2A")])
    return panel("LaunchPop", (dw, h), color="#1E2633", children=tabs + [
        mission, events, button("Close", "OK", (140, 44), (0, -170), [GM + "OnCloseLaunchPop()"]), ads])

# One menu serves both layouts; it fits between the landscape bars (its centre
# 2 units below the screen's, as theirs is), so it hides none of their buttons.
menu = panel("Menu", (360, 430), color="#1E2633", children=[
    label("Title", "Menu", 26, (300, 36), pos=(0, 178), bold=True),
    button("Managers", "Managers", (260, 50), (0, 120), [GM + "OnShowScreen(1)"]),
    # Opening the upgrades screen may end the tutorial; then the starter pack shows.
    button("Upgrades", "Upgrades", (260, 50), (0, 64), [GM + "OnShowScreen(3)", SP + "OnShowStarterPackFromUpgrade()"]),
    button("Programmers", "Programmers", (260, 50), (0, 8), [GM + "OnShowScreen(7)"]),
    button("Statistics", "Statistics", (260, 50), (0, -48), [GM + "OnShowScreen(4)"]),
    # The achievements gallery lives with the milestone ladders ("Achievements").
    button("Achievements", "Achievements", (260, 50), (0, -104),
           [GM + "OnCloseMenu()", "Achievements:UnlockManager.OnOpenGallery"]),
    # The settings panel is a root of every world ("Settings").
    button("Settings", "Settings", (260, 50), (0, -160), [GM + "OnCloseMenu()", ST + "OnShowPanel()"]),
    button("Close", "X", (40, 40), (150, 182), [GM + "OnCloseMenu()"], color="#5A2A2A")], pos=(0, -2))
# Dot i sits on the menu entry it announces: 0 upgrades, 1 managers, 2 programmers,
# 4 the screen of step 4, 5 statistics; 3 is unused.
for i, (entry, y) in enumerate([("Upgrades", 64), ("Managers", 120), ("Programmers", 8), ("Spare", 0), ("Achievements", -104), ("Statistics", -48)]):
    d = dot(f"Dot{i}", (120, y + 16))
    menu["children"].append(d)
badge = obj("MenuBadge", [rect((18, 18), amin=(1, 1), amax=(1, 1)), {"type": "UiImage", "color": "#3FBF6A", "shape": "circle", "blocksTaps": False}], pos=(-10, -10))

# The ticker runs from the root, which both layouts share: each pair moves only
# while its copy of screen 4 shows.
TICKER = {"type": "Scroll", "mainGen": "Generators", "getMoneyUnit": "Managers/MoneyManager", "speed": 60,
          "tinkerText1": "Screens/LandScape/S4/Ticker/Text1", "tinkerText2": "Screens/LandScape/S4/Ticker/Text2",
          "tinkerText1port": "Screens/Portrait/S4/Ticker/Text1", "tinkerText2port": "Screens/Portrait/S4/Ticker/Text2"}
def screens_prefab(event=False):
    # The main and side worlds name the owner of their rows' launch buttons
    # ("events"); an event world's are always its event rows.
    out = {"name": "Screens", "components": [rect((0, 0), amin=(0, 0), amax=(1, 1)), TICKER],
           "children": [layout(False, event), layout(True, event), menu, badge]}
    if event:
        return json.loads(json.dumps(out).replace(EVENT_ENTRY, EH))
    return {"params": {"events": "Managers/BusinessManager:EventWelcomeScript."}, **out}

def corner_button(name, text, pos, actions, color, size=(110, 40), anchor=(0, 0)):
    return obj(name, [rect(size, amin=anchor, amax=anchor), {"type": "UiImage", "color": color, "shape": "rounded"},
                      {"type": "UiButton", "onClick": actions}],
               [label("Label", text, 16, (size[0]-8, size[1]-6), bold=True)], pos=pos)

def travel_prefab(side, event=False):
    # The way out of a world, in both layouts. The main world: "Businesses" at the
    # left of the bottom bar opens the launch popup. A side world: "Home" there
    # travels to the main world, and the pad to the other side world (shown once
    # that business is open) has the world's own place in the top bar (its
    # middle in landscape, its third line in portrait).
    def copy(port):
        if event:
            # An event world: "Home" to the main world and "Businesses", the launch
            # popup with the side businesses' pads and the event rows.
            # "Businesses" keeps clear of the free gift's place (beside "Home"): on
            # the top bar's third line in portrait; in landscape right of the
            # starter pack's place, where the free spin stands in other worlds.
            opener = (corner_button("Open", "Businesses", (70, -91), [GM + "OnShowLaunchPop()"], "#7A4FD6", size=(100, 26),
                                    anchor=(0, 1)) if port else
                      corner_button("Open", "Businesses", (689, 26), [GM + "OnShowLaunchPop()"], "#7A4FD6", size=(100, 40)))
            kids = [corner_button("Home", "Home", (72, 26), [AV + "OnChangeScene(MainScene)"], "#3FBF6A"), opener]
        elif not side:
            kids = [corner_button("Open", "Businesses", (72, 26), [GM + "OnShowLaunchPop()"], "#7A4FD6")]
        else:
            pad_at, pad_size, anchor = ((75, -91), (110, 26), (0, 1)) if port else ((481, -28), (130, 40), (0, 1))
            kids = [corner_button("Home", "Home", (72, 26), [AV + "OnChangeScene(MainScene)"], "#3FBF6A"),
                    obj("Pad", [rect(pad_size, amin=anchor, amax=anchor)], [
                        button("Launch", "To ${label}", pad_size, (0, 0), [AV + "OnChangeScene(${world})"], color="#2D6CDF",
                               size=14 if port else 16)], pos=pad_at)]
        return obj("Port" if port else "Land", [rect((0, 0), amin=(0, 0), amax=(1, 1))], kids, active=None if not port else False)
    out = {"name": "Travel", "components": [{"type": "LayoutFollow", "landscape": "./Land", "portrait": "./Port"}],
           "children": [copy(False), copy(True)]}
    if side:
        out = {"params": {"world": "Banker", "label": "Banker"}, **out}
    return out

def shop_layout(layout):
    return obj(layout, children=[chips_shop_screen(layout == "Port"),
        {"prefab": "ShopPopups", "name": "Confirm", "with": {"question": "", "yes": "Yes", "answer": 0}},
        {"prefab": "ShopPopups", "name": "NotEnough", "with": {"question": "Not enough Chips!", "yes": "OK", "answer": 1}}],
        active=False if layout == "Port" else None)

def chips_shop_prefab():
    lands = ["Land", "Port"]
    shop = {"type": "ShopManager", "MoneyManagerObj": "Managers/MoneyManager", "generatorsObj": "Generators/LandScape",
            "goldNumberText": "Shop/Land/Screen/Chips", "goldNumberTextPort": "Shop/Port/Screen/Chips",
            "TestTextPreMinute": ["Shop/Land/Screen/PerMinute", "Shop/Port/Screen/PerMinute"],
            "onConfimationPopup": "Shop/Port/Confirm", "onConfimationPopupLand": "Shop/Land/Confirm",
            "numberEarnText": "Shop/Port/Confirm/Bg/Text", "numberEarnTextLand": "Shop/Land/Confirm/Bg/Text",
            "OnDonthaveGold": "Shop/Port/NotEnough", "OnDonthaveGoldLand": "Shop/Land/NotEnough",
            "shopScreen": [f"Shop/{l}/Screen" for l in lands],
            "giftEntry": [f"RewardManager/{l}/Shop" for l in lands],
            "timeWarpGold": SHOP["timeWarpGold"]}
    return {"name": "Shop", "components": [{"type": "LayoutFollow", "landscape": "./Land", "portrait": "./Port"}, shop],
            "children": [shop_layout("Land"), shop_layout("Port")]}

# The timed events' own screens, once per layout, drawn over the world's screens.
EG = "Managers/EventGameOver:EventGameOverChecker."
EM = "EventScreens:EventGameOverCheckerMain."
EI = "Managers/EventIAP:EventIAPScript."

def popup(name, w, h, W, H, panel_kids, extra, active=False):
    # A popup over the whole world: child 0 the shade that catches stray taps,
    # child 1 its panel, then its own parts (the event components find them by
    # these places).
    shade = obj("Shade", [rect((0, 0), amin=(0, 0), amax=(1, 1)), {"type": "UiImage", "color": "#000000B0"}])
    return obj(name, [rect((0, 0), amin=(0, 0), amax=(1, 1))],
               [shade, panel("Panel", (w, h), color="#1E2633", children=panel_kids)] + extra, active=active)

def event_icon_slot():
    return obj("Icon", [rect((84, 84)), {"type": "UiImage", "sprite": "event_graveyard", "preserveAspect": True, "blocksTaps": False}])

def corner_text(name, text, pos, size, font, anchor):
    return obj(name, [rect(size, amin=anchor, amax=anchor), {"type": "UiText", "text": text, "fontSize": font,
                                                              "bold": True, "color": "#FFD27A"}], pos=pos)

def game_over_popup(w, with_icon, action):
    # Child 1 the panel (0 the icon, 1 the title, 2 the message), child 3 the button.
    kids = [event_icon_slot() if with_icon else obj("Icon", [rect((84, 84))]),
            label("Title", "EVENT OVER", 28, (w-40, 40), bold=True),
            label("Message", "", 18, (w-60, 90), wrap=True)]
    for k, y in zip(kids, (100, 40, -30)):
        k["position"] = [0, y]
    ribbon = obj("Ribbon", [rect((220, 34)), {"type": "UiImage", "color": "#F28C28", "shape": "rounded", "blocksTaps": False}],
                 [label("Text", "THANK YOU!", 16, (210, 28), bold=True)], pos=(0, 170))
    return popup("GameOver", w, 340, 0, 0, kids, [ribbon, button("Claim", "CLAIM", (200, 52), (0, -120), [action], color="#3FBF6A")])

def event_main_copy(port, bar):
    # The main world: the side button (child 2 its caption) in the top bar's free
    # place, the welcome popup (child 1 the panel: icon, title, message; child 4
    # its "go" button with the caption) and the end-of-event popup (with the event
    # world's icon). The network-error panel is the events tab's.
    w = 480 if port else 560
    if port:
        side = obj("SideButton", [rect((180, 26), amin=(0, 1), amax=(0, 1)), {"type": "UiImage", "color": "#7A4FD6", "shape": "rounded"},
                                  {"type": "UiButton", "onClick": [EW + "OnTappedSideBtnEvent()"]}],
                   [obj("Glow", [rect((180, 26)), {"type": "UiImage", "color": "#FFFFFF30", "shape": "rounded", "blocksTaps": False}]),
                    obj("Icon", [rect((20, 20)), {"type": "UiImage", "sprite": "event_graveyard", "preserveAspect": True, "blocksTaps": False}], pos=(-76, 0)),
                    label("Caption", "Event", 11, (150, 24), pos=(12, 0), bold=True)], pos=(110, -91))
    else:
        side = obj("SideButton", [rect((104, 44), amin=(0, 1), amax=(0, 1)), {"type": "UiImage", "color": "#7A4FD6", "shape": "rounded"},
                                  {"type": "UiButton", "onClick": [EW + "OnTappedSideBtnEvent()"]}],
                   [obj("Glow", [rect((108, 48)), {"type": "UiImage", "color": "#FFFFFF30", "shape": "rounded", "blocksTaps": False}]),
                    obj("Icon", [rect((22, 22)), {"type": "UiImage", "sprite": "event_graveyard", "preserveAspect": True, "blocksTaps": False}], pos=(-38, 0)),
                    label("Caption", "Event", 12, (78, 40), pos=(10, 0), bold=True)], pos=(534, -28))
    welcome_kids = [event_icon_slot(), label("Title", "", 28, (w-40, 40), bold=True),
                    label("Message", "", 17, (w-60, 110), wrap=True), label("Banner", "", 15, (w-60, 40), color="#FFD27A", bold=True)]
    for k, y in zip(welcome_kids, (110, 50, -30, -95)):
        k["position"] = [0, y]
    welcome = popup("Welcome", w, 380, 0, 0, welcome_kids, [
        button("Close", "X", (44, 44), (w/2-34, 160), [EW + "OnCloseEvent()"], color="#5A2A2A", size=22),
        obj("Ribbon", [rect((220, 34)), {"type": "UiImage", "color": "#F28C28", "shape": "rounded", "blocksTaps": False}],
            [label("Text", "NEW EVENT", 16, (210, 28), bold=True)], pos=(0, 205)),
        button("Go", "GO TO\nEVENT!", (200, 56), (0, -150), [EW + "OnWelcomeGo()"], color="#3FBF6A", size=16)])
    if bar:
        return obj("Port" if port else "Land", [rect((0, 0), amin=(0, 0), amax=(1, 1))], [side], active=None if not port else False)
    return obj("Port" if port else "Land", [rect((0, 0), amin=(0, 0), amax=(1, 1))],
               [welcome, game_over_popup(w, True, EM + "OnCloseGameOverScreen()")], active=None if not port else False)

def event_world_copy(port, bar):
    # An event world: the bundle's button (child 1 its price) and the end banner
    # in the bars' free places, the bundle's popup (child 1 the box: 1 the title,
    # 2 the body) and the end-of-event popup.
    w = 480 if port else 560
    if port:
        bundle = obj("Bundle", [rect((100, 26), amin=(0, 1), amax=(0, 1)), {"type": "UiImage", "color": "#F28C28", "shape": "rounded"},
                                {"type": "UiButton", "onClick": [EI + "OnOpenIAPEvent()"]}],
                     [label("Label", "BUNDLE", 11, (56, 22), pos=(-20, 0), bold=True), label("Price", "$4.99", 11, (44, 22), pos=(26, 0))],
                     pos=(176, -91))
        banner = corner_text("Banner", "", (292, -91), (120, 26), 10, (0, 1))
    else:
        bundle = obj("Bundle", [rect((90, 40), amin=(0, 1), amax=(0, 1)), {"type": "UiImage", "color": "#F28C28", "shape": "rounded"},
                                {"type": "UiButton", "onClick": [EI + "OnOpenIAPEvent()"]}],
                     [label("Label", "BUNDLE", 13, (84, 18), pos=(0, 8), bold=True), label("Price", "$4.99", 12, (84, 16), pos=(0, -10))],
                     pos=(461, -28))
        banner = corner_text("Banner", "", (552, -28), (80, 40), 11, (0, 1))
    box_kids = [obj("Art", [rect((96, 96)), {"type": "UiImage", "sprite": "chip", "preserveAspect": True, "blocksTaps": False}], pos=(0, 95)),
                label("Title", "", 28, (w-40, 40), pos=(0, 30), bold=True),
                label("Body", "", 18, (w-60, 60), pos=(0, -30), wrap=True),
                button("Buy", "BUY", (200, 52), (0, -110), [EI + "OnBuyEventIAP()"], color="#3FBF6A"),
                button("Close", "X", (44, 44), (w/2-34, 150), [EI + "OnCloseEventIap()"], color="#5A2A2A", size=22)]
    shade = obj("Shade", [rect((0, 0), amin=(0, 0), amax=(1, 1)), {"type": "UiImage", "color": "#000000B0"}])
    bundle_popup = obj("BundlePopup", [rect((0, 0), amin=(0, 0), amax=(1, 1))],
                       [shade, panel("Box", (w, 360), color="#1E2633", children=box_kids)], active=False)
    kids = [bundle, banner] if bar else [bundle_popup, game_over_popup(w, False, EG + "OnCloseGameOverScreen()")]
    return obj("Port" if port else "Land", [rect((0, 0), amin=(0, 0), amax=(1, 1))], kids, active=None if not port else False)

def event_screens(main, bar=False):
    # The bars' buttons and texts (`bar`) stand under the numbered screens, which
    # open over the top bar; the popups stand over everything.
    both = ["EventScreens/Land", "EventScreens/Port"]
    comps = [{"type": "LayoutFollow", "landscape": "./Land", "portrait": "./Port"}]
    if main and not bar:
        comps.append({"type": "EventGameOverCheckerMain", "GameOverPopup": [p + "/GameOver" for p in both],
                      "EventEndObj": [p + "/Welcome/Panel/Banner" for p in both],
                      "EventIcons": [icon for _, _, icon in EVENTS]})
    copy = event_main_copy if main else event_world_copy
    return {"name": "EventBar" if bar else "EventScreens", "components": comps, "children": [copy(False, bar), copy(True, bar)]}

hire = {
  "params": {"w": 440, "h": 84, "button": "Hire"},
  "name": "Card",
  "components": [{"type": "UiRect", "size": ["${w}", "${h}"]}, {"type": "UiImage", "color": "#1E2633", "shape": "rounded"}],
  "children": [
    {"name": "Icon", "position": [42, 0], "components": [{"type": "UiRect", "anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "size": [64, 64]},
      {"type": "UiImage", "color": "#3A4A66", "shape": "circle", "blocksTaps": False}],
     "children": [{"name": "Icon", "components": [{"type": "UiRect", "size": [48, 48]}, {"type": "UiImage", "preserveAspect": True, "blocksTaps": False}]}]},
    {"name": "Black", "components": [{"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]}],
     "children": [
      {"name": "Text01", "position": [84, -16], "components": [{"type": "UiRect", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0, 0.5], "size": [-200, 22]},
        {"type": "UiText", "text": "", "fontSize": 16, "align": "left", "bold": True}]},
      {"name": "Text02", "position": [84, 0], "components": [{"type": "UiRect", "anchorMin": [0, 0.5], "anchorMax": [1, 0.5], "pivot": [0, 0.5], "size": [-200, 20]},
        {"type": "UiText", "text": "", "fontSize": 15, "align": "left", "color": "#7CE39B"}]},
      {"name": "Text03", "position": [84, 16], "components": [{"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0, 0.5], "size": [-200, 18]},
        {"type": "UiText", "text": "", "fontSize": 12, "align": "left", "color": "#8A96A8"}]}]},
    {"name": "HireBtn", "position": [-60, 0], "components": [{"type": "UiRect", "anchorMin": [1, 0.5], "anchorMax": [1, 0.5], "size": [100, 44]},
      {"type": "UiButton", "target": "./Base"}],
     "children": [
      {"name": "Border", "components": [{"type": "UiRect", "size": [104, 48]}, {"type": "UiImage", "color": "#40454D", "shape": "rounded"}]},
      {"name": "Base", "components": [{"type": "UiRect", "size": [98, 42]}, {"type": "UiImage", "color": "#5A5F6B", "shape": "rounded"}]},
      {"name": "Text01", "components": [{"type": "UiRect", "size": [96, 36]}, {"type": "UiText", "text": "${button}", "fontSize": 18, "bold": True, "color": "#7F7F7F"}]}]}
  ]
}

def switch(name, text, action, pos, w):
    """A switch row: its label and the button whose "IconOn" / "IconOff" say its state."""
    return obj(name, [rect((w, 50))], [
        label("Label", text, 18, (w - 130, 40), pos=(-65, 0), align="left"),
        obj("Button", [rect((110, 44)), {"type": "UiImage", "color": "#3A4A66", "shape": "rounded"},
                       {"type": "UiButton", "onClick": [action]}],
            [label("IconOn", "ON", 18, (100, 36), color="#7CE39B", bold=True),
             label("IconOff", "OFF", 18, (100, 36), color="#FF6B6B", bold=True)], pos=(w/2 - 60, 0))], pos=pos)

CREDITS = ("Varnholt\n\nDesign, code and tuning: the Varnholt team\n"
           "Sounds and music: made by the game's own asset tool\n\nThank you for playing!")

def settings_layout(port):
    """One layout copy of the settings panel: the page and the credits page."""
    W, H = (540, 960) if port else (960, 540)
    pw, ph = (500, 500) if port else (640, 380)
    cols = 2 if port else 3
    bw, bh = (210, 54) if port else (180, 50)
    names = [("likeus", "Like us"), ("moregames", "More games"), ("privacy", "Privacy"),
             ("contactus", "Contact us"), ("rateme", "Rate me"), ("credits", "Credits")]
    row0 = ph/2 - 250  # the first row of buttons, under the switches
    buttons = []
    for i, (name, text) in enumerate(names):
        c, r = i % cols, i // cols
        x = (c - (cols - 1) / 2) * (bw + 16)
        buttons.append(button(name, text, (bw, bh), (x, row0 - r * (bh + 14)), [ST + f"BtnTapped({name})"],
                              color="#2D6CDF" if name != "credits" else "#3A4A66"))
    sw = pw - 60
    page = panel("Page", (pw, ph), color="#1E2633", children=[
        label("Title", "Settings", 28, (pw - 120, 40), pos=(0, ph/2 - 36), bold=True),
        label("Version", "Ver", 15, (pw - 120, 24), pos=(0, ph/2 - 70), color="#8A96A8"),
        switch("Sound", "Sound effects", ST + "OnMusicController()", (0, ph/2 - 120), sw),
        switch("Music", "Music", MU + "OnMusicController()", (0, ph/2 - 176), sw),
    ] + buttons + [
        button("Close", "X", (44, 44), (pw/2 - 34, ph/2 - 34), [ST + "OnClosePanel()"], color="#5A2A2A", size=22)])
    credits = panel("Credits", (pw, ph), color="#1E2633", active=False, children=[
        label("Title", "Credits", 28, (pw - 120, 40), pos=(0, ph/2 - 36), bold=True),
        obj("Text", [rect((pw - 60, ph - 200)), {"type": "UiText", "text": CREDITS, "fontSize": 18, "wrap": True}],
            pos=(0, 10)),
        button("Back", "Back", (180, 50), (0, -ph/2 + 50), [ST + "BtnTapped(closecredits)"])])
    dim = panel("Panel", (W, H), color="#000000B0", full=True, active=False, children=[page, credits])
    return obj("Port" if port else "Land", [rect((0, 0), amin=(0, 0), amax=(1, 1))], [dim], active=not port)

def settings_prefab():
    both = ["./Land", "./Port"]
    return {"params": {"rateme": "", "likeus": "", "moregames": "", "privacy": "", "support": ""},
            "name": "Settings",
            "components": [rect((0, 0), amin=(0, 0), amax=(1, 1)),
                           {"type": "LayoutFollow", "landscape": "./Land", "portrait": "./Port"},
                           {"type": "AudioSource", "clip": "pop_1"},
                           {"type": "SettingScript",
                            "buttonColor": [p + "/Panel/Page/Sound/Button" for p in both],
                            "settingPane": [p + "/Panel/Page" for p in both],
                            "CreditPanel": [p + "/Panel/Credits" for p in both],
                            "versionText": [p + "/Panel/Page/Version" for p in both],
                            "panel": [p + "/Panel" for p in both],
                            "GplayRateMeLink": "${rateme}", "likeUsLink": "${likeus}",
                            "moreGamesLink": "${moregames}", "privacyLink": "${privacy}",
                            "supportMail": "${support}"}],
            "children": [settings_layout(False), settings_layout(True)]}

def compact(v, indent=0):
    s = json.dumps(v, separators=(", ", ": "))
    if len(s) + indent <= 118 or not isinstance(v, (dict, list)):
        return s
    pad = " " * (indent + 2)
    if isinstance(v, list):
        return "[\n" + ",\n".join(pad + compact(x, indent + 2) for x in v) + "\n" + " " * indent + "]"
    return "{\n" + ",\n".join(pad + json.dumps(k) + ": " + compact(x, indent + 2) for k, x in v.items()) + "\n" + " " * indent + "}"

HEADERS = {
    "ChipsShop.json": "// The chips shop of a world (ShopManager), once per layout: its screen (chips,\n"
                      "// income per minute, the three time warps, the multiplier, the x2 boost step\n"
                      "// and the gift's place) and its confirmation and not-enough-chips popups, drawn\n"
                      "// over the main screens; it asks, pays and takes the chips.\n",
    "HireCard.json": "// A card of the hire panel: icon, title, price and description under \"Black\",\n"
                     "// and the buy button \"HireBtn\" with its fill, border and label.\n",
    "MainScreens.json": "// What frames the business rows of a world, once per layout (\"LandScape\" and\n"
                        "// \"Portrait\"): the top-bar buttons, the numbered screens S0 to S14, the doubled\n"
                        "// earnings, the launch popup (side businesses and event rows) and the no-ads\n"
                        "// popup; then the menu and its badge, shared by both layouts. `events` names the\n"
                        "// owner of the event rows' launch buttons (the main world's event welcome, or\n"
                        "// another world's event rows).\n",
    "EventScreens.json": "// The main screens of an event world: its launch popup holds the two side\n"
                          "// businesses' launch pads and the event rows, and its tabs are the event world's.\n",
    "TravelEvent.json": "// An event world's ways out, once per layout: \"Home\" to the main world and\n"
                        "// \"Businesses\", the launch popup with the side businesses' pads and the event rows.\n",
    "EventMain.json": "// The main world's event popups, once per layout: the welcome popup and the\n"
                      "// end-of-event popup with its checker.\n",
    "EventMainBar.json": "// The main world's event side button with the next event's countdown, once per\n"
                         "// layout, in the top bar under the numbered screens.\n",
    "EventPopups.json": "// An event world's own popups, once per layout: the bundle's and the end of the\n"
                        "// event's.\n",
    "EventWorldBar.json": "// An event world's bundle button and end banner, once per layout, in the bars\n"
                          "// under the numbered screens.\n",
    "TravelMain.json": "// The main world's way to the side businesses: the \"Businesses\" button at the\n"
                       "// left of the bottom bar, once per layout, which opens the launch popup.\n",
    "TravelSide.json": "// A side world's ways out, once per layout: \"Home\" to the main world and the\n"
                       "// pad to the other side world (`world`, shown as \"To \" + `label`), which the\n"
                       "// side-business manager shows once that business is open.\n",
    "Settings.json": "// The settings panel of a world, once per layout (\"Land\" and \"Port\"): the\n"
                     "// page with the version, the effects and music switches and the outside pages,\n"
                     "// and the credits page. The parameters are the outside addresses and the\n"
                     "// support mail (data/README.md).\n",
}


def main(argv):
    files = {PREFABS / name: generated.first_line(__file__, "//") + HEADERS[name] + compact(data) + "\n"
             for name, data in (("HireCard.json", hire), ("MainScreens.json", screens_prefab()),
                                       ("EventScreens.json", screens_prefab(True)),
                                       ("ChipsShop.json", chips_shop_prefab()),
                                       ("Settings.json", settings_prefab()),
                                       ("TravelMain.json", travel_prefab(False)), ("TravelSide.json", travel_prefab(True)),
                                       ("TravelEvent.json", travel_prefab(False, True)),
                                       ("EventMain.json", event_screens(True)), ("EventPopups.json", event_screens(False)),
                                       ("EventMainBar.json", event_screens(True, True)),
                                       ("EventWorldBar.json", event_screens(False, True)))}
    return generated.finish(__file__, files, argv[1:])


if __name__ == "__main__":
    sys.exit(main(sys.argv))
