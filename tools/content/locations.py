"""Levels\\locations.xml and Levels\\objects.xml: the items of every location,
made for their place and hidden in it.

Each location below names its active items (the game draws the items to find
from them at random), its decoys and their sizes.  Every item gets an image
of its own for the place: turned a little, scaled to its size, and lit as
the scene lights it (brighter on the side toward the light, in the light's
colour, taken part of the way toward the colour of the background around
it).  The items are placed on the surfaces and in the areas the scene names
(scenes.py).  About half of the active items are tucked behind a foreground
part of the scene or behind a decoy, keeping between 55% and 85% of their
pixels in sight; the others stay whole.  Nothing reaches under the side
panel.  The order of a location's list is the drawing order: active items,
then decoys, then the foreground parts.  The location editor of the game
rewrites locations.xml, so what is placed here is only a start."""
import math
import os
import random
import subprocess
from common import CONVERT, data_path, out
import items
import scenes

PANEL_LEFT_PX = scenes.PLAY_RIGHT  # the side panel covers the screen from this column on
HIT_ALPHA = 20                     # a pixel above this alpha is part of an object
COVER_BAND = (0.58, 0.82)          # visible share of a covered item, inside the 55% to 85% asked for
WHOLE = 0.985                      # visible share of an item left whole
CARD_TOP_WHOLE = 0.98              # a card keeps the upper half, with its rank, in sight
SPACING_PX = 3                     # gap kept between two active items

CARDS = ["heartas", "heart2", "heart3", "heart4", "heart5", "heart6", "heart7", "heart8", "heart9",
         "heart10", "heartjack", "heartqueen", "heartking"]


def entries(text):
    """'mug 50, coin 28 x2' as [(item, size, copies)]."""
    result = []
    for part in text.split(","):
        words = part.split()
        copies = int(words[2][1:]) if len(words) > 2 else 1
        result.append((words[0], int(words[1]), copies))
    return result


