// One hidden-object scene in play: its objects, its task kind and the list of
// items to find, loaded from Levels\locations.xml.
#pragma once

class TiXmlElement;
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

// The heart cards of a card location, in the order they are to be found.
constexpr int HEART_CARD_COUNT = 13;
extern const char gHeartCardNames[HEART_CARD_COUNT][255];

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

    // Rebuilds toFind from the objects that are active and in play, in object order.
    void FillToFindSection();

    // Play and drawing, used by the game flow and the map (minimal bodies in
    // game/FlowLinks.cpp until the location's own land).

    // Draws the location in play.
    void Draw();
    // Moves the editor's cursor object to the last mouse position while the editor is off.
    void FollowMouse();
    // foundCount = the objects that are active, in play and found.
    void CountFound();
    // True when every item to find is found and no effect is running.
    bool IsComplete();
    // Finds every item still to find (debug).
    void FindAll();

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

private:
    // Reads the ObjectItem children of one description into objects.
    void ReadObjects(const TiXmlElement *desc);
    // Makes active objects that could never be found (no scene image) passive.
    void DemoteUnfindableObjects();
    // Takes active objects out of play at random until objectClassCount remain.
    void ReduceItemsInPlay(int objectClassCount);
    // Active objects that are in play.
    int CountActiveInPlay() const;
};
