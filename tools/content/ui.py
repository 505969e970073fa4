"""Menu and map graphics: backgrounds, panels, buttons in their states, check
boxes, sliders, the loading bar, map badges, particles and the branding logos.

One style for every screen: a night-blue ground, burgundy buttons with gold
rims, dark-blue panels and parchment where dark text stands."""
import random
from common import im, out, work_path, font

GOLD = "#e2b454"
GOLD_DARK = "#8a6320"
NIGHT_TOP = "#1b2a52"
NIGHT_BOTTOM = "#070b1c"
PARCHMENT = "#ecdcaa"


def rounded_gradient(path, w, h, top, bottom, radius, border, border_w=2, shine=True, alpha=1.0):
    """A rounded plate filled with a vertical gradient and a rim."""
    args = ["-size", "%dx%d" % (w, h), "gradient:%s-%s" % (top, bottom),
            "(", "-size", "%dx%d" % (w, h), "xc:none", "-fill", "white",
            "-draw", "roundrectangle 0,0 %d,%d %d,%d" % (w - 1, h - 1, radius, radius), ")",
            "-alpha", "off", "-compose", "copyopacity", "-composite", "-compose", "over"]
    if shine:
        args += ["(", "-size", "%dx%d" % (w, h), "xc:none", "-fill", "rgba(255,255,255,0.16)",
                 "-draw", "roundrectangle %d,%d %d,%d %d,%d" % (4, 3, w - 5, h // 2, radius - 2, radius - 2),
                 ")", "-composite"]
    if alpha < 1.0:
        args += ["-channel", "A", "-evaluate", "multiply", str(alpha), "+channel"]
    args += ["-fill", "none", "-stroke", border, "-strokewidth", str(border_w),
             "-draw", "roundrectangle %d,%d %d,%d %d,%d" % (border_w // 2 + 1, border_w // 2 + 1,
                                                           w - border_w // 2 - 2, h - border_w // 2 - 2,
                                                           radius - 1, radius - 1),
             "-define", "png:color-type=6", path]
    im(args)


def parchment_texture(path, w, h, seed):
    im("-seed", str(seed), "-size", "%dx%d" % (w, h), "plasma:", "-colorspace", "gray", "-blur", "0x3",
       "-auto-level", "-blur", "0x6", "-posterize", "40", "+level-colors", "#d4b97f,#f4e6bd", path)


def inside(x, y, boxes):
    return any(x0 <= x <= x1 and y0 <= y <= y1 for x0, y0, x1, y1 in boxes)


def stars_mvg(w, h, n, seed, ymax=None, keep_clear=()):
    rnd = random.Random(seed)
    cmds = []
    for _ in range(n):
        x, y = rnd.uniform(0, w), rnd.uniform(0, ymax or h)
        if inside(x, y, keep_clear):
            continue
        r = rnd.choice([0.6, 0.8, 1.0, 1.3, 1.7])
        a = rnd.uniform(0.35, 0.95)
        cmds.append("fill rgba(255,246,220,%.2f) circle %.1f,%.1f %.1f,%.1f" % (a, x, y, x + r, y))
    return " ".join(cmds)


def skyline_mvg(w, h, seed, base, colour, keep_clear=()):
    """Roofs and towers of a small town along the bottom edge."""
    rnd = random.Random(seed)
    cmds = ["fill %s" % colour]
    x = -10
    while x < w:
        bw = rnd.randint(40, 90)
        top = base - rnd.randint(30, 110)
        cmds.append("rectangle %d,%d %d,%d" % (x, top, x + bw, h))
        if rnd.random() < 0.6:
            cmds.append("polygon %d,%d %d,%d %d,%d" % (x - 4, top, x + bw // 2, top - rnd.randint(20, 45), x + bw + 4, top))
        if rnd.random() < 0.25:
            tx = x + bw // 2 - 8
            tt = top - rnd.randint(60, 90)
            cmds.append("rectangle %d,%d %d,%d" % (tx, tt, tx + 16, top))
            cmds.append("polygon %d,%d %d,%d %d,%d" % (tx - 5, tt, tx + 8, tt - 30, tx + 21, tt))
        x += bw - rnd.randint(0, 12)
    # Lit windows, all inside the gold frame of the menu background.
    cmds.append("fill rgba(255,200,110,0.85)")
    for _ in range(40):
        wx, wy = rnd.randint(22, w - 28), rnd.randint(base - 60, h - 34)
        if inside(wx, wy, keep_clear):
            continue
        cmds.append("rectangle %d,%d %d,%d" % (wx, wy, wx + 4, wy + 6))
    return " ".join(cmds)


# Places of the main menu that stand on the bare background: its line of text
# (no star behind the letters) and the logo button (no window half behind it).
MENU_TEXT_BOX = (300, 185, 500, 215)
MENU_LOGO_BOX = (608, 505, 792, 592)


def back_menu():
    w, h = 800, 600
    im("-size", "%dx%d" % (w, h), "radial-gradient:#2a3d70-%s" % NIGHT_BOTTOM,
       "-draw", stars_mvg(w, h, 160, 7, 420, [MENU_TEXT_BOX]),
       "(", "-size", "%dx%d" % (w, h), "xc:none", "-fill", "rgba(255,240,200,0.5)",
       "-draw", "circle 650,110 650,162", "-blur", "0x12", ")", "-composite",
       "-fill", "#fbf1d4", "-draw", "circle 650,110 650,148",
       "-fill", "rgba(200,190,160,0.5)", "-draw", "circle 638,100 638,108 circle 662,122 662,127 circle 655,96 655,100",
       "(", "-size", "%dx%d" % (w, h), "xc:none", "-draw", skyline_mvg(w, h, 3, 560, "#050814", [MENU_LOGO_BOX]), ")",
       "-composite",
       "-fill", "none", "-stroke", GOLD_DARK, "-strokewidth", "3", "-draw", "rectangle 10,10 789,589",
       "-stroke", GOLD, "-strokewidth", "1", "-draw", "rectangle 16,16 783,583",
       "-fill", GOLD, "-stroke", GOLD_DARK,
       "-draw", "circle 16,16 16,24 circle 783,16 783,24 circle 16,583 16,591 circle 783,583 783,591",
       "-quality", "86", out("Graphics\\back_menu.jpg"))


def title():
    t = work_path("ui", "title_text.png")
    im("-background", "none", "-font", font("DejaVuSerif-Bold"), "-pointsize", "72",
       "-fill", GOLD, "-stroke", "#5a3a08", "-strokewidth", "2", "label:Quorvel", t)
    im(t, "(", "+clone", "-background", "black", "-shadow", "70x4+3+4", ")", "+swap",
       "-background", "none", "-layers", "merge", "+repage",
       "(", "-size", "300x24", "xc:none", "-fill", GOLD, "-draw", "polygon 0,12 140,8 150,0 160,8 300,12 160,16 150,24 140,16", ")",
       "-gravity", "center", "-background", "none", "-append", "-trim", "+repage",
       "-define", "png:color-type=6", out("Graphics\\title.png"))


def panels():
    # Opaque: a box drawn over buttons, a scene or the town must hide them.
    rounded_gradient(out("Graphics\\panel.png"), 480, 400, "#1e2d58", "#0b1130", 18, GOLD, 3, False)
    rounded_gradient(out("Graphics\\panel_small.png"), 420, 230, "#1e2d58", "#0b1130", 16, GOLD, 3, False)
    rounded_gradient(out("Graphics\\panel_wide.png"), 600, 470, "#1e2d58", "#0b1130", 20, GOLD, 3, False)
    # Parchment for the dark high-score text.
    p = work_path("ui", "parch.png")
    parchment_texture(p, 540, 470, 11)
    im(p, "(", "-size", "540x470", "xc:none", "-fill", "white",
       "-draw", "roundrectangle 0,0 539,469 22,22", ")",
       "-alpha", "off", "-compose", "copyopacity", "-composite", "-compose", "over",
       "-fill", "none", "-stroke", "#7a5524", "-strokewidth", "4", "-draw", "roundrectangle 3,3 536,466 20,20",
       "-stroke", "#b08040", "-strokewidth", "1", "-draw", "roundrectangle 12,12 527,457 14,14",
       "-define", "png:color-type=6", out("Graphics\\parchment.png"))
    # The in-game side panel, also used on the map: wood with a gold edge.
    wp = work_path("ui", "wood.png")
    im("-seed", "5", "-size", "140x600", "plasma:", "-colorspace", "gray", "-motion-blur", "0x12+90",
       "-auto-level", "-posterize", "32", "+level-colors", "#2a170a,#5a3a1e", wp)
    im(wp, "-fill", "none", "-stroke", GOLD_DARK, "-strokewidth", "4", "-draw", "line 2,0 2,599",
       "-stroke", GOLD, "-strokewidth", "1", "-draw", "line 6,0 6,599",
       "-fill", "rgba(0,0,0,0.35)", "-stroke", "rgba(226,180,84,0.6)",
       "-draw", "roundrectangle 14,140 133,440 10,10",
       "-define", "png:color-type=6", out("Graphics\\ingame_panel.png"))


def buttons():
    rounded_gradient(out("Graphics\\btn_out.png"), 220, 44, "#8c3a2c", "#45150f", 14, GOLD, 2)
    rounded_gradient(out("Graphics\\btn_over.png"), 220, 44, "#c45a36", "#6e2414", 14, "#fff0b0", 3)
    rounded_gradient(out("Graphics\\btn_small_out.png"), 116, 32, "#8c3a2c", "#45150f", 10, GOLD, 2)
    rounded_gradient(out("Graphics\\btn_small_over.png"), 116, 32, "#c45a36", "#6e2414", 10, "#fff0b0", 2)
    # Player entries: plain, hovered, chosen, chosen and hovered.
    rounded_gradient(out("Graphics\\player_out.png"), 280, 36, "#24365f", "#121c38", 10, GOLD_DARK, 2)
    rounded_gradient(out("Graphics\\player_over.png"), 280, 36, "#34508a", "#1a2850", 10, GOLD, 2)
    rounded_gradient(out("Graphics\\player_sel_out.png"), 280, 36, "#8c3a2c", "#45150f", 10, GOLD, 2)
    rounded_gradient(out("Graphics\\player_sel_over.png"), 280, 36, "#c45a36", "#6e2414", 10, "#fff0b0", 3)
    # Check boxes in their four states.
    for name, top, rim, tick in (("chk_out", "#2a3c66", GOLD_DARK, None), ("chk_over", "#3a5590", GOLD, None),
                                 ("chk_on_out", "#2a3c66", GOLD_DARK, GOLD), ("chk_on_over", "#3a5590", GOLD, "#fff0b0")):
        p = out("Graphics\\%s.png" % name)
        rounded_gradient(p, 30, 30, top, "#0e1630", 6, rim, 2, False)
        if tick:
            im(p, "-fill", "none", "-stroke", "#000000", "-strokewidth", "5", "-draw", "polyline 7,15 13,22 24,7",
               "-stroke", tick, "-strokewidth", "3", "-draw", "polyline 7,15 13,22 24,7",
               "-define", "png:color-type=6", p)
    # Slider bars and thumbs.
    rounded_gradient(out("Graphics\\slider_bar.png"), 240, 14, "#0a1024", "#2a3c66", 7, GOLD_DARK, 2, False)
    rounded_gradient(out("Graphics\\slider_bar_over.png"), 240, 14, "#121a38", "#3a5590", 7, GOLD, 2, False)
    rounded_gradient(out("Graphics\\slider_thumb.png"), 18, 30, "#f0c868", "#9a6a20", 6, "#4a3008", 2)
    rounded_gradient(out("Graphics\\slider_thumb_over.png"), 18, 30, "#fff0b0", "#d0a040", 6, "#4a3008", 2)
    # Edit box background.
    rounded_gradient(out("Graphics\\edit_box.png"), 300, 40, "#070b1c", "#16224a", 8, GOLD, 2, False)


def loading_bar():
    rounded_gradient(out("Graphics\\loading_empty.png"), 320, 26, "#070b1c", "#1a2850", 12, GOLD_DARK, 2, False)
    rounded_gradient(out("Graphics\\loading_full.png"), 320, 26, "#ffe08a", "#c47a1a", 12, GOLD, 2)


def map_marks():
    # A location button: an empty frame (it only takes the clicks) and its glow.
    im("-size", "124x100", "xc:none", "-define", "png:color-type=6", out("Graphics\\loc_frame_out.png"))
    im("-size", "124x100", "xc:none", "-fill", "none", "-stroke", "rgba(255,230,140,0.55)", "-strokewidth", "8",
       "-draw", "roundrectangle 5,5 118,94 12,12", "-blur", "0x3",
       "-stroke", "#fff0b0", "-strokewidth", "3", "-draw", "roundrectangle 5,5 118,94 12,12",
       "-define", "png:color-type=6", out("Graphics\\loc_frame_over.png"))
    # Badges, one per task kind: a round seal with a small sign at the bottom;
    # the map writes the number of items left on the dark disc of its upper half
    # (6 pixels above its centre).
    signs = {
        "text": ["-fill", "#f6ecd2", "-draw", "rectangle 16,31 28,32 rectangle 16,35 28,36 rectangle 16,39 25,40"],
        "icon": ["-fill", "#f6ecd2", "-draw", "roundrectangle 16,30 28,41 2,2",
                 "-fill", "#2f8a5a", "-draw", "circle 22,35.5 22,32.5"],
        "one": ["-fill", "#f6ecd2", "-draw", "rectangle 21,30 23,41 rectangle 18,40 26,41 polygon 18,33 23,30 23,32"],
        "card": ["-fill", "#f6ecd2", "-draw", "roundrectangle 17,29 27,42 2,2",
                 "-fill", "#c01820", "-draw", "path 'M 22,39 C 17,35 18.5,32 20.5,32.2 C 21.3,32.3 22,33 22,33.6 C 22,33 22.7,32.3 23.5,32.2 C 25.5,32 27,35 22,39 Z'"],
        "pair": ["-fill", "#f6ecd2", "-draw", "circle 18,35.5 18,31.5 circle 26,35.5 26,31.5"],
    }
    colours = {"text": "#2f5aa8", "icon": "#2f8a5a", "one": "#a86a2f", "card": "#a82f4a", "pair": "#6a3fa8"}
    for kind, sign in signs.items():
        # The signs are drawn for a 44-pixel seal: moved onto the 50-pixel one.
        sign = [("translate 3,3 " + a) if sign[i - 1] == "-draw" else a for i, a in enumerate(sign)]
        im("-size", "50x50", "xc:none", "-fill", colours[kind], "-stroke", GOLD, "-strokewidth", "2",
           "-draw", "circle 25,25 25,3", "-stroke", "none", "-fill", "rgba(0,0,0,0.5)",
           "-draw", "circle 25,19 25,7", sign, "-define", "png:color-type=6",
           out("Graphics\\loc_count_%s.png" % kind))
    star = "polygon 25,2 31,18 48,18 34,28 40,45 25,35 10,45 16,28 2,18 19,18"
    im("-size", "50x50", "xc:none", "-fill", "#ffd84a", "-stroke", "#7a4a00", "-strokewidth", "2",
       "-draw", star, "-define", "png:color-type=6", out("Graphics\\loc_star.png"))


def particles():
    im("-size", "32x32", "radial-gradient:#ffffff-#000000", "-level", "30%,100%",
       "-fill", "rgba(255,255,255,0.8)", "-draw", "line 16,2 16,30 line 2,16 30,16",
       "-blur", "0x0.6", "-quality", "92", out("Graphics\\particle-spark.jpg"))
    n = 18
    path = []
    import math
    for i in range(n):
        a0 = 2 * math.pi * i / n
        a1 = a0 + 0.09
        am = a0 + 0.045
        path.append("M 80,80 L %.1f,%.1f L %.1f,%.1f Z" % (80 + 78 * math.cos(a0), 80 + 78 * math.sin(a0),
                                                          80 + 78 * math.cos(a1), 80 + 78 * math.sin(a1)))
    rays = work_path("ui", "rays.png")
    im("-size", "160x160", "xc:none", "-fill", "rgba(255,236,170,0.9)", "-draw", "path '%s'" % " ".join(path),
       "-blur", "0x1.5", rays)
    mask = work_path("ui", "raymask.png")
    im("-size", "160x160", "radial-gradient:white-black", mask)
    im(rays, "(", rays, "-alpha", "extract", mask, "-compose", "multiply", "-composite", ")",
       "-alpha", "off", "-compose", "copyopacity", "-composite",
       "-define", "png:color-type=6", out("Graphics\\particle-rays.png"))


def branding():
    # The studio's own logo, shown on the main menu's logo button.
    for name, col, col2 in (("logo_a", "#ffd45e", "#f6ecd2"), ("logo_na", "#9a8a6a", "#8a8a8a")):
        # An opaque plate: the town's lit windows lie behind it on the main menu.
        im("-size", "160x60", "xc:none", "-fill", "rgb(10,16,40)", "-stroke", col, "-strokewidth", "2",
           "-draw", "roundrectangle 1,1 158,58 12,12",
           "-fill", col, "-stroke", "none", "-draw", "polygon 22,10 38,30 22,50 6,30",
           "-fill", "rgba(10,16,40,1)", "-draw", "polygon 22,20 30,30 22,40 14,30",
           "-font", font("DejaVuSerif-Bold"), "-pointsize", "22", "-fill", col2,
           "-annotate", "+46+30", "kemblo", "-font", font("DejaVuSans"), "-pointsize", "11",
           "-fill", col, "-annotate", "+48+46", "g a m e s",
           "-define", "png:color-type=6", out("kemblo\\%s.png" % name))
    # Intro logos: the studio, then the game's own title.
    im("-size", "800x600", "xc:black", "-fill", "#ffd45e",
       "-draw", "polygon 400,170 470,260 400,350 330,260", "-fill", "black",
       "-draw", "polygon 400,215 435,260 400,305 365,260",
       "-font", font("DejaVuSerif-Bold"), "-pointsize", "64", "-fill", "#f6ecd2", "-gravity", "north",
       "-annotate", "+0+380", "kemblo", "-font", font("DejaVuSans"), "-pointsize", "20", "-fill", "#ffd45e",
       "-annotate", "+0+460", "g  a  m  e  s", "-quality", "85", out("kemblo\\splash.jpg"))
    im(out("Graphics\\back_menu.jpg"), out("Graphics\\title.png"), "-gravity", "center", "-geometry", "+0-40",
       "-composite", "-font", font("DejaVuSerif-Italic"), "-pointsize", "24", "-fill", "#efe4c8",
       "-annotate", "+0+60", "a hidden-object game", "-quality", "85", out("Graphics\\splash_title.jpg"))


def story_scroll():
    p = work_path("ui", "scroll.png")
    parchment_texture(p, 460, 120, 12)
    im(p, "(", "-size", "460x120", "xc:none", "-fill", "white", "-draw", "roundrectangle 12,4 447,115 10,10", ")",
       "-alpha", "off", "-compose", "copyopacity", "-composite", "-compose", "over",
       "-fill", "#b08a50", "-stroke", "#6a4a20", "-strokewidth", "2",
       "-draw", "roundrectangle 2,0 20,119 8,8 roundrectangle 439,0 457,119 8,8",
       "-fill", "none", "-stroke", "#7a5524", "-strokewidth", "2", "-draw", "line 24,8 436,8 line 24,111 436,111",
       "-define", "png:color-type=6", out("Graphics\\story_scroll.png"))


def main():
    back_menu()
    title()
    panels()
    buttons()
    loading_bar()
    map_marks()
    particles()
    branding()
    story_scroll()
    print("ui graphics")


if __name__ == "__main__":
    main()
