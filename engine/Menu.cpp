/*
 * Holds one menu screen: reads it from XML into fixed record arrays, turns mouse and keyboard
 * messages into action strings, and draws the result with sprites and the selected text font. Load
 * fills the records and then lays the stored values of check buttons and sliders over them;
 * HandleInput and SetButtonChecked write such values back under the record's name. Draw is also
 * the measuring step: it stores slider sizes and the sizes of unstretched buttons in the records,
 * and the hit tests of HandleInput read them from there. A menu should therefore be drawn before
 * its input is handled, and again after a load. Text goes through three functions that pick the
 * bitmap or the grid font by one shared flag.
 */
#include "engine/Menu.h"

#include "engine/FontManager.h"
#include "engine/Log.h"
#include "engine/OggManager.h"
#include "engine/Settings.h"
#include "engine/SpriteManager.h"
#include "engine/Xml.h"
#include "platform/Clock.h"
#include "platform/Ini.h"

#include <cstdio>
#include <cstring>

namespace {

// HandleInput returns this when no action was triggered, so its caller can compare the result
// without a null test.
const char kEmptyAction[] = "";

// A text attribute: copied whole (cut to the field); absent leaves the field.
template <size_t N>
void ReadText(const tinyxml2::XMLElement *e, const char *attribute, char (&field)[N])
{
    CopyAttribute(field, N, e->Attribute(attribute));
}

// A number attribute: its leading number, 0 when it has none; absent leaves the field.
void ReadNumber(const tinyxml2::XMLElement *e, const char *attribute, float &field)
{
    AttributeToFloat(field, e->Attribute(attribute));
}

// Every char field of a record handed in from outside ends inside its width.
template <size_t N> void Terminate(char (&field)[N]) { field[N - 1] = 0; }

// The name and group searches run strcmp and strstr over these fields, and would read past a field
// filled to its last byte without a closing zero. SetButton and AddButton pass their copy through
// here before storing it.
void TerminateButton(MenuButton &b)
{
    Terminate(b.name);
    Terminate(b.radioGroup);
    Terminate(b.text);
    Terminate(b.align);
    Terminate(b.stretch);
    Terminate(b.outImg);
    Terminate(b.overImg);
    Terminate(b.outImgChecked);
    Terminate(b.overImgChecked);
    Terminate(b.action);
}

// Null on either side never matches, so the lookups by name take a null name and simply find
// nothing. An empty name does match records whose name is empty.
bool Same(const char *a, const char *b) { return a && b && strcmp(a, b) == 0; }

// The first record in use whose name equals name exactly; null when none does.
template <typename Record> Record *First(Record *records, int count, const char *name)
{
    // With duplicate names the lowest index wins. The getters built on this see that record only,
    // while setters such as SetText walk the whole array and change each match.
    for (int i = 0; i < count; ++i)
        if (Same(records[i].name, name))
            return &records[i];
    return nullptr;
}

// The kind of a button is not stored: having an image for the checked state is what makes it a
// check button. HandleInput toggles only these on a click, and Load restores only these from the
// settings.
bool IsCheckButton(const MenuButton &b) { return b.outImgChecked[0] != 0; }

void ReadButton(const tinyxml2::XMLElement *e, MenuButton &b)
{
    ReadText(e, "name", b.name);
    ReadText(e, "radioGroup", b.radioGroup);
    ReadText(e, "text", b.text);
    ReadText(e, "align", b.align);
    ReadText(e, "stretch", b.stretch);
    ReadNumber(e, "xc", b.xc);
    ReadNumber(e, "yc", b.yc);
    ReadNumber(e, "width", b.width);
    ReadNumber(e, "height", b.height);
    ReadText(e, "outImg", b.outImg);
    ReadText(e, "overImg", b.overImg);
    ReadText(e, "outImgChecked", b.outImgChecked);
    ReadText(e, "overImgChecked", b.overImgChecked);
    ReadText(e, "action", b.action);
    // These four have no attribute in the XML, so they are set on each load, unlike the fields
    // above, which keep their old content when the attribute is absent.
    b.hover = 0;
    b.checked = 0;
    b.visible = 1;
    b.translateText = 1;
}

void ReadSlider(const tinyxml2::XMLElement *e, MenuSlider &s)
{
    ReadText(e, "name", s.name);
    ReadNumber(e, "xc", s.xc);
    ReadNumber(e, "yc", s.yc);
    ReadText(e, "outSliderImg", s.outSliderImg);
    ReadText(e, "overSliderImg", s.overSliderImg);
    ReadText(e, "outThumbImg", s.outThumbImg);
    ReadText(e, "overThumbImg", s.overThumbImg);
    ReadText(e, "action", s.action);
    // Starting position for a slider the player has not moved yet; Load reads the stored value
    // over it afterwards.
    s.value = 0.75f;
    s.hover = 0;
    s.visible = 1;
}

void ReadEdit(const tinyxml2::XMLElement *e, MenuEdit &m)
{
    ReadText(e, "name", m.name);
    ReadText(e, "text", m.text);
    ReadText(e, "align", m.align);
    ReadText(e, "stretch", m.stretch);
    ReadText(e, "blockedchars", m.blockedchars);
    ReadNumber(e, "xc", m.xc);
    ReadNumber(e, "yc", m.yc);
    ReadNumber(e, "size", m.size);
    ReadNumber(e, "maxlen", m.maxlen);
    m.enabled = 1;
}

void ReadImage(const tinyxml2::XMLElement *e, MenuImage &m)
{
    ReadText(e, "stretch", m.stretch);
    ReadNumber(e, "xc", m.xc);
    ReadNumber(e, "yc", m.yc);
    ReadNumber(e, "width", m.width);
    ReadNumber(e, "height", m.height);
    ReadText(e, "img", m.img);
}

void ReadMenuText(const tinyxml2::XMLElement *e, MenuText &t)
{
    ReadText(e, "stretch", t.stretch);
    ReadText(e, "name", t.name);
    ReadText(e, "text", t.text);
    ReadText(e, "align", t.align);
    ReadNumber(e, "xc", t.xc);
    ReadNumber(e, "yc", t.yc);
    ReadNumber(e, "size", t.size);
    ReadText(e, "font", t.font);
}

// Fills records from the children of one kind, in document order, up to limit.
// The warning names the limit as soon as the limit-th record has been read.
template <typename Record>
int32_t ReadKind(const tinyxml2::XMLElement *screen, const char *kind, Record *records, int limit,
                 void (*read)(const tinyxml2::XMLElement *, Record &), const char *warning)
{
    // The limit is tested after a record is written, so it must be at least 1. A screen with
    // exactly as many elements as the limit also logs the warning, although nothing was dropped.
    int32_t count = 0;
    for (const tinyxml2::XMLElement *e = screen->FirstChildElement(kind); e;
         e = e->NextSiblingElement(kind)) {
        read(e, records[count]);
        ++count;
        if (count >= limit) {
            WriteLogf(0, "%s%d", warning, limit);
            break;
        }
    }
    return count;
}

} // namespace

