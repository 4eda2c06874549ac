#!/usr/bin/env python3
"""Writes the main world's exploration: its panel, message popup, reward-card
popup in both layouts, the walking scenery, the multiplier's badge and the
exploration's tutorial bubbles; and its entry button in both layouts, a root of
its own (ExplorationBar) drawn under the numbered screens as the bars are.

    tools/exploration_prefab.py          rewrite data/prefabs/Exploration.json and ExplorationBar.json
    tools/exploration_prefab.py --check  exit 1 when a committed file differs

The panel covers the screen (landscape 960 x 540 units, portrait 540 x 960): a
title, the scenery strip where the characters walk, then the screen of the
moment (child 2 the intro, 3 the running mission, 4 the mission list; the
component finds them by their place) and the exit button. The scenery's tiles
stand left-pivoted from the screen's left edge and overlap by 50 units; there
are enough of them to cover a window up to about three times as wide as high.
"""

import sys
from pathlib import Path

import generated
from main_screens import button as framed_button, compact, label, obj, rect

PREFABS = Path(__file__).resolve().parent.parent / "data" / "prefabs"
EX = "Exploration:ExplorationScriptNew."

GOLD, RARE, COMMON = "#F2B134", "#8E44AD", "#2E86C1"


def image(color, shape="rounded", sprite=None, taps=True):
    i = {"type": "UiImage", "color": color, "shape": shape}
    if sprite:
        i["sprite"] = sprite
    if not taps:
        i["blocksTaps"] = False
    return i


def button(name, text, box, pos, actions=None, color="#3A4A66", size=18):
    return framed_button(name, text, box, pos, actions or [], color=color, size=size)


def corner(o):
    """Anchored to the top-right corner of its parent, whatever the window's width."""
    o["components"][0]["anchorMin"] = o["components"][0]["anchorMax"] = [1, 1]
    return o


def slot(k, w, y):
    """A reward slot: its icon, its text ("?" until collected) and its amount."""
    icon = ["chip", "icon_multiplier", "icon_timewarp"][k]
    return obj(f"Slot{k + 1}", [rect((w, 40))], [
        obj("Icon", [rect((32, 32)), image("#FFFFFF", "rect", icon)], pos=(-w / 2 + 24, 0)),
        label("Text", "?", 20, (40, 32), pos=(-w / 2 + 24, 0), bold=True),
        label("AmountReward", "", 15, (w - 60, 32), pos=(20, 0), color=GOLD),
    ], pos=(0, y))


def body(w, h, button_text="Start", boost=False):
    """The rewards of a card: child 0 the bottom with its button, then three slots."""
    bottom = [button("StartBtn", button_text, (w - 40 if not boost else w * 0.4, 40),
                     (0 if not boost else -w * 0.25, 0), color="#27AE60")]
    if boost:
        bottom.append(label("BoostTime", "", 13, (w * 0.5, 40), pos=(w * 0.22, 0), wrap=True))
    top = h / 2 - 26
    kids = [obj("Bottom", [rect((w, 44))], bottom, pos=(0, -h / 2 + 26))]
    kids += [slot(k, w - 20, top - 42 * k) for k in range(3)]
    return obj("Body", [rect((w, h)), image("#1E2633")], kids)


def header(w, color, title, duration):
    return obj("Header", [rect((w, 64)), image(color)], [
        label("Title", title, 18, (w - 16, 26), pos=(0, 14), bold=True),
        obj("BgTime", [rect((w * 0.6, 24)), image("#00000060")],
            [label("Text01", duration, 15, (w * 0.6, 22), color="#FFFFFF")], pos=(0, -16)),
    ])


def card(name, w, h, color, title, pos):
    return obj(name, [rect((w, h)), image("#151B26")], [
        header(w, color, title, "00:00:00"),
        body(w, h - 72),
    ], pos=pos)


def place(o, y):
    o["position"] = [0, y]
    return o


def with_children_offsets(c, h):
    """Header on top, body below it."""
    c["children"][0]["position"] = [0, h / 2 - 32]
    c["children"][1]["position"] = [0, -36]
    return c


