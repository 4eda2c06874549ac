#!/usr/bin/env python3
"""Draws the game's sprites (PNG) and makes its sounds (WAV) from nothing but
arithmetic, so every asset is our own and the output is the same on every run.

    tools/make_assets.py [OUT]      writes OUT/sprites/*.png and OUT/sounds/*.wav
                                    (OUT defaults to the repository's data/)
    tools/make_assets.py --check    exit 1 when a committed file differs

A PNG or WAV cannot carry a line naming its tool, so the tool also writes
OUT/assets_manifest.tsv, which lists each file it makes with its size and hash.
The output is committed; a test checks it is current.
"""
import io
import math
import os
import struct
import sys
import wave
import zlib

import generated

# ---------------------------------------------------------------- PNG writing


def png_bytes(width, height, pixels):
    """pixels: list of rows, each a list of (r, g, b, a) ints."""
    raw = bytearray()
    for row in pixels:
        raw.append(0)
        for r, g, b, a in row:
            raw += bytes((r, g, b, a))

    def chunk(tag, data):
        c = struct.pack(">I", len(data)) + tag + data
        return c + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
    png += chunk(b"IEND", b"")
    return png


# ---------------------------------------------------------------- shapes
# Each shape is a signed distance (negative inside) in a square of side 1 with
# (0, 0) at its centre and y up.


def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def ring(cx, cy, r, w):
    return lambda x, y: abs(math.hypot(x - cx, y - cy) - r) - w


def box(cx, cy, hw, hh, rad=0.0):
    def f(x, y):
        qx = abs(x - cx) - hw + rad
        qy = abs(y - cy) - hh + rad
        return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - rad
    return f


def polygon(points):
    def f(x, y):
        d = float("inf")
        inside = False
        n = len(points)
        for i in range(n):
            ax, ay = points[i]
            bx, by = points[(i + 1) % n]
            ex, ey = bx - ax, by - ay
            t = max(0.0, min(1.0, ((x - ax) * ex + (y - ay) * ey) / (ex * ex + ey * ey)))
            d = min(d, math.hypot(x - ax - ex * t, y - ay - ey * t))
            if (ay > y) != (by > y) and x < ax + (y - ay) * ex / ey:
                inside = not inside
        return -d if inside else d
    return f


def regular(cx, cy, r, n, turn=0.0):
    return polygon([(cx + r * math.cos(turn + 2 * math.pi * i / n), cy + r * math.sin(turn + 2 * math.pi * i / n))
                    for i in range(n)])


def star(cx, cy, r1, r2, n):
    pts = []
    for i in range(2 * n):
        r = r1 if i % 2 == 0 else r2
        a = math.pi / 2 + math.pi * i / n
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return polygon(pts)


def render(size, layers, aspect=1.0):
    """layers: list of (shape, (r, g, b, a)); later layers over earlier ones."""
    w = int(round(size * aspect))
    h = size
    px = []
    aa = 1.2 / size
    for j in range(h):
        row = []
        y = 0.5 - (j + 0.5) / h
        for i in range(w):
            x = ((i + 0.5) / w - 0.5) * aspect
            r = g = b = a = 0.0
            for shape, (cr, cg, cb, ca) in layers:
                cover = max(0.0, min(1.0, 0.5 - shape(x, y) / aa))
                if cover <= 0:
                    continue
                sa = ca / 255.0 * cover
                na = sa + a * (1 - sa)
                if na > 0:
                    r = (cr * sa + r * a * (1 - sa)) / na
                    g = (cg * sa + g * a * (1 - sa)) / na
                    b = (cb * sa + b * a * (1 - sa)) / na
                a = na
            row.append((int(round(r)), int(round(g)), int(round(b)), int(round(a * 255))))
        px.append(row)
    return w, h, px


# ---------------------------------------------------------------- the sprites

WHITE = (255, 255, 255, 255)
SHADE = (0, 0, 0, 60)
# The ten businesses of a world, in row order, named as the scenes name their icons.
BUSINESS_ICONS = ["icon_miner", "icon_eth", "icon_dodge", "icon_btccash", "icon_lite", "icon_ripple", "icon_neo",
                  "icon_contracts", "icon_blockchain", "icon_ico"]
