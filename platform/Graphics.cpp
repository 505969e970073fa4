#include "platform/Graphics.h"

#include "platform/Renderer.h"

namespace fw {

Color Color::FromPacked(uint32_t argb)
{
    int alpha = int((argb >> 24) & 0xFF);
    return Color(int((argb >> 16) & 0xFF), int((argb >> 8) & 0xFF), int(argb & 0xFF), alpha ? alpha : 255);
}

uint32_t Color::ToPacked() const
{
    return (uint32_t(a & 0xFF) << 24) | (uint32_t(r & 0xFF) << 16) | (uint32_t(g & 0xFF) << 8) | uint32_t(b & 0xFF);
}

void Transform2D::LoadIdentity() { m00 = 1, m01 = 0, m10 = 0, m11 = 1; }
void Transform2D::RotateDeg(float) {}
void Transform2D::Scale(float, float) {}

Graphics::Graphics(Renderer *renderer) : mRenderer(renderer) {}
void Graphics::FillRect(int, int, int, int) {}
void Graphics::DrawImage(MemoryImage *, int, int) {}
void Graphics::DrawImage(MemoryImage *, int, int, const Rect &) {}
void Graphics::DrawImage(MemoryImage *, const Rect &, const Rect &) {}
void Graphics::DrawImageRotated(MemoryImage *, int, int, double, const Rect &) {}
void Graphics::DrawImageTransformF(MemoryImage *, const Transform2D &, float, float) {}

struct RenderSurface::Impl {
    int width = 0, height = 0;
};
RenderSurface::RenderSurface(std::unique_ptr<Impl> impl) : mImpl(std::move(impl)) {}
RenderSurface::~RenderSurface() = default;
std::unique_ptr<RenderSurface> RenderSurface::Create(int, int) { return nullptr; }
int RenderSurface::GetWidth() const { return mImpl->width; }
int RenderSurface::GetHeight() const { return mImpl->height; }
Graphics &RenderSurface::GetGraphics() { static Graphics g(nullptr); return g; }
Renderer &RenderSurface::GetRenderer() { static Renderer r(nullptr); return r; }
void RenderSurface::Clear(uint32_t) {}
uint32_t RenderSurface::GetPixel(int, int) { return 0; }
std::unique_ptr<MemoryImage> RenderSurface::ReadFrame() { return nullptr; }
bool RenderSurface::WritePng(const char *) { return false; }
const char *RenderSurface::LastError() { return ""; }

TextureCache::TextureCache(SDL_Renderer *renderer) : mRenderer(renderer) {}
TextureCache::~TextureCache() {}
TextureEntry *TextureCache::Get(MemoryImage *) { return nullptr; }
void TextureCache::DropAll() {}
void TextureCache::SetRenderer(SDL_Renderer *renderer) { mRenderer = renderer; }
void TextureCache::Forget(MemoryImage *) {}
void TextureCache::Remove(TextureEntry *) {}

void GetWindowClientSize(WindowHandle, int &width, int &height) { width = height = 0; }

} // namespace fw