int CMenu::Load(const std::string &path) { return Load(path.c_str()); }

int CMenu::Load(const char *path)
{
    // Reset before the file is opened, so a failed load also brings back the untinted, fully
    // opaque look.
    tint = -1;
    alpha = 1.0f;
    if (!path)
        path = "";

    XmlDocument doc;
    if (!LoadXmlFile(doc, path)) {
        WriteLogf(0, "Loading XML menu:  '%s' ... FAILED", path);
        return 0;
    }

    // The counts are cleared only once the file has parsed, so a failed load leaves the previous
    // menu's records in use. A file that parses but has no Screen element gives an empty menu and
    // still returns 1.
    buttonCount = sliderCount = editCount = imageCount = textCount = 0;
    if (const tinyxml2::XMLElement *screen = doc.FirstChildElement("Screen")) {
        ReadNumber(screen, "xc", xc);
        ReadNumber(screen, "yc", yc);
        ReadNumber(screen, "width", width);
        ReadNumber(screen, "height", height);
        ReadText(screen, "bgImage", bgImage);
        ReadText(screen, "clickSound", clickSound);
        ReadText(screen, "overSound", overSound);
        ReadText(screen, "buttonFont", buttonFont);
        ReadText(screen, "buttonOverFont", buttonOverFont);

        buttonCount = ReadKind(screen, "Button", buttons, MAX_MENU_BUTTONS, ReadButton,
                               "WARNING: Too many buttons in menu - ");
        sliderCount = ReadKind(screen, "Slider", sliders, MAX_MENU_SLIDERS, ReadSlider,
                               "WARNING: Too many sliders in menu - ");
        editCount = ReadKind(screen, "Edit", edits, MAX_MENU_EDITS, ReadEdit,
                             "WARNING: Too many edit boxes in menu - ");
        imageCount = ReadKind(screen, "Image", images, MAX_MENU_IMAGES, ReadImage,
                              "WARNING: Too many images in menu - ");
        textCount = ReadKind(screen, "Text", texts, MAX_MENU_TEXTS, ReadMenuText,
                             "WARNING: Too many text strings in menu - ");
    }
    doc.Clear();
    WriteLogf(0, "Loading XML menu:  '%s' ... OK", path);

    // Check buttons and sliders come back as the player left them.
    for (int i = 0; i < ButtonsInUse(); ++i) {
        // The key test is the one StoreOption applies, so a name that could not be written is not
        // looked up either. SetButtonChecked can store a plain button too, but that entry is not
        // read back here.
        MenuButton &b = buttons[i];
        if (IsCheckButton(b) && fw::IsValidIniKey(b.name))
            ReadSettingInt(MENU_OPTIONS_SECTION, b.name, b.checked);
    }
    for (int i = 0; i < SlidersInUse(); ++i) {
        MenuSlider &s = sliders[i];
        if (fw::IsValidIniKey(s.name))
            ReadSettingFloat(MENU_OPTIONS_SECTION, s.name, s.value);
    }
    return 1;
}

