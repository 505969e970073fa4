// Menu screens described by XML files of Menu\: a background, buttons (plain,
// check and radio), sliders, one-line edit boxes, pictures and texts, with the
// state of check buttons and sliders kept in config.ini [OPTIONS].
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/Input.h"

// Table sizes of one screen: enough for the largest screen the content has.
constexpr int MAX_MENU_BUTTONS = 30;
constexpr int MAX_MENU_TEXTS = 45;
constexpr int MAX_MENU_IMAGES = 20;
constexpr int MAX_MENU_SLIDERS = 5;
constexpr int MAX_MENU_EDITS = 3;

// The longest contents an edit box accepts, whatever its maxlen says.
constexpr int MAX_EDIT_LENGTH = 30;

// Widths of the text fields, terminator included.
constexpr size_t MENU_NAME_SIZE = 40;       // names, groups, labels, align, stretch, actions
constexpr size_t MENU_PATH_SIZE = 80;       // image and sound paths, blocked characters
constexpr size_t MENU_BUTTON_FONT_SIZE = 70; // the screen's two button fonts
constexpr size_t MENU_TEXT_FONT_SIZE = 72;  // a text element's font
constexpr size_t MENU_TEXT_SIZE = 100;      // text keys and edit contents

// The config.ini section that holds check buttons and sliders by name.
constexpr const char *MENU_OPTIONS_SECTION = "OPTIONS";

// Label height of a button as a fraction of the screen height.
constexpr float MENU_LABEL_SIZE = 0.04f;

struct MenuButton {
    char name[MENU_NAME_SIZE];       // also the config.ini key of a check button
    char radioGroup[MENU_NAME_SIZE]; // empty: in no group
    char text[MENU_NAME_SIZE];       // language key, or literal when translateText is 0
    char align[MENU_NAME_SIZE];      // "left", "right", else centred
    char stretch[MENU_NAME_SIZE];    // "no": natural image size
    float labelSize;                 // label height (screen fraction), set by drawing
    float xc, yc, width, height;     // centre and size, screen fractions
    char outImg[MENU_PATH_SIZE];
    char overImg[MENU_PATH_SIZE];
    char outImgChecked[MENU_PATH_SIZE]; // not empty: a check button
    char overImgChecked[MENU_PATH_SIZE];
    char action[MENU_NAME_SIZE]; // returned when clicked
    int32_t hover;               // 1 while the cursor is over it
    int32_t checked;
    int32_t visible;       // 0: neither drawn nor usable
    int32_t translateText; // 1: text is a language key
};

struct MenuText {
    char stretch[MENU_NAME_SIZE]; // "no": natural glyph size
    char name[MENU_NAME_SIZE];
    char text[MENU_TEXT_SIZE]; // language key; empty: not drawn, only an anchor
    char align[MENU_NAME_SIZE];
    float xc, yc, size; // screen fractions; xc is the start, centre or end by align
    char font[MENU_TEXT_FONT_SIZE]; // empty: the font selected at the time
};

struct MenuImage {
    char stretch[MENU_NAME_SIZE];
    float xc, yc, width, height;
    char img[MENU_PATH_SIZE];
};

struct MenuSlider {
    char name[MENU_NAME_SIZE]; // also its config.ini key
    float xc, yc;              // centre of the bar
    // Image sizes as screen fractions, stored by each draw; 0 until drawn once.
    float barWidth, barHeight, thumbWidth, thumbHeight;
    char outSliderImg[MENU_PATH_SIZE];
    char overSliderImg[MENU_PATH_SIZE];
    char outThumbImg[MENU_PATH_SIZE];
    char overThumbImg[MENU_PATH_SIZE];
    char action[MENU_NAME_SIZE];
    int32_t hover;
    int32_t visible;
    float value; // 0..1
};

struct MenuEdit {
    char stretch[MENU_NAME_SIZE];
    char name[MENU_NAME_SIZE];
    char text[MENU_TEXT_SIZE]; // the contents, literal
    char align[MENU_NAME_SIZE];
    char blockedchars[MENU_PATH_SIZE]; // characters the box refuses
    float xc, yc, size;
    float maxlen;    // its integer part is the longest contents
    int32_t enabled; // only an enabled box shows a caret and takes keys
};

class CMenu {
public:
    CMenu() = default;
    virtual ~CMenu() = default;

    // Reads a screen file (path relative to the current directory, backslashes
    // allowed). 1 when the document was read, also without a Screen element;
    // 0 when it cannot be read or parsed, which leaves the menu as it was.
    // Attributes the file leaves out keep the values of an earlier load.
    int Load(const char *path);
    int Load(const std::string &path);

    // True when some button of that name is checked / hovered.
    bool IsButtonChecked(const char *name) const;
    bool IsButtonOver(const char *name) const;

