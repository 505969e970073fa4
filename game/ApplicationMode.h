// The application modes: which screen is shown, which input receiver is active
// and which per-frame work runs. Changed only by SetApplicationMode, at once or
// through a faded transition.
#pragma once

struct EffectRecord;

enum ApplicationMode : int {
    INTRODUCTION = 0,
    MENU = 1,
    LOCATION_MAP = 2,
    INSTRUCTIONS = 3,
    INSTRUCTIONS_2 = 4,
    INSTRUCTIONS_3 = 5,
    GAME = 6,
    GAME_PAUSE = 7,
    SCORES = 8,
    OPTIONS = 9,
    LOCATION_COMPLETE = 10,
    LEVEL_COMPLETE = 11,
    GAME_COMPLETE = 12,
    GAME_OVER = 13,
    CLEAR_CONFIRMATION = 14,
    CONTINUE_CONFIRMATION = 15,
    CREDITS = 16,
    EDIT_PLAYER = 17,
    PLAYER_SELECTION = 18,
    MOVIE = 19,
};

// Number of modes; valid modes are 0 .. APPLICATION_MODE_COUNT - 1.
constexpr int APPLICATION_MODE_COUNT = 20;

extern int gApplicationMode;         // the current mode, INTRODUCTION at start
extern int gPreviousApplicationMode; // the mode before the last change

// The name the change log prints; "" for MOVIE and for a value that is no mode.
const char *GetApplicationModeName(int mode);

// Changes the mode at once and logs it; the level timer runs exactly while the
// mode is GAME. A value that is no mode logs a WARNING and changes nothing.
// Takes a plain int so that it can be a delayed call of the effect manager.
void SetApplicationMode(int mode);

// The mode before the last change.
int GetPreviousApplicationMode();

// Fades to black over duration / 2 seconds after delay seconds, changes the mode
// while black and fades back in; input stays locked until the end.
void TransitionToApplicationMode(float delay, float duration, int mode);

// True for a step of a mode change: a fade of the screen, a delayed mode change
// or the input unlock that ends a transition.
bool IsModeChangeEffect(const EffectRecord &record);

// Removes every effect but the steps of mode changes: whatever a location started
// (flights, sparks, rings, glows, texts, delayed writes into its records) ends
// at once, while a running transition goes on to its end.
void EndEffectsOfPlay();

// For a location left for the map: its finds' list writes land at once and its
// effects go (pick rings end on their own), so none is drawn over the next screens.
void EndEffectsOfLocationLeft();

// Drops the mode changes that running transitions have still to make; their
// fades and their input unlock go on, so the screen comes back and input returns.
void CancelPendingModeChanges();
