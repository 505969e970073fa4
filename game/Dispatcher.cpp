// The input dispatcher: every input record reaches the game here. It serves the
// debug keys, routes the record to the receiver of the mode and carries out the
// action string a menu screen returns.
#include "game/GameApp.h"

#include "engine/Clip.h"
#include "engine/EffectManager.h"
#include "engine/Log.h"
#include "engine/OggManager.h"
#include "engine/PlayerManager.h"
#include "engine/Settings.h"
#include "game/ApplicationMode.h"
#include "game/GameCore.h"
#include "game/SaveGame.h"
#include "platform/Input.h"

#include <cstring>

namespace {

const char kMenuMusic[] = "Music\\menu.ogg";
const char kIntroClip[] = "Levels\\clip1.xml";

// The index goes unchecked, so s must be below MENU_COUNT. The reference is to the live screen in
// gGameCore, and what is set through it shows there.
CMenu &Screen(MenuScreen s) { return gGameCore.menus[s]; }

// Exact, case-sensitive match. An empty action matches none of the names tested below.
bool Is(const char *action, const char *name) { return strcmp(action, name) == 0; }

float OptionSlider(const char *name) { return Screen(MENU_OPTIONS).GetSliderValue(name); }

// The player screens go on as after a stored change; a change the files do not hold is logged.
void ConfirmPlayerChanges(const char *action)
{
    if (!gPlayerManager.ConfirmChanges())
        WriteLogf(0, "GameApp::HandleInput(): %s: storing the player changes ... FAILED", action);
}

CLocationView &CurrentLocation()
{
    int i = gGameCore.currentLocation;
    // An index outside 0..MAX_LOCATIONS-1, such as -1, falls back to slot 0, so callers get a
    // usable reference without a check of their own.
    return gGameCore.locations[i >= 0 && i < MAX_LOCATIONS ? i : 0];
}

// The menu screen that receives the input of a mode, or none.
CMenu *MenuOfMode(int mode)
{
    // GAME and LOCATION_MAP are missing here because HandleInput() serves them before it asks. For
    // a mode without a screen the null result ends the dispatch.
    switch (mode) {
    case MENU: return &Screen(MENU_MAIN);
    case INSTRUCTIONS: return &Screen(MENU_INSTRUCTIONS);
    case INSTRUCTIONS_2: return &Screen(MENU_INSTRUCTIONS2);
    case INSTRUCTIONS_3: return &Screen(MENU_INSTRUCTIONS3);
    case GAME_PAUSE: return &Screen(MENU_PAUSE);
    case SCORES: return &Screen(MENU_HIGHSCORES);
    case OPTIONS: return &Screen(MENU_OPTIONS);
    case LOCATION_COMPLETE: return &Screen(MENU_LOCATION_COMPLETE);
    case LEVEL_COMPLETE: return &Screen(MENU_LEVEL_COMPLETE);
    case GAME_COMPLETE: return &Screen(MENU_GAME_COMPLETE);
    case GAME_OVER: return &Screen(MENU_GAME_OVER);
    case CLEAR_CONFIRMATION: return &Screen(MENU_CLEAR_CONFIRMATION);
    case CREDITS: return &Screen(MENU_CREDITS);
    case EDIT_PLAYER: return &Screen(MENU_EDIT_PLAYER);
    case PLAYER_SELECTION: return &Screen(MENU_SELECT_PLAYER);
    case MOVIE: return &Screen(MENU_MOVIE1);
    default: return nullptr;
    }
}

// Runs ahead of the normal dispatch and does not consume the record: the receiver of the mode
// still gets the same key. A key of 0, passed for anything but a key press, matches none of the
// tests.
void DebugKeys(int key)
{
    if (key == fw::VK_F1)
        gShowFPS = !gShowFPS;
    if (key == fw::VK_F7 && gApplicationMode == GAME)
        CurrentLocation().FindAll();
    if (key == fw::VK_F11 && gApplicationMode == LOCATION_MAP)
        gGameCore.FindAllInLevel();
    if (key == fw::VK_F9 && gApplicationMode == LOCATION_MAP)
        gGameCore.JumpToLastLevel();
    if (key == fw::VK_F12) {
        // The flag flips first because the test below reads its new value.
        gGameCore.editorEnabled = !gGameCore.editorEnabled;
        gGameCore.locationMap.RebuildLocationButtons();
        if (gApplicationMode == GAME) {
            // Switching on sets notFound to 1 on the objects of the current location, through
            // EditorReset(). Switching off clears it on the cursor object alone, so items found
            // before the editor was opened stay unfound.
            if (gGameCore.editorEnabled)
                gGameCore.EditorReset();
            else
                CurrentLocation().cursorObject.notFound = 0;
        }
    }
}

} // namespace

