"""Levels\\locations.xml: the location scenes with their items.

The items of each scene are placed at random (with a fixed seed, so the file
is the same on every run) where they stand wholly on the screen, left of the
right-hand panel, and only slightly cover one another.  The location editor
of the game rewrites this file, so what is placed here is only a start."""
import math
import random
from common import identify, data_path, out

PANEL_LEFT_PX = 660        # the right-hand panel starts here; items stay left of it
MARGIN_PX = 8

KEYS = ["key_gold"] * 3 + ["key_silver"] * 3 + ["key_iron"] * 2 + ["key_bronze"] * 2
STARS = ["star_gold"] * 4 + ["star_silver"] * 3 + ["star_blue"] * 3
CARDS = ["heartas", "heart2", "heart3", "heart4", "heart5", "heart6", "heart7", "heart8", "heart9",
         "heart10", "heartjack", "heartqueen", "heartking"]


def pairs(*names):
    return [n for n in names for _ in (0, 1)]


# name, background, task kind, task text key, (y range as screen fractions), active, passive
LOCATIONS = [
    ("loc_kitchen", "kitchen", "", "task_list", (0.08, 0.98),
     ["mug", "teacup", "spoon", "apple_red", "apple_green", "candle", "bottle", "teapot", "carrot",
      "mushroom", "bell", "watch", "dice", "glasses"],
     ["leaf", "coin", "feather", "ball", "shell", "book", "lantern", "key_iron"]),
    ("loc_garden", "garden", "findbyicon", "task_icons", (0.36, 0.98),
     ["flower", "butterfly", "leaf", "mushroom", "apple_red", "umbrella", "ball", "balloon", "bone",
      "carrot", "hat", "horseshoe"],
     ["feather", "coin", "star_gold", "bell", "shell", "dice", "candle", "magnifier"]),
    ("loc_attic", "attic", "findonetype", "task_keys", (0.2, 0.98),
     KEYS,
     ["book", "candle", "lantern", "hat", "scroll", "envelope", "feather", "watch", "crown", "sword",
      "bell", "magnifier"]),
    ("loc_library", "library", "", "task_list", (0.05, 0.98),
     ["book", "scroll", "envelope", "magnifier", "glasses", "candle", "feather", "watch", "lantern",
      "crown", "ring", "gem", "coin", "bell", "teacup", "sword"],
     ["apple_green", "mushroom", "fish", "bone", "shell", "leaf", "dice", "star_silver"]),
    ("loc_harbor", "harbor", "findapair", "task_pairs", (0.45, 0.98),
     pairs("fish", "anchor", "shell", "lantern", "coin", "bottle"),
     ["hat", "umbrella", "ball", "bone", "key_iron", "feather", "star_blue", "horseshoe", "envelope", "mug"]),
    ("loc_bedroom", "bedroom", "findcardinlay", "task_cards", (0.06, 0.98),
     CARDS,
     ["book", "candle", "watch", "glasses", "hat", "ring", "teacup", "ball", "dice", "balloon",
      "feather", "envelope"]),
    ("loc_market", "market", "findbyicon", "task_icons", (0.3, 0.98),
     ["apple_red", "apple_green", "carrot", "fish", "mushroom", "teapot", "mug", "bottle", "coin",
      "gem", "hat", "umbrella", "flower", "bell"],
     ["key_gold", "scroll", "sword", "shell", "ball", "dice", "leaf", "spoon"]),
    ("loc_workshop", "workshop", "findonetype", "task_stars", (0.05, 0.98),
     STARS,
     ["hammer", "key_iron", "horseshoe", "sword", "lantern", "spoon", "bottle", "watch", "glasses",
      "dice", "coin", "bell", "anchor", "magnifier"]),
    ("loc_garden_dusk", "garden_dusk", "findapair", "task_pairs", (0.36, 0.98),
     pairs("butterfly", "flower", "balloon", "apple_red", "leaf", "umbrella", "bone"),
     ["hat", "ball", "mushroom", "carrot", "bell", "crown", "shell", "key_bronze"]),
    ("loc_attic_lamp", "attic_lamp", "findcardinlay", "task_cards", (0.2, 0.98),
     CARDS,
     ["lantern", "candle", "scroll", "sword", "crown", "book", "hat", "horseshoe", "bell", "watch",
      "feather", "magnifier"]),
    ("loc_market_evening", "market_evening", "", "task_list", (0.3, 0.98),
     ["fish", "teapot", "mug", "bottle", "hat", "umbrella", "flower", "coin", "gem", "ring", "bell",
      "crown", "shell", "ball", "candle", "lantern"],
     ["apple_red", "carrot", "mushroom", "key_silver", "dice", "spoon", "feather", "butterfly"]),
]

_sizes = {}


def size_of(cls):
    if cls not in _sizes:
        w, h = identify("%w %h", data_path("Graphics\\Shapes\\%s.png" % cls)).split()
        _sizes[cls] = (int(w), int(h))
    return _sizes[cls]


def place(rnd, entries, yrange):
    """Centres in screen fractions for (class, active) entries."""
    placed = []
    result = []
    for cls, active in entries:
        w, h = size_of(cls)
        r = max(w, h) / 2.0
        best = None
        for attempt in range(4000):
            x = rnd.uniform(MARGIN_PX + w / 2.0, PANEL_LEFT_PX - MARGIN_PX - w / 2.0)
            y = rnd.uniform(max(MARGIN_PX + h / 2.0, yrange[0] * 600), min(600 - MARGIN_PX - h / 2.0, yrange[1] * 600 - h / 2.0))
            # Allow a little cover, but keep every item clearly clickable.
            slack = 0.78 if attempt < 3000 else 0.6
            if all(math.hypot(x - px, y - py) >= slack * (r + pr) for px, py, pr in placed):
                best = (x, y)
                break
        if best is None:
            raise SystemExit("no room for %s" % cls)
        placed.append((best[0], best[1], r))
        result.append((cls, active, best[0] / 800.0, best[1] / 600.0))
    return result


def main():
    lines = ['<?xml version="1.0" ?>', "<LocationList>"]
    for i, (name, bg, task, text, yrange, active, passive) in enumerate(LOCATIONS):
        rnd = random.Random(100 + i)
        entries = [(c, True) for c in active] + [(c, False) for c in passive]
        rnd.shuffle(entries)
        attrs = 'name="%s" bgImage="Graphics\\loc_%s.jpg"' % (name, bg)
        if task:
            attrs += ' taskType="%s"' % task
        attrs += ' taskText="%s"' % text
        lines.append("    <LocationDesc %s>" % attrs)
        for cls, act, x, y in place(rnd, entries, yrange):
            lines.append('        <ObjectItem class="%s" xc="%.4f" yc="%.4f" active="%s" state="1" />'
                         % (cls, x, y, "true" if act else "false"))
        lines.append("    </LocationDesc>")
    lines.append("</LocationList>")
    with open(out("Levels\\locations.xml"), "w") as f:
        f.write("\n".join(lines) + "\n")
    print("locations", len(LOCATIONS))


if __name__ == "__main__":
    main()
