#!/usr/bin/env python3
"""Writes the main world's tutorial prefab: the fourteen hints, the tap
blockers, the television hint and the restore question, once per layout.

    tools/tutorial_hints.py          rewrite data/prefabs/Tutorial.json
    tools/tutorial_hints.py --check  exit 1 when the committed file differs

Each hint is the guide ("CHARACTER", with the moves "Tutorial01" and
"Tutorial02") and its speech on a card of the rows' size, over the lowest card,
so it never hides the top bar or the bottom bar. A hint
lets taps through, except where the step is completed by tapping the guide
(steps 4, 5, 6, 7 and 11); so do the blockers, which only dim the top bar. The step texts and analytics names are the
tutorial's (data/README.md); they are written into the scene from
data/scenes/MainScene.json, which sets TutorialManager's fields.
"""

import json
import sys
from pathlib import Path
import generated

PREFABS = Path(__file__).resolve().parent.parent / "data" / "prefabs"
TM = "Managers/TutorialManager:TutorialManager."
# The steps completed by a tap on the guide.
TAPPED = (4, 5, 6, 7, 11)
# The steps shown over a numbered screen: 4 (achievements), 5 to 7
# (programmers), 10 (profit boost) and 13 (upgrades).
ON_SCREENS = (4, 5, 6, 7, 10, 13)
STEPS = 14
# The bars of the Hud (data/README.md): top 56 (landscape) / 106 (portrait), bottom 52.
TOP = {False: 56, True: 106}
BOTTOM_BAR = 52


def rect(size, amin=(0.5, 0.5), amax=(0.5, 0.5)):
    return {"type": "UiRect", "anchorMin": list(amin), "anchorMax": list(amax), "size": list(size)}


def full():
    return rect((0, 0), (0, 0), (1, 1))


def obj(name, comps=None, children=None, pos=None, active=None):
    o = {"name": name}
    if active is not None:
        o["active"] = active
    if pos is not None:
        o["position"] = list(pos)
    if comps:
        o["components"] = comps
    if children:
        o["children"] = children
    return o


def text(name, value, size, box, pos=(0, 0), color=None, bold=False, wrap=False, align=None):
    t = {"type": "UiText", "text": value, "fontSize": size}
    if wrap:
        t["wrap"] = True
    if color:
        t["color"] = color
    if bold:
        t["bold"] = True
    if align:
        t["align"] = align
    return obj(name, [rect(box), t], pos=pos)


def image(color, shape="rounded", taps=False, sprite=None):
    i = {"type": "UiImage", "color": color, "shape": shape}
    if sprite:
        i["sprite"] = sprite
        i["preserveAspect"] = True
    if not taps:
        i["blocksTaps"] = False
    return i


def hint(step, port):
    # A hint of the world's own screen is a card of the rows' size over the
    # lowest card of the left column (landscape) or of the list (portrait). A
    # hint over a numbered screen keeps clear of the screen's buttons, which sit
    # in its middle column: at the bottom left of a landscape screen, narrower
    # and taller, and across the middle of a portrait one. The card is solid, so
    # nothing under it shows through the words.
    on_screen = step in ON_SCREENS
    if port:
        w, h = 524, 86
        pos = (0, 0) if on_screen else (0, -386)
    elif on_screen:
        w, h = 340, 100
        pos = (-480 + 10 + w / 2, -270 + BOTTOM_BAR + 4 + h / 2)
    else:
        w, h = 468, 86
        pos = (-240, -174)
    cw, ch = 74, 80
    comps = [rect((cw, ch)), image("#FFFFFF", taps=step in TAPPED, sprite="tutor_character"),
             {"type": "AnimationPlayer", "states": ["Tutorial01", "Tutorial02"]}]
    if step in TAPPED:
        comps.append({"type": "UiButton", "onClick": [TM + f"OnCloseTutorialUsingChar({step})"]})
    character = obj("CHARACTER", comps, pos=(-w / 2 + cw / 2 + 6, 0))
    tw = w - cw - 24
    bubble = obj("Bubble", [rect((w, h)), image("#F4F6FA")],
                 [obj("Edge", [rect((w - 4, h - 4)), {"type": "UiImage", "color": "#F2B13480", "shape": "rounded",
                                                     "blocksTaps": False}]),
                  obj("Face", [rect((w - 8, h - 8)), image("#F4F6FA")]),
                  text("Text", "", 16, (tw, h - 12), pos=(-w / 2 + cw + 12 + tw / 2, 0), color="#1E2633", wrap=True)])
    return obj(f"Hint{step}", [rect((w, h))], [bubble, character], pos=pos, active=False)


