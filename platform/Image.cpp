#include "platform/Image.h"

#include "platform/Files.h"
#include "platform/Renderer.h"

#include <SDL.h>
#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <jpeglib.h>
#include <jerror.h>
#include <new>
#include <png.h>
#include <string>
#include <strings.h>

namespace fw {

namespace {

// What the last image decoded on this thread warned about.
thread_local std::string gImageWarning;

bool SizeAllowed(int64_t width, int64_t height)
{
    return width >= 1 && height >= 1 && width <= MAX_IMAGE_SIDE && height <= MAX_IMAGE_SIDE &&
           width * height <= MAX_IMAGE_PIXELS;
}

// --- PNG ---

// The bytes being decoded and how far the decoder has read.
struct PngSource {
    const uint8_t *data;
    size_t size;
    size_t pos;
};

void PngRead(png_structp png, png_bytep out, size_t count)
{
    PngSource *source = static_cast<PngSource *>(png_get_io_ptr(png));
    if (count > source->size - source->pos)
        png_error(png, "file cut short");
    memcpy(out, source->data + source->pos, count);
    source->pos += count;
}

void PngError(png_structp png, png_const_charp) { png_longjmp(png, 1); }

void PngWarning(png_structp, png_const_charp) {}

// Reads the header and sets the transforms to 8-bit BGRA (ARGB words); false on
// a bad file. No C++ object lives in this frame, which a decoder error leaves by longjmp.
bool PngReadHeader(png_structp png, png_infop info, PngSource *source, png_uint_32 *width, png_uint_32 *height,
                   int *passes)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_read_fn(png, source, PngRead);
    png_read_info(png, info);
    // Samples are taken as they are stored: no gamma correction, whatever the file's depth.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    png_set_bgr(png);
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
#else
    png_set_swap_alpha(png);
    png_set_filler(png, 0xFF, PNG_FILLER_BEFORE);
#endif
    *passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    *width = png_get_image_width(png, info);
    *height = png_get_image_height(png, info);
    return png_get_rowbytes(png, info) == size_t(*width) * 4;
}

// Decodes every row into bits (width * height pixels) and reads to the end of the file.
bool PngReadPixels(png_structp png, png_infop info, uint32_t *bits, png_uint_32 width, png_uint_32 height, int passes)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    for (int pass = 0; pass < passes; ++pass)
        for (png_uint_32 y = 0; y < height; ++y)
            png_read_row(png, reinterpret_cast<png_bytep>(bits + size_t(y) * width), nullptr);
    png_read_end(png, info);
    return true;
}

// Largest chunk libpng reads into memory (the pixel data is read in pieces):
// a length beyond it refuses the file before anything is allocated for it.
constexpr png_alloc_size_t kPngChunkMax = 8u << 20;
// Most ancillary chunks libpng keeps.
constexpr png_uint_32 kPngChunkCacheMax = 128;
// Chunks of texts, colour profiles and metadata, none of which is drawn:
// skipped unread, so none is inflated or kept.
const png_byte kPngSkippedChunks[] = {'t', 'E', 'X', 't', '\0', 'z', 'T', 'X', 't', '\0', 'i', 'T', 'X', 't', '\0',
                                      'i', 'C', 'C', 'P', '\0', 's', 'P', 'L', 'T', '\0', 'e', 'X', 'I', 'f', '\0'};

std::unique_ptr<MemoryImage> DecodePng(const uint8_t *data, size_t size)
{
    if (size < 8 || png_sig_cmp(data, 0, 8) != 0)
        return nullptr;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, PngError, PngWarning);
    if (!png)
        return nullptr;
    // A file costs its pixels and a few megabytes, whatever its chunks declare.
    png_set_user_limits(png, MAX_IMAGE_SIDE, MAX_IMAGE_SIDE);
    png_set_chunk_malloc_max(png, kPngChunkMax);
    png_set_chunk_cache_max(png, kPngChunkCacheMax);
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, kPngSkippedChunks, int(sizeof kPngSkippedChunks / 5));
    png_infop info = png_create_info_struct(png);
    PngSource source{data, size, 0};
    png_uint_32 width = 0, height = 0;
    int passes = 1;
    std::unique_ptr<MemoryImage> image;
    if (info && PngReadHeader(png, info, &source, &width, &height, &passes) && SizeAllowed(width, height)) {
        image = MemoryImage::Create(int(width), int(height), passes > 1);
        if (image && !PngReadPixels(png, info, image->GetBits(), width, height, passes))
            image.reset();
    }
    png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    return image;
}

