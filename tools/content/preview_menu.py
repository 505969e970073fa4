"""Draws menu screens to PNG files in the scratch folder the way the game lays
them out (natural-size images and texts, glyph spacing of the bitmap fonts),
to look at the screens without running the game.

    python3 preview_menu.py menu-main.xml [more screens] [--under IMAGE]"""
import sys
import xml.etree.ElementTree as ET
from common import im, identify, data_path, work_path
from glyphscan import scan
from check import read_ini

W, H = 800, 600
_fonts = {}
_sizes = {}
LANG = read_ini("language.ini").get("ENGLISH", {})


def size(path):
    if path not in _sizes:
        _sizes[path] = tuple(int(v) for v in identify("%w %h", data_path(path)).split())
    return _sizes[path]


def font(name):
    if name not in _fonts:
        root = ET.fromstring("<r>" + open(data_path("Fonts\\fonts.xml")).read() + "</r>")
        for f in root.findall("Font"):
            if f.get("image") == name:
                glyphs, h = scan(data_path(name))
                iw, ih = size(name)
                _fonts[name] = (f.get("charlist"), glyphs, iw, ih, float(f.get("charinterval", 0)))
    return _fonts.get(name)


def text_ops(fontname, text, x, y, align, literal=False):
    """Composite operations for one natural-size line of text."""
    f = font(fontname)
    if f is None:
        return []
    charlist, glyphs, iw, ih, interval = f
    if not literal:
        text = LANG.get(text) or text
    if ".png" in text or ".tga" in text:
        return []
    c = iw / float(len(charlist))
    idx = [charlist.find(ch) for ch in text]
    adv = [glyphs[i][1] if 0 <= i < len(glyphs) else c / 2 for i in idx]
    if not text:
        return []
    L = adv[0] + sum(a + interval for a in adv[1:])
    ops = []
    p = 0.0
    for i, ch in enumerate(text):
        if idx[i] < 0 or idx[i] >= len(glyphs):
            p += c / 2 + (interval if i > 0 else 0)
            continue
        p += adv[0] / 2 if i == 0 else (adv[i - 1] + adv[i]) / 2 + interval
        gx, gw = glyphs[idx[i]]
        cx = x + p if align == "left" else (x - L / 2 + p if align == "center" else x - L + p)
        ops += ["(", data_path(fontname), "-crop", "%dx%d+%d+0" % (gw, ih, gx), "+repage", ")",
                "-geometry", "+%d+%d" % (int(cx - gw / 2.0), int(y - ih / 2.0)), "-composite"]
    return ops


def sprite(path, x, y, w=None, h=None):
    iw, ih = size(path)
    if w is None:
        w, h = iw, ih
    return ["(", data_path(path), "-resize", "%dx%d!" % (max(1, w), max(1, h)), ")",
            "-geometry", "+%d+%d" % (int(x - w / 2.0), int(y - h / 2.0)), "-composite"]