// True when at least one button of that name is checked; a first match that is unchecked does not
// end the search.
bool CMenu::IsButtonChecked(const char *name) const
{
    for (int i = 0; i < ButtonsInUse(); ++i)
        if (Same(buttons[i].name, name) && buttons[i].checked != 0)
            return true;
    return false;
}

bool CMenu::IsButtonOver(const char *name) const
{
    for (int i = 0; i < ButtonsInUse(); ++i)
        if (Same(buttons[i].name, name) && buttons[i].hover != 0)
            return true;
    return false;
}

// An unknown name gives 0, the same as a text placed at 0, so the result does not tell whether the
// text exists. The other two text getters and GetSliderValue behave alike.
float CMenu::GetTextX(const char *name) const
{
    const MenuText *t = First(texts, TextsInUse(), name);
    return t ? t->xc : 0.0f;
}

float CMenu::GetTextY(const char *name) const
{
    const MenuText *t = First(texts, TextsInUse(), name);
    return t ? t->yc : 0.0f;
}

float CMenu::GetTextSize(const char *name) const
{
    const MenuText *t = First(texts, TextsInUse(), name);
    return t ? t->size : 0.0f;
}

float CMenu::GetSliderValue(const char *name) const
{
    const MenuSlider *s = First(sliders, SlidersInUse(), name);
    return s ? s->value : 0.0f;
}

void CMenu::SetText(const char *name, const char *text)
{
    for (int i = 0; i < TextsInUse(); ++i)
        if (Same(texts[i].name, name))
            CopyText(texts[i].text, sizeof texts[i].text, text);
}

// A hidden button is skipped by drawing and by mouse input, but it still belongs to its radio
// group and counts in GetRadioSelection.
void CMenu::SetButtonVisible(const char *name, int visible)
{
    for (int i = 0; i < ButtonsInUse(); ++i)
        if (Same(buttons[i].name, name))
            buttons[i].visible = visible;
}

void CMenu::SetEditText(const char *name, const char *text)
{
    for (int i = 0; i < EditsInUse(); ++i)
        if (Same(edits[i].name, name))
            CopyText(edits[i].text, sizeof edits[i].text, text);
}

// The result points into the record itself: typing, SetEditText or another load changes what it
// shows. Copy it if it must last. Null means no edit box has that name.
const char *CMenu::GetEditText(const char *name) const
{
    const MenuEdit *m = First(edits, EditsInUse(), name);
    return m ? m->text : nullptr;
}

