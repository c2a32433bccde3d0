#!/usr/bin/env python3
"""Writes the stand-in avatar figure: where each part stands in the avatar
animations, the part packs of every look the stand-in world shows (their
sheets, trimmed to the part's shape, and their thumbnails), and the loading
and mannequin pictures cut to the same shapes.

    tools/package/avatar_parts.py [--package DIR]

The figure is 240 by 460 pixels of its pictures drawn at PART_SCALE, 24 by
46 points at the rig's scale 1 (a small figure walking in the lobby; the
outfit and maker screens show it twice as large). Each animation's canvas is
the figure's box, feet on its bottom edge and the figure centred across it,
so that the rig's content size (which the screens place plates, icons and
balloons by, and touches hit) is the figure's; the effects of the log-in and
the skills stand at its neck and may reach past the canvas.
Every part is drawn at PART_SCALE of its picture; FIGURE below gives, in the
pixels of the pictures, where its visible shape stands and how large it is.
A part picture keeps the size of the placeholder it fills; only the
shape's middle is painted (a sheet frame trimmed to it), so a part never
covers its neighbours with the clear rest of its rectangle.
"""

import argparse
import json
import math
import pathlib
import re

PART_SCALE = 0.4
# One figure pixel is this many units of the animation's space.
POINT = PART_SCALE / 2
# The figure's neck, where the effects stand.
CENTRE = (150, 330)
# Placeholder suffix: (x, y of the shape's centre, its width, height), in
# figure pixels, origin bottom left.
FIGURE = {
    # hair
    "_152x193.png": (150, 410, 140, 50),
    "_236x178.png": (150, 375, 170, 150),
    "_116x81.png": (150, 300, 110, 40),
    "_155x350.png": (245, 330, 44, 150),
    "_157x339.png": (55, 330, 44, 150),
    "_132x339.png": (245, 330, 44, 150),
    "_264x261.png": (150, 310, 190, 220),
    # brows, eyes, mouth
    **{s: (150, 385, 64, 8) for s in ("_74x24.png", "_74x24_2.png", "_74x24_3.png")},
    **{s: (150, 360, 60, 16) for s in ["_74x34.png"] + [f"_74x34_{n}.png" for n in range(2, 10)]},
    **{s: (150, 325, 26, 8) for s in ["_74x27.png"] + [f"_74x27_{n}.png" for n in range(2, 6)]},
    # body: legs, arms, trunk, skirts, head
    "_72x85_2.png": (125, 125, 46, 60),
    "_77x86_2.png": (125, 70, 40, 56),
    "_68x69.png": (122, 25, 52, 30),
    "_72x85.png": (175, 125, 46, 60),
    "_77x86.png": (175, 70, 40, 56),
    "_69x69.png": (178, 25, 52, 30),
    "_61x87.png": (82, 255, 30, 60),
    "_91x120_2.png": (78, 200, 28, 56),
    "_72x68_2.png": (76, 160, 32, 30),
    "_46x87.png": (218, 255, 30, 60),
    "_91x120.png": (222, 200, 28, 56),
    "_72x68.png": (224, 160, 32, 30),
    "_198x127.png": (150, 245, 110, 100),
    "_236x199.png": (150, 165, 110, 50),
    "_236x199_2.png": (122, 150, 60, 70),
    "_236x199_3.png": (178, 150, 60, 70),
    "_130x130.png": (150, 355, 120, 110),
    # weapon, held upright in the right hand
    "_430x239.png": (60, 230, 24, 200),
    "_296x160.png": (40, 230, 10, 150),
    # accessories of both layers
    **{s: (150, 440, 150, 40) for s in ("_244x214_4.png", "_244x214_3.png")},
    **{s: (150, 420, 180, 60) for s in ("_244x214_2.png", "_244x214.png")},
    **{s: (150, 355, 124, 114) for s in ("_244x214_6.png", "_244x214_5.png")},
    **{s: (150, 360, 96, 24) for s in ("_170x130_2.png", "_170x130.png")},
    **{s: (150, 330, 90, 30) for s in ("_177x100_2.png", "_177x100.png")},
    **{s: (190, 340, 24, 24) for s in ("_130x130_3.png", "_130x130_2.png")},
    **{s: (220, 200, 50, 60) for s in ("_316x316_6.png", "_316x316_5.png")},
    **{s: (150, 260, 130, 130) for s in ("_316x316_4.png", "_316x316_3.png")},
    **{s: (150, 280, 24, 24) for s in ("_316x316_8.png", "_316x316_7.png")},
    **{s: (150, 220, 170, 220) for s in ("_316x316_2.png", "_316x316.png")},
    **{s: (230, 160, 40, 90) for s in ("_195x199_2.png", "_195x199.png")},
    **{s: (95, 170, 36, 50) for s in ("_217x231_2.png", "_217x231.png")},
    **{s: (205, 170, 36, 50) for s in ("_217x231_4.png", "_217x231_3.png")},
}
# The ground shadow under the feet; its picture is drawn larger than the parts.
SHADOW = ("_86x11.png", (150, 12), 2 * PART_SCALE)