// --- JPEG ---

// Memory the decoder may take beside the pixels: a multi-scan file keeps a
// table of every block, which a small file can make far larger than its pixels.
constexpr long kJpegWorkMax = 48l << 20;
// Most scans a file may have: each goes over every block, so thousands of
// tiny ones would take minutes. Encoders write a dozen or so.
constexpr int kJpegMaxScans = 100;

struct JpegError {
    jpeg_error_mgr mgr;
    jmp_buf jump;
    // Set once every scanline is in: from then on nothing refuses the image.
    bool scanlinesDone;
    // The first warning that did not refuse the image, or "".
    char warning[JMSG_LENGTH_MAX];
};

void JpegKeepWarning(j_common_ptr info)
{
    JpegError *error = reinterpret_cast<JpegError *>(info->err);
    if (!error->warning[0])
        (*info->err->format_message)(info, error->warning);
}

void JpegErrorExit(j_common_ptr info)
{
    JpegError *error = reinterpret_cast<JpegError *>(info->err);
    if (error->scanlinesDone)
        JpegKeepWarning(info);
    longjmp(error->jump, 1);
}

// A warning means damaged or cut data, and the image is refused rather than
// shown partly grey, unless every scanline is in already or the warning is
// of stray bytes before the end marker, after all of the image's data.
void JpegMessage(j_common_ptr info, int level)
{
    if (level >= 0)
        return;
    JpegError *error = reinterpret_cast<JpegError *>(info->err);
    bool beforeEnd = info->err->msg_code == JWRN_EXTRANEOUS_DATA && info->err->msg_parm.i[1] == 0xD9;
    if (!error->scanlinesDone && !beforeEnd)
        longjmp(error->jump, 1);
    JpegKeepWarning(info);
}

void JpegSilent(j_common_ptr) {}

void JpegProgress(j_common_ptr info)
{
    if (info->is_decompressor &&
        reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > kJpegMaxScans)
        longjmp(reinterpret_cast<JpegError *>(info->err)->jump, 1);
}

// Reads the header; false on a bad file. No C++ object lives in this frame.
bool JpegReadHeader(jpeg_decompress_struct *info, JpegError *error, const uint8_t *data, size_t size)
{
    if (setjmp(error->jump))
        return false;
    jpeg_mem_src(info, data, static_cast<unsigned long>(size));
    if (jpeg_read_header(info, TRUE) != JPEG_HEADER_OK)
        return false;
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    info->out_color_space = JCS_EXT_BGRA;
#else
    info->out_color_space = JCS_EXT_ARGB;
#endif
    return true;
}

// Decodes every scanline into bits (width * height pixels); false on a bad
// file. Once every scanline is in, the image stands whatever the end of the file holds.
bool JpegReadPixels(jpeg_decompress_struct *info, JpegError *error, uint32_t *bits)
{
    if (setjmp(error->jump))
        return error->scanlinesDone;
    jpeg_start_decompress(info);
    if (info->output_components != 4)
        return false;
    while (info->output_scanline < info->output_height) {
        JSAMPROW row = reinterpret_cast<JSAMPROW>(bits + size_t(info->output_scanline) * info->output_width);
        if (jpeg_read_scanlines(info, &row, 1) != 1)
            return false;
    }
    error->scanlinesDone = true;
    jpeg_finish_decompress(info);
    return true;
}