// The copy includes what Draw last stored in the record, such as the size of an unstretched
// button. When the name is unknown, out is left untouched.
int CMenu::GetButton(const char *name, MenuButton &out) const
{
    const MenuButton *b = First(buttons, ButtonsInUse(), name);
    if (!b)
        return 0;
    out = *b;
    return 1;
}

int CMenu::SetButton(const char *name, const MenuButton &button)
{
    MenuButton *b = First(buttons, ButtonsInUse(), name);
    if (!b)
        return 0;
    // The caller's record is const, so the terminators go into a copy. The whole record is
    // replaced, name included: later lookups need the new name. Radio partners are not adjusted
    // here.
    MenuButton copy = button;
    TerminateButton(copy);
    *b = copy;
    return 1;
}

// Matches a part of the name, not the whole: "Play" removes the first button whose name contains
// it, be it "Play" or "Replay Play". An empty part is contained in any name and so removes the
// first button.
int CMenu::RemoveButton(const char *part)
{
    if (!part)
        return 0;
    for (int i = 0; i < ButtonsInUse(); ++i) {
        if (strstr(buttons[i].name, part)) {
            // Closing the gap keeps the order, on which drawing, clicks and radio positions
            // depend. With four buttons and i = 1, button 2 moves to 1 and 3 to 2, and the count
            // becomes 3. Indices held from before are then off by one.
            for (int j = i; j + 1 < ButtonsInUse(); ++j)
                buttons[j] = buttons[j + 1];
            buttonCount = ButtonsInUse() - 1;
            return 1;
        }
    }
    return 0;
}

int CMenu::AddButton(MenuButton button)
{
    int index = ButtonsInUse();
    if (index >= MAX_MENU_BUTTONS)
        return 0;
    TerminateButton(button);
    buttons[index] = button;
    // The count must include the new button before the radio step, which ignores an index outside
    // the buttons in use. A new button with a group becomes that group's selected one, whatever
    // its checked field said.
    buttonCount = index + 1;
    UpdateRadioGroup(index);
    return 1;
}

// Makes the button at index the single checked one of its group. A button with an empty group is
// left as it is; otherwise all buttons without a group would uncheck each other.
void CMenu::UpdateRadioGroup(int index)
{
    if (index < 0 || index >= ButtonsInUse())
        return;
    const char *group = buttons[index].radioGroup;
    if (group[0] == 0)
        return;
    for (int i = 0; i < ButtonsInUse(); ++i) {
        if (i == index)
            buttons[i].checked = 1;
        else if (strcmp(buttons[i].radioGroup, group) == 0)
            buttons[i].checked = 0;
    }
}

// The result counts members of the group only, not buttons. With groups A, B, A, A and the third
// button checked, the answer for A is 1. It is -1 when no member is checked or the group does not
// exist.
int CMenu::GetRadioSelection(const char *group) const
{
    int position = 0;
    for (int i = 0; i < ButtonsInUse(); ++i) {
        if (!Same(buttons[i].radioGroup, group))
            continue;
        if (buttons[i].checked != 0)
            return position;
        ++position;
    }
    return -1;
}

void CMenu::SetButtonChecked(const char *name, int value)
{
    for (int i = 0; i < ButtonsInUse(); ++i) {
        if (!Same(buttons[i].name, name))
            continue;
        buttons[i].checked = value;
        // Runs before the value is stored, so the setting holds the state that results: a button
        // in a radio group ends as 1 whatever value was passed in.
        UpdateRadioGroup(i);
        char text[16];
        snprintf(text, sizeof text, "%d", (int)buttons[i].checked);
        StoreOption(buttons[i].name, text);
    }
}

void CMenu::StoreOption(const char *name, const char *value) const
{
    // Names come from content files; one that would break config.ini is not stored.
    if (!fw::IsValidIniKey(name)) {
        WriteLogf(0, "CMenu::StoreOption(): WARNING: '%s' cannot be a config.ini key", name);
        return;
    }
    WriteSetting(MENU_OPTIONS_SECTION, name, value);
}

// ---- Input ----------------------------------------------------------------