BUSINESS_COLOURS = [
    (0x2e, 0xcc, 0x71), (0x34, 0x98, 0xdb), (0x9b, 0x59, 0xb6), (0xe6, 0x7e, 0x22), (0xe7, 0x4c, 0x3c),
    (0x1a, 0xbc, 0x9c), (0xf1, 0xc4, 0x0f), (0x5d, 0x6d, 0x7e), (0xd3, 0x54, 0x00), (0x16, 0xa0, 0x85),
]


def business_glyph(k):
    c = 0.0
    return [
        box(c, c, 0.17, 0.17, 0.04),                                  # a mining rig
        regular(c, -0.01, 0.22, 3, math.pi / 2),                      # a pyramid of coins
        regular(c, c, 0.22, 4, 0),                                    # a diamond
        ring(c, c, 0.16, 0.05),                                       # a wallet ring
        polygon([(-0.2, -0.18), (-0.08, -0.18), (-0.08, 0.05), (-0.2, 0.05)]),  # a bar chart, first bar
        star(c, c, 0.24, 0.1, 5),                                     # a star
        regular(c, c, 0.21, 6, 0),                                    # a hexagon block
        polygon([(-0.06, 0.24), (0.14, 0.02), (0.02, 0.02), (0.08, -0.24), (-0.14, -0.02), (-0.02, -0.02)]),  # power
        polygon([(-0.2, -0.08), (0.0, 0.14), (0.2, -0.08), (0.2, 0.02), (0.0, 0.24), (-0.2, 0.02)]),  # up chevron
        box(c, c, 0.05, 0.22, 0.02),                                  # a tower
    ][k]


# The side worlds' businesses: each world its own names, palette, glyph order
# and a mark of its own under the glyph (the resort a wave, the banker a frame).
RESORT_ICONS = ["icon_drinks", "icon_cabana", "icon_scuba", "icon_parasail", "icon_sunset", "icon_tours",
                "icon_boating", "icon_hotel", "icon_chain", "icon_airline"]
RESORT_COLOURS = [
    (0x00, 0xb4, 0xd8), (0xf4, 0xa2, 0x61), (0x00, 0x77, 0xb6), (0xe7, 0x6f, 0x51), (0xff, 0x8c, 0x42),
    (0x2a, 0x9d, 0x8f), (0x48, 0x95, 0xef), (0xe9, 0xc4, 0x6a), (0xc4, 0x4d, 0x8a), (0x26, 0x46, 0x53),
]
RESORT_GLYPHS = [3, 1, 5, 8, 2, 6, 0, 9, 4, 7]
BANKER_ICONS = ["icon_stocks", "icon_bonds", "icon_cars", "icon_housing", "icon_personal", "icon_credit",
                "icon_insurance", "icon_debit", "icon_savings", "icon_space"]
BANKER_COLOURS = [
    (0x1b, 0x43, 0x32), (0x6b, 0x4f, 0x2a), (0x8d, 0x1b, 0x1b), (0x3d, 0x5a, 0x80), (0x7a, 0x5c, 0x99),
    (0xb0, 0x89, 0x3c), (0x40, 0x6e, 0x5a), (0x5c, 0x3d, 0x2e), (0x2f, 0x4f, 0x6f), (0x1c, 0x1c, 0x3c),
]
BANKER_GLYPHS = [4, 0, 2, 1, 3, 5, 6, 9, 8, 7]


def business_icon(k, col=None, glyph=None, mark=None):
    col = (col or BUSINESS_COLOURS[k]) + (255,)
    g = k if glyph is None else glyph
    layers = [(circle(0, -0.015, 0.47), SHADE), (circle(0, 0, 0.46), col), (ring(0, 0, 0.43, 0.015), (255, 255, 255, 90))]
    if mark:
        layers.append(mark)
    layers.append((business_glyph(g), WHITE))
    if g == 4:  # the bar chart has three bars
        layers += [(box(0.0, -0.02, 0.05, 0.16), WHITE), (box(0.14, 0.03, 0.05, 0.21), WHITE)]
    return render(96, layers)


