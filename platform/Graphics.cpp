/*
 * Draws filled rectangles and images through an SDL renderer, keeps one texture per image between
 * draws, and offers an off-screen surface drawn by SDL's software renderer. An image draw cuts its
 * source to the image, refuses a destination that reaches too far out, takes the texture from the
 * renderer's cache and sets blending and modulation before the copy. The cache uploads pixels
 * again when the image's version differs from the one stored with its texture. Image and cache
 * entry point at each other, so an entry has to leave through its cache, and before the SDL
 * renderer that made its texture is destroyed.
 */
#include "platform/Graphics.h"

#include "platform/Renderer.h"

#include <cmath>
#include <string>

namespace fw {

namespace {

constexpr double kDegreesPerRadian = 57.29577951308232;

// No surface reaches this many pixels from the origin, and up to it a float holds
// every whole number, so edges within it convert to int exactly.
constexpr double kEdgeLimit = 16777216.0;

// Shared by all surfaces and set only when creating one fails. A later success does not clear it,
// so it tells something only right after a null result.
std::string gLastSurfaceError;

// Sets the texture's blending and modulation for one draw.
void PrepareTexture(TextureEntry *entry, const Color &color, int drawMode, bool colorize)
{
    // White at full alpha leaves the texture's pixels as they are, which is the result when
    // colorize is off.
    Uint8 r = 255, g = 255, b = 255, a = 255;
    if (colorize) {
        r = Uint8(color.r & 0xFF);
        g = Uint8(color.g & 0xFF);
        b = Uint8(color.b & 0xFF);
        a = Uint8(color.a & 0xFF);
    }
    SDL_BlendMode blend;
    if (drawMode == Graphics::DRAWMODE_ADDITIVE)
        blend = SDL_BLENDMODE_ADD;
    // An opaque image drawn opaque is a copy: the renderer skips the blend.
    else if (entry->opaque && a == 255)
        blend = SDL_BLENDMODE_NONE;
    else
        blend = SDL_BLENDMODE_BLEND;
    // The entry remembers what was last set on its texture, so a run of draws with the same
    // settings makes no SDL calls. Changing the texture's state elsewhere would make this record
    // wrong.
    if (blend != entry->blend) {
        SDL_SetTextureBlendMode(entry->texture, blend);
        entry->blend = blend;
    }
    // The four bytes form one key to compare: a 255, r 255, g 128, b 0 give 0xFFFF8000.
    uint32_t mod = (uint32_t(a) << 24) | (uint32_t(r) << 16) | (uint32_t(g) << 8) | b;
    if (mod != entry->mod) {
        SDL_SetTextureColorMod(entry->texture, r, g, b);
        SDL_SetTextureAlphaMod(entry->texture, a);
        entry->mod = mod;
    }
}

// Cuts src to the image and moves dest with it, in proportion. False when
// nothing is left to draw.
bool ClipSource(SDL_Rect &src, SDL_FRect &dest, int imageWidth, int imageHeight)
{
    // Written as a negated test so that a NaN size is refused along with zero and negative ones.
    if (src.w <= 0 || src.h <= 0 || !(dest.w > 0) || !(dest.h > 0))
        return false;
    // Wide arithmetic: a caller's rectangle may lie anywhere in the int range.
    const int64_t left = src.x, top = src.y, right = left + src.w, bottom = top + src.h;
    // A source wholly inside the image leaves dest untouched, free of any rounding by the scaling
    // below.
    if (left >= 0 && top >= 0 && right <= imageWidth && bottom <= imageHeight)
        return true;
    const int64_t x0 = left < 0 ? 0 : left, y0 = top < 0 ? 0 : top;
    const int64_t x1 = right > imageWidth ? imageWidth : right, y1 = bottom > imageHeight ? imageHeight : bottom;
    if (x1 <= x0 || y1 <= y0)
        return false;
    // The scale comes from the sizes before the cut. With an image 20 wide, src x -10 and w 40,
    // dest x 100 and w 80: the scale is 2, columns 0 to 20 remain, dest becomes x 120 and w 40.
    const double sx = double(dest.w) / double(src.w), sy = double(dest.h) / double(src.h);
    dest.x = float(dest.x + double(x0 - left) * sx);
    dest.y = float(dest.y + double(y0 - top) * sy);
    dest.w = float(double(x1 - x0) * sx);
    dest.h = float(double(y1 - y0) * sy);
    src = {int(x0), int(y0), int(x1 - x0), int(y1 - y0)};
    return true;
}

// True when no edge is NaN or beyond the limit. A rectangle reaching past it is
// off the surface or magnified a thousand times past the largest image, and the
// software renderer would allocate a buffer of its whole size to draw it.
bool WithinLimit(double left, double top, double right, double bottom)
{
    // Every comparison with NaN is false, so a NaN edge fails here without a test of its own.
    return left >= -kEdgeLimit && top >= -kEdgeLimit && right <= kEdgeLimit && bottom <= kEdgeLimit;
}

bool WithinLimit(const SDL_FRect &d)
{
    // The far edges are added as doubles: in float, 16777216 + 1 rounds back to 16777216 and would
    // pass.
    return WithinLimit(d.x, d.y, double(d.x) + d.w, double(d.y) + d.h);
}

} // namespace

Color Color::FromPacked(uint32_t argb)
{
    // Alpha 0 is read as opaque, so 0x00FF0000 is solid red. A fully transparent colour therefore
    // does not survive ToPacked followed by this.
    int alpha = int((argb >> 24) & 0xFF);
    return Color(int((argb >> 16) & 0xFF), int((argb >> 8) & 0xFF), int(argb & 0xFF), alpha ? alpha : 255);
}

uint32_t Color::ToPacked() const
{
    // The masks keep an out-of-range component from spilling into its neighbour; 256 is packed as
    // 0.
    return (uint32_t(a & 0xFF) << 24) | (uint32_t(r & 0xFF) << 16) | (uint32_t(g & 0xFF) << 8) |
           uint32_t(b & 0xFF);
}

void Transform2D::LoadIdentity()
{
    m00 = 1;
    m01 = 0;
    m10 = 0;
    m11 = 1;
}

void Transform2D::RotateDeg(float degrees)
{
    // From the identity, 90 degrees gives m00 0, m01 -1, m10 1, m11 0: the image's x axis then
    // points along positive y, down the screen.
    double rad = double(degrees) / kDegreesPerRadian;
    float c = float(std::cos(rad)), s = float(std::sin(rad));
    // This = this * R: the turn acts before what the transform already holds.
    float a = m00 * c + m01 * s, b = -m00 * s + m01 * c;
    float d = m10 * c + m11 * s, e = -m10 * s + m11 * c;
    // Stored only now, since each new value is computed from two old ones.
    m00 = a;
    m01 = b;
    m10 = d;
    m11 = e;
}

// Multiplies by the scale on the right, so each factor applies to one column. Calling RotateDeg
// first and Scale after it gives the rotation-times-scale form that DrawImageTransformF takes
// apart.
void Transform2D::Scale(float sx, float sy)
{
    m00 *= sx;
    m10 *= sx;
    m01 *= sy;
    m11 *= sy;
}

Graphics::Graphics(Renderer *renderer) : mRenderer(renderer) {}

void Graphics::FillRect(int x, int y, int width, int height)
{
    if (!mRenderer || !mRenderer->Get() || width <= 0 || height <= 0)
        return;
    SDL_Renderer *r = mRenderer->Get();
    // The alpha test looks at the same low eight bits that the cast below passes to SDL. mColorize
    // plays no part in fills.
    SDL_BlendMode blend = mDrawMode == DRAWMODE_ADDITIVE ? SDL_BLENDMODE_ADD
                          : (mColor.a & 0xFF) == 255     ? SDL_BLENDMODE_NONE
                                                         : SDL_BLENDMODE_BLEND;
    SDL_SetRenderDrawBlendMode(r, blend);
    SDL_SetRenderDrawColor(r, Uint8(mColor.r), Uint8(mColor.g), Uint8(mColor.b), Uint8(mColor.a));
    SDL_Rect rect{x, y, width, height};
    SDL_RenderFillRect(r, &rect);
}

void Graphics::DrawImage(MemoryImage *image, int x, int y)
{
    if (!image)
        return;
    DrawImage(image, Rect{x, y, image->GetWidth(), image->GetHeight()},
              Rect{0, 0, image->GetWidth(), image->GetHeight()});
}

void Graphics::DrawImage(MemoryImage *image, int x, int y, const Rect &src)
{
    DrawImage(image, Rect{x, y, src.w, src.h}, src);
}

// The texture of image, set up for this draw of its part s into d (both cut to
// the image); null when nothing is to be drawn.
static TextureEntry *PrepareDraw(Renderer *renderer, MemoryImage *image, SDL_Rect &s, SDL_FRect &d,
                                 const Color &color, int drawMode, bool colorize)
{
    // ClipSource changes the caller's s and d, so callers test the limit on d only after this
    // call.
    if (!image || !renderer || !renderer->Get() || !ClipSource(s, d, image->GetWidth(), image->GetHeight()))
        return nullptr;
    TextureEntry *entry = renderer->Textures().Get(image);
    if (entry)
        PrepareTexture(entry, color, drawMode, colorize);
    return entry;
}

void Graphics::DrawImage(MemoryImage *image, const Rect &dest, const Rect &src)
{
    SDL_Rect s{src.x, src.y, src.w, src.h};
    SDL_FRect d{float(dest.x), float(dest.y), float(dest.w), float(dest.h)};
    TextureEntry *entry = PrepareDraw(mRenderer, image, s, d, mColor, mDrawMode, mColorize);
    if (!entry || !WithinLimit(d))
        return;
    // Whole-pixel rectangles go the integer way, which the software renderer copies directly.
    SDL_Rect di{int(d.x), int(d.y), int(d.w), int(d.h)};
    // The limit test above keeps the int casts in range. Cutting a scaled source can leave
    // fractions: 3 source columns over 10 pixels, cut to 2, are 6.67 wide and take the float way.
    if (float(di.x) == d.x && float(di.y) == d.y && float(di.w) == d.w && float(di.h) == d.h)
        SDL_RenderCopy(mRenderer->Get(), entry->texture, &s, &di);
    else
        SDL_RenderCopyF(mRenderer->Get(), entry->texture, &s, &d);
}

void Graphics::DrawImageRotated(MemoryImage *image, int x, int y, double radians, const Rect &src)
{
    SDL_Rect s{src.x, src.y, src.w, src.h};
    SDL_FRect d{float(x), float(y), float(src.w), float(src.h)};
    TextureEntry *entry = PrepareDraw(mRenderer, image, s, d, mColor, mDrawMode, mColorize);
    if (!entry || !WithinLimit(d))
        return;
    // With no centre given, SDL turns the image about the middle of d, which after a cut is the
    // middle of the part that is left.
    SDL_RenderCopyExF(mRenderer->Get(), entry->texture, &s, &d, radians * kDegreesPerRadian, nullptr,
                      SDL_FLIP_NONE);
}

void Graphics::DrawImageTransformF(MemoryImage *image, const Transform2D &t, float cx, float cy)
{
    if (!image || !mRenderer || !mRenderer->Get())
        return;
    // t = R(angle) * S(sx, sy): the first column is the image's x axis after the transform.
    double sx = std::hypot(double(t.m00), double(t.m10));
    if (!(sx > 0))
        return;
    // The determinant of a rotation is 1, so det is sx * sy. Turning by 90 degrees and scaling by
    // 2 and 3 gives m00 0, m01 -3, m10 2, m11 0: sx 2, det 6, sy 3, angle 90.
    double det = double(t.m00) * t.m11 - double(t.m01) * t.m10;
    double sy = det / sx;
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    // SDL gets a positive size and a flip instead. A mirrored x axis works too: Scale(-1, 1) gives
    // sx 1, sy -1 and a half turn, and a half turn with a vertical flip is a horizontal mirror.
    if (sy < 0) {
        sy = -sy;
        flip = SDL_FLIP_VERTICAL;
    }
    if (!(sy > 0))
        return;
    double angle = std::atan2(double(t.m10), double(t.m00)) * kDegreesPerRadian;
    const double w = image->GetWidth() * sx, h = image->GetHeight() * sy;
    // cx and cy are the image's centre. The test uses the rectangle before turning and comes ahead
    // of the cache, so a refused draw uploads nothing.
    if (!WithinLimit(cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2))
        return;
    TextureEntry *entry = mRenderer->Textures().Get(image);
    if (!entry)
        return;
    PrepareTexture(entry, mColor, mDrawMode, mColorize);
    SDL_FRect d{cx - float(w) / 2, cy - float(h) / 2, float(w), float(h)};
    SDL_RenderCopyExF(mRenderer->Get(), entry->texture, nullptr, &d, angle, nullptr, flip);
}

// --- Texture cache ---

TextureCache::TextureCache(SDL_Renderer *renderer) : mRenderer(renderer) {}

TextureCache::~TextureCache() { DropAll(); }

// Destroys the texture, clears the image's pointer to it, unlinks the entry and deletes it.
// Pointers to the entry held by a caller are dead afterwards.
void TextureCache::Remove(TextureEntry *entry)
{
    if (entry->texture)
        SDL_DestroyTexture(entry->texture);
    if (entry->image)
        entry->image->mTexture = nullptr;
    if (entry->prev)
        entry->prev->next = entry->next;
    else
        mFirst = entry->next;
    if (entry->next)
        entry->next->prev = entry->prev;
    --mCount;
    delete entry;
}

void TextureCache::DropAll()
{
    // Remove moves mFirst on to the next entry, which ends the loop.
    while (mFirst)
        Remove(mFirst);
}

void TextureCache::SetRenderer(SDL_Renderer *renderer)
{
    // The textures belong to the old renderer, so they go before it is replaced.
    DropAll();
    mRenderer = renderer;
}

void TextureCache::Forget(MemoryImage *image)
{
    // The entry is removed through the cache that holds it, which need not be this one; its list
    // and count are the ones to change.
    if (image->mTexture)
        image->mTexture->cache->Remove(image->mTexture);
}

// Returns the image's texture with current pixels: as it is when the version matches, refilled
// when only the version differs, newly made when this cache has none. Null without a renderer,
// without pixels or when SDL cannot create the texture.
TextureEntry *TextureCache::Get(MemoryImage *image)
{
    if (!mRenderer || !image->GetBits())
        return nullptr;
    TextureEntry *entry = image->mTexture;
    if (entry && entry->cache == this && entry->version == image->mVersion)
        return entry;
    // An image has room for one entry, so drawing it through a second cache takes its texture away
    // from the first.
    if (entry && entry->cache != this) {
        entry->cache->Remove(entry);
        entry = nullptr;
    }
    if (!entry) {
        SDL_Texture *texture = SDL_CreateTexture(mRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                                 image->GetWidth(), image->GetHeight());
        if (!texture)
            return nullptr;
        entry = new TextureEntry;
        entry->cache = this;
        entry->image = image;
        entry->texture = texture;
        entry->next = mFirst;
        if (mFirst)
            mFirst->prev = entry;
        mFirst = entry;
        ++mCount;
        image->mTexture = entry;
        // Starts the record from the texture's real blend mode, so the first comparison in
        // PrepareTexture is right.
        SDL_GetTextureBlendMode(texture, &entry->blend);
    }
    const uint32_t *bits = image->GetBits();
    SDL_UpdateTexture(entry->texture, nullptr, bits, image->GetWidth() * 4);
    size_t count = size_t(image->GetWidth()) * size_t(image->GetHeight());
    // Anding all pixels keeps the top byte at 0xFF only if every alpha is 255; a single pixel with
    // alpha 0x80 is enough to clear opaque.
    uint32_t all = 0xFF000000u;
    for (size_t i = 0; i < count; ++i)
        all &= bits[i];
    entry->opaque = (all & 0xFF000000u) == 0xFF000000u;
    entry->version = image->mVersion;
    return entry;
}

// --- Render surface ---

struct RenderSurface::Impl {
    SDL_Surface *surface = nullptr;
    SDL_Renderer *sdlRenderer = nullptr;
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<Graphics> graphics;