def figure_box():
    """The figure's box in figure pixels (left, bottom, right, top), in whole units of the
    animation: every shape of FIGURE inside it, the ground (and the shadow's foot) its bottom,
    centred on the figure's middle so that a flipped figure stands where it stood."""
    unit = 1 / POINT
    middle = CENTRE[0]
    half = max(max(abs(x - w / 2 - middle), abs(x + w / 2 - middle)) for x, _, w, _ in FIGURE.values())
    half = math.ceil(half / unit) * unit
    top = math.ceil(max(y + h / 2 for _, y, _, h in FIGURE.values()) / unit) * unit
    return middle - half, 0, middle + half, top


BOX = figure_box()

# Frame number to placeholder suffix, by part kind (the general pattern).
BODY = {1: "_72x85_2.png", 2: "_77x86_2.png", 3: "_68x69.png", 4: "_72x85.png", 5: "_77x86.png",
        6: "_69x69.png", 7: "_61x87.png", 8: "_91x120_2.png", 9: "_72x68_2.png", 10: "_46x87.png",
        11: "_91x120.png", 12: "_72x68.png", 13: "_198x127.png", 14: "_236x199.png",
        15: "_236x199_2.png", 16: "_236x199_3.png"}
HAIR = {1: "_152x193.png", 2: "_236x178.png", 3: "_116x81.png", 4: "_155x350.png", 5: "_157x339.png",
        6: "_132x339.png", 7: "_264x261.png"}
BROW = {1: "_74x24.png", 2: "_74x24_2.png", 3: "_74x24_3.png"}
EYE = {n: "_74x34.png" for n in range(1, 10)}
MOUTH = {n: "_74x27.png" for n in range(1, 8)}
WEAPON = {1: "_430x239.png", 2: "_296x160.png"}
ACC = {1: "_244x214_4.png", 2: "_244x214_2.png", 3: "_244x214_6.png", 4: "_170x130_2.png", 5: "_177x100_2.png",
       6: "_130x130_3.png", 7: "_316x316_6.png", 8: "_316x316_4.png", 9: "_316x316_8.png", 10: "_316x316_2.png",
       11: "_195x199_2.png", 12: "_217x231_2.png", 13: "_217x231_4.png"}
SKIN = {**{n: BODY[n] for n in range(1, 15)}, 15: "_130x130.png"}

SKINS = {1: "#f2d2b4", 2: "#e8b890", 3: "#c08a60"}
CLOTHES_FRAMES = [1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 13, 14]
DRESS_FRAMES = CLOTHES_FRAMES + [15, 16]

# Every look the stand-in world shows: (kind folder, id, colour, frames, thumbnail caption).
PACKS = [
    *[(0, s, c, list(SKIN), None) for s, c in SKINS.items()],
    (4, 1, "#505058", [1, 2], "Hair"), (4, 2, "#a06030", [1, 2, 4], "Hair"), (4, 3, "#d0b060", [1, 2, 7], "Hair"),
    (4, 101, "#6a4028", [1, 2], "Hair"), (4, 102, "#3a3030", [1, 2, 5, 6], "Hair"),
    (4, 103, "#8a5a30", [1, 2], "Hair"), (4, 111, "#6a4028", [1, 2, 7], "Hair"),
    (4, 112, "#c09040", [1, 2, 3], "Hair"),
    (5, 201, "#3a2818", list(BROW), "Brow"), (5, 211, "#5a3a20", list(BROW), "Brow"),
    (6, 301, "#305090", list(EYE), "Eye"), (6, 311, "#3a7040", list(EYE), "Eye"),
    (7, 401, "#c04050", list(MOUTH), "Mouth"), (7, 411, "#d05070", list(MOUTH), "Mouth"),
    (2, 501, "#5078c8", CLOTHES_FRAMES, "Wear"), (2, 502, "#8a6a40", CLOTHES_FRAMES, "Wear"),
    (2, 511, "#c05090", DRESS_FRAMES, "Dress"), (2, 512, "#7050a0", DRESS_FRAMES, "Dress"),
    (2, 601, "#608060", CLOTHES_FRAMES, "Wear"), (2, 2001, "#4a8a5a", CLOTHES_FRAMES, "Wear"),
    (2, 2002, "#a04040", CLOTHES_FRAMES, "Wear"),
    (1, 501, "#909098", [1], "Wpn"), (1, 1001, "#a0a0b0", [1], "Sword"), (1, 1002, "#b0b0c0", [1], "Sword"),
    (1, 1003, "#c0a060", [1], "Sword"), (1, 1101, "#8a6030", [1, 2], "Bow"), (1, 1201, "#6a4a2a", [1], "Cane"),
    (3, 3001, "#e0c040", [1], "Acc"),
]
FRAMES_OF = {0: SKIN, 1: WEAPON, 2: BODY, 3: ACC, 4: HAIR, 5: BROW, 6: EYE, 7: MOUTH}
# The skin-colour thumbnails have a kind of their own.
SKIN_THUMB_KIND = 8
THUMB = 112
THUMB_CLEAR = 20
HANDS = [9, 12]

