// One hidden-object scene in play: its objects, its task kind and the list of
// items to find, loaded from Levels\locations.xml.
#pragma once

#include "platform/Input.h"

namespace tinyxml2 {
class XMLElement;
}
struct ShapeClass;
namespace fw {
class MemoryImage;
}

// Locations of a level, and location descriptions read from the location file.
constexpr int MAX_LOCATIONS = 60;
// Objects placed in one scene.
constexpr int MAX_LOCATION_OBJECTS = 120;
// Entries of the list of items to find.
constexpr int MAX_TO_FIND = 75;
// Width of the location's text fields, terminator included.
constexpr int LOCATION_FIELD_SIZE = 255;
// Width of the map icon path, terminator included.
constexpr int LOCATION_ICON_NAME_SIZE = 256;

// Object positions are held to this range of screen fractions, a screen beyond
// each edge, so that no position overflows the pixel arithmetic it reaches.
constexpr float POSITION_MIN = -1.0f;
constexpr float POSITION_MAX = 2.0f;

// A position read from a file: value held to POSITION_MIN..POSITION_MAX, or, when
// value is not finite, the slot's earlier one (itself held to the range; 0 when
// it is not finite either).
float SanePosition(float value, float earlier);

// Nominal size of every object as screen fractions (71.25 pixels square).
constexpr float OBJECT_WIDTH = 0.0890625f;
constexpr float OBJECT_HEIGHT = 0.11875f;

// The file every location is read from.
constexpr const char *LOCATIONS_FILE = "Levels\\locations.xml";

// Task kinds (taskType); the empty text is the list of item names.
constexpr const char *TASK_FIND_BY_ICON = "findbyicon";
constexpr const char *TASK_FIND_ONE_TYPE = "findonetype";
constexpr const char *TASK_FIND_CARD_IN_LAY = "findcardinlay";
constexpr const char *TASK_FIND_A_PAIR = "findapair";

// Play: the right-hand panel's width as a screen fraction (no scene clicks there),
// the alpha above which an image pixel is part of its object, the false clicks
// that cost time, the time they cost and the spacing and length of hints (seconds).
constexpr float SIDE_PANEL_WIDTH = 0.175f;
constexpr unsigned HIT_ALPHA_MIN = 20;
constexpr int FALSE_CLICKS_PER_PENALTY = 5;
constexpr float TIME_PENALTY = 30.0f;
constexpr float HINT_SPACING = 4.0f;
constexpr float HINT_DURATION = 4.0f;

// Find lists: entries shown at once and the step between them (screen heights).
constexpr int TEXT_LIST_SHOWN = 12;
constexpr float TEXT_LIST_STEP = 0.03f;
constexpr int ICON_LIST_SHOWN = 4;
constexpr float ICON_LIST_STEP = 0.1f;
constexpr float CARD_LIST_OFFSET = 0.08f;
constexpr float CARD_LIST_STEP = 0.025f;
// Longest translated list text drawn in the larger list font.
constexpr int LIST_TEXT_LARGE_MAX = 15;

// The heart cards of a card location, in the order they are to be found.
constexpr int HEART_CARD_COUNT = 13;
extern const char gHeartCardNames[HEART_CARD_COUNT][255];
// Position of a card name in the card order; -1 for a name that is no card.
int HeartCardPosition(const char *name);

// One object of a scene. Also stored in the saved game (40 bytes there).
struct ObjectItem {
    int class_index;             // index into the shape-class table; -1 for an unknown class
    float xc, yc;                // centre as screen fractions
    float width, height;         // nominal size (OBJECT_WIDTH, OBJECT_HEIGHT)
    int active;                  // 1 may be an item to find, 0 a decoy
    int inPlay;                  // 1 chosen as an item to find in this play
    int notFound;                // 1 while in the scene, 0 once found
    fw::MemoryImage *iconImage;  // the class's icon; not owned, null for none
    fw::MemoryImage *sceneImage; // the class's scene image; not owned, null for none
};

class CLocationView {
public:
    // No objects, no card found, no pair picked.
    CLocationView();

    // Loads the location called locationName from the location file with
    // objectClassCount items to find, chosen at random among its active objects.
    // Problems are logged; a missing file or name leaves the location without objects.
    void Load(const char *locationName, int objectClassCount);

    // Takes every object's icon and scene image from its class again.
    void RefreshTextures();
    // After the texture table was emptied, takes again the images that objects,
    // the find list and the cursor held: none keeps a freed image. Draw and
    // OnClick call it first.
    void KeepTexturesCurrent();

    // Rebuilds toFind from the objects that are active and in play, in object order.
    void FillToFindSection();

    // After a saved game's objects took the place of the loaded ones, with their
    // images refreshed: the flags become 0 or 1, an item still to find that could
    // never be found (no scene image; in a card location no card; in a pair
    // location no partner left) leaves play, and activeCount and itemsToFind are
    // counted from the objects, so that the location can always be finished.
    void SettleRestoredObjects();