std::unique_ptr<MemoryImage> DecodeJpeg(const uint8_t *data, size_t size)
{
    jpeg_decompress_struct info;
    JpegError error;
    info.err = jpeg_std_error(&error.mgr);
    error.mgr.error_exit = JpegErrorExit;
    error.mgr.emit_message = JpegMessage;
    error.mgr.output_message = JpegSilent;
    error.scanlinesDone = false;
    error.warning[0] = '\0';
    jpeg_progress_mgr progress{};
    progress.progress_monitor = JpegProgress;
    jpeg_create_decompress(&info);
    info.mem->max_memory_to_use = kJpegWorkMax;
    info.progress = &progress;
    std::unique_ptr<MemoryImage> image;
    if (JpegReadHeader(&info, &error, data, size) && SizeAllowed(info.image_width, info.image_height)) {
        image = MemoryImage::Create(int(info.image_width), int(info.image_height), false);
        if (image && !JpegReadPixels(&info, &error, image->GetBits()))
            image.reset();
    }
    jpeg_destroy_decompress(&info);
    if (image && error.warning[0])
        gImageWarning = error.warning;
    return image;
}

// --- TGA ---

// Reads pixels of bytesPerPixel (3 or 4, BGR(A)) as 0xAARRGGBB.
inline uint32_t TgaPixel(const uint8_t *p, int bytesPerPixel)
{
    uint32_t a = bytesPerPixel == 4 ? p[3] : 255;
    return (a << 24) | (uint32_t(p[2]) << 16) | (uint32_t(p[1]) << 8) | p[0];
}

std::unique_ptr<MemoryImage> DecodeTga(const uint8_t *data, size_t size)
{
    if (size < 18)
        return nullptr;
    int idLength = data[0], colorMapType = data[1], imageType = data[2];
    int mapLength = data[5] | (data[6] << 8), mapEntryBits = data[7];
    int width = data[12] | (data[13] << 8), height = data[14] | (data[15] << 8);
    int depth = data[16], descriptor = data[17];
    bool rle = imageType == 10;
    if ((imageType != 2 && !rle) || colorMapType > 1 || (depth != 24 && depth != 32) || !SizeAllowed(width, height))
        return nullptr;
    size_t pos = 18 + size_t(idLength);
    // A colour map beside true-colour pixels is unused: skip it.
    if (colorMapType == 1)
        pos += size_t(mapLength) * size_t((mapEntryBits + 7) / 8);
    if (pos > size)
        return nullptr;
    const int bpp = depth / 8;
    const size_t count = size_t(width) * size_t(height);
    // The packets are followed once before the image is made, so a file that
    // ends before its last pixel costs nothing.
    if (rle) {
        size_t at = pos, i = 0;
        while (i < count) {
            if (at >= size)
                return nullptr;
            const int header = data[at++];
            const size_t run = size_t(header & 0x7F) + 1, bytes = header & 0x80 ? size_t(bpp) : run * size_t(bpp);
            if (run > count - i || size - at < bytes)
                return nullptr;
            at += bytes;
            i += run;
        }
    }
    auto image = MemoryImage::Create(width, height, false);
    if (!image)
        return nullptr;
    // Pixels in file order first; the rows are put in place afterwards.
    uint32_t *bits = image->GetBits();
    if (!rle) {
        if (size - pos < count * size_t(bpp))
            return nullptr;
        for (size_t i = 0; i < count; ++i, pos += size_t(bpp))
            bits[i] = TgaPixel(data + pos, bpp);
    } else {
        size_t i = 0;
        while (i < count) {
            if (pos >= size)
                return nullptr;
            int header = data[pos++];
            size_t run = size_t(header & 0x7F) + 1;
            if (run > count - i)
                return nullptr;
            if (header & 0x80) {
                if (size - pos < size_t(bpp))
                    return nullptr;
                uint32_t pixel = TgaPixel(data + pos, bpp);
                pos += size_t(bpp);
                for (size_t k = 0; k < run; ++k)
                    bits[i++] = pixel;
            } else {
                if (size - pos < run * size_t(bpp))
                    return nullptr;
                for (size_t k = 0; k < run; ++k, pos += size_t(bpp))
                    bits[i++] = TgaPixel(data + pos, bpp);
            }
        }
    }
    // A 32-bit file that declares no alpha bits and holds only zero alpha is opaque.
    if (bpp == 4 && (descriptor & 0x0F) == 0) {
        uint32_t any = 0;
        for (size_t i = 0; i < count; ++i)
            any |= bits[i];
        if ((any >> 24) == 0)
            for (size_t i = 0; i < count; ++i)
                bits[i] |= 0xFF000000u;
    }
    // Bit 5 set: rows run top to bottom; bit 4 set: pixels run right to left.
    if (!(descriptor & 0x20))
        for (int y = 0; y < height / 2; ++y)
            std::swap_ranges(bits + size_t(y) * size_t(width), bits + size_t(y + 1) * size_t(width),
                             bits + size_t(height - 1 - y) * size_t(width));
    if (descriptor & 0x10)
        for (int y = 0; y < height; ++y)
            std::reverse(bits + size_t(y) * size_t(width), bits + size_t(y + 1) * size_t(width));
    return image;
}

