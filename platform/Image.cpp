#include "platform/Image.h"

#include "platform/Renderer.h"

#include <new>

namespace fw {

MemoryImage::MemoryImage() = default;

MemoryImage::~MemoryImage() { TextureCache::Forget(this); }

std::unique_ptr<MemoryImage> MemoryImage::Create(int width, int height)
{
    if (width < 1 || height < 1 || width > MAX_IMAGE_SIDE || height > MAX_IMAGE_SIDE ||
        int64_t(width) * height > MAX_IMAGE_PIXELS)
        return nullptr;
    std::unique_ptr<MemoryImage> image(new (std::nothrow) MemoryImage);
    if (!image)
        return nullptr;
    size_t count = size_t(width) * size_t(height);
    image->mBits.reset(new (std::nothrow) uint32_t[count]());
    if (!image->mBits)
        return nullptr;
    image->mWidth = width;
    image->mHeight = height;
    return image;
}

uint32_t MemoryImage::GetPixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= mWidth || y >= mHeight)
        return 0;
    return mBits[size_t(y) * size_t(mWidth) + size_t(x)];
}

std::unique_ptr<MemoryImage> LoadImageFile(const char *) { return nullptr; }

std::unique_ptr<MemoryImage> DecodeImage(const void *, size_t, const char *) { return nullptr; }

bool WritePngFile(const MemoryImage &, const char *) { return false; }

} // namespace fw
