// Measures image loading through the texture table against a bare libpng /
// libjpeg decode of the same files, and frame drawing through DrawSprite against
// bare SDL_RenderCopy calls on the same software renderer. Prints the figures.
// The images are made here, so the benchmark needs no content.
#include "engine/SpriteManager.h"
#include "platform/AppBase.h"
#include "platform/Files.h"
#include "platform/Graphics.h"
#include "platform/Image.h"

#include <SDL.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <jpeglib.h>
#include <png.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

// A sprite-like image: a soft disc of colour with a clear surround.
std::unique_ptr<fw::MemoryImage> MakeItem(int w, int h, unsigned seed)
{
    auto image = fw::MemoryImage::Create(w, h);
    uint32_t *p = image->GetBits();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Maps the pixel to -1..1 on both axes, so d below is 0 at the centre and 1 where the
            // disc touches the image's edges.
            double dx = (x - w / 2.0) / (w / 2.0), dy = (y - h / 2.0) / (h / 2.0);
            double d = std::sqrt(dx * dx + dy * dy);
            // Alpha is full out to two thirds of the radius, then falls in a straight line to 0 at
            // the rim: d = 0.5 gives 255, d = 0.75 gives 191, and the corners, where d passes 1,
            // stay clear.
            int a = d >= 1 ? 0 : int(255 * std::min(1.0, (1 - d) * 3));
            // Noise hashed from position and seed alone, so every run makes the same pixels.
            // Unsigned arithmetic wraps by definition, which the large factors rely on.
            unsigned n = (unsigned(x) * 73856093u) ^ (unsigned(y) * 19349663u) ^ seed;
            // Each channel takes its own bits of n, so their noise differs. Red ramps across and
            // green down; the mask wraps sums past 255, so with w = 64, x = 63 and noise 15, 251 +
            // 15 becomes 10.
            int r = int((x * 255 / w + (n & 15)) & 255), g = int((y * 255 / h + (n >> 4 & 15)) & 255),
                b = int((seed * 40 + (n >> 8 & 31)) & 255);
            // Packed as 0xAARRGGBB with the colour not multiplied by alpha, so clear pixels still
            // carry colour.
            p[y * w + x] = (uint32_t(a) << 24) | (uint32_t(r) << 16) | (uint32_t(g) << 8) | uint32_t(b);
        }
    return image;
}

// A photo-like opaque background of smooth bands and noise.
std::unique_ptr<fw::MemoryImage> MakeBackground(int w, int h, unsigned seed)
{
    auto image = fw::MemoryImage::Create(w, h);
    uint32_t *p = image->GetBits();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            unsigned n = (unsigned(x) * 2654435761u) ^ (unsigned(y) * 40503u) ^ seed;
            // The wave spans 28 to 228 and the noise adds at most 7, so the sum stays within a
            // byte before the clamp below. Seed shifts the phase, which makes each background
            // different.
            int r = int(128 + 100 * std::sin(x * 0.01 + seed)) + int(n & 7);
            int g = int(128 + 100 * std::sin(y * 0.013 + seed * 2)) + int(n >> 3 & 7);
            int b = int(128 + 90 * std::sin((x + y) * 0.007)) + int(n >> 6 & 7);
            p[y * w + x] = 0xFF000000u | (uint32_t(std::clamp(r, 0, 255)) << 16) |
                           (uint32_t(std::clamp(g, 0, 255)) << 8) | uint32_t(std::clamp(b, 0, 255));
        }
    return image;
}

// Returns false only when the file can't be opened: the standard libjpeg error manager prints a
// message and ends the process on a fatal error.
bool WriteJpeg(const fw::MemoryImage &image, const char *path)
{
    FILE *f = fopen(path, "wb");
    if (!f)
        return false;
    jpeg_compress_struct info;
    jpeg_error_mgr err;
    // The error manager has to be in place before jpeg_create_compress, which can already report
    // errors through it.
    info.err = jpeg_std_error(&err);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, f);
    info.image_width = JDIMENSION(image.GetWidth());
    info.image_height = JDIMENSION(image.GetHeight());
    info.input_components = 4;
    // A libjpeg-turbo colour space that matches 0xAARRGGBB words as a little-endian machine stores
    // them; the fourth byte is skipped, as JPEG holds no alpha. It must be set before
    // jpeg_set_defaults, which picks the file's colour space from it.
    info.in_color_space = JCS_EXT_BGRA;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 90, TRUE);
    jpeg_start_compress(&info, TRUE);
    // jpeg_write_scanlines advances next_scanline itself, so the loop has no counter of its own.
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = (JSAMPROW)(image.GetBits() + size_t(info.next_scanline) * size_t(image.GetWidth()));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    fclose(f);
    return true;
}