# name, scene, task kind, task text key, active items, decoys
LOCATIONS = [
    ("loc_kitchen", "kitchen", "", "task_list",
     "mug 50, teacup 40, spoon 48, apple_red 36, apple_green 34, candle 60, bottle 66, teapot 62, carrot 54, "
     "mushroom 34, bell 40, watch 38, dice 30, glasses 50",
     "leaf 32, coin 28, feather 50, ball 40, shell 34, book 46, lantern 56, key_iron 38, scroll 48, envelope 42, horseshoe 38"),
    ("loc_garden", "garden", "findbyicon", "task_icons",
     "flower 50, butterfly 44, leaf 34, mushroom 38, apple_red 32, umbrella 66, ball 42, balloon 56, bone 46, "
     "carrot 50, hat 52, horseshoe 40",
     "feather 44, coin 28, star_gold 40, bell 38, shell 34, dice 30, candle 50, magnifier 48, spoon 40"),
    ("loc_attic", "attic", "findonetype", "task_keys",
     "key_gold 52, key_gold 36, key_gold 44, key_silver 48, key_silver 30, key_silver 64, key_iron 40, key_iron 54, "
     "key_bronze 34, key_bronze 46",
     "book 50, candle 52, lantern 58, hat 54, scroll 46, envelope 40, feather 50, watch 36, crown 44, sword 64, "
     "bell 40, magnifier 46"),
    ("loc_library", "library", "", "task_list",
     "key_silver 40, scroll 52, envelope 40, magnifier 46, glasses 44, candle 56, feather 58, watch 34, lantern 60, "
     "crown 42, ring 30, gem 32, coin 28, bell 38, teacup 36, sword 64",
     "apple_green 34, mushroom 34, fish 44, bone 42, shell 32, leaf 34, dice 28, star_silver 36, spoon 40, hat 46, "
     "horseshoe 38, mug 38"),
    ("loc_harbor", "harbor", "findapair", "task_pairs",
     "fish 56 x2, anchor 62 x2, shell 34 x2, lantern 50 x2, coin 28 x2, bottle 58 x2",
     "hat 50, umbrella 60, ball 40, bone 44, key_iron 36, feather 48, star_blue 36, horseshoe 40, envelope 40, "
     "mug 42, spoon 38, teacup 36, dice 28"),
    ("loc_bedroom", "bedroom", "findcardinlay", "task_cards",
     "cards",
     "book 46, candle 54, watch 36, glasses 44, hat 50, ring 28, teacup 38, ball 40, dice 30, balloon 52, "
     "feather 48, envelope 40, bell 36, star_gold 34"),
    ("loc_market", "market", "findbyicon", "task_icons",
     "apple_red 34, apple_green 34, carrot 56, fish 60, mushroom 32, teapot 58, mug 42, bottle 62, coin 28, "
     "gem 30, hat 52, umbrella 64, flower 46, bell 38",
     "key_gold 38, scroll 46, sword 60, shell 32, ball 40, dice 28, leaf 34, spoon 40, feather 44, butterfly 40"),
    ("loc_workshop", "workshop", "findonetype", "task_stars",
     "star_gold 50, star_gold 30, star_gold 40, star_gold 64, star_silver 36, star_silver 52, star_silver 44, "
     "star_blue 32, star_blue 46, star_blue 56",
     "hammer 60, key_iron 40, horseshoe 42, sword 64, lantern 54, spoon 40, bottle 52, watch 36, glasses 44, "
     "dice 28, coin 28, bell 38, anchor 50, magnifier 46, cog_iron 40"),
    ("loc_garden_dusk", "garden_dusk", "findapair", "task_pairs",
     "butterfly 44 x2, flower 50 x2, balloon 58 x2, apple_red 30 x2, leaf 34 x2, umbrella 64 x2, bone 42 x2",
     "hat 50, ball 40, mushroom 36, carrot 48, bell 38, crown 42, shell 32, key_bronze 36, feather 46, lantern 52, "
     "candle 48, watch 34, teacup 36, envelope 40, dice 28"),
    ("loc_attic_lamp", "attic_lamp", "findcardinlay", "task_cards",
     "cards",
     "lantern 56, candle 52, scroll 46, sword 62, crown 42, book 48, hat 52, horseshoe 40, bell 38, watch 34, "
     "feather 50, magnifier 44, glasses 42, ring 28, envelope 40"),
    ("loc_market_evening", "market_evening", "", "task_list",
     "book 48, teapot 56, mug 40, bottle 62, hat 50, umbrella 64, flower 46, coin 28, gem 30, ring 28, bell 38, "
     "crown 42, shell 32, ball 40, candle 52, watch 34",
     "apple_red 34, carrot 50, mushroom 32, key_silver 36, dice 28, spoon 40, feather 46, butterfly 40, bone 42, "
     "scroll 44, anchor 50, glasses 42"),
    ("loc_clocktower", "clocktower", "findonetype", "task_cogs",
     "cog_brass 64, cog_brass 34, cog_brass 46, cog_iron 52, cog_iron 30, cog_iron 40, cog_copper 56, "
     "cog_copper 36, cog_copper 44, cog_brass 40",
     "hammer 58, key_iron 40, key_gold 36, watch 38, lantern 54, spoon 38, bottle 50, candle 48, bell 44, "
     "magnifier 46, glasses 40, horseshoe 40, dice 28, coin 28"),
]

TEXT = {name: text for name, text, size, mvg in items.ITEMS}
TEXT.update({card: "card_" + card[5:] for card in CARDS})


# --- Masks: one int per row, bit x set where the alpha is above HIT_ALPHA ---

_masks = {}


def mask_of(path):
    """(width, height, rows) of an image's opaque pixels."""
    if path not in _masks:
        w, h = (int(v) for v in subprocess.run([CONVERT, path, "-format", "%w %h", "info:"], check=True,
                                                stdout=subprocess.PIPE).stdout.split())
        alpha = subprocess.run([CONVERT, path, "-alpha", "extract", "-depth", "8", "gray:-"], check=True,
                               stdout=subprocess.PIPE).stdout
        rows = []
        for y in range(h):
            bits = 0
            line = alpha[y * w:(y + 1) * w]
            for x in range(w):
                if line[x] > HIT_ALPHA:
                    bits |= 1 << x
            rows.append(bits)
        _masks[path] = (w, h, rows)
    return _masks[path]


def lowest_row(rows):
    for y in range(len(rows) - 1, -1, -1):
        if rows[y]:
            return y
    return 0


def dilated(rows, d):
    """The rows grown by d pixels each way: bit x + d and row y + d stand for
    pixel x, y of the original."""
    wide = []
    for r in rows:
        r <<= d
        g = r
        for k in range(1, d + 1):
            g |= (r << k) | (r >> k)
        wide.append(g)
    grown = []
    for y in range(-d, len(wide) + d):
        g = 0
        for k in range(y - d, y + d + 1):
            if 0 <= k < len(wide):
                g |= wide[k]
        grown.append(g)
    return grown


def at(rows, left):
    """Rows of an image whose first column lies at screen column left."""
    return [r << left if left >= 0 else r >> -left for r in rows]