def draw_menu(path, current_font="Fonts\\fontingame.png", values=None):
    values = values or {}
    s = ET.parse(data_path(path)).getroot()
    ops = []
    f = lambda e, a: float(e.get(a, 0) or 0)
    if s.get("bgImage"):
        ops += sprite(s.get("bgImage"), f(s, "xc") * W, f(s, "yc") * H, int(f(s, "width") * W), int(f(s, "height") * H))
    for e in s.findall("Image"):
        if e.get("stretch") == "no":
            ops += sprite(e.get("img"), f(e, "xc") * W, f(e, "yc") * H)
        else:
            ops += sprite(e.get("img"), f(e, "xc") * W, f(e, "yc") * H, int(f(e, "width") * W), int(f(e, "height") * H))
    for e in s.findall("Text"):
        text = values.get(e.get("name"), e.get("text", ""))
        if text:
            align = {"left": "left", "right": "right"}.get(e.get("align"), "center")
            ops += text_ops(e.get("font") or current_font, text, f(e, "xc") * W, f(e, "yc") * H, align)
    for e in s.findall("Edit"):
        ops += text_ops(current_font, values.get(e.get("name"), "") + "_", f(e, "xc") * W, f(e, "yc") * H, "center", True)
    for e in s.findall("Button"):
        img = e.get("outImg")
        if e.get("name") in values.get("checked", ()):
            img = e.get("outImgChecked") or img
        if img and e.get("stretch") == "no":
            ops += sprite(img, f(e, "xc") * W, f(e, "yc") * H)
        elif img and f(e, "width") > 0:
            ops += sprite(img, f(e, "xc") * W, f(e, "yc") * H, int(f(e, "width") * W), int(f(e, "height") * H))
        label = values.get(e.get("name"), e.get("text", ""))
        if label:
            fw = size(img)[0] if img else 0
            x = f(e, "xc") * W
            align = "center"
            if e.get("align") == "left":
                x, align = x + fw, "left"
            elif e.get("align") == "right":
                x, align = x - fw, "right"
            ops += text_ops(s.get("buttonFont") or current_font, label, x, f(e, "yc") * H, align)
    for e in s.findall("Slider"):
        bw, bh = size(e.get("outSliderImg"))
        ops += sprite(e.get("outSliderImg"), f(e, "xc") * W, f(e, "yc") * H)
        ops += sprite(e.get("outThumbImg"), f(e, "xc") * W - bw / 2.0 + 0.75 * bw, f(e, "yc") * H)
    return ops


def render(menus, under, dest, current_font="Fonts\\fontingame.png", values=None):
    args = ["-size", "800x600", "xc:black"]
    if under:
        args += [under, "-geometry", "+0+0", "-composite"]
    for m in menus:
        args += draw_menu(m, current_font, values)
    im(args, dest)
    return dest


if __name__ == "__main__":
    argv = sys.argv[1:]
    under = None
    if "--under" in argv:
        i = argv.index("--under")
        under = argv[i + 1]
        del argv[i:i + 2]
    print(render(["Menu\\" + m for m in argv], under, work_path("preview", "menu.png")))


def map_preview(level, dest):
    """The map page of a level: story, icons with badges and names, the screens."""
    lv = ET.parse(data_path("Levels\\level_%d.xml" % level)).getroot()
    descs = {d.get("name"): d for d in ET.parse(data_path("Levels\\locations.xml")).getroot().findall("LocationDesc")}
    badge = {"": "text", "findbyicon": "icon", "findonetype": "one", "findcardinlay": "card", "findapair": "pair"}
    args = ["-size", "800x600", "xc:black", data_path("Graphics\\map.jpg"), "-geometry", "+0+0", "-composite"]
    if lv.get("storyFile"):
        args += draw_menu(lv.get("storyFile"))
    for loc in lv.findall("Location"):
        x, y = float(loc.get("iconXC")) * W, float(loc.get("iconYC")) * H
        iw, ih = size(loc.get("iconName"))
        args += sprite(loc.get("iconName"), x, y)
        bx, by = x + iw / 2.0 - 0.03 * W, y - ih / 2.0 + 0.03 * H
        args += sprite("Graphics\\loc_count_%s.png" % badge[descs[loc.get("name")].get("taskType", "")], bx, by)
        args += text_ops("Fonts\\fonttime.png", loc.get("objectClassCount"), bx, by - 0.01 * H, "center")
        args += text_ops("Fonts\\fontdairy.png", loc.get("name"), x, y + 0.15 * H, "center")
    args += draw_menu("Menu\\menu-map.xml", "Fonts\\fontingame.png", {})
    args += draw_menu("Menu\\menu-map-pagebuttons.xml")
    args += text_ops("Fonts\\fonttime.png", "14:35", 0.9125 * W, 0.34 * H, "center")
    im(args, dest)
    return dest


