// Image decoding and the drawing context, checked by the pixels that come out.
#include "platform/Graphics.h"
#include "platform/Image.h"

#include "ImageUtil.h"
#include "TestUtil.h"

#include <SDL.h>
#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Ends in a slash so that Fixture can append a bare file name. The directory comes from a macro
// the build has to define, and the literal is wrapped in std::string so that + joins strings.
const std::string kFixtures = std::string(QUORVEL_FIXTURE_DIR) + "/images/";

using Bytes = std::string;
using image_util::Deflate;
using image_util::EncodeJpeg;
using image_util::PngChunk;

// Low byte first, as TGA and BMP store their numbers. The masks keep the low 16 bits, so 65535
// goes out as FF FF.
void Put16(Bytes &b, int v)
{
    b += char(v & 0xFF);
    b += char((v >> 8) & 0xFF);
}

// Low byte first, so a colour 0x00RRGGBB comes out as blue, green, red, zero, which is the order
// of a BMP palette entry. Bmp8 relies on that.
void Put32(Bytes &b, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b += char((v >> (8 * i)) & 0xFF);
}

// A TGA header: true colour (type 2) or RLE (type 10), depth 24 or 32.
Bytes TgaHeader(int type, int width, int height, int depth, int descriptor)
{
    // Comes to 18 bytes: three single bytes, five zero bytes for the colour map's description,
    // four 16-bit numbers (origin x and y, then width and height), depth and descriptor. In the
    // descriptor the low four bits count the alpha bits and 0x20 marks rows stored top first, so
    // 0x28 means top-down with 8 alpha bits.
    Bytes b;
    b += char(0); // no id
    b += char(0); // no colour map
    b += char(type);
    b += Bytes(5, '\0');
    Put16(b, 0);
    Put16(b, 0);
    Put16(b, width);
    Put16(b, height);
    b += char(depth);
    b += char(descriptor);
    return b;
}

// Appends one pixel in the file's BGR(A) order.
void TgaPixel(Bytes &b, uint32_t argb, int depth)
{
    // At depth 24 the alpha byte is dropped, so a half-transparent 0x80808080 is stored as plain
    // grey and has to come back as 0xFF808080. Bmp24 uses the same byte order for its rows.
    b += char(argb & 0xFF);
    b += char((argb >> 8) & 0xFF);
    b += char((argb >> 16) & 0xFF);
    if (depth == 32)
        b += char(argb >> 24);
}

// A 24-bit bottom-up BMP of the given rows (top row first).
Bytes Bmp24(int width, int height, const std::vector<uint32_t> &topDown)
{
    // BMP rows are padded to a multiple of four bytes. Width 3 needs 9 bytes and gets 12; width 4
    // needs exactly 12 and gets no padding.
    int rowSize = (width * 3 + 3) & ~3;
    Bytes b = image_util::BmpHeader(width, height, 24, 0, 0, uint32_t(rowSize * height));
    // The last row goes out first, because a positive height in the header means the rows are
    // stored from the bottom up.
    for (int y = height - 1; y >= 0; --y) {
        Bytes row;
        for (int x = 0; x < width; ++x)
            TgaPixel(row, topDown[size_t(y * width + x)], 24);
        row.resize(size_t(rowSize), '\0');
        b += row;
    }
    return b;
}

// An 8-bit bottom-up BMP with a palette of colours (top row first).
Bytes Bmp8(int width, int height, const std::vector<uint32_t> &palette, const std::vector<uint8_t> &topDown)
{
    // One byte a pixel, rounded up to four: width 3 gives rows of 4 bytes. The rows start out as
    // zeros, so the padding needs no step of its own.
    int rowSize = (width + 3) & ~3;
    Bytes b = image_util::BmpHeader(width, height, 8, 0, uint32_t(palette.size()), uint32_t(rowSize * height));
    // The mask clears the fourth byte of the entry, so callers may pass colours with or without an
    // alpha.
    for (uint32_t c : palette)
        Put32(b, c & 0xFFFFFF);
    for (int y = height - 1; y >= 0; --y) {
        Bytes row(size_t(rowSize), '\0');
        for (int x = 0; x < width; ++x)
            row[size_t(x)] = char(topDown[size_t(y * width + x)]);
        b += row;
    }
    return b;
}

// The checksum PNG puts after each chunk, worked out bit by bit without a table. The term 0u -
// (crc & 1) is all ones when the low bit is set and zero otherwise, so the polynomial is applied
// without a branch. The register starts as all ones and is inverted at the end; leaving out either
// step gives a checksum that PNG readers reject.
uint32_t Crc32(const char *data, size_t size)
{
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) {
        crc ^= uint8_t(data[i]);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
    }
    return ~crc;
}

// Rewrites the width and height of a PNG's header chunk, with a correct checksum.
Bytes PngWithSize(Bytes png, uint32_t width, uint32_t height)
{
    // PNG stores its numbers high byte first, the opposite of Put32.
    auto be = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            png[at + size_t(i)] = char((v >> (24 - 8 * i)) & 0xFF);
    };
    // The width sits at 16, after the 8-byte signature, the chunk's length and its type; the
    // height follows at 20.
    be(16, width);
    be(20, height);
    // The checksum covers the chunk's type and its 13 data bytes, 17 in all from offset 12, and is
    // stored right behind them at 29. It has to be computed after both sizes are in place, or the
    // decoder would refuse the file for its checksum and the size would go untested. The header
    // chunk ends at 33, which is where other helpers cut the file.
    be(29, Crc32(png.data() + 12, 17));
    return png;
}

// The PNG with chunks inserted after its header chunk.
Bytes PngWithChunks(const Bytes &png, const Bytes &chunks) { return png.substr(0, 33) + chunks + png.substr(33); }

// The JPEG with bytes inserted before its end marker.
Bytes BeforeEnd(const Bytes &jpg, const Bytes &stray)
{
    // The end marker is the last two bytes, so the input must finish exactly with it and hold at
    // least two bytes.
    return jpg.substr(0, jpg.size() - 2) + stray + jpg.substr(jpg.size() - 2);
}

// Rewrites the size in a baseline JPEG's frame header.
Bytes JpegWithSize(Bytes jpg, int width, int height)
{
    // The search starts behind the two-byte start marker and stops at the first frame header,
    // baseline (C0) or progressive (C2). The bound i + 9 keeps the writes up to i + 8 inside the
    // data. Without a match the bytes come back unchanged.
    for (size_t i = 2; i + 9 < jpg.size(); ++i) {
        if (uint8_t(jpg[i]) == 0xFF && (uint8_t(jpg[i + 1]) == 0xC0 || uint8_t(jpg[i + 1]) == 0xC2)) {
            // Behind the two marker bytes come two of length and one of precision, so the height
            // starts at i + 5 and the width at i + 7, each high byte first.
            jpg[i + 5] = char(height >> 8);
            jpg[i + 6] = char(height & 0xFF);
            jpg[i + 7] = char(width >> 8);
            jpg[i + 8] = char(width & 0xFF);
            break;
        }
    }
    return jpg;
}

Bytes Fixture(const char *name) { return ReadTextFile(kFixtures + name); }

