// The location map: one page per level showing its locations as icons with a
// badge and the items still hidden, the way into a location, the page buttons
// and the per-frame check that ends a level. It keeps no data of its own: the
// page is CGameCore::currentLevel and everything shown lies in gGameCore.
#pragma once
#include "platform/Input.h"

// Images of the map page.
constexpr const char *MAP_IMAGE = "Graphics\\map.jpg";
constexpr const char *MAP_STAR_IMAGE = "Graphics\\loc_star.png";

// Fonts of the counts and time, of the location names, and the one left selected.
constexpr const char *MAP_FONT_TIME = "Fonts\\fonttime.png";
constexpr const char *MAP_FONT_NAME = "Fonts\\fontdairy.png";
constexpr const char *MAP_FONT_INGAME = "Fonts\\fontingame.png";

// The button every location button is copied from, and the names and actions of
// the copies (with the location's 1-based number).
constexpr const char *MAP_TEMPLATE_BUTTON = "btnLocTemplate";
constexpr const char *MAP_LOCATION_BUTTON = "btnLocation";
constexpr const char *MAP_LOCATION_ACTION = "procLocation";

// Size of the map's short texts (counts, button names, the header).
constexpr int MAP_TEXT_SIZE = 64;

class CLocationMap {
public:
    // Shows the current level's page: from another mode a 1 s transition to the
    // map and the level music; always rebuilds the location buttons.
    void Show();

    // Draws the page; once per frame on the map and under the level-complete screen.
    void Draw();

    // Ends the level (or the game) once every location of the open page is complete.
    void CheckLevelEnd();

    // Takes one input record of the map mode: location buttons, the menu button
    // and the page buttons. A location number outside the level is ignored.
    void HandleInput(fw::MSG message);

    // Pages back one level (nothing on level 1) and forward one level (nothing on
    // the last level), storing the page in a saved game.
    void PreviousPage();
    void NextPage();

    // Replaces the location buttons by one copy of the template per location and
    // shows or hides the page buttons.
    void RebuildLocationButtons();

    // The time left as " m:ss" (fixed pitch, centred on the colon) and the items
    // still hidden in the level's unfinished locations, at the anchors of the map
    // screen (onMap) or of the in-game screen. On a finished page no time is drawn
    // and the clues read 0.
    void DrawTime(bool onMap);
    void DrawCluesRemaining(bool onMap);

    // True while the page shown is the last opened level (counts and entry live).
    bool IsOpenPage() const;

    // Items still hidden in location index on this page: 0 on a finished page and
    // for an index outside the level.
    int RemainingCount(int index) const;

    // The time text of seconds left, e.g. " 4:07"; out holds at least MAP_TEXT_SIZE bytes.
    static void FormatTime(float secondsLeft, char *out, int size);
};
