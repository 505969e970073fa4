// The location editor: a content author places, removes and nudges the objects
// of the current location while it is shown and writes it back into
// Levels\locations.xml. Its cursor, title and help are drawn with the location.
#include "game/GameCore.h"

#include "engine/EffectManager.h"
#include "engine/Log.h"
#include "engine/OggManager.h"
#include "engine/SpriteManager.h"
#include "game/XmlFile.h"
#include "platform/Files.h"
#include "platform/Input.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// The new text of the location file is written here first, then replaces it.
const char kNewLocationsFile[] = "Levels\\locations2.xml";

// Cursor offset modes: 0 centres the cursor object on the mouse, 1 to 4 put it
// half its size to the left, above, to the right, below.
constexpr int SHAPE_SHIFT_MODES = 5;

// "Saved!": where it shows and for how long, seconds.
constexpr float SAVED_X = 0.45f;
constexpr float SAVED_Y = 0.5f;
constexpr float SAVED_HOLD = 2.0f;

// Plays a sound event of sound.ini; an unknown one plays nothing.
void PlaySoundEvent(const char *name)
{
    gOggManager.PlaySound(gOggManager.PlayEvent(name));
}

// Shape classes in use, never beyond the table.
int ClassCount(const CGameCore &core)
{
    int n = core.shapeClassCount;
    return n < 0 ? 0 : n < MAX_SHAPE_CLASSES ? n : MAX_SHAPE_CLASSES;
}

// The loaded class of an index; null for an index that is no loaded class.
const ShapeClass *ClassAt(const CGameCore &core, int index)
{
    if (index < 0 || index >= ClassCount(core))
        return nullptr;
    return &core.shapeClasses[index];
}

// Index of the current location; -1 when it lies outside the table.
int CurrentIndex(const CGameCore &core)
{
    int i = core.currentLocation;
    return (i >= 0 && i < MAX_LOCATIONS) ? i : -1;
}

// Entries of the location's objects in use, never beyond the table.
int ObjectsInUse(const CLocationView &location)
{
    int n = location.objectCount;
    return n < 0 ? 0 : n < MAX_LOCATION_OBJECTS ? n : MAX_LOCATION_OBJECTS;
}

// A text field as a string, never read past the end of its buffer.
std::string FieldText(const char *field, size_t size)
{
    size_t n = 0;
    while (n < size && field[n])
        ++n;
    return std::string(field, n);
}

// Sets attribute name to the field's text, unless that is empty.
void SetFieldAttribute(tinyxml2::XMLElement &element, const char *name, const char *field,
                       size_t size)
{
    std::string text = FieldText(field, size);
    if (!text.empty())
        element.SetAttribute(name, text.c_str());
}

// A screen fraction as the location file holds it: six decimals, C locale.
std::string FormatFraction(float value)
{
    char text[64];
    snprintf(text, sizeof text, "%f", (double)value);
    return text;
}

// A position as the location file gave it (perhaps far off the screen) while the
// object still stands where that puts it; where it stands once it was moved.
float AsTheFileGaveIt(float file, float now)
{
    return std::isfinite(file) && SanePosition(file, file) == now ? file : now;
}

// The class selection one step forward (+1) or back (-1), cycling over the
// loaded classes; it stays at 0 while there are none.
void StepClass(CGameCore &core, int step)
{
    int n = ClassCount(core);
    if (n == 0) {
        core.editorClassIndex = 0;
        return;
    }
    int i = core.editorClassIndex + step;
    if (i < 0)
        i = n - 1;
    else if (i >= n)
        i = 0;
    core.editorClassIndex = i;
}

// The cursor object at the mouse with the selected class and its images, moved
// by the current offset mode.
void UpdateCursor(CGameCore &core, CLocationView &location)
{
    if (ClassCount(core) > 0 && !ClassAt(core, core.editorClassIndex))
        core.editorClassIndex = 0;
    ObjectItem &cursor = location.cursorObject;
    cursor.class_index = core.editorClassIndex;
    cursor.xc = location.mouseX;
    cursor.yc = location.mouseY;
    cursor.width = OBJECT_WIDTH;
    cursor.height = OBJECT_HEIGHT;
    cursor.inPlay = 1;
    cursor.notFound = 1;
    // A class without an icon or image must not keep the previous class's.
    cursor.iconImage = nullptr;
    cursor.sceneImage = nullptr;
    core.RefreshTexture(&cursor);
    switch (core.editorShapeShift) {
    case 1: cursor.xc -= cursor.width / 2.0f; break;
    case 2: cursor.yc -= cursor.height / 2.0f; break;
    case 3: cursor.xc += cursor.width / 2.0f; break;
    case 4: cursor.yc += cursor.height / 2.0f; break;
    default: break;
    }
}