// A 3 x 2 PNG with four alpha levels, written by our own writer.
Bytes SamplePng(ScratchDir &dir)
{
    // The copy relies on the image's pixels lying in one block, row after row without padding: six
    // values fill 3 x 2. The file stays behind in the scratch directory as sample.png, so a test's
    // own files need other names if both are to last.
    auto image = fw::MemoryImage::Create(3, 2);
    const uint32_t pixels[] = {0xFFFF0000, 0x8000FF00, 0x000000FF, 0x40FFFFFF, 0xFF123456, 0x01ABCDEF};
    memcpy(image->GetBits(), pixels, sizeof pixels);
    EXPECT_TRUE(fw::WritePngFile(*image, dir.file("sample.png").c_str()));
    return ReadTextFile(dir.file("sample.png"));
}

// Compares the four channels one at a time, alpha included, so a difference in one cannot carry
// into its neighbour. With tolerance 1, 0xFF7F7F7F matches 0xFF808080; as whole numbers the two
// are far apart. A tolerance of 0 asks for equality.
bool Near(uint32_t got, uint32_t want, int tolerance)
{
    for (int shift = 0; shift < 32; shift += 8) {
        int a = int((got >> shift) & 0xFF), b = int((want >> shift) & 0xFF);
        if (a - b > tolerance || b - a > tolerance)
            return false;
    }
    return true;
}

TEST(ImageDecoders, GoodFilesByFormat)
{
    // Files are written through dir.file but loaded by bare name, so the scratch directory has to
    // be alive for the whole loop.
    ScratchDir dir;
    const uint32_t four[] = {0xFFFF0000, 0x80808080, 0x00000000, 0xFF00FF00};

    // 2 x 2, top row first: red, half grey / clear, green.
    Bytes tga24 = TgaHeader(2, 2, 2, 24, 0); // bottom-up rows
    // With descriptor 0 the bottom row comes first in the file: clear and green, then red and
    // grey. A decoder that ignored the row order would put black at pixel 0, where red is
    // expected.
    TgaPixel(tga24, four[2], 24), TgaPixel(tga24, four[3], 24), TgaPixel(tga24, four[0], 24),
        TgaPixel(tga24, four[1], 24);
    Bytes tga32 = TgaHeader(2, 2, 2, 32, 0x28); // top-down, 8 alpha bits
    for (uint32_t p : four)
        TgaPixel(tga32, p, 32);
    // RLE: a run of three red crossing the row end, then one raw green.
    Bytes rle24 = TgaHeader(10, 2, 2, 24, 0x20);
    // A packet's top bit marks a run and its low seven bits hold the count less one: 0x82 is a run
    // of 3, 0x00 a single raw pixel. The comma binds more loosely than +=, so the packet byte is
    // appended before its pixel.
    rle24 += char(0x82), TgaPixel(rle24, 0xFFFF0000, 24);
    rle24 += char(0x00), TgaPixel(rle24, 0xFF00FF00, 24);
    Bytes rle32 = TgaHeader(10, 2, 2, 32, 0x28);
    // 0x01 announces two raw pixels, which fill the top row with two different alphas.
    rle32 += char(0x01), TgaPixel(rle32, four[0], 32), TgaPixel(rle32, four[1], 32);
    // 0x81 repeats one pixel twice for the bottom row. Its alpha of 0x20 must survive in both
    // copies.
    rle32 += char(0x81), TgaPixel(rle32, 0x20FFFFFF, 32);
    // A 32-bit TGA whose alpha is all 0 and declared absent is opaque.
    Bytes noAlpha = TgaHeader(2, 1, 1, 32, 0x20);
    // The descriptor 0x20 declares no alpha bits, so the stored 0 must not make the pixel clear;
    // 0xFF112233 is expected.
    TgaPixel(noAlpha, 0x00112233, 32);

    // A list shorter than the image checks the leading pixels of it, so the one colour given for a
    // solid JPEG is compared with pixel 0. JPEG cases carry a tolerance because the format is
    // lossy; the others are exact, apart from the grey PNG with alpha. Chunk bodies with zero
    // bytes inside are built with an explicit length, since a plain literal would end at the first
    // zero.
    struct Case {
        const char *name, *file;
        Bytes bytes;
        int width, height;
        std::vector<uint32_t> pixels; // row-major; empty: not checked
        int tolerance;
    } cases[] = {
        {"png with four alpha levels", "a.png", SamplePng(dir), 3, 2,
         {0xFFFF0000, 0x8000FF00, 0x000000FF, 0x40FFFFFF, 0xFF123456, 0x01ABCDEF}, 0},
        {"png palette with a clear pixel", "p.png", Fixture("palette.png"), 4, 4,
         {0x00000000, 0xFFFF0000, 0xFFFF0000, 0xFFFF0000}, 0},
        {"png grey with alpha", "g.png", Fixture("gray_alpha.png"), 4, 4, {0x80404040}, 1},
        {"png 16-bit without gamma", "h.png", Fixture("deep16.png"), 2, 2, {0xFF808080, 0xFF808080}, 0},
        {"png interlaced", "i.png", Fixture("interlaced.png"), 8, 8,
         {0xFFFF0000, 0xFFFF0000, 0xFFFF0000, 0xFFFF0000, 0xFF0000FF, 0xFF0000FF, 0xFF0000FF, 0xFF0000FF,
          0xFFFF0000, 0xFFFF0000, 0xFFFF0000, 0xFFFF0000, 0xFF0000FF, 0xFF0000FF, 0xFF0000FF, 0xFF0000FF},
         0},
        {"jpeg colour", "s.jpg", Fixture("solid.jpg"), 16, 16, {0xFF3366CC}, 4},
        {"jpeg grey", "g.jpg", Fixture("gray.jpg"), 8, 8, {0xFF808080}, 2},
        {"jpeg by the long extension", "s.jpeg", Fixture("solid.jpg"), 16, 16, {0xFF3366CC}, 4},
        {"tga 24 bottom-up", "a.tga", tga24, 2, 2, {0xFFFF0000, 0xFF808080, 0xFF000000, 0xFF00FF00}, 0},
        {"tga 32 top-down", "b.tga", tga32, 2, 2, {four[0], four[1], four[2], four[3]}, 0},
        {"tga rle 24, run across rows", "c.tga", rle24, 2, 2, {0xFFFF0000, 0xFFFF0000, 0xFFFF0000, 0xFF00FF00}, 0},
        {"tga rle 32", "d.tga", rle32, 2, 2, {four[0], four[1], 0x20FFFFFF, 0x20FFFFFF}, 0},
        {"tga 32 without alpha", "e.tga", noAlpha, 1, 1, {0xFF112233}, 0},
        {"bmp 24", "a.bmp", Bmp24(3, 2, {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFF010203, 0xFFFFFFFF, 0xFF000000}), 3,
         2, {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFF010203, 0xFFFFFFFF, 0xFF000000}, 0},
        {"bmp 8 with a palette", "b.bmp", Bmp8(3, 2, {0xFF0000, 0x00FF00, 0x123456}, {0, 1, 2, 2, 1, 0}), 3, 2,
         {0xFFFF0000, 0xFF00FF00, 0xFF123456, 0xFF123456, 0xFF00FF00, 0xFFFF0000}, 0},
        {"png with texts and a colour profile, none of them read", "t.png",
         PngWithChunks(SamplePng(dir), PngChunk("tEXt", Bytes("Title\0a title", 13)) +
                                           PngChunk("zTXt", Bytes("Comment\0\0", 9) + Deflate(Bytes(4000, 'z'))) +
                                           PngChunk("iCCP", Bytes("icc\0\0", 5) + Deflate(Bytes(600, '\1')))),
         3, 2, {0xFFFF0000, 0x8000FF00, 0x000000FF, 0x40FFFFFF, 0xFF123456, 0x01ABCDEF}, 0},
        {"jpeg with stray bytes before its end marker", "t.jpg", BeforeEnd(Fixture("solid.jpg"), "\x01\x02\x03"),
         16, 16, {0xFF3366CC}, 4},
        {"progressive jpeg with stray bytes before its end marker", "p.jpg",
         BeforeEnd(EncodeJpeg(24, 16, 0x3366CC, 1), "junk"), 24, 16, {0xFF3366CC}, 4},
        {"progressive jpeg", "q.jpg", EncodeJpeg(24, 16, 0x3366CC, 1), 24, 16, {0xFF3366CC}, 4},
        {"progressive jpeg of 64 scans", "h.jpg", EncodeJpeg(16, 16, 0x808080, 62, true), 16, 16, {0xFF808080}, 2},
        {"extension in capitals", "CAPS.TGA", tga32, 2, 2, {four[0]}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        WriteTextFile(dir.file(c.file), c.bytes);
        auto image = fw::LoadImageFile(c.file);
        // Stops the whole test instead of going on to the next case, because the checks below use
        // the image.
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->GetWidth(), c.width);
        EXPECT_EQ(image->GetHeight(), c.height);
        for (size_t i = 0; i < c.pixels.size(); ++i)
            EXPECT_TRUE(Near(image->GetBits()[i], c.pixels[i], c.tolerance))
                << "pixel " << i << " is " << std::hex << image->GetBits()[i] << ", want " << c.pixels[i];
    }
}

