#!/usr/bin/env python3
"""Writes the reward wheel of every world: data/prefabs/SpinHandler.json.

    tools/spin_wheel.py          rewrite the prefab
    tools/spin_wheel.py --check  exit 1 when the committed file differs

One object "SpinHandler" holds the handler (SpinHandler), the wheel
(SpinnerDG) with the audio source of its spinning sound, and, once per layout
(landscape 960 x 540 units, portrait 540 x 960), the wheel panel; then the
wheel's tutorial over both. The free-spin buttons live in the world's bars
(prefabs/Hud.json: the bottom bar in landscape, the top bar in portrait), so
the screens and popups opened over the world cover them. The eight segments (kind,
amount, seconds, weight; data/README.md, "Reward wheel") are the prefab's
parameters, so a world may give its own with "with".

The panel's children keep the order SpinHandler reads: 0 "ExitBtn",
1 "DefaultPanel" (the spin button and the multiplier's time and factor), then
the title and two hints, 5 the wheel, 6 the prize view, then the pointer. Segment k is
drawn k segments counter-clockwise from the pointer at the top, since a spin
turns the wheel clockwise; its children are 0 the time-warp label, 1 the
multiplier label, 2 the chips label, 3 the icon.
"""

import math
import sys
from pathlib import Path

import generated
from main_screens import compact

PREFABS = Path(__file__).resolve().parent.parent / "data" / "prefabs"

# The segments in wheel order, the richest last (a world with no business
# unlocked cannot win it). Kinds: "Multiplier" (amount = the factor, seconds =
# how long it runs), "Chips" (amount = chips), "TimeWarp" (amount = hours).
SEGMENTS = [
    ("Multiplier", 2, 1800, 20),
    ("Chips", 5, 0, 20),
    ("TimeWarp", 1, 0, 15),
    ("Multiplier", 3, 3600, 12),
    ("Chips", 10, 0, 12),
    ("TimeWarp", 4, 0, 10),
    ("Multiplier", 5, 7200, 8),
    ("Chips", 50, 0, 3),
]
ICONS = ["PriceUp", "chip", "hourglass"]
TUTORIAL = ["Your reward wheel is ready: tap \"SPIN NOW!\" to open it!",
            "Watch a short video to buy a spin.",
            "Tap the button to spin the wheel and win a prize!"]
HANDLER = "SpinHandler:SpinHandler."


def rect(size, amin=(0.5, 0.5), amax=(0.5, 0.5)):
    return {"type": "UiRect", "anchorMin": list(amin), "anchorMax": list(amax), "size": list(size)}


def obj(name, comps=None, children=None, pos=None, active=None, rot=None):
    o = {"name": name}
    if active is not None:
        o["active"] = active
    if pos is not None:
        o["position"] = [round(pos[0], 2), round(pos[1], 2)]
    if rot is not None:
        o["rotation"] = round(rot, 2)
    if comps:
        o["components"] = comps
    if children:
        o["children"] = children
    return o


def label(name, text, size, box, pos=(0, 0), color=None, bold=False, wrap=False, active=None):
    t = {"type": "UiText", "text": text, "fontSize": size}
    if color:
        t["color"] = color
    if bold:
        t["bold"] = True
    if wrap:
        t["wrap"] = True
    return obj(name, [rect(box), t], pos=pos, active=active)


def image(name, box, color, pos=(0, 0), shape=None, sprite=None, taps=True, active=None, rot=None):
    i = {"type": "UiImage", "color": color}
    if shape:
        i["shape"] = shape
    if sprite:
        i["sprite"] = sprite
    if not taps:
        i["blocksTaps"] = False
    return obj(name, [rect(box), i], pos=pos, active=active, rot=rot)


def button(name, text, box, pos, actions, color, size, amin=(0.5, 0.5)):
    return obj(name, [rect(box, amin, amin), {"type": "UiImage", "color": color, "shape": "rounded"},
                      {"type": "UiButton", "onClick": actions}],
               [label("Label", text, size, (box[0] - 8, box[1] - 6), bold=True, wrap=True)], pos=pos)


