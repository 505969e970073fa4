// Helpers of the text tests: generated images put straight into the texture
// table, an 800 x 600 software surface as the drawing target, and log reading.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "TestUtil.h"
#include "engine/Settings.h"
#include "engine/SpriteManager.h"
#include "platform/Graphics.h"
#include "platform/Image.h"

// An image of transparent pixels.
inline std::unique_ptr<fw::MemoryImage> BlankImage(int width, int height)
{
    return fw::MemoryImage::Create(width, height);
}

// Sets every pixel of columns x0..x1 (inclusive) to argb.
inline void FillColumns(fw::MemoryImage &image, int x0, int x1, uint32_t argb)
{
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = x0; x <= x1; ++x)
            image.GetBits()[y * image.GetWidth() + x] = argb;
    image.BitsChanged();
}

// Sets the rectangle's pixels to argb.
inline void FillBox(fw::MemoryImage &image, int x0, int y0, int w, int h, uint32_t argb)
{
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x)
            image.GetBits()[y * image.GetWidth() + x] = argb;
    image.BitsChanged();
}

// Puts the image into the sprite manager's table under name, as if loaded from that path.
inline fw::MemoryImage *AddTexture(const char *name, std::unique_ptr<fw::MemoryImage> image)
{
    gSpriteManager.LoadImageEnd(name, std::move(image));
    return gSpriteManager.GetTexture(name);
}

// The current run log.
inline std::string ReadLog()
{
    return ReadTextFile("applog.htm");
}

// Occurrences of needle in haystack.
inline int CountOf(const std::string &haystack, const std::string &needle)
{
    int n = 0;
    for (size_t at = haystack.find(needle); at != std::string::npos;
         at = haystack.find(needle, at + needle.size()))
        ++n;
    return n;
}

constexpr uint32_t RED = 0xFFFF0000;
constexpr uint32_t GREEN = 0xFF00FF00;
constexpr uint32_t BLUE = 0xFF0000FF;
constexpr uint32_t BLACK = 0xFF000000;

// A scratch folder as current directory, the language ENGLISH, an empty texture
// table and an 800 x 600 surface cleared to black as the sprite manager's target.
class TextTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CopyText(gLanguageName, sizeof gLanguageName, "ENGLISH");
        gSpriteManager.DeleteAllTextures();
        surface = fw::RenderSurface::Create(800, 600);
        ASSERT_TRUE(surface) << fw::RenderSurface::LastError();
        surface->Clear(BLACK);
        gSpriteManager.SetRenderTarget(nullptr, &surface->GetGraphics());
    }
    void TearDown() override
    {
        gSpriteManager.SetRenderTarget(nullptr, nullptr);
        gSpriteManager.DeleteAllTextures();
    }

    // language.ini holding the given lines under [ENGLISH].
    void WriteLanguage(const std::string &lines)
    {
        WriteTextFile(dir.file("language.ini"), "[ENGLISH]\n" + lines);
    }

    // Reads the drawn frame back; Pixel and the counts look at the last one read.
    void Snap()
    {
        frame = surface->ReadFrame();
        ASSERT_TRUE(frame);
    }

    // Pixel (x, y) of the frame read by Snap, as 0xFFRRGGBB; black outside or unread.
    uint32_t Pixel(int x, int y) const { return frame ? frame->GetPixel(x, y) | 0xFF000000u : BLACK; }

    // Pixels of row y from x0 to x1 (inclusive) that are colour.
    int CountRow(int y, int x0, int x1, uint32_t colour) const
    {
        int n = 0;
        for (int x = x0; x <= x1; ++x)
            n += Pixel(x, y) == colour;
        return n;
    }

    // Pixels of the whole surface that are not black.
    int CountLit() const
    {
        int n = 0;
        for (int y = 0; y < 600; ++y)
            for (int x = 0; x < 800; ++x)
                n += Pixel(x, y) != BLACK;
        return n;
    }

    // "pic.png" in the table: a blue picture of 10 x 20 pixels.
    void AddPicture()
    {
        auto pic = BlankImage(10, 20);
        FillColumns(*pic, 0, 9, BLUE);
        AddTexture("pic.png", std::move(pic));
    }

    // The picture read by Snap as drawn at line height 60 pixels centred on row
    // 300: 30 pixels wide from column 200, 60 high, and nothing around it.
    void ExpectPictureAt200() const
    {
        EXPECT_EQ(CountRow(300, 195, 235, BLUE), 30);
        EXPECT_EQ(Pixel(201, 300), BLUE);
        EXPECT_EQ(Pixel(228, 300), BLUE);
        EXPECT_EQ(Pixel(198, 300), BLACK);
        EXPECT_EQ(Pixel(231, 300), BLACK);
        EXPECT_EQ(Pixel(210, 271), BLUE);
        EXPECT_EQ(Pixel(210, 328), BLUE);
        EXPECT_EQ(Pixel(210, 268), BLACK);
        EXPECT_EQ(Pixel(210, 331), BLACK);
        EXPECT_EQ(CountLit(), 30 * 60);
    }

    ScratchDir dir;
    std::unique_ptr<fw::RenderSurface> surface;
    std::unique_ptr<fw::MemoryImage> frame;
};
