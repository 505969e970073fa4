/*
 * Holds decoded images in a table searched by their full path, and draws them at positions given
 * as fractions of the logical screen. A load runs in three steps, LoadImageBegin, LoadImageDecode
 * and LoadImageEnd, and only the last changes the table, so decoding can run outside a caller's
 * lock. Entries below textureCount are in use, with a name and its image at the same index in two
 * arrays. Emptying the table raises tableGeneration, by which GetSymbolImage notices that its
 * pointer is out of date. Drawing needs SetRenderTarget first, and DrawProgressBar is built from
 * DrawSprite calls.
 */
#include "engine/SpriteManager.h"

#include "engine/Log.h"
#include "engine/Settings.h"
#include "platform/AppBase.h"
#include "platform/Files.h"

#include <cstdio>
#include <cmath>
#include <cstring>

namespace {

// The image file masks, in loading order.
const char *const kImageMasks[] = {"*.png", "*.jpg", "*.tga", "*.bmp"};

// Radians in a full turn, as the turned drawing converts them.
constexpr float kFullTurn = 6.2831855f;

// No separator is put between the parts, so the folder has to end with its own slash: "data" and
// "a.png" would give "dataa.png".
std::string JoinPath(const char *folder, const char *file)
{
    std::string path = folder ? folder : "";
    path += file ? file : "";
    return path;
}

} // namespace

CSpriteManager::CSpriteManager()
    : symbolImage(nullptr), symbolImageName(), symbolList(), symbolWidths(), widthsLoaded(0), menuTextFlag(0),
      effectTextFlag(0), graphics(nullptr), brightness(0.5f), window(nullptr), textureNames(), textureCount(0),
      tableGeneration(0), symbolImageTable(0), nextFile(0)
{
}

// The images still held at exit go with the table.
CSpriteManager::~CSpriteManager() = default;

void CSpriteManager::SetRenderTarget(fw::WindowHandle w, fw::Graphics *g)
{
    window = w;
    graphics = g;
}

ScreenRect CSpriteManager::GetScreenRect() const
{
    ScreenRect rect{fw::LOGICAL_WIDTH, fw::LOGICAL_HEIGHT, 0, 0};
    if (fw::gApp) {
        rect.logicalWidth = fw::gApp->GetLogicalWidth();
        rect.logicalHeight = fw::gApp->GetLogicalHeight();
    }
    int cw = 0, ch = 0;
    fw::GetWindowClientSize(window, cw, ch);
    rect.clientWidth = cw;
    rect.clientHeight = ch;
    return rect;
}

void CSpriteManager::GetImageSize(const fw::MemoryImage *image, int &width, int &height) const
{
    width = image ? image->GetWidth() : 0;
    height = image ? image->GetHeight() : 0;
}

uint32_t CSpriteManager::GetPixel(const fw::MemoryImage *image, int x, int y) const
{
    // Negative coordinates would read before the pixel array.
    if (!image || x < 0 || y < 0)
        return 0;
    return image->GetPixel(x, y);
}

// False means there is nothing to decode: the table is full, the path is over 254 characters, or
// the name is already held. The full table is tested first, so it logs the overflow even for a
// name that is present.
bool CSpriteManager::LoadImageBegin(const char *folder, const char *file, std::string &path)
{
    if (textureCount >= MAX_TEXTURES) {
        WriteLogf(0, "%s%d", "Overflow error: maximum textures count = ", int(MAX_TEXTURES));
        return false;
    }
    path = JoinPath(folder, file);
    // A name cut to fit the buffer could stand for another file: refuse it instead.
    if (path.size() >= TEXTURE_NAME_SIZE) {
        WriteLogf(0, "Loading image: '%s' ... FAILED", path.c_str());
        return false;
    }
    for (unsigned i = 0; i < textureCount; ++i)
        if (strcmp(textureNames[i], path.c_str()) == 0)
            return false;
    return true;
}

std::unique_ptr<fw::MemoryImage> CSpriteManager::LoadImageDecode(const std::string &path, std::string *warning)
{
    std::unique_ptr<fw::MemoryImage> image =
        fw::gApp ? fw::gApp->LoadImageFile(path.c_str()) : fw::LoadImageFile(path.c_str());
    if (warning)
        *warning = image ? fw::ImageWarning() : "";
    return image;
}

// Takes ownership of the image: on each early return it is freed with the parameter.
void CSpriteManager::LoadImageEnd(const std::string &path, std::unique_ptr<fw::MemoryImage> image,
                                  const std::string &warning)
{
    if (!image) {
        WriteLogf(0, "Loading image: '%s' ... FAILED", path.c_str());
        return;
    }
    // The table may have changed while the file was decoded outside the caller's lock.
    for (unsigned i = 0; i < textureCount; ++i)
        if (strcmp(textureNames[i], path.c_str()) == 0)
            return;
    if (textureCount >= MAX_TEXTURES) {
        WriteLogf(0, "%s%d", "Overflow error: maximum textures count = ", int(MAX_TEXTURES));
        return;
    }
    if (!warning.empty())
        WriteLogf(0, "WARNING: Loading image: '%s': %s", path.c_str(), warning.c_str());
    // The path fits uncut because LoadImageBegin refused longer ones. A cut name would never match
    // in the searches, which compare the full path.
    CopyText(textureNames[textureCount], TEXTURE_NAME_SIZE, path.c_str());
    textures[textureCount] = std::move(image);
    ++textureCount;
    WriteLogf(0, "Loading image: '%s' ... OK (%d loaded) (%s)", path.c_str(), int(textureCount), "32 bit");
}

