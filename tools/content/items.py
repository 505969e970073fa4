"""Findable items: a plain scene image and an icon for every item, the
thirteen heart cards, and the helpers that make the lit, sized and turned
copies each place uses (locations.py) and write Levels\\objects.xml.

Every item is drawn with ImageMagick vector primitives on a 128-pixel canvas,
with a dark outline, then scaled down; the result keeps a real alpha channel
so the game's pixel test only hits the object itself."""
import os
from common import im, identify, out, work_path, font

OUTLINE = "stroke #2a1a0a stroke-width 3"
SCENE_SCALE = 0.88


def key(body, dark):
    return ("push graphic-context translate 64,64 rotate -35 translate -64,-64 "
            "fill %s %s circle 36,64 36,40 fill none stroke %s stroke-width 3 circle 36,64 36,52 "
            "fill %s %s roundrectangle 56,57 116,71 3,3 rectangle 92,70 100,86 rectangle 104,70 112,82 "
            "pop graphic-context" % (body, OUTLINE, dark, body, OUTLINE))


def star(body, rim):
    return ("fill %s stroke %s stroke-width 4 polygon 64,6 79,46 122,46 87,72 100,114 64,89 28,114 41,72 6,46 49,46 "
            "fill rgba(255,255,255,0.35) stroke none polygon 64,18 74,46 64,52 54,46" % (body, rim))


def apple(body, shade):
    return ("fill %s %s path 'M 64,40 C 84,24 118,32 114,70 C 110,104 84,120 64,110 C 44,120 18,104 14,70 C 10,32 44,24 64,40 Z' "
            "fill %s stroke none ellipse 42,64 8,18 0,360 "
            "fill #5a3a1a stroke #2a1a0a stroke-width 2 path 'M 64,42 C 62,30 64,18 70,10 L 74,12 C 68,20 67,30 68,42 Z' "
            "fill #3f9a35 stroke #1a4a10 stroke-width 2 path 'M 70,26 C 80,10 100,12 104,16 C 96,28 82,32 70,26 Z'"
            % (body, OUTLINE, shade))


