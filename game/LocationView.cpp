// The location record and its loading from Levels\locations.xml: the objects of
// the scene, the random choice of the items to find and the list built from it.
#include "game/LocationView.h"

#include "engine/Log.h"
#include "engine/Settings.h"
#include "engine/SpriteManager.h"
#include "game/GameCore.h"
#include "game/XmlFile.h"

#include <cmath>
#include <cstring>

// The row is the card's place in the order of play: nextCard starts at 0, so "heartas" comes first
// and "heart5", in row 4, is fifth. Moving a row changes the order, and a restored item of a card
// location whose class name matches no row leaves play.
const char gHeartCardNames[HEART_CARD_COUNT][255] = {
    "heartas", "heart2", "heart3",  "heart4",    "heart5",     "heart6",    "heart7",
    "heart8",  "heart9", "heart10", "heartjack", "heartqueen", "heartking",
};

namespace {

// Used objects, never beyond the table whatever the count was set to.
int UsedObjects(int objectCount)
{
    if (objectCount < 0)
        return 0;
    return objectCount < MAX_LOCATION_OBJECTS ? objectCount : MAX_LOCATION_OBJECTS;
}

} // namespace

// The finite test has to come before the clamp: NaN compares false with both limits and would pass
// through unchanged. A value of 2.5 becomes 2, NaN with an earlier 0.4 gives 0.4, and NaN with an
// infinite earlier value gives 0.
float SanePosition(float value, float earlier)
{
    if (!std::isfinite(value))
        value = std::isfinite(earlier) ? earlier : 0.0f;
    return value < POSITION_MIN ? POSITION_MIN : value > POSITION_MAX ? POSITION_MAX : value;
}

// pairFirstPick starts at -1 because 0 is a valid object index.
CLocationView::CLocationView()
    : name(), bgImage(), taskType(), taskText(), objects(), objectCount(0), activeCount(0),
      itemsToFind(0), pairFirstPick(-1), nextCard(0), toFindCount(0), toFind(), cursorObject(),
      mouseX(0.0f), mouseY(0.0f), foundCount(0), iconName(), iconXC(0.0f), iconYC(0.0f),
      fileXc(), fileYc(), textureTable(0)
{
}

// The steps depend on each other: objects are read, images taken, imageless objects dropped, the
// choice made, and only then is the find list copied. A name that no description matches runs
// through the same steps with no objects and ends with itemsToFind at 0.
void CLocationView::Load(const char *locationName, int objectClassCount)
{
    if (!locationName)
        locationName = "";
    WriteLogf(LOG_NO_BREAK, "=>Loading location: '%s' ...", locationName);
    // The record is reused from level to level: a name or a pick from another
    // location must not survive, even when this one is not in the file.
    CopyText(name, sizeof name, locationName);
    pairFirstPick = -1;
    nextCard = 0;
    toFindCount = 0;
    // Cleared before the file is opened, so the early return below leaves no objects of the
    // previous location in use.
    objectCount = 0;
    cursorObject.notFound = 0;

    XmlDocument doc;
    const tinyxml2::XMLElement *list = nullptr;
    if (LoadXmlFile(doc, LOCATIONS_FILE))
        list = doc.FirstChildElement("LocationList");
    if (!list) {
        WriteLogf(0, "CLocationView::Load(): WARNING(Cannot load XML: '%s')", LOCATIONS_FILE);
        return;
    }
    int i = 0;
    // The loop goes on after a match, so when two descriptions share a name the later one
    // overwrites the earlier.
    for (const tinyxml2::XMLElement *desc = list->FirstChildElement("LocationDesc"); desc;
         desc = desc->NextSiblingElement("LocationDesc")) {
        const char *descName = desc->Attribute("name");
        if (strcmp(descName ? descName : "", locationName) == 0) {
            CopyAttribute(name, sizeof name, descName);
            CopyAttribute(bgImage, sizeof bgImage, desc->Attribute("bgImage"));
            CopyAttribute(taskText, sizeof taskText, desc->Attribute("taskText"));
            // Emptied first, so a description without a taskType gets the plain name list and not
            // the kind of the location loaded before.
            taskType[0] = 0;
            CopyAttribute(taskType, sizeof taskType, desc->Attribute("taskType"));
            ReadObjects(desc);
        }
        // Every description counts here, matching or not, so a location placed after the first
        // MAX_LOCATIONS is not reached.
        ++i;
        if (i == MAX_LOCATIONS) {
            WriteLogf(0, "CLocationView::Load(): WARNING(Too many locations defined - %d)", i);
            break;
        }
    }

    // Images first, so that objects that could never be found are known before the choice.
    RefreshTextures();
    LeaveOutUnfindableObjects();

    // Counts imageless active objects too, since only their inPlay was cleared; activeCount can
    // therefore exceed findable.
    activeCount = 0;
    for (int k = 0; k < objectCount; ++k)
        activeCount += objects[k].active ? 1 : 0;
    // The choice is made among the active objects that can be found.
    int findable = CountActiveInPlay();

    // With 20 findable objects, a request for 0 or 25 puts all 20 in play, while a request for 8
    // goes to the random reduction. That call thus always gets a target between 1 and findable.
    if (objectClassCount < 1 || objectClassCount > findable) {
        WriteLogf(0,
                  "CLocationView::Load(): WARNING(In level defined more objects (%d) than found in "
                  "location (%d))",
                  objectClassCount, findable);
        itemsToFind = findable;
    } else {
        ReduceItemsInPlay(objectClassCount);
        WriteLogf(0, "(items to find=%d)", itemsToFind);
    }
    // Only a warning: the reduction above has already been made, and it keeps the pairs whole.
    if (strcmp(taskType, TASK_FIND_A_PAIR) == 0 && objectClassCount < findable) {
        WriteLogf(0,
                  "CLocationView::Load(): WARNING(In level defined less objects (%d) than found in "
                  "'find a pair' location (%d))",
                  objectClassCount, findable);
    }
    FillToFindSection();
}

