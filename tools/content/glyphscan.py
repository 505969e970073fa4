"""Glyph scan of a bitmap font image, as the game does it when it selects a font."""
import sys
from common import run, CONVERT


def alpha_columns(path):
    """Width, height and, per column, the highest alpha (0..255)."""
    pgm = subprocess_bytes([CONVERT, path, "-alpha", "extract", "-depth", "8", "pgm:-"])
    # P5 header: magic, width, height, maxval, then raw bytes.
    fields = []
    pos = 0
    while len(fields) < 4:
        while pgm[pos:pos + 1].isspace():
            pos += 1
        start = pos
        while not pgm[pos:pos + 1].isspace():
            pos += 1
        fields.append(pgm[start:pos])
    pos += 1
    w, h = int(fields[1]), int(fields[2])
    px = pgm[pos:pos + w * h]
    cols = [max(px[y * w + x] for y in range(h)) for x in range(w)]
    return w, h, cols


def subprocess_bytes(args):
    import subprocess
    return subprocess.run(args, check=True, stdout=subprocess.PIPE).stdout


def scan(path):
    """Glyphs as (x, width): runs of columns holding a pixel of alpha 6 or more,
    each closed by a transparent column (one that reaches the edge is not counted)."""
    w, h, cols = alpha_columns(path)
    glyphs = []
    prev_empty = True
    start = 0
    for x in range(w):
        empty = cols[x] <= 5
        if prev_empty and not empty:
            start = x
        if not prev_empty and empty:
            glyphs.append((start, x - start))
        prev_empty = empty
    return glyphs, h


if __name__ == "__main__":
    for p in sys.argv[1:]:
        g, h = scan(p)
        print(p, len(g), "glyphs, height", h)
