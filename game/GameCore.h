// The whole state of the game between frames, held by the one global gGameCore,
// and the game-wide globals beside it.
#pragma once

#include <vector>

#include "engine/Menu.h"
#include "engine/Scores.h"
#include "game/AmbientSound.h"
#include "game/LevelTimer.h"
#include "game/LocationMap.h"
#include "game/LocationView.h"
#include "game/SaveGame.h"
#include "game/ShapeClass.h"

// Consecutive level files counted at start-up, at most.
constexpr int MAX_LEVELS = 100;
// Hints the player gets at the start of every level.
constexpr int HINTS_PER_LEVEL = 5;
// Width of the level's story and music paths, terminator included.
constexpr int LEVEL_PATH_SIZE = 256;

class GameApp;

// The menu screens, in member order; each is loaded from the file of its comment.
enum MenuScreen : int {
    MENU_MAIN = 0,              // menu-main.xml
    MENU_LOCATION_COMPLETE,     // menu-location-complete.xml
    MENU_LEVEL_COMPLETE,        // menu-level-complete.xml
    MENU_GAME_OVER,             // menu-game-over.xml
    MENU_HIGHSCORES,            // menu-highscores.xml
    MENU_INGAME,                // menu-ingame.xml
    MENU_PAUSE,                 // menu-pause.xml
    MENU_OPTIONS,               // menu-options.xml
    MENU_MAP,                   // menu-map.xml
    MENU_MAP_PAGEBUTTONS,       // menu-map-pagebuttons.xml
    MENU_CLEAR_CONFIRMATION,    // menu-clear-confirmation.xml
    MENU_CONTINUE_CONFIRMATION, // menu-continue-confirmation.xml
    MENU_GAME_COMPLETE,         // menu-game-complete.xml
    MENU_INSTRUCTIONS,          // menu-instructions.xml
    MENU_INSTRUCTIONS2,         // menu-instructions2.xml
    MENU_INSTRUCTIONS3,         // menu-instructions3.xml
    MENU_INTRO,                 // menu-intro.xml
    MENU_CREDITS,               // menu-credits.xml
    MENU_SELECT_PLAYER,         // menu-select-player.xml
    MENU_EDIT_PLAYER,           // menu-edit-player.xml
    MENU_LOGO,                  // menu-logo.xml
    MENU_MOVIE1,                // menu-movie1.xml
    MENU_COUNT
};

// The file name of a menu screen (in "Menu\\"); "" for a value that is no screen.
const char *MenuScreenFile(int screen);

class CGameCore {
public:
    // Clears every member; reads no file.
    CGameCore();
    virtual ~CGameCore();

    // Shape classes.

    // Reads the class table from path. Returns 1 when read; 0 (with a WARNING,
    // table untouched) when the file cannot be loaded or holds no ObjectClassList.
    int ParseShapeClasses(const char *path);
    // Index of the first class named exactly name; -1 for none or a null name.
    int FindShapeClass(const char *name) const;
    // Scene image path of the item's class; "" when its class_index is not a loaded class.
    const char *GetShapeImage(ObjectItem item) const;
    // Sets the item's icon and scene image from its class (null for an empty path);
    // an index that is not a loaded class logs a WARNING and clears both. Null item: nothing.
    void RefreshTexture(ObjectItem *item);
    // Writes prefix + "_objects.xml" with one ShapeClass element per PNG image
    // of the prefix's folder (any, absolute or with "..") whose name starts with
    // the rest of the prefix. Returns 1 when written; 0 with a WARNING for a failed write.
    int GenerateObjectsXml(const char *prefix);

    // Level files.

    // 1 when level n's file loads and holds a Level element, else 0.
    int LevelFileExists(int n) const;
    // Consecutive level files from level 1, at most MAX_LEVELS.
    int CountLevels() const;
    // Loads the file of currentLevel: time limit, story, music and locations.
    // An unloadable file logs a WARNING and changes nothing.
    void LoadLevel();
    // timeRemaining = levelTime minus the level timer, never below 0.
    void UpdateTimeRemaining();

    // Ambient sounds and music.

    // Replaces the ambient sounds with the set of the location being entered
    // (mode LOCATION_MAP) or of the main menu (mode MENU); other modes: none.
    void LoadSoundEnvironment();
    // Plays every ambient sound whose wait is over; once per frame.
    void UpdateAmbientSounds();
    // Loads path into the song slot and fades it in, looping.
    void PlayMusic(const char *path);
    // Stops the music at once.
    void StopMusic();

    // Game flow, location map and saved game (game/GameFlow.cpp, game/SaveGame.cpp).

