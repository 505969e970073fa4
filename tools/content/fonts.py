"""Bitmap fonts of Fonts\\fonts.xml and the grid font used while the game loads.

A bitmap font is one image with the glyphs side by side on a single line, each
separated from the next by fully transparent columns, in the order of the
font's charlist.  The game finds the glyphs by scanning the columns for
alpha, so every glyph must be one unbroken run of non-transparent columns:
glyphs with a gap inside (the double quote) get a faint hairline under them
(alpha 9, invisible on screen) that joins their strokes.
"""
import os
from common import im, identify, out, work_path, font, data_path

# Printable ASCII, the blank last. The blank has no ink of its own, so it is
# drawn as a faint hairline (as the joins above) that the scan finds as a
# glyph: a listed blank gets its own width, where an unlisted one would take
# a share of the average cell that varies with the letters around it.
CHARLIST = "".join(chr(c) for c in range(33, 127)) + " "
BLANK_PER_POINT = 0.4

# Transparent columns between glyphs: the text drawing gives a blank half the
# average cell (image width / characters), so wider gaps make wider blanks.
GAP_PER_POINT = 0.32

# image, ttf, point size, colour, shadow colour or None, charinterval
FONTS = [
    ("Fonts\\fontingame.png", "DejaVuSansCondensed-Bold", 12.5, "#f6ecd2", "#000000"),
    ("Fonts\\fontingamesmall.png", "DejaVuSansCondensed-Bold", 10, "#f6ecd2", "#000000"),
    ("Fonts\\fonttime.png", "DejaVuSans-Bold", 16, "#ffd45e", "#000000"),
    ("Fonts\\fontdairy.png", "DejaVuSerif-BoldItalic", 13, "#4a2a10", "halo:#f4e6bd"),
    ("Fonts\\fontblack.png", "DejaVuSerif-Bold", 16, "#24160a", None),
    ("Fonts\\fonttitle.png", "DejaVuSerif-Bold", 30, "#f4cd63", "#000000"),
    ("Fonts\\fontmenu.png", "DejaVuSans", 14, "#efe4c8", "#000000"),
    ("Fonts\\fontbutton.png", "DejaVuSans-Bold", 15, "#f0dfb0", "#1a0f05"),
    ("Fonts\\fontbuttonover.png", "DejaVuSans-Bold", 15, "#fff6c8", "#7a4a00"),
]


def label_text(ch):
    if ch == "\\":
        return "\\\\"
    if ch == "%":
        return "%%"
    if ch == "@":
        return "\\@"
    return ch


def render_glyph(path, ttf, size, colour, shadow, ch):
    """One glyph at the font's full line height, its shadow included."""
    base = ["-background", "none", "-font", font(ttf), "-pointsize", str(size)]
    text = "label:" + label_text(ch)
    if shadow and shadow.startswith("halo:"):
        # A light rim all round, for dark letters over a busy map.
        halo = shadow[5:]
        im(base, "-fill", colour, text, "-bordercolor", "none", "-border", "2",
           "(", "+clone", "-alpha", "extract", "-morphology", "Dilate", "Disk:1",
           "-background", halo, "-alpha", "shape", "-channel", "A", "-evaluate", "multiply", "0.8", "+channel", ")",
           "+swap", "-compose", "over", "-composite", path)
    elif shadow:
        # A 1-pixel drop shadow keeps light text readable over any scene.
        im(base,
           "(", "-fill", shadow, text, "-channel", "A", "-evaluate", "multiply", "0.8", "+channel",
           "-repage", "+1+1", ")",
           "(", "-fill", colour, text, "-repage", "+0+0", ")",
           "-background", "none", "-layers", "merge", "+repage", path)
    else:
        im(base, "-fill", colour, text, path)