void CLocationView::ReadObjects(const tinyxml2::XMLElement *desc)
{
    int j = 0;
    for (const tinyxml2::XMLElement *e = desc->FirstChildElement("ObjectItem"); e;
         e = e->NextSiblingElement("ObjectItem")) {
        ObjectItem &o = objects[j];
        const char *cls = e->Attribute("class");
        o.class_index = gGameCore.FindShapeClass(cls ? cls : "");
        // An absent position, or one that is no number, keeps the slot's value.
        float x = o.xc, y = o.yc;
        FiniteAttributeToFloat(x, e->Attribute("xc"));
        FiniteAttributeToFloat(y, e->Attribute("yc"));
        o.xc = SanePosition(x, x);
        o.yc = SanePosition(y, y);
        // Keeps the position before clamping: an xc of 3.5 puts the object at 2 but leaves 3.5
        // here.
        fileXc[j] = std::isfinite(x) ? x : o.xc;
        fileYc[j] = std::isfinite(y) ? y : o.yc;
        const char *active = e->Attribute("active");
        // Only the exact text "false" makes a decoy; a missing attribute or any other text leaves
        // the object active.
        o.active = (active && strcmp(active, "false") == 0) ? 0 : 1;
        o.width = OBJECT_WIDTH;
        o.height = OBJECT_HEIGHT;
        o.inPlay = 1;
        o.notFound = 1;
        ++j;
        if (j == MAX_LOCATION_OBJECTS) {
            WriteLogf(0, "CLocationView::Load(): WARNING(Too many objects on the location - %d)",
                      j);
            break;
        }
    }
    // Set only after the loop; slots from j on keep their old contents and are not in use.
    objectCount = j;
}

void CLocationView::LeaveOutUnfindableObjects()
{
    for (int k = 0; k < objectCount; ++k) {
        ObjectItem &o = objects[k];
        if (o.active && !o.sceneImage) {
            WriteLogf(0,
                      "CLocationView::Load(): WARNING(Object %d of '%s' has no image and is left "
                      "out of play)",
                      k, name);
            o.inPlay = 0;
        }
    }
}

// Draws random indices and skips those that do not qualify. It ends because the target is at least
// 1 and not above the number in play, so while the loop runs some object can still be taken out.
// In a pair location the result may fall below the target: from 10 items in pairs with a target of
// 5, the count goes 8, 6, 4.
void CLocationView::ReduceItemsInPlay(int objectClassCount)
{
    // A pair location keeps an even number of every class in play, or its last
    // item could never be matched.
    bool keepPairs = strcmp(taskType, TASK_FIND_A_PAIR) == 0;
    itemsToFind = CountActiveInPlay();
    while (itemsToFind > objectClassCount) {
        int k = RandomInt(0, objectCount - 1);
        ObjectItem &o = objects[k];
        if (!o.active)
            continue;
        if (keepPairs) {
            if (!o.inPlay)
                continue;
            int partner = -1;
            int sameClass = 0;
            for (int m = 0; m < objectCount; ++m) {
                const ObjectItem &p = objects[m];
                if (p.active && p.inPlay && p.class_index == o.class_index) {
                    ++sameClass;
                    if (m != k && partner < 0)
                        partner = m;
                }
            }
            // An even class loses two items and stays even. An odd one loses only the drawn item,
            // so 3 become 2 and the class is even from then on.
            if (sameClass % 2 == 0 && partner >= 0)
                objects[partner].inPlay = 0;
        }
        o.inPlay = 0;
        // Counted afresh because one round may remove one item or two.
        itemsToFind = CountActiveInPlay();
    }
}

