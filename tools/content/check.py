"""Walks the sample content as the game reads it and reports every problem:
files named anywhere must exist with the exact letter case and decode, fonts
must pass the glyph scan with one glyph per character, text keys must have an
English text, every level must be playable under its task kinds, and every
scene must hide its items fairly: each active object keeps at least 40% of
its pixels in sight, and at least a third of them are partly covered."""
import os
import struct
import sys
import subprocess
import xml.etree.ElementTree as ET
from common import CONVERT, DATA, IDENTIFY, SOX
from glyphscan import scan

problems = []
MENUS = ["menu-main.xml", "menu-game-over.xml", "menu-highscores.xml", "menu-ingame.xml", "menu-pause.xml",
         "menu-options.xml", "menu-map.xml", "menu-map-pagebuttons.xml", "menu-clear-confirmation.xml",
         "menu-continue-confirmation.xml", "menu-location-complete.xml", "menu-level-complete.xml",
         "menu-game-complete.xml", "menu-instructions.xml", "menu-instructions2.xml", "menu-instructions3.xml",
         "menu-intro.xml", "menu-credits.xml", "menu-edit-player.xml", "menu-logo.xml", "menu-select-player.xml",
         "menu-movie1.xml"]
GAME_EVENTS = ["enter_location", "exit_location", "false_click", "find_item", "hint", "level_complete",
               "level_failed", "location_complete", "low_time", "time_penalty"]
CODE_KEYS = ["quorvel", "SymbolList", "SYMBOLS_IN_ROW", "SYMBOLS_IN_COL", "FPS", "#", "Name", "Score", "hours",
             "minutes", "Complete", "Time penalty!", "Wrong card", "You can't create more than 6 players",
             "You can't delete all players", "The name you entered is already being used"]
CARDS = ["heartas", "heart2", "heart3", "heart4", "heart5", "heart6", "heart7", "heart8", "heart9", "heart10",
         "heartjack", "heartqueen", "heartking"]
TASKS = ["", "findbyicon", "findonetype", "findcardinlay", "findapair"]
PANEL_LEFT_PX = 660
HIT_ALPHA = 20          # a pixel above this alpha takes a click and hides what lies under it
MIN_VISIBLE = 0.40      # below this share in sight an item is not fair to find
MIN_CARD_VISIBLE = 0.55  # a card is found in its turn by the rank in its upper corner:
MIN_CARD_UPPER = 0.95    # it shows more of itself, and nearly all of its upper half
COVERED = 0.85          # at or below this share in sight an item counts as covered
SCENERY = "obj_scenery"  # the text of the foreground parts of a scene: not decoys

_checked_images = {}


def problem(text):
    problems.append(text)


def exists_exact(game_path):
    """True when the file exists with exactly this letter case, folders included."""
    names = game_path.split("\\")
    d = DATA
    for name in names:
        if not os.path.isdir(d) or name not in os.listdir(d):
            return False
        d = os.path.join(d, name)
    return os.path.isfile(d)


def local(game_path):
    return os.path.join(DATA, *game_path.split("\\"))


def need_file(game_path, where):
    if not game_path:
        return False
    if not exists_exact(game_path):
        problem("%s: missing file '%s'" % (where, game_path))
        return False
    return True


def image_info(game_path, where):
    """(width, height, has alpha) of an image that must exist and decode."""
    if game_path in _checked_images:
        return _checked_images[game_path]
    info = None
    if need_file(game_path, where):
        try:
            out = subprocess.run([IDENTIFY, "-format", "%w %h %A\n", local(game_path)], check=True,
                                 stdout=subprocess.PIPE, stderr=subprocess.PIPE).stdout.decode().split()
            info = (int(out[0]), int(out[1]), out[2].lower() not in ("false", "undefined"))
        except (subprocess.CalledProcessError, IndexError, ValueError):
            problem("%s: image '%s' does not decode" % (where, game_path))
    _checked_images[game_path] = info
    return info


