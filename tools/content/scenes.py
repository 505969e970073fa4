"""Location backgrounds, their map icons, the map and the pictures of the
intro clip.  Each scene is a room or a place drawn from simple shapes with
plenty of clutter, so that the items placed on it take some finding."""
import math
import random
from common import im, out, work_path, font

W, H = 800, 600


def rects(rnd, n, x0, y0, x1, y1, wmin, wmax, hmin, hmax, colours, extra=""):
    cmds = []
    for _ in range(n):
        w, h = rnd.randint(wmin, wmax), rnd.randint(hmin, hmax)
        x, y = rnd.randint(x0, max(x0, x1 - w)), rnd.randint(y0, max(y0, y1 - h))
        cmds.append("fill %s %s rectangle %d,%d %d,%d" % (rnd.choice(colours), extra, x, y, x + w, y + h))
    return " ".join(cmds)


def shelf_of_books(rnd, x0, x1, y_bottom, hmin=40, hmax=70):
    cmds = []
    x = x0
    cols = ["#7a2a22", "#2a4a7a", "#3a6a3a", "#8a6a2a", "#5a3a6a", "#a0522d", "#2f5f5f", "#6b4423", "#8c7a4a"]
    while x < x1 - 8:
        w = rnd.randint(9, 18)
        h = rnd.randint(hmin, hmax)
        c = rnd.choice(cols)
        if rnd.random() < 0.12 and x + h < x1:
            # A book lying flat.
            cmds.append("fill %s stroke #1a0f05 stroke-width 1 rectangle %d,%d %d,%d" % (c, x, y_bottom - w, x + h, y_bottom))
            x += h + 2
            continue
        cmds.append("fill %s stroke #1a0f05 stroke-width 1 rectangle %d,%d %d,%d" % (c, x, y_bottom - h, x + w, y_bottom))
        cmds.append("fill rgba(255,220,140,0.5) stroke none rectangle %d,%d %d,%d" % (x + 2, y_bottom - h + 8, x + w - 2, y_bottom - h + 11))
        x += w + rnd.randint(0, 2)
    return " ".join(cmds)


def finish(mvg, path, seed, base="#000000", tint=None):
    args = ["-size", "%dx%d" % (W, H), "xc:%s" % base, "-draw", mvg,
            "-seed", str(seed), "-attenuate", "0.25", "+noise", "Gaussian",
            "(", "-size", "%dx%d" % (W, H), "radial-gradient:#ffffff-#8a8a8a", ")",
            "-compose", "multiply", "-composite"]
    if tint:
        args += ["-fill", tint, "-colorize", "12%"]
    im(args, "-quality", "82", "-sampling-factor", "2x2", path)