void CSpriteManager::LoadImage(const char *folder, const char *file)
{
    std::string path, warning;
    if (!LoadImageBegin(folder, file, path))
        return;
    std::unique_ptr<fw::MemoryImage> image = LoadImageDecode(path, &warning);
    LoadImageEnd(path, std::move(image), warning);
}

// The pointer stays owned by the table and is valid until DeleteAllTextures. A failed name is not
// remembered, so asking again for a missing file tries the load and logs the failure each time.
fw::MemoryImage *CSpriteManager::GetTexture(const char *name)
{
    if (!name)
        name = "";
    for (unsigned i = 0; i < textureCount; ++i)
        if (strcmp(textureNames[i], name) == 0)
            return textures[i].get();
    // Only a grown table means the load succeeded; an empty one has no last entry to look at.
    unsigned before = textureCount;
    // The name already includes its folder; the empty folder keeps the stored path equal to the
    // name compared below.
    LoadImage("", name);
    if (textureCount > before && strcmp(textureNames[textureCount - 1], name) == 0)
        return textures[textureCount - 1].get();
    return nullptr;
}

int CSpriteManager::CountImageFiles(const char *folder) const
{
    int count = 0;
    for (const char *mask : kImageMasks)
        count += int(fw::FindFiles(JoinPath(folder, mask).c_str()).size());
    return count;
}

// Mode 1 rebuilds the list and goes on to take its first file; mode 2 continues that list and
// ignores the folder. With three files, one mode 1 call and two mode 2 calls return true, and the
// next mode 2 call returns false.
bool CSpriteManager::TakeNextImageFile(const char *folder, int mode, std::string &file)
{
    char value[SETTING_BUFFER_SIZE];
    // The text read only shows whether the key has a value. If not, the current brightness is
    // written, 0.5 as "0.500000", whatever the mode.
    if (!ReadSetting("VIDEO", "Brightness", value, sizeof value)) {
        char text[32];
        snprintf(text, sizeof text, "%f", double(brightness));
        WriteSetting("VIDEO", "Brightness", text);
    }
    if (mode == 1) {
        fileList.clear();
        nextFile = 0;
        for (const char *mask : kImageMasks)
            for (std::string &name : fw::FindFiles(JoinPath(folder, mask).c_str()))
                fileList.push_back(std::move(name));
    } else if (mode != 2) {
        return false;
    }
    if (nextFile < 0 || size_t(nextFile) >= fileList.size())
        return false;
    file = fileList[size_t(nextFile)];
    ++nextFile;
    return true;
}

bool CSpriteManager::LoadNextTexture(const char *folder, int mode)
{
    std::string file;
    if (!TakeNextImageFile(folder, mode, file))
        return false;
    LoadImage(folder, file.c_str());
    return true;
}

// Pointers handed out by GetTexture dangle after this. The file list and its position are kept, so
// a mode 2 sequence can go on.
int CSpriteManager::DeleteAllTextures()
{
    for (unsigned i = 0; i < textureCount; ++i)
        textures[i].reset();
    textureCount = 0;
    ++tableGeneration;
    // The grid image belonged to the table; keep no pointer to it.
    symbolImage = nullptr;
    WriteLog("CSpriteManager::DeleteAllTextures()", 0);
    return 0;
}

fw::MemoryImage *CSpriteManager::GetSymbolImage()
{
    if (symbolImageTable != tableGeneration) {
        // Recorded before the lookup, so an image that cannot be loaded is not tried again on
        // every call, only after the next emptying.
        symbolImageTable = tableGeneration;
        symbolImage = symbolImageName[0] ? GetTexture(symbolImageName) : nullptr;
    }
    return symbolImage;
}

const char *CSpriteManager::GetTextureName(unsigned i) const { return i < textureCount ? textureNames[i] : ""; }

namespace {

// A pixel count from fractions of an image side, such as 6/20 to 14/20 of 20
// pixels, lands a hair below the whole number it stands for; truncating it would
// drop the last column. Values that close to a whole number become it.
float SnapToPixel(float v)
{
    // 7.9995 is within 0.001 of 8 and becomes 8; 7.99 is not, and the caller's truncation makes it
    // 7.
    float r = std::round(v);
    return std::fabs(v - r) < 1e-3f ? r : v;
}

} // namespace