namespace {

// Logical screen size in pixels, as hit tests and drawing measure it.
void ScreenSize(float &w, float &h)
{
    ScreenRect r = gSpriteManager.GetScreenRect();
    w = (float)r.logicalWidth;
    h = (float)r.logicalHeight;
}

// Whether pixel (x, y) lies strictly inside the rectangle of centre (cx, cy) and
// size (w, h) in screen fractions, its edges taken at truncated pixel positions.
bool InsideRect(float cx, float cy, float w, float h, int x, int y)
{
    // Both edges are excluded. With a centre of 0.5, a width of 0.25 and a screen 800 pixels wide,
    // the edges fall on 300 and 500, so x from 301 to 499 is inside. A rectangle of zero size
    // contains no pixel.
    float sw, sh;
    ScreenSize(sw, sh);
    float left = cx - w / 2;
    float top = cy - h / 2;
    return DoubleToInt(left * sw) < x && x < DoubleToInt((left + w) * sw) &&
           DoubleToInt(top * sh) < y && y < DoubleToInt((top + h) * sh);
}

// Whether the selected bitmap font has a glyph for c.
bool FontHasChar(char c) { return gFontManager.GetCharIndex(c) >= 0; }

// strchr also finds the closing zero of a string, so the character 0 has to be ruled out first.
bool Contains(const char *chars, char c) { return c != 0 && strchr(chars, c) != nullptr; }

} // namespace

bool CMenu::IsMouseOver(const MenuButton &button, int x, int y) const
{
    return InsideRect(button.xc, button.yc, button.width, button.height, x, y);
}

float CMenu::GetSliderPosition(const MenuSlider &slider, int x, int y) const
{
    if (!InsideRect(slider.xc, slider.yc, slider.barWidth, slider.barHeight, x, y))
        return -1.0f;
    float sw, sh;
    ScreenSize(sw, sh);
    float left = slider.xc - slider.barWidth / 2;
    return ((float)x / sw - left) / slider.barWidth;
}

// An empty path means the menu has no such sound, and nothing is looked up.
void CMenu::PlayMenuSound(const char *path) const
{
    if (!path || !path[0])
        return;
    gOggManager.PlaySound(gOggManager.GetSoundIndex(path));
}

