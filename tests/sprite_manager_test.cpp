// The texture table, folder loading and sprite drawing, checked by the log, the
// table and the pixels drawn on an 800 x 600 frame.
#include "engine/SpriteManager.h"
#include "engine/Settings.h"
#include "platform/AppBase.h"

#include "TestUtil.h"

#include <cmath>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>

namespace {

// A 1 x 1 (or w x h) uncompressed 32-bit TGA of one colour, top row first.
std::string Tga(uint32_t argb, int w = 1, int h = 1)
{
    // The header is 18 bytes and starts as zeros, so the fields not set below stay 0: no image ID,
    // no colour map, origin at 0, 0.
    std::string b(18, '\0');
    b[2] = 2;
    // Sizes are 16-bit with the low byte first: a width of 300 is stored as 0x2C, 0x01.
    b[12] = char(w & 0xFF), b[13] = char(w >> 8), b[14] = char(h & 0xFF), b[15] = char(h >> 8);
    b[16] = 32;
    // 0x28 is two things in one byte: the low four bits say 8 alpha bits, and bit 5 puts the first
    // row at the top. Without bit 5 the rows would be read from the bottom up.
    b[17] = 0x28;
    for (int i = 0; i < w * h; ++i) {
        // Pixels are stored blue, green, red, alpha: 0xFF112233 becomes the bytes 33 22 11 FF.
        b += char(argb & 0xFF), b += char((argb >> 8) & 0xFF), b += char((argb >> 16) & 0xFF);
        b += char(argb >> 24);
    }
    return b;
}

// Counts occurrences of a text. The search resumes one character after the last hit, so
// overlapping matches count too: "aa" is found twice in "aaa".
size_t Count(const std::string &text, const std::string &what)
{
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

// Gives each test a new folder and an empty table. The tests mix relative names with dir.file(),
// so they rely on the scratch folder being the current one. The table is declared after the folder
// and so is destroyed before it.
class SpriteTableTest : public ::testing::Test {
protected:
    // Reads the log from disk at each call, so a test sees the entries written up to that moment.
    std::string Log() { return ReadTextFile(dir.file("applog.htm")); }
    ScratchDir dir;
    std::unique_ptr<CSpriteManager> sprites = std::make_unique<CSpriteManager>();
};

TEST_F(SpriteTableTest, StartsEmptyWithItsDefaults)
{
    EXPECT_EQ(sprites->GetTextureCount(), 0u);
    EXPECT_EQ(sprites->GetGraphics(), nullptr);
    EXPECT_EQ(sprites->menuTextFlag, 0);
    EXPECT_EQ(sprites->effectTextFlag, 0);
    EXPECT_FLOAT_EQ(sprites->GetBrightness(), 0.5f);
    fw::AppBase app;
    ScreenRect rect = sprites->GetScreenRect();
    EXPECT_EQ(rect.logicalWidth, 800);
    EXPECT_EQ(rect.logicalHeight, 600);
    EXPECT_EQ(rect.clientWidth, 0); // no window yet
    // Both start at 7, so a call that left them untouched for a null image would be noticed.
    int w = 7, h = 7;
    sprites->GetImageSize(nullptr, w, h);
    EXPECT_EQ(w, 0);
    EXPECT_EQ(h, 0);
}

TEST_F(SpriteTableTest, LoadsOnceByExactName)
{
    fw::MakeFolders("Graphics");
    WriteTextFile(dir.file("Graphics/ball.tga"), Tga(0xFF112233));
    sprites->LoadImage("Graphics\\", "ball.tga");
    EXPECT_EQ(Count(Log(), "Loading image: 'Graphics\\ball.tga' ... OK (1 loaded) (32 bit)<BR>"), 1u);
    // The whole log is compared, not only a count: loading a name that is already in the table
    // must add no entry of any kind.
    std::string before = Log();
    sprites->LoadImage("Graphics\\", "ball.tga");
    EXPECT_EQ(Log(), before);
    EXPECT_EQ(sprites->GetTextureCount(), 1u);

    fw::MemoryImage *ball = sprites->GetTexture("Graphics\\ball.tga");
    ASSERT_NE(ball, nullptr);
    // The four bytes of the colour all differ, so a loader that swapped channels could not pass.
    EXPECT_EQ(sprites->GetPixel(ball, 0, 0), 0xFF112233u);
    // Another spelling is another name: the file is loaded a second time.
    fw::MemoryImage *lower = sprites->GetTexture("graphics\\ball.tga");
    ASSERT_NE(lower, nullptr);
    EXPECT_NE(lower, ball);
    EXPECT_EQ(sprites->GetTextureCount(), 2u);
    // The name is kept as it was spelled in the request, and the entries stand in the order of
    // loading.
    EXPECT_STREQ(sprites->GetTextureName(1), "graphics\\ball.tga");
}

TEST_F(SpriteTableTest, FailedNamesAreLoggedAtEveryLookup)
{
    // The first lookup on an empty table: there is no last entry to look at.
    EXPECT_EQ(sprites->GetTexture("missing.png"), nullptr);
    EXPECT_EQ(sprites->GetTexture("missing.png"), nullptr);
    // A failure is not remembered: the second lookup tries the file again and logs again, hence
    // two entries for two calls.
    EXPECT_EQ(Count(Log(), "Loading image: 'missing.png' ... FAILED"), 2u);
    EXPECT_EQ(sprites->GetTextureCount(), 0u);
    // A failure after a success does not hand out the last good image.
    WriteTextFile(dir.file("good.tga"), Tga(0xFFFFFFFF));
    ASSERT_NE(sprites->GetTexture("good.tga"), nullptr);
    EXPECT_EQ(sprites->GetTexture("bad.tga"), nullptr);
    // A null name gives null too, even with an image in the table that could be handed out by
    // mistake.
    EXPECT_EQ(sprites->GetTexture(nullptr), nullptr);
}

TEST_F(SpriteTableTest, OverlongNamesAreRefusedNotCut)
{
    fw::MakeFolders("d");
    // With the four characters of ".tga" these are 252 and 253 long, so the folder prefix "d/"
    // brings them to 254 and 255, one on each side of the limit.
    std::string fits = std::string(248, 'a') + ".tga", tooLong = std::string(249, 'a') + ".tga";
    WriteTextFile(dir.file("d/" + fits), Tga(0xFF0000FF));
    // This file is really there, so only the length of its name can make the lookup fail.
    WriteTextFile(dir.file("d/" + tooLong), Tga(0xFF00FF00));
    // "d/" + 252 characters = 254, the most a name may have; 255 is refused though the file exists.
    ASSERT_NE(sprites->GetTexture(("d/" + fits).c_str()), nullptr);
    EXPECT_EQ(sprites->GetTexture(("d/" + tooLong).c_str()), nullptr);
    EXPECT_EQ(sprites->GetTexture(("d/" + tooLong + "xxx").c_str()), nullptr);
    // One entry for each of the two refused lookups; the name of 254 characters added none.
    EXPECT_EQ(Count(Log(), "... FAILED"), 2u);
    EXPECT_EQ(sprites->GetTextureCount(), 1u);
    std::string name254(254, 'b'), name255(255, 'b');
    sprites->LoadImage("", name254.c_str());
    sprites->LoadImage("", name255.c_str());
    // The closing quote is part of the text looked for. An entry whose name had been cut to 254
    // characters would not match, and neither does the entry of the shorter name before it.
    EXPECT_EQ(Count(Log(), "Loading image: '" + name255 + "' ... FAILED"), 1u);
}

TEST_F(SpriteTableTest, PixelsOutsideTheImageAreZero)
{
    // The image is 3 x 2, so x runs from 0 to 2 and y from 0 to 1. Each want of 0 is one step
    // outside. Without a check of x, (3, 0) would be the fourth pixel in memory, which is (0, 1)
    // and holds 0x80FFFFFF instead of 0.
    WriteTextFile(dir.file("p.tga"), Tga(0x80FFFFFF, 3, 2));
    fw::MemoryImage *image = sprites->GetTexture("p.tga");
    ASSERT_NE(image, nullptr);
    struct Case {
        int x, y;
        uint32_t want;
    } cases[] = {{0, 0, 0x80FFFFFF}, {2, 1, 0x80FFFFFF}, {3, 0, 0}, {0, 2, 0}, {-1, 0, 0}, {0, -1, 0}};
    for (const Case &c : cases)
        EXPECT_EQ(sprites->GetPixel(image, c.x, c.y), c.want) << c.x << "," << c.y;
    EXPECT_EQ(sprites->GetPixel(nullptr, 0, 0), 0u);
}

TEST_F(SpriteTableTest, TableLimitLogsTheOverflow)
{
    fw::MakeFolders("many");
    // The loop runs to MAX_TEXTURES itself, one file more than the table holds. File 1500
    // therefore exists, and its lookup can fail only because the table is full. Each file carries
    // its own number as its colour.
    for (unsigned i = 0; i <= MAX_TEXTURES; ++i)
        WriteTextFile(dir.file("many/" + std::to_string(i) + ".tga"), Tga(0xFF000000 | i));
    for (unsigned i = 0; i < MAX_TEXTURES; ++i)
        sprites->LoadImage("many\\", (std::to_string(i) + ".tga").c_str());
    EXPECT_EQ(sprites->GetTextureCount(), MAX_TEXTURES);
    EXPECT_EQ(Count(Log(), "Overflow error"), 0u);
    EXPECT_EQ(sprites->GetTexture("many\\1500.tga"), nullptr);
    // The limit is written out as 1500 here and in the file names, so a change of MAX_TEXTURES
    // means changing these texts as well.
    EXPECT_EQ(Count(Log(), "Overflow error: maximum textures count = 1500<BR>"), 1u);
    // Names already there are still found; the full table logs at every attempt.
    fw::MemoryImage *last = sprites->GetTexture("many\\1499.tga");
    ASSERT_NE(last, nullptr);
    // 1499 is 0x5DB, so the pixel must be 0xFF0005DB. This shows that the last slot holds its own
    // image and was not overwritten by the refused one.
    EXPECT_EQ(sprites->GetPixel(last, 0, 0), 0xFF000000u | 1499u);
    EXPECT_EQ(sprites->GetTexture("many\\1500.tga"), nullptr);
    EXPECT_EQ(Count(Log(), "Overflow error: maximum textures count = 1500<BR>"), 2u);
    EXPECT_EQ(sprites->GetTextureCount(), MAX_TEXTURES);
}

TEST_F(SpriteTableTest, FolderLoadingGoesOnPastAFileThatFails)
{
    fw::MakeFolders("Graphics");
    // An empty file still counts as an image by its extension and is taken in its turn, but it
    // cannot be decoded.
    WriteTextFile(dir.file("Graphics/b.png"), "");
    WriteTextFile(dir.file("Graphics/a.tga"), Tga(0xFF00FF00));
    WriteTextFile(dir.file("Graphics/c.tga"), Tga(0xFF0000FF));
    WriteTextFile(dir.file("Graphics/notes.txt"), "not an image");
    // The count goes by file name: b.png, a.tga and c.tga make 3, while notes.txt is left out. A
    // folder that does not exist counts as 0, not as an error.
    EXPECT_EQ(sprites->CountImageFiles("Graphics\\"), 3);
    EXPECT_EQ(sprites->CountImageFiles("Nowhere\\"), 0);
    // Masks in order: the PNG first, then the TGA files.
    EXPECT_TRUE(sprites->LoadNextTexture("Graphics\\", 1));
    // The result says whether a file was taken, not whether it loaded: the call before this one
    // returned true for the broken b.png. Mode 1 begins the folder and mode 2 goes on from there,
    // so three files give true three times and the fourth call gives false.
    EXPECT_TRUE(sprites->LoadNextTexture("Graphics\\", 2));
    EXPECT_TRUE(sprites->LoadNextTexture("Graphics\\", 2));
    EXPECT_FALSE(sprites->LoadNextTexture("Graphics\\", 2));
    std::string log = Log();
    size_t failed = log.find("Loading image: 'Graphics\\b.png' ... FAILED");
    size_t first = log.find("Loading image: 'Graphics\\a.tga' ... OK (1 loaded)");
    size_t second = log.find("Loading image: 'Graphics\\c.tga' ... OK (2 loaded)");
    ASSERT_NE(failed, std::string::npos);
    ASSERT_NE(first, std::string::npos);
    ASSERT_NE(second, std::string::npos);
    // The positions in the log stand for the order of loading. The number in "1 loaded" also shows
    // that the failed PNG was not counted.
    EXPECT_LT(failed, first);
    EXPECT_LT(first, second);
    EXPECT_NE(sprites->GetTexture("Graphics\\c.tga"), nullptr);
    // An empty folder has nothing to take.
    fw::MakeFolders("Empty");
    EXPECT_FALSE(sprites->LoadNextTexture("Empty\\", 1));
    EXPECT_FALSE(sprites->LoadNextTexture("Empty\\", 2));
}

TEST_F(SpriteTableTest, LoadingWritesTheBrightnessWhenAbsent)
{
    // The file begins with another section, so that adding the brightness can be seen to leave the
    // rest of it as it was.
    WriteTextFile(dir.file("config.ini"), "[LANGUAGE]\nName=ENGLISH\n");
    // The folder does not exist and there is nothing to load, yet the call still writes the
    // missing setting.
    sprites->LoadNextTexture("Nowhere\\", 1);
    char value[SETTING_BUFFER_SIZE];
    ASSERT_EQ(ReadSetting("VIDEO", "Brightness", value, sizeof value), 1);
    // The default brightness of 0.5, written with six decimals.
    EXPECT_STREQ(value, "0.500000");
    ReadSetting("LANGUAGE", "Name", value, sizeof value);
    EXPECT_STREQ(value, "ENGLISH");
    // A value already there is left alone.
    WriteSetting("VIDEO", "Brightness", "0.8");
    sprites->LoadNextTexture("Nowhere\\", 1);
    ReadSetting("VIDEO", "Brightness", value, sizeof value);
    // Still "0.8" and not "0.800000": the text of a value that is present is not even rewritten in
    // the other format.
    EXPECT_STREQ(value, "0.8");
}

TEST_F(SpriteTableTest, DeleteAllEmptiesTheTable)
{
    WriteTextFile(dir.file("a.tga"), Tga(0xFFFFFFFF));
    ASSERT_NE(sprites->GetTexture("a.tga"), nullptr);
    EXPECT_EQ(sprites->DeleteAllTextures(), 0);
    EXPECT_EQ(sprites->GetTextureCount(), 0u);
    EXPECT_NE(Log().find("CSpriteManager::DeleteAllTextures()<BR>"), std::string::npos);
    ASSERT_NE(sprites->GetTexture("a.tga"), nullptr);
    // Both loads log "1 loaded", because the count starts again once the table has been emptied.
    // If it had gone on, the second entry would say 2.
    EXPECT_EQ(Count(Log(), "Loading image: 'a.tga' ... OK (1 loaded)"), 2u);
}

// Loading in three steps: LoadImageBegin says whether the name needs decoding and gives its path,
// LoadImageDecode reads the file without touching the table, and LoadImageEnd stores the result.
// Since the table may change between the first and the last step, the last one has to look for the
// name again.
TEST_F(SpriteTableTest, DecodedOutsideTheLockANameIsStillStoredOnce)
{
    WriteTextFile(dir.file("a.tga"), Tga(0xFFFFFFFF));
    std::string path;
    ASSERT_TRUE(sprites->LoadImageBegin("", "a.tga", path));
    auto decoded = CSpriteManager::LoadImageDecode(path);
    ASSERT_NE(decoded, nullptr);
    // Meanwhile the main thread's lookup loaded the same name.
    fw::MemoryImage *mine = sprites->GetTexture("a.tga");
    // The name is in the table by now, so this second image is dropped. Replacing the first would
    // break the pointer that the main thread already holds.
    sprites->LoadImageEnd(path, std::move(decoded));
    EXPECT_EQ(sprites->GetTextureCount(), 1u);
    EXPECT_EQ(sprites->GetTexture("a.tga"), mine);
    // Only the load by the lookup is logged; the dropped image leaves no entry.
    EXPECT_EQ(Count(Log(), "Loading image: 'a.tga'"), 1u);
}

TEST_F(SpriteTableTest, AJpegThatDecodedInFullLoadsWithItsWarningLogged)
{
    // Stray bytes before the end marker: every scanline decodes, libjpeg warns after them.
    std::string jpg = ReadTextFile(std::string(QUORVEL_FIXTURE_DIR) + "/images/solid.jpg");
    ASSERT_GT(jpg.size(), 2u);
    // A JPEG ends with the two bytes FF D9, so inserting at size - 2 puts the stray bytes after
    // the picture data and just before that marker.
    jpg.insert(jpg.size() - 2, "\x01\x02\x03");
    for (const char *name : {"a.jpg", "b.jpg"})
        WriteTextFile(dir.file(name), jpg);
    // The decoder may have read one of the bytes ahead as data: the count is not checked.
    const std::string warning = "extraneous bytes before marker 0xd9";

    ASSERT_NE(sprites->GetTexture("a.jpg"), nullptr);
    // The loading thread's way: decoded outside the lock, logged under it.
    std::string path, said;
    ASSERT_TRUE(sprites->LoadImageBegin("", "b.jpg", path));
    // The decode runs without the lock and so must not write to the log itself. It hands its
    // warning back in said, and LoadImageEnd writes it.
    auto decoded = CSpriteManager::LoadImageDecode(path, &said);
    EXPECT_NE(said.find(warning), std::string::npos) << said;
    sprites->LoadImageEnd(path, std::move(decoded), said);
    EXPECT_NE(sprites->GetTexture("b.jpg"), nullptr);

    std::string log = Log();
    for (const char *name : {"a.jpg", "b.jpg"}) {
        std::string line = std::string("WARNING: Loading image: '") + name + "': Corrupt JPEG data: ";
        size_t at = log.find(line);
        ASSERT_NE(at, std::string::npos) << line;
        // The warning must stand inside the same entry, before its <BR>. A missing text also fails
        // here, since npos is not less than any position.
        EXPECT_LT(log.find(warning, at), log.find("<BR>", at)) << name;
        // The warning comes before the entry that reports the success.
        EXPECT_LT(at, log.find(std::string("Loading image: '") + name + "' ... OK")) << name;
    }
    // A clean file says nothing of the kind.
    WriteTextFile(dir.file("c.tga"), Tga(0xFF000000));
    ASSERT_NE(sprites->GetTexture("c.tga"), nullptr);
    EXPECT_EQ(Count(Log(), "WARNING"), 2u);
}

TEST(SpriteTableThreaded, LoadingThreadAndLookupsShareTheTable)
{
    ScratchDir dir;
    auto sprites = std::make_unique<CSpriteManager>();
    fw::MakeFolders("Graphics");
    // Each file holds its number in the colour, so an image stored under the wrong name shows up
    // in the pixel check below.
    for (int i = 0; i < 40; ++i)
        WriteTextFile(dir.file("Graphics/" + std::to_string(i) + ".tga"), Tga(0xFF000000u | unsigned(i), 8, 8));
    std::mutex lock;
    // The loading work: the table touched only under the lock, the decode outside it.
    std::thread loader([&] {
        std::string file, path;
        // Mode 1 is used for the first file and mode 2 for the rest. The call is made outside the
        // lock, so it must not depend on anything the lookups change.
        for (int mode = 1; sprites->TakeNextImageFile("Graphics\\", mode, file); mode = 2) {
            bool decode;
            {
                std::lock_guard<std::mutex> hold(lock);
                decode = sprites->LoadImageBegin("Graphics\\", file.c_str(), path);
            }
            // False means there is nothing to decode, as when a lookup has loaded the name in the
            // meantime. LoadImageEnd is then left out as well.
            if (!decode)
                continue;
            auto image = CSpriteManager::LoadImageDecode(path);
            std::lock_guard<std::mutex> hold(lock);
            sprites->LoadImageEnd(path, std::move(image));
        }
    });
    for (int round = 0; round < 3; ++round)
        for (int i = 39; i >= 0; --i) {
            // Held until the end of the pass, so the pixel is also read while the loader cannot
            // change the table.
            std::lock_guard<std::mutex> hold(lock);
            fw::MemoryImage *image = sprites->GetTexture(("Graphics\\" + std::to_string(i) + ".tga").c_str());
            ASSERT_NE(image, nullptr);
            EXPECT_EQ(sprites->GetPixel(image, 1, 1), 0xFF000000u | unsigned(i));
        }
    // After the join nobody else uses the table, so the checks below read it without the lock.
    loader.join();
    EXPECT_EQ(sprites->GetTextureCount(), 40u);
    // Compares each pair of names once. Together with the count of 40 it shows that no name was
    // stored twice by the two threads.
    for (unsigned i = 0; i < 40; ++i)
        for (unsigned k = i + 1; k < 40; ++k)
            EXPECT_STRNE(sprites->GetTextureName(i), sprites->GetTextureName(k));
}

// --- Drawing on an 800 x 600 frame ---

class SpriteDrawTest : public ::testing::Test {
protected:
    // Connects the sprites to a surface in memory, with no window (the null argument). If the
    // surface cannot be made, the failed assertion keeps the test body from running with a null
    // pointer.
    void SetUp() override
    {
        surface = fw::RenderSurface::Create();
        ASSERT_NE(surface, nullptr) << fw::RenderSurface::LastError();
        sprites->SetRenderTarget(nullptr, &surface->GetGraphics());
    }
    uint32_t At(int x, int y) { return surface->GetPixel(x, y); }
    // The bounding box of pixels that are not black.
    fw::Rect Drawn()
    {
        auto frame = surface->ReadFrame();
        // The bounds start inverted, so the first drawn pixel sets all four. If nothing is drawn,
        // x1 stays -1, which is how an empty frame is told from one with a pixel at 0, 0.
        int x0 = 800, y0 = 600, x1 = -1, y1 = -1;
        for (int y = 0; y < 600; ++y)
            for (int x = 0; x < 800; ++x)
                if (frame->GetPixel(x, y) != 0xFF000000u) {
                    x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
                }
        // Both ends belong to the box, hence the + 1: columns 350 to 449 are 100 wide.
        return x1 < 0 ? fw::Rect{0, 0, 0, 0} : fw::Rect{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
    }
    std::unique_ptr<fw::MemoryImage> Solid(int w, int h, uint32_t argb)
    {
        auto image = fw::MemoryImage::Create(w, h);
        for (int i = 0; i < w * h; ++i)
            image->GetBits()[i] = argb;
        return image;
    }
    fw::AppBase app;
    // Declared before the sprites, so it is destroyed after them: they hold a pointer to its
    // graphics.
    std::unique_ptr<fw::RenderSurface> surface;
    std::unique_ptr<CSpriteManager> sprites = std::make_unique<CSpriteManager>();
};

void ExpectRect(const fw::Rect &got, int x, int y, int w, int h)
{
    EXPECT_EQ(got.x, x);
    EXPECT_EQ(got.y, y);
    EXPECT_EQ(got.w, w);
    EXPECT_EQ(got.h, h);
}

TEST_F(SpriteDrawTest, NaturalSizeAndStretchedPlacement)
{
    auto image = Solid(100, 50, 0xFFFFFFFF);
    struct Case {
        const char *name;
        float w, h;
        int flags;
        int x, y, dw, dh;
    } cases[] = {
        {"natural size, w and h unused", 0.9f, 0.9f, SPRITE_DRAW_SOURCE_SIZE, 350, 275, 100, 50},
        {"natural size with normal blending", 0, 0, SPRITE_DRAW_NORMAL | SPRITE_DRAW_SOURCE_SIZE, 350, 275, 100, 50},
        {"stretched to screen fractions", 0.25f, 0.1f, SPRITE_DRAW_NORMAL, 300, 270, 200, 60},
    };
    // Positions are the centre in fractions of the screen. Natural size: 400 - 100 / 2 = 350 and
    // 300 - 50 / 2 = 275. Stretched: 0.25 of 800 is 200 and 0.1 of 600 is 60, which gives 300 and
    // 270.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        surface->Clear();
        EXPECT_EQ(sprites->DrawSprite(image.get(), 0.5f, 0.5f, c.w, c.h, 0, 0, 1, 1, -1, c.flags, 0), 0);
        ExpectRect(Drawn(), c.x, c.y, c.dw, c.dh);
    }
    // A source rectangle at natural size: the right half, 50 x 50 around the centre.
    surface->Clear();
    // The four numbers after the size are the left, top, right and bottom of the source as
    // fractions of the image. From 0.5 to 1 of 100 pixels is 50, so the left edge is 400 - 25 =
    // 375.
    sprites->DrawSprite(image.get(), 0.5f, 0.5f, 0, 0, 0.5f, 0, 1, 1, -1, SPRITE_DRAW_SOURCE_SIZE, 0);
    ExpectRect(Drawn(), 375, 275, 50, 50);
    // A glyph-like part whose fractions are not exact in floating point keeps its
    // last column: pixels 6..13 of a 20-pixel image are 8 wide, not 7.
    auto strip = Solid(20, 10, 0xFFFFFFFF);
    surface->Clear();
    sprites->DrawSprite(strip.get(), 0.5f, 0.5f, 0, 0, 6 / 20.0f, 0, 14 / 20.0f, 1, -1, SPRITE_DRAW_SOURCE_SIZE, 0);
    EXPECT_EQ(Drawn().w, 8);
}

TEST_F(SpriteDrawTest, OffScreenSpritesAreCulledAndTheContextReset)
{
    auto image = Solid(10, 10, 0xFFFFFFFF);
    fw::Graphics &g = surface->GetGraphics();
    // The context is left in an unusual state on purpose: even a sprite that is not drawn must
    // bring it back to normal.
    g.SetDrawMode(fw::Graphics::DRAWMODE_ADDITIVE);
    g.SetColorizeImages(true);
    // The centre is at 1.2 x 800 = 960 and half the width is 40, so the left edge at 920 is beyond
    // the screen. Culling counts as success and returns 0.
    EXPECT_EQ(sprites->DrawSprite(image.get(), 1.2f, 0.5f, 0.1f, 0.1f, 0, 0, 1, 1, 0xFF0000FF, 0, 0), 0);
    EXPECT_EQ(g.GetDrawMode(), fw::Graphics::DRAWMODE_NORMAL);
    EXPECT_FALSE(g.GetColorizeImages());
    ExpectRect(Drawn(), 0, 0, 0, 0);
    // Touching the edge from outside is still off screen; overlapping by a pixel is drawn.
    sprites->DrawSprite(image.get(), -0.05f, 0.5f, 0.1f, 0.1f, 0, 0, 1, 1, -1, 0, 0);
    ExpectRect(Drawn(), 0, 0, 0, 0);
    // -0.04875 x 800 is -39, so with half the width of 40 the right edge is at 1 and column 0 is
    // drawn. At -0.05 above, that edge was exactly 0.
    sprites->DrawSprite(image.get(), -0.04875f, 0.5f, 0.1f, 0.1f, 0, 0, 1, 1, -1, 0, 0);
    EXPECT_EQ(Drawn().w, 1);
    // Natural size is never culled: half of it shows at the left edge.
    surface->Clear();
    sprites->DrawSprite(image.get(), 0, 0.5f, 0, 0, 0, 0, 1, 1, -1, SPRITE_DRAW_SOURCE_SIZE, 0);
    // Ten pixels around x = 0 run from -5 to 4, and the five from 0 on can be seen.
    ExpectRect(Drawn(), 0, 295, 5, 10);
}

TEST_F(SpriteDrawTest, AbsurdNumbersDrawNothingAndDoNoHarm)
{
    auto image = Solid(10, 10, 0xFFFFFFFF);
    const float nan = std::nanf(""), huge = 1e30f;
    // With acceleration on, the angles below also reach the turning code of the stretched path;
    // without it they would be ignored there.
    app.Set3DAccelerated(true);
    for (int flags : {SPRITE_DRAW_NORMAL, SPRITE_DRAW_SOURCE_SIZE}) {
        EXPECT_EQ(sprites->DrawSprite(image.get(), huge, 0.5f, 0.1f, 0.1f, 0, 0, 1, 1, -1, flags, 0), 0);
        EXPECT_EQ(sprites->DrawSprite(image.get(), 0.5f, 0.5f, 0.1f, 0.1f, 0, 0, huge, huge, -1, flags, 0), 0);
        EXPECT_EQ(sprites->DrawSprite(image.get(), nan, nan, nan, nan, nan, nan, nan, nan, -1, flags, nan), 0);
        // Negative size, a source rectangle with its ends swapped and a turn, all in one call.
        EXPECT_EQ(sprites->DrawSprite(image.get(), 0.5f, 0.5f, -0.1f, -0.1f, 1, 1, 0, 0, -1, flags, 0.5f), 0);
    }
    // One corner pixel is looked at: a sprite blown up over the whole frame would have changed it.
    EXPECT_EQ(surface->GetPixel(0, 0), 0xFF000000u);
}

TEST_F(SpriteDrawTest, ColoursAndBlending)
{
    auto grey = Solid(20, 20, 0xFF808080);
    struct Case {
        const char *name;
        int colour, flags;
        uint32_t want; // over a 0x404040 background
        // Blending rounds, so some results may be off by a step or two. Cases without any
        // arithmetic must match exactly.
        int tolerance;
    } cases[] = {
        {"no tint", -1, SPRITE_DRAW_NORMAL, 0xFF808080, 0},
        {"alpha byte 0: unchanged and opaque", 0x00FFFFFF, SPRITE_DRAW_NORMAL, 0xFF808080, 0},
        {"alpha 0x80: about half", int(0x80FFFFFFu), SPRITE_DRAW_NORMAL, 0xFF606060, 2},
        {"tinted red", int(0xFFFF0000u), SPRITE_DRAW_NORMAL, 0xFF800000, 1},
        {"flags 3 draw additively", -1, SPRITE_DRAW_NORMAL | SPRITE_DRAW_ADDITIVE, 0xFFC0C0C0, 1},
        {"additive at natural size", -1, SPRITE_DRAW_ADDITIVE | SPRITE_DRAW_SOURCE_SIZE, 0xFFC0C0C0, 1},
        {"no flags draw normally", -1, 0, 0xFF808080, 0},
    };
    // Worked values for grey 0x80 over 0x40: alpha 0x80 gives about 64 + 32 = 96, or 0x60; adding
    // gives 0x80 + 0x40 = 0xC0; a red tint keeps 0x80 in red and multiplies green and blue by 0.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        surface->Clear(0x404040);
        // 0.025 of 800 and 20 / 600 of 600 are both 20 pixels, the image's own size. The stretched
        // and the natural cases thus cover the same square and no scaling blurs the colours.
        sprites->DrawSprite(grey.get(), 0.5f, 0.5f, 0.025f, 20.0f / 600, 0, 0, 1, 1, c.colour, c.flags, 0);
        uint32_t got = At(400, 300);
        // Compares blue, green and red one by one; the alpha byte of the frame is left out.
        for (int shift = 0; shift < 24; shift += 8) {
            int a = int((got >> shift) & 0xFF), b = int((c.want >> shift) & 0xFF);
            EXPECT_LE(std::abs(a - b), c.tolerance) << std::hex << got;
        }
        // The sprite covers columns 390 to 409, so 380 must still show the background.
        EXPECT_EQ(At(380, 300), 0xFF404040u);
    }
}

TEST_F(SpriteDrawTest, TurningNeedsAccelerationOrNaturalSize)
{
    // 40 x 20, so a quarter turn makes it 20 wide and 40 tall.
    auto image = Solid(40, 20, 0xFFFFFFFF);
    const float quarter = 1.5707964f;
    // Without acceleration the stretched path ignores the angle, and the box stays 40 x 20 around
    // the centre.
    app.Set3DAccelerated(false);
    sprites->DrawSprite(image.get(), 0.5f, 0.5f, 40.0f / 800, 20.0f / 600, 0, 0, 1, 1, -1, SPRITE_DRAW_NORMAL,
                        quarter);
    ExpectRect(Drawn(), 380, 290, 40, 20);
    surface->Clear();
    sprites->DrawSprite(image.get(), 0.5f, 0.5f, 0, 0, 0, 0, 1, 1, -1, SPRITE_DRAW_NORMAL | SPRITE_DRAW_SOURCE_SIZE,
                        quarter);
    fw::Rect natural = Drawn();
    // A turned box of 20 x 40 starts at 400 - 10 = 390 and 300 - 20 = 280. Edges may fall one
    // pixel to either side when turned, hence the margin.
    EXPECT_NEAR(natural.x, 390, 1);
    EXPECT_NEAR(natural.y, 280, 1);
    EXPECT_NEAR(natural.w, 20, 1);
    EXPECT_NEAR(natural.h, 40, 1);
    auto naturalFrame = surface->ReadFrame();
    // With acceleration the stretched path turns too, and draws the same pixels.
    app.Set3DAccelerated(true);
    surface->Clear();
    sprites->DrawSprite(image.get(), 0.5f, 0.5f, 40.0f / 800, 20.0f / 600, 0, 0, 1, 1, -1, SPRITE_DRAW_NORMAL,
                        quarter);
    auto stretchedFrame = surface->ReadFrame();
    int differing = 0;
    for (int i = 0; i < 800 * 600; ++i)
        differing += naturalFrame->GetBits()[i] != stretchedFrame->GetBits()[i];
    // The two paths may round differently along the edges. The outline of the 20 x 40 box is about
    // 120 pixels, so 80 leaves room for that but not for a shift of the whole picture.
    EXPECT_LE(differing, 80);
    // Scaled on the stretched path: twice as wide before the turn, so 80 tall.
    surface->Clear();
    sprites->DrawSprite(image.get(), 0.5f, 0.5f, 80.0f / 800, 20.0f / 600, 0, 0, 1, 1, -1, SPRITE_DRAW_NORMAL,
                        quarter);
    fw::Rect scaled = Drawn();
    EXPECT_NEAR(scaled.h, 80, 1);
    EXPECT_NEAR(scaled.w, 20, 1);
}

TEST_F(SpriteDrawTest, ProgressBarFillsFromTheLeft)
{
    auto empty = Solid(200, 20, 0xFF0000FF);
    auto full = Solid(200, 20, 0xFFFF0000);
    struct Case {
        int percent;
        int redWidth;
    } cases[] = {{0, 0}, {50, 100}, {100, 200}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.percent);
        surface->Clear();
        // The height of 0.09 would be 54 pixels, unlike the image's 20, so a bar that used h in
        // spite of BAR_NATURAL_SIZE would fail the check of its box.
        sprites->DrawProgressBar(empty.get(), full.get(), 0.5f, 0.5f, 0.25f, 0.09f, c.percent,
                                 BAR_HORIZONTAL | BAR_NATURAL_SIZE);
        // Natural size: 200 x 20 around the centre, from x 300.
        ExpectRect(Drawn(), 300, 290, 200, 20);
        int red = 0;
        // Counts red pixels along one row: 50 percent of 200 must be 100 exactly.
        for (int x = 300; x < 500; ++x)
            red += At(x, 300) == 0xFFFF0000u;
        EXPECT_EQ(red, c.redWidth);
        if (c.redWidth) {
            // With the count this settles the direction: red begins at the left edge. At 0 percent
            // there is no red to look for.
            EXPECT_EQ(At(300, 300), 0xFFFF0000u);
        }
        EXPECT_EQ(At(499, 300), c.percent == 100 ? 0xFFFF0000u : 0xFF0000FFu);
    }
    // Without natural size the bar takes w and h: 0.25 x 0.1 is 200 x 60.
    surface->Clear();
    sprites->DrawProgressBar(empty.get(), full.get(), 0.5f, 0.5f, 0.25f, 0.1f, 25, BAR_HORIZONTAL);
    ExpectRect(Drawn(), 300, 270, 200, 60);
    // 25 percent of 200 is 50, so red ends at 350. The two points lie ten pixels on either side of
    // it.
    EXPECT_EQ(At(340, 300), 0xFFFF0000u);
    EXPECT_EQ(At(360, 300), 0xFF0000FFu);
}