int CSpriteManager::DrawSprite(fw::MemoryImage *image, float x, float y, float w, float h, float u0, float v0,
                               float u1, float v1, int colour, int flags, float angle)
{
    ScreenRect screen = GetScreenRect();
    const float W = float(screen.logicalWidth), H = float(screen.logicalHeight);
    int iw = 0, ih = 0;
    GetImageSize(image, iw, ih);
    const bool sourceSize = (flags & SPRITE_DRAW_SOURCE_SIZE) != 0;
    // On an 800-wide screen, x = 0.5 and w = 0.25 give a centre of 400, a width of 200 and a left
    // edge of 300.
    const float cx = W * x, cy = H * y;
    float dw = W * w, dh = H * h;
    // Here w and h are ignored: u from 0.25 to 0.75 of a 64-pixel image gives a width of 32.
    if (sourceSize) {
        dw = SnapToPixel((u1 - u0) * float(iw));
        dh = SnapToPixel((v1 - v0) * float(ih));
    }
    const float left = cx - dw / 2, top = cy - dh / 2;
    if (!graphics || !image)
        return E_FAIL;

    // Additive is set second, so it wins when both flags are given. With neither, the context
    // keeps the mode it has.
    if (flags & SPRITE_DRAW_NORMAL)
        graphics->SetDrawMode(fw::Graphics::DRAWMODE_NORMAL);
    if (flags & SPRITE_DRAW_ADDITIVE)
        graphics->SetDrawMode(fw::Graphics::DRAWMODE_ADDITIVE);
    // -1 has the same bits as 0xFFFFFFFF, so opaque white also means no colour.
    if (colour != -1) {
        graphics->SetColor(fw::Color::FromPacked(uint32_t(colour)));
        graphics->SetColorizeImages(true);
    } else {
        graphics->SetColorizeImages(false);
    }

    // Truncated toward zero and held to the int range, whatever the caller passed.
    const fw::Rect src{DoubleToInt(SnapToPixel(u0 * float(iw))), DoubleToInt(SnapToPixel(v0 * float(ih))),
                       DoubleToInt(SnapToPixel((u1 - u0) * float(iw))),
                       DoubleToInt(SnapToPixel((v1 - v0) * float(ih)))};
    // The same for a position: glyphs laid side by side on whole pixels must not
    // drop one column where the float sum of their advances falls a hair short.
    const int ileft = DoubleToInt(SnapToPixel(left)), itop = DoubleToInt(SnapToPixel(top));
    const bool accelerated = fw::gApp && fw::gApp->Is3DAccelerated();
    // Without acceleration, a sprite scaled to w and h is drawn unturned by the last branch below.
    if (angle != 0 && (accelerated || sourceSize)) {
        if (sourceSize) {
            graphics->DrawImageRotated(image, ileft, itop, double(angle), src);
        } else if (iw > 0 && ih > 0) {
            fw::Transform2D transform;
            transform.LoadIdentity();
            transform.RotateDeg(angle * 360.0f / kFullTurn);
            // The scale is target pixels over image pixels, 200 / 64 = 3.125, hence the test for
            // an empty image. This call is given the centre, the others the top left corner.
            transform.Scale(W * w / float(iw), H * h / float(ih));
            graphics->DrawImageTransformF(image, transform, cx, cy);
        }
    } else if (sourceSize) {
        if (u0 == 0 && v0 == 0 && u1 == 1 && v1 == 1)
            graphics->DrawImage(image, ileft, itop);
        else
            graphics->DrawImage(image, ileft, itop, src);
    } else if (!(left + dw <= 0 || top + dh <= 0 || left >= W || top >= H)) {
        graphics->DrawImage(image, fw::Rect{ileft, itop, DoubleToInt(dw), DoubleToInt(dh)}, src);
    }

    // Reset so that the next drawing on this context inherits neither tint nor additive blending.
    graphics->SetColorizeImages(false);
    graphics->SetDrawMode(fw::Graphics::DRAWMODE_NORMAL);
    return 0;
}

void CSpriteManager::DrawProgressBar(fw::MemoryImage *emptyImage, fw::MemoryImage *fullImage, float x, float y,
                                     float w, float h, int percent, int flags)
{
    float barW = w, barH = h;
    int spriteFlags = 0;
    if (flags & BAR_NATURAL_SIZE) {
        ScreenRect screen = GetScreenRect();
        int iw = 0, ih = 0;
        GetImageSize(fullImage, iw, ih);
        // DrawSprite takes its size from the image pixels in this mode, so barW and barH serve to
        // place the fill. They come from the full image; the empty one has to be the same size for
        // the two to line up.
        barW = float(iw) / float(screen.logicalWidth);
        barH = float(ih) / float(screen.logicalHeight);
        spriteFlags = SPRITE_DRAW_SOURCE_SIZE;
    }
    // The fill's centre moves so that its left edge stays put. With x = 0.5, barW = 0.4 and 25
    // percent, fillW is 0.1 and the centre 0.35, so it covers 0.3 to 0.4. The source is cut at the
    // same 0.25, which keeps the picture from being squeezed.
    const float fillW = barW * float(percent) / 100.0f;
    DrawSprite(emptyImage, x, y, barW, barH, 0, 0, 1, 1, -1, spriteFlags, 0);
    if (flags & BAR_HORIZONTAL)
        DrawSprite(fullImage, x - barW / 2 + fillW / 2, y, fillW, barH, 0, 0, float(percent) / 100.0f, 1, -1,
                   spriteFlags, 0);
}
