#include "engine/SpriteManager.h"

CSpriteManager gSpriteManager;

CSpriteManager::CSpriteManager()
    : symbolImage(nullptr), symbolImageName(), symbolList(), symbolWidths(), widthsLoaded(0),
      menuTextFlag(0), effectTextFlag(0), graphics(nullptr), brightness(0.5f), window(nullptr),
      textureNames(), textureCount(0), nextFile(0)
{
}

// The images still held at exit go with the table.
CSpriteManager::~CSpriteManager() = default;

void CSpriteManager::SetRenderTarget(fw::WindowHandle w, fw::Graphics *g)
{
    window = w;
    graphics = g;
}

ScreenRect CSpriteManager::GetScreenRect() const { return {800, 600, 0, 0}; }
void CSpriteManager::GetImageSize(const fw::MemoryImage *, int &width, int &height) const { width = height = 0; }
uint32_t CSpriteManager::GetPixel(const fw::MemoryImage *, int, int) const { return 0; }
void CSpriteManager::LoadImage(const char *, const char *) {}
fw::MemoryImage *CSpriteManager::GetTexture(const char *) { return nullptr; }
int CSpriteManager::CountImageFiles(const char *) const { return 0; }
bool CSpriteManager::LoadNextTexture(const char *, int) { return false; }
int CSpriteManager::DeleteAllTextures() { return 0; }
bool CSpriteManager::LoadImageBegin(const char *, const char *, std::string &) { return false; }
std::unique_ptr<fw::MemoryImage> CSpriteManager::LoadImageDecode(const std::string &) { return nullptr; }
void CSpriteManager::LoadImageEnd(const std::string &, std::unique_ptr<fw::MemoryImage>) {}
bool CSpriteManager::TakeNextImageFile(const char *, int, std::string &) { return false; }
const char *CSpriteManager::GetTextureName(unsigned) const { return ""; }
int CSpriteManager::DrawSprite(fw::MemoryImage *, float, float, float, float, float, float, float, float, int, int,
                               float)
{
    return E_FAIL;
}
void CSpriteManager::DrawProgressBar(fw::MemoryImage *, fw::MemoryImage *, float, float, float, float, int, int) {}
