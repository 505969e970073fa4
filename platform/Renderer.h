// The SDL side of drawing, for platform code only: a renderer with the cache of
// textures uploaded from MemoryImages. The application shell wraps its window's
// renderer in one of these and draws through a Graphics on it.
#pragma once
#include <SDL.h>
#include <cstdint>

#include "platform/Image.h"
#include "platform/Window.h"

namespace fw {

// One image's texture, linked both to the image and to its cache.
struct TextureEntry {
    TextureCache *cache = nullptr;
    MemoryImage *image = nullptr;
    SDL_Texture *texture = nullptr;
    uint32_t version = 0;
    // Every pixel has alpha 255, so normal blending can copy instead of blend.
    bool opaque = false;
    // The blending and modulation last set on the texture.
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    uint32_t mod = 0xFFFFFFFFu;
    TextureEntry *prev = nullptr;
    TextureEntry *next = nullptr;
};

// The textures made on one SDL renderer. An image has at most one texture; drawn
// through another cache it moves there. Main (drawing) thread only.
class TextureCache {
public:
    explicit TextureCache(SDL_Renderer *renderer);
    ~TextureCache();
    TextureCache(const TextureCache &) = delete;
    TextureCache &operator=(const TextureCache &) = delete;

    // The image's texture, uploaded when it has none here or its pixels changed;
    // null when it cannot be made.
    TextureEntry *Get(MemoryImage *image);

    // Destroys every texture (call before the renderer goes); images are uploaded
    // again at their next draw.
    void DropAll();

    // Drops all textures and draws on another renderer from now on.
    void SetRenderer(SDL_Renderer *renderer);

    // The number of textures held.
    int Count() const { return mCount; }

    // Called by a dying image: its texture goes with it.
    static void Forget(MemoryImage *image);

private:
    void Remove(TextureEntry *entry);

    SDL_Renderer *mRenderer;
    TextureEntry *mFirst = nullptr;
    int mCount = 0;
};

// An SDL renderer (not owned) and its texture cache. Destroy it, or Reset it,
// before the SDL renderer: its textures must go first.
class Renderer {
public:
    explicit Renderer(SDL_Renderer *renderer) : mRenderer(renderer), mTextures(renderer) {}

    SDL_Renderer *Get() const { return mRenderer; }
    TextureCache &Textures() { return mTextures; }

    // Drops every texture and draws on renderer from now on (after the renderer
    // was recreated, for example when acceleration was switched). Call it while
    // the old renderer still exists.
    void Reset(SDL_Renderer *renderer)
    {
        mTextures.SetRenderer(renderer);
        mRenderer = renderer;
    }

private:
    SDL_Renderer *mRenderer;
    TextureCache mTextures;
};

// The handle of an SDL window, and back.
inline WindowHandle ToWindowHandle(SDL_Window *window) { return reinterpret_cast<WindowHandle>(window); }
inline SDL_Window *FromWindowHandle(WindowHandle window) { return reinterpret_cast<SDL_Window *>(window); }

} // namespace fw
