"""Location backgrounds, their map icons, the map and the pictures of the
intro clip.

Each scene is a room or a place drawn from simple shapes, busy where items
sit: shelves of jars and books, foliage, clutter.  A scene also names the
surfaces its items stand on, the areas they lie in and its light, and it has
foreground parts: pieces of the picture (a row of jars, a bush, a crate)
that are cut out of the finished background as passive objects, so that
locations.py can tuck items behind them.  The layout of each scene (parts,
surfaces, areas, light) goes to the scratch folder, where locations.py reads
it."""
import json
import math
import os
import random
from common import im, identify, out, work_path, font

W, H = 800, 600
PLAY_RIGHT = 660   # the side panel covers the screen from this column on


class Scene:
    """A picture being drawn, with what locations.py needs to know of it."""

    def __init__(self, seed, light):
        self.rnd = random.Random(seed)
        self.m = []
        self.parts = []
        self.surfaces = []
        self.areas = []
        self.light = light

    def draw(self, *cmds):
        self.m.extend(c for c in cmds if c)

    def front(self, *cmds):
        """Drawn like the rest, and cut out as an object in front of the items."""
        self.draw(*cmds)
        self.parts.append(" ".join(c for c in cmds if c))

    def stand(self, x0, x1, y, clutter=None, kinds=None):
        """Items may stand with their lowest pixel on the line y from x0 to x1;
        clutter: colours of small things drawn along the line behind them;
        kinds: the only items that may stand there."""
        if clutter:
            self.draw(ledge(self.rnd, x0, min(x1, PLAY_RIGHT), y, clutter))
        self.surfaces.append((x0, min(x1, PLAY_RIGHT), y, kinds))

    def lie(self, x0, y0, x1, y1, kinds=None):
        """Items may lie with their centre in this rectangle (kinds: the only
        items that may lie there)."""
        self.areas.append((x0, y0, min(x1, PLAY_RIGHT), y1, kinds))


def light(x, y, colour=(1.0, 1.0, 1.0), side=0.22, bright=1.0, tint=0.2, sat=0.9):
    """Where a scene's light comes from and how it lights the items: the side
    toward (x, y) brighter by side, the colour and brightness of the light, the
    share of the local background colour mixed in, and the saturation."""
    return {"x": x, "y": y, "colour": colour, "side": side, "bright": bright, "tint": tint, "sat": sat}


def gc(*cmds):
    """Commands in a graphic context of their own, so that nothing leaks out."""
    return "push graphic-context " + " ".join(c for c in cmds if c) + " pop graphic-context"


def ellipse(x, y, rx, ry, angle, fill, stroke="none", width=1):
    return ("push graphic-context translate %.1f,%.1f rotate %.1f fill %s stroke %s stroke-width %s "
            "ellipse 0,0 %.1f,%.1f 0,360 pop graphic-context" % (x, y, angle, fill, stroke, width, rx, ry))


def rects(rnd, n, x0, y0, x1, y1, wmin, wmax, hmin, hmax, colours, extra=""):
    cmds = []
    for _ in range(n):
        w, h = rnd.randint(wmin, wmax), rnd.randint(hmin, hmax)
        x, y = rnd.randint(x0, max(x0, x1 - w)), rnd.randint(y0, max(y0, y1 - h))
        cmds.append("fill %s %s rectangle %d,%d %d,%d" % (rnd.choice(colours), extra, x, y, x + w, y + h))
    return gc(*cmds)


def litter(rnd, n, x0, y0, x1, y1, colours, smin=3, smax=9, edge="none"):
    """Small scraps, pebbles and twigs scattered over a region."""
    cmds = []
    for _ in range(n):
        x, y = rnd.uniform(x0, x1), rnd.uniform(y0, y1)
        k = rnd.random()
        c = rnd.choice(colours)
        if k < 0.45:
            cmds.append(ellipse(x, y, rnd.uniform(smin, smax), rnd.uniform(smin, smax) * 0.6, rnd.randint(0, 179), c, edge))
        elif k < 0.8:
            a = rnd.uniform(0, math.pi)
            L = rnd.uniform(smin, smax) * 1.6
            cmds.append("stroke %s stroke-width %d line %.1f,%.1f %.1f,%.1f"
                        % (c, rnd.randint(1, 3), x, y, x + L * math.cos(a), y + L * math.sin(a)))
        else:
            s = rnd.uniform(smin, smax)
            cmds.append("fill %s stroke %s stroke-width 1 polygon %.1f,%.1f %.1f,%.1f %.1f,%.1f"
                        % (c, edge, x, y, x + s, y + rnd.uniform(-s, s) * 0.4, x + rnd.uniform(0, s), y + s * 0.8))
    return gc(*cmds)


def ledge(rnd, x0, x1, y, colours):
    """Small things standing along a ledge: tins, rags, pebbles and little bottles."""
    cmds = []
    for _ in range(int((x1 - x0) / 9)):
        x, c = rnd.uniform(x0, x1 - 12), rnd.choice(colours)
        w, h = rnd.randint(5, 12), rnd.randint(4, 14)
        k = rnd.random()
        if k < 0.4:
            cmds.append("fill %s stroke #1a1008 stroke-width 1 rectangle %.1f,%d %.1f,%d" % (c, x, y - h, x + w, y))
        elif k < 0.75:
            cmds.append(ellipse(x + w / 2.0, y - h / 3.0, w / 2.0 + 2, h / 3.0 + 1, rnd.randint(-20, 20), c, "#1a1008"))
        else:
            cmds.append("fill %s stroke #1a1008 stroke-width 1 rectangle %.1f,%d %.1f,%d rectangle %.1f,%d %.1f,%d"
                        % (c, x, y - h, x + 6, y, x + 2, y - h - 5, x + 4, y - h))
    return gc(*cmds)


def leaves(rnd, cx, cy, rx, ry, n, colours, size=(7, 4), edge="#1a3a14"):
    """A clump of n leaves in an ellipse: foliage."""
    cmds = []
    for _ in range(n):
        a = rnd.uniform(0, 2 * math.pi)
        r = math.sqrt(rnd.random())
        cmds.append(ellipse(cx + rx * r * math.cos(a), cy + ry * r * math.sin(a), size[0] + rnd.uniform(-2, 2),
                            size[1] + rnd.uniform(-1, 1), rnd.randint(0, 179), rnd.choice(colours), edge))
    return " ".join(cmds)


def bush(rnd, cx, cy, rx, ry, base, colours, size=(8, 4), edge="#1a3a14"):
    """A rounded mass of foliage on a darker ground."""
    n = int(rx * ry / 14)
    return gc("fill %s stroke none ellipse %d,%d %d,%d 0,360" % (base, cx, cy, rx * 0.93, ry * 0.9),
              leaves(rnd, cx, cy, rx, ry, n, colours, size, edge))


def jar(x, yb, w, h, body, lid="#8a6a4a", label="#efe6cc"):
    return gc("fill %s stroke #3a2a1a stroke-width 2 roundrectangle %d,%d %d,%d 5,5" % (body, x, yb - h, x + w, yb),
              "fill %s stroke #3a2a1a stroke-width 1 rectangle %d,%d %d,%d" % (lid, x + 2, yb - h - 6, x + w - 2, yb - h),
              "fill %s stroke none rectangle %d,%d %d,%d" % (label, x + 3, yb - h * 0.62, x + w - 3, yb - h * 0.36),
              "fill rgba(255,255,255,0.28) stroke none rectangle %d,%d %d,%d" % (x + 4, yb - h + 5, x + 7, yb - 5))


def jars(rnd, x0, x1, yb, colours, wmin=18, wmax=30, hmin=26, hmax=50, gap=(4, 10)):
    cmds = []
    x = x0
    while x < x1 - wmin:
        w = min(rnd.randint(wmin, wmax), x1 - x)
        cmds.append(jar(x, yb, w, rnd.randint(hmin, hmax), rnd.choice(colours)))
        x += w + rnd.randint(*gap)
    return " ".join(cmds)


def books(rnd, x0, x1, yb, hmin=40, hmax=70, gap=(0, 2), lean=0.12):
    """A row of books standing on a shelf, now and then one lying flat."""
    cmds = []
    x = x0
    cols = ["#7a2a22", "#2a4a7a", "#3a6a3a", "#8a6a2a", "#5a3a6a", "#a0522d", "#2f5f5f", "#6b4423", "#8c7a4a"]
    while x < x1 - 8:
        w = rnd.randint(9, 18)
        h = rnd.randint(hmin, hmax)
        c = rnd.choice(cols)
        if rnd.random() < lean and x + h < x1:
            cmds.append("fill %s stroke #1a0f05 stroke-width 1 rectangle %d,%d %d,%d" % (c, x, yb - w, x + h, yb))
            x += h + 2
            continue
        cmds.append("fill %s stroke #1a0f05 stroke-width 1 rectangle %d,%d %d,%d" % (c, x, yb - h, x + w, yb))
        cmds.append("fill rgba(255,220,140,0.5) stroke none rectangle %d,%d %d,%d" % (x + 2, yb - h + 8, x + w - 2, yb - h + 11))
        x += w + rnd.randint(*gap)
    return gc(*cmds)


def book_stack(rnd, x, yb, n, wmin=44, wmax=70):
    """Books lying one on another."""
    cmds = []
    y = yb
    cols = ["#7a2a22", "#2a4a7a", "#3a6a3a", "#8a6a2a", "#5a3a6a", "#a0522d", "#2f5f5f"]
    for _ in range(n):
        t = rnd.randint(8, 13)
        w = rnd.randint(wmin, wmax)
        dx = rnd.randint(-5, 5)
        cmds.append("fill %s stroke #1a0f05 stroke-width 1 rectangle %d,%d %d,%d" % (rnd.choice(cols), x + dx, y - t, x + dx + w, y))
        cmds.append("fill #efe4c8 stroke none rectangle %d,%d %d,%d" % (x + dx + w - 4, y - t + 2, x + dx + w - 1, y - 2))
        y -= t
    return gc(*cmds)