TEST(ImageDecoders, BadFilesGiveNoImage)
{
    ScratchDir dir;
    Bytes png = SamplePng(dir), jpg = Fixture("solid.jpg");
    // A 4 x 4 image at 32 bits needs 64 bytes of pixels; 63 are given, so just the final byte is
    // absent.
    Bytes tga = TgaHeader(2, 4, 4, 32, 0x28) + Bytes(63, '\x7f');
    Bytes rle = TgaHeader(10, 4, 4, 24, 0x20);
    // A run of 8 pixels, which is sound and fills half of the 16.
    rle += char(0x87), TgaPixel(rle, 0xFFFFFFFF, 24);
    // Promises four raw pixels and delivers one, so the data ends inside a packet and not between
    // two.
    rle += char(0x03), TgaPixel(rle, 0xFFFFFFFF, 24);
    Bytes rleOverrun = TgaHeader(10, 2, 2, 24, 0x20);
    // A run of 5 in an image of 4 pixels: the data is complete, but following it would write one
    // pixel past the end.
    rleOverrun += char(0x84), TgaPixel(rleOverrun, 0xFFFFFFFF, 24);
    Bytes bmp = Bmp24(4, 4, std::vector<uint32_t>(16, 0xFFFFFFFF));
    Bytes bigBmp = bmp;
    // Bytes 18 to 21 of a BMP hold the width, low byte first. Clearing three and setting the top
    // one to 1 gives 0x01000000, or 16,777,216, while the pixel data stays that of a 4 x 4 image.
    bigBmp[18] = bigBmp[19] = bigBmp[20] = '\0';
    bigBmp[21] = '\x01'; // width 16 M
    // Type 1 with 8-bit pixels means indexes into a colour map, and the header from TgaHeader
    // declares none.
    Bytes paletted = TgaHeader(1, 2, 2, 8, 0) + Bytes(4, '\0');

    struct Case {
        const char *name, *file;
        Bytes bytes;
    } cases[] = {
        {"png cut in its data", "a.png", png.substr(0, png.size() - 20)},
        {"png header only", "b.png", png.substr(0, 33)},
        {"png with a bad byte in its data", "c.png", [&] {
             Bytes b = png;
             // The chunk's data starts 4 bytes past the start of its type, so + 6 skips the
             // two-byte zlib header and lands in the compressed stream itself. The chunk's
             // checksum is left as it was and no longer matches.
             size_t at = b.find("IDAT") + 6;
             b[at] = char(b[at] ^ 0x55);
             return b;
         }()},
        {"png 20000 x 20000 header", "d.png", PngWithSize(png, 20000, 20000)},
        {"png 0 x 2 header", "e.png", PngWithSize(png, 0, 2)},
        {"png text chunk declaring nearly 2 GB", "h.png",
         SamplePng(dir).substr(0, 33) + PngChunk("tEXt", "", 0x7FFFFFF0u)},
        {"jpeg cut in its data", "a.jpg", jpg.substr(0, jpg.size() / 2)},
        {"jpeg with stray bytes amid its data", "s.jpg", [&] {
             Bytes b = Fixture("solid.jpg");
             size_t at = b.rfind(Bytes("\xFF\xDA", 2));
             return b.substr(0, at + 14) + "\xFF\x00\x33\xFF\xD0" + b.substr(at + 14);
         }()},
        {"progressive jpeg of over a hundred scans", "m.jpg", EncodeJpeg(16, 16, 0x808080, 150, true)},
        {"jpeg 20000 x 20000 header", "b.jpg", JpegWithSize(jpg, 20000, 20000)},
        {"jpeg 0 x 16 header", "c.jpg", JpegWithSize(jpg, 0, 16)},
        {"tga cut in its pixels", "a.tga", tga},
        {"tga rle cut in a packet", "b.tga", rle},
        {"tga rle run past the last pixel", "c.tga", rleOverrun},
        {"tga zero-sized", "d.tga", TgaHeader(2, 0, 4, 24, 0)},
        {"tga 65535 x 65535 header", "e.tga", TgaHeader(2, 65535, 65535, 24, 0) + Bytes(300, '\0')},
        {"tga 16-bit", "f.tga", TgaHeader(2, 1, 1, 16, 0) + Bytes(2, '\0')},
        {"tga colour-mapped", "g.tga", paletted},
        {"tga shorter than its header", "h.tga", Bytes(10, '\0')},
        {"bmp cut in its pixels", "a.bmp", bmp.substr(0, bmp.size() - 20)},
        {"bmp 16 M wide header", "b.bmp", bigBmp},
        {"bmp of text", "c.bmp", "BM this is no bitmap"},
        {"empty png", "f.png", ""},
        {"empty jpeg", "d.jpg", ""},
        {"text called png", "g.png", "not a picture at all, only words"},
        {"a format with no decoder", "a.gif", png},
        {"no extension", "noext", png},
    };
    // The extension takes part in the outcome: the last two cases hold a good PNG and are refused
    // for their names, so a new case needs the extension of the decoder it is meant to reach.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        WriteTextFile(dir.file(c.file), c.bytes);
        EXPECT_EQ(fw::LoadImageFile(c.file), nullptr);
    }
    // A missing file and a null name must give no image in the same way as a damaged file.
    EXPECT_EQ(fw::LoadImageFile("missing.png"), nullptr);
    EXPECT_EQ(fw::LoadImageFile(nullptr), nullptr);
}