// Removes the topmost object (found or not, active or passive) whose pixel under
// the mouse is opaque enough. Returns false when there is none.
bool RemoveObjectUnderMouse(const CGameCore &core, CLocationView &location)
{
    int count = ObjectsInUse(location);
    for (int k = count - 1; k >= 0; --k) {
        if (!location.MouseOverShapePixelTest(location.objects[k]))
            continue;
        const ShapeClass *cls = ClassAt(core, location.objects[k].class_index);
        WriteLogf(0, "Deleted object: %s", cls ? cls->text : "");
        for (int m = k; m + 1 < count; ++m) {
            location.objects[m] = location.objects[m + 1];
            location.fileXc[m] = location.fileXc[m + 1];
            location.fileYc[m] = location.fileYc[m + 1];
        }
        location.objects[count - 1] = ObjectItem();
        location.objectCount = count - 1;
        PlaySoundEvent("false_click");
        return true;
    }
    return false;
}

// Moves the last object by dx, dy screen fractions; nothing without objects.
void NudgeLastObject(CLocationView &location, float dx, float dy)
{
    int count = ObjectsInUse(location);
    if (count == 0)
        return;
    location.objects[count - 1].xc += dx;
    location.objects[count - 1].yc += dy;
}

} // namespace

void CGameCore::EditorReset()
{
    int index = CurrentIndex(*this);
    if (index >= 0) {
        CLocationView &location = locations[index];
        int count = ObjectsInUse(location);
        for (int k = 0; k < count; ++k)
            location.objects[k].notFound = 1;
    }
    editorClassIndex = 0;
    editorShapeShift = 0;
}

void CGameCore::EditorHandleInput(fw::MSG message)
{
    int index = CurrentIndex(*this);
    if (index < 0)
        return;
    CLocationView &location = locations[index];
    // Until a message has set the cursor up (just after the editor was switched
    // on), it is not in the scene: an insertion would place a hidden copy.
    if (location.cursorObject.notFound != 1)
        UpdateCursor(*this, location);

    switch (message.message) {
    case fw::WM_MOUSEWHEEL:
        if (message.wParam > 0)
            StepClass(*this, 1);
        else if (message.wParam < 0)
            StepClass(*this, -1);
        break;
    case fw::WM_LBUTTONDOWN:
        // Every button arrives as this message: the buttons held tell them apart.
        if (fw::IsKeyDown(fw::VK_RBUTTON) && RemoveObjectUnderMouse(*this, location))
            return;
        if (fw::IsLeftButtonDown()) {
            location.cursorObject.active = 1;
            EditorInsertObject(location);
        }
        break;
    case fw::WM_KEYDOWN: {
        bool shift = fw::IsKeyDown(fw::VK_SHIFT);
        ScreenRect screen = gSpriteManager.GetScreenRect();
        float stepX = screen.logicalWidth > 0 ? 1.0f / (float)screen.logicalWidth : 0.0f;
        float stepY = screen.logicalHeight > 0 ? 1.0f / (float)screen.logicalHeight : 0.0f;
        switch (message.wParam) {
        case fw::VK_UP:
            if (shift)
                NudgeLastObject(location, 0.0f, -stepY);
            else
                StepClass(*this, 1);
            break;
        case fw::VK_DOWN:
            if (shift)
                NudgeLastObject(location, 0.0f, stepY);
            else
                StepClass(*this, -1);
            break;
        case fw::VK_LEFT:
            if (shift)
                NudgeLastObject(location, -stepX, 0.0f);
            break;
        case fw::VK_RIGHT:
            if (shift)
                NudgeLastObject(location, stepX, 0.0f);
            break;
        case fw::VK_F2: SaveLocation(); break;
        case fw::VK_SPACE:
            location.cursorObject.active = 0;
            EditorInsertObject(location);
            break;
        case fw::VK_TAB:
            ++editorShapeShift;
            if (editorShapeShift < 0 || editorShapeShift >= SHAPE_SHIFT_MODES)
                editorShapeShift = 0;
            break;
        default: break;
        }
        break;
    }
    default: break;
    }
    UpdateCursor(*this, location);
}

void CGameCore::EditorInsertObject(CLocationView &location)
{
    // Without classes the cursor has no image: its copy could be neither seen nor removed.
    if (ClassCount(*this) == 0) {
        WriteLog("CGameCore::EditorInsertObject(): WARNING(No shape classes to place)");
        return;
    }
    int count = ObjectsInUse(location);
    if (count >= MAX_LOCATION_OBJECTS) {
        WriteLogf(0, "CGameCore::EditorInsertObject(): WARNING(The location is full - %d)",
                  MAX_LOCATION_OBJECTS);
        return;
    }
    location.objects[count] = location.cursorObject;
    location.objectCount = count + 1;
    PlaySoundEvent("find_item");
}