def kitchen(path):
    rnd = random.Random(1)
    m = ["fill #c9b48a rectangle 0,0 800,380"]
    # wall tiles
    for y in range(0, 380, 40):
        for x in range(-20 if (y // 40) % 2 else 0, 800, 40):
            m.append("fill %s stroke #a89468 stroke-width 1 rectangle %d,%d %d,%d" % (rnd.choice(["#d8c69c", "#d2bf93", "#ddcba3"]), x, y, x + 40, y + 40))
    # floor checker
    for y in range(380, 600, 44):
        for x in range(0, 800, 44):
            c = "#5a3a2a" if ((x // 44 + y // 44) % 2) else "#e8dcc0"
            m.append("fill %s stroke none rectangle %d,%d %d,%d" % (c, x, y, x + 44, y + 44))
    # window
    m.append("fill #7aa6d8 stroke #5a3a1a stroke-width 10 rectangle 300,50 480,210 fill none stroke #5a3a1a stroke-width 6 line 390,50 390,210 line 300,130 480,130")
    m.append("fill #f2f0e0 stroke none polygon 292,44 340,44 320,220 292,220 polygon 488,44 440,44 460,220 488,220")
    # shelves with jars
    for sy in (110, 200):
        m.append("fill #7a4a22 stroke #3a200a stroke-width 2 rectangle 30,%d 250,%d" % (sy, sy + 10))
        x = 40
        while x < 230:
            jw = rnd.randint(18, 30)
            jh = rnd.randint(26, 50)
            m.append("fill %s stroke #3a2a1a stroke-width 2 roundrectangle %d,%d %d,%d 5,5" % (rnd.choice(["#c07040", "#5a8a5a", "#d8b050", "#a04030", "#e8e0d0", "#6a7aa0"]), x, sy - jh, x + jw, sy, ))
            m.append("fill #8a6a4a stroke #3a2a1a stroke-width 1 rectangle %d,%d %d,%d" % (x + 2, sy - jh - 6, x + jw - 2, sy - jh))
            x += jw + rnd.randint(4, 10)
    # hanging pans
    m.append("stroke #3a2a1a stroke-width 3 line 520,40 770,40")
    for i, px in enumerate(range(545, 770, 55)):
        r = rnd.randint(18, 26)
        m.append("stroke #3a2a1a stroke-width 2 line %d,40 %d,%d fill #4a4a50 stroke #1a1a1a stroke-width 3 circle %d,%d %d,%d fill #6a6a74 stroke none circle %d,%d %d,%d" % (px, px, 60, px, 60 + r + 10, px, 60 + 2 * r + 10, px, 60 + r + 10, px, 60 + r + 4))
    # stove and counter
    m.append("fill #3a3a44 stroke #111 stroke-width 3 rectangle 520,250 720,470 fill #22222a rectangle 540,330 700,450 fill #aa5522 rectangle 560,350 680,430")
    m.append("fill #8a5a2a stroke #3a200a stroke-width 3 rectangle 0,260 300,480 fill #a06a3a rectangle 0,250 310,268")
    for dx in (20, 160):
        m.append("fill #7a4a22 stroke #3a200a stroke-width 2 rectangle %d,290 %d,460 fill #d8b050 circle %d,375 %d,370" % (dx, dx + 120, dx + 108, dx + 108))
    # table
    m.append("fill #9a6a3a stroke #3a200a stroke-width 3 polygon 230,430 560,430 600,470 190,470 rectangle 210,470 230,590 rectangle 560,470 580,590")
    m.append("fill #f2f0e0 stroke #a0a0a0 stroke-width 1 polygon 270,432 520,432 540,452 250,452")
    m.append(rects(rnd, 14, 20, 500, 640, 590, 14, 40, 8, 16, ["#8a6a4a", "#a0522d", "#d8c69c", "#5a5a60"], "stroke #222 stroke-width 1"))
    finish(" ".join(m), path, 11)


def library(path):
    rnd = random.Random(2)
    m = ["fill #3a2418 rectangle 0,0 800,600"]
    for sx0, sx1 in ((0, 250), (250, 520), (520, 800)):
        m.append("fill #5a361c stroke #24140a stroke-width 4 rectangle %d,20 %d,470" % (sx0 + 4, sx1 - 4))
        for sy in range(110, 470, 90):
            m.append(shelf_of_books(rnd, sx0 + 14, sx1 - 14, sy))
            m.append("fill #7a4a22 stroke #24140a stroke-width 2 rectangle %d,%d %d,%d" % (sx0 + 8, sy, sx1 - 8, sy + 10))
    # floor and rug
    m.append("fill #6a4226 rectangle 0,470 800,600")
    for x in range(0, 800, 60):
        m.append("stroke #4a2a16 stroke-width 2 line %d,470 %d,600" % (x, x - 30))
    m.append("fill #8c2a2a stroke #e2b454 stroke-width 4 polygon 140,500 620,500 680,590 80,590")
    m.append("fill none stroke #e2b454 stroke-width 2 polygon 170,512 590,512 640,578 120,578")
    # armchair and lamp
    m.append("fill #2a4a3a stroke #10201a stroke-width 3 roundrectangle 40,380 200,520 20,20 roundrectangle 20,430 70,540 14,14 roundrectangle 170,430 220,540 14,14")
    m.append("stroke #2a1a0a stroke-width 6 line 600,300 600,520 fill #d8b050 stroke #5a3a10 stroke-width 3 polygon 560,300 640,300 620,250 580,250 ellipse 600,525 40,10 0,360")
    m.append("fill rgba(255,230,150,0.25) stroke none polygon 560,300 640,300 720,480 480,480")
    # ladder
    m.append("stroke #8a5a2a stroke-width 8 line 430,40 470,480 line 480,40 520,480")
    for y in range(70, 470, 45):
        t = (y - 40) / 440.0
        m.append("stroke #8a5a2a stroke-width 6 line %d,%d %d,%d" % (430 + 40 * t, y, 480 + 40 * t, y))
    finish(" ".join(m), path, 12)


def garden(path):
    rnd = random.Random(3)
    m = ["fill #8cc4ec rectangle 0,0 800,600"]
    m.append("fill #f8f4e0 stroke none ellipse 160,80 70,26 0,360 ellipse 210,70 50,30 0,360 ellipse 560,110 90,28 0,360 ellipse 620,95 50,26 0,360")
    m.append("fill #5a8a4a stroke none path 'M 0,260 C 120,200 260,240 400,220 C 560,200 680,230 800,210 L 800,600 L 0,600 Z'")
    m.append("fill #6aa04a path 'M 0,330 C 200,300 400,340 800,310 L 800,600 L 0,600 Z'")
    # fence
    for x in range(0, 800, 34):
        m.append("fill #f2ead8 stroke #8a7a60 stroke-width 2 polygon %d,300 %d,280 %d,300 %d,380 %d,380" % (x, x + 11, x + 22, x + 22, x))
    m.append("fill #f2ead8 stroke #8a7a60 stroke-width 2 rectangle 0,310 800,320 rectangle 0,350 800,360")
    # tree
    m.append("fill #6a4a2a stroke #3a2410 stroke-width 3 polygon 90,520 130,520 122,250 100,250")
    for cx, cy, r in ((110, 200, 90), (50, 240, 60), (170, 250, 64), (110, 130, 60)):
        m.append("fill #3f7a35 stroke #24501a stroke-width 3 circle %d,%d %d,%d" % (cx, cy, cx + r, cy))
    for _ in range(30):
        x, y = rnd.randint(30, 200), rnd.randint(120, 300)
        m.append("fill #d42a20 stroke none circle %d,%d %d,%d" % (x, y, x + 4, y))
    # path
    m.append("fill #d8c08a stroke none path 'M 300,600 C 340,500 420,430 460,380 L 520,380 C 500,440 480,520 520,600 Z'")
    for _ in range(40):
        x, y = rnd.randint(330, 510), rnd.randint(390, 590)
        m.append("fill #b8a070 stroke none ellipse %d,%d %d,%d 0,360" % (x, y, rnd.randint(5, 12), rnd.randint(3, 6)))
    # hedges and flower beds
    for cx in (200, 620, 720):
        m.append("fill #2f6a2a stroke #1a4014 stroke-width 3 roundrectangle %d,360 %d,440 30,30" % (cx - 70, cx + 70))
    for _ in range(120):
        x, y = rnd.randint(0, 800), rnd.randint(380, 600)
        c = rnd.choice(["#f070b0", "#ffd040", "#f2f0e0", "#a050d0", "#f08a30"])
        m.append("fill %s stroke none circle %d,%d %d,%d" % (c, x, y, x + rnd.randint(3, 6), y))
    for _ in range(60):
        x, y = rnd.randint(0, 800), rnd.randint(340, 600)
        m.append("stroke #3a7a2a stroke-width 2 line %d,%d %d,%d" % (x, y, x + rnd.randint(-6, 6), y - rnd.randint(8, 16)))
    # wheelbarrow, pots
    m.append("fill #8a3a2a stroke #2a1008 stroke-width 3 polygon 560,470 700,470 680,520 580,520 fill #333 circle 600,535 600,520 stroke #5a3a1a stroke-width 5 line 700,470 760,450")
    m.append("fill #c0703a stroke #5a2a10 stroke-width 3 polygon 240,480 300,480 290,540 250,540 polygon 150,500 200,500 192,550 158,550")
    finish(" ".join(m), path, 13)


def attic(path):
    rnd = random.Random(4)
    m = ["fill #4a3422 rectangle 0,0 800,600"]
    m.append("fill #6a4a2e stroke none polygon 0,600 0,260 400,40 800,260 800,600")
    for i in range(0, 12):
        x = i * 70
        m.append("stroke #3a2414 stroke-width 3 line %d,600 %d,%d" % (x, x, 260 - (220 * (1 - abs(x - 400) / 400.0))))
    m.append("stroke #2a180a stroke-width 18 line 0,260 400,40 line 400,40 800,260 line 0,330 800,330")
    m.append("fill #9ab8d8 stroke #3a2414 stroke-width 10 circle 400,170 400,110 stroke-width 5 line 340,170 460,170 line 400,110 400,230")
    m.append("fill rgba(255,240,200,0.18) stroke none polygon 360,200 440,200 620,600 200,600")
    # floor boards
    m.append("fill #5a3a20 rectangle 0,450 800,600")
    for y in range(450, 600, 22):
        m.append("stroke #3a2414 stroke-width 2 line 0,%d 800,%d" % (y, y))
    # boxes and trunk
    boxes = [(30, 350, 170, 470), (150, 390, 260, 480), (60, 280, 150, 350), (560, 360, 700, 480), (650, 300, 760, 400), (690, 400, 790, 500)]
    for x0, y0, x1, y1 in boxes:
        m.append("fill #b08a5a stroke #5a3a1a stroke-width 3 rectangle %d,%d %d,%d stroke #8a6a3a stroke-width 4 line %d,%d %d,%d" % (x0, y0, x1, y1, x0, (y0 + y1) // 2, x1, (y0 + y1) // 2))
    m.append("fill #6a2a1a stroke #2a1008 stroke-width 4 roundrectangle 300,440 480,540 12,12 fill #e2b454 rectangle 300,470 480,478 rectangle 380,480 400,505")
    # rocking horse and sheet-covered chair
    m.append("fill #f2ead8 stroke #8a8070 stroke-width 3 path 'M 470,470 C 470,360 560,350 560,420 C 580,430 590,470 590,500 L 470,500 Z'")
    m.append("fill #8a5a2a stroke #3a2010 stroke-width 3 ellipse 250,380 50,20 0,360 stroke-width 6 path 'M 200,470 C 240,500 280,500 320,470'")
    m.append(rects(rnd, 20, 0, 500, 650, 595, 10, 40, 6, 14, ["#8a6a4a", "#a0806a", "#5a4a3a", "#c8b898"], "stroke #222 stroke-width 1"))
    # cobwebs
    m.append("fill none stroke rgba(240,240,240,0.5) stroke-width 1 line 0,0 90,60 line 0,0 60,90 line 0,0 100,20 path 'M 30,20 Q 40,40 20,30' path 'M 60,40 Q 70,60 40,60'")
    finish(" ".join(m), path, 14)


def harbor(path):
    rnd = random.Random(5)
    m = ["fill #f0c890 rectangle 0,0 800,600"]
    m.append("fill #f8dca8 stroke none rectangle 0,0 800,120")
    m.append("fill #fff0c0 circle 620,150 620,110")
    m.append("fill #3a6a9a rectangle 0,230 800,600")
    for _ in range(70):
        x, y = rnd.randint(0, 800), rnd.randint(240, 600)
        m.append("stroke rgba(255,255,255,0.35) stroke-width 2 line %d,%d %d,%d" % (x, y, x + rnd.randint(10, 30), y))
    # distant hills and lighthouse
    m.append("fill #7a8a6a stroke none path 'M 0,230 C 100,180 200,200 300,230 Z' fill #6a7a5a path 'M 500,230 C 600,170 720,190 800,200 L 800,230 Z'")
    m.append("fill #f2f0e0 stroke #5a2a1a stroke-width 2 polygon 700,200 720,200 716,130 704,130 fill #c0302a rectangle 702,150 718,160 rectangle 701,175 719,185")
    # boats
    for bx, by, c in ((120, 300, "#8c2a2a"), (420, 270, "#2a4a7a")):
        m.append("fill %s stroke #1a0f05 stroke-width 3 polygon %d,%d %d,%d %d,%d %d,%d" % (c, bx, by, bx + 160, by, bx + 140, by + 36, bx + 20, by + 36))
        m.append("stroke #5a3a1a stroke-width 4 line %d,%d %d,%d fill #f2ead8 stroke #8a8070 stroke-width 2 polygon %d,%d %d,%d %d,%d" % (bx + 80, by, bx + 80, by - 110, bx + 84, by - 106, bx + 84, by - 6, bx + 150, by - 10))
    # pier
    m.append("fill #8a5a2a stroke #3a2010 stroke-width 2 polygon 0,380 800,360 800,600 0,600")
    for x in range(0, 800, 40):
        m.append("stroke #5a3414 stroke-width 2 line %d,%d %d,600" % (x, 380 - x * 0.025, x - 40))
    for px in (60, 330, 600):
        m.append("fill #5a3414 stroke #2a1a0a stroke-width 3 rectangle %d,330 %d,400 ellipse %d,330 12,5 0,360" % (px, px + 24, px + 12))
    # crates, barrels, nets, rope
    for x0, y0 in ((420, 390), (480, 410), (450, 350), (650, 420)):
        m.append("fill #b08a5a stroke #5a3a1a stroke-width 3 rectangle %d,%d %d,%d line %d,%d %d,%d line %d,%d %d,%d" % (x0, y0, x0 + 60, y0 + 60, x0, y0, x0 + 60, y0 + 60, x0 + 60, y0, x0, y0 + 60))
    for x0, y0 in ((180, 420), (240, 440), (720, 500)):
        m.append("fill #8a5a2a stroke #3a2010 stroke-width 3 roundrectangle %d,%d %d,%d 14,14 stroke #4a4a50 stroke-width 4 line %d,%d %d,%d line %d,%d %d,%d" % (x0, y0, x0 + 50, y0 + 70, x0, y0 + 16, x0 + 50, y0 + 16, x0, y0 + 54, x0 + 50, y0 + 54))
    for i in range(0, 16):
        m.append("stroke rgba(60,50,30,0.8) stroke-width 1 line %d,500 %d,590 line 40,%d 340,%d" % (40 + i * 20, 60 + i * 20, 500 + i * 6, 520 + i * 4))
    m.append("fill none stroke #c8a060 stroke-width 6 ellipse 560,540 40,16 0,360 ellipse 560,530 30,12 0,360")
    for _ in range(5):
        x, y = rnd.randint(100, 600), rnd.randint(40, 180)
        m.append("fill none stroke #2a2a2a stroke-width 2 path 'M %d,%d Q %d,%d %d,%d Q %d,%d %d,%d'" % (x - 12, y, x - 6, y - 8, x, y, x + 6, y - 8, x + 12, y))
    finish(" ".join(m), path, 15)


def workshop(path):
    rnd = random.Random(6)
    m = ["fill #7a5a3a rectangle 0,0 800,600"]
    for x in range(0, 800, 50):
        m.append("fill %s stroke #4a3018 stroke-width 2 rectangle %d,0 %d,420" % (rnd.choice(["#8a6240", "#7e5a3a", "#94694a"]), x, x + 50))
    # pegboard with tool outlines
    m.append("fill #c8a878 stroke #5a3a1a stroke-width 4 rectangle 60,40 460,260")
    for x in range(75, 460, 20):
        for y in range(55, 260, 20):
            m.append("fill #5a3a1a stroke none circle %d,%d %d,%d" % (x, y, x + 2, y))
    m.append("fill #5a5a60 stroke #222 stroke-width 2 rectangle 90,70 110,200 rectangle 80,60 120,80 rectangle 150,80 240,100 rectangle 200,100 212,210")
    m.append("fill #8a3a2a stroke #222 stroke-width 2 roundrectangle 280,70 300,200 6,6 fill #aaa rectangle 286,200 294,240 fill none stroke #444 stroke-width 6 circle 380,140 380,100")
    # shelves of tins
    m.append("fill #5a3a1a rectangle 520,120 780,130 rectangle 520,230 780,240")
    for sy in (120, 230):
        x = 530
        while x < 760:
            w = rnd.randint(20, 34)
            h = rnd.randint(24, 50)
            m.append("fill %s stroke #222 stroke-width 2 rectangle %d,%d %d,%d" % (rnd.choice(["#aa3322", "#3355aa", "#ccaa33", "#559944", "#888888", "#dddddd"]), x, sy - h, x + w, sy))
            x += w + rnd.randint(3, 9)
    # bench
    m.append("fill #a0703a stroke #3a2010 stroke-width 3 rectangle 0,320 800,350 rectangle 30,350 60,600 rectangle 740,350 770,600")
    m.append("fill #4a4a50 stroke #111 stroke-width 3 rectangle 300,280 400,320 rectangle 330,250 370,280")
    m.append("fill #6a4a2a rectangle 0,420 800,600")
    m.append(rects(rnd, 40, 0, 420, 650, 600, 6, 40, 4, 12, ["#c8a878", "#a08060", "#e8d8b8", "#8a6a4a"], "stroke none"))
    # sawdust and offcuts
    for _ in range(30):
        x, y = rnd.randint(70, 720), rnd.randint(360, 590)
        m.append("fill #c8a070 stroke #5a3a1a stroke-width 2 polygon %d,%d %d,%d %d,%d %d,%d" % (x, y, x + rnd.randint(20, 60), y + rnd.randint(-6, 6), x + rnd.randint(20, 60), y + 12, x, y + 10))
    # wheel and barrel
    m.append("fill none stroke #3a2010 stroke-width 10 circle 640,470 640,400 stroke-width 5 line 640,400 640,540 line 570,470 710,470 line 590,420 690,520 line 690,420 590,520")
    finish(" ".join(m), path, 16)


def bedroom(path):
    rnd = random.Random(7)
    m = ["fill #5a6a9a rectangle 0,0 800,420"]
    for x in range(0, 800, 40):
        m.append("fill #6a7aaa stroke none rectangle %d,0 %d,420" % (x, x + 16))
        for y in range(20, 420, 60):
            m.append("fill #e2c46a circle %d,%d %d,%d" % (x + 28, y, x + 31, y))
    m.append("fill #4a2e1e rectangle 0,420 800,600")
    for y in range(420, 600, 24):
        m.append("stroke #2e1a10 stroke-width 2 line 0,%d 800,%d" % (y, y))
    # window with night
    m.append("fill #101a40 stroke #f2ead8 stroke-width 10 rectangle 520,60 720,240 fill #fbf1d4 stroke none circle 650,110 650,90 stroke #f2ead8 stroke-width 5 line 620,60 620,240 line 520,150 720,150")
    m.append("fill #a02a3a stroke #5a1018 stroke-width 3 polygon 500,40 540,40 530,280 496,280 polygon 740,40 700,40 710,280 744,280")
    # bed
    m.append("fill #6a3a1e stroke #2a1408 stroke-width 4 rectangle 40,200 80,560 rectangle 360,300 390,560")
    m.append("fill #f2ead8 stroke #8a8070 stroke-width 3 roundrectangle 60,380 380,500 16,16 fill #3a5aa0 stroke #1a2a5a stroke-width 3 polygon 150,370 380,370 390,520 140,520")
    m.append("fill #fbf6e8 stroke #8a8070 stroke-width 3 roundrectangle 70,340 150,390 18,18")
    for i in range(6):
        m.append("stroke #e2c46a stroke-width 3 line %d,372 %d,518" % (170 + i * 36, 165 + i * 38))
    # wardrobe, nightstand, lamp, rug
    m.append("fill #7a4a2a stroke #2a1408 stroke-width 4 rectangle 420,180 500,470 fill #e2b454 circle 470,320 470,316")
    m.append("fill #7a4a2a stroke #2a1408 stroke-width 3 rectangle 600,380 700,470 line 600,420 700,420 fill #e2b454 circle 650,400 650,397 circle 650,445 650,442")
    m.append("fill #e8c060 stroke #6a4a10 stroke-width 3 polygon 620,330 680,330 664,290 636,290 stroke #3a2010 stroke-width 5 line 650,330 650,380")
    m.append("fill #8c2a2a stroke #e2b454 stroke-width 4 ellipse 330,560 180,30 0,360")
    m.append(rects(rnd, 12, 420, 480, 640, 590, 14, 40, 8, 18, ["#f2ead8", "#a02a3a", "#3a5aa0", "#e2c46a"], "stroke #222 stroke-width 1"))
    finish(" ".join(m), path, 17)


def market(path):
    rnd = random.Random(8)
    m = ["fill #a8c8e8 rectangle 0,0 800,600"]
    # houses behind
    for i, x in enumerate(range(-20, 800, 110)):
        top = rnd.randint(40, 110)
        c = rnd.choice(["#d8b890", "#c89a70", "#e0c8a0", "#b88a68"])
        m.append("fill %s stroke #5a3a1a stroke-width 3 rectangle %d,%d %d,320 fill #8a3a2a polygon %d,%d %d,%d %d,%d" % (c, x, top, x + 110, x - 6, top, x + 55, top - 50, x + 116, top))
        for wy in range(top + 20, 300, 60):
            m.append("fill #4a5a7a stroke #3a2a1a stroke-width 2 rectangle %d,%d %d,%d rectangle %d,%d %d,%d" % (x + 15, wy, x + 40, wy + 34, x + 65, wy, x + 90, wy + 34))
    # cobbles
    m.append("fill #8a8070 rectangle 0,320 800,600")
    for y in range(320, 600, 18):
        off = (y // 18) % 2 * 14
        for x in range(-off, 800, 28):
            m.append("fill %s stroke #5a5448 stroke-width 1 roundrectangle %d,%d %d,%d 5,5" % (rnd.choice(["#a09888", "#988e7e", "#aaa292"]), x, y, x + 26, y + 16))
    # stalls with awnings
    for sx, c1, c2 in ((20, "#c0302a", "#f2ead8"), (300, "#2a6a3a", "#f2ead8"), (560, "#2a4a8a", "#f0d060")):
        for i in range(8):
            m.append("fill %s stroke #3a2010 stroke-width 2 polygon %d,220 %d,220 %d,270 %d,270" % (c1 if i % 2 else c2, sx + i * 27, sx + i * 27 + 27, sx + i * 27 + 30, sx + i * 27 - 3))
        m.append("stroke #5a3414 stroke-width 8 line %d,270 %d,460 line %d,270 %d,460" % (sx + 6, sx + 6, sx + 210, sx + 210))
        m.append("fill #a0703a stroke #3a2010 stroke-width 3 rectangle %d,380 %d,470" % (sx - 6, sx + 222))
        # produce in baskets
        for bx in range(sx + 8, sx + 200, 52):
            m.append("fill #c8a060 stroke #5a3a10 stroke-width 3 polygon %d,350 %d,350 %d,384 %d,384" % (bx, bx + 46, bx + 40, bx + 6))
            colour = rnd.choice(["#d42a20", "#f08a20", "#ffd040", "#7cc23a", "#7a3aa0"])
            for k in range(7):
                px, py = bx + 8 + rnd.randint(0, 30), 346 + rnd.randint(-8, 4)
                m.append("fill %s stroke #2a1a0a stroke-width 1 circle %d,%d %d,%d" % (colour, px, py, px + 6, py))
    m.append(rects(rnd, 18, 0, 480, 650, 595, 20, 50, 14, 30, ["#c8a060", "#b08a5a", "#8a5a2a"], "stroke #3a2010 stroke-width 2"))
    finish(" ".join(m), path, 18)


SCENES = [
    ("kitchen", kitchen), ("library", library), ("garden", garden), ("attic", attic),
    ("harbor", harbor), ("workshop", workshop), ("bedroom", bedroom), ("market", market),
]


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


# Later visits to three places, in another light.
VARIANTS = [
    ("garden_dusk", "garden", ["-modulate", "78,80,100", "-fill", "#2a3a80", "-colorize", "22%"]),
    ("attic_lamp", "attic", ["-modulate", "105,115,100", "-fill", "#ffb040", "-colorize", "12%"]),
    ("market_evening", "market", ["-modulate", "85,95,100", "-fill", "#c05a20", "-colorize", "20%"]),
]


def main():
    for name, fn in SCENES:
        fn(out("Graphics\\loc_%s.jpg" % name))
        scene_icon(name)
    for name, base, change in VARIANTS:
        im(out("Graphics\\loc_%s.jpg" % base), change, "-quality", "82", out("Graphics\\loc_%s.jpg" % name))
        scene_icon(name)
    world_map(out("Graphics\\map.jpg"))
    random.seed(20)
    clip_pictures()
    print("scenes", len(SCENES))


if __name__ == "__main__":
    main()