def location_preview(name, dest, found=0):
    """A location in play: scene, items, the side panel with its find list."""
    import locations as L
    from preview import main as _unused  # noqa: F401  (same folder helpers)
    desc = {d.get("name"): d for d in ET.parse(data_path("Levels\\locations.xml")).getroot().findall("LocationDesc")}[name]
    classes = {c.get("name"): c for c in ET.parse(data_path("Levels\\objects.xml")).getroot().findall("ShapeClass")}
    args = ["-size", "800x600", "xc:black", data_path(desc.get("bgImage")), "-geometry", "+0+0", "-composite"]
    items = desc.findall("ObjectItem")
    for it in items:
        args += sprite(classes[it.get("class")].get("image"), float(it.get("xc")) * W, float(it.get("yc")) * H)
    args += draw_menu("Menu\\menu-ingame.xml", "Fonts\\fontingame.png", {})
    m = {e.get("name"): e for e in ET.parse(data_path("Menu\\menu-ingame.xml")).getroot().findall("Text")}
    pos = lambda n: (float(m[n].get("xc")) * W, float(m[n].get("yc")) * H)
    lx, ly = pos("txtFindListTopPos")
    task = desc.get("taskType", "")
    active = [it for it in items if it.get("active") != "false"]
    args += text_ops("Fonts\\fontingamesmall.png", desc.get("taskText"), *pos("txtTaskText"), align="center")
    if task == "":
        for k, it in enumerate(active[:12]):
            key = classes[it.get("class")].get("text")
            shown = LANG.get(key, key)
            f = "Fonts\\fontingame.png" if len(shown) <= 15 else "Fonts\\fontingamesmall.png"
            args += text_ops(f, key, lx, ly + k * 0.03 * H, "center")
    elif task == "findbyicon":
        for k, it in enumerate(active[:4]):
            args += sprite(classes[it.get("class")].get("icon"), lx, ly + k * 0.1 * H)
    elif task == "findcardinlay":
        for c, card in enumerate(L.CARDS[:found]):
            args += sprite(classes[card].get("icon"), lx, ly + (0.08 + c * 0.025) * H)
    elif task == "findonetype":
        args += text_ops("Fonts\\fonttime.png", str(len(active) - found), lx, ly, "center")
    args += text_ops("Fonts\\fonttime.png", "14:35", *pos("txtTimeNum"), align="center")
    args += text_ops("Fonts\\fonttime.png", "27", *pos("txtHiddenCluesRemaining"), align="center")
    args += text_ops("Fonts\\fonttime.png", "5", *pos("txtHintNum"), align="center")
    im(args, dest)
    return dest


def grid_text_ops(key, x, y, size_frac, align="center"):
    """A line in the grid font, spaced by the symbol widths of language.ini."""
    symbols = LANG.get("SymbolList", "")
    cols, rows = int(LANG.get("SYMBOLS_IN_ROW", 16)), int(LANG.get("SYMBOLS_IN_COL", 8))
    widths = []
    for r in range(rows):
        row = [float(v) * 0.0625 for v in LANG.get("Line%02d_Width" % (r + 1), "").split(",") if v]
        widths += row + [0.0] * (cols - len(row))
    text = LANG.get(key) or key
    iw, ih = size("Fonts\\fontgrid.png")
    cw, ch = iw / cols, ih / rows
    g = size_frac * (cw / W) / (ch / H) * W       # box width in pixels
    hpx = size_frac * H
    idx = [symbols.find(c) for c in text]
    adv = [widths[i] * g if i >= 0 else g / 2 for i in idx]
    L = sum(adv)
    ops, p = [], 0.0
    for i, k in enumerate(idx):
        if k < 0:
            p += g / 2
            continue
        p += adv[0] / 2 if i == 0 else (adv[i - 1] + adv[i]) / 2
        cx = {"center": x - L / 2 + p, "right": x - L + p}.get(align, x + p)
        col, row = k % cols, k // cols
        sx, sy = int(col * cw), int((row + 0.08) * ch)
        sw, sh = int((1 - 0.06) * cw), int(ch * 0.92)
        ops += ["(", data_path("Fonts\\fontgrid.png"), "-crop", "%dx%d+%d+%d" % (sw, sh, sx, sy), "+repage",
                "-resize", "%dx%d!" % (int(g), int(hpx)), ")",
                "-geometry", "+%d+%d" % (int(cx - g / 2), int(y - hpx / 2)), "-composite"]
    return ops