def blocker(k):
    # Dims the top bar (menu, buy amount, boost) while the player is asked to buy
    # a level (0) or unlock a business (1), so the eye goes to the rows. It takes
    # no taps: every shown button stays reachable. One object per blocker, its
    # copies following the layout (landscape until its first frame).
    def copy(port):
        h = TOP[port]
        return obj("Port" if port else "Land", [rect((0, h), (0, 1), (1, 1)), image("#00000080", "rect")],
                   pos=(0, -h / 2), active=(False if port else None))
    return obj(f"Blocker{k}", [full(), {"type": "LayoutFollow", "landscape": "./Land", "portrait": "./Port"}],
               [copy(False), copy(True)], active=False)


def tv_hint(port):
    # A "Watch!" under the television button of the top bar.
    x, y = (220, 480 - 60 - 30) if port else (240, 270 - 28 - 30)
    return obj("TvHint", [rect((70, 20)), image("#FFD700", taps=False)],
               [text("Text", "Watch!", 13, (66, 18), color="#1E2633", bold=True)], pos=(x, y), active=False)


def restore_side(name, title, port):
    # Landscape: the two sides next to each other; portrait: one above the other.
    # The chips carry the chip's picture, the cash its "$".
    pw, ph = 270, 230
    local = name == "Local"
    pos = (0, 130 if local else -150) if port else (-140 if local else 140, -20)
    kids = [text("Title", title, 20, (pw - 20, 28), pos=(0, ph / 2 - 24), bold=True),
            obj("ChipIcon", [rect((22, 22)), image("#FFFFFF", sprite="chip")], pos=(-46, 50)),
            text("Chips", "", 18, (150, 26), pos=(-30 + 75, 50), color="#4FC3F7", align="left"),
            text("Cash", "", 18, (pw - 20, 26), pos=(0, 16), color="#2ECC71"),
            text("Date", "", 14, (pw - 20, 22), pos=(0, -18), color="#BDC3C7"),
            obj("okaybtn", [rect((150, 44)), image("#3A7BD5", taps=True), {"type": "UiButton"}],
                [text("Label", "Keep this" if local else "Take this", 18, (142, 38), bold=True)], pos=(0, -ph / 2 + 34))]
    return obj(name, [rect((pw, ph)), image("#2A3342", taps=True)], kids, pos=pos)


def restore_popup(port):
    # The page, then the two sides over it (TutorialManager finds them as
    # "Local" and "Cloud" of the popup).
    w, h = (320, 640) if port else (600, 360)
    page = obj("Page", [rect((w, h)), image("#1E2633", taps=True)],
               [text("Title", "Choose your progress", 22 if port else 24, (w - 30, 34), pos=(0, h / 2 - 30), bold=True)])
    return obj("RestorePopup", [full(), image("#000000B0", "rect", taps=True)],
               [page, restore_side("Local", "This device", port), restore_side("Cloud", "Cloud save", port)], active=False)


def layout(port):
    panel = obj("Panel", [full()], [hint(s, port) for s in range(STEPS)], active=False)
    return obj("Port" if port else "Land", [full()],
               [panel, tv_hint(port), restore_popup(port)],
               active=(False if port else None))


PREFAB = {"name": "Tutorial",
          "components": [full(), {"type": "LayoutFollow", "landscape": "./Land", "portrait": "./Port"}],
          "children": [layout(False), layout(True), blocker(0), blocker(1)]}

HEADER = ("// The main world's tutorial, once per layout (\"Land\", \"Port\"): the panel of\n"
          "// the fourteen hints \"Hint0\" to \"Hint13\" (each a guide \"CHARACTER\" and a\n"
          "// speech \"Bubble\"), the television hint and the restore question (its sides\n"
          "// \"Local\" and \"Cloud\", each with chips, cash, date and \"okaybtn\"); then\n"
          "// the tap blockers that dim the top bar, \"Blocker0\" and \"Blocker1\".\n"
          "// Managers/TutorialManager drives it all.\n")


def main(argv):
    files = {PREFABS / "Tutorial.json": generated.first_line(__file__, "//") + HEADER +
             json.dumps(PREFAB, indent=1) + "\n"}
    return generated.finish(__file__, files, argv[1:])


if __name__ == "__main__":
    sys.exit(main(sys.argv))