# ---------------------------------------------------------------- scenery

TILE_W, STEP = 300, 250          # ground and building tiles overlap by 50
CLOUD_W = 120


def scenery(port, strip_h, strip_y):
    """The strip the characters walk on: buildings, clouds and ground. Each layer
    spans the screen's width and places its tiles from its left edge (the
    screen's), left-pivoted, so a tile recycled at x + W <= 200 (40 in portrait)
    is out of sight, and a cloud recycled to x = W comes back from the right."""
    n = 5 if port else 14
    left = ((0, 0.5), (0, 0.5))

    def tile(name, i, h, y, sprite):
        return obj(f"{name}{i}", [rect((TILE_W, h), *left, pivot=(0, 0.5)), image("#FFFFFF", "rect", sprite, False)],
                   pos=(-STEP + STEP * i, y))

    buildings = [tile("Building", i, 90, 10, "building_tile") for i in range(n)]
    ground = [tile("Ground", i, 36, -strip_h / 2 + 18, "ground_tile") for i in range(n)]
    clouds = [obj(f"Cloud{i}", [rect((CLOUD_W, 40), *left, pivot=(0, 0.5)), image("#FFFFFF", "rect", "cloud", False)],
                  pos=(60 + 330 * i, 55 - 14 * (i % 2))) for i in range(2 if port else 5)]
    walkers = [obj(f"Explorer{i}", [rect((44, 64)), image("#FFFFFF", "rect", "explorer", False),
                                     {"type": "AnimationPlayer", "states": ["Walk", "Stop"], "defaultState": "Stop"}],
                   pos=(-40 + 60 * i, -strip_h / 2 + 62)) for i in range(2)]
    wide = lambda name, kids: obj(name, [rect((0, strip_h), amin=(0, 0.5), amax=(1, 0.5))], kids)
    return obj("Scenery", [rect((0, strip_h), amin=(0, 0.5), amax=(1, 0.5)), image("#87CEEB", "rect", taps=False)], [
        wide("Buildings", buildings),
        wide("Clouds", clouds),
        wide("Ground", ground),
        obj("Walkers", [rect((0, strip_h))], walkers),
    ], pos=(0, strip_y)), n, len(clouds)


# ---------------------------------------------------------------- one layout