    // A new game: total time 0, level 1 opened, its map shown.
    void BeginGame();
    // Loads the current level afresh: timer 0 and stopped, HINTS_PER_LEVEL hints,
    // and, when showMap is non-zero, its map page.
    void StartLevel(int showMap);
    // Once per frame in GAME with the editor off: time up, location complete, low time.
    void UpdateGame();
    // 1 when no time is left (F8 held in debug mode empties it first).
    int IsTimeUp();
    // The time ran out: music silent, "level_failed", full save, GAME_OVER.
    void OnLevelFailed();
    // completedLocationCount = the complete locations of the level.
    void CountCompletedLocations();
    // 1 when the open page's level has locations and every one is complete.
    int IsLevelComplete();
    // 1 when the level is complete and it is the last level.
    int IsGameComplete();
    // Adds the level's whole seconds to the total, opens the next level, LEVEL_COMPLETE.
    void OnLevelComplete();
    // Opens one past the last level (so it never completes again), full save, GAME_COMPLETE.
    void OnGameComplete();
    // currentLevel + 1, raising lastOpenedLevel to it.
    void NextLevel();
    // Debug: finds every item of every location of the level.
    void FindAllInLevel();
    // Debug: finds every item of the level, then shows the last level's page.
    void JumpToLastLevel();
    // Draws the current location; nothing for an index outside the level.
    void DrawCurrentLocation();
    // Draws the main menu over its background, the current player on btnChangePlayer.
    void DrawMainMenu();
    // Stores the game for the current player (flags SAVE_FULL or SAVE_LEVEL_ONLY;
    // 0 only logs). A failed write is logged and changes nothing stored.
    void SaveGame(int flags);
    // Reads and applies the current player's saved game (flags SAVE_FULL; 0 does
    // nothing). Returns 1 when applied, also when it disagrees with the content
    // (a level file gone, fewer classes); 0 for nothing stored, a damaged block or
    // one whose numbers cannot be right, which leaves save_data all zero.
    int LoadGame(int flags);
    // Location editor (game/LocationEditor.cpp).

    // Shows every object of the current location again; class and offset mode 0.
    void EditorReset();
    // Takes one input message of the GAME mode while the editor is on: places,
    // removes and nudges objects of the current location, selects the class,
    // saves; then moves the cursor object to the mouse.
    void EditorHandleInput(fw::MSG message);
    // Appends a copy of the location's cursor object and plays "find_item".
    // Nothing (a WARNING) when the location is full or there are no shape classes.
    void EditorInsertObject(CLocationView &location);
    // Writes the current location into the location file in place of every
    // description of its name, keeping all other descriptions; shows "Saved!".
    // Returns 1 when written; 0 (a WARNING, the file left whole) when the file
    // cannot be read, holds no description of that name or cannot be replaced.
    int SaveLocation();
    // Fills desc, a new empty LocationDesc element, from the current location.
    // A null desc or no current location: nothing.
    void WriteLocationDesc(tinyxml2::XMLElement *desc) const;

    CLocationMap locationMap; // the map screen; works on the members of this object
    SaveData save_data = {};  // the saved-game block as last saved or loaded; all zero for none

    float timeRemaining; // seconds left on the level in play
    float levelTime;     // time limit of the level in play, seconds
    float objectAlpha;   // alpha factor of the scene objects
    ShapeClass shapeClasses[MAX_SHAPE_CLASSES]; // the class table; items hold indexes into it
    int shapeClassCount;              // used entries of shapeClasses
    int currentLevel;                 // 1-based level in play; also the map page
    int lastOpenedLevel;              // highest level the player has opened
    int levelCount;                   // level files, counted once at start-up
    CMenu menus[MENU_COUNT];          // the menu screens, by MenuScreen
    char storyFile[LEVEL_PATH_SIZE];  // the level's story menu file, "" for none
    CMenu storyMenu;                  // the level's story screen, drawn on the map
    char levelMusic[LEVEL_PATH_SIZE]; // the level's music file, "" for none
    CScores scores;                   // the high-score tables; the game uses table 0
    int editorEnabled;                // the location editor is on (0 or 1)
    float fadeLevel;                  // screen brightness 0..1; below 1 a black overlay is drawn
    int lowTimeCounter;               // 10 minus the whole seconds left at the last low-time sound
    int falseClickCount;              // false clicks counted toward the time penalty
    int optionsFromPause;             // options were opened from the pause screen (0 or 1)
    CLocationView locations[MAX_LOCATIONS]; // the level's locations, in level-file order
    int locationCount;                      // used entries of locations
    int currentLocation;                    // index of the location last chosen on the map
    int completedLocationCount;             // complete locations, as last counted
    int editorClassIndex;                   // shape class selected in the location editor
    int editorShapeShift;                   // the editor's cursor offset mode, 0..4
    int hintsLeft;                          // hints left on the level in play
    int totalTime;          // whole seconds used on completed levels; the high score
    CLevelTimer levelTimer; // stopwatch of the level in play
    int introLogosDone;     // the intro logo sequence has ended (0 or 1)
    int loadingDone;        // the loading work has ended (0 or 1)
    std::vector<AmbientSound> ambientSounds; // the ambient sounds in force, in file order
};

extern CGameCore gGameCore;

extern GameApp *gGameApp;   // the application object, set by the program entry
extern int gDebugMode;      // config.ini [OPTIONS] DebugMode; non-zero enables the debug keys
extern int gShowFPS;        // the frame-rate display is on (0 or 1)
extern int gInputLocked;    // input is ignored while set (0 or 1)
extern float gLastHintTime; // game seconds of the last hint