void GameApp::HandleInput(fw::MSG message)
{
    // Called ahead of the lock test, so the observer also sees records that are then dropped.
    if (inputObserver)
        inputObserver(message);
    // While the lock is set, the debug keys are dead as well.
    if (gInputLocked)
        return;
    // Only a key press yields a code. Releases and mouse records give 0, so Enter and Escape below
    // act once on the press and not again on the release.
    int key = message.message == fw::WM_KEYDOWN ? message.wParam : 0;
    if (gDebugMode)
        DebugKeys(key);

    // Read after the debug keys, which may have changed the game's state. This one copy picks the
    // screen, guards the player selection and selects the case, so the three agree even if the
    // global changes on the way.
    int mode = gApplicationMode;
    if (mode == GAME) {
        CurrentLocation().HandleInput(message);
        return;
    }
    if (mode == LOCATION_MAP) {
        gGameCore.locationMap.HandleInput(message);
        return;
    }
    // No return here: the score table sees the record first, then the high-score screen gets it
    // too.
    if (mode == SCORES)
        gGameCore.scores.OnKey(message);
    CMenu *screen = MenuOfMode(mode);
    if (!screen)
        return;
    // The action lives in a button record, which the steps below may move
    // (the player buttons are rebuilt): it is kept apart first.
    char action[MENU_NAME_SIZE];
    const char *used = screen->HandleInput(message);
    // A null result becomes an empty action instead of ending the call, since EDIT_PLAYER also
    // acts on plain keys.
    CopyText(action, sizeof action, used ? used : "");
    // The radio group is read once the screen has taken the record, so the
    // player just clicked is current at once.
    if (mode == PLAYER_SELECTION) {
        int selected = Screen(MENU_SELECT_PLAYER).GetRadioSelection("groupPlayers");
        // A negative index means no player is selected and leaves the current one as it is.
        if (selected >= 0)
            gPlayerManager.SetCurrentPlayer(selected);
    }

    switch (mode) {
    case MENU:
        if (Is(action, "procChangePlayer"))
            SetApplicationMode(PLAYER_SELECTION);
        if (Is(action, "procClassicGame")) {
            gGameCore.StopMusic();
            // LoadGame() is tried only when a save exists. If it returns 0, for example for a
            // damaged block, the player gets the intro clip and a new game, just like one without
            // a save.
            if (!(gPlayerManager.IsGameSaved() && gGameCore.LoadGame(SAVE_FULL))) {
                // Static because the clip has to outlive this call: MOVIE mode goes on after it
                // returns. A later new game loads into the same object again.
                static CClip clip;
                clip.Load(kIntroClip);
                clip.Play();
                TransitionToApplicationMode(0.0f, 0.5f, MOVIE);
            }
        }
        if (Is(action, "procOptions"))
            SetApplicationMode(OPTIONS);
        if (Is(action, "procInstructions"))
            SetApplicationMode(INSTRUCTIONS);
        if (Is(action, "procHighScores"))
            SetApplicationMode(SCORES);
        if (Is(action, "procExit"))
            Shutdown();
        if (Is(action, "procLogo"))
            OpenFileWithShell("website.url");
        break;
    case PLAYER_SELECTION:
        if (Is(action, "procOk")) {
            // A failed store is only logged; the menu opens either way.
            ConfirmPlayerChanges(action);
            SetApplicationMode(MENU);
        }
        if (Is(action, "procCancel")) {
            gPlayerManager.CancelChanges();
            SetApplicationMode(MENU);
        }
        // With MAX_PLAYERS reached the action does nothing. The edit field is emptied before the
        // screen opens, so that an earlier name does not show up in it.
        if (Is(action, "procCreate") && gPlayerManager.GetPlayerCount() < MAX_PLAYERS) {
            Screen(MENU_EDIT_PLAYER).SetEditText("editPlayer", "");
            SetApplicationMode(EDIT_PLAYER);
        }
        if (Is(action, "procDelete"))
            gPlayerManager.DeletePlayer();
        break;
    case EDIT_PLAYER:
        // Enter counts as procOk even though the action is then empty. When AddPlayer() refuses
        // the name, the mode stays and the player can correct it.
        if (Is(action, "procOk") || key == fw::VK_RETURN) {
            if (gPlayerManager.AddPlayer(Screen(MENU_EDIT_PLAYER).GetEditText("editPlayer"))) {
                // The name is given literally because action is empty when Enter was used, and the
                // log line would lack it.
                ConfirmPlayerChanges("procOk");
                SetApplicationMode(MENU);
            }
        }
        // Without a single player, cancelling is ignored: the screen can then be left only by
        // adding one.
        if ((Is(action, "procCancel") || key == fw::VK_ESCAPE) && gPlayerManager.GetPlayerCount() >= 1)
            SetApplicationMode(GetPreviousApplicationMode());
        break;
    case INSTRUCTIONS:
        if (Is(action, "procNext"))
            SetApplicationMode(INSTRUCTIONS_2);
        if (Is(action, "procClose"))
            SetApplicationMode(MENU);
        break;
    case INSTRUCTIONS_2:
        if (Is(action, "procPrevious"))
            SetApplicationMode(INSTRUCTIONS);
        if (Is(action, "procNext"))
            SetApplicationMode(INSTRUCTIONS_3);
        if (Is(action, "procClose"))
            SetApplicationMode(MENU);
        break;
    case INSTRUCTIONS_3:
        if (Is(action, "procPrevious"))
            SetApplicationMode(INSTRUCTIONS_2);
        if (Is(action, "procClose"))
            SetApplicationMode(MENU);
        break;
    case GAME_PAUSE:
        if (Is(action, "procOptions"))
            SetApplicationMode(OPTIONS);
        if (Is(action, "procResume"))
            SetApplicationMode(GAME);
        if (Is(action, "procEnd")) {
            // StopMusic() cuts the level's song at once; PlayMusic() then fades the menu song in.
            gGameCore.StopMusic();
            gGameCore.PlayMusic(kMenuMusic);
            gEffectManager.Clear();
            gGameCore.scores.SetTable(0);
            SetApplicationMode(MENU);
        }
        break;
    case SCORES:
        if (Is(action, "procClear"))
            SetApplicationMode(CLEAR_CONFIRMATION);
        if (Is(action, "procClose"))
            SetApplicationMode(MENU);
        break;
    case CLEAR_CONFIRMATION:
        if (Is(action, "procYes")) {
            gGameCore.scores.Clear();
            SetApplicationMode(SCORES);
        }
        if (Is(action, "procNo"))
            SetApplicationMode(SCORES);
        break;
    case OPTIONS:
        if (Is(action, "procSoundMode"))
            gOggManager.SetSfxVolume(OptionSlider("SfxVolume"));
        if (Is(action, "procMusicMode"))
            gOggManager.SetMusicVolume(OptionSlider("MusicVolume"));
        if (Is(action, "procFullScreenMode")) {
            bool wantFull = Screen(MENU_OPTIONS).IsButtonChecked("btnFullScreen");
            // Equality means a change is due: the box asks for full screen (true) while the game
            // is windowed (true), or both are false. Full screen wanted and not windowed gives
            // true against false, and nothing happens.
            if (wantFull == IsWindowed())
                SwitchScreenMode(!IsWindowed());
        }
        if (Is(action, "proc3DHardware")) {
            bool want3D = Screen(MENU_OPTIONS).IsButtonChecked("btn3DHardware");
            if (want3D != Is3DAccelerated()) {
                Set3DAccelerated(!Is3DAccelerated());
                // The state is asked for again rather than taken from the box, so the effect
                // quality follows what the switch really led to.
                gEffectManager.SetHighQuality(Is3DAccelerated() ? 1 : 0);
            }
        }
        if (Is(action, "procCredits"))
            SetApplicationMode(CREDITS);
        // The flag decides, not the previous mode, so a detour through CREDITS does not change
        // where closing leads.
        if (Is(action, "procClose"))
            SetApplicationMode(gGameCore.optionsFromPause ? GAME_PAUSE : MENU);
        break;
    case CREDITS:
        if (Is(action, "procOk"))
            SetApplicationMode(GetPreviousApplicationMode());
        break;
    case LOCATION_COMPLETE:
        if (Is(action, "procOk"))
            gGameCore.locationMap.Show();
        break;
    case LEVEL_COMPLETE:
        if (Is(action, "procOk")) {
            gGameCore.StartLevel(1);
            // Saved after StartLevel(), so the stored game holds the fresh level with its timer at
            // 0 and its hints refilled.
            gGameCore.SaveGame(SAVE_FULL);
        }
        break;
    case GAME_COMPLETE:
        if (Is(action, "procMenu")) {
            gOggManager.SetMusicVolume(OptionSlider("MusicVolume"));
            gEffectManager.Clear();
            gGameCore.scores.SetTable(0);
            // The table must be selected before AddScore() runs. A non-zero result leads to the
            // scores, 0 straight to the menu.
            SetApplicationMode(gGameCore.scores.AddScore(gGameCore.totalTime, "") ? SCORES : MENU);
        }
        break;
    case GAME_OVER:
        if (Is(action, "procContinue")) {
            // OnLevelFailed() silenced the music; the options slider still holds the player's
            // volume.
            gOggManager.SetMusicVolume(OptionSlider("MusicVolume"));
            gGameCore.StartLevel(1);
        }
        break;
    case MOVIE:
        if (Is(action, "procSkip")) {
            // Skipping the clip is what starts the new game, at level 1 with a total time of 0.
            gEffectManager.Clear();
            gGameCore.BeginGame();
        }
        break;
    default:
        break;
    }
}
