// One frame of the game: the black clear, the intro, the screen of the mode,
// the fade overlay, the frame-rate text and the editor banner.
#include "game/Board.h"

#include "engine/EffectManager.h"
#include "engine/FontManager.h"
#include "engine/PlayerManager.h"
#include "engine/Settings.h"
#include "engine/SpriteManager.h"
#include "game/ApplicationMode.h"
#include "game/GameApp.h"
#include "game/GameCore.h"
#include "platform/Clock.h"
#include "platform/Graphics.h"

#include <cstdio>
#include <mutex>

// These three carry the intro from frame to frame: DrawIntroduction moves the index through the
// logos and clears the flag at each step, so the start time counts only while the flag is set.
int gIntroLogoIndex = 0;
bool gIntroLogoShown = false;
float gIntroLogoStart = 0.0f;

namespace {

// One intro logo: fade in 1 s, hold 2 s, fade out 1 s.
constexpr float LOGO_SECONDS = 4.0f;
// Together with the one-second fade it must add up to LOGO_SECONDS: 3 + 1 = 4.
constexpr float LOGO_FADE_OUT_AT = 3.0f;
constexpr float FIRST_SCREEN_FADE_IN = 1.0f;

const char kMenuBackground[] = "Graphics\\back_menu.jpg";
const char kLoadingEmpty[] = "Graphics\\loading_empty.png";
const char kLoadingFull[] = "Graphics\\loading_full.png";
const char kScoresFont[] = "Fonts\\fontblack.png";

float GameSeconds() { return (float)(fw::TimeGetTime() * 0.001); }

// Returns the shared menu itself, so texts and visibility set through it last beyond the frame.
CMenu &Screen(MenuScreen s) { return gGameCore.menus[s]; }

void DrawMenuBackground()
{
    gSpriteManager.DrawSprite(gSpriteManager.GetTexture(kMenuBackground), 0.5f, 0.5f, 1, 1, 0, 0, 1,
                              1, -1, SPRITE_DRAW_SOURCE_SIZE, 0);
}

// The alpha byte of the overlay: (1 - f) * 255 + 1 in the top byte; 256 wraps to
// 0, which the drawing layer takes as opaque.
uint32_t OverlayColour(float fade)
{
    // A fade of 0.5 gives 127.5, cut to 127, plus 1 is 128: half-transparent black, 0x80000000. A
    // fade of 0 gives 256, which the shift turns into 0.
    float shade = (1.0f - fade) * 255.0f;
    // The negated test also catches a NaN, which, like a negative value, has no defined conversion
    // to an unsigned number.
    if (!(shade >= 0.0f))
        shade = 0.0f;
    if (shade > 255.0f)
        shade = 255.0f;
    uint32_t a = (uint32_t)shade + 1u;
    return (a << 24) & 0xFF000000u;
}

// Called after the menus were drawn, so a hint set here appears with the next frame's drawing.
// Each call sets the hint or empties it, so none stays once the pointer leaves the button.
void DrawPlayerHints(bool editing)
{
    CMenu &select = Screen(MENU_SELECT_PLAYER);
    int count = gPlayerManager.GetPlayerCount();
    if (!editing) {
        if (count >= MAX_PLAYERS && select.IsButtonOver("btnCreate"))
            select.SetText("txtHint", "You can't create more than 6 players");
        else if (count <= 1 && select.IsButtonOver("btnDelete"))
            select.SetText("txtHint", "You can't delete all players");
        else
            select.SetText("txtHint", "");
        return;
    }
    CMenu &edit = Screen(MENU_EDIT_PLAYER);
    if (gPlayerManager.PlayerExists(edit.GetEditText("editPlayer")) && select.IsButtonOver("btnCreate"))
        select.SetText("txtHint", "The name you entered is already being used");
    else
        select.SetText("txtHint", "");
    // Without a player there is no selection to go back to, so the name entry cannot be cancelled.
    edit.SetButtonVisible("btnCancel", count >= 1 ? 1 : 0);
}

} // namespace