class Placed:
    """An object at its place, its mask rows in screen columns."""

    def __init__(self, obj, left, top):
        self.obj, self.left, self.top = obj, left, top
        self.w, self.h, rows = obj["mask"]
        self.rows = at(rows, left)

    def box(self):
        return self.left, self.top, self.left + self.w, self.top + self.h

    def visible(self, cover, rows_from=0, rows_to=None):
        """The share of its pixels (in the given rows) that cover leaves in sight."""
        rows_to = len(self.rows) if rows_to is None else rows_to
        seen = total = 0
        for k in range(rows_from, rows_to):
            r = self.rows[k]
            if r:
                total += bin(r).count("1")
                seen += bin(r & ~cover[self.top + k]).count("1")
        return seen / float(total) if total else 1.0


def add_to(cover, rows, top):
    for k, r in enumerate(rows):
        if 0 <= top + k < len(cover):
            cover[top + k] |= r


def overlaps(cover, rows, top):
    return any(0 <= top + k < len(cover) and (r & cover[top + k]) for k, r in enumerate(rows))


# --- Placement ---

class Layout:
    """Where a scene lets items go, and the cover its foreground parts give."""

    def __init__(self, scene_layout, rnd):
        self.rnd = rnd
        self.surfaces = [tuple(s) for s in scene_layout["surfaces"]]
        self.areas = [tuple(a) for a in scene_layout["areas"]]
        self.parts_cover = [0] * 600
        self.parts = []
        for cls, x, y, w, h in scene_layout["parts"]:
            obj = {"cls": cls, "mask": mask_of(data_path("Graphics\\Shapes\\%s.png" % cls)), "active": False}
            p = Placed(obj, x, y)
            self.parts.append(p)
            add_to(self.parts_cover, p.rows, y)

    def candidate(self, obj, near=None):
        """A place (left, top) for obj on a surface or in an area, or None;
        with near, a box (x0, y0, x1, y1) that the object reaches into."""
        w, h, rows = obj["mask"]
        zones = []
        for s in self.surfaces:
            x0, x1, y, kinds = s
            if x1 - x0 < w or kinds and obj["item"] not in kinds:
                continue
            if near and (x1 < near[0] or x0 > near[2] or y < near[1] - 2 or y - h > near[3]):
                continue
            zones.append(("s", s, (x1 - x0) * 40))
        for a in self.areas:
            x0, y0, x1, y1, kinds = a
            if kinds and obj["item"] not in kinds:
                continue
            if near and (x1 + w / 2 < near[0] or x0 - w / 2 > near[2] or y1 + h / 2 < near[1] or y0 - h / 2 > near[3]):
                continue
            zones.append(("a", a, (x1 - x0) * (y1 - y0) / 4))
        if not zones:
            return None
        pick = self.rnd.uniform(0, sum(z[2] for z in zones))
        for kind, z, weight in zones:
            pick -= weight
            if pick <= 0:
                break
        if kind == "s":
            x0, x1, y, kinds = z
            lo, hi = x0, x1 - w
            if near:
                lo, hi = max(lo, near[0] - w + 4), min(hi, near[2] - 4)
            if lo > hi:
                return None
            left = self.rnd.randint(int(lo), int(hi))
            top = y - lowest_row(rows) + self.rnd.randint(0, 2)
        else:
            x0, y0, x1, y1, kinds = z
            if near:
                x0, x1 = max(x0, near[0] - w / 2 + 4), min(x1, near[2] + w / 2 - 4)
                y0, y1 = max(y0, near[1] - h / 2 + 4), min(y1, near[3] + h / 2 - 4)
                if x0 > x1 or y0 > y1:
                    return None
            cx, cy = self.rnd.uniform(x0, x1), self.rnd.uniform(y0, y1)
            left, top = int(cx - w / 2), int(cy - h / 2)
        # The quarter pixel added to every centre (see main) must not carry an edge past the panel or the screen.
        if left < 0 or top < 0 or left + w > PANEL_LEFT_PX - 1 or top + h > 599:
            return None
        return left, top


def in_band(v):
    return COVER_BAND[0] <= v <= COVER_BAND[1]