def sound_ok(game_path, where):
    if need_file(game_path, where):
        r = subprocess.run([SOX, local(game_path), "-n", "stat"], stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        if r.returncode != 0:
            problem("%s: sound '%s' does not decode" % (where, game_path))


def read_ini(game_path):
    """Sections of an INI file as the private-profile functions read it."""
    sections = {}
    cur = None
    with open(local(game_path), encoding="latin-1") as f:
        for line in f:
            line = line.strip()
            if not line or line.startswith(";"):
                continue
            if line.startswith("[") and line.endswith("]"):
                cur = sections.setdefault(line[1:-1], {})
                continue
            if "=" in line and cur is not None:
                k, v = line.split("=", 1)
                cur.setdefault(k.strip(), v.strip())
    return sections


def f32(v):
    return struct.unpack("f", struct.pack("f", v))[0]


_alpha = {}


def opaque_rows(game_path):
    """(width, height, rows) of an image: bit x of row y is set where the
    pixel's alpha is above HIT_ALPHA."""
    if game_path not in _alpha:
        w, h = (int(v) for v in subprocess.run([IDENTIFY, "-format", "%w %h", local(game_path)], check=True,
                                                stdout=subprocess.PIPE).stdout.split())
        alpha = subprocess.run([CONVERT, local(game_path), "-alpha", "extract", "-depth", "8", "gray:-"],
                               check=True, stdout=subprocess.PIPE).stdout
        rows = []
        for y in range(h):
            line = alpha[y * w:(y + 1) * w]
            rows.append(sum(1 << x for x in range(w) if line[x] > HIT_ALPHA))
        _alpha[game_path] = (w, h, rows)
    return _alpha[game_path]


def opaque_size(game_path):
    """The longer side of the box around an image's opaque pixels."""
    w, h, rows = opaque_rows(game_path)
    used = [k for k, r in enumerate(rows) if r]
    joined = 0
    for r in rows:
        joined |= r
    if not used:
        return 0
    return max(used[-1] - used[0] + 1, joined.bit_length() - (joined & -joined).bit_length() + 1)


def drawn_corner(xc, yc, w, h):
    """The top-left pixel where the game draws an image centred at (xc, yc):
    single-precision arithmetic truncated toward zero, and one pixel higher
    for an image that reaches above the screen."""
    x, y = f32(xc), f32(yc)
    if int(f32(f32(600.0 * y) - float(h // 2))) < 0:
        y = f32(y - f32(1.0 / 600.0))
    return int(f32(f32(800.0 * x) - w / 2.0)), int(f32(f32(600.0 * y) - h / 2.0))


def visible_shares(objects):
    """For every active object, in list order, the shares of its opaque pixels
    in sight in the drawn scene (on the screen, left of the side panel and not
    under an opaque pixel of a later object): of all of them, and of those in
    the upper half of its image."""
    cover = [0] * 600
    shares = []
    for image, xc, yc, active in reversed(objects):
        w, h, rows = opaque_rows(image)
        left, top = drawn_corner(xc, yc, w, h)
        seen, total = [0, 0], [0, 0]
        for k, r in enumerate(rows):
            if not r:
                continue
            r = r << left if left >= 0 else r >> -left
            n = bin(r).count("1")
            y = top + k
            s = bin(r & ~cover[y] & ((1 << PANEL_LEFT_PX) - 1)).count("1") if 0 <= y < 600 else 0
            for half in (0, 1):
                if half == 0 or k < h // 2:
                    total[half] += n
                    seen[half] += s
            if 0 <= y < 600:
                cover[y] |= r
        if active:
            shares.append(tuple(seen[i] / float(total[i]) if total[i] else 0.0 for i in (0, 1)))
    shares.reverse()
    return shares


def main():
    lang = read_ini("language.ini").get("ENGLISH", {})
    used_keys = set(CODE_KEYS)

    # Fonts.
    need_file("Fonts\\fonts.xml", "fonts")
    fonts = ET.fromstring("<r>" + open(local("Fonts\\fonts.xml"), encoding="utf-8").read() + "</r>")
    font_names = set()
    for f in fonts.findall("Font"):
        image, charlist = f.get("image", ""), f.get("charlist", "")
        font_names.add(image)
        if need_file(image, "fonts.xml"):
            glyphs, _ = scan(local(image))
            if len(glyphs) != len(charlist):
                problem("font %s: %d glyphs for %d characters" % (image, len(glyphs), len(charlist)))
    for required in ("Fonts\\fontingame.png", "Fonts\\fontingamesmall.png", "Fonts\\fonttime.png",
                     "Fonts\\fontdairy.png", "Fonts\\fontblack.png"):
        if required not in font_names:
            problem("fonts.xml lacks %s" % required)
    grid = "Fonts\\fontgrid.png"
    gi = image_info(grid, "grid font")
    if gi and (gi[0] % 16 or gi[1] % 8):
        problem("grid font is not a 16 by 8 grid")
    for k in ("SymbolList", "SYMBOLS_IN_ROW", "SYMBOLS_IN_COL"):
        if k not in lang:
            problem("language.ini lacks %s" % k)

    # Menus, then the story screens of the levels.
    def check_menu(game_path):
        where = game_path
        if not need_file(game_path, "menus"):
            return None
        root = ET.parse(local(game_path)).getroot()
        screen = root if root.tag == "Screen" else root.find("Screen")
        if screen is None:
            problem("%s: no Screen" % where)
            return None
        for a in ("bgImage",):
            if screen.get(a):
                image_info(screen.get(a), where)
        for a in ("clickSound", "overSound"):
            if screen.get(a):
                sound_ok(screen.get(a), where)
        for a in ("buttonFont", "buttonOverFont"):
            if screen.get(a) and screen.get(a) not in font_names:
                problem("%s: unknown font %s" % (where, screen.get(a)))
        for e in screen:
            for a in ("outImg", "overImg", "outImgChecked", "overImgChecked", "img",
                      "outSliderImg", "overSliderImg", "outThumbImg", "overThumbImg"):
                if e.get(a):
                    image_info(e.get(a), where)
            if e.tag in ("Text", "Button") and e.get("text"):
                used_keys.add(e.get("text"))
            if e.tag == "Text" and e.get("font") and e.get("font") not in font_names and e.get("font") != grid:
                problem("%s: unknown font %s" % (where, e.get("font")))
        return screen

    screens = {}
    for m in MENUS:
        screens[m] = check_menu("Menu\\" + m)

    def names(menu, tag):
        s = screens.get(menu)
        return [e.get("name") for e in s.findall(tag)] if s is not None else []

    expect = {
        "menu-main.xml": ("Button", ["btnChangePlayer", "btnLogo"]),
        "menu-ingame.xml": ("Text", ["txtHintNum", "txtTaskText", "txtFindListTopPos", "txtHiddenCluesRemaining", "txtTimeNum"]),
        "menu-map.xml": ("Text", ["txtHeader", "txtTimeNum", "txtHiddenCluesRemaining"]),
        "menu-map-pagebuttons.xml": ("Button", ["btnPrevious", "btnNext"]),
        "menu-options.xml": ("Button", ["btnFullScreen", "btn3DHardware"]),
        "menu-select-player.xml": ("Button", ["btnPlayerTemplate", "btnCreate", "btnDelete"]),
        "menu-edit-player.xml": ("Button", ["btnCancel"]),
        "menu-intro.xml": ("Text", ["txtLoadingBar"]),
    }
    for menu, (tag, wanted) in expect.items():
        for n in wanted:
            if n not in names(menu, tag):
                problem("%s lacks %s %s" % (menu, tag, n))
    if "btnLocTemplate" not in names("menu-map.xml", "Button"):
        problem("menu-map.xml lacks btnLocTemplate")
    for n in ("MusicVolume", "SfxVolume"):
        if n not in names("menu-options.xml", "Slider"):
            problem("menu-options.xml lacks slider %s" % n)
    if "editPlayer" not in names("menu-edit-player.xml", "Edit"):
        problem("menu-edit-player.xml lacks editPlayer")
    for n in ("txtHint", "txtPlayerBtnInterval"):
        if n not in names("menu-select-player.xml", "Text"):
            problem("menu-select-player.xml lacks %s" % n)
    actions = {
        "menu-main.xml": ["procChangePlayer", "procClassicGame", "procOptions", "procInstructions", "procHighScores", "procExit", "procLogo"],
        "menu-select-player.xml": ["procOk", "procCancel", "procCreate", "procDelete"],
        "menu-edit-player.xml": ["procOk", "procCancel"],
        "menu-instructions.xml": ["procNext", "procClose"],
        "menu-instructions2.xml": ["procPrevious", "procNext", "procClose"],
        "menu-instructions3.xml": ["procPrevious", "procClose"],
        "menu-pause.xml": ["procOptions", "procResume", "procEnd"],
        "menu-highscores.xml": ["procClear", "procClose"],
        "menu-clear-confirmation.xml": ["procYes", "procNo"],
        "menu-options.xml": ["procSoundMode", "procMusicMode", "procFullScreenMode", "proc3DHardware", "procCredits", "procClose"],
        "menu-credits.xml": ["procOk"],
        "menu-location-complete.xml": ["procOk"],
        "menu-level-complete.xml": ["procOk"],
        "menu-game-complete.xml": ["procMenu"],
        "menu-game-over.xml": ["procContinue"],
        "menu-movie1.xml": ["procSkip"],
        "menu-ingame.xml": ["procMenu", "procHint", "procMap"],
        "menu-map.xml": ["procMenu"],
        "menu-map-pagebuttons.xml": ["procPrevious", "procNext"],
    }
    for menu, acts in actions.items():
        s = screens.get(menu)
        have = [e.get("action") for e in s if e.tag in ("Button", "Slider")] if s is not None else []
        for a in acts:
            if a not in have:
                problem("%s has no element with action %s" % (menu, a))
    logo = screens.get("menu-logo.xml")
    if logo is not None and not logo.findall("Image"):
        problem("menu-logo.xml has no logo images")
    for p in ("kemblo\\logo_na.png", "kemblo\\logo_a.png"):
        image_info(p, "branding")

    # Images the game names itself.
    for p in ("Graphics\\back_menu.jpg", "Graphics\\map.jpg", "Graphics\\loading_empty.png", "Graphics\\loading_full.png",
              "Graphics\\loc_count_text.png", "Graphics\\loc_count_icon.png", "Graphics\\loc_count_one.png",
              "Graphics\\loc_count_card.png", "Graphics\\loc_count_pair.png", "Graphics\\loc_star.png",
              "Graphics\\particle-spark.jpg", "Graphics\\particle-rays.png"):
        image_info(p, "game")

    # Shape classes.
    classes = {}
    root = ET.parse(local("Levels\\objects.xml")).getroot()
    for c in root.findall("ShapeClass"):
        name = c.get("name", "")
        if name in classes:
            problem("objects.xml: class %s twice" % name)
        classes[name] = c
        used_keys.add(c.get("text", ""))
        for a in ("image", "icon"):
            info = image_info(c.get(a, ""), "class " + name)
            if info and not info[2]:
                problem("class %s: %s has no alpha" % (name, c.get(a)))
    for card in CARDS:
        if card not in classes:
            problem("objects.xml lacks the card %s" % card)

    # Locations.
    descs = {}
    for d in ET.parse(local("Levels\\locations.xml")).getroot().findall("LocationDesc"):
        descs[d.get("name")] = d
        used_keys.add(d.get("name"))
        used_keys.add(d.get("taskText", ""))
        image_info(d.get("bgImage", ""), "location " + d.get("name"))
        if d.get("taskType", "") not in TASKS:
            problem("location %s: unknown task %s" % (d.get("name"), d.get("taskType")))
        items = d.findall("ObjectItem")
        if len(items) > 120:
            problem("location %s: more than 120 items" % d.get("name"))
        for it in items:
            cls = it.get("class")
            if cls not in classes:
                problem("location %s: unknown class %s" % (d.get("name"), cls))
                continue
            info = image_info(classes[cls].get("image"), "class " + cls)
            if not info:
                continue
            x, y = float(it.get("xc")) * 800, float(it.get("yc")) * 600
            if x + info[0] / 2.0 > PANEL_LEFT_PX or x - info[0] / 2.0 < 0 or y - info[1] / 2.0 < 0 or y + info[1] / 2.0 > 600:
                problem("location %s: %s at %.0f,%.0f is not wholly in the scene" % (d.get("name"), cls, x, y))

    # Levels.
    n = 0
    kinds = {t: 0 for t in TASKS}
    while os.path.isfile(local("Levels\\level_%d.xml" % (n + 1))):
        n += 1
    if n < 3:
        problem("only %d levels" % n)
    total_time = 0
    for lv in range(1, n + 1):
        where = "level_%d.xml" % lv
        level = ET.parse(local("Levels\\" + where)).getroot()
        if level.get("storyFile"):
            check_menu(level.get("storyFile"))
        if level.get("music"):
            sound_ok(level.get("music"), where)
        locs = level.findall("Location")
        if not 1 <= len(locs) <= 6:
            problem("%s: %d locations (1 to 6 are kept by a saved game)" % (where, len(locs)))
        total_time += float(level.get("levelTime", 0))
        for loc in locs:
            name = loc.get("name")
            d = descs.get(name)
            image_info(loc.get("iconName", ""), where)
            if d is None:
                problem("%s: location %s is not in locations.xml" % (where, name))
                continue
            task = d.get("taskType", "")
            kinds[task] += 1
            count = int(float(loc.get("objectClassCount", 0)))
            active = [it.get("class") for it in d.findall("ObjectItem") if it.get("active") != "false"]
            passive = [it.get("class") for it in d.findall("ObjectItem") if it.get("active") == "false"]
            if count < 1 or count > len(active):
                problem("%s: %s asks for %d of %d items" % (where, name, count, len(active)))
            if len(active) + len(passive) < 15:
                problem("%s: %s has only %d items" % (where, name, len(active) + len(passive)))
            if task in ("findonetype", "findapair", "findcardinlay") and count != len(active):
                problem("%s: %s must ask for all %d of its items" % (where, name, len(active)))
            if task == "findcardinlay" and sorted(active) != sorted(CARDS):
                problem("%s: %s needs the thirteen cards as its items" % (where, name))
            if task == "findapair":
                for c in set(active):
                    if active.count(c) % 2:
                        problem("%s: %s has an odd number of %s" % (where, name, c))
            if task in ("", "findbyicon"):
                texts = [classes[c].get("text") for c in active if c in classes]
                if len(set(texts)) != len(texts):
                    problem("%s: %s has two items of one name" % (where, name))
            texts = set(classes[c].get("text") for c in active if c in classes)
            decoys = [c for c in passive if c in classes and classes[c].get("text") != SCENERY]
            if texts & set(classes[c].get("text") for c in decoys):
                problem("%s: %s has decoys of a kind it asks for" % (where, name))
            if len(decoys) < count:
                problem("%s: %s has %d decoys for %d items to find" % (where, name, len(decoys), count))
            sizes = [opaque_size(classes[c].get("image")) for c in active
                     if c in classes and image_info(classes[c].get("image"), "class " + c)]
            if sizes and max(sizes) < 2 * min(sizes):
                problem("%s: %s has items of %d to %d pixels, not a factor of two apart" % (where, name, min(sizes), max(sizes)))
            objects = [(classes[it.get("class")].get("image"), float(it.get("xc")), float(it.get("yc")), it.get("active") != "false")
                       for it in d.findall("ObjectItem") if it.get("class") in classes and image_info(classes[it.get("class")].get("image"), name)]
            shares = visible_shares(objects)
            covered = sum(1 for v, upper in shares if v <= COVERED)
            for (v, upper), it in zip(shares, [it for it in d.findall("ObjectItem") if it.get("active") != "false" and it.get("class") in classes]):
                card = it.get("class") in CARDS
                if v < (MIN_CARD_VISIBLE if card else MIN_VISIBLE):
                    problem("%s: %s shows only %.0f%% of %s" % (where, name, 100 * v, it.get("class")))
                if card and upper < MIN_CARD_UPPER:
                    problem("%s: %s shows only %.0f%% of the upper half of %s, with its rank" % (where, name, 100 * upper, it.get("class")))
            if 3 * covered < len(shares):
                problem("%s: %s covers only %d of its %d active items" % (where, name, covered, len(shares)))
            if shares:
                print("%-20s %2d to find, %2d decoys, %2d of %2d active covered, smallest visible %2.0f%%"
                      % (name, count, len(decoys), covered, len(shares), 100 * min(v for v, upper in shares)))
    for t, c in kinds.items():
        if c < 2:
            problem("task kind '%s' is used %d times" % (t, c))

    # Sounds.
    events = read_ini("sound.ini")
    for ev in GAME_EVENTS:
        if ev not in events:
            problem("sound.ini lacks %s" % ev)
    for ev, keys in events.items():
        k = 0
        while "file%d" % k in keys:
            sound_ok(keys["file%d" % k], "sound.ini [%s]" % ev)
            k += 1
        if k == 0:
            problem("sound.ini [%s] has no file" % ev)
    env = ET.parse(local("Levels\\sound_environment.xml")).getroot()
    for loc in env.findall("Location"):
        if loc.get("name") != "MainMenu" and loc.get("name") not in descs:
            problem("sound_environment.xml: unknown place %s" % loc.get("name"))
        for s in loc.findall("Sound"):
            if s.get("soundEvent") not in events:
                problem("sound_environment.xml: unknown event %s" % s.get("soundEvent"))
    sound_ok("Music\\menu.ogg", "music")

    # The intro clip.
    for e in ET.parse(local("Levels\\clip1.xml")).getroot().findall("ImageEffect"):
        image_info(e.get("img", ""), "clip1.xml")
        if e.get("type") not in ("fadein-fadeout", "zoomin-fadeout", "move"):
            problem("clip1.xml: unknown type %s" % e.get("type"))

    # Settings and texts.
    cfg = read_ini("config.ini")
    if cfg.get("LANGUAGE", {}).get("Name") != "ENGLISH":
        problem("config.ini does not name ENGLISH")
    for k in sorted(used_keys):
        if k and k not in lang:
            problem("language.ini [ENGLISH] lacks %s" % k)
    for k in ("play.url", "website.url"):
        need_file(k, "exit actions")

    size = sum(os.path.getsize(os.path.join(dp, f)) for dp, _, fs in os.walk(DATA) for f in fs)
    for p in problems:
        print("PROBLEM:", p)
    print("content: %d levels, %d locations, %d classes, %d text keys used, %.1f MB, %d problems"
          % (n, len(descs), len(classes), len(used_keys), size / 1e6, len(problems)))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
