/*
 * Keeps the current and the previous mode, and brings the pointer, the origin of the options
 * screen and the level timer into step with each change. A faded transition queues its steps in
 * the effect manager, which later calls SetApplicationMode while the screen is black. The clean-up
 * functions remove other effects but must spare those steps. They know them by target or callback
 * through IsModeChangeEffect, so a new kind of step has to be added there too.
 */
#include "game/ApplicationMode.h"

#include "engine/EffectManager.h"
#include "engine/Log.h"
#include "game/GameCore.h"
#include "platform/Cursor.h"

int gApplicationMode = INTRODUCTION;
int gPreviousApplicationMode = INTRODUCTION;

namespace {

// Indexed by mode, so the order must follow the enum; the empty last entry is MOVIE.
const char *const kModeNames[APPLICATION_MODE_COUNT] = {
    "INTRODUCTION", "MENU",       "LOCATION_MAP",      "INSTRUCTIONS",       "INSTRUCTIONS_2",
    "INSTRUCTIONS_3", "GAME",     "GAME_PAUSE",        "SCORES",             "OPTIONS",
    "LOCATION_COMPLETE", "LEVEL_COMPLETE", "GAME_COMPLETE", "GAME_OVER", "CLEAR_CONFIRMATION",
    "CONTINUE_CONFIRMATION", "CREDITS", "EDIT_PLAYER", "PLAYER_SELECTION", "",
};

bool IsMode(int mode) { return mode >= 0 && mode < APPLICATION_MODE_COUNT; }

} // namespace

const char *GetApplicationModeName(int mode) { return IsMode(mode) ? kModeNames[mode] : ""; }

void SetApplicationMode(int mode)
{
    if (!IsMode(mode)) {
        WriteLogf(0, "WARNING: SetApplicationMode: no such mode %d", mode);
        return;
    }
    WriteLogf(0, "SetApplicationMode: '%s'==>'%s'", GetApplicationModeName(gApplicationMode),
              GetApplicationModeName(mode));
    // Saved before the overwrite, since the tests below compare the old mode with the new one.
    gPreviousApplicationMode = gApplicationMode;
    gApplicationMode = mode;

    // Moving the pointer makes the new screen see where it is (hover states).
    int x, y;
    if (fw::GetCursorPos(x, y))
        fw::SetCursorPos(x, y + 1);

    // Coming from any other mode leaves the flag as it was.
    if (mode == OPTIONS) {
        if (gPreviousApplicationMode == GAME_PAUSE)
            gGameCore.optionsFromPause = 1;
        else if (gPreviousApplicationMode == MENU)
            gGameCore.optionsFromPause = 0;
    }
    // Setting GAME while already in GAME meets neither test, so the timer simply runs on.
    if (gPreviousApplicationMode == GAME && mode != GAME)
        gGameCore.levelTimer.Stop();
    if (gPreviousApplicationMode != GAME && mode == GAME)
        gGameCore.levelTimer.Start();
}

int GetPreviousApplicationMode() { return gPreviousApplicationMode; }

void TransitionToApplicationMode(float delay, float duration, int mode)
{
    // A transition needs four slots; with fewer, none is added, so no stray fade
    // can leave the screen black or the input locked.
    if (gEffectManager.GetCount() + 4 > MAX_EFFECTS) {
        WriteLogf(0, "WARNING: TransitionToApplicationMode: effect table full, changing to '%s' at once",
                  GetApplicationModeName(mode));
        SetApplicationMode(mode);
        // Full brightness and unlocked input are the state in which a finished transition would
        // have left the game.
        gGameCore.fadeLevel = 1.0f;
        gInputLocked = 0;
        return;
    }
    float half = duration / 2;
    // With delay 0 and duration 1 the screen darkens until 0.5 s, the mode changes at 0.5 s, and
    // the screen is bright and the input free at 1 s. The input is locked from the call on, delay
    // included.
    gEffectManager.AddFloatTween(delay, half, 1.0f, 0.0f, &gGameCore.fadeLevel);
    gEffectManager.AddDelayedCall(delay + half, mode, SetApplicationMode);
    gInputLocked = 1;
    gEffectManager.AddDelayedSetInt(delay + duration, 0, &gInputLocked);
    gEffectManager.AddFloatTween(delay + half, half, 0.0f, 1.0f, &gGameCore.fadeLevel);
}

bool IsModeChangeEffect(const EffectRecord &r)
{
    switch (r.type) {
    case EFFECT_FLOAT_TWEEN: return r.floatTarget == &gGameCore.fadeLevel;
    case EFFECT_CALLBACK: return r.callback == SetApplicationMode;
    case EFFECT_SET_INT: return r.intTarget == &gInputLocked;
    default: return false;
    }
}

void EndEffectsOfPlay()
{
    gEffectManager.RemoveIf([](const EffectRecord &r) { return !IsModeChangeEffect(r); });
}

void CancelPendingModeChanges()
{
    gEffectManager.RemoveIf([](const EffectRecord &r) {
        return r.type == EFFECT_CALLBACK && r.callback == SetApplicationMode && r.pending;
    });
}

void EndEffectsOfLocationLeft()
{
    // Pending writes are carried out before the removal below, which would lose their values. The
    // input unlock is left out: it stays queued, and doing it now would free the input in
    // mid-transition.
    for (int i = 0; i < gEffectManager.GetCount(); ++i) {
        const EffectRecord *r = gEffectManager.GetRecord(i);
        if (r->type == EFFECT_SET_INT && r->pending && r->intTarget && !IsModeChangeEffect(*r))
            *r->intTarget = r->intValue;
    }
    gEffectManager.RemoveIf([](const EffectRecord &r) {
        return !IsModeChangeEffect(r) && r.type != EFFECT_SPARK_RING;
    });
}