def crate(x0, y0, x1, y1, wood="#b08a5a", dark="#5a3a1a"):
    boards = []
    step = max(12, (y1 - y0) // 4)
    for y in range(y0 + step, y1 - 4, step):
        boards.append("line %d,%d %d,%d" % (x0 + 8, y, x1 - 8, y))
    return gc("fill %s stroke %s stroke-width 3 rectangle %d,%d %d,%d" % (wood, dark, x0, y0, x1, y1),
              "fill none stroke #8a6a3a stroke-width 1 " + " ".join(boards),
              "fill none stroke %s stroke-width 3 rectangle %d,%d %d,%d" % (dark, x0 + 6, y0 + 6, x1 - 6, y1 - 6),
              "stroke %s stroke-width 4 line %d,%d %d,%d" % (dark, x0 + 7, y1 - 7, x1 - 7, y0 + 7))


def barrel(x, yb, w, h, wood="#8a5a2a"):
    return gc("fill %s stroke #3a2010 stroke-width 3 roundrectangle %d,%d %d,%d %d,%d" % (wood, x, yb - h, x + w, yb, w // 4, w // 5),
              "fill none stroke #5a3414 stroke-width 1 line %d,%d %d,%d line %d,%d %d,%d"
              % (x + w // 3, yb - h + 4, x + w // 3, yb - 4, x + 2 * w // 3, yb - h + 4, x + 2 * w // 3, yb - 4),
              "fill none stroke #4a4a50 stroke-width 4 line %d,%d %d,%d line %d,%d %d,%d"
              % (x + 2, yb - h + h // 5, x + w - 2, yb - h + h // 5, x + 2, yb - h // 5, x + w - 2, yb - h // 5))


def basket(rnd, x, yb, w, h, heap=None, wicker="#c8a060"):
    """A wicker basket, heaped with round fruit of the given colours."""
    cmds = []
    if heap:
        for _ in range(w // 5):
            r = rnd.randint(5, 8)
            px, py = x + rnd.randint(r, w - r), yb - h - rnd.randint(-3, 7)
            cmds.append("fill %s stroke #2a1a0a stroke-width 1 circle %d,%d %d,%d" % (rnd.choice(heap), px, py, px + r, py))
    cmds.append("fill %s stroke #5a3a10 stroke-width 2 polygon %d,%d %d,%d %d,%d %d,%d"
                % (wicker, x, yb - h, x + w, yb - h, x + w - w // 8, yb, x + w // 8, yb))
    for k in range(1, 4):
        y = yb - h + k * h // 4
        cmds.append("stroke #8a6020 stroke-width 1 line %d,%d %d,%d" % (x + w // 16 * k // 2 + 2, y, x + w - w // 16 * k // 2 - 2, y))
    for k in range(1, w // 9):
        cmds.append("stroke #8a6020 stroke-width 1 line %d,%d %d,%d" % (x + k * 9, yb - h + 2, x + k * 9 + (w // 16 if k * 9 < w / 2 else -w // 16), yb - 2))
    return gc(*cmds)


def pot(rnd, x, yb, w, h, clay="#c0703a", plant=None):
    """A clay pot, with a plant of leaves in the given colours."""
    cmds = []
    if plant:
        cmds.append(leaves(rnd, x + w / 2.0, yb - h - w * 0.45, w * 0.7, w * 0.55, int(w * 1.2), plant, (w / 7.0, w / 14.0)))
    cmds.append("fill %s stroke #5a2a10 stroke-width 2 polygon %d,%d %d,%d %d,%d %d,%d"
                % (clay, x + w // 10, yb - h + 8, x + w - w // 10, yb - h + 8, x + w - w // 5, yb, x + w // 5, yb))
    cmds.append("fill %s stroke #5a2a10 stroke-width 2 rectangle %d,%d %d,%d" % (clay, x, yb - h, x + w, yb - h + 9))
    return gc(*cmds)


def sack(x, yb, w, h, cloth="#c8b080"):
    return gc("fill %s stroke #5a4a2a stroke-width 2 path 'M %d,%d C %d,%d %d,%d %d,%d L %d,%d C %d,%d %d,%d %d,%d Z'"
              % (cloth, x + w * 0.3, yb - h, x - w * 0.1, yb - h * 0.5, x, yb, x + w * 0.2, yb,
                 x + w * 0.8, yb, x + w, yb, x + w * 1.1, yb - h * 0.5, x + w * 0.7, yb - h),
              "fill none stroke #8a6a3a stroke-width 3 line %d,%d %d,%d" % (x + w * 0.28, yb - h + 6, x + w * 0.72, yb - h + 6),
              "fill none stroke #9a8a60 stroke-width 1 path 'M %d,%d C %d,%d %d,%d %d,%d'"
              % (x + w * 0.35, yb - h * 0.7, x + w * 0.3, yb - h * 0.4, x + w * 0.4, yb - h * 0.2, x + w * 0.35, yb - 4))


def cushion(x0, y0, x1, y1, cloth, trim):
    return gc("fill %s stroke %s stroke-width 3 roundrectangle %d,%d %d,%d 16,16" % (cloth, trim, x0, y0, x1, y1),
              "fill none stroke %s stroke-width 1 roundrectangle %d,%d %d,%d 10,10" % (trim, x0 + 6, y0 + 6, x1 - 6, y1 - 6))


def mvg_file(name, mvg):
    """The drawing commands as a scratch MVG picture of the screen's size: a
    whole scene is longer than a command line may be."""
    path = work_path("mvg", name + ".mvg")
    with open(path, "w") as f:
        f.write("viewbox 0 0 %d %d\n%s\n" % (W, H, mvg))
    return "mvg:" + path


def finish(scene, path, seed):
    name = os.path.splitext(os.path.basename(path))[0]
    args = ["-background", "#000000", mvg_file(name, " ".join(scene.m)),
            "-seed", str(seed), "-attenuate", "0.25", "+noise", "Gaussian",
            "(", "-size", "%dx%d" % (W, H), "radial-gradient:#ffffff-#8a8a8a", ")",
            "-compose", "multiply", "-composite"]
    im(args, "-quality", "82", "-sampling-factor", "2x2", path)


def cut_parts(name, scene, background):
    """Cuts each foreground part out of the finished background (as the game
    decodes it, so the part matches the picture under it) into a PNG with the
    part's outline as alpha; returns [class, left, top, width, height] each."""
    parts = []
    for k, mvg in enumerate(scene.parts, start=1):
        mask = work_path("parts", "%s_%d_mask.png" % (name, k))
        im("-background", "none", mvg_file("%s_%d" % (name, k), mvg),
           "-define", "png:color-type=6", mask)
        geo = identify("%@", mask)
        wh, x, y = geo.split("+")
        w, h = (int(v) for v in wh.split("x"))
        # A transparent border, and even sides, as the items have.
        x, y, w, h = int(x) - 1, int(y) - 1, w + 2, h + 2
        # Objects are placed a quarter pixel past their corner: one pixel is kept
        # clear of the panel and of the bottom edge, so that none reaches past them.
        x0, y0 = max(0, x), max(0, y)
        x1, y1 = min(PLAY_RIGHT - 1, x + w), min(H - 1, y + h)
        if (x1 - x0) % 2:
            x0 = x0 - 1 if x0 > 0 else x0
            x1 = x1 - 1 if (x1 - x0) % 2 else x1
        if (y1 - y0) % 2:
            y0 = y0 - 1 if y0 > 0 else y0
            y1 = y1 - 1 if (y1 - y0) % 2 else y1
        cls = "fg_%s_%d" % (name, k)
        im(background, "(", mask, "-alpha", "extract", ")", "-compose", "copy_opacity", "-composite",
           "-crop", "%dx%d+%d+%d" % (x1 - x0, y1 - y0, x0, y0), "+repage",
           "-define", "png:color-type=6", out("Graphics\\Shapes\\%s.png" % cls))
        parts.append([cls, x0, y0, x1 - x0, y1 - y0])
    return parts


def kitchen():
    s = Scene(1, light(390, 120, (1.0, 0.97, 0.9), side=0.2, bright=1.0, tint=0.16))
    rnd = s.rnd
    s.draw("fill #c9b48a stroke none rectangle 0,0 800,380")
    for y in range(0, 380, 40):
        for x in range(-20 if (y // 40) % 2 else 0, 800, 40):
            s.draw("fill %s stroke #a89468 stroke-width 1 rectangle %d,%d %d,%d" % (rnd.choice(["#d8c69c", "#d2bf93", "#ddcba3"]), x, y, x + 40, y + 40))
    for y in range(380, 600, 44):
        for x in range(0, 800, 44):
            c = "#5a3a2a" if ((x // 44 + y // 44) % 2) else "#e8dcc0"
            s.draw("fill %s stroke none rectangle %d,%d %d,%d" % (c, x, y, x + 44, y + 44))
    # plates on the wall above the shelves
    for px in (50, 110, 170, 230):
        s.draw("fill #f2ecdc stroke #8a7a5a stroke-width 2 circle %d,30 %d,10 fill none stroke #3a6a9a stroke-width 2 circle %d,30 %d,16" % (px, px, px, px))
    # the window, its view, sill and curtains
    s.draw("fill #7aa6d8 stroke none rectangle 300,50 480,200",
           gc("fill #8ab87a stroke none path 'M 300,170 C 340,150 380,160 420,150 C 450,145 470,155 480,160 L 480,200 L 300,200 Z'"),
           gc(leaves(rnd, 440, 112, 34, 30, 70, ["#5a8a4a", "#6a9a5a", "#4a7a3a"], (6, 3), "#3a5a2a")),
           "fill none stroke #5a3a1a stroke-width 10 rectangle 300,50 480,200 stroke-width 6 line 390,50 390,200 line 300,125 480,125")
    s.draw("fill #f2f0e0 stroke #c8c0a8 stroke-width 1 polygon 292,44 340,44 322,206 292,206 polygon 488,44 440,44 458,206 488,206")
    s.draw("fill #e8dcc0 stroke #8a7a5a stroke-width 2 rectangle 286,200 494,212")
    s.stand(296, 484, 200, ["#c8b898", "#8a7a5a", "#a0522d", "#6a8a5a"])
    s.front(pot(rnd, 318, 200, 28, 22, "#c0703a", ["#4a8a3a", "#5a9a4a", "#3a7a2a"]))
    s.front(pot(rnd, 446, 200, 24, 20, "#a85a2a", ["#6a9a3a", "#4a8a2a", "#7aaa4a"]))
    # shelves: a back row of tins, then jars in front
    muted = ["#8a6a4a", "#7a8a6a", "#a08a5a", "#6a6a74", "#9a7a6a"]
    bright = ["#c07040", "#5a8a5a", "#d8b050", "#a04030", "#e8e0d0", "#6a7aa0"]
    for sy in (110, 200):
        s.draw("fill #7a4a22 stroke #3a200a stroke-width 2 rectangle 20,%d 262,%d" % (sy, sy + 10),
               "fill #5a3a1a stroke none polygon 34,%d 48,%d 34,%d polygon 248,%d 234,%d 248,%d" % (sy + 10, sy + 10, sy + 26, sy + 10, sy + 10, sy + 26))
        s.draw(jars(rnd, 24, 258, sy, muted, 12, 20, 16, 30, (1, 5)))
        s.stand(26, 256, sy)
        s.front(jars(rnd, 30 + rnd.randint(0, 16), 252, sy, bright, 18, 30, 24, 46, (14, 36)))
    # hanging pans
    s.draw("stroke #3a2a1a stroke-width 3 line 520,40 770,40")
    for px in range(545, 770, 55):
        r = rnd.randint(18, 26)
        s.draw("stroke #3a2a1a stroke-width 2 line %d,40 %d,%d fill #4a4a50 stroke #1a1a1a stroke-width 3 circle %d,%d %d,%d fill #6a6a74 stroke none circle %d,%d %d,%d"
               % (px, px, 60, px, 60 + r + 10, px, 60 + 2 * r + 10, px, 60 + r + 10, px, 60 + r + 4))
    # a whisk, a spatula and a sieve on hooks beside the window
    s.draw("stroke #5a4a3a stroke-width 3 line 508,170 508,212 fill none stroke #8a8a90 stroke-width 1 ellipse 508,226 6,14 0,360 ellipse 508,226 3,14 0,360",
           "stroke #5a4a3a stroke-width 3 line 524,170 524,214 fill #9a7a50 stroke #3a2a1a stroke-width 1 rectangle 519,214 529,236",
           "stroke #5a4a3a stroke-width 3 line 542,170 542,200 fill #b0b0b8 stroke #3a3a40 stroke-width 2 circle 542,214 542,200",
           "fill none stroke #6a6a70 stroke-width 1 line 532,214 552,214 line 542,204 542,224")
    # stove and the pot on it
    s.draw("fill #3a3a44 stroke #111 stroke-width 3 rectangle 520,250 720,470 fill #22222a rectangle 540,330 700,450 fill #aa5522 rectangle 560,350 680,430",
           "fill #2a2a30 stroke #111 stroke-width 2 rectangle 516,244 724,254")
    s.stand(524, 656, 244, ["#4a4a50", "#8a6a4a", "#6a6a74"])
    s.front(gc("fill #5a5a64 stroke #1a1a1a stroke-width 3 roundrectangle 548,198 620,244 8,8",
               "fill #6e6e7a stroke #1a1a1a stroke-width 2 rectangle 542,192 626,202",
               "fill none stroke #1a1a1a stroke-width 4 line 536,210 548,210 line 620,210 632,210",
               "fill rgba(255,255,255,0.25) stroke none rectangle 556,206 562,236"))
    # counter with cupboards, and what stands on it
    s.draw("fill #8a5a2a stroke #3a200a stroke-width 3 rectangle 0,260 300,480 fill #a06a3a rectangle 0,250 310,268")
    for dx in (20, 160):
        s.draw("fill #7a4a22 stroke #3a200a stroke-width 2 rectangle %d,290 %d,460 fill #d8b050 circle %d,375 %d,370" % (dx, dx + 120, dx + 108, dx + 108))
    s.stand(6, 304, 250, ["#d8c69c", "#8a6a4a", "#a04030", "#5a8a5a"])
    s.front(jar(16, 250, 44, 54, "#d8d0b8", "#8a7a5a", "#b05a3a"))
    s.front(gc("fill #b08050 stroke #4a2a10 stroke-width 2 roundrectangle 104,240 196,250 3,3",
               "fill #d89a50 stroke #6a3a10 stroke-width 2 path 'M 116,240 C 116,212 180,212 184,240 Z'",
               "stroke #8a5020 stroke-width 2 line 132,222 138,236 line 150,218 156,236 line 168,222 172,236"))
    s.front(jars(rnd, 230, 300, 250, ["#c8c8d0", "#d8b050", "#a04030"], 16, 20, 30, 40, (2, 6)))
    # table, cloth, and a bowl and a jug on it
    s.draw("fill rgba(40,20,10,0.35) stroke none ellipse 395,590 190,18 0,360")
    s.draw("fill #9a6a3a stroke #3a200a stroke-width 3 polygon 230,430 560,430 600,470 190,470 rectangle 210,470 230,590 rectangle 560,470 580,590")
    s.draw("fill #f2f0e0 stroke #a0a0a0 stroke-width 1 polygon 262,432 528,432 548,456 242,456",
           "fill none stroke #c04a3a stroke-width 2 polygon 270,436 520,436 536,452 252,452")
    s.stand(236, 556, 450)
    s.front(basket(rnd, 286, 452, 60, 20, ["#f08a20", "#ffd040", "#7a3a80"], "#d8b070"))
    # a cream pitcher with a spout
    s.front(gc("fill #efe6d0 stroke #6a5a40 stroke-width 2 path 'M 482,452 C 470,430 476,414 484,404 L 478,396 L 494,398 L 512,398 C 516,414 520,432 512,452 Z'",
               "fill none stroke #6a5a40 stroke-width 4 path 'M 512,408 C 530,410 530,438 512,442'",
               "fill none stroke #b06a3a stroke-width 2 line 480,420 514,420"))
    # the floor: scraps, a basket of vegetables and a flour sack
    s.draw(rects(rnd, 16, 20, 500, 650, 590, 14, 40, 8, 16, ["#8a6a4a", "#a0522d", "#d8c69c", "#5a5a60"], "stroke #222 stroke-width 1"))
    s.draw(litter(rnd, 40, 10, 490, 650, 595, ["#6a4a2a", "#c8b088", "#3a3a3a", "#a08060"]))
    s.lie(16, 500, 650, 582)
    s.front(basket(rnd, 20, 594, 86, 34, ["#b08a5a", "#c8a878", "#8a5a7a", "#e8d8b0"]))
    s.front(sack(566, 596, 74, 76))
    return s


def library():
    s = Scene(2, light(600, 270, (1.0, 0.9, 0.72), side=0.3, bright=0.92, tint=0.24))
    rnd = s.rnd
    s.draw("fill #3a2418 stroke none rectangle 0,0 800,600")
    cases = ((0, 220), (220, 440), (440, 660), (660, 800))
    for sx0, sx1 in cases:
        s.draw("fill #5a361c stroke #24140a stroke-width 4 rectangle %d,20 %d,470" % (sx0 + 4, sx1 - 4))
        for sy in range(110, 470, 90):
            # Each shelf has a gap or two, where something else stands.
            x = sx0 + 14
            while x < sx1 - 20:
                run = rnd.randint(40, 110)
                s.draw(books(rnd, x, min(sx1 - 14, x + run), sy, 40, 72, (0, 2), 0.15))
                x += run + rnd.randint(10, 46)
            s.draw("fill #7a4a22 stroke #24140a stroke-width 2 rectangle %d,%d %d,%d" % (sx0 + 8, sy, sx1 - 8, sy + 10))
            s.stand(sx0 + 12, sx1 - 12, sy)
    # things in front on the shelves: stacks, a globe, vases, candlesticks
    s.front(book_stack(rnd, 24, 200, 4, 40, 56))
    s.front(gc("fill #3a6a8a stroke #1a2a3a stroke-width 2 circle 160,258 160,232",
               "fill none stroke #c8a040 stroke-width 3 ellipse 160,258 30,30 100,260",
               "fill #4a8a4a stroke none ellipse 152,250 9,12 0,360 ellipse 170,266 7,6 0,360",
               "fill #8a6a2a stroke #3a2010 stroke-width 2 polygon 148,288 172,288 166,280 154,280"))
    s.front(gc("fill #2f5f5f stroke #102020 stroke-width 2 path 'M 280,380 C 266,360 270,340 284,332 L 284,322 L 300,322 L 300,332 C 314,340 318,360 304,380 Z'",
               "fill none stroke #c8a040 stroke-width 2 line 274,356 310,356"))
    s.front(book_stack(rnd, 330, 110, 3, 44, 60))
    s.front(gc("fill #d8d0c0 stroke #5a5040 stroke-width 2 rectangle 512,182 542,200 ellipse 527,150 12,15 0,360",
               "fill #d8d0c0 stroke #5a5040 stroke-width 2 path 'M 510,182 C 510,166 544,166 544,182 Z'",
               "fill #8a3a2a stroke #3a1a10 stroke-width 2 path 'M 560,200 C 550,180 552,160 566,154 L 566,146 L 578,146 L 578,154 C 592,160 594,180 584,200 Z'"))
    s.front(book_stack(rnd, 470, 380, 4, 46, 64))
    # the ladder leans on the middle case
    lad = ["stroke #8a5a2a stroke-width 8 line 380,40 424,480 line 430,40 474,480"]
    for y in range(70, 470, 45):
        t = (y - 40) / 440.0
        lad.append("stroke #8a5a2a stroke-width 6 line %d,%d %d,%d" % (380 + 44 * t, y, 430 + 44 * t, y))
    s.front(gc(*lad))
    # floor and rug
    s.draw("fill #6a4226 stroke none rectangle 0,470 800,600")
    for x in range(0, 800, 60):
        s.draw("stroke #4a2a16 stroke-width 2 line %d,470 %d,600" % (x, x - 30))
    s.draw("fill #8c2a2a stroke #e2b454 stroke-width 4 polygon 140,500 620,500 680,590 80,590",
           "fill none stroke #e2b454 stroke-width 2 polygon 170,512 590,512 640,578 120,578")
    for k in range(9):
        x = 200 + k * 45
        s.draw("fill #c8a040 stroke none polygon %d,545 %d,530 %d,545 %d,560" % (x - 12, x, x + 12, x))
    s.draw(litter(rnd, 30, 20, 480, 650, 595, ["#efe4c8", "#c8b088", "#4a2a16", "#8a6a2a"], 4, 10))
    s.lie(16, 492, 650, 584)
    # armchair, side table with a stack of books, and the lamp
    s.front(gc("fill #2a4a3a stroke #10201a stroke-width 3 roundrectangle 40,380 200,520 20,20",
               "fill #325a46 stroke #10201a stroke-width 3 roundrectangle 20,430 70,540 14,14 roundrectangle 170,430 220,540 14,14",
               "fill none stroke #1a3a2a stroke-width 2 line 70,470 170,470 line 70,500 170,500"))
    s.front(gc("fill #6a3a1e stroke #2a1408 stroke-width 3 ellipse 330,500 50,12 0,360",
               "fill #5a2e16 stroke #2a1408 stroke-width 3 rectangle 322,500 338,580 polygon 300,580 360,580 350,572 310,572"),
            book_stack(rnd, 300, 492, 3, 40, 56))
    s.front(gc("stroke #2a1a0a stroke-width 6 line 600,300 600,520",
               "fill #d8b050 stroke #5a3a10 stroke-width 3 polygon 560,300 640,300 620,250 580,250 ellipse 600,525 40,10 0,360"))
    s.draw("fill rgba(255,230,150,0.2) stroke none polygon 560,300 640,300 720,480 480,480")
    return s


def garden():
    s = Scene(3, light(150, 30, (1.0, 0.98, 0.9), side=0.2, bright=1.02, tint=0.14))
    rnd = s.rnd
    s.draw("fill #8cc4ec stroke none rectangle 0,0 800,600")
    s.draw("fill #f8f4e0 stroke none ellipse 160,80 70,26 0,360 ellipse 210,70 50,30 0,360 ellipse 560,110 90,28 0,360 ellipse 620,95 50,26 0,360")
    s.draw("fill #5a8a4a stroke none path 'M 0,260 C 120,200 260,240 400,220 C 560,200 680,230 800,210 L 800,600 L 0,600 Z'")
    s.draw("fill #6aa04a stroke none path 'M 0,330 C 200,300 400,340 800,310 L 800,600 L 0,600 Z'")
    for x in range(0, 800, 34):
        s.draw("fill #f2ead8 stroke #8a7a60 stroke-width 2 polygon %d,300 %d,280 %d,300 %d,380 %d,380" % (x, x + 11, x + 22, x + 22, x))
    s.draw("fill #f2ead8 stroke #8a7a60 stroke-width 2 rectangle 0,310 800,320 rectangle 0,350 800,360")
    # the apple tree
    s.draw("fill #6a4a2a stroke #3a2410 stroke-width 3 polygon 90,520 130,520 122,250 100,250")
    for cx, cy, r in ((110, 200, 90), (50, 240, 60), (170, 250, 64), (110, 130, 60)):
        s.draw("fill #3f7a35 stroke #24501a stroke-width 3 circle %d,%d %d,%d" % (cx, cy, cx + r, cy))
    s.draw(gc(leaves(rnd, 110, 210, 150, 110, 420, ["#4a8a3a", "#357028", "#5a9a44", "#2f6a26"], (8, 4), "#24501a")))
    for _ in range(30):
        x, y = rnd.randint(30, 200), rnd.randint(120, 300)
        s.draw("fill #d42a20 stroke #6a1008 stroke-width 1 circle %d,%d %d,%d" % (x, y, x + 5, y))
    tree = ("apple_red", "butterfly", "balloon", "leaf", "feather")
    s.lie(30, 150, 200, 290, tree)
    for cx, cy in ((70, 250), (160, 170)):
        s.front(gc(leaves(rnd, cx, cy, 34, 24, 70, ["#4a8a3a", "#357028", "#5a9a44", "#2f6a26"], (8, 4), "#24501a")))
    # things leant against the fence
    s.stand(4, 656, 384)
    # the path
    s.draw("fill #d8c08a stroke none path 'M 300,600 C 340,500 420,430 460,380 L 520,380 C 500,440 480,520 520,600 Z'")
    for _ in range(40):
        x, y = rnd.randint(330, 510), rnd.randint(390, 590)
        s.draw("fill #b8a070 stroke none ellipse %d,%d %d,%d 0,360" % (x, y, rnd.randint(5, 12), rnd.randint(3, 6)))
    # lawn: flowers and grass
    for _ in range(160):
        x, y = rnd.randint(0, 800), rnd.randint(380, 600)
        c = rnd.choice(["#f070b0", "#ffd040", "#f2f0e0", "#a050d0", "#f08a30"])
        s.draw("fill %s stroke none circle %d,%d %d,%d" % (c, x, y, x + rnd.randint(3, 6), y))
    for _ in range(140):
        x, y = rnd.randint(0, 800), rnd.randint(340, 600)
        s.draw("stroke #3a7a2a stroke-width 2 line %d,%d %d,%d" % (x, y, x + rnd.randint(-6, 6), y - rnd.randint(8, 16)))
    s.lie(14, 392, 650, 584)
    # hedges and flower clumps in front
    green = ["#2f6a2a", "#3a7a30", "#24561f", "#448a38"]
    s.front(bush(rnd, 210, 410, 88, 44, "#24561f", green))
    s.front(bush(rnd, 600, 400, 76, 40, "#24561f", green))
    for cx, cy, rx, ry, flower in ((300, 560, 60, 30, "#f070b0"), (600, 560, 56, 28, "#ffd040"), (110, 470, 44, 24, "#a050d0")):
        s.front(gc(bush(rnd, cx, cy, rx, ry, "#2f6a2a", green, (7, 3)),
                   leaves(rnd, cx, cy - ry * 0.3, rx * 0.8, ry * 0.6, int(rx / 2), [flower, "#fbf6e8"], (4, 4), "#6a2a4a")))
    # wheelbarrow and pots
    s.front(gc("fill #8a3a2a stroke #2a1008 stroke-width 3 polygon 440,470 580,470 560,520 460,520",
               "fill #333 stroke #111 stroke-width 2 circle 480,535 480,520 stroke #5a3a1a stroke-width 5 line 580,470 640,450"),
            leaves(rnd, 510, 466, 60, 10, 30, ["#4a8a3a", "#357028"], (7, 3)))
    s.front(pot(rnd, 230, 540, 56, 54, "#c0703a", ["#4a8a3a", "#5a9a44", "#357028"]))
    s.front(pot(rnd, 20, 580, 44, 40, "#a85a2a"))
    return s


def attic():
    s = Scene(4, light(400, 170, (1.0, 0.95, 0.85), side=0.3, bright=0.9, tint=0.24))
    rnd = s.rnd
    s.draw("fill #4a3422 stroke none rectangle 0,0 800,600")
    s.draw("fill #6a4a2e stroke none polygon 0,600 0,260 400,40 800,260 800,600")
    for i in range(0, 12):
        x = i * 70
        s.draw("stroke #3a2414 stroke-width 3 line %d,600 %d,%d" % (x, x, 260 - (220 * (1 - abs(x - 400) / 400.0))))
    s.draw(litter(rnd, 60, 10, 120, 650, 440, ["#5a3e26", "#7a5a3a", "#4a3020"], 6, 16))
    s.draw("stroke #2a180a stroke-width 18 line 0,260 400,40 line 400,40 800,260 line 0,330 800,330")
    s.stand(0, 660, 321, ["#3a2414", "#5a4a3a", "#8a6a4a", "#c8b898"])
    s.draw("fill #9ab8d8 stroke #3a2414 stroke-width 10 circle 400,170 400,110 stroke-width 5 line 340,170 460,170 line 400,110 400,230")
    s.draw("fill rgba(255,240,200,0.18) stroke none polygon 360,200 440,200 620,600 200,600")
    s.draw("fill #5a3a20 stroke none rectangle 0,450 800,600")
    for y in range(450, 600, 22):
        s.draw("stroke #3a2414 stroke-width 2 line 0,%d 800,%d" % (y, y))
    # boxes at the back
    for x0, y0, x1, y1 in ((150, 390, 260, 450), (60, 280, 150, 350), (560, 360, 650, 450), (500, 400, 570, 450)):
        s.draw(crate(x0, y0, x1, y1, "#b08a5a"))
        s.stand(x0 + 6, x1 - 6, y0, ["#5a4a3a", "#8a6a4a", "#c8b898"])
    s.draw("fill #8a5a2a stroke #3a2010 stroke-width 3 ellipse 250,380 50,20 0,360 stroke-width 6 path 'M 200,470 C 240,500 280,500 320,470'")
    s.draw(rects(rnd, 24, 0, 470, 650, 595, 10, 40, 6, 14, ["#8a6a4a", "#a0806a", "#5a4a3a", "#c8b898"], "stroke #222 stroke-width 1"))
    s.draw(litter(rnd, 40, 10, 460, 650, 595, ["#3a2414", "#8a6a4a", "#c8b898"], 3, 8))
    s.lie(14, 470, 650, 584)
    # in front: a box, the trunk, the sheet over a chair, a rolled rug, a stack of books
    s.front(crate(30, 350, 170, 470, "#b89060"))
    s.stand(36, 164, 350)
    s.front(gc("fill #6a2a1a stroke #2a1008 stroke-width 4 roundrectangle 300,450 480,550 12,12",
               "fill #e2b454 stroke #5a3a10 stroke-width 1 rectangle 300,480 480,488 rectangle 380,490 400,515"))
    s.stand(306, 474, 450)
    s.front(gc("fill #f2ead8 stroke #8a8070 stroke-width 3 path 'M 500,470 C 500,360 590,350 590,420 C 610,430 620,470 620,510 L 500,510 Z'",
               "fill none stroke #c8c0a8 stroke-width 2 path 'M 530,400 C 540,440 530,470 540,505' path 'M 575,420 C 580,450 590,480 600,505'"))
    s.front(gc("fill #5a6a8a stroke #202a3a stroke-width 3 roundrectangle 40,540 250,576 16,16",
               "fill none stroke #c8a040 stroke-width 2 line 80,540 80,576 line 210,540 210,576",
               "fill #3a4a6a stroke #202a3a stroke-width 2 ellipse 246,558 10,18 0,360"))
    s.front(book_stack(rnd, 560, 590, 4, 46, 70))
    s.draw("fill none stroke rgba(240,240,240,0.5) stroke-width 1 line 0,0 90,60 line 0,0 60,90 line 0,0 100,20 path 'M 30,20 Q 40,40 20,30' path 'M 60,40 Q 70,60 40,60'")
    return s


def harbor():
    s = Scene(5, light(600, 150, (1.0, 0.9, 0.75), side=0.28, bright=1.0, tint=0.18))
    rnd = s.rnd
    s.draw("fill #f0c890 stroke none rectangle 0,0 800,600")
    s.draw("fill #f8dca8 stroke none rectangle 0,0 800,120")
    s.draw("fill #fff0c0 stroke none circle 600,150 600,110")
    s.draw("fill #3a6a9a stroke none rectangle 0,230 800,600")
    for _ in range(90):
        x, y = rnd.randint(0, 800), rnd.randint(240, 380)
        s.draw("stroke rgba(255,255,255,0.35) stroke-width 2 line %d,%d %d,%d" % (x, y, x + rnd.randint(10, 30), y))
    s.draw("fill #7a8a6a stroke none path 'M 0,230 C 100,180 200,200 300,230 Z' fill #6a7a5a path 'M 440,230 C 540,170 660,190 800,200 L 800,230 Z'")
    s.draw("fill #f2f0e0 stroke #5a2a1a stroke-width 2 polygon 560,200 580,200 576,130 564,130 fill #c0302a rectangle 562,150 578,160 rectangle 561,175 579,185")
    for bx, by, c in ((60, 300, "#8c2a2a"), (330, 276, "#2a4a7a")):
        s.draw("stroke #5a3a1a stroke-width 4 line %d,%d %d,%d fill #f2ead8 stroke #8a8070 stroke-width 2 polygon %d,%d %d,%d %d,%d" % (bx + 80, by, bx + 80, by - 110, bx + 84, by - 106, bx + 84, by - 6, bx + 150, by - 10))
        s.stand(bx + 20, bx + 140, by, ["#c8a060", "#6a4020", "#f2ead8", "#3a3a40"])
        s.front(gc("fill %s stroke #1a0f05 stroke-width 3 polygon %d,%d %d,%d %d,%d %d,%d" % (c, bx - 4, by - 8, bx + 164, by - 8, bx + 140, by + 36, bx + 20, by + 36),
                   "fill none stroke #f2ead8 stroke-width 2 line %d,%d %d,%d" % (bx + 4, by, bx + 156, by)))
    for _ in range(5):
        x, y = rnd.randint(100, 600), rnd.randint(40, 180)
        s.draw("fill none stroke #2a2a2a stroke-width 2 path 'M %d,%d Q %d,%d %d,%d Q %d,%d %d,%d'" % (x - 12, y, x - 6, y - 8, x, y, x + 6, y - 8, x + 12, y))
    # the pier
    s.draw("fill #8a5a2a stroke #3a2010 stroke-width 2 polygon 0,380 800,360 800,600 0,600")
    for x in range(0, 800, 40):
        s.draw("stroke #5a3414 stroke-width 2 line %d,%d %d,600" % (x, 380 - x * 0.025, x - 40))
    s.draw(litter(rnd, 50, 10, 390, 650, 595, ["#6a4020", "#a07040", "#c8a060", "#4a3018"], 3, 9))
    # buoys, a pair of oars and a bucket on the boards
    for bx, by in ((280, 420), (360, 470), (620, 470)):
        s.draw("fill #e0402a stroke #3a1008 stroke-width 2 ellipse %d,%d 12,16 0,360 fill #f2ead8 stroke none rectangle %d,%d %d,%d" % (bx, by, bx - 11, by - 3, bx + 11, by + 3))
    s.draw("stroke #c8a060 stroke-width 5 line 250,580 380,520 line 262,590 392,532 fill #c8a060 stroke #5a3a10 stroke-width 2 ellipse 384,522 16,6 -25,335 ellipse 396,534 16,6 -25,335",
           "fill #6a7a8a stroke #1a2a3a stroke-width 2 polygon 120,420 150,420 146,450 124,450 fill none stroke #1a2a3a stroke-width 2 path 'M 122,420 C 124,404 146,404 148,420'")
    # nets spread on the boards
    for i in range(0, 18):
        s.draw("stroke rgba(60,50,30,0.8) stroke-width 1 line %d,500 %d,590 line 20,%d 360,%d" % (20 + i * 20, 40 + i * 20, 500 + i * 5, 516 + i * 4))
    s.lie(14, 400, 650, 584)
    for px in (40, 300, 590):
        s.front(gc("fill #5a3414 stroke #2a1a0a stroke-width 3 rectangle %d,330 %d,400 ellipse %d,330 12,5 0,360" % (px, px + 24, px + 12),
                   "fill none stroke #c8a060 stroke-width 4 line %d,352 %d,352" % (px, px + 24)))
    # crates, barrels, lobster pots and rope
    for x0, y0 in ((420, 400), (480, 420)):
        s.front(crate(x0, y0, x0 + 60, y0 + 60))
        s.stand(x0 + 6, x0 + 54, y0)
    s.front(crate(450, 360, 510, 420, "#a88050"))
    s.stand(456, 504, 360)
    for x0, yb, h in ((150, 500, 70), (200, 520, 64)):
        s.front(barrel(x0, yb, 50, h))
        s.stand(x0 + 8, x0 + 42, yb - h)
    s.front(gc("fill none stroke #c8a060 stroke-width 6 ellipse 560,548 44,16 0,360 ellipse 560,538 32,12 0,360 ellipse 560,530 18,7 0,360"))
    s.front(gc("fill rgba(120,90,50,0.9) stroke #3a2010 stroke-width 3 path 'M 40,590 L 40,540 C 40,510 120,510 120,540 L 120,590 Z'",
               "fill none stroke #3a2010 stroke-width 1 line 60,520 60,590 line 80,514 80,590 line 100,520 100,590 line 40,560 120,560"))
    return s


def workshop():
    s = Scene(6, light(330, 0, (1.0, 0.96, 0.88), side=0.22, bright=0.98, tint=0.2))
    rnd = s.rnd
    s.draw("fill #7a5a3a stroke none rectangle 0,0 800,600")
    for x in range(0, 800, 50):
        s.draw("fill %s stroke #4a3018 stroke-width 2 rectangle %d,0 %d,420" % (rnd.choice(["#8a6240", "#7e5a3a", "#94694a"]), x, x + 50))
    # pegboard with hanging tools
    s.draw("fill #c8a878 stroke #5a3a1a stroke-width 4 rectangle 40,40 420,260")
    for x in range(55, 420, 20):
        for y in range(55, 260, 20):
            s.draw("fill #5a3a1a stroke none circle %d,%d %d,%d" % (x, y, x + 2, y))
    s.draw("fill #5a5a60 stroke #222 stroke-width 2 rectangle 70,70 90,200 rectangle 60,60 100,80 rectangle 130,80 220,100 rectangle 180,100 192,210",
           "fill #8a3a2a stroke #222 stroke-width 2 roundrectangle 260,70 280,200 6,6 fill #aaa rectangle 266,200 274,240 fill none stroke #444 stroke-width 6 circle 350,140 350,100",
           "fill none stroke #3a3a40 stroke-width 4 path 'M 110,220 C 110,240 150,240 150,220' line 400,60 400,220 line 392,70 408,70")
    s.lie(50, 60, 410, 240)
    # shelves of tins
    for sy in (120, 230):
        s.draw("fill #5a3a1a stroke #2a1a0a stroke-width 2 rectangle 440,%d 660,%d" % (sy, sy + 10))
        s.draw(jars(rnd, 446, 654, sy, ["#6a5a4a", "#7a7a80", "#8a6a3a"], 12, 20, 14, 26, (1, 4)))
        s.stand(446, 654, sy)
        x, cmds = 450 + rnd.randint(0, 12), []
        while x < 630:
            w, h = rnd.randint(20, 32), rnd.randint(24, 44)
            cmds.append("fill %s stroke #222 stroke-width 2 rectangle %d,%d %d,%d" % (rnd.choice(["#aa3322", "#3355aa", "#ccaa33", "#559944", "#888888", "#dddddd"]), x, sy - h, x + w, sy))
            cmds.append("fill #efe6cc stroke none rectangle %d,%d %d,%d" % (x + 3, sy - h * 0.6, x + w - 3, sy - h * 0.35))
            x += w + rnd.randint(14, 34)
        s.front(gc(*cmds))
    # the bench: top, legs, what stands on it
    s.draw("fill #a0703a stroke #3a2010 stroke-width 3 rectangle 0,320 800,350 rectangle 30,350 60,600 rectangle 600,350 630,600")
    s.draw(litter(rnd, 30, 10, 300, 650, 322, ["#c8a070", "#e8d8b8", "#5a3a1a"], 3, 10))
    s.stand(8, 652, 320)
    s.front(gc("fill #4a4a50 stroke #111 stroke-width 3 rectangle 300,280 400,320 rectangle 330,250 370,280",
               "fill none stroke #222 stroke-width 5 line 400,300 440,300", "fill #666 stroke #111 stroke-width 2 circle 444,300 444,294"))
    s.front(gc("fill #aa3322 stroke #3a1008 stroke-width 3 rectangle 90,276 190,320",
               "fill #8a2a1a stroke #3a1008 stroke-width 2 rectangle 86,270 194,282",
               "fill none stroke #2a1a0a stroke-width 4 path 'M 120,270 L 120,258 L 160,258 L 160,270'"))
    s.front(jar(500, 320, 34, 40, "#7a7a80", "#4a4a50", "#c8c0a8"),
            "stroke #8a5a2a stroke-width 4 line 508,282 500,252 line 516,282 516,246 line 524,282 532,254")
    # under the bench: shavings, offcuts, a wheel and a pile of planks
    s.draw("fill #6a4a2a stroke none rectangle 0,420 800,600")
    s.draw(rects(rnd, 40, 0, 420, 650, 600, 6, 40, 4, 12, ["#c8a878", "#a08060", "#e8d8b8", "#8a6a4a"], "stroke none"))
    for _ in range(26):
        x, y = rnd.randint(70, 640), rnd.randint(440, 590)
        s.draw("fill #c8a070 stroke #5a3a1a stroke-width 2 polygon %d,%d %d,%d %d,%d %d,%d" % (x, y, x + rnd.randint(20, 60), y + rnd.randint(-6, 6), x + rnd.randint(20, 60), y + 12, x, y + 10))
    s.draw(litter(rnd, 60, 70, 430, 650, 595, ["#e8d0a0", "#c8a070", "#f2e2c0"], 3, 7))
    s.lie(70, 440, 650, 584)
    s.front(gc("fill none stroke #3a2010 stroke-width 10 circle 300,500 300,440",
               "stroke #3a2010 stroke-width 5 line 300,440 300,560 line 240,500 360,500 line 258,458 342,542 line 342,458 258,542",
               "fill #5a3a1a stroke #2a1008 stroke-width 2 circle 300,500 300,488"))
    planks = []
    for k in range(4):
        y = 590 - k * 14
        planks.append("fill %s stroke #5a3a1a stroke-width 2 rectangle %d,%d %d,%d" % (rnd.choice(["#c8a070", "#b08a5a", "#d8b080"]), 470 + k * 8, y - 12, 646 - k * 6, y))
    s.front(gc(*planks))
    return s


def bedroom():
    s = Scene(7, light(600, 300, (1.0, 0.86, 0.62), side=0.32, bright=0.9, tint=0.22))
    rnd = s.rnd
    s.draw("fill #5a6a9a stroke none rectangle 0,0 800,420")
    for x in range(0, 800, 40):
        s.draw("fill #6a7aaa stroke none rectangle %d,0 %d,420" % (x, x + 16))
        for y in range(20, 420, 60):
            s.draw("fill #e2c46a stroke none circle %d,%d %d,%d" % (x + 28, y, x + 31, y))
    s.draw("fill #4a2e1e stroke none rectangle 0,420 800,600")
    for y in range(420, 600, 24):
        s.draw("stroke #2e1a10 stroke-width 2 line 0,%d 800,%d" % (y, y))
    # the window with the night outside, and its curtains
    s.draw("fill #101a40 stroke #f2ead8 stroke-width 10 rectangle 470,50 640,220 fill #fbf1d4 stroke none circle 590,100 590,82",
           "stroke #f2ead8 stroke-width 5 line 555,50 555,220 line 470,135 640,135")
    for _ in range(14):
        x, y = rnd.randint(480, 630), rnd.randint(60, 210)
        s.draw("fill #fbf1d4 stroke none circle %d,%d %d,%d" % (x, y, x + 1, y))
    s.draw("fill #a02a3a stroke #5a1018 stroke-width 3 polygon 450,36 490,36 480,260 446,260 polygon 660,36 620,36 630,260 664,260")
    # a wall shelf with toys
    s.draw("fill #6a3a1e stroke #2a1408 stroke-width 2 rectangle 150,150 330,160")
    s.stand(156, 324, 150)
    s.front(gc("fill #c8a040 stroke #5a3a10 stroke-width 2 rectangle 170,126 200,150 fill #3a5aa0 rectangle 204,118 226,150",
               "fill #8c2a2a stroke #3a1008 stroke-width 2 polygon 280,150 300,150 296,120 284,120 fill #f2ead8 circle 290,112 290,104"))
    # the bed
    s.draw("fill #6a3a1e stroke #2a1408 stroke-width 4 rectangle 30,200 70,560 rectangle 350,300 380,560")
    s.draw("fill #f2ead8 stroke #8a8070 stroke-width 3 roundrectangle 50,380 370,500 16,16")
    s.draw("fill #3a5aa0 stroke #1a2a5a stroke-width 3 polygon 140,370 370,370 380,520 130,520")
    for i in range(7):
        s.draw("stroke #e2c46a stroke-width 3 line %d,372 %d,518" % (160 + i * 32, 154 + i * 34))
    for i in range(5):
        s.draw("stroke #2a4a80 stroke-width 2 line 136,%d 374,%d" % (396 + i * 26, 396 + i * 26))
    s.lie(150, 390, 360, 500)
    s.front(cushion(60, 330, 150, 392, "#fbf6e8", "#8a8070"))
    s.front(cushion(96, 350, 176, 400, "#dfe6f2", "#6a7090"))
    s.front(gc("fill #4a6ab0 stroke #1a2a5a stroke-width 3 path 'M 130,520 C 200,500 300,540 384,512 L 392,548 C 300,572 200,540 126,556 Z'"))
    # wardrobe, nightstand and lamp
    s.draw("fill #7a4a2a stroke #2a1408 stroke-width 4 rectangle 390,180 460,470 fill #e2b454 circle 446,320 446,316")
    s.draw("fill #7a4a2a stroke #2a1408 stroke-width 3 rectangle 520,380 640,470 line 520,420 640,420 fill #e2b454 circle 580,400 580,397 circle 580,445 580,442")
    s.stand(524, 636, 380, ["#f2ead8", "#3a5aa0", "#8c2a2a", "#e2c46a"])
    s.front(gc("fill #e8c060 stroke #6a4a10 stroke-width 3 polygon 570,330 630,330 614,290 586,290",
               "stroke #3a2010 stroke-width 5 line 600,330 600,380 fill #3a2010 ellipse 600,380 16,4 0,360"))
    s.draw("fill rgba(255,220,140,0.16) stroke none polygon 560,330 640,330 700,600 440,600")
    # rug, toy box and clothes on the floor
    s.draw("fill #8c2a2a stroke #e2b454 stroke-width 4 ellipse 320,560 180,30 0,360")
    s.draw(rects(rnd, 12, 400, 480, 640, 590, 14, 40, 8, 18, ["#f2ead8", "#a02a3a", "#3a5aa0", "#e2c46a"], "stroke #222 stroke-width 1"))
    s.draw(litter(rnd, 30, 10, 480, 650, 595, ["#2e1a10", "#6a4a3a", "#e2c46a"], 3, 8))
    s.lie(16, 500, 650, 584)
    s.front(gc("fill #3a7a5a stroke #1a3a2a stroke-width 3 rectangle 420,500 540,580",
               "fill #e2c46a stroke none rectangle 420,516 540,524",
               "fill #4a8a6a stroke #1a3a2a stroke-width 2 polygon 416,500 544,500 536,488 424,488"))
    s.front(gc("fill #d8d0e8 stroke #6a6080 stroke-width 2 path 'M 16,596 C 20,560 60,540 90,556 C 110,566 130,560 150,570 L 156,596 Z'",
               "fill none stroke #8a80a0 stroke-width 2 path 'M 40,570 C 60,566 80,580 100,574'"))
    return s


def market():
    s = Scene(8, light(300, 0, (1.0, 0.98, 0.92), side=0.18, bright=1.0, tint=0.15))
    rnd = s.rnd
    s.draw("fill #a8c8e8 stroke none rectangle 0,0 800,600")
    for x in range(-20, 800, 110):
        top = rnd.randint(40, 110)
        c = rnd.choice(["#d8b890", "#c89a70", "#e0c8a0", "#b88a68"])
        s.draw("fill %s stroke #5a3a1a stroke-width 3 rectangle %d,%d %d,320 fill #8a3a2a polygon %d,%d %d,%d %d,%d" % (c, x, top, x + 110, x - 6, top, x + 55, top - 50, x + 116, top))
        for wy in range(top + 20, 300, 60):
            s.draw("fill #4a5a7a stroke #3a2a1a stroke-width 2 rectangle %d,%d %d,%d rectangle %d,%d %d,%d" % (x + 15, wy, x + 40, wy + 34, x + 65, wy, x + 90, wy + 34))
    s.draw("fill #8a8070 stroke none rectangle 0,320 800,600")
    for y in range(320, 600, 18):
        off = (y // 18) % 2 * 14
        for x in range(-off, 800, 28):
            s.draw("fill %s stroke #5a5448 stroke-width 1 roundrectangle %d,%d %d,%d 5,5" % (rnd.choice(["#a09888", "#988e7e", "#aaa292"]), x, y, x + 26, y + 16))
    s.draw(litter(rnd, 40, 10, 480, 650, 595, ["#6a5a3a", "#c8a060", "#3f9a35", "#d42a20"], 3, 8))
    s.lie(14, 496, 650, 584)
    # three stalls with awnings, counters and baskets of produce
    for sx, c1, c2 in ((12, "#c0302a", "#f2ead8"), (230, "#2a6a3a", "#f2ead8"), (448, "#2a4a8a", "#f0d060")):
        for i in range(7):
            s.draw("fill %s stroke #3a2010 stroke-width 2 polygon %d,220 %d,220 %d,270 %d,270" % (c1 if i % 2 else c2, sx + i * 28, sx + i * 28 + 28, sx + i * 28 + 31, sx + i * 28 - 3))
        s.draw("stroke #5a3414 stroke-width 8 line %d,270 %d,460 line %d,270 %d,460" % (sx + 6, sx + 6, sx + 190, sx + 190))
        # crates stacked behind the counter
        s.draw(crate(sx + 20, 300, sx + 90, 350, "#b89a6a"), crate(sx + 110, 310, sx + 176, 350, "#a88a5a"))
        s.draw("fill #a0703a stroke #3a2010 stroke-width 3 rectangle %d,380 %d,470" % (sx - 4, sx + 200))
        s.draw("fill none stroke #6a4a20 stroke-width 1 line %d,405 %d,405 line %d,430 %d,430 line %d,455 %d,455" % (sx, sx + 196, sx, sx + 196, sx, sx + 196))
        s.stand(sx, sx + 196, 380, ["#8a5a2a", "#c8a060", "#e8d8b0", "#6a8a3a", "#b05a3a"])
        s.stand(sx + 24, sx + 86, 300)
        baskets = []
        for bx in range(sx + 6 + rnd.randint(0, 20), sx + 170, 70):
            baskets.append(basket(rnd, bx, 384, 46, 30, [rnd.choice(["#f08a20", "#ffd040", "#7a3aa0", "#c05a8a", "#e8d8b0"])]))
        s.front(*baskets)
    # crates and sacks on the cobbles
    s.front(crate(200, 500, 270, 570, "#b08a5a"))
    s.stand(206, 264, 500)
    s.front(sack(40, 590, 64, 64, "#c8b080"), sack(96, 594, 56, 52, "#b8a070"))
    s.front(basket(rnd, 520, 592, 80, 36, ["#7cc23a", "#3f9a35", "#ffd040"]))
    return s


def garden_dusk():
    """The pond at the bottom of the garden after sunset: a wall with ivy, a
    greenhouse, reeds, a bench and the first lanterns."""
    s = Scene(9, light(470, 300, (1.0, 0.86, 0.62), side=0.28, bright=0.74, tint=0.3, sat=0.75))
    rnd = s.rnd
    s.draw("fill #1c2450 stroke none rectangle 0,0 800,600")
    for k, c in enumerate(["#22305e", "#2e3a6a", "#403e70", "#5a4670", "#7a5068", "#9a6060"]):
        s.draw("fill %s stroke none rectangle 0,%d 800,%d" % (c, 40 + k * 26, 66 + k * 26))
    s.draw("fill #f6f0d8 stroke none circle 560,80 560,58 fill #1c2450 circle 570,74 570,56")
    for _ in range(40):
        x, y = rnd.randint(0, 800), rnd.randint(0, 120)
        s.draw("fill #f6f0d8 stroke none circle %d,%d %d,%d" % (x, y, x + 1, y))
    # trees against the sky
    s.draw(gc(leaves(rnd, 660, 140, 140, 60, 260, ["#1a2a2a", "#203030", "#16241f"], (10, 5), "#101a18")))
    # the greenhouse on the left
    s.draw("fill #4a6a78 stroke #c8d0c8 stroke-width 3 polygon 20,300 20,170 110,110 200,170 200,300")
    for x in range(40, 200, 30):
        s.draw("stroke #c8d0c8 stroke-width 2 line %d,300 %d,%d" % (x, x, 170 - 60 * (1 - abs(x - 110) / 90.0)))
    s.draw("stroke #c8d0c8 stroke-width 2 line 20,230 200,230")
    s.draw(gc(leaves(rnd, 110, 260, 80, 36, 120, ["#2a5a3a", "#3a6a44", "#1f4a30"], (6, 3), "#123020")))
    # the brick wall with its gate
    s.draw("fill #6a4a48 stroke none rectangle 200,190 800,330")
    for y in range(190, 330, 14):
        off = ((y - 190) // 14) % 2 * 14
        for x in range(200 - off, 800, 28):
            s.draw("fill %s stroke #3a2a2a stroke-width 1 rectangle %d,%d %d,%d" % (rnd.choice(["#7a5450", "#6e4a46", "#845a54"]), x, y, x + 28, y + 14))
    s.draw("fill #5a5a60 stroke #2a2a30 stroke-width 2 rectangle 196,180 800,192")
    s.stand(200, 660, 180, ["#5a5a60", "#3a5a3a", "#7a7a70"])
    s.draw("fill #20283a stroke #3a2a2a stroke-width 4 path 'M 380,330 L 380,250 C 380,214 460,214 460,250 L 460,330 Z'",
           "fill none stroke #8a7a60 stroke-width 3 line 390,250 390,330 line 420,224 420,330 line 450,250 450,330 line 382,280 458,280")
    # lawn
    s.draw("fill #2e4a34 stroke none rectangle 0,300 800,600")
    for _ in range(200):
        x, y = rnd.randint(0, 800), rnd.randint(310, 600)
        s.draw("stroke #3a5a3e stroke-width 2 line %d,%d %d,%d" % (x, y, x + rnd.randint(-5, 5), y - rnd.randint(6, 14)))
    for _ in range(90):
        x, y = rnd.randint(0, 800), rnd.randint(330, 600)
        s.draw("fill %s stroke none circle %d,%d %d,%d" % (rnd.choice(["#c8a0c8", "#e8e0c0", "#a0a0d8"]), x, y, x + rnd.randint(2, 4), y))
    # the pond, lily pads and stones
    s.draw("fill #5a6a5a stroke #2a342a stroke-width 3 ellipse 300,470 220,70 0,360",
           "fill #1e3450 stroke none ellipse 300,470 204,60 0,360",
           "fill rgba(255,240,200,0.2) stroke none ellipse 360,450 60,8 0,360")
    for _ in range(14):
        x, y = rnd.randint(140, 460), rnd.randint(440, 510)
        s.draw(ellipse(x, y, rnd.randint(10, 16), rnd.randint(5, 8), rnd.randint(-10, 10), "#3a6a3a", "#1a3a1a"))
    s.lie(120, 432, 480, 508, ("leaf", "balloon", "flower", "ball", "apple_red", "butterfly", "feather"))
    for _ in range(22):
        a = rnd.uniform(0, 2 * math.pi)
        x, y = 300 + 216 * math.cos(a), 470 + 68 * math.sin(a)
        s.draw(ellipse(x, y, rnd.randint(8, 14), rnd.randint(5, 8), rnd.randint(0, 90), "#7a7a70", "#3a3a34"))
    s.lie(14, 340, 650, 420)
    s.lie(14, 520, 650, 584)
    # lanterns on posts
    for lx, ly in ((470, 300), (110, 330)):
        s.draw("fill rgba(255,200,110,0.12) stroke none circle %d,%d %d,%d" % (lx, ly, lx + 90, ly),
               "fill rgba(255,200,110,0.16) stroke none circle %d,%d %d,%d" % (lx, ly, lx + 46, ly),
               "stroke #1a1a1a stroke-width 4 line %d,%d %d,%d" % (lx, ly + 12, lx, ly + 100),
               "fill #ffd070 stroke #2a1a0a stroke-width 2 rectangle %d,%d %d,%d" % (lx - 9, ly - 12, lx + 9, ly + 12))
    # in front: ivy on the wall, reeds, the bench, pots and a watering can
    ivy = ["#2a5a2a", "#356a30", "#1f4a22", "#447a38"]
    for cx, cy, rx, ry in ((260, 196, 50, 26), (560, 200, 60, 30)):
        s.front(gc(leaves(rnd, cx, cy, rx, ry, int(rx * ry / 9), ivy, (7, 4), "#102a10"),
                   leaves(rnd, cx + rx * 0.2, cy + ry * 1.4, rx * 0.35, ry * 0.9, 30, ivy, (6, 3), "#102a10")))
    for rx0 in (80, 470):
        reeds = []
        for k in range(16):
            x = rx0 + rnd.randint(0, 60)
            h = rnd.randint(50, 96)
            bend = rnd.randint(-14, 14)
            reeds.append("fill none stroke %s stroke-width 3 path 'M %d,%d Q %d,%d %d,%d'" % (rnd.choice(["#4a6a34", "#5a7a3a", "#3a5a2a"]), x, 500, x + bend // 2, 500 - h // 2, x + bend, 500 - h))
            if k % 3 == 0:
                reeds.append(ellipse(x + bend, 500 - h + 8, 3, 9, bend, "#5a3a1a", "#2a1a0a"))
        s.front(gc(*reeds))
    s.front(gc("fill #6a4a2a stroke #2a1a0a stroke-width 3 rectangle 500,372 640,382 rectangle 500,390 640,400 rectangle 500,346 640,356",
               "fill #5a3a1a stroke #2a1a0a stroke-width 3 rectangle 508,400 518,440 rectangle 622,400 632,440 rectangle 508,340 516,400 rectangle 624,340 632,400"))
    s.stand(504, 636, 372)
    s.front(pot(rnd, 560, 586, 54, 48, "#9a5a3a", ["#3a6a3a", "#4a7a44", "#c8a0c8"]))
    s.front(gc("fill #5a6a7a stroke #1a2a3a stroke-width 3 path 'M 20,590 L 26,548 L 78,548 L 84,590 Z'",
               "fill none stroke #1a2a3a stroke-width 5 path 'M 30,550 C 36,520 70,520 74,550' line 80,560 112,532",
               "fill #5a6a7a stroke #1a2a3a stroke-width 2 ellipse 114,530 8,4 -40,320"))
    return s


def attic_lamp():
    """The far corner of the attic by the light of an oil lamp: a dresser with
    its mirror, hat boxes, suitcases and a quilt chest."""
    s = Scene(10, light(470, 236, (1.0, 0.82, 0.55), side=0.35, bright=0.9, tint=0.22))
    rnd = s.rnd
    s.draw("fill #3a2616 stroke none rectangle 0,0 800,600")
    # back wall of planks and the slope of the roof
    for x in range(0, 800, 36):
        s.draw("fill %s stroke #24160c stroke-width 2 rectangle %d,60 %d,470" % (rnd.choice(["#5a3a22", "#52341e", "#604026"]), x, x + 36))
    s.draw("fill #2e1e10 stroke none polygon 0,0 800,0 800,60 0,200")
    for x in range(0, 800, 90):
        s.draw("stroke #1e1208 stroke-width 14 line %d,%d %d,0" % (x, 200 - x * 0.175, x + 40))
    s.draw("stroke #1e1208 stroke-width 16 line 0,200 800,60")
    s.draw(litter(rnd, 40, 10, 200, 650, 460, ["#6a4a2e", "#4a2e18", "#7a5a3a"], 6, 14))
    # a framed picture and a hanging coat
    s.draw("fill #8a6a3a stroke #3a2010 stroke-width 4 rectangle 60,200 150,270 fill #4a6a5a stroke none rectangle 68,208 142,262",
           "fill #2a3a2a stroke none polygon 68,262 100,230 120,246 142,226 142,262")
    s.draw("fill #3a3a5a stroke #1a1a2a stroke-width 3 path 'M 596,120 C 570,150 566,260 576,330 L 640,330 C 650,260 640,150 620,120 Z'")
    # the glow of the lamp
    for r, a in ((230, 0.08), (150, 0.1), (80, 0.14)):
        s.draw("fill rgba(255,190,90,%.2f) stroke none circle 470,236 %d,236" % (a, 470 + r))
    # floor
    s.draw("fill #4a3018 stroke none rectangle 0,470 800,600")
    for y in range(470, 600, 20):
        s.draw("stroke #2e1c0c stroke-width 2 line 0,%d 800,%d" % (y, y))
    s.draw(rects(rnd, 18, 0, 480, 650, 595, 10, 36, 6, 12, ["#8a6a4a", "#a0806a", "#5a4a3a", "#c8b898"], "stroke #222 stroke-width 1"))
    s.draw(litter(rnd, 40, 10, 478, 650, 595, ["#2e1c0c", "#8a6a4a", "#c8b898"], 3, 8))
    s.lie(14, 488, 650, 584)
    # the dresser with its mirror, the lamp on it
    s.draw("fill #6a3e1e stroke #2a1408 stroke-width 4 rectangle 340,270 600,470",
           "fill none stroke #2a1408 stroke-width 3 rectangle 352,290 588,340 rectangle 352,350 588,400 rectangle 352,410 588,460",
           "fill #e2b454 stroke #5a3a10 stroke-width 1 circle 420,315 420,310 circle 520,315 520,310 circle 420,375 420,370 circle 520,375 520,370 circle 420,435 420,430 circle 520,435 520,430")
    s.draw("fill #7a4a22 stroke #2a1408 stroke-width 3 rectangle 330,262 610,272")
    s.draw("fill #8a5a2a stroke #2a1408 stroke-width 4 ellipse 400,190 56,72 0,360 fill #6a7a88 stroke #c8a040 stroke-width 3 ellipse 400,190 44,60 0,360",
           "fill rgba(255,255,255,0.2) stroke none polygon 376,150 392,142 372,220 362,214")
    s.stand(338, 602, 262, ["#f2ead8", "#c8a040", "#8a5a2a", "#5a3a6a"])
    s.front(gc("fill #c8a040 stroke #5a3a10 stroke-width 2 ellipse 470,258 22,6 0,360 rectangle 462,236 478,258",
               "fill rgba(255,230,160,0.9) stroke #8a6a2a stroke-width 2 path 'M 458,236 C 448,210 458,192 470,188 C 482,192 492,210 482,236 Z'",
               "fill #ffe890 stroke none ellipse 470,214 4,10 0,360"))
    s.front(book_stack(rnd, 540, 262, 3, 40, 54))
    # hat boxes on the left, suitcases, the chest in front
    hb = []
    for x, yb, w, h, c in ((30, 470, 110, 70, "#c86a7a"), (44, 400, 86, 56, "#6a8ab0"), (56, 344, 64, 40, "#e8d0a0")):
        hb.append("fill %s stroke #2a1a1a stroke-width 3 rectangle %d,%d %d,%d" % (c, x, yb - h, x + w, yb))
        hb.append("fill none stroke #f2ead8 stroke-width 3 line %d,%d %d,%d" % (x, yb - h + 10, x + w, yb - h + 10))
    s.front(gc(*hb))
    s.stand(60, 116, 304)
    s.front(gc("fill #7a4a2a stroke #2a1408 stroke-width 3 roundrectangle 170,420 320,480 8,8",
               "fill #5a3a6a stroke #1a1020 stroke-width 3 roundrectangle 180,380 300,424 8,8",
               "fill none stroke #c8a040 stroke-width 3 line 200,420 200,480 line 290,420 290,480",
               "fill none stroke #1a1020 stroke-width 3 path 'M 222,380 L 222,370 L 258,370 L 258,380'"))
    s.stand(184, 296, 370)
    s.front(gc("fill #6a2a1a stroke #2a1008 stroke-width 4 roundrectangle 360,500 560,580 10,10",
               "fill #f2ead8 stroke #8a8070 stroke-width 2 path 'M 366,500 C 400,480 440,510 470,494 C 500,480 530,500 556,494 L 556,512 L 366,512 Z'",
               "fill #e2b454 stroke #5a3a10 stroke-width 1 rectangle 450,530 470,552"))
    s.front(gc("fill #8a9a6a stroke #3a4a2a stroke-width 3 roundrectangle 590,520 660,590 8,8",
               "fill none stroke #3a4a2a stroke-width 2 line 590,546 660,546 line 624,520 624,590"))
    return s


def market_evening():
    """The fish and flower market on the square as the lanterns are lit."""
    s = Scene(11, light(330, 120, (1.0, 0.82, 0.58), side=0.3, bright=0.86, tint=0.22))
    rnd = s.rnd
    s.draw("fill #24285a stroke none rectangle 0,0 800,600")
    for k, c in enumerate(["#2e3066", "#463a70", "#6a4670", "#9a5a60", "#c8784e"]):
        s.draw("fill %s stroke none rectangle 0,%d 800,%d" % (c, 30 + k * 24, 54 + k * 24))
    # the church tower behind, and the houses round the square, their windows lit
    s.draw("fill #1a1830 stroke none polygon 296,120 296,40 318,0 340,40 340,120 fill #ffd070 rectangle 310,50 326,66")
    houses = ((0, 120, 80, "#5a4a5a"), (120, 250, 100, "#4a4458"), (250, 380, 70, "#5a4650"),
              (380, 520, 94, "#4a4a5e"), (520, 680, 76, "#584a54"))
    for x0, x1, top, wall in houses:
        s.draw("fill #2a2230 stroke #1a1420 stroke-width 2 polygon %d,%d %d,%d %d,%d" % (x0 - 6, top, (x0 + x1) // 2, top - 44, x1 + 6, top),
               "fill %s stroke #1a1420 stroke-width 2 rectangle %d,%d %d,250" % (wall, x0, top, x1))
        for k in range(4):
            s.draw("stroke #3a3040 stroke-width 1 line %d,%d %d,%d" % (x0, top + 30 + k * 40, x1, top + 30 + k * 40))
        for wx in (x0 + 16, x1 - 50):
            lit = s.rnd.random() < 0.7
            s.draw("fill %s stroke #2a1a10 stroke-width 3 rectangle %d,%d %d,%d" % ("#ffc860" if lit else "#2a3050", wx, top + 14, wx + 34, top + 56),
                   "stroke #2a1a10 stroke-width 2 line %d,%d %d,%d line %d,%d %d,%d" % (wx + 17, top + 14, wx + 17, top + 56, wx, top + 35, wx + 34, top + 35))
            if lit:
                s.draw("fill rgba(255,200,110,0.14) stroke none circle %d,%d %d,%d" % (wx + 17, top + 35, wx + 62, top + 35))
            s.draw("fill #6a4a2a stroke #2a1a10 stroke-width 2 rectangle %d,%d %d,%d" % (wx - 6, top + 56, wx + 40, top + 64))
            s.stand(wx - 4, wx + 38, top + 56, ["#3a7a3a", "#c05a5a", "#e8c060", "#8a6a4a"])
        s.draw("fill #3a2a20 stroke #1a1008 stroke-width 2 rectangle %d,200 %d,250" % (x0 + (x1 - x0) // 2 - 18, x0 + (x1 - x0) // 2 + 18))
    s.draw("fill #7a5a2a stroke #2a1a0a stroke-width 2 rectangle 396,170 446,196 line 410,150 410,170 line 432,150 432,170",
           "fill #e8c060 stroke none circle 421,183 421,176")
    # cobbles
    s.draw("fill #4a4448 stroke none rectangle 0,250 800,600")
    for y in range(250, 600, 16):
        off = (y // 16) % 2 * 12
        for x in range(-off, 800, 24):
            s.draw("fill %s stroke #2a2428 stroke-width 1 roundrectangle %d,%d %d,%d 4,4" % (rnd.choice(["#5a5254", "#544c50", "#62585a"]), x, y, x + 22, y + 14))
    # strings of lanterns
    for x0, x1, y0 in ((0, 330, 40), (330, 660, 60)):
        s.draw("fill none stroke #1a1a1a stroke-width 2 path 'M %d,%d Q %d,%d %d,%d'" % (x0, y0, (x0 + x1) // 2, y0 + 60, x1, y0))
        for k in range(1, 8):
            t = k / 8.0
            x = x0 + (x1 - x0) * t
            y = (1 - t) ** 2 * y0 + 2 * (1 - t) * t * (y0 + 60) + t * t * y0
            c = rnd.choice(["#ffb040", "#ff7050", "#ffe070"])
            s.draw("fill rgba(255,200,110,0.18) stroke none circle %d,%d %d,%d fill %s stroke #5a2a10 stroke-width 1 ellipse %d,%d 7,9 0,360" % (x, y + 8, x + 22, y + 8, c, x, y + 8))
    # the fish stall on the left
    s.draw("fill #2a4a6a stroke #102030 stroke-width 3 polygon 0,250 220,250 230,290 0,290")
    for i in range(8):
        s.draw("fill %s stroke none polygon %d,290 %d,290 %d,306 %d,306" % ("#f2ead8" if i % 2 else "#2a4a6a", i * 28, i * 28 + 28, i * 28 + 24, i * 28 + 4))
    s.draw("stroke #3a2010 stroke-width 8 line 10,290 10,470 line 210,290 210,470")
    s.draw("fill #7a5a3a stroke #2a1a0a stroke-width 3 rectangle 0,380 224,470",
           "fill #c8d8e0 stroke #6a8090 stroke-width 2 rectangle 6,364 218,384")
    for _ in range(40):
        x, y = rnd.randint(10, 210), rnd.randint(366, 382)
        s.draw("fill #e8f4f8 stroke none circle %d,%d %d,%d" % (x, y, x + 2, y))
    s.stand(8, 216, 376)
    s.front(gc(*["fill %s stroke #2a2a3a stroke-width 1 path 'M %d,378 C %d,366 %d,366 %d,378 L %d,368 L %d,388 L %d,378 C %d,390 %d,390 %d,378 Z' "
                 "fill #1a1a2a stroke none circle %d,376 %d,374" % (rnd.choice(["#8a9aa8", "#a8b0b8", "#9aa0b0"]), x, x + 20, x + 44, x + 58, x + 70, x + 70, x + 58, x + 44, x + 20, x, x + 10, x + 10)
                 for x in (14, 130)]))
    s.front(crate(20, 420, 100, 480, "#8a6a4a"))
    s.stand(26, 94, 420)
    # the fountain in the middle
    s.draw("fill #7a7470 stroke #3a3430 stroke-width 3 rectangle 318,300 342,380 fill #8a847e ellipse 330,300 40,10 0,360",
           "fill rgba(200,220,255,0.5) stroke none path 'M 330,292 C 320,270 300,280 296,300 M 330,292 C 340,270 360,280 364,300'",
           "fill none stroke rgba(220,235,255,0.6) stroke-width 3 path 'M 330,290 C 316,262 296,272 292,302' path 'M 330,290 C 344,262 364,272 368,302'")
    s.draw("fill #24385a stroke none ellipse 330,400 110,24 0,360")
    s.lie(236, 384, 424, 410)
    s.front(gc("fill #8a847e stroke #3a3430 stroke-width 3 path 'M 214,400 L 446,400 L 440,450 C 400,462 260,462 220,450 Z'",
               "fill none stroke #5a5450 stroke-width 2 line 222,418 438,418 line 250,400 246,456 line 300,400 298,460 line 360,400 362,460 line 410,400 414,456"))
    # the flower cart on the right
    s.draw("fill #5a3a1e stroke #2a1408 stroke-width 3 rectangle 470,360 650,400",
           "fill none stroke #2a1408 stroke-width 8 circle 500,430 500,400 circle 620,430 620,400",
           "stroke #2a1408 stroke-width 3 line 500,400 500,460 line 470,430 530,430 line 620,400 620,460 line 590,430 650,430")
    s.stand(474, 646, 360)
    buckets = []
    for bx in (480, 534, 588):
        buckets.append(leaves(rnd, bx + 22, 326, 28, 20, 26, [rnd.choice(["#f070b0", "#ffd040", "#f2f0e0", "#e05030"]), "#3a7a3a", "#4a8a44"], (6, 4), "#2a1a1a"))
        buckets.append("fill #6a7a8a stroke #1a2a3a stroke-width 2 polygon %d,336 %d,336 %d,362 %d,362" % (bx, bx + 44, bx + 40, bx + 4))
    s.front(gc(*buckets))
    # barrels and baskets on the cobbles
    s.draw(litter(rnd, 50, 10, 470, 650, 595, ["#2a2428", "#8a6a4a", "#3a7a3a", "#c8b088"], 3, 8))
    s.lie(14, 480, 650, 584)
    s.front(barrel(240, 590, 56, 76, "#7a4a22"))
    s.stand(246, 290, 514)
    s.front(basket(rnd, 420, 592, 90, 34, ["#c0d0d8", "#a0b0b8"], "#b08850"))
    s.front(sack(590, 594, 60, 60, "#a89870"))
    return s


def clocktower():
    """Inside the clock tower, behind the great clock face: wheels and beams,
    the pendulum, and the clockmaker's bench."""
    s = Scene(12, light(330, 190, (1.0, 0.92, 0.75), side=0.3, bright=0.88, tint=0.24))
    rnd = s.rnd
    s.draw("fill #3a3430 stroke none rectangle 0,0 800,600")
    for y in range(0, 600, 30):
        off = (y // 30) % 2 * 30
        for x in range(-off, 800, 60):
            s.draw("fill %s stroke #24201c stroke-width 2 rectangle %d,%d %d,%d" % (rnd.choice(["#4a423a", "#443c36", "#524a40"]), x, y, x + 60, y + 30))
    # the clock face from behind, light coming through it
    s.draw("fill rgba(255,230,170,0.1) stroke none polygon 200,190 460,190 660,600 0,600")
    s.draw("fill #e8d8a8 stroke #2a2018 stroke-width 10 circle 330,190 330,40",
           "fill rgba(255,240,200,0.6) stroke none circle 330,190 330,60")
    for k in range(12):
        a = k * math.pi / 6
        s.draw("stroke #5a4a30 stroke-width 6 line %.1f,%.1f %.1f,%.1f" % (330 + 120 * math.cos(a), 190 + 120 * math.sin(a), 330 + 140 * math.cos(a), 190 + 140 * math.sin(a)))
    s.draw("stroke #2a2018 stroke-width 8 line 330,190 330,90 line 330,190 400,220 fill #2a2018 circle 330,190 330,176")
    # wheels on the back wall
    def wheel(cx, cy, r, teeth, body, dark, spokes=4):
        pts = []
        for k in range(teeth * 4):
            a = 2 * math.pi * k / (teeth * 4)
            rr = r if (k // 2) % 2 == 0 else r - max(5, r // 8)
            pts.append("%.1f,%.1f" % (cx + rr * math.cos(a), cy + rr * math.sin(a)))
        cmds = ["fill %s stroke %s stroke-width 3 polygon %s" % (body, dark, " ".join(pts)),
                "fill #3a3430 stroke %s stroke-width 2 circle %d,%d %d,%d" % (dark, cx, cy, cx + r * 0.72, cy)]
        for k in range(spokes):
            a = k * math.pi / spokes
            cmds.append("stroke %s stroke-width %d line %.1f,%.1f %.1f,%.1f" % (body, max(4, r // 7), cx - r * 0.75 * math.cos(a), cy - r * 0.75 * math.sin(a), cx + r * 0.75 * math.cos(a), cy + r * 0.75 * math.sin(a)))
        cmds.append("fill %s stroke %s stroke-width 2 circle %d,%d %d,%d" % (body, dark, cx, cy, cx + max(6, r // 6), cy))
        return gc(*cmds)
    s.draw(wheel(560, 110, 90, 18, "#8a7040", "#3a2a10"), wheel(90, 90, 70, 14, "#7a6a50", "#2a2010"),
           wheel(620, 300, 50, 12, "#6a6a70", "#2a2a30"), wheel(40, 300, 56, 12, "#8a6030", "#3a2010"))
    # the beam across and what lies on it
    s.draw("fill #5a3a1e stroke #24140a stroke-width 3 rectangle 0,352 800,372")
    s.stand(4, 656, 352, ["#8a7040", "#5a5a60", "#3a2a1a", "#c8a040"])
    s.draw("fill #5a3a1e stroke #24140a stroke-width 3 rectangle 150,0 172,352 rectangle 480,0 502,352")
    # the pendulum
    s.draw("stroke #8a7040 stroke-width 6 line 330,230 300,470 fill #c8a040 stroke #5a3a10 stroke-width 3 circle 298,480 298,452")
    # floor and the bench
    s.draw("fill #4a3018 stroke none rectangle 0,470 800,600")
    for y in range(470, 600, 22):
        s.draw("stroke #2a1a0c stroke-width 2 line 0,%d 800,%d" % (y, y))
    s.draw(litter(rnd, 60, 10, 476, 650, 595, ["#8a7040", "#c8a040", "#2a1a0c", "#8a8a90"], 3, 8))
    s.lie(14, 486, 650, 584)
    s.draw("fill #7a5030 stroke #2a1408 stroke-width 3 rectangle 400,420 650,436 rectangle 410,436 424,600 rectangle 626,436 640,600")
    s.stand(404, 646, 420, ["#8a8a90", "#c8a040", "#5a3a1e", "#3a3a40"])
    # in front: a big wheel low on the left, oil cans, a crate of parts, a coil of rope
    s.front(wheel(110, 430, 80, 16, "#9a7a40", "#3a2a10", 3))
    s.front(gc("fill #5a6a5a stroke #1a2a1a stroke-width 3 rectangle 440,384 476,420 polygon 476,390 500,380 500,386 476,398",
               "fill #8a3a2a stroke #2a1008 stroke-width 3 rectangle 560,376 600,420 fill #6a2a1a rectangle 570,368 590,376"))
    s.front(crate(220, 500, 330, 580, "#9a7a50"))
    s.stand(226, 324, 500)
    s.front(gc("fill none stroke #b89a60 stroke-width 7 ellipse 560,560 50,18 0,360 ellipse 560,548 36,13 0,360"))
    s.front(gc("fill #6a4a2a stroke #24140a stroke-width 3 rectangle 20,300 60,352 rectangle 62,318 100,352"))
    return s


def scene_icon(name):
    """The map icon of a location: a framed thumbnail of its scene."""
    src = out("Graphics\\loc_%s.jpg" % name)
    im(src, "-crop", "660x495+0+40", "+repage", "-resize", "96x72!",
       "-bordercolor", "#e2b454", "-border", "3", "-bordercolor", "#5a3a10", "-border", "1",
       "(", "+clone", "-background", "black", "-shadow", "60x3+3+3", ")", "+swap",
       "-background", "none", "-layers", "merge", "+repage",
       "-define", "png:color-type=6", out("Graphics\\icon_%s.png" % name))


def world_map(path):
    rnd = random.Random(9)
    m = ["fill #5a8ab0 rectangle 0,0 800,600"]
    for _ in range(80):
        x, y = rnd.randint(0, 800), rnd.randint(0, 600)
        m.append("stroke rgba(255,255,255,0.25) stroke-width 2 path 'M %d,%d q 8,-6 16,0 q 8,6 16,0'" % (x, y))
    # The island keeps clear of the side panel on the right.
    m.append("push graphic-context scale 0.84,1")
    island = "M 40,120 C 60,40 220,30 330,60 C 420,20 560,30 640,80 C 700,120 690,220 660,300 C 700,380 680,520 560,560 C 440,590 300,570 200,560 C 100,550 30,480 50,380 C 20,300 20,200 40,120 Z"
    m.append("fill #e8d8a6 stroke #8a6a3a stroke-width 6 path '%s'" % island)
    m.append("fill none stroke rgba(138,106,58,0.4) stroke-width 14 path '%s'" % island)
    # mountains, forests, river, roads
    for _ in range(12):
        x, y = rnd.randint(420, 620), rnd.randint(120, 260)
        m.append("fill #b89a6a stroke #6a4a2a stroke-width 2 polygon %d,%d %d,%d %d,%d fill #f6f1ea stroke none polygon %d,%d %d,%d %d,%d" % (x - 22, y + 20, x, y - 20, x + 22, y + 20, x - 6, y - 8, x, y - 20, x + 6, y - 8))
    for _ in range(40):
        x, y = rnd.randint(90, 300), rnd.randint(380, 520)
        m.append("fill #5a8a4a stroke #2a4a1a stroke-width 1 polygon %d,%d %d,%d %d,%d" % (x - 8, y + 10, x, y - 12, x + 8, y + 10))
    m.append("fill none stroke #5a8ab0 stroke-width 8 path 'M 360,60 C 380,160 300,240 340,330 C 380,420 480,470 470,570'")
    m.append("push graphic-context fill none stroke #a0784a stroke-width 4 stroke-dasharray 12,8 path 'M 130,160 C 250,140 330,180 420,150 C 500,130 560,160 600,190 M 160,430 C 260,400 380,440 450,420 C 520,400 580,430 620,460 M 130,160 C 140,260 150,340 160,430 M 420,150 C 430,250 440,330 450,420' pop graphic-context")
    # compass rose
    m.append("fill #8a3a2a stroke #3a2010 stroke-width 2 polygon 740,500 750,540 740,580 730,540 fill #e2b454 polygon 700,540 740,530 780,540 740,550")
    m.append("fill none stroke #3a2010 stroke-width 2 circle 740,540 740,505")
    m.append("pop graphic-context")
    args = ["-size", "%dx%d" % (W, H), "xc:black", "-draw", " ".join(m),
            "-seed", "19", "-attenuate", "0.2", "+noise", "Gaussian",
            "(", "-size", "%dx%d" % (W, H), "radial-gradient:#ffffff-#6a5a4a", ")", "-compose", "multiply", "-composite",
            "-quality", "82", path]
    im(args)


def clip_pictures():
    """Three pictures of the intro clip, their captions drawn in."""
    texts = [
        "Every night the town of Quorvel keeps\nits hours in the old brass clock.",
        "Tonight the clock stopped, and its cogs\nwere scattered all over the town.",
        "Search every corner. Find what was lost\nbefore the morning comes.",
    ]
    pics = []
    # 1: the town and its clock tower.
    m = ["fill #0e1838 rectangle 0,0 560,360", "fill #fbf1d4 circle 460,70 460,46",
         "fill #050814 polygon 0,360 0,250 80,250 80,210 140,210 140,260 200,260 200,130 226,90 252,130 252,260 330,260 330,220 420,220 420,270 560,270 560,360",
         "fill #e2b454 stroke #5a3a10 stroke-width 3 circle 226,170 226,146", "stroke #2a1a0a stroke-width 3 line 226,170 226,152 line 226,170 238,176"]
    for _ in range(60):
        x, y = random.randint(0, 560), random.randint(0, 200)
        m.append("fill rgba(255,246,220,0.8) stroke none circle %d,%d %d,%d" % (x, y, x + 1, y))
    pics.append(" ".join(m))
    # 2: the broken clock and flying gears.
    m = ["fill #1a1030 rectangle 0,0 560,360",
         "fill #e2b454 stroke #5a3a10 stroke-width 5 circle 280,170 280,70", "fill #fbf6e8 stroke #8a6320 stroke-width 3 circle 280,170 280,86",
         "stroke #2a1a0a stroke-width 4 line 200,140 360,200 line 250,90 300,250"]
    rnd = random.Random(10)
    for _ in range(9):
        x, y, r = rnd.randint(40, 520), rnd.randint(30, 330), rnd.randint(10, 22)
        teeth = " ".join("%.1f,%.1f" % (x + (r + (5 if k % 2 else 0)) * math.cos(k * math.pi / 8), y + (r + (5 if k % 2 else 0)) * math.sin(k * math.pi / 8)) for k in range(16))
        m.append("fill #c8a040 stroke #5a3a10 stroke-width 2 polygon %s fill #1a1030 circle %d,%d %d,%d" % (teeth, x, y, x + r // 3, y))
    pics.append(" ".join(m))
    # 3: a magnifying glass over the map of the town.
    m = ["fill #e8d8a6 rectangle 0,0 560,360",
         "push graphic-context fill none stroke #a0784a stroke-width 4 stroke-dasharray 10,6 path 'M 40,300 C 140,200 240,260 320,160 C 380,90 460,120 520,60' pop graphic-context",
         "fill #8a3a2a stroke none circle 120,240 120,232 circle 320,160 320,152 circle 480,90 480,82",
         "fill none stroke #2a1a0a stroke-width 20 line 370,250 460,330 fill none stroke #7a4a20 stroke-width 13 line 372,252 458,328",
         "fill rgba(180,220,255,0.45) stroke #e2b454 stroke-width 10 circle 320,180 320,100"]
    pics.append(" ".join(m))
    for i, (mvg, text) in enumerate(zip(pics, texts), start=1):
        im("-size", "560x440", "xc:black",
           "(", "-size", "560x360", "xc:black", "-draw", mvg, ")", "-geometry", "+0+0", "-composite",
           "-fill", "none", "-stroke", "#e2b454", "-strokewidth", "3", "-draw", "rectangle 1,1 558,358",
           "-font", font("DejaVuSerif-Italic"), "-pointsize", "21", "-fill", "#efe4c8", "-stroke", "none",
           "-gravity", "south", "-annotate", "+0+14", text,
           "-quality", "84", out("Graphics\\clip_%d.jpg" % i))


SCENES = [
    ("kitchen", kitchen), ("library", library), ("garden", garden), ("attic", attic),
    ("harbor", harbor), ("workshop", workshop), ("bedroom", bedroom), ("market", market),
    ("garden_dusk", garden_dusk), ("attic_lamp", attic_lamp), ("market_evening", market_evening),
    ("clocktower", clocktower),
]


def layout_path(name):
    return work_path("layout", name + ".json")


def build(name):
    """Draws the scene, cuts its parts out and writes its layout; returns the layout."""
    scene = dict(SCENES)[name]()
    background = out("Graphics\\loc_%s.jpg" % name)
    finish(scene, background, 11 + [n for n, f in SCENES].index(name))
    layout = {"parts": cut_parts(name, scene, background), "surfaces": scene.surfaces,
              "areas": scene.areas, "light": scene.light}
    with open(layout_path(name), "w") as f:
        json.dump(layout, f)
    scene_icon(name)
    return layout


def layout(name):
    """The layout of a scene: written by build, which runs when it is missing."""
    if not os.path.isfile(layout_path(name)):
        return build(name)
    with open(layout_path(name)) as f:
        return json.load(f)


def main():
    for name, fn in SCENES:
        build(name)
    world_map(out("Graphics\\map.jpg"))
    random.seed(20)
    clip_pictures()
    print("scenes", len(SCENES))


if __name__ == "__main__":
    main()