// The returned action points into the record that was hit, so use it before the menu is loaded
// again or its buttons are changed.
const char *CMenu::HandleInput(fw::MSG message)
{
    const int x = message.pt.x;
    const int y = message.pt.y;
    const bool move = message.message == fw::WM_MOUSEMOVE;
    const bool press = message.message == fw::WM_LBUTTONDOWN;

    if (move || press) {
        // A move visits every visible button, because the one the pointer has left must lose its
        // hover state. A press stops at the first button hit, in array order, and does not reach
        // the sliders.
        for (int i = 0; i < ButtonsInUse(); ++i) {
            MenuButton &b = buttons[i];
            if (b.visible == 0)
                continue;
            bool over = IsMouseOver(b, x, y);
            if (move) {
                // Only the step from outside to inside plays the sound; further moves within the
                // button stay silent.
                if (over && b.hover == 0)
                    PlayMenuSound(overSound);
                b.hover = over ? 1 : 0;
                continue;
            }
            if (!over)
                continue;
            PlayMenuSound(clickSound);
            if (IsCheckButton(b)) {
                b.checked = b.checked == 0 ? 1 : 0;
                // Sixteen characters hold any 32-bit number with its sign and closing zero.
                char text[16];
                snprintf(text, sizeof text, "%d", (int)b.checked);
                StoreOption(b.name, text);
            }
            UpdateRadioGroup(i);
            return b.action;
        }

        for (int i = 0; i < SlidersInUse(); ++i) {
            MenuSlider &s = sliders[i];
            if (s.visible == 0)
                continue;
            float p = GetSliderPosition(s, x, y);
            // The -1 for a pointer off the bar fails this range test, so it needs no case of its
            // own.
            bool on = p >= 0.0f && p <= 1.0f;
            if (move) {
                if (!on) {
                    s.hover = 0;
                    continue;
                }
                if (s.hover == 0)
                    PlayMenuSound(overSound);
                s.hover = 1;
                // A drag is a move with the button held as of this message.
                if (!fw::IsLeftButtonDown())
                    continue;
            } else {
                if (!on)
                    continue;
                PlayMenuSound(clickSound);
            }
            s.value = p;
            char text[32];
            snprintf(text, sizeof text, "%f", (double)p);
            // Stored with six decimals, so 0.25 becomes "0.250000", under the key Load reads. This
            // happens on each move of a drag, not just when it ends.
            StoreOption(s.name, text);
            // The action is returned for the press and for each drag move, which lets the caller
            // apply the new value while the thumb is sliding.
            return s.action;
        }
        return kEmptyAction;
    }

    if (message.message == fw::WM_KEYDOWN) {
        // Backspace is the only key handled as a key press; characters to insert arrive as WM_CHAR
        // below. It shortens the first enabled box that still has text.
        if (fw::LowByte(message.wParam) != fw::VK_BACK)
            return kEmptyAction;
        for (int i = 0; i < EditsInUse(); ++i) {
            MenuEdit &m = edits[i];
            size_t len = strlen(m.text);
            if (m.enabled == 0 || len == 0)
                continue;
            m.text[len - 1] = 0;
            return kEmptyAction;
        }
        return kEmptyAction;
    }

    if (message.message == fw::WM_CHAR) {
        const char c = (char)fw::LowByte(message.wParam);
        for (int i = 0; i < EditsInUse(); ++i) {
            MenuEdit &m = edits[i];
            if (m.enabled == 0)
                continue;
            // A character without a glyph could not be shown, so it is refused; a space is let
            // through even when the font lists none. The same test turns away control characters,
            // such as the one a Backspace press also sends, unless the charlist holds them.
            if (!FontHasChar(c) && c != ' ')
                return kEmptyAction;
            if (Contains(m.blockedchars, c))
                return kEmptyAction;
            size_t len = strlen(m.text);
            int room = DoubleToInt(m.maxlen);
            // Both the fixed limit and the box's own maxlen must leave room. With maxlen 8, a text
            // of 7 characters takes one more and a text of 8 takes none. The new closing zero goes
            // one place further, so the fixed limit must stay below the field's size.
            if ((int)len < MAX_EDIT_LENGTH && (int)len < room) {
                m.text[len] = c;
                m.text[len + 1] = 0;
            }
        }
    }
    return kEmptyAction;
}

// ---- Drawing --------------------------------------------------------------

namespace {

bool Is(const char *field, const char *word) { return strcmp(field, word) == 0; }

// The image of a name; an empty name stands for no image and is not looked up.
fw::MemoryImage *Texture(const char *name)
{
    return name[0] ? gSpriteManager.GetTexture(name) : nullptr;
}

// Draws the full image, texture coordinates 0 to 1, centred on (x, y).
void DrawWhole(fw::MemoryImage *image, float x, float y, float w, float h, int colour, int flags)
{
    gSpriteManager.DrawSprite(image, x, y, w, h, 0, 0, 1, 1, colour, flags, 0);
}

// Text flags of a text or edit box by its align and stretch fields.
int TextFlags(const char *align, const char *stretch)
{
    // Centred is the default: an empty or unknown align value ends up here too, as the words are
    // compared exactly.
    int flags = TEXT_ALIGN_CENTER;
    if (Is(align, "left"))
        flags = 0;
    else if (Is(align, "right"))
        flags = TEXT_ALIGN_RIGHT;
    if (Is(stretch, "no"))
        flags |= TEXT_NATURAL_SIZE;
    return flags;
}

// Height of a grid-font cell as a fraction of the screen height; 0 without a grid.
float GridCellHeight(float screenHeight)
{
    int iw = 0, ih = 0;
    gSpriteManager.GetImageSize(gSpriteManager.GetSymbolImage(), iw, ih);
    if (gSymbolsInCol <= 0 || screenHeight <= 0)
        return 0.0f;
    // The pixel division drops its remainder: an image 260 pixels high with 8 rows gives 32
    // pixels, which on a 600 pixel screen is about 0.053.
    return (float)(ih / gSymbolsInCol) / screenHeight;
}

// The name of the font selected now, copied: the next selection overwrites the
// buffer the name is read from.
struct SavedFont {
    char name[SYMBOL_NAME_SIZE];
    SavedFont() { CopyText(name, sizeof name, GetCurrentFontName()); }
    // Selecting the font that is still selected would only read it again (the
    // grid font rereads language.ini), so that is left out.
    void Restore() const
    {
        if (strcmp(GetCurrentFontName(), name) != 0)
            SelectTextFont(name);
    }
};

} // namespace