def fair(placed, cover):
    """An active item is either whole or covered within the band; a card also
    keeps its upper half, with the rank, in sight."""
    if placed.obj["item"] in CARDS and placed.visible(cover, 0, len(placed.rows) // 2) < CARD_TOP_WHOLE:
        return False
    v = placed.visible(cover)
    return v >= WHOLE or in_band(v)


def place(objs, scene_layout, seed):
    """Places the active objects and then the decoys; returns the Placed
    objects in drawing order (actives, decoys, parts), or None when no layout
    is found with this seed."""
    rnd = random.Random(seed)
    lay = Layout(scene_layout, rnd)
    actives = [o for o in objs if o["active"]]
    decoys = [o for o in objs if not o["active"]]
    rnd.shuffle(actives)
    rnd.shuffle(decoys)
    tuck = set(id(o) for o in rnd.sample(actives, (len(actives) + 1) // 2))
    spacing = [0] * 600
    placed, pending = [], []
    for obj in actives:
        tucked = id(obj) in tuck
        spot = None
        for attempt in range(3000 if tucked else 2000):
            near = None
            if tucked:
                part = rnd.choice(lay.parts)
                near = part.box()
            c = lay.candidate(obj, near)
            if not c:
                continue
            p = Placed(obj, *c)
            if overlaps(spacing, p.rows, p.top):
                continue
            v = p.visible(lay.parts_cover)
            if tucked and not in_band(v) or not tucked and v < WHOLE or not fair(p, lay.parts_cover):
                continue
            spot = p
            break
        if spot is None and tucked:
            # No part to tuck it behind: it is left whole, and a decoy may cover it.
            pending.append(obj)
            for attempt in range(2000):
                c = lay.candidate(obj)
                if c:
                    p = Placed(obj, *c)
                    if not overlaps(spacing, p.rows, p.top) and p.visible(lay.parts_cover) >= WHOLE:
                        spot = p
                        break
        if spot is None:
            return None
        placed.append(spot)
        add_to(spacing, at(dilated(obj["mask"][2], SPACING_PX), spot.left - SPACING_PX), spot.top - SPACING_PX)

    cover = list(lay.parts_cover)
    decoy_cover = [0] * 600
    placed_decoys = []
    by_obj = {id(p.obj): p for p in placed}
    for obj in decoys:
        target = by_obj[id(pending[0])] if pending else None
        spot = None
        for attempt in range(2500):
            aiming = target is not None and attempt < 2000
            c = lay.candidate(obj, target.box() if aiming else None)
            if not c:
                continue
            p = Placed(obj, *c)
            # A decoy stays in sight itself, and does not sit on other decoys much.
            if p.visible(lay.parts_cover) < 0.6 or p.visible(decoy_cover) < 0.75:
                continue
            trial = list(cover)
            add_to(trial, p.rows, p.top)
            if aiming and not in_band(target.visible(trial)):
                continue
            if not all(fair(a, trial) for a in placed):
                continue
            spot = p
            break
        if spot is None:
            return None
        add_to(cover, spot.rows, spot.top)
        add_to(decoy_cover, spot.rows, spot.top)
        placed_decoys.append(spot)
        if target is not None and in_band(target.visible(cover)):
            pending.pop(0)
    covered = sum(1 for a in placed if a.visible(cover) <= COVER_BAND[1])
    if 5 * covered < 2 * len(placed):
        return None
    return placed + placed_decoys + lay.parts


# --- Lighting ---

def background_cells(path):
    """The background averaged over 10-pixel cells: 80 by 60 (r, g, b) in 0..1."""
    raw = subprocess.run([CONVERT, path, "-scale", "80x60!", "-depth", "8", "rgb:-"], check=True,
                         stdout=subprocess.PIPE).stdout
    return [[tuple(raw[(y * 80 + x) * 3 + c] / 255.0 for c in range(3)) for x in range(80)] for y in range(60)]


def luminance(c):
    return 0.3 * c[0] + 0.59 * c[1] + 0.11 * c[2]


def light_item(path, placed, cells, mean, light):
    """Lights the image of a placed item as the scene lights that place."""
    x0, y0, x1, y1 = placed.box()
    around = [cells[y][x] for y in range(max(0, (y0 - 8) // 10), min(60, (y1 + 8) // 10 + 1))
              for x in range(max(0, (x0 - 8) // 10), min(66, (x1 + 8) // 10 + 1))]
    local = tuple(sum(c[k] for c in around) / len(around) for k in range(3))
    bright = light["bright"] * min(1.12, max(0.8, (luminance(local) / mean) ** 0.35))
    dx, dy = light["x"] - (x0 + x1) / 2.0, light["y"] - (y0 + y1) / 2.0
    d = math.hypot(dx, dy) or 1.0
    items.shade(path, (dx / d, dy / d), light["side"], light["colour"], bright, local, light["tint"], light["sat"])


# --- The files ---

def objects_of(loc, rnd):
    """The objects of a location before placing: class, item, whether active,
    and the image (made here, except for the cards)."""
    name, scene, task, text, active, decoys = loc
    short = name[4:]
    listed = ([] if active == "cards" else [(e, True) for e in entries(active)]) + [(e, False) for e in entries(decoys)]
    seen = {}
    for (item, size, copies), act in listed:
        seen[item] = seen.get(item, 0) + 1
    numbered = {}
    objs = []
    if active == "cards":
        for card in CARDS:
            path = data_path("Graphics\\Shapes\\%s.png" % card)
            objs.append({"cls": card, "item": card, "active": True, "path": path, "mask": mask_of(path), "made": False})
    for (item, size, copies), act in listed:
        numbered[item] = numbered.get(item, 0) + 1
        cls = "%s_%s" % (short, item) if seen[item] == 1 else "%s_%s_%d" % (short, item, numbered[item])
        tilt = 8 if item in items.UPRIGHT else 40
        path = out("Graphics\\Shapes\\%s.png" % cls)
        items.shaped(items.master(item), path, size, rnd.randint(-tilt, tilt))
        for _ in range(copies):
            objs.append({"cls": cls, "item": item, "active": act, "path": path, "mask": mask_of(path), "made": True})
    return objs


def main():
    lines = ['<?xml version="1.0" ?>', "<LocationList>"]
    classes = []
    for i, loc in enumerate(LOCATIONS):
        name, scene, task, text, active, decoys = loc
        rnd = random.Random(100 + i)
        scene_layout = scenes.layout(scene)
        objs = objects_of(loc, rnd)
        for attempt in range(40):
            result = place(objs, scene_layout, 1000 * (i + 1) + attempt)
            if result:
                break
        else:
            raise SystemExit("%s: no layout found" % name)
        background = data_path("Graphics\\loc_%s.jpg" % scene)
        cells = background_cells(background)
        mean = sum(luminance(c) for row in cells for c in row[:66]) / (60 * 66)
        lit = set()
        for p in result:
            o = p.obj
            if o.get("made") and o["path"] not in lit:
                light_item(o["path"], p, cells, mean, scene_layout["light"])
                lit.add(o["path"])
                classes.append((o["cls"], TEXT[o["item"]], "Graphics\\Shapes\\%s.png" % o["cls"],
                                "Graphics\\Shapes\\%s_icon.png" % o["item"]))
            elif "item" not in o and o["cls"] not in [c[0] for c in classes]:
                image = "Graphics\\Shapes\\%s.png" % o["cls"]
                classes.append((o["cls"], "obj_scenery", image, image))
        attrs = 'name="%s" bgImage="Graphics\\loc_%s.jpg"' % (name, scene)
        if task:
            attrs += ' taskType="%s"' % task
        attrs += ' taskText="%s"' % text
        lines.append("    <LocationDesc %s>" % attrs)
        for p in result:
            # The centre a quarter pixel past the middle: the game's rounding then puts the
            # image exactly where it was placed, so a part lies exactly over its picture.
            xc = (p.left + p.w / 2.0 + 0.25) / 800.0
            yc = (p.top + p.h / 2.0 + 0.25) / 600.0
            lines.append('        <ObjectItem class="%s" xc="%.6f" yc="%.6f" active="%s" state="1" />'
                         % (p.obj["cls"], xc, yc, "true" if p.obj["active"] else "false"))
        lines.append("    </LocationDesc>")
        cover = [0] * 600
        seen = []
        for p in reversed(result):
            if p.obj["active"]:
                seen.append(p.visible(cover))
            add_to(cover, p.rows, p.top)
        print("%-20s %2d active, %2d decoys, %2d covered, smallest visible %.0f%%"
              % (name, len(seen), sum(1 for p in result if not p.obj["active"] and "item" in p.obj),
                 sum(1 for v in seen if v <= 0.85), 100 * min(seen)))
    lines.append("</LocationList>")
    with open(out("Levels\\locations.xml"), "w") as f:
        f.write("\n".join(lines) + "\n")
    items.write_objects_xml(classes)
    # The game loads every image of the folder: images no class names any more go.
    used = set()
    for name, text, image, icon in items.base_classes() + classes:
        used.update((image, icon))
    folder = data_path("Graphics\\Shapes")
    for f in sorted(os.listdir(folder)):
        if f.endswith(".png") and "Graphics\\Shapes\\" + f not in used:
            os.remove(os.path.join(folder, f))
    print("locations", len(LOCATIONS), "classes", len(classes))


if __name__ == "__main__":
    main()
