// Image files built on the spot for the decoder tests and the hostile-file
// benchmark: PNG chunks, BMP headers and JPEG files of one colour.
#pragma once
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include <jpeglib.h>
#include <zlib.h>

namespace image_util {

using Bytes = std::string;

inline void PutLE(Bytes &b, uint32_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        b += char((v >> (8 * i)) & 0xFF);
}

inline void PutBE32(Bytes &b, uint32_t v)
{
    for (int i = 3; i >= 0; --i)
        b += char((v >> (8 * i)) & 0xFF);
}

// A PNG chunk of the given type and data with its checksum; with a declared
// length, only its length and type, as a file cut after them holds.
inline Bytes PngChunk(const char *type, const Bytes &data, uint32_t declaredLength = UINT32_MAX)
{
    Bytes c;
    Bytes body = Bytes(type, 4) + data;
    if (declaredLength != UINT32_MAX) {
        PutBE32(c, declaredLength);
        return c + Bytes(type, 4);
    }
    PutBE32(c, uint32_t(data.size()));
    c += body;
    PutBE32(c, uint32_t(crc32(0, reinterpret_cast<const Bytef *>(body.data()), uInt(body.size()))));
    return c;
}

inline Bytes Deflate(const Bytes &in)
{
    uLongf size = compressBound(uLong(in.size()));
    Bytes out(size, '\0');
    compress(reinterpret_cast<Bytef *>(out.data()), &size, reinterpret_cast<const Bytef *>(in.data()),
             uLong(in.size()));
    out.resize(size);
    return out;
}

// The two headers of a bottom-up BMP of bits per pixel (paletteSize colours
// follow them, then dataBytes bytes of pixels); compression 0 is plain rows.
inline Bytes BmpHeader(int width, int height, int bits, uint32_t compression, uint32_t paletteSize,
                       uint32_t dataBytes)
{
    uint32_t offset = 54 + 4 * paletteSize;
    Bytes b = "BM";
    PutLE(b, offset + dataBytes, 4);
    PutLE(b, 0, 4);
    PutLE(b, offset, 4);
    PutLE(b, 40, 4);
    PutLE(b, uint32_t(width), 4);
    PutLE(b, uint32_t(height), 4);
    PutLE(b, 1, 2);
    PutLE(b, uint32_t(bits), 2);
    PutLE(b, compression, 4);
    PutLE(b, dataBytes, 4);
    PutLE(b, 2835, 4);
    PutLE(b, 2835, 4);
    PutLE(b, paletteSize, 4);
    PutLE(b, 0, 4);
    return b;
}

// The headers of a BMP in the older form, whose second header is 12 bytes
// with its sides and depth in 16 bits; dataBytes bytes follow them.
inline Bytes BmpCoreHeader(int width, int height, int bits, uint32_t dataBytes)
{
    Bytes b = "BM";
    PutLE(b, 26 + dataBytes, 4);
    PutLE(b, 0, 4);
    PutLE(b, 26, 4);
    PutLE(b, 12, 4);
    PutLE(b, uint32_t(width), 2);
    PutLE(b, uint32_t(height), 2);
    PutLE(b, 1, 2);
    PutLE(b, uint32_t(bits), 2);
    return b;
}

// A JPEG of one colour: baseline with scans 0, the standard progression with
// scans 1, else (grey only) a progression of at least that many scans (694
// at most), each coefficient refined bit by bit.
inline Bytes EncodeJpeg(int width, int height, uint32_t rgb, int scans, bool grey = false)
{
    jpeg_compress_struct info;
    jpeg_error_mgr err;
    info.err = jpeg_std_error(&err);
    jpeg_create_compress(&info);
    unsigned char *mem = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &mem, &size);
    info.image_width = JDIMENSION(width);
    info.image_height = JDIMENSION(height);
    info.input_components = grey ? 1 : 3;
    info.in_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    std::vector<jpeg_scan_info> script;
    if (scans == 1) {
        jpeg_simple_progression(&info);
    } else if (scans > 1) {
        script.push_back({1, {0}, 0, 0, 0, 0});
        int bits = scans / 63 + 1;
        for (int k = 1; k < 64; ++k) {
            script.push_back({1, {0}, k, k, 0, bits - 1});
            for (int bit = bits - 2; bit >= 0; --bit)
                script.push_back({1, {0}, k, k, bit + 1, bit});
        }
        info.scan_info = script.data();
        info.num_scans = int(script.size());
    }
    jpeg_start_compress(&info, TRUE);
    std::vector<JSAMPLE> row(size_t(width) * (grey ? 1 : 3));
    for (size_t i = 0; i < row.size(); ++i)
        row[i] = JSAMPLE(grey ? rgb & 0xFF : (rgb >> (16 - 8 * (i % 3))) & 0xFF);
    JSAMPROW rows[1] = {row.data()};
    while (info.next_scanline < info.image_height)
        jpeg_write_scanlines(&info, rows, 1);
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    Bytes out(reinterpret_cast<char *>(mem), size);
    free(mem);
    return out;
}

} // namespace image_util