def avatar(skin, hair, shirt, long_hair):
    # A round portrait: shirt, head and hair; the long-haired one's hair falls beside the face.
    layers = [(circle(0, 0, 0.47), (0xdf, 0xe6, 0xee, 255)), (box(0, -0.36, 0.3, 0.16, 0.12), shirt)]
    if long_hair:
        layers.append((box(0, 0.02, 0.2, 0.22, 0.1), hair))
    layers += [(circle(0, 0.08, 0.17), skin), (box(0, 0.24, 0.17, 0.06, 0.05), hair)]
    return render(96, layers)


def sprites():
    out = {}
    for k, name in enumerate(BUSINESS_ICONS):
        out[name] = business_icon(k)
    wave = (box(0, -0.3, 0.3, 0.04, 0.04), (255, 255, 255, 140))
    frame = (ring(0, 0, 0.33, 0.025), (255, 255, 255, 110))
    for k, name in enumerate(RESORT_ICONS):
        out[name] = business_icon(k, RESORT_COLOURS[k], RESORT_GLYPHS[k], wave)
    for k, name in enumerate(BANKER_ICONS):
        out[name] = business_icon(k, BANKER_COLOURS[k], BANKER_GLYPHS[k], frame)
    skin, hair = (0xf1, 0xc2, 0x7d, 255), (0x4a, 0x32, 0x1f, 255)
    out["avatar_male"] = avatar(skin, hair, (0x34, 0x98, 0xdb, 255), False)
    out["avatar_female"] = avatar(skin, (0x8e, 0x3b, 0x1e, 255), (0xe7, 0x4c, 0x3c, 255), True)
    out["profile_male"] = avatar((0xe0, 0xac, 0x69, 255), hair, (0x2c, 0x3e, 0x50, 255), False)
    out["profile_female"] = avatar((0xe0, 0xac, 0x69, 255), (0x8e, 0x3b, 0x1e, 255), (0x9b, 0x59, 0xb6, 255), True)
    out["adviser"] = avatar((0xc6, 0x8e, 0x5a, 255), (0xbd, 0xc3, 0xc7, 255), (0x16, 0xa0, 0x85, 255), False)
    gold, deep = (0xf7, 0xc5, 0x2c, 255), (0xc9, 0x8b, 0x0b, 255)
    out["coin"] = render(64, [(circle(0, 0, 0.47), deep), (circle(0, 0.02, 0.42), gold), (ring(0, 0.02, 0.31, 0.03), deep),
                              (box(0, 0.02, 0.05, 0.2, 0.02), deep)])
    blue, navy = (0x4f, 0xc3, 0xf7, 255), (0x1f, 0x6f, 0xb5, 255)
    out["chip"] = render(64, [(regular(0, 0, 0.48, 6, math.pi / 6), navy), (regular(0, 0, 0.40, 6, math.pi / 6), blue),
                              (regular(0, 0, 0.18, 4, math.pi / 4), WHITE)])
    out["programmer"] = render(64, [(circle(0, 0, 0.47), (0x8e, 0x44, 0xad, 255)), (circle(0, 0.12, 0.14), WHITE),
                                    (box(0, -0.18, 0.22, 0.1, 0.08), WHITE)])
    out["PriceUp"] = render(48, [(polygon([(0, 0.42), (0.36, 0.02), (0.14, 0.02), (0.14, -0.4), (-0.14, -0.4),
                                           (-0.14, 0.02), (-0.36, 0.02)]), (0x2e, 0xcc, 0x71, 255))])
    out["button"] = render(96, [(box(0, -0.02, 0.48 * 2.5, 0.44, 0.18), SHADE), (box(0, 0, 0.48 * 2.5, 0.44, 0.18), WHITE)], 2.5)
    out["panel"] = render(128, [(box(0, 0, 0.48, 0.48, 0.08), (255, 255, 255, 255)),
                                (box(0, 0.0, 0.44, 0.44, 0.06), (0xf4, 0xf6, 0xfa, 255))])
    out["badge"] = render(32, [(circle(0, 0, 0.46), (0xe7, 0x4c, 0x3c, 255)), (ring(0, 0, 0.4, 0.05), WHITE)])
    out["gift"] = render(64, [(box(0, -0.1, 0.36, 0.3, 0.04), (0xe7, 0x4c, 0x3c, 255)), (box(0, 0.2, 0.42, 0.08, 0.03),
                              (0xc0, 0x39, 0x2b, 255)), (box(0, -0.02, 0.06, 0.38), (0xf7, 0xc5, 0x2c, 255))])
    out["wheel"] = wheel()
    out["tutor_character"] = tutor_character()
    out.update(spin_wheel_art())
    out.update(event_icons())
    out["spark"] = render(16, [(circle(0, 0, 0.45), WHITE)])
    out.update(splash_art())
    out.update(exploration_art())
    return out