def layout(port):
    W, H = (540, 960) if port else (960, 540)
    L = "Port" if port else "Land"
    strip_h = 150
    strip_y = H / 2 - 70 - strip_h / 2
    strip, tiles, clouds = scenery(port, strip_h, strip_y)
    top = strip_y - strip_h / 2        # the screens go below the scenery
    room = top + H / 2 - 20             # the height they have
    centre = top - room / 2

    # Child 2: the intro.
    intro = obj("Intro", [rect((W - 40, room))], [
        label("Text", "Send an expedition into the Orlevan wilds.\nIt runs while you are away; "
              "come back for chips, a multiplier and a time warp.", 18, (min(W - 80, 560), 110), pos=(0, 90),
              wrap=True),
        button("StartBtn", "Choose a mission", (260, 50), (0, -room / 2 + 60), color="#27AE60"),
    ], pos=(0, centre))

    intro_button_y = centre - room / 2 + 60

    # Child 3: the mission running.
    rw, rh = (W - 60, 420) if port else (560, room - 10)
    running_y = top - 20 - rh / 2 if port else centre
    running = obj("Running", [rect((rw, rh)), image("#151B26")], [
        place(header(rw, RARE, "Rare Mission", "00:00:00"), rh / 2 - 32),
        place(body(rw, rh - 76, "Boost", boost=True), -38),
    ], pos=(0, running_y), active=False)

    # Child 4: the mission list, the Rare card first.
    if port:
        cw, ch = 250, (room - 30) / 2
        spots = [(-130, centre + ch / 2 + 5), (130, centre + ch / 2 + 5), (-130, centre - ch / 2 - 5),
                 (130, centre - ch / 2 - 5)]
    else:
        cw, ch = 220, room - 10
        spots = [(-345 + 230 * i, centre) for i in range(4)]
    cards = [with_children_offsets(card("RareCard" if i == 0 else f"CommonCard{i - 1}", cw, ch,
                                        RARE if i == 0 else COMMON, "Rare Mission" if i == 0 else "Common Mission",
                                        (spots[i][0], spots[i][1] - centre)), ch) for i in range(4)]
    missions = obj("Missions", [rect((W, room))], [
        obj("Expedition", [rect((W, room))], [obj("Scroll", [rect((W, room))], [
            obj("ItemContainer", [rect((W, room))], cards)])])
    ], pos=(0, centre), active=False)

    panel = obj("Panel", [rect((0, 0), amin=(0, 0), amax=(1, 1)), image("#0B0F16F5", "rect")], [
        label("Title", "Orlevan Exploration", 28, (W - 140, 40), pos=(0, H / 2 - 34), bold=True, color=GOLD),
        strip,
        intro,
        running,
        missions,
        corner(button("ExitBtn", "X", (44, 44), (-34, -34), color="#5A2A2A", size=22)),
    ], active=False)

    warning = obj("Warning", [rect((0, 0), amin=(0, 0), amax=(1, 1)), image("#000000B0", "rect")], [
        obj("NoBoost", [rect((min(W - 40, 520), 260)), image("#1E2633")], [
            label("Title", "Orlevan Exploration", 24, (460, 34), pos=(0, 95), bold=True, color=GOLD),
            label("Message", "", 18, (460, 110), pos=(0, 10), wrap=True),
            button("OkBtn", "OKAY", (180, 50), (0, -90), color="#27AE60"),
        ]),
    ], active=False)

    reward = obj("RewardCards", [rect((0, 0), amin=(0, 0), amax=(1, 1)), image("#000000C0", "rect")], [
        obj("bg", [rect((320, 380)), image("#1E2633"), {"type": "UiButton", "onClick": []}], [
            label("Heading", "Expedition reward", 22, (300, 30), pos=(0, 160), bold=True, color=GOLD),
            obj("Icon", [rect((200, 200))], [
                obj("Icon", [rect((160, 160)), image("#FFFFFF", "rect", "chip", False)], [
                    label("Text", "", 20, (180, 30), pos=(0, -95), bold=True)])
            ], pos=(0, 30)),
            obj("Footer", [rect((300, 60)), image("#00000060", taps=False)], [
                label("Text", "", 24, (290, 50), bold=True)], pos=(0, -130)),
            label("Hint", "Tap to continue", 14, (300, 20), pos=(0, -175), color="#8A909C"),
        ]),
    ], active=False)

    # The entry button, hidden until the exploration unlocks; its child 0 is the
    # multiplier's badge, hanging under the top bar in landscape and beside the
    # button on the portrait top bar's third line. Its place is its own in the
    # top bar (left of the event's side button), kept from the screen's top left
    # edge as the world's other bar buttons are, so a wider window keeps them
    # apart. (ex, ey) is its centre from the screen's.
    ex, ey = (-29, H / 2 - 91) if port else (-34, H / 2 - 28)
    entry = obj("EntryBtn", [rect((60, 40) if not port else (70, 26), amin=(0, 1), amax=(0, 1)), image("#16A085"),
                             {"type": "UiButton", "onClick": [EX + "OnShowExplorationPopup()"]}], [
        obj("Badge", [rect((92, 30) if not port else (92, 26)), image("#E74C3C", taps=False)], [
            label("MultiplierText", "", 13, (40, 24), pos=(-24, 0), bold=True),
            label("Timer", "", 11, (52, 24), pos=(18, 0), color="#FFD700"),
        ], pos=(0, -34) if not port else (87, 0), active=False),
        label("Label", "Explore", 13, (56, 24) if not port else (66, 24), bold=True),
    ], pos=(ex + W / 2, ey - H / 2), active=False)

    # The tutorial: a backdrop that lets taps through, and the four bubbles, each
    # with its pointer (child 1) and its text under child 2.
    # Step 0 under the entry button, step 1 over the intro's button, steps 2 and
    # 3 over the scenery right of the walkers (in portrait at the bottom, under
    # the cards' buttons' row above it).
    side = (0, -H / 2 + 130) if port else (W / 2 - 170, strip_y + 10)
    points = [(ex, ey - 110), (0, intro_button_y + 85), side, side]
    bubbles = []
    for k in range(4):
        bx, by = points[k]
        bx = max(-W / 2 + 230, min(W / 2 - 170, bx))
        # Step 0's bubble keeps to the entry button's top left anchor.
        anchor = (0, 1) if k == 0 else (0.5, 0.5)
        at = (bx + W / 2, by - H / 2) if k == 0 else (bx, by)
        bubbles.append(obj(f"Bubble{k}", [rect((320, 90), amin=anchor, amax=anchor), image("#FFFFFF", taps=False)], [
            obj("Guide", [rect((56, 56)), image("#FFFFFF", "rect", "explorer", False)], pos=(-190, 0)),
            # Step 0 points up at the entry button, step 1 down at the intro's button.
            obj("Pointer", [rect((34, 34)), image("#F2B134", "circle", taps=False), {"type": "ArrowLocation"}],
                pos=(ex - bx if k == 0 else 0, 62 if k == 0 else -62)),
            obj("Box", [rect((300, 80))], [label("Text", "", 16, (290, 76), color="#1E2633", wrap=True)]),
        ], pos=at, active=False))
    tutorial = obj("Tutorial", [rect((0, 0), amin=(0, 0), amax=(1, 1))], [
        obj("Backdrop", [rect((0, 0), amin=(0, 0), amax=(1, 1)), image("#00000030", "rect", taps=False)], active=False),
    ] + bubbles)

    return (obj(L, [rect((0, 0), amin=(0, 0), amax=(1, 1))], [panel, warning, reward, tutorial]), tiles, clouds,
            obj(L, [rect((0, 0), amin=(0, 0), amax=(1, 1))], [entry], active=False if port else None))