    // Also cleans up after a failed Create, where some members are still null. The surface goes
    // last because the software renderer draws into it.
    ~Impl()
    {
        // Textures go before the renderer that made them.
        graphics.reset();
        renderer.reset();
        if (sdlRenderer)
            SDL_DestroyRenderer(sdlRenderer);
        if (surface)
            SDL_FreeSurface(surface);
    }
};

RenderSurface::RenderSurface(std::unique_ptr<Impl> impl) : mImpl(std::move(impl)) {}

RenderSurface::~RenderSurface() = default;

std::unique_ptr<RenderSurface> RenderSurface::Create(int width, int height)
{
    if (width < 1 || height < 1 || width > MAX_IMAGE_SIDE || height > MAX_IMAGE_SIDE) {
        gLastSurfaceError = "bad surface size";
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    // This format has 32 bits per pixel but no alpha; the top byte is unused, so the reading
    // methods put 0xFF there.
    impl->surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
    if (!impl->surface) {
        gLastSurfaceError = SDL_GetError();
        return nullptr;
    }
    impl->sdlRenderer = SDL_CreateSoftwareRenderer(impl->surface);
    if (!impl->sdlRenderer) {
        gLastSurfaceError = SDL_GetError();
        return nullptr;
    }
    impl->renderer = std::make_unique<Renderer>(impl->sdlRenderer);
    impl->graphics = std::make_unique<Graphics>(impl->renderer.get());
    std::unique_ptr<RenderSurface> surface(new RenderSurface(std::move(impl)));
    surface->Clear();
    return surface;
}

int RenderSurface::GetWidth() const { return mImpl->surface->w; }

int RenderSurface::GetHeight() const { return mImpl->surface->h; }

Graphics &RenderSurface::GetGraphics() { return *mImpl->graphics; }

Renderer &RenderSurface::GetRenderer() { return *mImpl->renderer; }

void RenderSurface::Clear(uint32_t rgb)
{
    SDL_Renderer *r = mImpl->sdlRenderer;
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, Uint8(rgb >> 16), Uint8(rgb >> 8), Uint8(rgb), 255);
    SDL_RenderClear(r);
}

uint32_t RenderSurface::GetPixel(int x, int y)
{
    SDL_Surface *s = mImpl->surface;
    // Outside the surface the result is 0, which no pixel inside can give because those carry
    // alpha 255.
    if (x < 0 || y < 0 || x >= s->w || y >= s->h)
        return 0;
    // SDL may hold draws back in a queue; without the flush the memory could still show an older
    // picture.
    SDL_RenderFlush(mImpl->sdlRenderer);
    const uint8_t *row = static_cast<const uint8_t *>(s->pixels) + size_t(y) * size_t(s->pitch);
    return 0xFF000000u | (reinterpret_cast<const uint32_t *>(row)[x] & 0xFFFFFFu);
}

std::unique_ptr<MemoryImage> RenderSurface::ReadFrame()
{
    SDL_Surface *s = mImpl->surface;
    auto image = MemoryImage::Create(s->w, s->h);
    if (!image)
        return nullptr;
    SDL_RenderFlush(mImpl->sdlRenderer);
    uint32_t *out = image->GetBits();
    for (int y = 0; y < s->h; ++y) {
        // Rows are found by pitch, in bytes, since a row may be longer than its pixels. The image
        // is filled without gaps.
        const uint32_t *row =
            reinterpret_cast<const uint32_t *>(static_cast<const uint8_t *>(s->pixels) + size_t(y) * size_t(s->pitch));
        for (int x = 0; x < s->w; ++x)
            *out++ = 0xFF000000u | (row[x] & 0xFFFFFFu);
    }
    return image;
}

bool RenderSurface::WritePng(const char *path)
{
    auto frame = ReadFrame();
    return frame && WritePngFile(*frame, path);
}

void RenderSurface::DropTextures()
{
    // Queued draws are carried out while the textures they use still exist. Later draws upload
    // their images again.
    SDL_RenderFlush(mImpl->sdlRenderer);
    mImpl->renderer->Textures().DropAll();
}

int RenderSurface::TextureCount() { return mImpl->renderer->Textures().Count(); }

// The pointer leads into the shared string, so copy the text if it must outlast the next failed
// Create.
const char *RenderSurface::LastError() { return gLastSurfaceError.c_str(); }

// --- Window ---

void GetWindowClientSize(WindowHandle window, int &width, int &height)
{
    // Both sizes stay 0 for a null window.
    width = height = 0;
    if (window)
        SDL_GetWindowSizeInPixels(FromWindowHandle(window), &width, &height);
}

} // namespace fw
