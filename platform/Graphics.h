// The drawing context of a frame: colour, blending, colourising, rectangles and
// the image drawing variants, over a renderer of the platform. Also a render
// target in memory, so frames can be drawn and checked with no display.
#pragma once
#include <cstdint>
#include <memory>

#include "platform/Image.h"

namespace fw {

class Renderer;

// A colour with components 0..255.
struct Color {
    int r = 255;
    int g = 255;
    int b = 255;
    int a = 255;

    Color() = default;
    Color(int red, int green, int blue, int alpha = 255) : r(red), g(green), b(blue), a(alpha) {}

    // From 0xAARRGGBB; an alpha byte of 0 counts as 255, fully opaque.
    static Color FromPacked(uint32_t argb);

    // 0xAARRGGBB with the components as they are.
    uint32_t ToPacked() const;
};

// An integer rectangle: top-left corner and size in pixels.
struct Rect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
};

// A 2-D linear transform about the point an image is drawn at. Each operation
// acts in the image's own axes, before those already in the transform: identity,
// RotateDeg, Scale gives "scale the image along its axes, then turn it".
class Transform2D {
public:
    // The identity.
    Transform2D() = default;

    void LoadIdentity();

    // Turns by degrees, clockwise on the screen (y grows downward).
    void RotateDeg(float degrees);

    // Scales along the image's axes by sx, sy.
    void Scale(float sx, float sy);

    // The matrix [m00 m01; m10 m11] applied to column vectors (x, y).
    float m00 = 1, m01 = 0, m10 = 0, m11 = 1;
};

// The drawing context. Coordinates are logical pixels of the render target;
// images are uploaded to textures on first draw. Drawing with a null image or
// without a renderer does nothing.
class Graphics {
public:
    // Blending modes of SetDrawMode.
    static constexpr int DRAWMODE_NORMAL = 0;
    static constexpr int DRAWMODE_ADDITIVE = 1;

    // Draws on renderer (not owned; may be null, then nothing is drawn).
    explicit Graphics(Renderer *renderer);

    Renderer *GetRenderer() const { return mRenderer; }
    void SetRenderer(Renderer *renderer) { mRenderer = renderer; }

    // The colour of FillRect, and the colour images are multiplied by while
    // colourising is on.
    void SetColor(const Color &color) { mColor = color; }
    const Color &GetColor() const { return mColor; }

    // DRAWMODE_NORMAL (alpha blending) or DRAWMODE_ADDITIVE; other values count as normal.
    void SetDrawMode(int mode) { mDrawMode = mode; }
    int GetDrawMode() const { return mDrawMode; }

    // On: images are multiplied by the colour, its alpha included.
    void SetColorizeImages(bool on) { mColorize = on; }
    bool GetColorizeImages() const { return mColorize; }

    // Fills the rectangle with the colour, blended by the draw mode.
    void FillRect(int x, int y, int width, int height);

    // The whole image with its top-left corner at (x, y).
    void DrawImage(MemoryImage *image, int x, int y);

    // The part src (image pixels) with its top-left corner at (x, y).
    void DrawImage(MemoryImage *image, int x, int y, const Rect &src);

    // The part src stretched into dest.
    void DrawImage(MemoryImage *image, const Rect &dest, const Rect &src);

    // The part src with its top-left corner at (x, y), turned by radians
    // (clockwise on the screen) about the centre of the drawn part.
    void DrawImageRotated(MemoryImage *image, int x, int y, double radians, const Rect &src);

    // The whole image through transform, with its centre at (cx, cy). A shear
    // cannot be drawn: the transform is taken as a scale along the image's axes
    // followed by a turn.
    void DrawImageTransformF(MemoryImage *image, const Transform2D &transform, float cx, float cy);

private:
    Renderer *mRenderer;
    Color mColor;
    int mDrawMode = DRAWMODE_NORMAL;
    bool mColorize = false;
};

// A frame drawn in memory by the software renderer, with no window. Pixels read
// back are opaque 0xFFRRGGBB.
class RenderSurface {
public:
    // A surface of width x height pixels cleared to opaque black; null when the
    // renderer cannot be made (LastError() says why).
    static std::unique_ptr<RenderSurface> Create(int width = 800, int height = 600);
    ~RenderSurface();
    RenderSurface(const RenderSurface &) = delete;
    RenderSurface &operator=(const RenderSurface &) = delete;

    int GetWidth() const;
    int GetHeight() const;

    // The drawing context of this surface.
    Graphics &GetGraphics();
    Renderer &GetRenderer();

    // Fills the whole surface with a colour (alpha ignored).
    void Clear(uint32_t rgb = 0xFF000000);

    // The pixel at (x, y) as 0xFFRRGGBB; 0 outside the surface.
    uint32_t GetPixel(int x, int y);

    // A copy of the frame.
    std::unique_ptr<MemoryImage> ReadFrame();

    // Writes the frame as a PNG file; false when it cannot.
    bool WritePng(const char *path);

    // Destroys every texture made for this surface, as a renderer switch does;
    // images are uploaded again at their next draw.
    void DropTextures();

    // The number of textures held for images drawn here.
    int TextureCount();

    // Why the last Create failed.
    static const char *LastError();

private:
    struct Impl;
    explicit RenderSurface(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> mImpl;
};

} // namespace fw