// SDL's allocations pass through these while one is alive, which keeps the largest asked for.
class SdlAllocationWatch {
public:
    // The current functions have to be saved before the wrappers go in, since the wrappers call
    // through the saved pointers. Freeing is not measured, so SDL gets its own function back for
    // that. Keep to one watch at a time: a second one would save the wrappers as the originals,
    // and they would then call themselves without end.
    SdlAllocationWatch()
    {
        SDL_GetMemoryFunctions(&sMalloc, &sCalloc, &sRealloc, &sFree);
        sLargest = 0;
        SDL_SetMemoryFunctions(Malloc, Calloc, Realloc, sFree);
    }
    // Blocks allocated under the watch can be freed after it, because the wrappers hand out the
    // underlying allocator's pointers unchanged.
    ~SdlAllocationWatch() { SDL_SetMemoryFunctions(sMalloc, sCalloc, sRealloc, sFree); }
    size_t Largest() const { return sLargest; }

private:
    static void *Malloc(size_t size) { return sMalloc(Keep(size)); }
    static void *Calloc(size_t count, size_t size)
    {
        // The product is recorded so that Largest compares like with like; the real call still
        // gets both factors.
        Keep(count * size);
        return sCalloc(count, size);
    }
    static void *Realloc(void *p, size_t size) { return sRealloc(p, Keep(size)); }
    // Returns its argument so that it can stand inside the call it measures.
    static size_t Keep(size_t size)
    {
        sLargest = std::max(sLargest, size);
        return size;
    }
    // Static because SDL's allocation callbacks carry no user pointer through which they could
    // find an object.
    static inline SDL_malloc_func sMalloc;
    static inline SDL_calloc_func sCalloc;
    static inline SDL_realloc_func sRealloc;
    static inline SDL_free_func sFree;
    static inline size_t sLargest;
};

// Bitmaps whose header declares the largest image allowed and whose rows are
// not in the file are refused before SDL makes a surface for them: every
// header form SDL reads, every compression but the run-length ones, and
// run-length codes of a depth they are not for.
TEST(ImageDecoders, BitmapsRefusedBeforeTheirSurfaceIsMade)
{
    // 16384 x 4096 at 24 bits would take 201,326,592 bytes of rows, and the file holds 300. The
    // 8-bit case adds 768 zero bytes for its palette, 256 entries of three bytes in this header
    // form.
    auto coreHeader = [](int width, int height, int bits) {
        return image_util::BmpCoreHeader(width, height, bits, 300) + Bytes(300, '\0');
    };
    // Here a palette entry takes four bytes, so the 8-bit form carries 256 x 4 = 1024 zero bytes
    // before its 300 bytes of rows.
    auto header = [](int bits, uint32_t compression) {
        return image_util::BmpHeader(16384, 4096, bits, compression, bits == 8 ? 256 : 0, 300) +
               Bytes(bits == 8 ? 1024 : 0, '\0') + Bytes(300, '\0');
    };
    struct Case {
        const char *name;
        Bytes bytes;
    } cases[] = {
        {"12-byte header, 24 bits", coreHeader(16384, 4096, 24)},
        {"12-byte header, 8 bits", coreHeader(16384, 4096, 8) + Bytes(768, '\0')},
        {"24 bits, plain", header(24, 0)},
        {"32 bits, bit fields", header(32, 3)},
        {"24 bits, a JPEG inside", header(24, 4)},
        {"32 bits, a PNG inside", header(32, 5)},
        {"32 bits, alpha bit fields", header(32, 6)},
        {"8 bits, an unknown compression", header(8, 11)},
        {"32 bits, run-length 8", header(32, 1)},
        {"24 bits, run-length 4", header(24, 2)},
    };
    ScratchDir dir;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        WriteTextFile(dir.file("big.bmp"), c.bytes);
        // Made after the file is written and anew for each case, so the figure belongs to this one
        // load.
        SdlAllocationWatch watch;
        EXPECT_EQ(fw::LoadImageFile("big.bmp"), nullptr);
        // Even at 8 bits a surface of the declared size would be 64 MiB, far above the 1 MiB
        // allowed here, while the loader's small allocations still fit.
        EXPECT_LT(watch.Largest(), size_t(1) << 20);
    }
}