LOADING = "Images/Flash/Avatar/Loading1/"
MANNEQUIN = "Images/Parts/Equipment/Mannequin/"
BEGIN = "# Avatar part packs, the loading look and the mannequin: made by tools/package/avatar_parts.py"
END = "# End of the avatar part packs"


def size_of(suffix):
    w, h = re.match(r"_(\d+)x(\d+)", suffix).groups()
    return int(w), int(h)


def clear_sides(suffix):
    """The clear margins (top, right, bottom, left) that leave the shape in the middle."""
    w, h = size_of(suffix)
    vw, vh = FIGURE[suffix][2:]
    left, top = (w - vw) // 2, (h - vh) // 2
    return top, w - vw - left, h - vh - top, left


def plist(frames, texture, size):
    body = []
    for name, (x, y, w, h), source in frames:
        body.append(f"""    <key>{name}</key>
    <dict>
      <key>frame</key><string>{{{{{x},{y}}},{{{w},{h}}}}}</string>
      <key>offset</key><string>{{0,0}}</string>
      <key>rotated</key><false/>
      <key>sourceSize</key><string>{{{source[0]},{source[1]}}}</string>
    </dict>
""")
    return f"""<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0">
<dict>
  <key>frames</key>
  <dict>
{''.join(body)}  </dict>
  <key>metadata</key>
  <dict>
    <key>format</key><integer>2</integer>
    <key>textureFileName</key><string>{texture}</string>
    <key>size</key><string>{{{size[0]},{size[1]}}}</string>
  </dict>
</dict>
</plist>
"""


def trimmed_sheet(folder, sheet, prefix, numbers, table, colour, lines):
    """One sheet of one colour whose frames show each part's shape in its placeholder's size."""
    shapes = {n: FIGURE[table[n]][2:] for n in numbers}
    width = max(w for w, _ in shapes.values())
    height = max(h for _, h in shapes.values())
    frames = [(f"{prefix}{n}.png", (0, 0, w, h), size_of(table[n])) for n, (w, h) in shapes.items()]
    (folder / f"{sheet}.plist").write_text(plist(frames, f"{sheet}.png", (width, height)))
    lines.append(f"{folder.relative_to(ROOT)}/{sheet}.png".ljust(66) + f"{width:>5} {height:>5} {colour}")


def thumb_sheet(folder, sheet, names, colour, caption, lines):
    frames = [(name, (0, 0, THUMB, THUMB), (THUMB, THUMB)) for name in names]
    (folder / f"{sheet}.plist").write_text(plist(frames, f"{sheet}.png", (THUMB, THUMB)))
    c = THUMB_CLEAR
    lines.append(f"{folder.relative_to(ROOT)}/{sheet}.png".ljust(66)
                 + f"{THUMB:>5} {THUMB:>5} {colour} +{c},{c},{c},{c} \"{caption}\"")


