#include "game/Board.h"

#include "engine/EffectManager.h"
#include "engine/SpriteManager.h"
#include "game/ApplicationMode.h"
#include "game/GameApp.h"
#include "game/GameCore.h"

#include <mutex>

namespace {

// Until loading has finished the loading thread changes tables the board reads.
std::unique_lock<std::mutex> LockWhileLoading()
{
    if (gGameCore.loadingDone)
        return std::unique_lock<std::mutex>();
    return std::unique_lock<std::mutex>(gLoadingLock);
}

// A run may end from the pause screen, which saves nothing: play is stored first,
// as the pause button does (the editor, which has no pause button, is not).
void PauseForLostFocus()
{
    if (!gGameCore.editorEnabled)
        gGameCore.SaveGame(SAVE_FULL);
    SetApplicationMode(GAME_PAUSE);
}

} // namespace

Board::Board(GameApp *owner) : app(owner) {}

void Board::OnTick()
{
    fw::Widget::OnTick();
    MarkDirty();
}

void Board::OnFrameUpdate(float)
{
    std::unique_lock<std::mutex> lock = LockWhileLoading();
    // Play that begins while the window is away (a transition into it ended
    // meanwhile) pauses at once, as it would have had it begun earlier.
    if (gApplicationMode == GAME && !hasFocus)
        PauseForLostFocus();
    // The mode is read anew for each step: an earlier step may have changed it.
    if (gApplicationMode == GAME && !gGameCore.editorEnabled)
        gGameCore.UpdateGame();
    if (gApplicationMode == GAME || gApplicationMode == LOCATION_MAP)
        gGameCore.UpdateTimeRemaining();
    if (gApplicationMode == GAME || gApplicationMode == LOCATION_MAP)
        gGameCore.locationMap.CheckLevelEnd();
    gGameCore.UpdateAmbientSounds();
    gEffectManager.Update();
}

void Board::OnFocusLost()
{
    hasFocus = false;
    if (gApplicationMode == GAME)
        PauseForLostFocus();
}

void Board::Dispatch(const fw::MSG &message)
{
    std::unique_lock<std::mutex> lock = LockWhileLoading();
    if (app)
        app->HandleInput(message);
}

void Board::OnCharTyped(char c) { Dispatch(fw::MakeChar(c, app ? app->GetWindowHandle() : nullptr)); }

void Board::OnKeyDown(int virtualKey)
{
    Dispatch(fw::MakeKeyDown(virtualKey, app ? app->GetWindowHandle() : nullptr));
}

void Board::OnMouseMove(int x, int y)
{
    Dispatch(fw::MakeMouseMove(x, y, app ? app->GetWindowHandle() : nullptr));
}

// Every button and double click is one left-button record; the count only tells a double click.
void Board::OnMouseDown(int x, int y, int clickCount)
{
    // A double click's later presses belong to the screen of its first, not to one it opened.
    bool later = clickCount == 2 || clickCount == -2;
    if (later && gApplicationMode != pressMode)
        return;
    pressMode = gApplicationMode;
    Dispatch(fw::MakeMouseDown(x, y, app ? app->GetWindowHandle() : nullptr));
}

void Board::OnMouseDrag(int x, int y) { OnMouseMove(x, y); }

void Board::OnMouseWheel(int notches)
{
    Dispatch(fw::MakeMouseWheel(notches, app ? app->GetWindowHandle() : nullptr));
}