// Run-length bitmaps, decoded by our own reader, come out as SDL's reader and
// its conversion make them: random codes of every kind (runs, absolute runs,
// ends of line, moves, the end mark) on small images of both depths, codes
// that run past rows and out of the image, palettes short or cut by the end
// of the file, indexes past the palette, the longer header forms, images
// stored top down, and files that end before their end mark.
TEST(ImageDecoders, RunLengthBitmapsDecodeAsSdlDecodesThem)
{
    // Packs SDL's result into one vector: width, height, then the pixels row by row. A decoded
    // image therefore has at least two entries, which leaves the empty vector free to mean that
    // SDL refused the file.
    auto sdlDecode = [](const Bytes &bytes) -> std::vector<uint32_t> {
        // The final 1 makes SDL close the memory stream itself, also when loading fails.
        SDL_Surface *loaded = SDL_LoadBMP_RW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), 1);
        if (!loaded)
            return {};
        SDL_Surface *argb = SDL_CreateRGBSurfaceWithFormat(0, loaded->w, loaded->h, 32, SDL_PIXELFORMAT_ARGB8888);
        // Without this the blit could blend by alpha over the new surface's zeros, and the pixels
        // would no longer be the decoded ones.
        SDL_SetSurfaceBlendMode(loaded, SDL_BLENDMODE_NONE);
        SDL_BlitSurface(loaded, nullptr, argb, nullptr);
        std::vector<uint32_t> pixels(size_t(loaded->w) * size_t(loaded->h) + 2);
        pixels[0] = uint32_t(loaded->w);
        pixels[1] = uint32_t(loaded->h);
        // Copied a row at a time because a surface's pitch may be larger than its width times
        // four.
        for (int y = 0; y < loaded->h; ++y)
            memcpy(&pixels[2 + size_t(y) * size_t(loaded->w)], static_cast<uint8_t *>(argb->pixels) + y * argb->pitch,
                   size_t(loaded->w) * 4);
        SDL_FreeSurface(argb);
        SDL_FreeSurface(loaded);
        return pixels;
    };
    // The seed is fixed, so a failing round number leads to the same file on the next run. Adding
    // or removing a call to next changes every file that follows.
    uint32_t seed = 12345;
    auto next = [&seed](uint32_t n) {
        // The low bits of such a generator repeat after short periods, so they are shifted out
        // before the remainder is taken. n must not be zero.
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) % n;
    };
    // Counts the rounds that really compared pixels. Files refused by both decoders pass too, so
    // without this count the test could succeed on refusals alone.
    int decodedBoth = 0;
    for (int round = 0; round < 3000; ++round) {
        SCOPED_TRACE(round);
        const bool rle8 = next(2) == 0;
        // A negative height, given to about one file in eight, declares rows stored top down.
        const int width = 1 + int(next(24)), height = (1 + int(next(12))) * (next(8) == 0 ? -1 : 1);
        // 300 declares more colours than 8 bits can index; the file then carries 256 entries. The
        // small sizes leave many indexes without an entry.
        const uint32_t paletteSizes[] = {0, 1, 3, 16, 200, 256, 300};
        const uint32_t palette = paletteSizes[next(7)];
        const uint32_t headerSizes[] = {40, 40, 40, 108, 124};
        const uint32_t headerSize = headerSizes[next(5)];
        Bytes codes;
        const int count = int(next(40));
        for (int k = 0; k < count; ++k) {
            // Out of 16 values, six make a run, two an end of line, one a move, three an absolute
            // run and one a stray byte. The remaining three add nothing, so an image often has
            // fewer codes than count.
            switch (next(16)) {
            case 0:
            case 1:
            case 2:
            case 7:
            case 8:
            case 9:
                // The count goes from 1 to 40, past the widest row of 24, and is not 0, because a
                // zero here would introduce an escape code. The second byte is one index at 8 bits
                // and a pair of 4-bit indexes otherwise.
                codes.push_back(char(1 + next(40)));
                codes.push_back(char(next(256)));
                break;
            case 3:
            case 10:
                codes += Bytes("\0\0", 2);
                break;
            case 4:
                // A move: 0 to 19 pixels along and 0 to 3 rows on, enough to leave a small image
                // on either axis.
                codes += Bytes("\0\2", 2);
                codes.push_back(char(next(20)));
                codes.push_back(char(next(4)));
                break;
            case 5:
            case 11:
            case 12: {
                // Starts at 3 because 0, 1 and 2 after a zero byte mean end of line, end of bitmap
                // and move.
                const int n = 3 + int(next(30));
                codes.push_back('\0');
                codes.push_back(char(n));
                // At 4 bits two pixels share a byte and an odd one still takes a whole byte.
                // Absolute runs are also padded to an even length: 5 pixels take 3 bytes and are
                // written as 4, while at 8 bits they take 5 and are written as 6.
                const int bytes = rle8 ? n : (n + 1) / 2;
                for (int b = 0; b < bytes + bytes % 2; ++b)
                    codes.push_back(char(next(256)));
                break;
            }
            case 6:
                // Codes come in pairs of bytes, so a lone byte puts everything after it out of
                // step, and both decoders must misread it in the same way.
                codes.push_back(char(next(256)));
                break;
            default:
                break;
            }
        }
        // One file in four goes without the end mark, so a decoder also meets the plain end of its
        // data.
        if (next(4) != 0)
            codes += Bytes("\0\1", 2);
        // The header and palette as BmpHeader writes them, with the longer forms padded.
        Bytes file = image_util::BmpHeader(width, height, rle8 ? 8 : 4, rle8 ? 1 : 2, palette, uint32_t(codes.size()));
        // Gives 0, 68 or 84 bytes of padding for headers of 40, 108 and 124 bytes.
        Bytes extra(headerSize - 40, '\0');
        // The header's own size is stored at offset 14, right behind the 14-byte file header. All
        // three sizes fit in its lowest byte.
        file.replace(14, 4, Bytes{char(headerSize), 0, 0, 0});
        // The codes start behind 14 + 40 bytes of headers, the padding and the palette. A short
        // header with 256 colours gives 54 + 1024 = 1078, stored as 36 04. The largest value is
        // 1162, so two bytes are enough. The offset must agree with the order of the appends
        // below: padding, palette, codes.
        const uint32_t offset = 54 + (headerSize - 40) + 4 * std::min(palette, 256u);
        file.replace(10, 4, Bytes{char(offset & 0xFF), char(offset >> 8), 0, 0});
        file += extra;
        // The fourth byte of each entry is random too. Whole pixels are compared, so both decoders
        // have to treat that byte alike.
        for (uint32_t i = 0; i < std::min(palette, 256u) * 4; ++i)
            file.push_back(char(next(256)));
        file += codes;
        // One file in six is cut to a random length between one byte and its full size, so the cut
        // can fall in the header, the palette or the codes.
        if (next(6) == 0)
            file.resize(next(uint32_t(file.size())) + 1);
        std::vector<uint32_t> want = sdlDecode(file);
        std::unique_ptr<fw::MemoryImage> got = fw::DecodeImage(file.data(), file.size(), ".bmp");
        // Both decoders must accept the file or both refuse it. The empty vector stands for SDL's
        // refusal.
        ASSERT_EQ(got != nullptr, !want.empty());
        if (!got)
            continue;
        ++decodedBoth;
        ASSERT_EQ(got->GetWidth(), int(want[0]));
        ASSERT_EQ(got->GetHeight(), int(want[1]));
        // The index into want is shifted by 2, past the width and height stored in front.
        for (int y = 0; y < got->GetHeight(); ++y)
            for (int x = 0; x < got->GetWidth(); ++x)
                ASSERT_EQ(got->GetBits()[size_t(y) * size_t(got->GetWidth()) + size_t(x)],
                          want[2 + size_t(y) * want[0] + size_t(x)])
                    << x << ", " << y;
    }
    // A third of the files or more are whole enough to decode.
    EXPECT_GT(decodedBoth, 1000);
    // No surface of SDL's is made beside the image.
    Bytes large = image_util::BmpHeader(4096, 4096, 8, 1, 2, 2) + Bytes(8, '\xff') + Bytes("\0\1", 2);
    // Starts after the file's bytes are built. Beside the 16 MiB that an 8-bit surface of 4096 x
    // 4096 would take, the 1 MiB limit leaves no room for one.
    SdlAllocationWatch watch;
    std::unique_ptr<fw::MemoryImage> image = fw::DecodeImage(large.data(), large.size(), ".bmp");
    ASSERT_NE(image, nullptr);
    // The codes hold nothing but the end mark, so no code reaches this last pixel. It must still
    // get a palette colour, and both entries are white.
    EXPECT_EQ(image->GetPixel(4095, 4095), 0xFFFFFFFFu);
    EXPECT_LT(watch.Largest(), size_t(1) << 20);
}

TEST(ImageDecoders, PathsWithBackslashesAndOtherCase)
{
    ScratchDir dir;
    // The folder, the file name and its extension all differ in case from the name asked for, and
    // the separator is a backslash, so each part of the path has to be matched on its own.
    fw::MakeFolders(dir.file("Graphics").c_str());
    WriteTextFile(dir.file("Graphics/Back.png"), SamplePng(dir));
    auto image = fw::LoadImageFile("graphics\\back.PNG");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetWidth(), 3);
}

TEST(ImageDecoders, SizeLimits)
{
    // Two limits are at work: one on a side and one on the whole. The maximum is accepted as a
    // width with height 1, yet maximum by maximum is refused although each side alone would pass.
    EXPECT_EQ(fw::MemoryImage::Create(0, 5), nullptr);
    EXPECT_EQ(fw::MemoryImage::Create(5, -1), nullptr);
    EXPECT_EQ(fw::MemoryImage::Create(fw::MAX_IMAGE_SIDE + 1, 1), nullptr);
    EXPECT_EQ(fw::MemoryImage::Create(fw::MAX_IMAGE_SIDE, fw::MAX_IMAGE_SIDE), nullptr);
    auto image = fw::MemoryImage::Create(fw::MAX_IMAGE_SIDE, 1);
    ASSERT_NE(image, nullptr);
    // A new image starts as clear black, and reading outside it gives 0 instead of touching memory
    // beyond the pixels.
    EXPECT_EQ(image->GetPixel(0, 0), 0u);
    EXPECT_EQ(image->GetPixel(-1, 0), 0u);
    EXPECT_EQ(image->GetPixel(fw::MAX_IMAGE_SIDE, 0), 0u);
    // A good image at the head of a file beyond the largest one read: the file
    // is refused unread (it is sparse, so it takes no room on disk).
    ScratchDir dir;
    const Bytes png = SamplePng(dir);
    WriteTextFile(dir.file("huge.png"), png);
    // Loads the same bytes first, which shows that the refusal below comes from the file's length
    // and not from its content.
    ASSERT_NE(fw::LoadImageFile("huge.png"), nullptr);
    // Here truncate lengthens the file, to one byte over the limit.
    ASSERT_EQ(truncate(dir.file("huge.png").c_str(), off_t(fw::MAX_IMAGE_FILE_BYTES + 1)), 0);
    EXPECT_EQ(fw::LoadImageFile("huge.png"), nullptr);
}