// --- The bare decode loop: the libraries' own classic interfaces, straight from a FILE ---

bool BarePng(const char *path, std::vector<uint32_t> &out)
{
    FILE *f = fopen(path, "rb");
    if (!f)
        return false;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        fclose(f);
        return false;
    }
    png_init_io(png, f);
    png_read_info(png, info);
    png_uint_32 w = png_get_image_width(png, info), h = png_get_image_height(png, info);
    // This and the next four calls bring palette, grey, 16-bit and RGB files to one layout of four
    // 8-bit channels, which the uint32_t buffer below counts on.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_bgr(png);
    // Adds an opaque alpha byte only to pixels that have no alpha; images with their own alpha
    // keep it.
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    // Must follow the transforms and precede the reading, since it puts them into effect for the
    // rows.
    png_read_update_info(png, info);
    out.resize(size_t(w) * h);
    // The row pointers lead straight into out, so libpng writes the pixels in place and no copy is
    // timed.
    std::vector<png_bytep> rows(h);
    for (png_uint_32 y = 0; y < h; ++y)
        rows[y] = reinterpret_cast<png_bytep>(out.data() + size_t(y) * w);
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    fclose(f);
    return true;
}

// Gives the same pixel layout as BarePng. False again means only that the file didn't open, since
// a fatal libjpeg error ends the process.
bool BareJpeg(const char *path, std::vector<uint32_t> &out)
{
    FILE *f = fopen(path, "rb");
    if (!f)
        return false;
    jpeg_decompress_struct info;
    jpeg_error_mgr err;
    info.err = jpeg_std_error(&err);
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, f);
    jpeg_read_header(&info, TRUE);
    // Goes between the two calls around it: reading the header sets a default output space, and
    // starting the decoder fixes the choice.
    info.out_color_space = JCS_EXT_BGRA;
    jpeg_start_decompress(&info);
    // output_width and output_height are settled by jpeg_start_decompress, so the buffer can't be
    // sized from them earlier.
    out.resize(size_t(info.output_width) * info.output_height);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = (JSAMPROW)(out.data() + size_t(info.output_scanline) * info.output_width);
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    fclose(f);
    return true;
}

// One placed sprite of the drawing scene: image indexes both items and bareItems, x and y put its
// centre as fractions of the 800x600 frame, colour is ARGB with -1 for no tint, and angle is in
// radians.
struct Item {
    int image;
    float x, y;
    int colour, flags;
    float angle;
};

} // namespace