// Returns false when the frame ends after the black clear.
bool Board::DrawIntroduction()
{
    // The logos and the loading end independently; the intro is left only when both are done,
    // whichever comes last.
    if (gGameCore.introLogosDone && gGameCore.loadingDone) {
        // With no players loaded the game opens on the name entry, with an empty field, instead of
        // the menu.
        if (!gPlayerManager.LoadPlayers()) {
            Screen(MENU_EDIT_PLAYER).SetEditText("editPlayer", "");
            SetApplicationMode(EDIT_PLAYER);
        } else {
            SetApplicationMode(MENU);
        }
        gEffectManager.AddFloatTween(0, FIRST_SCREEN_FADE_IN, 0, 1, &gGameCore.fadeLevel);
        // Must follow the mode change, because the sounds are chosen by the current mode: the menu
        // gets its set, the name entry gets none.
        gGameCore.LoadSoundEnvironment();
        return false;
    }
    CMenu &logos = Screen(MENU_LOGO);
    float t = GameSeconds();
    // Clamped to the size of the images array, which the index below relies on.
    int logoCount = logos.imageCount < 0 ? 0 : (logos.imageCount > MAX_MENU_IMAGES ? MAX_MENU_IMAGES : logos.imageCount);
    if (gIntroLogoIndex < logoCount) {
        const MenuImage &logo = logos.images[gIntroLogoIndex];
        fw::MemoryImage *image = gSpriteManager.GetTexture(logo.img);
        // A logo without an image is skipped at once, a shown one after its four seconds. Either
        // way this frame stays black and the next logo starts with the next one.
        if (!image || (gIntroLogoShown && t - gIntroLogoStart > LOGO_SECONDS)) {
            ++gIntroLogoIndex;
            gIntroLogoShown = false;
            return false;
        }
        if (!gIntroLogoShown) {
            gIntroLogoStart = t;
            // Makes the logo's first frame dark already, without waiting for the tween. Both fades
            // are queued together: in from 0 to 1 s, out from 3 to 4 s.
            gGameCore.fadeLevel = 0;
            gEffectManager.AddFloatTween(0, 1, 0, 1, &gGameCore.fadeLevel);
            gEffectManager.AddFloatTween(LOGO_FADE_OUT_AT, 1, 1, 0, &gGameCore.fadeLevel);
            gIntroLogoShown = true;
        }
        gSpriteManager.DrawSprite(image, logo.xc, logo.yc, 1, 1, 0, 0, 1, 1, -1, 0, 0);
        gEffectManager.Draw(1);
        return true;
    }
    gGameCore.introLogosDone = 1;
    // The last logo's fade-out ends at 0, which would hide the loading bar under the black
    // overlay.
    gGameCore.fadeLevel = 1;
    uint32_t total = app ? app->texturesTotal.load() : 0;
    uint32_t loaded = app ? app->texturesLoaded.load() : 0;
    // 30 of 120 textures give 25. A total of 0, as before any count is known, gives 0 and avoids
    // the division.
    int percent = total ? (int)((double)loaded / total * 100.0) : 0;
    percent = percent < 0 ? 0 : (percent > 100 ? 100 : percent);
    // At 100 the bar disappears, and the intro draws nothing more until loadingDone is set.
    if (percent < 100) {
        CMenu &intro = Screen(MENU_INTRO);
        intro.Draw();
        // The bar stands where the intro menu has its txtLoadingBar item.
        gSpriteManager.DrawProgressBar(gSpriteManager.GetTexture(kLoadingEmpty),
                                       gSpriteManager.GetTexture(kLoadingFull),
                                       intro.GetTextX("txtLoadingBar"), intro.GetTextY("txtLoadingBar"),
                                       0.25f, 0.09f, percent, BAR_HORIZONTAL | BAR_NATURAL_SIZE);
    }
    return true;
}

