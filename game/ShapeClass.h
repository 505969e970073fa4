// Shape classes: the kinds of findable item, read from Levels\objects.xml.
// The table itself and its operations live in CGameCore (game/GameCore.h).
#pragma once

// Size of the shape-class table.
constexpr int MAX_SHAPE_CLASSES = 1000;

// Width of every shape-class text field, terminator included.
constexpr int SHAPE_FIELD_SIZE = 255;

// The file the class table is read from at start-up.
constexpr const char *SHAPE_CLASS_FILE = "Levels\\objects.xml";

// One kind of findable item. Its index in the table is the items' class_index.
struct ShapeClass {
    char name[SHAPE_FIELD_SIZE];  // class name, compared exactly (case-sensitive)
    char text[SHAPE_FIELD_SIZE];  // language key of the item's list text
    char image[SHAPE_FIELD_SIZE]; // scene image path, relative to the current directory
    char icon[SHAPE_FIELD_SIZE];  // icon image path for find-by-icon lists
};