int main(int argc, char **argv)
{
    // Text that isn't a number gives 0 from atoi and is raised to 1, so at least one round is
    // always timed.
    int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    // A writable array, because mkdtemp replaces the X characters in place.
    char folder[] = "/tmp/quorvel-bench-XXXXXX";
    if (!mkdtemp(folder))
        return 1;
    std::string old = fw::GetCurrentDir();
    fw::SetCurrentDir(folder);
    fw::AppBase app;

    // --- Loading ---
    std::vector<std::string> files;
    for (int i = 0; i < 6; ++i) {
        std::string name = "back" + std::to_string(i) + ".jpg";
        WriteJpeg(*MakeBackground(800, 600, unsigned(i)), name.c_str());
        files.push_back(name);
    }
    for (int i = 0; i < 24; ++i) {
        std::string name = "item" + std::to_string(i) + ".png";
        // Eight sizes from 64 to 176 pixels, each used three times over the 24 files: i = 7 gives
        // 176 and i = 8 starts again at 64.
        int side = 64 + 16 * (i % 8);
        fw::WritePngFile(*MakeItem(side, side, unsigned(i)), name.c_str());
        files.push_back(name);
    }
    for (int i = 0; i < 4; ++i) {
        std::string name = "panel" + std::to_string(i) + ".png";
        fw::WritePngFile(*MakeBackground(400, 600, unsigned(i + 10)), name.c_str());
        files.push_back(name);
    }

    double bestTable = 1e9, bestBare = 1e9;
    auto sprites = std::make_unique<CSpriteManager>();
    for (int r = 0; r < rounds; ++r) {
        // Each image keeps its own pixels until the round ends, as the table's do.
        std::vector<std::vector<uint32_t>> kept(files.size());
        auto t0 = Clock::now();
        for (size_t i = 0; i < files.size(); ++i) {
            const std::string &f = files[i];
            std::vector<uint32_t> &image = kept[i];
            // Picks the decoder by the last three letters of the name.
            bool ok = f.back() == 'g' && f[f.size() - 2] == 'p' && f[f.size() - 3] == 'j' ? BareJpeg(f.c_str(), image)
                                                                                           : BarePng(f.c_str(), image);
            if (!ok)
                return 1;
        }
        auto t1 = Clock::now();
        // Freed between the two timed spans, so that neither is charged for releasing the bare
        // pixels.
        kept.clear();
        auto t1b = Clock::now();
        for (const std::string &f : files)
            sprites->LoadImage("", f.c_str());
        auto t2 = Clock::now();
        // LoadImage's result isn't looked at above, so the count stands in as the check that every
        // file became a texture.
        if (sprites->GetTextureCount() != files.size())
            return 1;
        // Empties the table after t2 was taken, so the next round starts with no textures and the
        // clean-up isn't timed.
        sprites->DeleteAllTextures();
        // Keeps the fastest round, the one least disturbed by other work on the machine.
        bestBare = std::min(bestBare, Seconds(t0, t1));
        bestTable = std::min(bestTable, Seconds(t1b, t2));
    }
    printf("loading %zu files (6 JPEG 800x600, 28 PNG): bare decode %.1f ms, texture table %.1f ms, ratio %.3f\n",
           files.size(), bestBare * 1000, bestTable * 1000, bestTable / bestBare);

    // --- Drawing ---
    auto background = MakeBackground(800, 600, 99);
    std::vector<std::unique_ptr<fw::MemoryImage>> items;
    for (int i = 0; i < 12; ++i)
        items.push_back(MakeItem(48 + 8 * (i % 6), 48 + 8 * ((i + 3) % 6), unsigned(i)));
    // The generator starts from the same value in each call, so both scenes have the same items in
    // the same places and differ only in their angles.
    auto buildScene = [&](bool rotated) {
        std::vector<Item> scene;
        unsigned n = 12345;
        for (int i = 0; i < 120; ++i) {
            n = n * 1103515245u + 12345u;
            // Positions run from 0.000 to 0.999, taken from the upper bits because the low bits of
            // such a generator repeat quickly.
            Item it{i % 12, float((n >> 8) % 1000) / 1000.0f, float((n >> 18) % 1000) / 1000.0f, -1,
                    SPRITE_DRAW_NORMAL | SPRITE_DRAW_SOURCE_SIZE, 0};
            if (i % 5 == 1)
                it.flags = SPRITE_DRAW_ADDITIVE | SPRITE_DRAW_SOURCE_SIZE;
            // Tints 30 of the 120 items with alpha 0x80. Adding i changes only the blue byte: the
            // largest, 118, gives 0xBA and doesn't carry into green.
            if (i % 4 == 2)
                it.colour = int(0x80FF8844u + unsigned(i));
            // Picks i = 3, 9, ... 117, the 20 items that the printed line names, with angles from
            // 0.45 to 6.15 radians.
            if (rotated && i % 6 == 3)
                it.angle = 0.3f + float(i) * 0.05f;
            scene.push_back(it);
        }
        return scene;
    };

    auto surface = fw::RenderSurface::Create(800, 600);
    if (!surface) {
        fprintf(stderr, "no renderer: %s\n", fw::RenderSurface::LastError());
        return 1;
    }
    sprites->SetRenderTarget(nullptr, &surface->GetGraphics());

    // The bare comparison: the same pixels as SDL textures on its own software renderer.
    SDL_Surface *bareTarget = SDL_CreateRGBSurfaceWithFormat(0, 800, 600, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Renderer *bare = SDL_CreateSoftwareRenderer(bareTarget);
    auto makeTexture = [&](const fw::MemoryImage &img, bool opaque) {
        SDL_Texture *t = SDL_CreateTexture(bare, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, img.GetWidth(),
                                           img.GetHeight());
        // The pitch is in bytes, four to a pixel.
        SDL_UpdateTexture(t, nullptr, img.GetBits(), img.GetWidth() * 4);
        SDL_SetTextureBlendMode(t, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        return t;
    };
    SDL_Texture *bareBack = makeTexture(*background, true);
    std::vector<SDL_Texture *> bareItems;
    for (auto &i : items)
        bareItems.push_back(makeTexture(*i, false));

    for (bool rotated : {false, true}) {
        std::vector<Item> scene = buildScene(rotated);
        const int frames = 200;
        double bestSprite = 1e9, bestBareFrame = 1e9;
        for (int r = 0; r < rounds; ++r) {
            auto t0 = Clock::now();
            for (int f = 0; f < frames; ++f) {
                sprites->DrawSprite(background.get(), 0.5f, 0.5f, 1, 1, 0, 0, 1, 1, -1, SPRITE_DRAW_SOURCE_SIZE, 0);
                for (const Item &it : scene)
                    sprites->DrawSprite(items[size_t(it.image)].get(), it.x, it.y, 0, 0, 0, 0, 1, 1, it.colour,
                                        it.flags, it.angle);
                // Read inside the timed span, at the place SDL_RenderFlush has in the bare loop.
                surface->GetPixel(0, 0);
            }
            auto t1 = Clock::now();
            for (int f = 0; f < frames; ++f) {
                SDL_Rect back{0, 0, 800, 600};
                SDL_RenderCopy(bare, bareBack, nullptr, &back);
                for (const Item &it : scene) {
                    SDL_Texture *t = bareItems[size_t(it.image)];
                    const fw::MemoryImage &img = *items[size_t(it.image)];
                    // Blend mode stays with a texture and several items share one: items 1 and 13
                    // both use image 1, but only item 1 is additive. So it is set before every
                    // copy.
                    SDL_SetTextureBlendMode(t, (it.flags & SPRITE_DRAW_ADDITIVE) ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
                    if (it.colour != -1) {
                        uint32_t c = uint32_t(it.colour);
                        SDL_SetTextureColorMod(t, Uint8(c >> 16), Uint8(c >> 8), Uint8(c));
                        // Item 2 has colour 0x80FF8846, giving red 255, green 136, blue 70 and
                        // alpha 128. A zero top byte counts as opaque.
                        SDL_SetTextureAlphaMod(t, (c >> 24) ? Uint8(c >> 24) : 255);
                    } else {
                        SDL_SetTextureColorMod(t, 255, 255, 255);
                        SDL_SetTextureAlphaMod(t, 255);
                    }
                    // Turns the centre into a top-left corner in pixels: x = 0.5 with a 48-pixel
                    // width gives 400 - 24 = 376.
                    SDL_Rect d{int(it.x * 800 - img.GetWidth() / 2.0f), int(it.y * 600 - img.GetHeight() / 2.0f),
                               img.GetWidth(), img.GetHeight()};
                    // Only turned items pay for SDL_RenderCopyEx, which wants degrees, hence the
                    // factor 180/pi; the null centre turns them about their middle.
                    if (it.angle != 0)
                        SDL_RenderCopyEx(bare, t, nullptr, &d, it.angle * 57.29578, nullptr, SDL_FLIP_NONE);
                    else
                        SDL_RenderCopy(bare, t, nullptr, &d);
                }
                // SDL may queue drawing commands, so without the flush a frame's work could fall
                // outside its timed span.
                SDL_RenderFlush(bare);
            }
            auto t2 = Clock::now();
            bestSprite = std::min(bestSprite, Seconds(t0, t1) / frames);
            bestBareFrame = std::min(bestBareFrame, Seconds(t1, t2) / frames);
        }
        printf("drawing 800x600 background + 120 items (%s): DrawSprite %.0f frames/s, bare SDL %.0f frames/s, "
               "time ratio %.3f\n",
               rotated ? "20 of them rotated" : "none rotated", 1 / bestSprite, 1 / bestBareFrame,
               bestSprite / bestBareFrame);
    }
    // The last frame, to look at.
    surface->WritePng((old + "/bench_images_frame.png").c_str());

    // Textures go before their renderer, which would free them itself, and the surface goes last
    // because the renderer draws into it.
    for (SDL_Texture *t : bareItems)
        SDL_DestroyTexture(t);
    SDL_DestroyTexture(bareBack);
    SDL_DestroyRenderer(bare);
    SDL_FreeSurface(bareTarget);
    sprites->DeleteAllTextures();
    // Leaves the temporary folder before it is removed.
    fw::SetCurrentDir(old.c_str());
    std::string cmd = std::string("rm -rf '") + folder + "'";
    if (system(cmd.c_str()) != 0)
        return 1;
    return 0;
}