// --- Drawing ---

std::unique_ptr<fw::MemoryImage> Solid(int w, int h, uint32_t argb)
{
    // Used without a check for null, so the sides have to be within what Create accepts.
    auto image = fw::MemoryImage::Create(w, h);
    for (int i = 0; i < w * h; ++i)
        image->GetBits()[i] = argb;
    return image;
}

class DrawTest : public ::testing::Test {
protected:
    // Each test gets a surface of its own, so modes and colours set on the context do not leak
    // from one test to the next. Some tests also read untouched pixels as opaque black without
    // clearing first.
    void SetUp() override
    {
        surface = fw::RenderSurface::Create(100, 100);
        ASSERT_NE(surface, nullptr) << fw::RenderSurface::LastError();
    }
    fw::Graphics &g() { return surface->GetGraphics(); }
    uint32_t At(int x, int y) { return surface->GetPixel(x, y); }
    std::unique_ptr<fw::RenderSurface> surface;
};

TEST_F(DrawTest, ColourFromPackedTreatsAlphaZeroAsOpaque)
{
    // Just an alpha of exactly 0 is raised to 255; the case 0x01000000 shows that 1 is kept.
    struct Case {
        uint32_t packed;
        int r, g, b, a;
    } cases[] = {
        {0x00FFFFFF, 255, 255, 255, 255},
        {0x80102030, 0x10, 0x20, 0x30, 0x80},
        {0x01000000, 0, 0, 0, 1},
        {0xFF00FF00, 0, 255, 0, 255},
    };
    for (const Case &c : cases) {
        fw::Color color = fw::Color::FromPacked(c.packed);
        EXPECT_EQ(color.r, c.r);
        EXPECT_EQ(color.g, c.g);
        EXPECT_EQ(color.b, c.b);
        EXPECT_EQ(color.a, c.a) << std::hex << c.packed;
    }
}

TEST_F(DrawTest, BlendingModesAndColourising)
{
    auto white = Solid(10, 10, 0xFFFFFFFF);
    auto halfRed = Solid(10, 10, 0x80FF0000);
    auto grey = Solid(10, 10, 0xFF404040);
    // The wanted values follow from the background of 0x20. Red at alpha 0x80 gives about 128 + 16
    // = 0x90 in the red channel and leaves 0x10 in the others. Added instead of blended, it gives
    // 32 + 128 = 0xA0 and leaves the others at 0x20. The tint scales each channel: 0x40 times 0x80
    // / 0xFF is 0x20.
    struct Case {
        const char *name;
        fw::MemoryImage *image;
        int mode;
        bool colorize;
        uint32_t colour;
        uint32_t want; // over a background of 0x202020
        int tolerance;
    } cases[] = {
        {"normal, opaque", grey.get(), fw::Graphics::DRAWMODE_NORMAL, false, 0, 0xFF404040, 0},
        {"normal, half alpha", halfRed.get(), fw::Graphics::DRAWMODE_NORMAL, false, 0, 0xFF901010, 2},
        {"additive", grey.get(), fw::Graphics::DRAWMODE_ADDITIVE, false, 0, 0xFF606060, 1},
        {"additive, half alpha", halfRed.get(), fw::Graphics::DRAWMODE_ADDITIVE, false, 0, 0xFFA02020, 2},
        {"tint green", white.get(), fw::Graphics::DRAWMODE_NORMAL, true, 0xFF00FF00, 0xFF00FF00, 0},
        {"tint alpha byte 0 is opaque", white.get(), fw::Graphics::DRAWMODE_NORMAL, true, 0x00FFFFFF, 0xFFFFFFFF, 0},
        {"tint half alpha", white.get(), fw::Graphics::DRAWMODE_NORMAL, true, 0x80FFFFFF, 0xFF8F8F8F, 2},
        {"tint multiplies", grey.get(), fw::Graphics::DRAWMODE_NORMAL, true, 0x00FF8000, 0xFF402000, 1},
        {"colourising off ignores the colour", white.get(), fw::Graphics::DRAWMODE_NORMAL, false, 0xFF0000FF,
         0xFFFFFFFF, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The mode, the tint switch and the colour stay on the context between draws, so each case
        // sets all three.
        surface->Clear(0x202020);
        g().SetDrawMode(c.mode);
        g().SetColorizeImages(c.colorize);
        g().SetColor(fw::Color::FromPacked(c.colour));
        g().DrawImage(c.image, 40, 40);
        EXPECT_TRUE(Near(At(45, 45), c.want, c.tolerance)) << std::hex << At(45, 45);
        // The image covers 40 to 49 on both axes; these two points lie just outside its left edge
        // and its lower right corner.
        EXPECT_EQ(At(39, 45), 0xFF202020u);
        EXPECT_EQ(At(50, 50), 0xFF202020u);
    }
}

TEST_F(DrawTest, EachDrawKeepsItsOwnSettings)
{
    // One image drawn three times in a frame: tint, blending and alpha belong to each draw.
    auto white = Solid(10, 10, 0xFFFFFFFF);
    // The pixels are read after all three draws, so a setting applied late or shared between draws
    // would show up in the earlier squares.
    surface->Clear(0x202020);
    g().SetColorizeImages(true);
    g().SetColor(fw::Color::FromPacked(0x00FF0000));
    g().DrawImage(white.get(), 0, 0);
    g().SetColor(fw::Color::FromPacked(0x8000FF00));
    g().DrawImage(white.get(), 20, 0);
    // The half-transparent green stays set but must no longer count. White added to 0x20 is held
    // at 0xFF in each channel.
    g().SetColorizeImages(false);
    g().SetDrawMode(fw::Graphics::DRAWMODE_ADDITIVE);
    g().DrawImage(white.get(), 40, 0);
    g().SetDrawMode(fw::Graphics::DRAWMODE_NORMAL);
    EXPECT_EQ(At(5, 5), 0xFFFF0000u);
    EXPECT_TRUE(Near(At(25, 5), 0xFF108F10, 2)) << std::hex << At(25, 5);
    EXPECT_EQ(At(45, 5), 0xFFFFFFFFu);
}

TEST(DrawWithout, ARendererDrawsNothingAndKeepsGoing)
{
    // The four calls on this context have no result to check; the test asks that they return.
    fw::Graphics nowhere(nullptr);
    auto image = Solid(2, 2, 0xFFFFFFFF);
    nowhere.DrawImage(image.get(), 0, 0);
    nowhere.DrawImageRotated(image.get(), 0, 0, 1.0, fw::Rect{0, 0, 2, 2});
    nowhere.DrawImageTransformF(image.get(), fw::Transform2D(), 1, 1);
    nowhere.FillRect(0, 0, 5, 5);
    // An image made without Create has no pixels, and drawing it must leave the surface as it was.
    fw::MemoryImage empty;
    auto surface = fw::RenderSurface::Create(8, 8);
    surface->GetGraphics().DrawImage(&empty, 0, 0);
    EXPECT_EQ(surface->GetPixel(0, 0), 0xFF000000u);
    // Column 8 is the first one outside a surface 8 wide and reads as 0, which differs from the
    // opaque black inside.
    EXPECT_EQ(surface->GetPixel(8, 0), 0u);
    EXPECT_EQ(fw::RenderSurface::Create(0, 600), nullptr);
}

TEST_F(DrawTest, FillRectBlendsItsColour)
{
    // The fills cover 10 to 29 and 20 to 39 on both axes and overlap from 20 to 29. There, black
    // at alpha 0x80 takes white down to 255 x 127 / 255 = 127, or 0x7F.
    surface->Clear(0x000000);
    g().SetColor(fw::Color(255, 255, 255, 255));
    g().FillRect(10, 10, 20, 20);
    g().SetColor(fw::Color::FromPacked(0x80000000));
    g().FillRect(20, 20, 20, 20);
    EXPECT_EQ(At(15, 15), 0xFFFFFFFFu);
    EXPECT_TRUE(Near(At(25, 25), 0xFF7F7F7F, 1)) << std::hex << At(25, 25);
    EXPECT_EQ(At(35, 35), 0xFF000000u);
    EXPECT_EQ(At(30, 15), 0xFF000000u);
}

// A 2 x 2 image of red, green / blue, white.
std::unique_ptr<fw::MemoryImage> Quad()
{
    auto image = fw::MemoryImage::Create(2, 2);
    const uint32_t p[] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF};
    memcpy(image->GetBits(), p, sizeof p);
    return image;
}