// --- BMP ---

uint32_t Le32(const uint8_t *p)
{
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

// Follows the run-length codes of a bitmap from offset, as SDL reads them,
// handing each pixel to put(spot, index). Spots count on a grid of rows of
// pitch bytes, the top row first, from where the codes start: the bottom row.
// A code that runs past a row goes on into the next one of the grid. False
// when the codes end before their end mark.
template <typename Put>
bool FollowBmpRunLength(const uint8_t *data, size_t size, size_t pos, int64_t pitch, int64_t rows, bool rle8, Put put)
{
    int64_t row = (rows - 1) * pitch, column = 0;
    for (;;) {
        if (pos >= size)
            return false;
        const int count = data[pos++];
        if (count) {
            if (pos >= size)
                return false;
            const uint8_t pixel = data[pos++];
            for (int k = 0; k < count; ++k)
                put(row + column++, rle8 ? pixel : (k % 2 ? pixel & 0x0F : pixel >> 4));
            continue;
        }
        if (pos >= size)
            return false;
        const int code = data[pos++];
        if (code == 0) {
            column = 0;
            row -= pitch;
        } else if (code == 1) {
            return true;
        } else if (code == 2) {
            if (size - pos < 2)
                return false;
            column += data[pos];
            row -= int64_t(data[pos + 1]) * pitch;
            pos += 2;
        } else {
            // Absolute: code pixels, in bytes padded to an even count.
            const size_t bytes = rle8 ? size_t(code) : size_t(code + 1) / 2;
            if (size - pos < bytes)
                return false;
            for (int k = 0; k < code; ++k) {
                const uint8_t byte = data[pos + size_t(rle8 ? k : k / 2)];
                put(row + column++, rle8 ? byte : (k % 2 ? byte & 0x0F : byte >> 4));
            }
            pos += bytes;
            if (bytes % 2 && pos++ >= size)
                return false;
        }
    }
}

// A run-length bitmap (8 bits, or 4 with nibbles) decoded straight into the
// image as SDL's reader and conversion would make it, without the surface of a
// byte per pixel SDL makes first (a quarter of the image again). What falls
// outside the grid or in a row's padding is dropped; pixels no code sets take
// colour 0. The codes are followed once before the image is made, so a file
// that ends before its end mark costs nothing.
std::unique_ptr<MemoryImage> DecodeBmpRunLength(const uint8_t *data, size_t size, int width, int height, bool rle8)
{
    const uint32_t headerSize = Le32(data + 14), offset = Le32(data + 10);
    uint32_t colours = Le32(data + 46);
    if (colours == 0 || colours > 256)
        colours = 256;
    // colours entries of 4 bytes after the header; bytes past the end of the
    // file are white, and an index past the colours the file gives is nothing at all.
    uint32_t palette[256];
    for (uint32_t i = 0; i < 256; ++i) {
        uint8_t bgr[3] = {0xFF, 0xFF, 0xFF};
        for (int k = 0; k < 3; ++k) {
            const uint64_t at = 14 + uint64_t(headerSize) + 4 * uint64_t(i) + uint64_t(k);
            if (at < size)
                bgr[k] = data[at];
        }
        palette[i] = i < colours ? 0xFF000000u | (uint32_t(bgr[2]) << 16) | (uint32_t(bgr[1]) << 8) | bgr[0] : 0;
    }
    const int64_t pitch = (int64_t(width) + 3) / 4 * 4, gridEnd = pitch * height;
    if (!FollowBmpRunLength(data, size, offset, pitch, height, rle8, [](int64_t, uint8_t) {}))
        return nullptr;
    auto image = MemoryImage::Create(width, height, false);
    if (!image)
        return nullptr;
    uint32_t *bits = image->GetBits();
    std::fill(bits, bits + size_t(width) * size_t(height), palette[0]);
    FollowBmpRunLength(data, size, offset, pitch, height, rle8, [&](int64_t spot, uint8_t index) {
        if (spot >= 0 && spot < gridEnd && spot % pitch < width)
            bits[size_t(spot / pitch) * size_t(width) + size_t(spot % pitch)] = palette[index];
    });
    return image;
}

std::unique_ptr<MemoryImage> DecodeBmp(const uint8_t *data, size_t size)
{
    // The size is checked before SDL allocates anything for it.
    if (size < 26 || data[0] != 'B' || data[1] != 'M')
        return nullptr;
    uint32_t headerSize = uint32_t(data[14]) | (uint32_t(data[15]) << 8) | (uint32_t(data[16]) << 16) |
                          (uint32_t(data[17]) << 24);
    int64_t width, height;
    if (headerSize == 12) {
        width = data[18] | (data[19] << 8);
        height = data[20] | (data[21] << 8);
    } else {
        width = int32_t(uint32_t(data[18]) | (uint32_t(data[19]) << 8) | (uint32_t(data[20]) << 16) |
                        (uint32_t(data[21]) << 24));
        height = int32_t(uint32_t(data[22]) | (uint32_t(data[23]) << 8) | (uint32_t(data[24]) << 16) |
                         (uint32_t(data[25]) << 24));
    }
    if (height < 0)
        height = -height;
    if (!SizeAllowed(width, height))
        return nullptr;
    // Rows that are not run-length coded must all be in the file, whatever the
    // compression says: SDL clears a whole surface before it finds them missing.
    // (It takes only these two header forms; it refuses others unallocated.)
    if (headerSize == 12 || (headerSize >= 40 && size >= 34)) {
        uint32_t offset = uint32_t(data[10]) | (uint32_t(data[11]) << 8) | (uint32_t(data[12]) << 16) |
                          (uint32_t(data[13]) << 24);
        int bits = headerSize == 12 ? data[24] | (data[25] << 8) : data[28] | (data[29] << 8);
        uint32_t compression = headerSize == 12 ? 0
                                                : uint32_t(data[30]) | (uint32_t(data[31]) << 8) |
                                                      (uint32_t(data[32]) << 16) | (uint32_t(data[33]) << 24);
        bool runLength = (compression == 1 && bits == 8) || (compression == 2 && bits == 4);
        uint64_t rowBytes = (uint64_t(width) * uint64_t(bits) + 31) / 32 * 4;
        if (!runLength && uint64_t(offset) + rowBytes * uint64_t(height) > size)
            return nullptr;
        if (runLength && headerSize >= 40 && size >= 54)
            return DecodeBmpRunLength(data, size, int(width), int(height), compression == 1);
    }
    SDL_RWops *rw = SDL_RWFromConstMem(data, int(size > 0x7FFFFFFF ? 0x7FFFFFFF : size));
    if (!rw)
        return nullptr;
    SDL_Surface *loaded = SDL_LoadBMP_RW(rw, 1);
    if (!loaded)
        return nullptr;
    // Converted straight into the image's pixels, with no second surface of the whole size.
    auto image = MemoryImage::Create(loaded->w, loaded->h, false);
    SDL_Surface *target = image ? SDL_CreateRGBSurfaceWithFormatFrom(image->GetBits(), loaded->w, loaded->h, 32,
                                                                     loaded->w * 4, SDL_PIXELFORMAT_ARGB8888)
                                : nullptr;
    bool ok = target && SDL_SetSurfaceBlendMode(loaded, SDL_BLENDMODE_NONE) == 0 &&
              SDL_BlitSurface(loaded, nullptr, target, nullptr) == 0;
    SDL_FreeSurface(target);
    SDL_FreeSurface(loaded);
    if (!ok)
        return nullptr;
    return image;
}

const char *Extension(const char *path)
{
    const char *dot = strrchr(path, '.');
    const char *slash = strrchr(path, '/'), *backslash = strrchr(path, '\\');
    if (!dot || (slash && slash > dot) || (backslash && backslash > dot))
        return "";
    return dot;
}

} // namespace