def prefab(land_layout, port_layout):
    land, n_land, c_land, _ = land_layout
    port, n_port, c_port, _ = port_layout
    ex = "Exploration/Land", "Exploration/Port"
    both = lambda path: [f"{ex[0]}/{path}", f"{ex[1]}/{path}"]
    entries = ["ExplorationBar/Land/EntryBtn", "ExplorationBar/Port/EntryBtn"]
    scen = [f"{e}/Panel/Scenery" for e in ex]
    rows = ["Miner", "ETH", "DodgeCoin", "BTCCash", "LiteCoin", "Ripple", "NEO", "SmartContracts", "BlockChain", "ICO"]
    return {
        "params": {
            "RareTimeExplore": 10800, "CommontimeExplore": [3600, 7200, 14400],
            "RareChipsReward": 12, "RareMultiplierReward": 3, "RareTimeWarpReward": 1,
            "RareTimeMultiplierReward": 7200,
            "CommonChipsReward": [3, 5, 6], "CommonMultiplierReward": [2, 2, 3], "CommonTimeWarpReward": [1, 2, 4],
            "CommonTimeMultiplierReward": [3600, 3600, 7200],
            "timeBoost": 3600,
            "tutorialMessage": ["Your explorers are ready! Tap Explore to open the expeditions.",
                                "Every expedition brings chips, a multiplier and a time warp. Let's pick one.",
                                "Choose a mission. The Rare one comes on Wednesdays and Sundays.",
                                "Off they go! Watch a video to boost them and come back for the reward."],
            "RoadSpeed": -90, "CloudSpeed": -20, "buildingSpeed": -40,
        },
        "name": "Exploration",
        "components": [
            {"type": "ExplorationScriptNew",
             "generatorsObj": [f"Generators/LandScape/{r}" for r in rows],
             "explorationPanel": both("Panel"), "explorationBoostWarning": both("Warning"),
             "RewardPpopup": both("RewardCards"), "btnMultiplier": entries,
             "IconReward": ["chip", "icon_multiplier", "icon_timewarp"],
             "RareTimeExplore": "${RareTimeExplore}", "CommontimeExplore": "${CommontimeExplore}",
             "RareChipsReward": "${RareChipsReward}", "RareMultiplierReward": "${RareMultiplierReward}",
             "RareTimeWarpReward": "${RareTimeWarpReward}", "RareTimeMultiplierReward": "${RareTimeMultiplierReward}",
             "CommonChipsReward": "${CommonChipsReward}", "CommonMultiplierReward": "${CommonMultiplierReward}",
             "CommonTimeWarpReward": "${CommonTimeWarpReward}",
             "CommonTimeMultiplierReward": "${CommonTimeMultiplierReward}", "timeBoost": "${timeBoost}"},
            {"type": "AudioSource", "clip": "reward"},
            {"type": "LayoutFollow", "landscape": "./Land", "portrait": "./Port"},
        ],
        "children": [
            land, port,
            obj("Multiplier", [{"type": "ExplorationMultiplierTimeHandler", "btnMultiplier": entries}]),
            obj("Walk", [{"type": "GroundScriptParallax",
                          "char_": [f"{s}/Walkers/Explorer{i}" for s in scen for i in range(2)],
                          "groundObjLandscape": [f"{scen[0]}/Ground/Ground{i}" for i in range(n_land)],
                          "groundObjPort": [f"{scen[1]}/Ground/Ground{i}" for i in range(n_port)],
                          "CloudsLandscape": [f"{scen[0]}/Clouds/Cloud{i}" for i in range(c_land)],
                          "CloudsPort": [f"{scen[1]}/Clouds/Cloud{i}" for i in range(c_port)],
                          "builingLandscape": [f"{scen[0]}/Buildings/Building{i}" for i in range(n_land)],
                          "builingPortrait": [f"{scen[1]}/Buildings/Building{i}" for i in range(n_port)],
                          "RoadSpeed": "${RoadSpeed}", "CloudSpeed": "${CloudSpeed}",
                          "buildingSpeed": "${buildingSpeed}"}]),
            obj("Tutorial", [{"type": "ExplorationTutorial",
                              "TutorialPanels": both("Tutorial/Backdrop"),
                              "tutorialMessage": "${tutorialMessage}",
                              "TutorialObj": [f"{ex[0]}/Tutorial/Bubble{k}" for k in range(4)],
                              "TutorialObjPort": [f"{ex[1]}/Tutorial/Bubble{k}" for k in range(4)],
                              "tutorialActive": [False, False, False, False]}]),
        ],
    }