TEST_F(DrawTest, PartsAndStretching)
{
    auto quad = Quad();
    // Each source pixel becomes a square of 20 x 20. The exact colours are checked near the
    // corners, well away from the seams between the squares.
    g().DrawImage(quad.get(), fw::Rect{0, 0, 40, 40}, fw::Rect{0, 0, 2, 2});
    EXPECT_EQ(At(5, 5), 0xFFFF0000u);
    EXPECT_EQ(At(35, 5), 0xFF00FF00u);
    EXPECT_EQ(At(5, 35), 0xFF0000FFu);
    EXPECT_EQ(At(35, 35), 0xFFFFFFFFu);
    EXPECT_EQ(At(45, 5), 0xFF000000u);
    // The right column only, at its own size.
    g().DrawImage(quad.get(), 60, 60, fw::Rect{1, 0, 1, 2});
    EXPECT_EQ(At(60, 60), 0xFF00FF00u);
    EXPECT_EQ(At(60, 61), 0xFFFFFFFFu);
    EXPECT_EQ(At(61, 60), 0xFF000000u);
    // Stretched: the bottom row into a 30 x 10 strip.
    g().DrawImage(quad.get(), fw::Rect{60, 80, 30, 10}, fw::Rect{0, 1, 2, 1});
    EXPECT_EQ(At(62, 85), 0xFF0000FFu);
    EXPECT_EQ(At(88, 85), 0xFFFFFFFFu);
    EXPECT_EQ(At(60, 79), 0xFF000000u);
    // A part reaching outside the image draws only what the image has.
    surface->Clear();
    // The part asks for two columns from column 1 on, and the image has just one of them. The
    // scale stays that of the full request, 20 pixels a column, so green fills x 0 to 19 and the
    // rest is left black instead of green being stretched over all 40.
    g().DrawImage(quad.get(), fw::Rect{0, 0, 40, 40}, fw::Rect{1, 0, 2, 2});
    EXPECT_EQ(At(5, 5), 0xFF00FF00u);
    EXPECT_EQ(At(25, 5), 0xFF000000u);
    // Nothing for a null image or an empty part.
    g().DrawImage(nullptr, 0, 0);
    g().DrawImage(quad.get(), fw::Rect{50, 50, 0, 10}, fw::Rect{0, 0, 2, 2});
    EXPECT_EQ(At(50, 50), 0xFF000000u);
}

TEST_F(DrawTest, PositionsAndSizesAtTheEndsOfTheirRangesConvertSafely)
{
    auto white = Solid(10, 10, 0xFFFFFFFF);
    fw::MemoryImage *image = white.get();
    const fw::Rect all{0, 0, 10, 10};
    // With half, a rectangle can start at -1073741824 and be INT_MAX wide, so that it spans the
    // whole surface while its numbers still fit in an int.
    const int top = INT_MAX, bottom = INT_MIN, half = 1 << 30;
    fw::Transform2D turned;
    turned.RotateDeg(90);
    // Multiplying half the image's side by FLT_MAX overflows a float, so the corners are no longer
    // finite.
    fw::Transform2D huge;
    huge.Scale(FLT_MAX, FLT_MAX);
    const float nan = std::nanf("");
    // The lambdas hold references to the locals above and are called later, in the loop. The two
    // checks in range prove that the calls can draw at all; a 10 x 10 square turned by 90 degrees
    // still covers 100 pixels.
    struct Case {
        const char *name;
        std::function<void()> draw;
        int whitePixels;
    } cases[] = {
        {"in range, as a check", [&] { g().DrawImage(image, fw::Rect{45, 45, 10, 10}, all); }, 100},
        {"at the largest int", [&] { g().DrawImage(image, top, top); }, 0},
        {"at the smallest int", [&] { g().DrawImage(image, bottom, bottom); }, 0},
        {"a part at the largest int", [&] { g().DrawImage(image, top, 0, fw::Rect{0, 0, 5, 5}); }, 0},
        {"stretched to the largest int", [&] { g().DrawImage(image, fw::Rect{top, 0, top, top}, all); }, 0},
        {"stretched from the smallest int", [&] { g().DrawImage(image, fw::Rect{bottom, 0, top, 50}, all); },
         0},
        // Magnified past any image a thousand times: not drawn, not even in part.
        {"stretched far past the surface", [&] { g().DrawImage(image, fw::Rect{-half, -half, top, top}, all); },
         0},
        {"turned at the ends", [&] { g().DrawImageRotated(image, top, bottom, 0.5, all); }, 0},
        {"transformed in range, as a check", [&] { g().DrawImageTransformF(image, turned, 50, 50); }, 100},
        {"transformed at 1e30", [&] { g().DrawImageTransformF(image, turned, 1e30f, 50); }, 0},
        {"transformed at -1e30", [&] { g().DrawImageTransformF(image, turned, 50, -1e30f); }, 0},
        {"transformed at FLT_MAX", [&] { g().DrawImageTransformF(image, turned, FLT_MAX, -FLT_MAX); }, 0},
        {"transformed at NaN", [&] { g().DrawImageTransformF(image, turned, nan, nan); }, 0},
        {"scaled by FLT_MAX", [&] { g().DrawImageTransformF(image, huge, 50, 50); }, 0},
    };
    for (const Case &c : cases) {
        surface->Clear();
        c.draw();
        auto frame = surface->ReadFrame();
        // Comparisons add 0 or 1, so the two sums count exact matches. When they come to 10,000,
        // no pixel has a blended or stray colour.
        int white = 0, black = 0;
        for (int i = 0; i < 100 * 100; ++i) {
            white += frame->GetBits()[i] == 0xFFFFFFFFu;
            black += frame->GetBits()[i] == 0xFF000000u;
        }
        EXPECT_EQ(white, c.whitePixels) << c.name;
        EXPECT_EQ(white + black, 100 * 100) << c.name << ": nothing but the image's colour";
    }
}