def wheel(d):
    """The wheel of diameter d; its segments' labels turn with it."""
    segments = []
    r = 0.31 * d
    for k in range(len(SEGMENTS)):
        a = math.radians(90 + 45 * k)
        lw = 0.26 * d
        font = max(11, round(d / 30))
        segments.append(obj(f"Segment{k}", [rect((lw, 0.2 * d))], [
            label("TimeWarp", "", font, (lw, 0.11 * d), pos=(0, 0.065 * d), bold=True, wrap=True),
            label("Multiplier", "", font + 6, (lw, 0.08 * d), pos=(0, 0.03 * d), bold=True),
            label("Chips", "", font, (lw, 0.06 * d), pos=(0, 0.065 * d), bold=True),
            image("Icon", (0.08 * d, 0.08 * d), "#FFFFFF", pos=(0, -0.045 * d), sprite=ICONS[0], taps=False),
        ], pos=(r * math.cos(a), r * math.sin(a)), rot=45 * k))
    return obj("Wheel", [rect((d, d)), {"type": "UiImage", "sprite": "spin_wheel", "color": "#FFFFFF"}], segments)


def panel(port):
    W, H = (540, 960) if port else (960, 540)
    d = 400 if port else 380
    wx, wy = (0, 110) if port else (-190, -10)
    dx, dy = (0, -240) if port else (230, 0)
    box = (W - 20, H - 20)
    default = obj("DefaultPanel", [rect((300, 260))], [
        obj("Time-x", [rect((260, 110)), {"type": "UiImage", "color": "#1E2633", "shape": "rounded"}], [
            label("Label", "Wheel multiplier", 16, (240, 24), pos=(0, 36), color="#C8D0DC"),
            label("Multiplier", "x0", 34, (240, 40), pos=(0, 2), color="#F2B134", bold=True),
            label("Time", "00:00:00", 20, (240, 28), pos=(0, -34)),
        ], pos=(0, 60)),
        button("SpinBtn", "WATCH A VIDEO TO SPIN", (280, 70), (0, -70), [], "#3FBF6A", 18),
    ], pos=(dx, dy))
    wheel_obj = wheel(d)
    wheel_obj["position"] = [wx, wy]
    prize = obj("Prize", [rect((d + 20, d * 0.75)), {"type": "UiImage", "color": "#1E2633", "shape": "rounded"}], [
        label("Title", "YOU WON!", 30, (d - 20, 44), pos=(0, d * 0.24), color="#F2B134", bold=True),
        image("RewardIcon", (84, 84), "#FFFFFF", pos=(0, d * 0.07), sprite=ICONS[1]),
        label("RewardText", "", 26, (d - 20, 40), pos=(0, -d * 0.1), bold=True),
        button("okaybtn", "GREAT!", (180, 54), (0, -d * 0.26), [], "#3A7BD5", 22),
    ], pos=(wx, wy), active=False)
    # Drawn after the prize view, so its tip lies over the wheel's rim; it
    # stands clear of the prize box.
    pointer = image("Pointer", (34, 40), "#F2B134", pos=(wx, wy + d / 2 + 6), sprite="spin_pointer", taps=False)
    hint = label("Hint", "Every spin wins a prize!", 18, (300, 28), pos=(wx, wy - d / 2 - 18), color="#C8D0DC")
    footer = label("Footer", "Each spin is bought with a short video.", 15, (300, 24),
                   pos=(dx, dy - 140), color="#8A909C")
    page = [
        button("ExitBtn", "X", (48, 48), (box[0] / 2 - 36, box[1] / 2 - 34), [], "#5A2A2A", 22),
        default,
        label("Title", "LUCKY WHEEL", 30, (400, 44), pos=(0 if port else -190, box[1] / 2 - 36), bold=True),
        hint,
        footer,
        wheel_obj,
        prize,
        pointer,
    ]
    # The panel covers the world and catches every tap outside its buttons.
    return obj("Panel", [rect((0, 0), (0, 0), (1, 1)), {"type": "UiImage", "color": "#0B0F16F0"}], page, active=False)


def layout(port):
    return obj("Port" if port else "Land", [rect((0, 0), (0, 0), (1, 1))], [panel(port)],
               active=False if port else None)