void CGameCore::WriteLocationDesc(tinyxml2::XMLElement *desc) const
{
    int index = CurrentIndex(*this);
    if (!desc || index < 0)
        return;
    const CLocationView &location = locations[index];
    SetFieldAttribute(*desc, "name", location.name, sizeof location.name);
    SetFieldAttribute(*desc, "bgImage", location.bgImage, sizeof location.bgImage);
    SetFieldAttribute(*desc, "taskType", location.taskType, sizeof location.taskType);
    SetFieldAttribute(*desc, "taskText", location.taskText, sizeof location.taskText);

    int count = ObjectsInUse(location);
    for (int k = 0; k < count; ++k) {
        const ObjectItem &o = location.objects[k];
        tinyxml2::XMLElement &item = *desc->InsertNewChildElement("ObjectItem");
        const ShapeClass *cls = ClassAt(*this, o.class_index);
        if (cls)
            SetFieldAttribute(item, "class", cls->name, sizeof cls->name);
        else
            WriteLogf(0,
                      "CGameCore::WriteLocationDesc(): WARNING(Object %d of '%s' has no known "
                      "class and is written without one)",
                      k, FieldText(location.name, sizeof location.name).c_str());
        item.SetAttribute("state", "1");
        item.SetAttribute("xc", FormatFraction(AsTheFileGaveIt(location.fileXc[k], o.xc)).c_str());
        item.SetAttribute("yc", FormatFraction(AsTheFileGaveIt(location.fileYc[k], o.yc)).c_str());
        item.SetAttribute("active", o.active ? "true" : "false");
    }
}

int CGameCore::SaveLocation()
{
    int index = CurrentIndex(*this);
    if (index < 0) {
        WriteLogf(0, "CGameCore::SaveLocation(): WARNING(No location %d to save)", currentLocation);
        return 0;
    }
    std::string name = FieldText(locations[index].name, sizeof locations[index].name);

    // A file without a location list is not ours to rewrite: it would lose everything.
    XmlDocument old;
    const tinyxml2::XMLElement *oldList = nullptr;
    if (LoadXmlFile(old, LOCATIONS_FILE))
        oldList = old.FirstChildElement("LocationList");
    if (!oldList) {
        WriteLogf(0, "%s%s", "CGameCore::SaveLocation(): WARNING('Fatal error, cannot load XML: ",
                  LOCATIONS_FILE);
        return 0;
    }

    XmlDocument doc;
    tinyxml2::XMLElement *desc = doc.NewElement("LocationDesc");
    WriteLocationDesc(desc);
    tinyxml2::XMLElement *list = doc.NewElement("LocationList");
    doc.InsertEndChild(list);
    int replaced = 0;
    for (const tinyxml2::XMLElement *e = oldList->FirstChildElement("LocationDesc"); e;
         e = e->NextSiblingElement("LocationDesc")) {
        const char *descName = e->Attribute("name");
        if (name == (descName ? descName : "")) {
            list->InsertEndChild(desc->DeepClone(&doc));
            ++replaced;
        } else {
            list->InsertEndChild(e->DeepClone(&doc));
        }
    }
    // The location is not added; saving it nowhere is no save.
    if (replaced == 0) {
        WriteLogf(0,
                  "CGameCore::SaveLocation(): WARNING(Location '%s' is not in '%s'; nothing "
                  "written)",
                  name.c_str(), LOCATIONS_FILE);
        return 0;
    }

    const std::string text = PrintXml(doc);
    // The old file stays until the new text stands complete beside it; one
    // rename then puts it in the old one's place, so one copy's room is enough.
    if (!fw::WriteFileAtomic(kNewLocationsFile, text)) {
        WriteLogf(0, "CGameCore::SaveLocation(): WARNING(Cannot write '%s'; '%s' is unchanged)",
                  kNewLocationsFile, LOCATIONS_FILE);
        return 0;
    }
    if (!fw::MoveFileOver(kNewLocationsFile, LOCATIONS_FILE)) {
        WriteLogf(0,
                  "CGameCore::SaveLocation(): WARNING(Cannot replace '%s'; the new text is in "
                  "'%s')",
                  LOCATIONS_FILE, kNewLocationsFile);
        return 0;
    }

    gEffectManager.AddFadeEffect(EFFECT_LAYER_LOWER, 0.0f, 0.0f, SAVED_HOLD, 0.0f, SAVED_X, SAVED_Y,
                                 "Saved!", 0, nullptr);
    PlaySoundEvent("exit_location");
    return 1;
}