TEST_F(DrawTest, TurnedDrawingIsClockwiseAndBothPathsAgree)
{
    // 20 x 10: left half red, right half blue.
    auto image = fw::MemoryImage::Create(20, 10);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x)
            image->GetBits()[y * 20 + x] = x < 10 ? 0xFFFF0000 : 0xFF0000FF;
    // A quarter turn in radians, which DrawImageRotated takes; Transform2D's RotateDeg takes
    // degrees.
    const double quarter = 1.5707963267948966;
    // Top-left (40, 45): the centre is (50, 50); a quarter turn clockwise puts red on top.
    g().DrawImageRotated(image.get(), 40, 45, quarter, fw::Rect{0, 0, 20, 10});
    // Turned about its centre, the image covers x 45 to 54 and y 40 to 59. The point (42, 50) lay
    // inside it before the turn and must be black after it.
    EXPECT_EQ(At(50, 43), 0xFFFF0000u);
    EXPECT_EQ(At(50, 57), 0xFF0000FFu);
    EXPECT_EQ(At(42, 50), 0xFF000000u);
    // The frame has to be read before the surface is cleared for the second path.
    auto rotated = surface->ReadFrame();

    surface->Clear();
    fw::Transform2D t;
    t.RotateDeg(90);
    t.Scale(1, 1);
    // The position is the image's centre here, while DrawImageRotated was given the top left
    // corner: (40, 45) plus half of 20 x 10 is the same (50, 50).
    g().DrawImageTransformF(image.get(), t, 50, 50);
    auto transformed = surface->ReadFrame();
    int differing = 0;
    for (int i = 0; i < 100 * 100; ++i)
        differing += rotated->GetBits()[i] != transformed->GetBits()[i];
    // The two paths may round differently along the edges, so up to 20 of the 10,000 pixels may
    // differ.
    EXPECT_LE(differing, 20);

    // Scale along the image's axes, then turn: 2 x wide, a quarter turn, stands 40 tall and 10 wide.
    surface->Clear();
    fw::Transform2D stretch;
    // The turn is called first, yet the scale works on the image's own axes. The result covers x
    // 45 to 54 and y 30 to 69. Scaled after the turn, it would be 20 wide and 20 tall, with (43,
    // 50) coloured and (50, 32) black.
    stretch.RotateDeg(90);
    stretch.Scale(2, 1);
    g().DrawImageTransformF(image.get(), stretch, 50, 50);
    EXPECT_EQ(At(50, 32), 0xFFFF0000u);
    EXPECT_EQ(At(50, 68), 0xFF0000FFu);
    EXPECT_EQ(At(43, 50), 0xFF000000u);
    EXPECT_EQ(At(50, 27), 0xFF000000u);
}

TEST_F(DrawTest, ChangedPixelsAreUploadedAgain)
{
    auto image = Solid(4, 4, 0xFFFF0000);
    g().DrawImage(image.get(), 0, 0);
    EXPECT_EQ(At(1, 1), 0xFFFF0000u);
    // Index 5 in rows of 4 is the pixel (1, 1), the one read back below.
    image->GetBits()[5] = 0xFF00FF00;
    // Writing through GetBits has to be followed by this call, so that the next draw uploads the
    // pixels again.
    image->BitsChanged();
    g().DrawImage(image.get(), 0, 0);
    EXPECT_EQ(At(1, 1), 0xFF00FF00u);
    // An image that turned transparent is blended again, not copied.
    for (int i = 0; i < 16; ++i)
        image->GetBits()[i] = 0x00FFFFFF;
    // The new pixels are white with alpha 0. Blended, they leave the green in place; copied as if
    // still opaque, they would replace it.
    image->BitsChanged();
    g().DrawImage(image.get(), 0, 0);
    EXPECT_EQ(At(1, 1), 0xFF00FF00u);
}

TEST_F(DrawTest, TexturesFollowTheRendererAndTheImage)
{
    auto image = Solid(4, 4, 0xFF0000FF);
    g().DrawImage(image.get(), 0, 0);
    EXPECT_EQ(surface->TextureCount(), 1);
    // A second surface takes the image's texture; the first uploads it again when it draws it.
    auto other = fw::RenderSurface::Create(10, 10);
    // An image has a texture on one surface at a time: after this draw the first surface's count
    // is back to 0, and drawing there again takes the texture from the second.
    other->GetGraphics().DrawImage(image.get(), 0, 0);
    EXPECT_EQ(other->GetPixel(2, 2), 0xFF0000FFu);
    EXPECT_EQ(surface->TextureCount(), 0);
    surface->Clear();
    g().DrawImage(image.get(), 0, 0);
    EXPECT_EQ(At(2, 2), 0xFF0000FFu);
    EXPECT_EQ(other->TextureCount(), 0);
    // After the textures are dropped, as when the renderer is made again, images upload anew.
    surface->DropTextures();
    EXPECT_EQ(surface->TextureCount(), 0);
    // Changed without BitsChanged: with the textures dropped, the next draw has to upload whatever
    // the pixels are at that moment.
    image->GetBits()[0] = 0xFF00FF00;
    surface->Clear();
    g().DrawImage(image.get(), 0, 0);
    EXPECT_EQ(At(0, 0), 0xFF00FF00u);
    // A destroyed image takes its texture with it.
    image.reset();
    EXPECT_EQ(surface->TextureCount(), 0);
    // An image outliving its surface is simply drawn elsewhere later.
    auto survivor = Solid(2, 2, 0xFFFFFFFF);
    other->GetGraphics().DrawImage(survivor.get(), 0, 0);
    // The surface goes while the image still has a texture on it, so the image must not hold on to
    // that texture when it is drawn again.
    other.reset();
    g().DrawImage(survivor.get(), 50, 50);
    EXPECT_EQ(At(50, 50), 0xFFFFFFFFu);
}

TEST_F(DrawTest, FramesWrittenAsPng)
{
    ScratchDir dir;
    // Without a fourth argument the colour is opaque: 10, 200 and 30 come back from the file as
    // 0xFF0AC81E.
    g().SetColor(fw::Color(10, 200, 30));
    g().FillRect(0, 0, 50, 100);
    ASSERT_TRUE(surface->WritePng("frame.png"));
    auto frame = fw::LoadImageFile("frame.png");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetWidth(), 100);
    EXPECT_EQ(frame->GetPixel(10, 10), 0xFF0AC81Eu);
    EXPECT_EQ(frame->GetPixel(60, 10), 0xFF000000u);
    // Missing folders are not created; the write reports failure.
    EXPECT_FALSE(surface->WritePng("no/such/folder/frame.png"));
}

} // namespace