    // Position and size of the first text of that name; 0 when there is none.
    float GetTextX(const char *name) const;
    float GetTextY(const char *name) const;
    float GetTextSize(const char *name) const;

    // Value (0..1) of the first slider of that name; 0 when there is none.
    float GetSliderValue(const char *name) const;

    // Sets the text of every text element of that name (cut to fit).
    void SetText(const char *name, const char *text);

    // Shows (non-zero) or hides every button of that name.
    void SetButtonVisible(const char *name, int visible);

    // Sets the contents of every edit box of that name (cut to fit).
    void SetEditText(const char *name, const char *text);

    // The contents of the first edit box of that name, changed by later input;
    // null when there is none.
    const char *GetEditText(const char *name) const;

    // Copies the first button of that name into out: 1, or 0 (out untouched).
    int GetButton(const char *name, MenuButton &out) const;

    // Overwrites the first button of that name, name included: 1, or 0 when none.
    int SetButton(const char *name, const MenuButton &button);

    // Removes the first button whose name contains part; the later ones move up.
    // 1, or 0 when no name contains it.
    int RemoveButton(const char *part);

    // Appends a button and applies the radio rule to it: 1, or 0 when full.
    int AddButton(MenuButton button);

    // Radio rule: the button at index, when it has a group, becomes checked and
    // its group mates unchecked, in memory only. Indexes outside the buttons in
    // use are ignored.
    void UpdateRadioGroup(int index);

    // Position among the group's members of the first checked one; -1 when none.
    int GetRadioSelection(const char *group) const;

    // Checks or unchecks every button of that name, applies the radio rule and
    // stores the resulting flag in config.ini.
    void SetButtonChecked(const char *name, int value);

    // Draws the screen into the sprite manager's current frame.
    void Draw();

    // Takes one input message; returns the action of the element it used, or
    // "". The result stays valid while the menu is not changed.
    const char *HandleInput(fw::MSG message);

    // Whether logical pixel (x, y) lies strictly inside the button's rectangle.
    bool IsMouseOver(const MenuButton &button, int x, int y) const;

    // The cursor's position along the slider's bar, strictly between 0 and 1,
    // or -1.0 when (x, y) is not on the bar (always, before the first draw).
    float GetSliderPosition(const MenuSlider &slider, int x, int y) const;

    // Screen fields, public: the intro reads the logo screen's pictures directly.
    char bgImage[MENU_PATH_SIZE] = {};
    float xc = 0, yc = 0, width = 0, height = 0;
    char clickSound[MENU_PATH_SIZE] = {};
    char overSound[MENU_PATH_SIZE] = {};
    char buttonFont[MENU_BUTTON_FONT_SIZE] = {};
    char buttonOverFont[MENU_BUTTON_FONT_SIZE] = {};
    MenuButton buttons[MAX_MENU_BUTTONS] = {};
    int32_t buttonCount = 0;
    MenuText texts[MAX_MENU_TEXTS] = {};
    int32_t textCount = 0;
    MenuImage images[MAX_MENU_IMAGES] = {};
    int32_t imageCount = 0;
    MenuSlider sliders[MAX_MENU_SLIDERS] = {};
    int32_t sliderCount = 0;
    MenuEdit edits[MAX_MENU_EDITS] = {};
    int32_t editCount = 0;
    // Colour and alpha factor of everything drawn; every load resets them.
    int32_t tint = 0;
    float alpha = 0;

private:
    // The counts as loops may use them: public fields, so kept inside their tables.
    int ButtonsInUse() const { return InTable(buttonCount, MAX_MENU_BUTTONS); }
    int TextsInUse() const { return InTable(textCount, MAX_MENU_TEXTS); }
    int ImagesInUse() const { return InTable(imageCount, MAX_MENU_IMAGES); }
    int SlidersInUse() const { return InTable(sliderCount, MAX_MENU_SLIDERS); }
    int EditsInUse() const { return InTable(editCount, MAX_MENU_EDITS); }
    static int InTable(int32_t count, int limit) { return count < 0 ? 0 : count > limit ? limit : count; }
    // Plays one of the screen's sound paths; an empty path plays nothing.
    void PlayMenuSound(const char *path) const;
    // Writes a flag or value under an element's name, unless the name cannot be a key.
    void StoreOption(const char *name, const char *value) const;
};

// Name of the font menu text is drawn in now: the selected bitmap font, or the
// grid font's image name while menu text uses the grid font.
const char *GetCurrentFontName();

// Selects a font by name in whichever text system menu text uses.
int SelectTextFont(const char *name);

// Draws a text (x, y, size as screen fractions; colour ARGB or -1; TEXT_ flags)
// in whichever text system menu text uses. Returns 1.
int DrawTextAny(float x, float y, float size, int colour, int flags, const char *text);