def cog(body, dark):
    """A gear wheel of twelve teeth with a hub and spokes."""
    import math
    pts = []
    for k in range(48):
        a = 2 * math.pi * k / 48
        r = 58 if (k // 2) % 2 == 0 else 46
        pts.append("%.1f,%.1f" % (64 + r * math.cos(a), 64 + r * math.sin(a)))
    return ("fill %s %s polygon %s "
            "fill none stroke %s stroke-width 4 circle 64,64 64,28 "
            "fill %s stroke #2a1a0a stroke-width 3 circle 64,64 64,50 "
            "fill none stroke %s stroke-width 6 line 64,30 64,98 line 30,64 98,64 "
            "fill rgba(255,255,255,0.35) stroke none ellipse 48,40 10,5 -30,210"
            % (body, OUTLINE, " ".join(pts), dark, dark, dark))


def horseshoe():
    import math
    pts = ["30,114", "30,60"]
    for i in range(1, 20):
        a = math.pi - math.pi * i / 20
        pts.append("%.1f,%.1f" % (64 + 34 * math.cos(a), 60 - 40 * math.sin(a)))
    pts += ["98,60", "98,114"]
    # Separate segments: a stroked open polyline is closed by the renderer.
    line = " ".join("line %s %s" % (pts[i], pts[i + 1]) for i in range(len(pts) - 1))
    return ("fill none stroke-linecap round stroke #2a1a0a stroke-width 26 %s "
            "fill none stroke #8a909a stroke-width 18 %s "
            "fill #2a1a0a stroke none circle 30,74 30,70 circle 30,98 30,94 circle 98,74 98,70 circle 98,98 98,94 "
            "circle 44,30 44,26 circle 84,30 84,26" % (line, line))


ITEMS = [
    # name, text key, size in the scene (pixels), drawing
    ("key_gold", "obj_key", 62, key("#e2b440", "#6a4a10")),
    ("key_silver", "obj_key", 60, key("#c9cdd6", "#4a4e58")),
    ("key_iron", "obj_key", 58, key("#7a6a5c", "#2a221a")),
    ("key_bronze", "obj_key", 60, key("#c07a3a", "#5a3010")),
    ("star_gold", "obj_star", 56, star("#ffd040", "#8a5a00")),
    ("star_silver", "obj_star", 54, star("#dfe4ee", "#5a6070")),
    ("star_blue", "obj_star", 54, star("#5aa0ff", "#1a3a80")),
    ("apple_red", "obj_apple_red", 56, apple("#d42a20", "rgba(255,255,255,0.3)")),
    ("apple_green", "obj_apple_green", 56, apple("#7cc23a", "rgba(255,255,255,0.3)")),
    ("mug", "obj_mug", 58,
     "fill none stroke #2a1a0a stroke-width 16 ellipse 90,70 18,22 -90,90 "
     "fill none stroke #3a6ab0 stroke-width 10 ellipse 90,70 18,22 -90,90 "
     "fill #3a6ab0 %s roundrectangle 24,30 92,112 10,10 "
     "fill #f4f0e6 stroke none rectangle 26,56 90,70 fill rgba(255,255,255,0.25) rectangle 32,36 40,106" % OUTLINE),
    ("teacup", "obj_teacup", 58,
     "fill #f6f1ea %s ellipse 64,100 54,14 0,360 "
     "fill none stroke #2a1a0a stroke-width 14 ellipse 98,64 14,16 -90,90 fill none stroke #f6f1ea stroke-width 8 ellipse 98,64 14,16 -90,90 "
     "fill #f6f1ea %s path 'M 18,44 L 110,44 C 108,80 92,98 64,98 C 36,98 20,80 18,44 Z' "
     "fill #d85a8a stroke none circle 64,70 64,62 circle 48,66 48,60 circle 80,66 80,60 "
     "fill #c8a050 stroke none rectangle 20,46 108,50" % (OUTLINE, OUTLINE)),
    ("candle", "obj_candle", 64,
     "fill #c8a040 %s ellipse 64,112 40,10 0,360 "
     "fill #f3ead0 %s rectangle 46,40 82,110 "
     "fill #ffb020 stroke #a05000 stroke-width 2 path 'M 64,8 C 76,24 76,34 64,38 C 52,34 52,24 64,8 Z' "
     "fill #fff6a0 stroke none ellipse 64,30 4,7 0,360 stroke #2a1a0a stroke-width 2 line 64,38 64,42" % (OUTLINE, OUTLINE)),
    ("book", "obj_book", 62,
     "fill #f4ecd8 %s polygon 28,30 104,22 110,96 34,106 "
     "fill #8c2a2a %s polygon 18,34 96,26 102,102 24,112 "
     "fill none stroke #e2b440 stroke-width 3 polygon 30,42 88,36 92,92 36,98 "
     "fill #e2b440 stroke none circle 61,67 61,59" % (OUTLINE, OUTLINE)),
    ("bottle", "obj_bottle", 64,
     "fill rgba(60,160,90,0.85) %s path 'M 52,14 L 76,14 L 76,40 C 96,50 98,62 98,80 L 98,112 C 98,118 94,120 88,120 L 40,120 C 34,120 30,118 30,112 L 30,80 C 30,62 32,50 52,40 Z' "
     "fill #b07a40 stroke #4a2a10 stroke-width 2 rectangle 54,6 74,18 "
     "fill #f3e4b5 stroke #6a4a20 stroke-width 2 rectangle 38,74 90,100 "
     "fill rgba(255,255,255,0.45) stroke none rectangle 38,54 44,70" % OUTLINE),
    ("watch", "obj_watch", 58,
     "fill none stroke #2a1a0a stroke-width 9 circle 64,16 64,6 fill none stroke #e2b440 stroke-width 5 circle 64,16 64,6 "
     "fill #e2b440 %s circle 64,72 64,24 fill #fbf6e8 stroke #8a6320 stroke-width 2 circle 64,72 64,32 "
     "stroke #2a1a0a stroke-width 4 line 64,72 64,48 stroke-width 3 line 64,72 82,80 "
     "fill #2a1a0a stroke none circle 64,72 64,68 "
     "fill #2a1a0a circle 64,40 64,38 circle 96,72 96,70 circle 64,104 64,102 circle 32,72 32,70" % OUTLINE),
    ("ring", "obj_ring", 48,
     "fill none stroke #2a1a0a stroke-width 20 ellipse 64,76 38,32 0,360 "
     "fill none stroke #e2b440 stroke-width 13 ellipse 64,76 38,32 0,360 "
     "fill none stroke #fff0a0 stroke-width 3 ellipse 64,72 36,29 200,320 "
     "fill #40d0f0 %s polygon 64,14 84,30 64,52 44,30 fill rgba(255,255,255,0.6) stroke none polygon 64,18 74,30 64,32" % OUTLINE),
    ("feather", "obj_feather", 64,
     "push graphic-context translate 64,64 rotate 35 translate -64,-64 "
     "fill #f2ece0 %s path 'M 64,4 C 96,30 92,90 64,116 C 36,90 32,30 64,4 Z' "
     "stroke #8a7a60 stroke-width 2 line 64,10 40,40 line 64,30 88,56 line 64,50 42,78 line 64,70 86,94 "
     "stroke #5a4a30 stroke-width 4 line 64,12 64,124 pop graphic-context" % OUTLINE),
    ("leaf", "obj_leaf", 56,
     "fill #e07a20 %s path 'M 64,8 C 110,30 114,84 64,114 C 14,84 18,30 64,8 Z' "
     "stroke #8a3a00 stroke-width 3 line 64,20 64,124 line 64,50 88,36 line 64,50 40,36 line 64,76 92,62 line 64,76 36,62" % OUTLINE),
    ("mushroom", "obj_mushroom", 58,
     "fill #f2ead8 %s path 'M 50,64 L 78,64 C 80,84 84,104 86,116 L 42,116 C 44,104 48,84 50,64 Z' "
     "fill #d0261e %s path 'M 10,70 C 10,28 40,12 64,12 C 88,12 118,28 118,70 Z' "
     "fill #fbf6e8 stroke none circle 40,44 40,35 circle 72,30 72,23 circle 92,54 92,46 circle 58,56 58,51" % (OUTLINE, OUTLINE)),
    ("umbrella", "obj_umbrella", 64,
     "fill none stroke #2a1a0a stroke-width 8 path 'M 64,64 L 64,104 C 64,120 88,120 88,104' "
     "fill none stroke #7a4a20 stroke-width 4 path 'M 64,64 L 64,104 C 64,120 88,120 88,104' "
     "fill #2f5aa8 %s path 'M 8,64 C 12,30 38,12 64,12 C 90,12 116,30 120,64 C 110,56 98,56 90,64 C 82,56 72,56 64,64 C 56,56 46,56 38,64 C 30,56 18,56 8,64 Z' "
     "fill none stroke #f2ead8 stroke-width 3 path 'M 64,14 C 50,30 42,48 38,62 M 64,14 C 78,30 86,48 90,62'" % OUTLINE),
    ("bell", "obj_bell", 56,
     "fill #e2b440 %s path 'M 64,14 C 90,14 94,40 96,66 C 98,86 108,92 114,98 L 14,98 C 20,92 30,86 32,66 C 34,40 38,14 64,14 Z' "
     "fill #8a6320 stroke #2a1a0a stroke-width 2 circle 64,106 64,96 "
     "fill none stroke #2a1a0a stroke-width 3 circle 64,10 64,4 "
     "fill rgba(255,255,255,0.4) stroke none path 'M 46,30 C 42,50 42,70 40,86 L 48,86 C 48,70 50,50 54,30 Z'" % OUTLINE),
    ("anchor", "obj_anchor", 62,
     "fill none stroke #2a1a0a stroke-width 14 line 64,26 64,110 path 'M 18,74 C 24,110 104,110 110,74' line 40,40 88,40 circle 64,18 64,8 "
     "fill none stroke #6a7a8c stroke-width 8 line 64,26 64,110 path 'M 18,74 C 24,110 104,110 110,74' line 40,40 88,40 circle 64,18 64,8 "
     "fill #6a7a8c stroke #2a1a0a stroke-width 2 polygon 10,80 22,62 30,82 polygon 118,80 106,62 98,82"),
    ("fish", "obj_fish", 62,
     "fill #f08a30 %s polygon 90,64 122,36 118,64 122,92 "
     "fill #f0a040 %s ellipse 56,64 44,26 0,360 "
     "fill #fbf6e8 stroke #2a1a0a stroke-width 2 circle 30,58 30,51 fill #2a1a0a stroke none circle 29,58 29,55 "
     "fill none stroke #b05a10 stroke-width 3 path 'M 60,42 C 70,54 70,74 60,86' path 'M 74,44 C 82,56 82,72 74,84'" % (OUTLINE, OUTLINE)),
    ("crown", "obj_crown", 60,
     "fill #ffcc30 %s polygon 14,100 8,36 40,64 64,20 88,64 120,36 114,100 "
     "fill #e2a820 %s rectangle 14,96 114,112 "
     "fill #d0261e stroke #2a1a0a stroke-width 2 circle 64,82 64,74 fill #2f8ae0 circle 34,84 34,78 circle 94,84 94,78 "
     "fill #fff6a0 circle 8,36 8,30 circle 64,20 64,14 circle 120,36 120,30" % (OUTLINE, OUTLINE)),
    ("gem", "obj_gem", 52,
     "fill #30c0e0 %s polygon 30,24 98,24 122,52 64,118 6,52 "
     "fill #80e8ff stroke #1a6a8a stroke-width 2 polygon 30,24 50,52 6,52 polygon 98,24 122,52 78,52 "
     "fill #20a0c8 polygon 50,52 78,52 64,118 fill #b0f4ff polygon 50,24 78,24 64,50" % OUTLINE),
    ("coin", "obj_coin", 50,
     "fill #c89020 %s circle 64,68 64,14 fill #f0c040 stroke #8a5a00 stroke-width 3 circle 60,64 60,14 "
     "fill none stroke #b07a10 stroke-width 4 circle 60,64 60,26" % OUTLINE),
    ("hammer", "obj_hammer", 64,
     "push graphic-context translate 64,64 rotate 30 translate -64,-64 "
     "fill #a06a30 %s roundrectangle 56,36 72,122 4,4 "
     "fill #8a909a %s path 'M 24,18 L 104,18 L 110,30 L 104,42 L 24,42 C 16,38 16,22 24,18 Z' "
     "fill rgba(255,255,255,0.4) stroke none rectangle 28,22 100,26 pop graphic-context" % (OUTLINE, OUTLINE)),
    ("spoon", "obj_spoon", 60,
     "push graphic-context translate 64,64 rotate -40 translate -64,-64 "
     "fill #c9cdd6 %s ellipse 64,32 20,28 0,360 roundrectangle 58,56 70,124 5,5 "
     "fill rgba(255,255,255,0.5) stroke none ellipse 58,26 6,12 0,360 pop graphic-context" % OUTLINE),
    ("glasses", "obj_glasses", 60,
     "fill rgba(160,210,255,0.5) stroke #2a1a0a stroke-width 9 circle 36,70 36,46 circle 92,70 92,46 "
     "fill none stroke #2a1a0a stroke-width 7 path 'M 56,64 C 60,56 68,56 72,64' line 12,66 2,50 line 116,66 126,50 "
     "fill none stroke #b07a20 stroke-width 4 circle 36,70 36,46 circle 92,70 92,46 path 'M 56,64 C 60,56 68,56 72,64'"),
    ("flower", "obj_flower", 58,
     "fill none stroke #2a1a0a stroke-width 8 line 64,64 64,124 fill none stroke #3f9a35 stroke-width 4 line 64,64 64,124 "
     "fill #f070b0 %s circle 64,30 64,12 circle 94,52 94,34 circle 82,88 82,70 circle 46,88 46,70 circle 34,52 34,34 "
     "fill #ffd040 %s circle 64,58 64,44" % (OUTLINE, OUTLINE)),
    ("shell", "obj_shell", 54,
     "fill #f4c0a0 %s path 'M 64,116 L 14,60 C 20,16 108,16 114,60 Z' "
     "fill none stroke #b06a4a stroke-width 3 line 64,114 30,34 line 64,114 50,24 line 64,114 78,24 line 64,114 98,34 "
     "fill #e0a080 %s roundrectangle 50,106 78,122 4,4" % (OUTLINE, OUTLINE)),
    ("balloon", "obj_balloon", 62,
     "fill none stroke #2a1a0a stroke-width 2 path 'M 64,88 C 56,100 72,110 62,126' "
     "fill #e0302a %s ellipse 64,46 36,42 0,360 polygon 58,88 70,88 64,96 "
     "fill rgba(255,255,255,0.5) stroke none ellipse 50,30 8,14 0,360" % OUTLINE),
    ("dice", "obj_dice", 50,
     "fill #fbf6e8 %s roundrectangle 16,16 112,112 16,16 "
     "fill #2a1a0a stroke none circle 40,40 40,30 circle 88,40 88,30 circle 64,64 64,54 circle 40,88 40,78 circle 88,88 88,78" % OUTLINE),
    ("teapot", "obj_teapot", 64,
     "fill none stroke #2a1a0a stroke-width 14 ellipse 104,64 14,20 -90,90 fill none stroke #3f8a7a stroke-width 8 ellipse 104,64 14,20 -90,90 "
     "fill #3f8a7a %s polygon 30,62 6,36 12,32 40,56 "
     "fill #3f8a7a %s ellipse 62,74 44,36 0,360 "
     "fill #2f6a5a %s ellipse 62,38 24,8 0,360 fill #e2b440 stroke #2a1a0a stroke-width 2 circle 62,28 62,22 "
     "fill none stroke #e2b440 stroke-width 4 ellipse 62,74 40,32 20,160" % (OUTLINE, OUTLINE, OUTLINE)),
    ("hat", "obj_hat", 62,
     "fill #2a2a34 %s ellipse 64,100 58,14 0,360 "
     "fill #34343e %s rectangle 32,24 96,100 ellipse 64,24 32,8 0,360 "
     "fill #8c2a2a stroke none rectangle 34,80 94,92" % (OUTLINE, OUTLINE)),
    ("sword", "obj_sword", 66,
     "push graphic-context translate 64,64 rotate 45 translate -64,-64 "
     "fill #d8dde6 %s polygon 58,4 70,4 70,88 64,98 58,88 "
     "fill #e2b440 %s roundrectangle 36,86 92,96 4,4 fill #7a4a20 %s rectangle 58,96 70,118 fill #e2b440 circle 64,122 64,116 "
     "pop graphic-context" % (OUTLINE, OUTLINE, OUTLINE)),
    ("scroll", "obj_scroll", 62,
     "fill #ecdcaa %s rectangle 24,30 104,98 "
     "fill #d9c189 %s ellipse 24,64 10,36 0,360 ellipse 104,64 10,36 0,360 "
     "stroke #8a6a3a stroke-width 3 line 38,48 90,48 line 38,60 90,60 line 38,72 82,72 line 38,84 86,84 "
     "fill #c0302a stroke #5a1010 stroke-width 2 circle 64,98 64,90" % (OUTLINE, OUTLINE)),
    ("envelope", "obj_envelope", 60,
     "fill #f2ead8 %s rectangle 10,30 118,100 fill none stroke #8a7a60 stroke-width 3 polyline 10,30 64,72 118,30 "
     "fill #c0302a stroke #5a1010 stroke-width 2 circle 64,72 64,62" % OUTLINE),
    ("ball", "obj_ball", 52,
     "fill #f6f1ea %s circle 64,64 64,14 "
     "fill #e0302a stroke none path 'M 64,14 C 44,30 44,98 64,114 C 52,98 52,30 64,14 Z' "
     "fill #2f5aa8 path 'M 64,14 C 84,30 84,98 64,114 C 76,98 76,30 64,14 Z' "
     "fill #ffd040 path 'M 14,64 C 30,50 98,50 114,64 C 98,58 30,58 14,64 Z' "
     "fill none stroke #2a1a0a stroke-width 3 circle 64,64 64,14" % OUTLINE),
    ("bone", "obj_bone", 60,
     "push graphic-context translate 64,64 rotate -30 translate -64,-64 "
     "fill #f2ead8 %s circle 22,52 22,36 circle 22,76 22,60 circle 106,52 106,36 circle 106,76 106,60 "
     "fill #f2ead8 stroke none rectangle 22,50 106,78 "
     "stroke #2a1a0a stroke-width 3 line 30,50 98,50 line 30,78 98,78 pop graphic-context" % OUTLINE),
    ("carrot", "obj_carrot", 62,
     "fill #3f9a35 stroke #1a4a10 stroke-width 2 path 'M 88,30 C 92,10 100,6 110,4 C 104,16 100,24 96,34 Z' path 'M 92,36 C 110,28 118,30 124,34 C 112,40 104,42 96,40 Z' "
     "fill #f08a20 %s path 'M 8,120 C 40,92 70,52 84,32 C 94,30 100,36 100,46 C 80,64 40,96 8,120 Z' "
     "stroke #a05000 stroke-width 2 line 50,84 58,90 line 66,66 74,72 line 34,100 40,104" % OUTLINE),
    ("butterfly", "obj_butterfly", 60,
     "fill #7a4ac0 %s path 'M 64,64 C 40,10 4,20 14,52 C 20,68 44,66 64,64 Z' path 'M 64,64 C 88,10 124,20 114,52 C 108,68 84,66 64,64 Z' "
     "path 'M 64,66 C 40,76 24,106 42,112 C 56,116 62,90 64,66 Z' path 'M 64,66 C 88,76 104,106 86,112 C 72,116 66,90 64,66 Z' "
     "fill #ffd040 stroke none circle 34,42 34,34 circle 94,42 94,34 "
     "fill #2a1a0a stroke #2a1a0a stroke-width 1 ellipse 64,66 5,26 0,360 fill none stroke-width 2 path 'M 62,42 C 58,30 52,24 46,22 M 66,42 C 70,30 76,24 82,22'" % OUTLINE),
    ("lantern", "obj_lantern", 64,
     "fill none stroke #2a1a0a stroke-width 7 ellipse 64,16 16,12 180,360 fill none stroke #4a4a50 stroke-width 4 ellipse 64,16 16,12 180,360 "
     "fill #4a4a50 %s polygon 34,28 94,28 84,16 44,16 rectangle 36,104 92,116 "
     "fill rgba(255,210,90,0.9) %s rectangle 40,30 88,104 "
     "fill #fff6c0 stroke none path 'M 64,48 C 74,62 74,76 64,82 C 54,76 54,62 64,48 Z' "
     "stroke #4a4a50 stroke-width 4 line 52,30 52,104 line 76,30 76,104" % (OUTLINE, OUTLINE)),
    ("magnifier", "obj_magnifier", 62,
     "fill none stroke #2a1a0a stroke-width 20 line 78,78 118,118 fill none stroke #7a4a20 stroke-width 13 line 80,80 116,116 "
     "fill rgba(180,220,255,0.55) stroke #2a1a0a stroke-width 14 circle 52,52 52,16 "
     "fill none stroke #e2b440 stroke-width 8 circle 52,52 52,16 "
     "fill rgba(255,255,255,0.6) stroke none ellipse 42,40 8,12 0,360"),
    ("horseshoe", "obj_horseshoe", 56, horseshoe()),
    # Classes after the cards in Levels\\objects.xml: a saved game holds class numbers.
    ("cog_brass", "obj_cog", 56, cog("#d0a040", "#7a5410")),
    ("cog_iron", "obj_cog", 56, cog("#8a8e96", "#3a3e46")),
    ("cog_copper", "obj_cog", 56, cog("#c0703a", "#5a2a10")),
]
# How many items come before the cards in Levels\\objects.xml.
ITEMS_BEFORE_CARDS = 45

# Kinds that stand upright in a scene: tilted only a little.
UPRIGHT = {"mug", "teacup", "candle", "bottle", "bell", "lantern", "teapot", "hat", "crown", "mushroom",
           "flower", "umbrella", "book", "watch", "shell", "balloon", "scroll", "envelope", "dice"}

# The card order of the card task; the game compares class names with it.
CARDS = [("heartas", "A"), ("heart2", "2"), ("heart3", "3"), ("heart4", "4"), ("heart5", "5"),
         ("heart6", "6"), ("heart7", "7"), ("heart8", "8"), ("heart9", "9"), ("heart10", "10"),
         ("heartjack", "J"), ("heartqueen", "Q"), ("heartking", "K")]
CARD_TILT = [-18, 12, -8, 20, -14, 6, -22, 16, -4, 10, -16, 22, -10]
# Longer side of each card in a scene, pixels: the cards differ in size as other items do.
CARD_SIZE = [60, 50, 66, 44, 72, 54, 62, 48, 68, 56, 80, 52, 92]

HEART = "path 'M %(x)s,%(yb)s C %(l2)s,%(ym)s %(l1)s,%(yt)s %(xl)s,%(yt)s C %(xc)s,%(yt)s %(x)s,%(ymid)s %(x)s,%(ymid)s C %(x)s,%(ymid)s %(xr2)s,%(yt)s %(xr)s,%(yt)s C %(r1)s,%(yt)s %(r2)s,%(ym)s %(x)s,%(yb)s Z'"


def heart(x, y, s):
    """A heart of size s with its centre at x, y."""
    d = {"x": x, "yb": y + s * 0.5, "ym": y, "yt": y - s * 0.45, "ymid": y - s * 0.25,
         "l2": x - s * 0.6, "l1": x - s * 0.6, "xl": x - s * 0.3, "xc": x - s * 0.05,
         "xr2": x + s * 0.05, "xr": x + s * 0.3, "r1": x + s * 0.6, "r2": x + s * 0.6}
    return HEART % {k: ("%.1f" % v if not isinstance(v, str) else v) for k, v in d.items()}


def master(name):
    """The 128-pixel drawing of an item in the scratch folder, drawn when missing."""
    big = work_path("items", name + "_128.png")
    if not os.path.isfile(big):
        mvg = {n: m for n, t, s, m in ITEMS}[name]
        im("-size", "128x128", "xc:none", "-draw", mvg, "-define", "png:color-type=6", big)
    return big


def even_sized(path):
    """Pads the image with transparent columns or rows so that both sides are
    even: the game then draws and hit-tests its pixels at the same place."""
    w, h = (int(v) for v in identify("%w %h", path).split())
    if w % 2 or h % 2:
        im(path, "-background", "none", "-gravity", "northwest", "-extent", "%dx%d" % (w + w % 2, h + h % 2),
           "-define", "png:color-type=6", path)


def shaped(src, path, size, angle):
    """src turned by angle degrees and scaled so that its longer side is size
    pixels, with a transparent border of one pixel."""
    im(src, "-background", "none", "-rotate", str(angle), "-trim", "+repage",
       "-resize", "%dx%d" % (size, size), "-bordercolor", "none", "-border", "1",
       "-define", "png:color-type=6", path)
    even_sized(path)


def shade(path, toward, strength, light, brightness, tint, amount, saturation=1.0):
    """Lights the item in place: brighter on the side toward the light (a unit
    vector), in the light's colour, then taken amount of the way to tint.
    The alpha channel stays as it is."""
    args = [path, "-modulate", "100,%d" % round(100 * saturation)]
    dx, dy = toward
    for ch, c, t in zip("RGB", light, tint):
        args += ["-channel", ch, "-fx", "u*%.4f*(1+%.4f*((i/w-0.5)*%.4f+(j/h-0.5)*%.4f))*%.4f+%.4f"
                 % (c * brightness, 2 * strength, dx, dy, 1 - amount, amount * t)]
    im(args, "+channel", "-define", "png:color-type=6", path)


def draw_item(name, size, mvg):
    big = master(name)
    # The plain scene image: for the location editor, and for a game saved with earlier content.
    scene = int(round(size * SCENE_SCALE))
    im(big, "-resize", "%dx%d" % (scene, scene), "-modulate", "94,86", "-define", "png:color-type=6",
       out("Graphics\\Shapes\\%s.png" % name))
    im(big, "-resize", "46x46", "-gravity", "center", "-background", "none", "-extent", "48x48",
       "-define", "png:color-type=6", out("Graphics\\Shapes\\%s_icon.png" % name))


def card_face(path, w, h, rank, big_heart):
    r = min(w, h) // 8
    args = ["-size", "%dx%d" % (w, h), "xc:none",
            "-fill", "#fbf8f0", "-stroke", "#2a1a0a", "-strokewidth", "2",
            "-draw", "roundrectangle 1,1 %d,%d %d,%d" % (w - 2, h - 2, r, r),
            "-fill", "#c81a20", "-stroke", "none",
            "-font", font("DejaVuSans-Bold"), "-pointsize", str(int(h * 0.24)), "-gravity", "northwest",
            "-annotate", "+%d+%d" % (max(3, w // 12), 1), rank,
            "-draw", heart(w * 0.78, h * 0.16, h * 0.16),
            "-draw", heart(w * 0.5, h * 0.62, big_heart)]
    im(args, "-define", "png:color-type=6", path)


def draw_cards():
    for (name, rank), tilt, size in zip(CARDS, CARD_TILT, CARD_SIZE):
        face = work_path("items", name + "_face.png")
        card_face(face, 80, 112, rank, 52)
        path = out("Graphics\\Shapes\\%s.png" % name)
        shaped(face, path, size, tilt)
        # Both card places are lit by a lamp: warm light from the upper left.
        shade(path, (-0.6, -0.8), 0.14, (1.0, 0.92, 0.78), 0.86, (0.45, 0.34, 0.26), 0.16)
        # The list column stacks the icons 15 pixels apart: the rank sits at the top.
        card_face(out("Graphics\\Shapes\\%s_icon.png" % name), 44, 58, rank, 26)


def base_classes():
    """(name, text key, image, icon) of every item and card class."""
    items = [(name, text, "Graphics\\Shapes\\%s.png" % name, "Graphics\\Shapes\\%s_icon.png" % name)
             for name, text, size, mvg in ITEMS]
    cards = [(name, "card_" + name[5:], "Graphics\\Shapes\\%s.png" % name, "Graphics\\Shapes\\%s_icon.png" % name)
             for name, rank in CARDS]
    return items[:ITEMS_BEFORE_CARDS] + cards + items[ITEMS_BEFORE_CARDS:]


def write_objects_xml(extra):
    """Levels\\objects.xml: the item and card classes first, in an order that
    only grows at its end (a saved game holds class numbers), then extra (the
    same tuples)."""
    lines = ["<?xml version=\"1.0\" ?>", "<ObjectClassList>"]
    for name, text, image, icon in base_classes() + list(extra):
        lines.append('    <ShapeClass name="%s" text="%s" image="%s" icon="%s" />' % (name, text, image, icon))
    lines.append("</ObjectClassList>")
    with open(out("Levels\\objects.xml"), "w") as f:
        f.write("\n".join(lines) + "\n")


def main():
    for name, text, size, mvg in ITEMS:
        draw_item(name, size, mvg)
    draw_cards()
    print("items", len(ITEMS), "cards", len(CARDS))


if __name__ == "__main__":
    main()