    // --- Drawing (game/LocationDraw.cpp) ---

    // Draws the location, its in-game menu, find list and effects; the editor's
    // cursor, title and help while the editor is on. Once per frame, current location only.
    void Draw();
    // Draws every object still in the scene (found ones are not), later ones on top.
    void DrawObjects();
    // Draws the task text, the find list of the task kind, the clues remaining and
    // the time. Writes each shown entry's list position into its toFind yc.
    void DrawFindList();
    // True unless the task is find-by-icon; then true when the item's class is the
    // class of one of the icons the list shows. An item of an unknown class: false.
    bool IsAmongShownIcons(ObjectItem item) const;
    // With the editor off, puts the cursor object at the mouse. Once per frame.
    void FollowMouse();

    // --- Play (game/LocationPlay.cpp) ---

    // Takes one input message of the GAME mode: the mouse position, the editor,
    // the in-game menu's actions, then a left press as a scene click.
    void HandleInput(fw::MSG message);
    // A left click at mouseX, mouseY: a find under the task kind's rules or a false click.
    void OnClick();
    // True when the mouse lies on a pixel of the item's scene image (centred at its
    // xc, yc, natural size) whose alpha is above HIT_ALPHA_MIN; false without an image.
    bool MouseOverShapePixelTest(ObjectItem item) const;
    // Sets object index found; in the GAME mode also its effects and sound. A bad index: nothing.
    void OnItemFound(int index);
    // A miss: the sound, one more false click, the penalty check.
    void OnFalseClick();
    // After FALSE_CLICKS_PER_PENALTY false clicks: the count restarts and the level
    // loses TIME_PENALTY seconds, or is left with 2 s when it had less than that.
    void CheckTimePenalty();
    // foundCount = objects active, in play and found.
    void CountFound();
    // True when every item to find is found and no effect at all is running.
    bool IsComplete();
    // Finds every item still to find, last object first (debug).
    void FindAll();
    // Highlights an item the task lets the player find now, at most one hint per
    // HINT_SPACING seconds and while hints are left; nothing when none qualifies.
    void ShowHint();
    // Rays and two glows on object index for duration seconds. A bad index: nothing.
    void HighlightObject(int index, float duration);

    char name[LOCATION_FIELD_SIZE];           // location name, as the level file gives it
    char bgImage[LOCATION_FIELD_SIZE];        // background image path
    char taskType[LOCATION_FIELD_SIZE];       // task kind, see TASK_*
    char taskText[LOCATION_FIELD_SIZE];       // language key of the task text
    ObjectItem objects[MAX_LOCATION_OBJECTS]; // in file order; later ones lie on top
    int objectCount;                          // used entries of objects
    int activeCount;                          // objects with active = 1
    int itemsToFind;                          // objects the player has to find
    int pairFirstPick;              // find-a-pair: index of the first picked object, -1 for none
    int nextCard;                   // card location: position in the card order of the next card
    int toFindCount;                // used entries of toFind
    ObjectItem toFind[MAX_TO_FIND]; // copies of the objects to find, in object order
    ObjectItem cursorObject;        // the location editor's cursor object
    float mouseX, mouseY;           // last mouse position as screen fractions
    int foundCount;                 // found items, as last counted
    char iconName[LOCATION_ICON_NAME_SIZE]; // map icon image
    float iconXC, iconYC;                   // map icon centre as screen fractions
    // Each object's position as the location file gave it, before it was held to
    // POSITION_MIN..POSITION_MAX; the editor writes it back while the object still
    // stands where it puts it. Finite; set by Load.
    float fileXc[MAX_LOCATION_OBJECTS], fileYc[MAX_LOCATION_OBJECTS];

private:
    unsigned textureTable; // the texture table's generation the images were taken at

    // Entries of objects and of toFind in use, never beyond their tables.
    int ObjectsInUse() const;
    int ToFindInUse() const;
    // The item's shape class; null when its class_index is not a loaded class.
    static const ShapeClass *ClassOf(const ObjectItem &item);
    // The toFind entries the icon list shows (at most ICON_LIST_SHOWN), in list
    // order, into shown; returns how many.
    int ShownIcons(int shown[ICON_LIST_SHOWN]) const;
    // Position of the first card of the card order still to find among the
    // objects active and in play; HEART_CARD_COUNT when none is left.
    int FirstCardToFind() const;
    // The toFind entry copied from object index; -1 when it has none.
    int ToFindEntryOf(int index) const;
    // Reads the ObjectItem children of one description into objects.
    void ReadObjects(const tinyxml2::XMLElement *desc);
    // Leaves out of play the active objects that could never be found (no scene
    // image); their active flag stays as the file gives it.
    void LeaveOutUnfindableObjects();
    // Takes active objects out of play at random until objectClassCount remain.
    void ReduceItemsInPlay(int objectClassCount);
    // Active objects that are in play.
    int CountActiveInPlay() const;
};