def make_font(game_path, ttf, size, colour, shadow):
    gap = max(3, int(round(size * GAP_PER_POINT)))
    name = os.path.splitext(game_path.split("\\")[-1])[0]
    glyph_list = []
    height = 0
    for i, ch in enumerate(CHARLIST):
        g = work_path("fonts", name, "g%03d.png" % i)
        if ch == " ":
            # Same line height as the letters: measure one of them.
            lh = int(identify("%h", work_path("fonts", name, "g000.png")))
            bw = max(2, int(round(size * BLANK_PER_POINT)))
            im("-size", "%dx%d" % (bw, lh), "xc:none", g)
            height = max(height, lh)
            glyph_list.append((g, bw, 0))
            continue
        render_glyph(g, ttf, size, colour, shadow, ch)
        w, h, bbox = identify("%w %h %@", g).split()
        height = max(height, int(h))
        bw, rest = bbox.split("x")
        bh, bx, by = rest.split("+")
        glyph_list.append((g, int(bw), int(bx)))
    args = ["-background", "none"]
    args += ["(", "-size", "%dx%d" % (gap, height), "xc:none", ")"]
    for g, bw, bx in glyph_list:
        # Keep the whole line height so every glyph shares the baseline; cut
        # only the empty columns at the sides, then join the glyph's columns.
        args += ["(", g, "-gravity", "northwest", "-background", "none",
                 "-extent", "x%d" % height, "-crop", "%dx%d+%d+0" % (bw, height, bx), "+repage",
                 "-fill", "rgba(0,0,0,0.036)", "-draw", "line 0,%d %d,%d" % (height - 1, bw - 1, height - 1),
                 ")"]
        args += ["(", "-size", "%dx%d" % (gap, height), "xc:none", ")"]
    args += ["+append", "+repage", "-define", "png:color-type=6", out(game_path)]
    im(args)


GRID_SYMBOLS = ("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"
                ".,:!?-'()/%+&*#@_$")
GRID_COLS, GRID_ROWS, CELL = 16, 8, 32


def make_grid_font(game_path):
    """The older grid font: 16 by 8 cells, one symbol centred in each cell.

    Returns the language.ini lines that describe it (symbol list, grid size
    and the width of every symbol in sixteenths of a cell)."""
    cells = []
    widths = []
    bws, bxs = [], []
    for i, ch in enumerate(GRID_SYMBOLS):
        g = work_path("fonts", "grid", "c%03d.png" % i)
        render_glyph(g, "DejaVuSans-Bold", 19, "#f7ecd0", "#000000", ch)
        bbox = identify("%@", g)
        bw = int(bbox.split("x")[0])
        bws.append(bw)
        bxs.append(int(bbox.split("+")[1]))
        widths.append(min(16, max(6, round((bw + 6) * 16.0 / CELL))))
        cells.append(g)
    args = ["-size", "%dx%d" % (GRID_COLS * CELL, GRID_ROWS * CELL), "xc:none"]
    for i, g in enumerate(cells):
        col, row = i % GRID_COLS, i // GRID_COLS
        cell = work_path("fonts", "grid", "cell%03d.png" % i)
        # Centre the symbol in its cell; drawing leaves out the top 8% of a cell.
        im(g, "-crop", "%dx%d+%d+0" % (bws[i], int(identify("%h", g)), bxs[i]), "+repage",
           "-background", "none", "-gravity", "center", "-extent", "%dx%d" % (CELL, CELL), cell)
        args += [cell, "-geometry", "+%d+%d" % (col * CELL, row * CELL), "-composite"]
    args += ["-define", "png:color-type=6", out(game_path)]
    im(args)
    lines = ["SymbolList=" + GRID_SYMBOLS,
             "SYMBOLS_IN_ROW=%d" % GRID_COLS,
             "SYMBOLS_IN_COL=%d" % GRID_ROWS]
    for r in range(GRID_ROWS):
        row = widths[r * GRID_COLS:(r + 1) * GRID_COLS]
        row += [0] * (GRID_COLS - len(row))
        lines.append("Line%02d_Width=%s" % (r + 1, ",".join(str(w) for w in row)))
    return lines


GRID_BEGIN = "; --- grid font: written by tools/content/fonts.py"
GRID_END = "; --- end of grid font ---"


def update_language_ini(lines):
    """Put the grid font's symbol table into data/language.ini, between its markers."""
    path = data_path("language.ini")
    text = open(path, newline="").read().split("\n")
    begin = next(i for i, l in enumerate(text) if l.startswith(GRID_BEGIN))
    end = next(i for i, l in enumerate(text) if l.startswith(GRID_END))
    text[begin + 1:end] = lines
    with open(path, "w", newline="") as f:
        f.write("\n".join(text))


def main():
    for game_path, ttf, size, colour, shadow in FONTS:
        make_font(game_path, ttf, size, colour, shadow)
        print("font", game_path)
    lines = make_grid_font("Fonts\\fontgrid.png")
    update_language_ini(lines)
    print("grid font", "Fonts\\fontgrid.png")


if __name__ == "__main__":
    main()