def tutor_character():
    # The tutorial's guide, standing: a suited trader with a coin badge, twice as
    # tall as wide, so the hint's "CHARACTER" keeps its proportions.
    suit, tie, skin, hair = (0x2c, 0x3e, 0x50, 255), (0xe7, 0x4c, 0x3c, 255), (0xf1, 0xc2, 0x7d, 255), (0x4a, 0x32, 0x1f, 255)
    gold = (0xf7, 0xc5, 0x2c, 255)
    return render(128, [(box(0, -0.28, 0.3, 0.2, 0.1), suit), (polygon([(-0.05, -0.1), (0.05, -0.1), (0.03, -0.36), (0, -0.4),
                         (-0.03, -0.36)]), tie), (box(0, -0.1, 0.08, 0.03), WHITE), (circle(0.17, -0.22, 0.05), gold),
                        (circle(0, 0.14, 0.2), skin), (box(0, 0.3, 0.2, 0.07, 0.06), hair), (circle(-0.07, 0.16, 0.025), suit),
                        (circle(0.07, 0.16, 0.025), suit), (box(0, 0.06, 0.07, 0.015, 0.01), tie)])
def exploration_art():
    # The exploration's scenery: tiles wider than high that overlap by 50 units
    # (their ends repeat the same ground), a cloud, the walking explorer, and the
    # icons of the multiplier and time-warp reward cards.
    grass, soil, dark = (0x5d, 0xad, 0x3c, 255), (0x8b, 0x5a, 0x2b, 255), (0x6b, 0x42, 0x1e, 255)
    ga = 300 / 36
    ground = [(box(0, -0.1, ga / 2 + 0.1, 0.42), soil), (box(0, 0.36, ga / 2 + 0.1, 0.16), grass)]
    ground += [(circle(-ga / 2 + 0.6 + 1.1 * k, -0.18 + 0.12 * (k % 2), 0.07), dark) for k in range(8)]
    ba = 300 / 90
    city = [((-1.25, 0.34, 0.26), (0x5b, 0x6c, 0x80)), ((-0.55, 0.2, 0.3), (0x70, 0x80, 0x93)),
            ((0.2, 0.44, 0.22), (0x4a, 0x5a, 0x6e)), ((0.95, 0.28, 0.3), (0x66, 0x77, 0x8c))]
    building = []
    for (cx, hh, hw), col in city:
        building.append((box(cx, -0.5 + hh, hw, hh, 0.02), col + (255,)))
        for row in range(int(hh * 2 / 0.16)):
            for c in (-1, 1):
                building.append((box(cx + c * hw * 0.45, -0.5 + 0.1 + row * 0.16, 0.05, 0.04),
                                 (0xf7, 0xdc, 0x6f, 255)))
    cloud = [(circle(-0.6, -0.1, 0.32), WHITE), (circle(0, 0.05, 0.42), WHITE), (circle(0.65, -0.1, 0.3), WHITE),
             (box(0, -0.25, 0.9, 0.15, 0.12), WHITE)]
    ea = 44 / 64
    skin, shirt, pack, hat = (0xf1, 0xc2, 0x7d, 255), (0xd3, 0x54, 0x00, 255), (0x7f, 0x5a, 0x3c, 255), (0x6e, 0x4b, 0x2a, 255)
    explorer = [(box(-0.16, -0.02, 0.1, 0.18, 0.04), pack), (box(0, -0.05, 0.15, 0.2, 0.06), shirt),
                (box(-0.07, -0.36, 0.05, 0.12, 0.03), (0x34, 0x49, 0x5e, 255)),
                (box(0.07, -0.36, 0.05, 0.12, 0.03), (0x34, 0x49, 0x5e, 255)),
                (circle(0, 0.26, 0.12), skin), (box(0, 0.36, 0.2, 0.03, 0.01), hat), (box(0, 0.41, 0.1, 0.06, 0.02), hat)]
    purple, teal = (0x8e, 0x44, 0xad, 255), (0x16, 0xa0, 0x85, 255)
    cross = polygon([(-0.24, -0.18), (-0.18, -0.24), (0, -0.06), (0.18, -0.24), (0.24, -0.18), (0.06, 0),
                     (0.24, 0.18), (0.18, 0.24), (0, 0.06), (-0.18, 0.24), (-0.24, 0.18), (-0.06, 0)])
    glass = polygon([(-0.2, 0.26), (0.2, 0.26), (0.04, 0), (0.2, -0.26), (-0.2, -0.26), (-0.04, 0)])
    return {
        "ground_tile": render(24, ground, ga),
        "building_tile": render(48, building, ba),
        "cloud": render(32, cloud, 3),
        "explorer": render(64, explorer, ea),
        "icon_multiplier": render(64, [(circle(0, 0, 0.47), purple), (cross, WHITE)]),
        "icon_timewarp": render(64, [(circle(0, 0, 0.47), teal), (glass, WHITE),
                                     (ring(0, 0, 0.4, 0.03), (255, 255, 255, 160))]),
    }


