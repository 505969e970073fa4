/*
 * Plays single locations without the full game: what a click hits, what each task kind lets it
 * find, and what finds, misses and hints set off. A test adds shape classes, places objects, calls
 * Finish with the task, then clicks or calls the location directly. Results are read from the
 * location's records, the effect table, the sounds played and gGameCore's counters. Effects and
 * delayed list changes need Run to move time on, while tests of the timer and the hint wait
 * advance ms themselves. Loops over cases must reset this shared state for each case.
 */
#include "LocationTestUtil.h"

#include <vector>

namespace {

// Full alpha, so every pixel of a shape filled with it takes clicks.
constexpr uint32_t OPAQUE_RED = 0xFFFF0000u;

class LocationPlay : public LocationTest {
protected:
    // A card location of heartas, heart2 and heart3, in that order.
    void PlaceFirstCards()
    {
        // Object index equals card position here, so clicking object 2 while object 1 is hidden
        // plays a card out of turn.
        for (int c = 0; c < 3; ++c)
            Place(AddClass(gHeartCardNames[c], gHeartCardNames[c], OPAQUE_RED));
        Finish(TASK_FIND_CARD_IN_LAY);
    }
};

TEST_F(LocationPlay, HitTestReadsTheImagePixelUnderTheMouse)
{
    // A 51 x 151 image centred on (400, 300): its corners lie under the mouse at
    // (375, 225) and (425, 375); each case sets one pixel's alpha and moves the mouse.
    constexpr int W = 51, H = 151;
    int cls = AddClass("a", "a", OPAQUE_RED);
    ObjectItem item = {};
    item.class_index = cls;
    item.xc = 0.5f;
    item.yc = 0.5f;
    // The image starts fully clear, so a hit can come from nothing but the one pixel a case sets.
    item.sceneImage = Solid("Shapes\\tall.png", W, H, 0x00000000u);
    uint32_t *bits = item.sceneImage->GetBits();
    struct Case {
        const char *name;
        int mouseX, mouseY;
        int pixelX, pixelY;
        uint32_t alpha;
        bool hit;
    } cases[] = {
        {"alpha above 20 is part of the object", 400, 300, 25, 75, 21, true},
        {"alpha of 20 is not", 400, 300, 25, 75, 20, false},
        {"the top-left pixel", 375, 225, 0, 0, 255, true},
        {"the bottom-right pixel", 425, 375, W - 1, H - 1, 255, true},
        {"left of the image", 350, 300, 0, 75, 255, false},
        {"right of the image", 450, 300, W - 1, 75, 255, false},
        {"above the image", 400, 150, 25, 0, 255, false},
        {"below the image", 400, 450, 25, H - 1, 255, false},
    };
    for (const Case &c : cases) {
        // All cases share one image, so the pixel of the case before has to go.
        for (int i = 0; i < W * H; ++i)
            bits[i] = 0;
        // Alpha is the top byte. Red is set in every case, so the limit of 20 is seen to apply to
        // alpha and not to colour.
        bits[c.pixelY * W + c.pixelX] = (c.alpha << 24) | 0x00FF0000u;
        Loc().mouseX = (float)c.mouseX / 800.0f;
        Loc().mouseY = (float)c.mouseY / 600.0f;
        EXPECT_EQ(Loc().MouseOverShapePixelTest(item), c.hit) << c.name;
    }
    item.sceneImage = nullptr;
    EXPECT_FALSE(Loc().MouseOverShapePixelTest(item)) << "no image";
}

TEST_F(LocationPlay, TheUpperObjectIsTestedFirstAndLetsClicksThroughItsClearPixels)
{
    int lower = AddClass("lower", "lower", OPAQUE_RED);
    int upper = AddClass("upper", "upper", OPAQUE_RED);
    // Placing order is stacking order: object 1 lies above object 0 and is tried first.
    Place(lower);
    Place(upper);
    // Both in one place; the upper one's left half is clear (alpha 20).
    Loc().objects[1].xc = Loc().objects[0].xc;
    Finish();
    // The objects are hit-tested against this same image, so changing its bits changes what a
    // click meets.
    fw::MemoryImage *upperImage = gSpriteManager.GetTexture("Shapes\\upper.png");
    for (int y = 0; y < SCENE_SIZE; ++y)
        for (int x = 0; x < SCENE_SIZE / 2; ++x)
            upperImage->GetBits()[y * SCENE_SIZE + x] = 0x14FF0000u;

    // Four columns left of the centre is in the upper object's clear half. The first click there
    // finds the lower object; the second passes through both and is a miss.
    ClickAt(ObjectColumn(0) - 4);
    EXPECT_EQ(Loc().objects[0].notFound, 0) << "through the clear half to the lower one";
    EXPECT_EQ(Loc().objects[1].notFound, 1);
    ClickAt(ObjectColumn(0) - 4);
    EXPECT_EQ(Sounds("false_click"), 1) << "a found object is no longer hit";
    ClickAt(ObjectColumn(0) + 4);
    EXPECT_EQ(Loc().objects[1].notFound, 0) << "the upper object takes the click";
    EXPECT_EQ(Sounds("false_click"), 1);
}

TEST_F(LocationPlay, ClicksInTheRightHandPanelAreIgnored)
{
    int cls = AddClass("a", "a", OPAQUE_RED);
    Place(cls);
    Finish();
    // The object stretched over the panel's edge: columns 653 to 668.
    Loc().objects[0].xc = 661.0f / 800.0f;
    // Columns 661 and 660 both lie on the object, so the panel's edge is all that separates the
    // two clicks.
    ClickAt(661);
    EXPECT_EQ(Loc().objects[0].notFound, 1);
    // The click is dropped altogether: it is not counted as a miss either.
    EXPECT_EQ(Sounds("false_click"), 0);
    EXPECT_EQ(gEffectManager.GetCount(), 0);
    ClickAt(660);
    EXPECT_EQ(Loc().objects[0].notFound, 0) << "column 660 is still the scene";
}

TEST_F(LocationPlay, OnlyTheLeftButtonClicksTheScene)
{
    int cls = AddClass("a", "a", OPAQUE_RED);
    Place(cls);
    Finish();
    // Every button arrives as a left press; this one comes with the left button up.
    Loc().HandleInput(fw::MakeMouseDown(ObjectColumn(0), 300));
    EXPECT_EQ(Loc().objects[0].notFound, 1);
    EXPECT_FLOAT_EQ(Loc().mouseX, ObjectColumn(0) / 800.0f) << "the mouse is followed all the same";
    Loc().HandleInput(fw::MakeMouseMove(10, 60));
    EXPECT_FLOAT_EQ(Loc().mouseX, 10 / 800.0f);
    // Mouse positions are kept as fractions of the 800 x 600 screen: 60 / 600 = 0.1.
    EXPECT_FLOAT_EQ(Loc().mouseY, 0.1f);
}

// Each task kind's rules: a scene of classes, the objects clicked in order, and
// what is found and counted as a miss afterwards.
TEST_F(LocationPlay, EachTaskKindDecidesWhatAClickFinds)
{
    // In {"a", "~b"} with clicks {1}, the click lands on a passive object, so nothing is found
    // ("00") and one miss is counted.
    struct Case {
        const char *name;
        // Handed to Finish; an empty name gives the plain list, and so does an unknown one.
        const char *task;
        // One object per class name; "~" before a name makes it passive, "-" out of play.
        std::vector<std::string> classes;
        std::vector<int> clicks;          // object indexes; -1 is the background
        std::string found;                // per object: 1 found, 0 not
        int falseClicks;
        int pick; // pairFirstPick afterwards
    } cases[] = {
        {"list: any item to find", "", {"a", "b"}, {1}, "01", 0, -1},
        {"list: a decoy is a miss", "", {"a", "~b"}, {1}, "00", 1, -1},
        {"list: an object out of play is a miss", "", {"a", "-b"}, {1}, "00", 1, -1},
        {"list: the background is a miss", "", {"a"}, {-1}, "0", 1, -1},
        {"unknown task: as the list", "findnothing", {"a"}, {0}, "1", 0, -1},
        {"one type: any item to find", "findonetype", {"a", "a"}, {1, 0}, "11", 0, -1},
        {"icons: the first four are shown", "findbyicon", {"a", "b", "c", "d", "e"}, {3}, "00010",
         0, -1},
        {"icons: the fifth is not", "findbyicon", {"a", "b", "c", "d", "e"}, {4}, "00000", 1, -1},
        {"icons: a shown class", "findbyicon", {"a", "b", "c", "d", "a"}, {4}, "00001", 0, -1},
        {"cards: in order", "findcardinlay", {"heart2", "heartas"}, {1, 0}, "11", 0, -1},
        {"cards: out of order", "findcardinlay", {"heartas", "heart2", "heart3"}, {2}, "000", 1,
         -1},
        {"cards: a card left out of play is skipped", "findcardinlay", {"-heartas", "heart2"}, {1},
         "01", 0, -1},
        {"pairs: a first pick", "findapair", {"a", "b", "a"}, {0}, "000", 0, 0},
        {"pairs: another class moves the pick", "findapair", {"a", "b", "a"}, {0, 1}, "000", 0, 1},
        {"pairs: the same object twice", "findapair", {"a", "b", "a"}, {0, 0}, "000", 0, 0},
        {"pairs: two of a class", "findapair", {"a", "b", "a"}, {0, 2}, "101", 0, -1},
        {"pairs: a decoy is a miss", "findapair", {"a", "~a"}, {0, 1}, "00", 1, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        gGameCore.shapeClassCount = 0;
        // Misses carried over would spoil the expected number and, at five, bring on the time
        // penalty, which sets the counter back to 0.
        gGameCore.falseClickCount = 0;
        // Rings and delayed list changes of the case before must not act on the new scene.
        gEffectManager.Clear();
        // A new record drops the objects, the pair pick and the card position together.
        Loc() = CLocationView();
        // A copy, since the marker is cut off below and the table should stay as written.
        for (std::string cls : c.classes) {
            int active = 1, inPlay = 1;
            if (cls[0] == '~')
                active = 0;
            if (cls[0] == '-')
                inPlay = 0;
            if (!active || !inPlay)
                cls = cls.substr(1);
            // A name seen before reuses its class. That gives two objects of one class, without
            // which no pair could be made.
            int index = gGameCore.FindShapeClass(cls.c_str());
            if (index < 0)
                index = AddClass(cls.c_str(), cls.c_str(), OPAQUE_RED);
            Place(index, active, inPlay);
        }
        Finish(c.task);
        // The background click goes to (600, 100): left of the panel, which starts at column 661,
        // and well above the objects' row 300.
        for (int k : c.clicks)
            ClickAt(k < 0 ? 700 - 100 : ObjectColumn(k), k < 0 ? 100 : 300);
        std::string found;
        for (int k = 0; k < Loc().objectCount; ++k)
            found += Loc().objects[k].notFound ? '0' : '1';
        EXPECT_EQ(found, c.found);
        EXPECT_EQ(gGameCore.falseClickCount, c.falseClicks);
        // The pick means something for pairs alone; the -1 in the other rows is not checked.
        if (strcmp(c.task, TASK_FIND_A_PAIR) == 0) {
            EXPECT_EQ(Loc().pairFirstPick, c.pick);
        }
    }
}

TEST_F(LocationPlay, APairPickShowsRingsThatTheNextClickEnds)
{
    int a = AddClass("a", "a", OPAQUE_RED);
    int b = AddClass("b", "b", OPAQUE_RED);
    Place(a);
    Place(b);
    Finish(TASK_FIND_A_PAIR);
    ClickObject(0);
    // One pick makes two rings, so moving the pick to B gives four: A's two fading and B's two new
    // ones.
    ASSERT_EQ(CountEffects(EFFECT_SPARK_RING), 2);
    const EffectRecord *ring = FirstEffect(EFFECT_SPARK_RING);
    EXPECT_FLOAT_EQ(ring->x, Loc().objects[0].xc);
    EXPECT_EQ(ring->layer, EFFECT_LAYER_LOWER);
    Run(1000);
    EXPECT_EQ(CountEffects(EFFECT_SPARK_RING), 2) << "the rings stay while A is the pick";
    ClickObject(1);
    EXPECT_EQ(Loc().pairFirstPick, 1);
    ASSERT_EQ(CountEffects(EFFECT_SPARK_RING), 4);
    for (int i = 0; i < 4; ++i) {
        // The table keeps creation order, so records 0 and 1 belong to A.
        const EffectRecord *r = gEffectManager.GetRecord(i);
        bool onA = r->x == Loc().objects[0].xc;
        EXPECT_EQ(onA, i < 2);
        // A's rings end (fade out) 0.35 s after the click, a second after they began.
        EXPECT_NEAR(r->duration, onA ? 1.35f : 300.0f, 0.01f) << i;
    }
}

TEST_F(LocationPlay, LeavingForTheMapEndsAPairPick)
{
    int a = AddClass("a", "a", OPAQUE_RED);
    Place(a);
    Place(a);
    Finish(TASK_FIND_A_PAIR);
    // The menu gets one button by hand, centred at 0.9 of each side, which is pixel (720, 540),
    // where the click goes.
    CMenu &menu = gGameCore.menus[MENU_INGAME];
    MenuButton &map = menu.buttons[menu.buttonCount++];
    CopyText(map.action, sizeof map.action, "procMap");
    map.xc = 0.9f;
    map.yc = 0.9f;
    map.width = map.height = 0.1f;
    map.visible = 1;
    ClickObject(0);
    Run(1000);
    ClickAt(720, 540);
    EXPECT_EQ(Loc().pairFirstPick, -1);
    ASSERT_EQ(CountEffects(EFFECT_SPARK_RING), 2);
    // The rings last 300 s unless ended. Leaving cuts them to the second already run plus a 0.35 s
    // fade.
    EXPECT_NEAR(FirstEffect(EFFECT_SPARK_RING)->duration, 1.35f, 0.01f) << "not 300 s on the map";
    // Leaving for the map locks the input through a global, which is released here for the tests
    // that follow.
    gInputLocked = 0;
}

TEST_F(LocationPlay, AWrongCardShowsItsMessage)
{
    PlaceFirstCards();
    ClickObject(0);
    EXPECT_EQ(Loc().nextCard, 1);
    // The 3 is clicked while the 2 is due, so it stays hidden and can be found later in its turn.
    ClickObject(2);
    const EffectRecord *fade = FirstEffect(EFFECT_FADE);
    ASSERT_NE(fade, nullptr);
    EXPECT_STREQ(fade->text, "Wrong card");
    EXPECT_EQ(Sounds("false_click"), 1);
    ClickObject(1);
    ClickObject(2);
    // After the 3 the position runs on to the end, because the later cards have no object in this
    // location.
    EXPECT_EQ(Loc().nextCard, HEART_CARD_COUNT);
    // The find after the miss set the counter back to 0; the sound count above still shows the
    // miss.
    EXPECT_EQ(gGameCore.falseClickCount, 0);
}

TEST_F(LocationPlay, CardsFoundBeforeARestoreAreSkipped)
{
    PlaceFirstCards();
    // A restored game: two cards found, the card position as a new record has it.
    Loc().objects[0].notFound = 0;
    Loc().objects[1].notFound = 0;
    Loc().nextCard = 0;
    // The position still points at the ace. The click must step over both found cards before it
    // compares, or the 3 would be refused.
    ClickObject(2);
    EXPECT_EQ(Loc().objects[2].notFound, 0);
    EXPECT_EQ(gGameCore.falseClickCount, 0);
}

TEST_F(LocationPlay, AFindFliesTheImageToItsListEntryAndClearsTheEntryAfterTwoSeconds)
{
    int cup = AddClass("cup", "cup", OPAQUE_RED);
    // A different class with the same text as cup, so two list entries read alike.
    int mug = AddClass("mug", "cup", OPAQUE_RED);
    int pen = AddClass("pen", "pen", OPAQUE_RED);
    Place(cup);
    Place(mug);
    Place(pen);
    Finish();
    // Positions the list drawing would write.
    for (int i = 0; i < 3; ++i)
        Loc().toFind[i].yc = 0.25f + 0.03f * i;

    ClickObject(0);
    EXPECT_EQ(Sounds("find_item"), 1);
    EXPECT_EQ(CountEffects(EFFECT_PULSE), 1);
    EXPECT_EQ(CountEffects(EFFECT_SPARK_BURST), 1);
    const EffectRecord *move = FirstEffect(EFFECT_MOVE);
    ASSERT_NE(move, nullptr);
    EXPECT_EQ(move->layer, EFFECT_LAYER_UPPER);
    EXPECT_FLOAT_EQ(move->x2, 0.9f);
    // Entries 0 and 1 both match the text; entry 1 gives 0.25 + 0.03 = 0.28.
    EXPECT_FLOAT_EQ(move->y2, 0.28f) << "the last entry of the same text sets the height";
    EXPECT_EQ(move->image, gSpriteManager.GetTexture("Shapes\\cup.png"));

    // Just before and just after the 2 s delay: the entries are still there at 1.9 s and gone at
    // 2.1 s.
    Run(1900);
    EXPECT_EQ(Loc().toFind[0].notFound, 1);
    Run(200);
    EXPECT_EQ(Loc().toFind[0].notFound, 0);
    EXPECT_EQ(Loc().toFind[1].notFound, 0) << "both names of the text leave the list";
    EXPECT_EQ(Loc().toFind[2].notFound, 1);
    // Objects and list entries have separate notFound flags, so mug can be clicked although its
    // name has left the list.
    ClickObject(1);
    EXPECT_EQ(Loc().objects[1].notFound, 0) << "the second object is still to be found";
}

TEST_F(LocationPlay, AnIconFindClearsOnlyItsOwnEntry)
{
    int a = AddClass("a", "a", OPAQUE_RED);
    Place(a);
    Place(a);
    Finish(TASK_FIND_BY_ICON);
    ClickObject(1);
    Run(2100);
    // Unlike the text list, where entries with equal text leave together, the other icon of this
    // class stays and keeps object 0 findable.
    EXPECT_EQ(Loc().toFind[0].notFound, 1);
    EXPECT_EQ(Loc().toFind[1].notFound, 0);
    EXPECT_TRUE(Loc().IsAmongShownIcons(Loc().objects[0]));
    ClickObject(0);
    EXPECT_EQ(Loc().objects[0].notFound, 0) << "the other object of the class can be found";
    EXPECT_EQ(gGameCore.falseClickCount, 0);
}

TEST_F(LocationPlay, ALocationIsCompleteOnlyOnceNoEffectRuns)
{
    int a = AddClass("a", "a", OPAQUE_RED);
    Place(a);
    // A passive object, which completion must not wait for.
    Place(a, 0);
    Finish();
    EXPECT_FALSE(Loc().IsComplete());
    ClickObject(0);
    EXPECT_FALSE(Loc().IsComplete()) << "not in the frame of the last find";
    EXPECT_EQ(Loc().foundCount, 1);
    Run(2500);
    EXPECT_FALSE(Loc().IsComplete()) << "the list's delayed write is still in the table";
    // By 3.5 s after the find the effects have run out, and completion needs that as well as every
    // active object found.
    Run(1000);
    EXPECT_TRUE(Loc().IsComplete());
}

TEST_F(LocationPlay, FindAllStartsEffectsOnlyInPlay)
{
    int a = AddClass("a", "a", OPAQUE_RED);
    for (int i = 0; i < 3; ++i)
        Place(a, i != 1);
    Finish();
    // Outside play the objects are marked found with no sound or effect, so the location is
    // complete at once with nothing to wait for.
    gApplicationMode = LOCATION_MAP;
    Loc().FindAll();
    EXPECT_EQ(Loc().objects[0].notFound, 0);
    EXPECT_EQ(Loc().objects[1].notFound, 1) << "a decoy stays";
    EXPECT_EQ(Loc().objects[2].notFound, 0);
    EXPECT_EQ(gEffectManager.GetCount(), 0);
    EXPECT_EQ(Sounds("find_item"), 0);
    EXPECT_TRUE(Loc().IsComplete());

    // Both active objects are hidden again to repeat the call in play, where each gets its own
    // sound and flight.
    Loc().objects[0].notFound = Loc().objects[2].notFound = 1;
    gApplicationMode = GAME;
    Loc().FindAll();
    EXPECT_EQ(Sounds("find_item"), 2);
    EXPECT_EQ(CountEffects(EFFECT_MOVE), 2);
}

// Adds a level clock and background misses to the location scenes, for the cost of repeated false
// clicks.
class TimePenalty : public LocationPlay {
protected:
    // A level of 200 s with left seconds remaining, the timer running.
    void StartWith(float left)
    {
        gGameCore.levelTime = 200.0f;
        // The timer holds used time, so 70 s left of 200 means a reset to 130. Reset stops the
        // timer, so Start has to follow it.
        gGameCore.levelTimer.Reset(200.0f - left);
        gGameCore.levelTimer.Start();
        gGameCore.UpdateTimeRemaining();
    }
    void Miss(int times)
    {
        for (int i = 0; i < times; ++i)
            ClickAt(700 - 100, 100);
    }
};

TEST_F(TimePenalty, FiveMissesInARowCostThirtySecondsOrLeaveTwo)
{
    Place(AddClass("a", "a", OPAQUE_RED));
    Finish();
    struct Case {
        float left, after;
    } cases[] = {{100.0f, 70.0f}, {30.0f, 0.0f}, {29.0f, 2.0f}, {20.0f, 2.0f}, {1.0f, 2.0f}};
    for (const Case &c : cases) {
        gEffectManager.Clear();
        StartWith(c.left);
        // Four misses cost nothing yet; the fifth, below, brings the penalty and starts the count
        // again.
        Miss(4);
        gGameCore.UpdateTimeRemaining();
        EXPECT_FLOAT_EQ(gGameCore.timeRemaining, c.left) << c.left;
        Miss(1);
        gGameCore.UpdateTimeRemaining();
        EXPECT_FLOAT_EQ(gGameCore.timeRemaining, c.after) << c.left;
        EXPECT_EQ(gGameCore.falseClickCount, 0);
        const EffectRecord *fade = FirstEffect(EFFECT_FADE);
        ASSERT_NE(fade, nullptr);
        EXPECT_STREQ(fade->text, "Time penalty!");
        // A penalty that left the timer stopped would show no change here. With 2 s left the value
        // drops to 1; with 0 it stays at 0.
        ms += 1000;
        gGameCore.UpdateTimeRemaining();
        EXPECT_FLOAT_EQ(gGameCore.timeRemaining, c.after > 1.0f ? c.after - 1.0f : 0.0f)
            << "the timer runs on";
    }
    EXPECT_EQ(Sounds("time_penalty"), 5);
    // Five cases of five misses: the miss that brings the penalty plays its own sound as well.
    EXPECT_EQ(Sounds("false_click"), 25);
}

TEST_F(TimePenalty, AFindRestartsTheCount)
{
    Place(AddClass("a", "a", OPAQUE_RED));
    // A second object of the same class keeps the location unfinished after the find.
    Place(0);
    Finish();
    StartWith(100.0f);
    Miss(4);
    ClickObject(0);
    EXPECT_EQ(gGameCore.falseClickCount, 0);
    // Eight misses in all, but the find between them splits the row, so neither half reaches five.
    Miss(4);
    gGameCore.UpdateTimeRemaining();
    EXPECT_FLOAT_EQ(gGameCore.timeRemaining, 100.0f);
    EXPECT_EQ(Sounds("time_penalty"), 0);
}

// Reads back which objects a hint pointed at, through the rays it leaves in the effect table.
class Hints : public LocationPlay {
protected:
    // The objects a hint highlighted: the rays' centres, in creation order.
    std::vector<float> Highlighted() const
    {
        std::vector<float> xs;
        // Each highlighted object has one rays effect, so the rays alone give the list; the glows
        // come in twos.
        for (int i = 0; i < gEffectManager.GetCount(); ++i)
            if (gEffectManager.GetRecord(i)->type == EFFECT_RAYS)
                xs.push_back(gEffectManager.GetRecord(i)->x);
        return xs;
    }
    float X(int k) { return Loc().objects[k].xc; }
};

TEST_F(Hints, AHintNeedsFourSecondsSinceTheLastAndAHintLeft)
{
    int a = AddClass("a", "a", OPAQUE_RED);
    Place(a);
    Finish();
    // The first hint needs no wait and takes the stock from 5 to 4.
    Loc().ShowHint();
    EXPECT_EQ(gGameCore.hintsLeft, 4);
    EXPECT_EQ(Sounds("hint"), 1);
    EXPECT_EQ(CountEffects(EFFECT_RAYS), 1);
    EXPECT_EQ(CountEffects(EFFECT_GLOW), 2);
    const EffectRecord *glow = FirstEffect(EFFECT_GLOW);
    // The glow holds a pointer to the object's position, not a copy, so the object must stay in
    // place while the glow runs.
    EXPECT_EQ(glow->xSource, &Loc().objects[0].xc) << "the glow follows the object";
    EXPECT_FLOAT_EQ(glow->duration, 4.0f);
    EXPECT_FLOAT_EQ(FirstEffect(EFFECT_RAYS)->duration, 2.6f);

    // A refused request costs no hint. Exactly 4 s after the last one is enough.
    ms += 3000;
    Loc().ShowHint();
    EXPECT_EQ(gGameCore.hintsLeft, 4) << "3 s after the last";
    ms += 1000;
    Loc().ShowHint();
    EXPECT_EQ(gGameCore.hintsLeft, 3) << "4 s after the last";

    // With none left the request does nothing even after the wait: no sound, and the number does
    // not go below zero.
    gGameCore.hintsLeft = 0;
    ms += 5000;
    Loc().ShowHint();
    EXPECT_EQ(gGameCore.hintsLeft, 0);
    EXPECT_EQ(Sounds("hint"), 2);
}

TEST_F(Hints, TheHintShowsAnItemTheTaskLetsThePlayerFindNow)
{
    struct Case {
        const char *name;
        const char *task;
        std::vector<std::string> classes; // "~": a decoy
        std::vector<int> found;           // objects found before the hint
        std::vector<int> highlighted;     // in order; empty: no hint spent
    } cases[] = {
        {"list: the first still hidden", "", {"a", "b", "c"}, {0}, {1}},
        {"one type: the first", "findonetype", {"a", "a"}, {}, {0}},
        {"icons: the first shown", "findbyicon", {"a", "b", "c", "d", "e"}, {}, {0}},
        {"cards: the next card", "findcardinlay", {"heart3", "heartas", "heart2"}, {1}, {2}},
        {"pairs: the partner first", "findapair", {"a", "b", "b", "a"}, {}, {3, 0}},
        {"pairs: a decoy is no partner", "findapair", {"a", "b", "~a", "b"}, {}, {3, 1}},
        {"pairs: no partner left", "findapair", {"a"}, {}, {}},
        {"all found", "", {"a"}, {0}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        gGameCore.shapeClassCount = 0;
        gGameCore.hintsLeft = 5;
        gEffectManager.Clear();
        // More than the 4 s wait between hints, so the case before cannot block this one.
        ms += 5000;
        Loc() = CLocationView();
        for (std::string cls : c.classes) {
            int active = cls[0] == '~' ? 0 : 1;
            if (!active)
                cls = cls.substr(1);
            int index = gGameCore.FindShapeClass(cls.c_str());
            Place(index >= 0 ? index : AddClass(cls.c_str(), cls.c_str(), OPAQUE_RED), active);
        }
        Finish(c.task);
        // Marked directly and not by clicks, so no find effects mix with the hint's.
        for (int k : c.found)
            Loc().objects[k].notFound = 0;
        Loc().ShowHint();
        std::vector<float> want;
        for (int k : c.highlighted)
            want.push_back(X(k));
        EXPECT_EQ(Highlighted(), want);
        // With nothing to point at, the hint is not charged.
        EXPECT_EQ(gGameCore.hintsLeft, c.highlighted.empty() ? 5 : 4);
    }
}

TEST_F(LocationPlay, TheInGameMenuPausesGivesHintsAndLeavesForTheMap)
{
    int a = AddClass("a", "a", OPAQUE_RED);
    Place(a);
    Finish();
    CMenu &menu = gGameCore.menus[MENU_INGAME];
    const char *actions[] = {"procHint", "procMenu", "procMap"};
    for (int i = 0; i < 3; ++i) {
        MenuButton &b = menu.buttons[menu.buttonCount++];
        CopyText(b.action, sizeof b.action, actions[i]);
        b.xc = 0.9f;
        // Heights 0.3, 0.5 and 0.7 put the buttons at rows 180, 300 and 420 of column 720, which
        // the clicks below use.
        b.yc = 0.3f + 0.2f * i;
        b.width = 0.1f;
        b.height = 0.1f;
        b.visible = 1;
    }
    ClickAt(720, 180);
    EXPECT_EQ(gGameCore.hintsLeft, 4);
    EXPECT_EQ(gGameCore.falseClickCount, 0) << "a press in the panel is no scene click";
    ClickAt(720, 300);
    EXPECT_EQ(gApplicationMode, GAME_PAUSE);
    // The pause button changed the mode, so play is restored before the next press.
    gApplicationMode = GAME;
    ClickAt(720, 420);
    EXPECT_EQ(Sounds("exit_location"), 1);
    EXPECT_EQ(gInputLocked, 1) << "the fade to the map has begun";
    gInputLocked = 0;
}

TEST_F(LocationPlay, TheEditorTakesTheInputInsteadOfPlay)
{
    int a = AddClass("a", "a", OPAQUE_RED);
    Place(a);
    Finish();
    gGameCore.editorEnabled = 1;
    ClickObject(0);
    EXPECT_EQ(Loc().objects[0].notFound, 1);
    EXPECT_FLOAT_EQ(Loc().mouseX, ObjectColumn(0) / 800.0f);
    // A planted value, so that FollowMouse is seen to leave the cursor alone while the editor is
    // on and to move it once it is off.
    Loc().cursorObject.xc = 0.0f;
    Loc().FollowMouse();
    EXPECT_FLOAT_EQ(Loc().cursorObject.xc, 0.0f) << "the editor places its own cursor";
    gGameCore.editorEnabled = 0;
    Loc().FollowMouse();
    EXPECT_FLOAT_EQ(Loc().cursorObject.xc, ObjectColumn(0) / 800.0f);
    EXPECT_FLOAT_EQ(Loc().cursorObject.yc, 0.5f);
}

// The texture table emptied while a location holds its images (a second game
// in one process): the location takes them again by name before it tests a click.
TEST_F(LocationPlay, AnEmptiedTextureTableIsFetchedAgainBeforeAClick)
{
    int cls = AddClass("a", "a", OPAQUE_RED);
    Place(cls);
    Finish();
    fw::MakeFolders(dir.file("Shapes").c_str());
    // The image has existed in memory alone until now; it needs a file under its name to be loaded
    // from again.
    ASSERT_TRUE(fw::WritePngFile(*Loc().objects[0].sceneImage, dir.file("Shapes/a.png").c_str()));
    // From here the image pointers held by the location are stale and must not be read until the
    // click has fetched them again.
    gSpriteManager.DeleteAllTextures();

    ClickObject(0);
    fw::MemoryImage *again = gSpriteManager.GetTexture("Shapes\\a.png");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(Loc().objects[0].notFound, 0);
    EXPECT_EQ(Loc().objects[0].sceneImage, again);
    // The object and its list entry each hold the pointer, so both have to be renewed.
    EXPECT_EQ(Loc().toFind[0].sceneImage, again);
    EXPECT_EQ(Loc().objects[0].iconImage, nullptr) << "the icon has no file to be had from";
}

} // namespace