TEST_F(SpriteDrawTest, NothingToDrawWithFails)
{
    fw::Graphics &g = surface->GetGraphics();
    g.SetDrawMode(fw::Graphics::DRAWMODE_ADDITIVE);
    g.SetColorizeImages(true);
    EXPECT_EQ(sprites->DrawSprite(nullptr, 0.5f, 0.5f, 0.1f, 0.1f, 0, 0, 1, 1, 0x00FFFFFF, SPRITE_DRAW_NORMAL, 0),
              E_FAIL);
    // A failed call leaves the context as it found it, unlike a culled sprite, which resets it.
    EXPECT_EQ(g.GetDrawMode(), fw::Graphics::DRAWMODE_ADDITIVE);
    EXPECT_TRUE(g.GetColorizeImages());
    auto image = Solid(4, 4, 0xFFFFFFFF);
    // This one was given no render target, so it fails even with a good image.
    CSpriteManager fresh;
    EXPECT_EQ(fresh.DrawSprite(image.get(), 0.5f, 0.5f, 0.1f, 0.1f, 0, 0, 1, 1, -1, 0, 0), E_FAIL);
    // Callers can tell failure from the 0 of a drawn or culled sprite by the sign alone.
    EXPECT_LT(E_FAIL, 0);
    ExpectRect(Drawn(), 0, 0, 0, 0);
}

} // namespace