def event_icons():
    # The five events' icons, in their schedule order: a cake with its candle,
    # a diamond, a tombstone, a star, and a sun over the festival's stage.
    def badge(col, glyph):
        return render(96, [(circle(0, -0.015, 0.47), SHADE), (circle(0, 0, 0.46), col + (255,)),
                           (ring(0, 0, 0.43, 0.015), (255, 255, 255, 90))] + glyph)
    return {
        "event_birthday": badge((0xe8, 0x4a, 0x8a), [(box(0, -0.12, 0.24, 0.13, 0.03), WHITE),
                                                      (box(0, 0.08, 0.03, 0.09), WHITE), (circle(0, 0.22, 0.045), (0xf7, 0xc5, 0x2c, 255))]),
        "event_billionaires": badge((0x1c, 0x1c, 0x3c), [(regular(0, 0, 0.26, 4, 0), (0x7f, 0xd3, 0xff, 255)),
                                                          (regular(0, 0.0, 0.12, 4, 0), WHITE)]),
        "event_graveyard": badge((0x3b, 0x2a, 0x5c), [(box(0, -0.06, 0.17, 0.2, 0.16), (0xbd, 0xc3, 0xc7, 255)),
                                                       (box(0, -0.03, 0.02, 0.1), (0x3b, 0x2a, 0x5c, 255)),
                                                       (box(0, 0.0, 0.07, 0.02), (0x3b, 0x2a, 0x5c, 255))]),
        "event_independence": badge((0x1f, 0x3a, 0x93), [(star(0, 0, 0.27, 0.11, 5), WHITE),
                                                          (ring(0, 0, 0.36, 0.025), (0xe7, 0x4c, 0x3c, 255))]),
        "event_coachella": badge((0xf4, 0xa2, 0x61), [(circle(0, 0.08, 0.16), (0xf7, 0xe0, 0x5c, 255)),
                                                       (box(0, -0.2, 0.3, 0.06, 0.02), (0x6a, 0x2c, 0x70, 255))]),
    }


def splash_art():
    # The studio's mark on the splash and the worlds' covers: a gold ring around
    # an "M" of two peaks, and the loading bar's frame and its fill.
    teal, gold = (0x1a, 0xbc, 0x9c, 255), (0xf7, 0xc5, 0x2c, 255)
    peaks = polygon([(-0.26, -0.2), (-0.26, 0.2), (-0.13, 0.2), (0, 0.03), (0.13, 0.2), (0.26, 0.2), (0.26, -0.2),
                     (0.14, -0.2), (0.14, 0.02), (0, -0.14), (-0.14, 0.02), (-0.14, -0.2)])
    return {
        "splash_logo": render(128, [(circle(0, 0, 0.47), (0x10, 0x14, 0x1c, 255)), (ring(0, 0, 0.42, 0.035), gold),
                                    (peaks, teal)]),
        "loading_frame": render(32, [(box(0, 0, 0.48 * 8, 0.44, 0.3), (0x2a, 0x30, 0x3c, 255))], 8),
        "loading_fill": render(32, [(box(0, 0, 0.48 * 8, 0.44, 0.3), teal)], 8),
    }