// This function, SelectTextFont and DrawTextAny must branch on the same flag, so that a saved name
// goes back to the font system it came from. The flag must not change between saving and
// restoring.
const char *GetCurrentFontName()
{
    if (gSpriteManager.menuTextFlag)
        return gFontManager.GetCurrentFontName();
    return gSpriteManager.symbolImageName;
}

// The two systems differ on failure: the bitmap font manager returns 0 and keeps its current font,
// while the grid font has already taken over the new name and image when it returns 0.
int SelectTextFont(const char *name)
{
    if (gSpriteManager.menuTextFlag)
        return gFontManager.SelectFont(name);
    return gSpriteManager.LoadSymbolFont(name);
}

// Always 1: the results of both drawing calls are dropped, so a text that could not be drawn goes
// unnoticed by the caller.
int DrawTextAny(float x, float y, float size, int colour, int flags, const char *text)
{
    if (gSpriteManager.menuTextFlag)
        gFontManager.DrawText(x, y, size, colour, flags, text);
    else
        gSpriteManager.DrawSymbolText(x, y, size, colour, flags, text);
    return 1;
}

// Paints background, images, texts, edit boxes, buttons and sliders in that order, each over the
// ones before. It is not const because it stores the measured sizes that the hit tests read.
void CMenu::Draw()
{
    float sw, sh;
    ScreenSize(sw, sh);

    // An alpha byte of 256 (a whole factor) wraps to 0, which draws opaque.
    uint32_t tintAlpha = ((uint32_t)tint >> 24) & 0xFF;
    // With the default tint an alpha of 0.5 gives 127.5, cut to 127, plus 1 is 128. The added 1
    // also turns an alpha of 0 into 1; a plain 0 would be drawn opaque.
    uint32_t a = (uint32_t)(DoubleToInt((double)tintAlpha * alpha) + 1) & 0xFF;
    const int colour = (int)((a << 24) | ((uint32_t)tint & 0xFFFFFF));

    if (bgImage[0])
        DrawWhole(gSpriteManager.GetTexture(bgImage), xc, yc, width, height, colour,
                  SPRITE_DRAW_NORMAL);

    for (int i = 0; i < ImagesInUse(); ++i) {
        const MenuImage &m = images[i];
        int flags = SPRITE_DRAW_NORMAL;
        if (Is(m.stretch, "no"))
            flags |= SPRITE_DRAW_SOURCE_SIZE;
        if (fw::MemoryImage *image = Texture(m.img))
            DrawWhole(image, m.xc, m.yc, m.width, m.height, colour, flags);
    }

    for (int i = 0; i < TextsInUse(); ++i) {
        const MenuText &t = texts[i];
        if (!t.text[0])
            continue;
        int flags = TextFlags(t.align, t.stretch);
        if (!t.font[0]) {
            DrawTextAny(t.xc, t.yc, t.size, colour, flags, t.text);
            continue;
        }
        // Saved and restored around each text with its own font, so that texts without one, and
        // the edit boxes after them, keep the font that was selected before.
        SavedFont previous;
        SelectTextFont(t.font);
        DrawTextAny(t.xc, t.yc, t.size, colour, flags, t.text);
        previous.Restore();
    }

    // The caret shows during the first half of every second.
    const bool caretOn = (fw::TimeGetTime() / 500) % 2 == 0;
    for (int i = 0; i < EditsInUse(); ++i) {
        const MenuEdit &m = edits[i];
        // The extra byte is for the caret: a text of MENU_TEXT_SIZE - 1 characters, the caret and
        // the closing zero just fill it.
        char shown[MENU_TEXT_SIZE + 1];
        CopyText(shown, sizeof shown, m.text);
        if (m.enabled) {
            size_t len = strlen(shown);
            shown[len] = caretOn ? '_' : ' ';
            shown[len + 1] = 0;
        }
        // Literal, because the content is typed: without the flag, input equal to a language key
        // would show its translation, and "a.png" would be taken for an image.
        DrawTextAny(m.xc, m.yc, m.size, colour, TextFlags(m.align, m.stretch) | TEXT_LITERAL,
                    shown);
    }

    // Each button may select another font, so the font in use is saved once before the loop and
    // put back once after it.
    SavedFont beforeButtons;
    for (int i = 0; i < ButtonsInUse(); ++i) {
        MenuButton &b = buttons[i];
        if (b.visible == 0)
            continue;
        const char *imageName = b.hover ? (b.checked ? b.overImgChecked : b.overImg)
                                        : (b.checked ? b.outImgChecked : b.outImg);
        // A checked button keeps the over font even when the pointer is elsewhere, while its image
        // still follows the hover state.
        const char *font = (b.hover || b.checked) ? buttonOverFont : buttonFont;
        fw::MemoryImage *image = Texture(imageName);
        if (font[0])
            SelectTextFont(font);

        b.labelSize = MENU_LABEL_SIZE;
        int spriteFlags = SPRITE_DRAW_NORMAL;
        int labelFlags = 0;
        const bool natural = Is(b.stretch, "no");
        if (natural) {
            int iw = 0, ih = 0;
            gSpriteManager.GetImageSize(image, iw, ih);
            // Written back to the record so that IsMouseOver tests the area really covered: an
            // image 200 pixels wide on an 800 pixel screen gives 0.25. A width or height from the
            // XML is overwritten.
            b.width = (float)iw / sw;
            b.height = (float)ih / sh;
            b.labelSize = GridCellHeight(sh);
            spriteFlags |= SPRITE_DRAW_SOURCE_SIZE;
            labelFlags |= TEXT_NATURAL_SIZE;
        }
        if (image)
            DrawWhole(image, b.xc, b.yc, b.width, b.height, colour, spriteFlags);
        if (!b.text[0])
            continue;
        // A side label stands half a button width clear of the button.
        float offset = 0;
        if (Is(b.align, "left")) {
            // "left" is the alignment of the label's text, which therefore stands to the right of
            // the button. With xc 0.5 and width 0.2 the button ends at 0.6 and the label starts at
            // 0.7.
            offset = b.width;
        } else if (Is(b.align, "right")) {
            offset = -b.width;
            labelFlags |= TEXT_ALIGN_RIGHT;
        } else {
            labelFlags |= TEXT_ALIGN_CENTER;
        }
        if (b.translateText == 0)
            labelFlags |= TEXT_LITERAL;
        DrawTextAny(b.xc + offset, b.yc, b.labelSize, colour, labelFlags, b.text);
    }
    beforeButtons.Restore();

    for (int i = 0; i < SlidersInUse(); ++i) {
        MenuSlider &s = sliders[i];
        if (s.visible == 0)
            continue;
        fw::MemoryImage *bar = Texture(s.hover ? s.overSliderImg : s.outSliderImg);
        fw::MemoryImage *thumb = Texture(s.hover ? s.overThumbImg : s.outThumbImg);
        const int flags = SPRITE_DRAW_NORMAL | SPRITE_DRAW_SOURCE_SIZE;
        int iw = 0, ih = 0;
        gSpriteManager.GetImageSize(bar, iw, ih);
        // GetSliderPosition uses these sizes for hit test and value alike, so clicks match the bar
        // as last drawn. A hidden slider is not measured.
        s.barWidth = (float)iw / sw;
        s.barHeight = (float)ih / sh;
        if (bar)
            DrawWhole(bar, s.xc, s.yc, s.barWidth, s.barHeight, colour, flags);
        gSpriteManager.GetImageSize(thumb, iw, ih);
        s.thumbWidth = (float)iw / sw;
        s.thumbHeight = (float)ih / sh;
        // Value 0 centres the thumb on the bar's left end, 1 on its right end.
        float x = s.xc - s.barWidth / 2 + s.value * s.barWidth;
        // The thumb's place is the reverse of GetSliderPosition: on a bar at 0.5 with width 0.25,
        // the value 0.75 puts it at 0.375 + 0.1875 = 0.5625, so it follows the pointer during a
        // drag.
        if (thumb)
            DrawWhole(thumb, x, s.yc, s.thumbWidth, s.thumbHeight, colour, flags);
    }
}