HEADER = """// The exploration of the main world (ExplorationScriptNew on "Exploration"): the
// panel, the message popup and the reward cards of both layouts; the multiplier
// it wins (Exploration/Multiplier) with its badge on the entry button
// (ExplorationBar.json); the walking scenery (Exploration/Walk); the tutorial bubbles.
// Parameters (data/README.md, "Exploration"): mission lengths in seconds, the
// reward minimums, the multipliers' lengths, the boost cool-down, the bubbles'
// texts and the scenery's speeds (units per second, leftwards).
"""


BAR_HEADER = """// The exploration's entry button of both layouts (ExplorationScriptNew on
// "Exploration" shows it once the exploration unlocks; its child 0 is the
// multiplier's badge), in the top bar, drawn under the numbered screens.
"""


def bar_prefab(land_layout, port_layout):
    return {"name": "ExplorationBar", "components": [{"type": "LayoutFollow", "landscape": "./Land", "portrait": "./Port"}],
            "children": [land_layout[3], port_layout[3]]}


def main(argv):
    land, port = layout(False), layout(True)
    text = generated.first_line(__file__, "//") + HEADER + compact(prefab(land, port)) + "\n"
    bar = generated.first_line(__file__, "//") + BAR_HEADER + compact(bar_prefab(land, port)) + "\n"
    return generated.finish(__file__, {PREFABS / "Exploration.json": text, PREFABS / "ExplorationBar.json": bar}, argv)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