def write_packs(lines):
    for kind, ident, colour, numbers, caption in PACKS:
        folder = ROOT / "Downloads/img/avatar" / str(kind) / f"{ident}.zip"
        folder.mkdir(parents=True, exist_ok=True)
        for old in folder.glob("*.plist"):
            old.unlink()
        prefix = f"avatar_0_{ident}_" if kind == 0 else f"avatar_{ident}_"
        trimmed_sheet(folder, str(ident), prefix, numbers, FRAMES_OF[kind], colour, lines)
        if kind == 0:
            thumbs = ROOT / "Downloads/img/avatar" / str(SKIN_THUMB_KIND) / f"{ident}.zip"
            thumbs.mkdir(parents=True, exist_ok=True)
            thumb_sheet(thumbs, f"{ident}_thum", [f"avatar_0_{ident}_thum.png"], colour, "Skin", lines)
            continue
        if kind == 4:
            names = [f"avatar_{ident}_thum_{n}.png" for n in numbers]
        elif kind == 2:
            names = [f"avatar_{ident}_thum{s}.png" for s in ("", "_clothes", "_shoes")]
        else:
            names = [f"avatar_{ident}_thum.png"]
        thumb_sheet(folder, f"{ident}_thum", names, colour, caption, lines)
        if kind == 2:
            # The hands in each skin's colour, laid over the clothes.
            for skin, skin_colour in SKINS.items():
                trimmed_sheet(folder, f"{ident}_{skin}", f"avatar_{ident}_{skin}_", HANDS, BODY, skin_colour, lines)


def shaped(path, suffix, colour, caption=""):
    w, h = size_of(suffix)
    top, right, bottom, left = clear_sides(suffix)
    line = f"{path}".ljust(66) + f"{w:>5} {h:>5} {colour} +{top},{right},{bottom},{left}"
    return line + (f" \"{caption}\"" if caption else "")


def write_looks(lines):
    for n in range(1, 15):
        lines.append(shaped(f"{LOADING}avatar_{n}.png", SKIN[n], "#c8c8d0"))
    lines.append(shaped(f"{LOADING}face.png", SKIN[15], "#c8c8d0", "Loading"))
    for n in range(1, 15):
        lines.append(shaped(f"{MANNEQUIN}avatar_mannequin_{n}.png", BODY[n], "#e8dcc8"))


def place_figure(sam):
    """Stands every part of the figure in its place on a canvas of its box; the effects at its neck, as small."""
    data = json.loads(sam.read_text())
    left, bottom, right, top = BOX
    data["size"] = [number((right - left) * POINT), number((top - bottom) * POINT)]
    prefix = sam.stem
    for part in data["parts"]:
        suffix = part["name"][len(prefix):]
        if suffix in FIGURE:
            x, y = FIGURE[suffix][:2]
            scale = PART_SCALE
        elif suffix == SHADOW[0]:
            (x, y), scale = SHADOW[1], SHADOW[2]
        else:
            (x, y), scale = CENTRE, PART_SCALE
        part["position"] = [number((x - left) * POINT), number((y - bottom) * POINT)]
        part["scale"] = scale
    sam.write_text(dump(data) + "\n")


def number(value):
    value = round(value, 2)
    return int(value) if value == int(value) else value


def dump(value, depth=0, inline=False):
    """The animation files' own layout: one field a line, each key of a part on one line."""
    pad = " " * (depth + 1)
    if inline:
        return "{ " + ", ".join(f"{json.dumps(k)}: {json.dumps(v)}" for k, v in value.items()) + " }"
    if isinstance(value, dict):
        fields = [f"{pad}{json.dumps(k, ensure_ascii=False)}: {dump(v, depth + 1, False) if k != 'keys' else keys(v, depth + 1)}"
                  for k, v in value.items()]
        return "{\n" + ",\n".join(fields) + "\n" + " " * depth + "}"
    if isinstance(value, list):
        return "[\n" + ",\n".join(pad + dump(v, depth + 1) for v in value) + "\n" + " " * depth + "]"
    return json.dumps(value, ensure_ascii=False)


def keys(value, depth):
    pad = " " * (depth + 1)
    return "[\n" + ",\n".join(pad + dump(v, depth + 1, True) for v in value) + "\n" + " " * depth + "]"


def main():
    global ROOT
    parser = argparse.ArgumentParser()
    parser.add_argument("--package", default=str(pathlib.Path(__file__).resolve().parents[2] / "package"))
    ROOT = pathlib.Path(parser.parse_args().package)
    lines = [BEGIN]
    write_packs(lines)
    write_looks(lines)
    lines.append(END)
    listing = ROOT / "pictures.txt"
    text = listing.read_text()
    block = re.compile(re.escape(BEGIN) + r".*?" + re.escape(END) + r"\n", re.S)
    if not block.search(text):
        raise SystemExit(f"{listing}: no block between '{BEGIN}' and '{END}'")
    listing.write_text(block.sub(lambda _: "\n".join(lines) + "\n", text))
    for sam in sorted((ROOT / "Animations/Avatar").glob("*/*.sam")):
        place_figure(sam)


if __name__ == "__main__":
    main()