def wheel():
    cols = [(0xe7, 0x4c, 0x3c), (0xf1, 0xc4, 0x0f), (0x2e, 0xcc, 0x71), (0x34, 0x98, 0xdb),
            (0x9b, 0x59, 0xb6), (0xe6, 0x7e, 0x22), (0x1a, 0xbc, 0x9c), (0xec, 0xf0, 0xf1)]
    layers = [(circle(0, 0, 0.49), (0x2c, 0x3e, 0x50, 255))]
    for i in range(8):
        a0 = math.pi / 2 - 2 * math.pi * i / 8
        a1 = a0 - 2 * math.pi / 8
        pts = [(0, 0)] + [(0.45 * math.cos(a0 + (a1 - a0) * t / 6), 0.45 * math.sin(a0 + (a1 - a0) * t / 6)) for t in range(7)]
        layers.append((polygon(pts), cols[i] + (255,)))
    layers.append((circle(0, 0, 0.07), WHITE))
    return render(128, layers)


def spin_wheel_art():
    # The reward wheel (prefabs/SpinHandler.json): eight faces, face k centred k
    # eighths of a turn counter-clockwise from the top, where the pointer stands
    # (a spin turns the wheel clockwise), inside a gold rim; the faces take the colour of their
    # prize kind in wheel order (multiplier red, chips blue, time warp purple).
    kinds = "MCTMCTMC"
    shades = {"M": [(0xe7, 0x4c, 0x3c), (0xc0, 0x39, 0x2b)], "C": [(0x34, 0x98, 0xdb), (0x1f, 0x6f, 0xb5)],
              "T": [(0x9b, 0x59, 0xb6), (0x7d, 0x3c, 0x98)]}
    layers = [(circle(0, 0, 0.495), (0xf2, 0xb1, 0x34, 255)), (circle(0, 0, 0.465), (0x2c, 0x3e, 0x50, 255))]
    for k, kind in enumerate(kinds):
        centre = math.pi / 2 + 2 * math.pi * k / 8
        a0, a1 = centre - math.pi / 8, centre + math.pi / 8
        pts = [(0, 0)] + [(0.44 * math.cos(a0 + (a1 - a0) * t / 6), 0.44 * math.sin(a0 + (a1 - a0) * t / 6))
                          for t in range(7)]
        layers.append((polygon(pts), shades[kind][(k // 3) % 2] + (255,)))
    layers += [(circle(0, 0, 0.08), (0xf7, 0xc5, 0x2c, 255)), (circle(0, 0, 0.05), WHITE)]
    sand = (0xf7, 0xc5, 0x2c, 255)
    return {
        "spin_wheel": render(256, layers),
        "spin_pointer": render(32, [(polygon([(-0.4, 0.45), (0.4, 0.45), (0, -0.48)]), WHITE)]),
        "hourglass": render(64, [(box(0, 0.4, 0.3, 0.05, 0.02), WHITE), (box(0, -0.4, 0.3, 0.05, 0.02), WHITE),
                                 (polygon([(-0.24, 0.35), (0.24, 0.35), (0.04, 0), (0.24, -0.35), (-0.24, -0.35),
                                           (-0.04, 0)]), (0xd6, 0xea, 0xf8, 255)),
                                 (polygon([(-0.12, 0.18), (0.12, 0.18), (0, 0.03)]), sand),
                                 (polygon([(-0.2, -0.33), (0.2, -0.33), (0, -0.12)]), sand)]),
    }


def deal_icons():
    # The embedded weekend deal's four goods (data/services/deal_icons/, named
    # by data/services/weekend_deal.json): cash, chips, a multiplier, a time warp.
    green, dark = (0x2e, 0xcc, 0x71, 255), (0x1e, 0x84, 0x49, 255)
    blue, navy = (0x4f, 0xc3, 0xf7, 255), (0x1f, 0x6f, 0xb5, 255)
    purple, gold = (0x8e, 0x44, 0xad, 255), (0xf7, 0xc5, 0x2c, 255)
    teal = (0x1a, 0xbc, 0x9c, 255)
    cross = polygon([(-0.2, 0.12), (-0.12, 0.2), (0, 0.08), (0.12, 0.2), (0.2, 0.12), (0.08, 0), (0.2, -0.12),
                     (0.12, -0.2), (0, -0.08), (-0.12, -0.2), (-0.2, -0.12), (-0.08, 0)])
    return {
        "cash": render(96, [(box(0, -0.015, 0.46, 0.3, 0.06), SHADE), (box(0, 0, 0.45, 0.29, 0.06), green),
                            (box(0, 0, 0.38, 0.22, 0.04), dark), (circle(0, 0, 0.14), green), (ring(0, 0, 0.09, 0.025), WHITE)]),
        "chips": render(96, [(regular(0, 0, 0.48, 6, math.pi / 6), navy), (regular(0, 0, 0.40, 6, math.pi / 6), blue),
                             (regular(0.0, 0.0, 0.18, 4, math.pi / 4), WHITE)]),
        "multiplier": render(96, [(circle(0, 0, 0.47), purple), (ring(0, 0, 0.41, 0.02), (255, 255, 255, 110)),
                                  (cross, gold)]),
        "timewarp": render(96, [(circle(0, 0, 0.47), teal), (circle(0, 0, 0.38), WHITE), (box(0, 0.12, 0.03, 0.16, 0.02), teal),
                                (box(0.1, 0, 0.13, 0.03, 0.02), teal), (circle(0, 0, 0.05), teal)]),
    }


# ---------------------------------------------------------------- the sounds

RATE = 22050


def tone(notes, volume=0.5):
    """notes: list of (frequency, seconds, shape); shape 'sine', 'square' or 'noise'."""
    samples = []
    seed = 12345
    for freq, secs, shape in notes:
        n = int(RATE * secs)
        for i in range(n):
            t = i / RATE
            env = min(1.0, i / (RATE * 0.005)) * (1 - i / n) ** 1.5
            if shape == "square":
                v = 1.0 if math.sin(2 * math.pi * freq * t) >= 0 else -1.0
                v *= 0.5
            elif shape == "noise":
                seed = (seed * 1103515245 + 12345) & 0x7FFFFFFF
                v = (seed / 0x7FFFFFFF) * 2 - 1
            else:
                v = math.sin(2 * math.pi * freq * t) + 0.3 * math.sin(4 * math.pi * freq * t)
                v /= 1.3
            samples.append(v * env * volume)
    return samples


# Each world's loop: its four chords (a bass note and an arpeggio) and its beat.
MAIN_CHORDS = [(220.0, [440.0, 554.37, 659.25]), (174.61, [349.23, 440.0, 523.25]),
               (196.0, [392.0, 493.88, 587.33]), (164.81, [329.63, 415.3, 493.88])]
RESORT_CHORDS = [(261.63, [523.25, 659.25, 783.99]), (220.0, [440.0, 523.25, 659.25]),
                 (174.61, [349.23, 440.0, 523.25]), (196.0, [392.0, 493.88, 587.33])]
BANKER_CHORDS = [(196.0, [392.0, 466.16, 587.33]), (155.56, [311.13, 392.0, 466.16]),
                 (174.61, [349.23, 440.0, 523.25]), (146.83, [293.66, 369.99, 440.0])]
BIRTHDAY_CHORDS = [(261.63, [523.25, 659.25, 783.99]), (196.0, [392.0, 493.88, 587.33]),
                   (220.0, [440.0, 523.25, 659.25]), (174.61, [349.23, 440.0, 523.25])]
BILLIONAIRES_CHORDS = [(146.83, [293.66, 369.99, 440.0]), (196.0, [392.0, 493.88, 587.33]),
                       (164.81, [329.63, 415.3, 493.88]), (220.0, [440.0, 554.37, 659.25])]
INDEPENDENCE_CHORDS = [(196.0, [392.0, 493.88, 587.33]), (261.63, [523.25, 659.25, 783.99]),
                       (196.0, [392.0, 493.88, 587.33]), (146.83, [293.66, 369.99, 440.0])]
COACHELLA_CHORDS = [(164.81, [329.63, 392.0, 493.88]), (261.63, [523.25, 659.25, 783.99]),
                    (196.0, [392.0, 493.88, 587.33]), (146.83, [293.66, 369.99, 440.0])]
GRAVEYARD_CHORDS = [(146.83, [293.66, 349.23, 440.0]), (116.54, [233.08, 293.66, 349.23]),
                    (130.81, [261.63, 311.13, 392.0]), (110.0, [220.0, 277.18, 329.63])]


def music(chords=MAIN_CHORDS, beat=0.3):
    # Eight bars of a calm loop: a bass note and an arpeggio over four chords.
    total = int(RATE * beat) * 8 * len(chords) * 2
    out = [0.0] * total
    pos = 0
    for root, arp in chords * 2:
        for step in range(8):
            f = arp[step % 3] * (2 if step >= 6 else 1)
            n = int(RATE * beat)
            for i in range(n):
                t = i / RATE
                env = min(1.0, i / 60.0) * math.exp(-3.0 * t)
                out[pos + i] += 0.22 * math.sin(2 * math.pi * f * t) * env
                out[pos + i] += 0.18 * math.sin(2 * math.pi * root * (pos + i) / RATE) * 0.6
            pos += n
    return out


def wav_bytes(samples):
    out = io.BytesIO()
    with wave.open(out, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s)) * 32000)) for s in samples))
    return out.getvalue()