int CLocationView::CountActiveInPlay() const
{
    int n = 0;
    int count = UsedObjects(objectCount);
    for (int k = 0; k < count; ++k)
        n += (objects[k].active && objects[k].inPlay) ? 1 : 0;
    return n;
}

// Needs the images refreshed first, since an object without a scene image is dropped here, and
// FillToFindSection afterwards, since the find list is not rebuilt here.
void CLocationView::SettleRestoredObjects()
{
    int count = UsedObjects(objectCount);
    const bool cards = strcmp(taskType, TASK_FIND_CARD_IN_LAY) == 0;
    const bool pairs = strcmp(taskType, TASK_FIND_A_PAIR) == 0;
    // A pass of its own, because the sum of active further down is a count only if each flag is 0
    // or 1.
    for (int k = 0; k < count; ++k) {
        ObjectItem &o = objects[k];
        o.active = o.active ? 1 : 0;
        o.inPlay = o.inPlay ? 1 : 0;
        o.notFound = o.notFound ? 1 : 0;
    }
    for (int k = 0; k < count; ++k) {
        ObjectItem &o = objects[k];
        // Items already found are left alone, so they stay in play and still count in itemsToFind.
        if (!o.active || !o.inPlay || !o.notFound)
            continue;
        const ShapeClass *cls = ClassOf(o);
        bool findable = o.sceneImage && cls && (!cards || HeartCardPosition(cls->name) >= 0);
        if (findable && pairs) {
            // Pairs are found two at a time: the last of an odd number has no partner.
            int same = 0;
            // Counts the item itself and sees removals made earlier in the pass. With three of a
            // class left, the first sees 3 and leaves play; the other two then see 2 and stay.
            for (int m = 0; m < count; ++m) {
                const ObjectItem &p = objects[m];
                same += (p.active && p.inPlay && p.notFound && p.class_index == o.class_index) ? 1 : 0;
            }
            findable = same % 2 == 0;
        }
        if (!findable) {
            WriteLogf(0,
                      "CLocationView::SettleRestoredObjects(): WARNING(Object %d of '%s' can never be "
                      "found and leaves play)",
                      k, name);
            o.inPlay = 0;
        }
    }
    activeCount = 0;
    for (int k = 0; k < count; ++k)
        activeCount += objects[k].active;
    itemsToFind = CountActiveInPlay();
}

void CLocationView::RefreshTextures()
{
    int count = UsedObjects(objectCount);
    for (int k = 0; k < count; ++k)
        gGameCore.RefreshTexture(&objects[k]);
    // Records the generation, so the next KeepTexturesCurrent returns at once unless the table has
    // changed since.
    textureTable = gSpriteManager.GetTableGeneration();
}

void CLocationView::KeepTexturesCurrent()
{
    if (textureTable == gSpriteManager.GetTableGeneration())
        return;
    textureTable = gSpriteManager.GetTableGeneration();
    // Only what held an image takes it again; the others stay as their load left them.
    auto refresh = [](ObjectItem &o) {
        // The old pointers may refer to freed images, so they are only compared with null here and
        // must not be dereferenced before the refresh.
        if (o.iconImage || o.sceneImage)
            gGameCore.RefreshTexture(&o);
    };
    for (int k = 0; k < UsedObjects(objectCount); ++k)
        refresh(objects[k]);
    // The entries are copies with image pointers of their own, which refreshing objects does not
    // reach.
    for (int k = 0; k < ToFindInUse(); ++k)
        refresh(toFind[k]);
    refresh(cursorObject);
}

// notFound is not tested, so after a saved game is restored the list also holds the items already
// found.
void CLocationView::FillToFindSection()
{
    int n = 0;
    int count = UsedObjects(objectCount);
    for (int k = 0; k < count; ++k) {
        const ObjectItem &o = objects[k];
        if (!o.inPlay || !o.active)
            continue;
        // A copy, so a change to the list entry does not move the scene object, and later changes
        // to the object do not show in the list.
        toFind[n++] = o;
        // Stops at the table's end; with more than MAX_TO_FIND items in play, itemsToFind stays
        // larger than toFindCount.
        if (n == MAX_TO_FIND) {
            WriteLogf(0, "%s%d",
                      "CLocationView::FillToFindSection(): WARNING: Too many items to find - ", n);
            break;
        }
    }
    toFindCount = n;
}