void Board::DrawModeScreen()
{
    // The mode is read anew for each test: drawing a screen may change it.
    if (gApplicationMode == MENU)
        gGameCore.DrawMainMenu();
    if (gApplicationMode == PLAYER_SELECTION) {
        Screen(MENU_SELECT_PLAYER).Draw();
        DrawPlayerHints(false);
    }
    // The selection is drawn first, so the name entry lies over it.
    if (gApplicationMode == EDIT_PLAYER) {
        Screen(MENU_SELECT_PLAYER).Draw();
        Screen(MENU_EDIT_PLAYER).Draw();
        DrawPlayerHints(true);
    }
    if (gApplicationMode == LOCATION_MAP)
        gGameCore.locationMap.Draw();
    if (gApplicationMode == GAME)
        gGameCore.DrawCurrentLocation();
    if (gApplicationMode == GAME_PAUSE) {
        gGameCore.DrawCurrentLocation();
        Screen(MENU_PAUSE).Draw();
    }
    if (gApplicationMode == SCORES) {
        DrawMenuBackground();
        gGameCore.scores.SetTable(0);
        gFontManager.SelectFont(kScoresFont);
        Screen(MENU_HIGHSCORES).Draw();
        gGameCore.scores.Draw(0.27f, 0.036f, 0.25f, 0.3f, 0.6f);
    }
    // A screen made of just the background and its menu needs no more than a row here.
    struct Plain {
        int mode;
        MenuScreen screen;
    } const plain[] = {
        {OPTIONS, MENU_OPTIONS},           {INSTRUCTIONS, MENU_INSTRUCTIONS},
        {INSTRUCTIONS_2, MENU_INSTRUCTIONS2}, {INSTRUCTIONS_3, MENU_INSTRUCTIONS3},
    };
    // The loop does not stop at a match: if drawing a screen changes the mode, a later row may be
    // drawn in the same frame.
    for (const Plain &p : plain) {
        if (gApplicationMode == p.mode) {
            DrawMenuBackground();
            Screen(p.screen).Draw();
        }
    }
    if (gApplicationMode == MOVIE) {
        gEffectManager.Draw(1);
        gEffectManager.Draw(2);
        Screen(MENU_MOVIE1).Draw();
        // The movie lasts as long as any effect is left, so an effect queued from elsewhere would
        // prolong it. The game then begins from within the drawing.
        if (gEffectManager.IsEmpty())
            gGameCore.BeginGame();
    }
    if (gApplicationMode == LOCATION_COMPLETE) {
        gGameCore.DrawCurrentLocation();
        Screen(MENU_LOCATION_COMPLETE).Draw();
    }
    if (gApplicationMode == LEVEL_COMPLETE) {
        gGameCore.locationMap.Draw();
        Screen(MENU_LEVEL_COMPLETE).Draw();
    }
    if (gApplicationMode == GAME_COMPLETE) {
        gGameCore.DrawCurrentLocation();
        Screen(MENU_GAME_COMPLETE).Draw();
        // Drawn after the menu, so these effects lie over it.
        gEffectManager.Draw(2);
    }
    if (gApplicationMode == GAME_OVER) {
        gGameCore.DrawCurrentLocation();
        Screen(MENU_GAME_OVER).Draw();
    }
    if (gApplicationMode == CLEAR_CONFIRMATION) {
        DrawMenuBackground();
        Screen(MENU_CLEAR_CONFIRMATION).Draw();
    }
    if (gApplicationMode == CREDITS) {
        DrawMenuBackground();
        Screen(MENU_CREDITS).Draw();
    }
}

void Board::OnDraw(fw::Graphics &graphics)
{
    // Once loading is done the lock stays empty. Until then it is held to the end of the frame,
    // early return included, so the loading thread cannot change the tables while they are drawn.
    std::unique_lock<std::mutex> lock;
    if (!gGameCore.loadingDone)
        lock = std::unique_lock<std::mutex>(gLoadingLock);
    // Has to come before the first sprite, which is drawn into this target.
    gSpriteManager.SetRenderTarget(app ? app->GetWindowHandle() : nullptr, &graphics);

    graphics.SetColor(fw::Color(0, 0, 0));
    graphics.FillRect(0, 0, GetWidth(), GetHeight());
    // The early return skips the overlay and the texts as well, leaving a plain black frame.
    if (gApplicationMode == INTRODUCTION && !DrawIntroduction())
        return;
    DrawModeScreen();

    // At exactly 1 the overlay must be skipped, as its alpha would be 1 and not 0. It covers the
    // screen but comes before the texts below, which stay readable during a fade.
    if (gGameCore.fadeLevel != 1.0f) {
        graphics.SetColor(fw::Color::FromPacked(OverlayColour(gGameCore.fadeLevel)));
        graphics.FillRect(0, 0, GetWidth(), GetHeight());
    }
    if (gShowFPS) {
        // Leaves 16 bytes beyond a setting's size for the separator and the number; snprintf cuts
        // off whatever does not fit.
        char text[SETTING_BUFFER_SIZE + 16];
        snprintf(text, sizeof text, "%s: %d", GetLanguageText("FPS"), DoubleToInt(GetFPS()));
        gFontManager.DrawText(0.0f, 0.015f, 0.03f, -1, TEXT_NATURAL_SIZE, text);
    }
    if (gGameCore.editorEnabled)
        gFontManager.DrawText(0.0f, 0.02f, 0.0f, -1, TEXT_NATURAL_SIZE, "Location Editor");
}