def sounds():
    return {
        "click": tone([(880, 0.05, "sine")], 0.4),
        "pop_1": tone([(660, 0.06, "sine"), (990, 0.06, "sine")]),            # a tap
        "pop_2": tone([(220, 0.12, "square"), (180, 0.14, "square")], 0.35),   # refused
        "pop_3": tone([(523, 0.08, "sine"), (659, 0.08, "sine"), (784, 0.16, "sine")]),  # unlock toast
        "pop_4": tone([(784, 0.1, "sine"), (988, 0.1, "sine"), (1175, 0.25, "sine")]),   # reward popup
        "pop_5": tone([(300, 0.05, "noise"), (600, 0.2, "sine")], 0.3),        # coin rolls
        "pop_6": tone([(1318, 0.04, "sine"), (1760, 0.08, "sine")], 0.4),      # cash
        "pop_7": tone([(440, 0.1, "sine")], 0.3),
        "pop_8": tone([(392, 0.08, "square"), (523, 0.08, "square"), (659, 0.2, "square")], 0.3),  # unlock
        "spin": tone([(500 + 40 * (i % 5), 0.05, "square") for i in range(40)], 0.2),
        "reward": tone([(659, 0.1, "sine"), (784, 0.1, "sine"), (1046, 0.3, "sine")]),
        "music": music(),                                 # the main world
        "music_graveyard": music(GRAVEYARD_CHORDS, 0.4),  # the graveyard event
        "music_resort": music(RESORT_CHORDS, 0.25),       # the resort, brighter and quicker
        "music_banker": music(BANKER_CHORDS, 0.35),       # the old-school banker, slower
        "music_birthday": music(BIRTHDAY_CHORDS, 0.22),        # the birthday event, a quick party beat
        "music_billionaires": music(BILLIONAIRES_CHORDS, 0.3),  # the billionaires' club, a lounge
        "music_independence": music(INDEPENDENCE_CHORDS, 0.26), # independence day, a march
        "music_coachella": music(COACHELLA_CHORDS, 0.24),      # the festival's stage
    }


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    args = [a for a in argv if a != "--check"]
    out = args[0] if args else os.path.join(here, "..", "data")
    files = {}
    for name, (w, h, px) in sorted(sprites().items()):
        files[os.path.join(out, "sprites", name + ".png")] = png_bytes(w, h, px)
    for name, (w, h, px) in sorted(deal_icons().items()):
        files[os.path.join(out, "services", "deal_icons", name + ".png")] = png_bytes(w, h, px)
    for name, samples in sorted(sounds().items()):
        files[os.path.join(out, "sounds", name + ".wav")] = wav_bytes(samples)
    files[os.path.join(out, "assets_manifest.tsv")] = generated.manifest(__file__, files, out)
    return generated.finish(__file__, files, argv)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
