// Images kept on the CPU as 32-bit ARGB pixels, the decoders that fill them from
// files, and the PNG writer for saved frames.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace fw {

// Largest width or height accepted from a file or a caller.
constexpr int MAX_IMAGE_SIDE = 16384;
// Largest pixel count accepted (256 MB of pixels), so a forged header cannot
// make a loader allocate without bound.
constexpr int64_t MAX_IMAGE_PIXELS = int64_t(1) << 26;
// Largest image file read: beyond any file of MAX_IMAGE_PIXELS, even one of
// 16-bit channels stored uncompressed, so a huge file is never read into memory.
constexpr int64_t MAX_IMAGE_FILE_BYTES = int64_t(1) << 30;

class TextureCache;
struct TextureEntry;

// A width x height array of 0xAARRGGBB pixels, row-major, alpha in the top byte
// (255 opaque). Drawing uploads it to a texture on first use; after writing to
// the pixels call BitsChanged so the next draw uploads them again.
// An image that has been drawn must be destroyed on the drawing thread.
class MemoryImage {
public:
    // An image of 0 x 0 pixels.
    MemoryImage();
    ~MemoryImage();
    MemoryImage(const MemoryImage &) = delete;
    MemoryImage &operator=(const MemoryImage &) = delete;

    // A new image of transparent black pixels; null when a side is below 1, the
    // size exceeds MAX_IMAGE_SIDE / MAX_IMAGE_PIXELS or memory is short. With
    // clear false the pixels are left undefined, for a caller that writes them all.
    static std::unique_ptr<MemoryImage> Create(int width, int height, bool clear = true);

    int GetWidth() const { return mWidth; }
    int GetHeight() const { return mHeight; }

    // The pixel array, GetWidth() * GetHeight() values; null for a 0 x 0 image.
    uint32_t *GetBits() { return mBits.get(); }
    const uint32_t *GetBits() const { return mBits.get(); }

    // Pixel (x, y), or 0 outside the image.
    uint32_t GetPixel(int x, int y) const;

    // Says the pixels were written: the texture is uploaded again at the next draw.
    void BitsChanged() { ++mVersion; }

    // Counts writes announced with BitsChanged.
    uint32_t GetVersion() const { return mVersion; }

private:
    friend class TextureCache;

    int mWidth = 0;
    int mHeight = 0;
    std::unique_ptr<uint32_t[]> mBits;
    uint32_t mVersion = 0;
    // The texture this image was last uploaded to, owned by its cache.
    TextureEntry *mTexture = nullptr;
};

// Loads an image file; the decoder is chosen by the extension, ignoring letter
// case: .png (libpng), .jpg/.jpeg (libjpeg), .tga (uncompressed or RLE, 24 or 32
// bit), .bmp. The path may use backslashes (see OpenFile). Returns null for a
// missing file, another extension, a truncated or corrupt file, a file of more
// than MAX_IMAGE_FILE_BYTES, or a size beyond MAX_IMAGE_SIDE / MAX_IMAGE_PIXELS;
// never a partly decoded image.
std::unique_ptr<MemoryImage> LoadImageFile(const char *path);

// Decodes image bytes held in memory, the decoder chosen by extension (".png"...).
std::unique_ptr<MemoryImage> DecodeImage(const void *data, size_t size, const char *extension);

// What the last image decoded on the calling thread warned about, when it
// decoded in full all the same (a JPEG with stray bytes after its data); ""
// otherwise. Each decode, and each LoadImageFile, replaces it.
const std::string &ImageWarning();

// Writes the image as an 8-bit RGBA PNG file. Returns false when it cannot.
bool WritePngFile(const MemoryImage &image, const char *path);

} // namespace fw
