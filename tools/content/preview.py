"""Renders each location of Levels\\locations.xml to a PNG in the scratch
folder (background, items at their places, the side panel), to look at the
placement without running the game."""
import sys
import xml.etree.ElementTree as ET
from common import im, identify, data_path, work_path


def main(names):
    root = ET.parse(data_path("Levels\\locations.xml")).getroot()
    for desc in root.findall("LocationDesc"):
        name = desc.get("name")
        if names and name not in names:
            continue
        args = [data_path(desc.get("bgImage"))]
        classes = {}
        for c in ET.parse(data_path("Levels\\objects.xml")).getroot().findall("ShapeClass"):
            classes[c.get("name")] = c.get("image")
        for item in desc.findall("ObjectItem"):
            img = data_path(classes[item.get("class")])
            w, h = (int(v) for v in identify("%w %h", img).split())
            x = float(item.get("xc")) * 800 - w // 2
            y = float(item.get("yc")) * 600 - h // 2
            args += [img, "-geometry", "+%d+%d" % (x, y), "-composite"]
        args += [data_path("Graphics\\ingame_panel.png"), "-geometry", "+660+0", "-composite"]
        p = work_path("preview", name + ".png")
        im(args, p)
        print(p)


if __name__ == "__main__":
    main(sys.argv[1:])