MemoryImage::MemoryImage() = default;

MemoryImage::~MemoryImage() { TextureCache::Forget(this); }

std::unique_ptr<MemoryImage> MemoryImage::Create(int width, int height, bool clear)
{
    if (!SizeAllowed(width, height))
        return nullptr;
    std::unique_ptr<MemoryImage> image(new (std::nothrow) MemoryImage);
    if (!image)
        return nullptr;
    size_t count = size_t(width) * size_t(height);
    image->mBits.reset(clear ? new (std::nothrow) uint32_t[count]() : new (std::nothrow) uint32_t[count]);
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

const std::string &ImageWarning() { return gImageWarning; }

std::unique_ptr<MemoryImage> DecodeImage(const void *data, size_t size, const char *extension)
{
    gImageWarning.clear();
    if (!data || !extension)
        return nullptr;
    const uint8_t *bytes = static_cast<const uint8_t *>(data);
    if (strcasecmp(extension, ".png") == 0)
        return DecodePng(bytes, size);
    if (strcasecmp(extension, ".jpg") == 0 || strcasecmp(extension, ".jpeg") == 0)
        return DecodeJpeg(bytes, size);
    if (strcasecmp(extension, ".tga") == 0)
        return DecodeTga(bytes, size);
    if (strcasecmp(extension, ".bmp") == 0)
        return DecodeBmp(bytes, size);
    return nullptr;
}

std::unique_ptr<MemoryImage> LoadImageFile(const char *path)
{
    gImageWarning.clear();
    if (!path)
        return nullptr;
    const char *extension = Extension(path);
    if (!*extension)
        return nullptr;
    FILE *file = OpenFile(path, "rb");
    if (!file)
        return nullptr;
    // One read of the whole file into a buffer of its size.
    std::unique_ptr<uint8_t[]> bytes;
    long size = -1;
    if (fseek(file, 0, SEEK_END) == 0)
        size = ftell(file);
    if (size >= 0 && size <= MAX_IMAGE_FILE_BYTES && fseek(file, 0, SEEK_SET) == 0)
        bytes.reset(new (std::nothrow) uint8_t[size_t(size) + 1]);
    bool ok = bytes && fread(bytes.get(), 1, size_t(size), file) == size_t(size);
    fclose(file);
    if (!ok)
        return nullptr;
    return DecodeImage(bytes.get(), size_t(size), extension);
}

bool WritePngFile(const MemoryImage &image, const char *path)
{
    if (!image.GetBits() || !path)
        return false;
    png_image png;
    memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = png_uint_32(image.GetWidth());
    png.height = png_uint_32(image.GetHeight());
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    png.format = PNG_FORMAT_BGRA;
#else
    png.format = PNG_FORMAT_ARGB;
#endif
    FILE *file = OpenFile(path, "wb");
    if (!file)
        return false;
    bool ok = png_image_write_to_stdio(&png, file, 0, image.GetBits(), image.GetWidth() * 4, nullptr) != 0;
    ok = fclose(file) == 0 && ok;
    if (!ok)
        RemoveFile(path);
    return ok;
}

} // namespace fw