def bubble(k, port):
    # Step 0 by the free-spin button, steps 1 and 2 by the spin button.
    if k == 0:
        pos, tip = ((115, 300), (40, 62)) if port else ((200, -150), (14, -62))
    else:
        pos, tip = ((0, -412), (0, 62)) if port else ((230, -175), (0, 62))
    skip = button("skipbtn", "Skip", (70, 30), (110, -40), ["SpinHandler/Tutorial:SpinnerTutorial.OnSkipTutorial(1)"],
                  "#5A5F6B", 14)
    # Skipping closes steps 1 and 2; step 0 closes as the panel opens, so its
    # bubble keeps the button put away (and off the rows it stands over).
    if k == 0:
        skip["active"] = False
    return obj(f"Step{k}", [rect((300, 110))], [
        image("Box", (300, 110), "#FFFFFF", shape="rounded", taps=False),
        image("Pointer", (26, 26), "#FFFFFF", pos=tip, shape="circle", taps=False),
        obj("Text", [rect((280, 90))], [label("Label", "", 17, (280, 90), color="#1E2633", wrap=True)]),
        skip,
    ], pos=pos, active=False)


def tutorial():
    def copy(port):
        return obj("Port" if port else "Land", [rect((0, 0), (0, 0), (1, 1))],
                   [image("Dim", (0, 0), "#00000060", taps=False)] + [bubble(k, port) for k in range(3)],
                   active=False if port else None)
    land, port = copy(False), copy(True)
    # The dim fills the screen and lets taps through to what the bubble points at.
    for c in (land, port):
        c["children"][0]["components"][0] = rect((0, 0), (0, 0), (1, 1))
        c["children"][0]["active"] = False
    return obj("Tutorial", [
        {"type": "LayoutFollow", "landscape": "./Land", "portrait": "./Port"},
        {"type": "SpinnerTutorial",
         "TutorialPanels": ["./Land/Dim", "./Port/Dim"],
         "TutorialObj": [f"./Land/Step{k}" for k in range(3)],
         "TutorialObjPort": [f"./Port/Step{k}" for k in range(3)],
         "tutorialMessage": TUTORIAL,
         "tutorialActive": [False, False, False]},
    ], [land, port])


def prefab():
    return {
        "params": {
            "Rewards": [s[0] for s in SEGMENTS],
            "giveRewards": [s[1] for s in SEGMENTS],
            "givetimeEvent": [s[2] for s in SEGMENTS],
            "weightList": [s[3] for s in SEGMENTS],
        },
        "name": "SpinHandler",
        "components": [
            {"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
            {"type": "LayoutFollow", "landscape": "./Land", "portrait": "./Port"},
            {"type": "AudioSource", "clip": "spin", "loop": True},
            {"type": "SpinHandler",
             "freespinBtn": ["Hud/Bottom/Land/FreeSpin", "Hud/Port/FreeSpin"],
             "SpinWheelPanel": ["./Land/Panel", "./Port/Panel"],
             "Rewards": "${Rewards}",
             "giveRewards": "${giveRewards}",
             "givetimeEvent": "${givetimeEvent}",
             "rewardIcons": ICONS,
             "wheelObj": ["./Land/Panel/Wheel", "./Port/Panel/Wheel"]},
            {"type": "SpinnerDG",
             "weightList": "${weightList}",
             "defaultAngle": 1800,
             "wheelObj": "./Land/Panel/Wheel",
             "wheelObjPort": "./Port/Panel/Wheel"},
        ],
        "children": [layout(False), layout(True), tutorial()],
    }


HEADER = ("// The reward wheel of a world (SpinHandler, SpinnerDG, its spinning sound and\n"
          "// tutorial): the wheel panel once per layout; its free-spin buttons are in the\n"
          "// world's bars (Hud/Bottom/Land/FreeSpin, Hud/Port/FreeSpin). The\n"
          "// parameters are the eight segments in wheel order (data/README.md, \"Reward\n"
          "// wheel\"): Rewards (kind), giveRewards (factor, chips or hours),\n"
          "// givetimeEvent (seconds a multiplier runs) and weightList (chance by weight).\n")


def main(argv):
    files = {PREFABS / "SpinHandler.json": generated.first_line(__file__, "//") + HEADER + compact(prefab()) + "\n"}
    return generated.finish(__file__, files, argv[1:])


if __name__ == "__main__":
    sys.exit(main(sys.argv))
