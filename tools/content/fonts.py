"""Bitmap fonts of Fonts\\fonts.xml and the grid font used while the game loads.

A bitmap font is one image with the glyphs side by side on a single line, each
separated from the next by fully transparent columns, in the order of the
font's charlist.  The game finds the glyphs by scanning the columns for
alpha, so every glyph must be one unbroken run of non-transparent columns:
glyphs with a gap inside (the double quote) get a faint hairline under them
(alpha 9, invisible on screen) that joins their strokes.
"""
import os
from common import im, identify, out, work_path, font, data_path, run, CONVERT

# Printable ASCII, the blank last. The blank has no ink of its own, so it is
# drawn as a faint hairline (as the joins above) that the scan finds as a
# glyph: a listed blank gets its own width, where an unlisted one would take
# a share of the average cell that varies with the letters around it.
CHARLIST = "".join(chr(c) for c in range(33, 127)) + " "
BLANK_PER_POINT = 0.4

# Transparent columns between glyphs: the text drawing gives a blank half the
# average cell (image width / characters), so wider gaps make wider blanks.
GAP_PER_POINT = 0.32

# Columns at a glyph's sides whose pixels are all fainter than this are cut off:
# they show nothing, yet the scan would count them (the hairline joins them to
# the glyph), so the glyph would stand one empty column apart from its neighbours.
EDGE_ALPHA = 48

# image, ttf, point size, colour, rim: a drop shadow colour, "halo:" or
# "outline:" and a colour, or None
FONTS = [
    # The in-game font, also the one the scene's messages are drawn in: a dark
    # outline keeps it readable over light and busy scenes.
    ("Fonts\\fontingame.png", "DejaVuSansCondensed-Bold", 12.5, "#f6ecd2", "outline:#140c04"),
    ("Fonts\\fontingamesmall.png", "DejaVuSansCondensed-Bold", 10, "#f6ecd2", "#000000"),
    ("Fonts\\fonttime.png", "DejaVuSans-Bold", 16, "#ffd45e", "#000000"),
    ("Fonts\\fontdairy.png", "DejaVuSerif-BoldItalic", 13, "#4a2a10", "halo:#f4e6bd"),
    ("Fonts\\fontblack.png", "DejaVuSerif-Bold", 16, "#24160a", None),
    ("Fonts\\fonttitle.png", "DejaVuSerif-Bold", 30, "#f4cd63", "#000000"),
    ("Fonts\\fontmenu.png", "DejaVuSans", 14, "#efe4c8", "#000000"),
    ("Fonts\\fontbutton.png", "DejaVuSans-Bold", 15, "#f0dfb0", "#1a0f05"),
    ("Fonts\\fontbuttonover.png", "DejaVuSans-Bold", 15, "#fff6c8", "#7a4a00"),
]

# The map draws a finished place's label in whichever font is current, which is
# the time font or the in-game font: the time font keeps its own look for the
# digits and the colon only and takes every other glyph from the in-game font,
# so that both draw the label alike.
OWN_GLYPHS = {"Fonts\\fonttime.png": ("Fonts\\fontingame.png", "0123456789:")}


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
    if shadow and shadow.split(":")[0] in ("halo", "outline"):
        # A rim all round: a soft light one for dark letters over the busy map
        # (halo), a solid dark one for light letters over any scene (outline).
        kind, rim = shadow.split(":")
        shape, strength = ("Disk:1", "0.8") if kind == "halo" else ("Square:1", "1")
        border = "2" if kind == "halo" else "1"
        im(base, "-fill", colour, text, "-bordercolor", "none", "-border", border,
           "(", "+clone", "-alpha", "extract", "-morphology", "Dilate", shape,
           "-background", rim, "-alpha", "shape", "-channel", "A", "-evaluate", "multiply", strength, "+channel", ")",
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


def inked_columns(path):
    """Width and x of the run of columns holding a pixel of alpha EDGE_ALPHA or
    more, and the image's height."""
    box, h = run([CONVERT, path, "-alpha", "extract", "-threshold", "%.4f%%" % ((EDGE_ALPHA - 0.5) / 2.55),
                  "-format", "%@ %h", "info:"], capture=True).split()
    bw, rest = box.split("x")
    return int(bw), int(rest.split("+")[1]), int(h)


def glyph_images(name, style):
    """The rendered glyph of every character of CHARLIST (None for the blank),
    with its inked width and x, and the height of the rendered line."""
    ttf, size, colour, shadow = style
    glyphs = []
    height = 0
    for i, ch in enumerate(CHARLIST):
        if ch == " ":
            glyphs.append(None)
            continue
        g = work_path("fonts", name, "g%03d.png" % i)
        render_glyph(g, ttf, size, colour, shadow, ch)
        bw, bx, h = inked_columns(g)
        glyphs.append((g, bw, bx))
        height = max(height, h)
    return glyphs, height


def make_font(game_path, ttf, size, colour, shadow, styles):
    gap = max(3, int(round(size * GAP_PER_POINT)))
    name = os.path.splitext(game_path.split("\\")[-1])[0]
    glyphs, height = glyph_images(name, (ttf, size, colour, shadow))
    # Glyphs of another font, centred on this font's line: heights that differ
    # by an even number of rows put both on the same middle row when drawn.
    tops = [0] * len(CHARLIST)
    bottoms = [height] * len(CHARLIST)
    if game_path in OWN_GLYPHS:
        other, own = OWN_GLYPHS[game_path]
        other_name = os.path.splitext(other.split("\\")[-1])[0]
        borrowed, other_height = glyph_images(other_name, styles[other])
        height = max(height, other_height)
        height += (height - other_height) % 2
        for i, ch in enumerate(CHARLIST):
            if ch not in own and ch != " ":
                glyphs[i] = borrowed[i]
                tops[i] = (height - other_height) // 2
                bottoms[i] = tops[i] + other_height
    args = ["-background", "none"]
    args += ["(", "-size", "%dx%d" % (gap, height), "xc:none", ")"]
    for i, glyph in enumerate(glyphs):
        if glyph is None:
            # The blank: no ink, only the faint hairline that makes it a glyph.
            bw = max(2, int(round(size * BLANK_PER_POINT)))
            args += ["(", "-size", "%dx%d" % (bw, height), "xc:none"]
        else:
            # Keep the whole line height so every glyph shares the baseline; cut
            # only the empty columns at the sides.
            g, bw, bx = glyph
            args += ["(", g, "-crop", "%dx%d+%d+0" % (bw, height, bx), "+repage",
                     "-background", "none", "-gravity", "northwest", "-splice", "0x%d" % tops[i],
                     "-extent", "%dx%d" % (bw, height)]
        # Join the glyph's columns with a faint hairline along its bottom row.
        args += ["-fill", "rgba(0,0,0,0.036)", "-draw", "line 0,%d %d,%d" % (bottoms[i] - 1, bw - 1, bottoms[i] - 1),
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
    styles = {f[0]: f[1:] for f in FONTS}
    for game_path, ttf, size, colour, shadow in FONTS:
        make_font(game_path, ttf, size, colour, shadow, styles)
        print("font", game_path)
    lines = make_grid_font("Fonts\\fontgrid.png")
    update_language_ini(lines)
    print("grid font", "Fonts\\fontgrid.png")


if __name__ == "__main__":
    main()
