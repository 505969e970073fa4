"""Seeds that are not files of data/: saved-game blocks of the sample levels and
font images for the glyph scan."""
import os
import re
import struct
import sys

out = sys.argv[1]
root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
levels = os.path.join(root, "data", "Levels")


def objects_of(location_text):
    return re.findall(r'<ObjectItem[^>]*xc="([^"]*)"[^>]*yc="([^"]*)"', location_text)


locations = open(os.path.join(levels, "locations.xml"), encoding="utf-8").read()
descs = dict(re.findall(r'<LocationDesc name="([^"]*)"(.*?)</LocationDesc>', locations, re.S))
for n in (1, 2, 3):
    level = open(os.path.join(levels, "level_%d.xml" % n), encoding="utf-8").read()
    names = re.findall(r'<Location name="([^"]*)"', level)
    for found in (0, 1):
        block = struct.pack("<iiifi", 100 * (n - 1), n, n, 300.0, 3)
        for k in range(6):
            objs = objects_of(descs.get(names[k], "")) if k < len(names) else []
            records = b""
            for j in range(120):
                if j < len(objs):
                    xc, yc = float(objs[j][0]), float(objs[j][1])
                    hidden = 0 if (found and j % 2 == 0) else 1
                    records += struct.pack("<iffffiiiII", j % 40, xc, yc, 0.0890625, 0.11875, 1,
                                           1, hidden, 0, 0)
                else:
                    records += bytes(40)
            block += records + struct.pack("<i", len(objs))
        assert len(block) == 28844
        with open(os.path.join(out, "savegame", "level_%d_%d" % (n, found)), "wb") as f:
            f.write(block)

# Glyph images: width (2 bytes), height, alpha pattern; then the charlist and a text.
glyphs = {
    "one_pixel": (1, 1, b"\xff"),
    "transparent": (64, 4, b"\x00"),
    "opaque": (64, 4, b"\xff"),
    "wide_alternating": (16383, 2, b"\xff\x00"),
    "alpha_edge": (12, 3, b"\x05\x06\x00"),
}
for name, (w, h, pattern) in glyphs.items():
    with open(os.path.join(out, "glyphs", name), "wb") as f:
        f.write(struct.pack("<HB", w - 1, h - 1) + pattern + b"\n--8<--\nabc\n--8<--\nab ca")
