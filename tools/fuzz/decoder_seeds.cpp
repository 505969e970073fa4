// Writes the seed files of the decoder harnesses: for each decoder, good files
// of every kind it takes and hostile ones with each header field at its
// extremes. Small files go to OUT/seeds/KIND, the large or slow ones (big
// images, long sounds) to OUT/large/KIND, which the harnesses are not seeded
// with but which are loaded one by one to check them.
//
// decoder_seeds OUT
#include "tests/ImageUtil.h"
#include "tests/SilentOgg.h"

#include <cstdio>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

using image_util::Bytes;
using image_util::Deflate;
using image_util::PngChunk;
using image_util::PutBE32;
using image_util::PutLE;

// One file to be written. The Add functions below fill a list of these in memory, and main turns
// each into a path from set, kind and name once all of them are built.
struct Seed {
    std::string kind, name;
    Bytes bytes;
    bool large = false;
};

// Filled by the six Add functions and read by main alone. The bytes of each seed, large ones too,
// stay in memory until the program ends.
std::vector<Seed> gSeeds;

// kind has to be one of the folder names that main creates (png, jpg, tga, bmp, wav, ogg), or the
// later open fails and ends the run. A name used twice within one kind and set would overwrite the
// earlier file.
void Add(const std::string &kind, const std::string &name, const Bytes &bytes, bool large = false)
{
    gSeeds.push_back({kind, name, bytes, large});
}

// --- PNG ---

int PngChannels(int colourType)
{
    // Samples per pixel by PNG colour type: 2 is RGB, 4 is grey with alpha, 6 is RGBA. Grey (0)
    // and palette (3) take the default of 1, and so do types that do not exist, so that rows can
    // be made for those too.
    switch (colourType) {
    case 2: return 3;
    case 4: return 2;
    case 6: return 4;
    default: return 1;
    }
}

// Signature and IHDR chunk, the start of nearly every PNG here. No argument is checked, so
// impossible sizes, depths and types go into the header as given.
Bytes PngIhdr(uint32_t w, uint32_t h, int depth, int colourType, int interlace = 0)
{
    Bytes ihdr;
    PutBE32(ihdr, w);
    PutBE32(ihdr, h);
    ihdr += char(depth);
    ihdr += char(colourType);
    // The compression and filter methods, for which PNG defines only 0. With them and the
    // interlace byte the header data comes to the fixed 13 bytes: 4 + 4 + 5.
    ihdr += '\0';
    ihdr += '\0';
    ihdr += char(interlace);
    return Bytes("\x89PNG\r\n\x1a\n", 8) + PngChunk("IHDR", ihdr);
}

// The raw rows of a plain w x h image: a filter byte, then zero samples, or a
// pattern when pattern is set.
Bytes PngRows(uint32_t w, uint32_t h, int depth, int colourType, bool pattern = true)
{
    // Bits rounded up to whole bytes: 5 grey pixels of 1 bit are (5 + 7) / 8 = 1 byte, and 5 RGB
    // pixels of 16 bits are (240 + 7) / 8 = 30. The product is taken in size_t so that wide rows
    // do not overflow.
    size_t rowBytes = (size_t(w) * size_t(PngChannels(colourType)) * size_t(depth) + 7) / 8;
    Bytes rows;
    rows.reserve((rowBytes + 1) * h);
    for (uint32_t y = 0; y < h; ++y) {
        // The filter byte runs through 0 to 4, the five filters PNG defines, so an image of five
        // rows or more uses each of them.
        rows += char(y % 5);
        for (size_t x = 0; x < rowBytes; ++x)
            rows += pattern ? char((x * 7 + y * 3) & 0xFF) : '\0';
    }
    return rows;
}

// Three bytes an entry, wrapping at 256: entry 2 is 6, 253, 10 and entry 100 is 44, 155, 244. The
// count is not held to 256 or to the depth, as some seeds need a palette of the wrong length.
Bytes Palette(int entries)
{
    Bytes p;
    for (int i = 0; i < entries; ++i) {
        p += char(i * 3);
        p += char(255 - i);
        p += char(i * 5);
    }
    return p;
}

// A whole PNG with extra placed between IHDR and the image data. The rows are laid out without
// interlacing whatever interlace says, which is why the interlaced seeds are put together by hand
// in AddPngs.
Bytes PngFile(uint32_t w, uint32_t h, int depth, int colourType, const Bytes &extra = "", int interlace = 0)
{
    Bytes png = PngIhdr(w, h, depth, colourType, interlace) + extra;
    // A palette image gets a full palette unless extra brings its own, found by searching for the
    // chunk's name, so an empty PLTE chunk counts as well. Depth 4 gives 16 entries; a depth above
    // 8 is held to 256, the most a PLTE chunk may have.
    if (colourType == 3 && extra.find("PLTE") == Bytes::npos)
        png += PngChunk("PLTE", Palette(depth <= 8 ? 1 << depth : 256));
    return png + PngChunk("IDAT", Deflate(PngRows(w, h, depth, colourType))) + PngChunk("IEND", "");
}

void AddPngs()
{
    // Each row is a colour type followed by the depths PNG allows for it. Shorter rows are filled
    // up with zeros, and counts says how many depths are real; the two tables must be changed
    // together.
    const int depths[][6] = {{0, 1, 2, 4, 8, 16}, {2, 8, 16}, {3, 1, 2, 4, 8}, {4, 8, 16}, {6, 8, 16}};
    const int counts[] = {5, 2, 4, 2, 2};
    for (int t = 0; t < 5; ++t)
        for (int k = 1; k <= counts[t]; ++k) {
            int type = depths[t][0], depth = depths[t][k];
            std::string name = "type" + std::to_string(type) + "-" + std::to_string(depth);
            Add("png", name + ".png", PngFile(5, 3, depth, type));
            // At 9 x 9 each of the seven interlace passes has at least one pixel. Zeros serve any
            // pass layout, since a zero is both the filter byte for no filter and an empty sample.
            Add("png", name + "-interlaced.png", PngIhdr(9, 9, depth, type, 1) +
                                                     (type == 3 ? PngChunk("PLTE", Palette(1 << std::min(depth, 8)))
                                                                : Bytes()) +
                                                     PngChunk("IDAT", Deflate(Bytes(600, '\0'))) +
                                                     PngChunk("IEND", ""));
        }
    // Depths and colour types that do not go together, or do not exist.
    const int wrong[][2] = {{0, 3}, {0, 32}, {2, 4}, {2, 1}, {3, 16}, {4, 4}, {6, 2}, {1, 8}, {5, 8}, {7, 8}, {0, 0}};
    // Here a pair is the depth and then the colour type, the reverse of the table above, and the
    // name gives the type first. A depth of 0 makes rows of the filter byte alone: (0 + 7) / 8 = 0
    // sample bytes.
    for (const auto &w : wrong)
        Add("png", "wrong-" + std::to_string(w[1]) + "-" + std::to_string(w[0]) + ".png", PngFile(3, 3, w[0], w[1]));
    // Sides at their extremes, with rows that hold nothing.
    const uint32_t sides[][2] = {{0, 1}, {1, 0}, {1, 1}, {16384, 1}, {16385, 1}, {1, 16385}, {65535, 65535},
                                 {0x7FFFFFFF, 1}, {0x80000000u, 1}, {0xFFFFFFFFu, 0xFFFFFFFFu}};
    // Only the header varies; the data is 64 zero bytes throughout. That covers 1 x 1, which needs
    // 5 bytes, while 16384 x 1 would need 65537. PNG allows sides up to 0x7FFFFFFF, so 0x80000000
    // is the first beyond the format itself.
    for (const auto &s : sides)
        Add("png", "side-" + std::to_string(s[0]) + "x" + std::to_string(s[1]) + ".png",
            PngIhdr(s[0], s[1], 8, 6) + PngChunk("IDAT", Deflate(Bytes(64, '\0'))) + PngChunk("IEND", ""));
    // The largest image allowed, and one side longer, as zeros that deflate to little.
    Add("png", "16384x4096.png", PngFile(16384, 4096, 8, 6, ""), true);
    // One bit a pixel makes a row of 2048 bytes and a filter byte, about 8 MB of raw rows against
    // some 268 MB for the RGBA image of the same sides.
    Add("png", "16384x4096-grey1.png", PngFile(16384, 4096, 1, 0, ""), true);
    // Not marked large: the 4000 bytes are less than two rows of 2049, so the cost lies in what a
    // decoder sets aside from the header.
    Add("png", "16384x4097.png", PngIhdr(16384, 4097, 1, 0) + PngChunk("IDAT", Deflate(Bytes(4000, '\0'))) +
                                     PngChunk("IEND", ""));
    // A large image whose data stops after a few rows.
    Add("png", "16384x4096-cut.png", PngIhdr(16384, 4096, 8, 6) +
                                         PngChunk("IDAT", Deflate(Bytes(70000, '\0'))) + PngChunk("IEND", ""));
    // Palettes: none, too short for the indices, longer than the depth allows, with transparency.
    Add("png", "palette-none.png", PngIhdr(4, 4, 8, 3) + PngChunk("IDAT", Deflate(PngRows(4, 4, 8, 3))) +
                                       PngChunk("IEND", ""));
    // Two entries only, while the first row already holds the indices 0, 7, 14 and 21.
    Add("png", "palette-short.png", PngFile(4, 4, 8, 3, PngChunk("PLTE", Palette(2))));
    // Two bits can address 4 entries, and the palette has 200.
    Add("png", "palette-long.png", PngFile(4, 4, 2, 3, PngChunk("PLTE", Palette(200))));
    // A PLTE chunk of no bytes. PngFile still finds its name and adds no palette of its own.
    Add("png", "palette-0.png", PngFile(4, 4, 8, 3, PngChunk("PLTE", "")));
    Add("png", "palette-trns.png", PngFile(4, 4, 8, 3, PngChunk("PLTE", Palette(256)) + PngChunk("tRNS", Bytes(256, 'x'))));
    // 300 alpha values for a palette of 16 entries.
    Add("png", "palette-trns-long.png", PngFile(4, 4, 4, 3, PngChunk("PLTE", Palette(16)) + PngChunk("tRNS", Bytes(300, 'x'))));
    // For RGB the chunk names one transparent colour as three 16-bit samples, hence 6 bytes; grey
    // below takes one sample, 2 bytes.
    Add("png", "rgb-trns.png", PngFile(4, 4, 16, 2, PngChunk("tRNS", Bytes(6, '\0'))));
    Add("png", "grey-trns.png", PngFile(4, 4, 2, 0, PngChunk("tRNS", Bytes(2, '\0'))));
    // PNG forbids tRNS where the pixels carry alpha already.
    Add("png", "rgba-trns.png", PngFile(4, 4, 8, 6, PngChunk("tRNS", Bytes(6, '\0'))));
    Add("png", "sbit-gama.png", PngFile(4, 4, 16, 2, PngChunk("sBIT", "\x05\x06\x05") + PngChunk("gAMA", "\0\0\0\1")));
    // Data cut, wrong checksums, too much and too little data.
    Bytes good = PngFile(6, 6, 8, 2);
    // The IEND chunk is 12 bytes, so cutting 20 also takes the checksum of IDAT and the last 4
    // bytes of its data. The next seed loses IEND alone.
    Add("png", "cut-idat.png", good.substr(0, good.size() - 20));
    Add("png", "cut-after-idat.png", good.substr(0, good.size() - 12));
    Bytes badCrc = good;
    // Past the 4 letters of the chunk type and 4 bytes into the data: the compressed stream
    // changes while the checksum after it stays as it was.
    badCrc[badCrc.find("IDAT") + 4 + 4] ^= 0x10;
    Add("png", "crc-idat.png", badCrc);
    Bytes badHeader = good;
    // Byte 29 is the first of the IHDR checksum: 8 of signature, 4 of length, 4 of type and 13 of
    // data come before it. The header fields themselves stay good.
    badHeader[29] ^= 1;
    Add("png", "crc-ihdr.png", badHeader);
    Bytes text = PngChunk("tEXt", Bytes("Title\0x", 7));
    // The last byte of a chunk belongs to its checksum. The fault sits in a chunk that a decoder
    // may skip, unlike the two seeds before.
    text[text.size() - 1] ^= 1;
    Add("png", "crc-text.png", PngFile(6, 6, 8, 2, text));
    // Three of the six rows: 57 bytes where the header asks for 6 x 19 = 114. The next seed holds
    // ten times what is asked for.
    Add("png", "idat-short.png", PngIhdr(6, 6, 8, 2) + PngChunk("IDAT", Deflate(PngRows(6, 3, 8, 2))) + PngChunk("IEND", ""));
    Add("png", "idat-long.png", PngIhdr(6, 6, 8, 2) + PngChunk("IDAT", Deflate(PngRows(6, 60, 8, 2))) + PngChunk("IEND", ""));
    // One zlib stream spread over chunks of a single byte, with an empty chunk after each, so the
    // decoder has to refill its input at every byte.
    Add("png", "idat-split.png", [] {
        Bytes z = Deflate(PngRows(6, 6, 8, 2)), png = PngIhdr(6, 6, 8, 2);
        for (size_t i = 0; i < z.size(); ++i)
            png += PngChunk("IDAT", z.substr(i, 1)) + PngChunk("IDAT", "");
        return png + PngChunk("IEND", "");
    }());
    // 20000 empty IDAT chunks, 240000 bytes of framing, come before the first byte of image data.
    Add("png", "idat-empty-chunks.png", [] {
        Bytes png = PngIhdr(6, 6, 8, 2);
        for (int i = 0; i < 20000; ++i)
            png += PngChunk("IDAT", "");
        return png + PngChunk("IDAT", Deflate(PngRows(6, 6, 8, 2))) + PngChunk("IEND", "");
    }());
    // A row of 6 RGB pixels is 18 bytes and the filter byte, so 19 bytes of 9 a row put the
    // undefined filter 9 at the start of all six.
    Add("png", "filter-bad.png", PngIhdr(6, 6, 8, 2) + PngChunk("IDAT", Deflate(Bytes(19 * 6, '\x09'))) + PngChunk("IEND", ""));
    // A good two-byte zlib header followed by ones: the first block then has type 3, which deflate
    // reserves as an error.
    Add("png", "zlib-bad.png", PngIhdr(6, 6, 8, 2) + PngChunk("IDAT", "\x78\x9c\xff\xff\xff\xff\xff") + PngChunk("IEND", ""));
    // Chunks that declare much and hold little, or inflate a great deal.
    Add("png", "text-2gb.png", PngIhdr(1, 1, 8, 6) + PngChunk("tEXt", "", 0x7FFFFFF0u));
    // The declared length is one byte under 8 MiB, and the chunk holds nothing.
    Add("png", "unknown-8mb.png", PngIhdr(1, 1, 8, 6) + PngChunk("quOr", "", (8u << 20) - 1));
    // The case of a chunk name's first letter tells whether it may be skipped: quOr above is
    // optional, QUOR must be understood or the file refused.
    Add("png", "unknown-critical.png", PngFile(1, 1, 8, 6, PngChunk("QUOR", "abc")));
    Add("png", "idat-2gb.png", PngIhdr(1, 1, 8, 6) + PngChunk("IDAT", "", 0x7FFFFFF0u));
    Add("png", "plte-2gb.png", PngIhdr(1, 1, 8, 3) + PngChunk("PLTE", "", 0x7FFFFFF0u));
    // 64 MiB of one letter, the same amount as kSpareBytes in DecoderFuzz.h. It is compressed once
    // and shared by the three chunk kinds below, each around an image of a single pixel.
    Bytes bomb = Deflate(Bytes(size_t(64) << 20, 'A'));
    // The length is passed because the text holds zero bytes, at which a plain literal would end:
    // 7 letters, the end of the keyword and the compression method make 9.
    Add("png", "ztxt-bomb.png", PngFile(1, 1, 8, 6, PngChunk("zTXt", Bytes("Comment\0\0", 9) + bomb)), true);
    // Keyword and its end, compression flag 1, method 0, then an empty language tag and an empty
    // translated keyword: 8 + 1 + 1 + 1 + 1 = 12 bytes before the compressed text.
    Add("png", "itxt-bomb.png", PngFile(1, 1, 8, 6, PngChunk("iTXt", Bytes("Comment\0\1\0\0\0", 12) + bomb)), true);
    Add("png", "iccp-bomb.png", PngFile(1, 1, 8, 6, PngChunk("iCCP", Bytes("icc\0\0", 5) + bomb)), true);
    // After the name and its end comes the sample depth, 8. Entries of that depth take 6 bytes, so
    // 60000 bytes are 10000 entries.
    Add("png", "splt-many.png", PngFile(1, 1, 8, 6, PngChunk("sPLT", Bytes("s\0\x08", 3) + Bytes(60000, 'p'))));
    Add("png", "exif.png", PngFile(1, 1, 8, 6, PngChunk("eXIf", "MM\0*" + Bytes(100, 'e'))));
    // Chunks that can be skipped, 10000 of 80 bytes each, about 920 KB with their framing, for an
    // image of 2 x 2.
    Add("png", "many-chunks.png", [] {
        Bytes png = PngIhdr(2, 2, 8, 6);
        for (int i = 0; i < 10000; ++i)
            png += PngChunk("quOr", Bytes(80, 'q'));
        return png + PngChunk("IDAT", Deflate(PngRows(2, 2, 8, 6))) + PngChunk("IEND", "");
    }());
    // Animated: a control chunk and frames beside the image.
    Bytes actl, fctl;
    // The animation control chunk: two frames, and 0 plays, which means without end.
    PutBE32(actl, 2);
    PutBE32(actl, 0);
    // The frame control chunk: sequence number 0, a size of 4 x 4 and an offset of 0, 0. The 6
    // bytes added below are a delay of 1/1 second and the dispose and blend modes, 26 bytes in
    // all.
    PutBE32(fctl, 0);
    PutBE32(fctl, 4);
    PutBE32(fctl, 4);
    PutBE32(fctl, 0);
    PutBE32(fctl, 0);
    fctl += Bytes("\0\1\0\1\0\0", 6);
    Bytes fctl2 = fctl;
    // Numbers are big-endian, so byte 3 is the low one. Both fcTL and fdAT chunks draw on one
    // sequence, hence 0, 1 and then 2 for the frame data.
    fctl2[3] = 1;
    Bytes fdat;
    PutBE32(fdat, 2);
    Add("png", "animated.png", PngIhdr(4, 4, 8, 6) + PngChunk("acTL", actl) + PngChunk("fcTL", fctl) +
                                   PngChunk("IDAT", Deflate(PngRows(4, 4, 8, 6))) + PngChunk("fcTL", fctl2) +
                                   PngChunk("fdAT", fdat + Deflate(PngRows(4, 4, 8, 6))) + PngChunk("IEND", ""));
    Add("png", "empty.png", "");
    Add("png", "signature.png", Bytes("\x89PNG\r\n\x1a\n", 8));
}

// --- JPEG ---

// A JPEG of a gradient, set up by the caller between the defaults and the start.
Bytes Jpeg(int width, int height, int components, J_COLOR_SPACE space,
           const std::function<void(jpeg_compress_struct &)> &setup = nullptr)
{
    jpeg_compress_struct info;
    jpeg_error_mgr err;
    // The error handler must be in place before the compressor is created, as creation can already
    // report errors. The standard handler exits the process, so a setup that libjpeg refuses ends
    // the whole program.
    info.err = jpeg_std_error(&err);
    jpeg_create_compress(&info);
    unsigned char *mem = nullptr;
    unsigned long size = 0;
    // With a null buffer libjpeg allocates and grows one itself. mem and size are final only after
    // jpeg_finish_compress, and the buffer is then the caller's to free.
    jpeg_mem_dest(&info, &mem, &size);
    info.image_width = JDIMENSION(width);
    info.image_height = JDIMENSION(height);
    info.input_components = components;
    info.in_color_space = space;
    // The defaults follow from in_color_space, so it is set first. setup runs after them and
    // before the start, the only span in which sampling, scans and colour space can still be
    // changed.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 90, TRUE);
    if (setup)
        setup(info);
    jpeg_start_compress(&info, TRUE);
    std::vector<JSAMPLE> row(size_t(width) * size_t(components));
    // jpeg_write_scanlines moves next_scanline on, which ends the loop.
    while (info.next_scanline < info.image_height) {
        for (size_t i = 0; i < row.size(); ++i)
            row[i] = JSAMPLE((i * 5 + info.next_scanline * 3) & 0xFF);
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    // Destroying the compressor leaves the memory buffer alone, so it can still be copied and
    // freed below.
    jpeg_destroy_compress(&info);
    Bytes out(reinterpret_cast<char *>(mem), size);
    free(mem);
    return out;
}

// The offset of the first marker of the code, or npos.
size_t Marker(const Bytes &jpg, uint8_t code)
{
    // A plain scan for the two bytes from behind the start marker, not a walk from segment to
    // segment. In the coded data a 0xFF is followed by a stuffed zero unless it starts a marker,
    // so restart markers are found there too.
    for (size_t i = 2; i + 1 < jpg.size(); ++i)
        if (uint8_t(jpg[i]) == 0xFF && uint8_t(jpg[i + 1]) == code)
            return i;
    return Bytes::npos;
}

// Baseline, extended, progressive, and the two arithmetic frame kinds. 0xC4 lies in the same range
// but is the Huffman table marker, so the codes are listed one by one.
size_t FrameMarker(const Bytes &jpg)
{
    for (uint8_t code : {0xC0, 0xC1, 0xC2, 0xC9, 0xCA})
        if (size_t at = Marker(jpg, code); at != Bytes::npos)
            return at;
    return Bytes::npos;
}

// Rewrites the sides in the frame header and leaves the coded data as it was. jpg must hold one of
// the frame markers above, as npos is not checked. From the marker on: 2 bytes of marker, 2 of
// length, 1 of precision, then height and width, high byte first; 16384 becomes 0x40, 0x00.
Bytes JpegSized(Bytes jpg, int width, int height)
{
    size_t at = FrameMarker(jpg);
    jpg[at + 5] = char(height >> 8);
    jpg[at + 6] = char(height & 0xFF);
    jpg[at + 7] = char(width >> 8);
    jpg[at + 8] = char(width & 0xFF);
    return jpg;
}

void AddJpegs()
{
    // Makes a setup for Jpeg that changes the first component only; the others keep 1 x 1. So (2,
    // 1) halves the colour across and (2, 2) in both directions. The factors are captured by
    // value, since the inner function outlives the call.
    auto sampling = [](int h, int v) {
        return [h, v](jpeg_compress_struct &info) {
            info.comp_info[0].h_samp_factor = h;
            info.comp_info[0].v_samp_factor = v;
        };
    };
    // 17 x 13 is no multiple of 8 or 16, so the last blocks on the right and at the bottom are
    // partly outside the image.
    Add("jpg", "baseline.jpg", Jpeg(17, 13, 3, JCS_RGB));
    Add("jpg", "grey.jpg", Jpeg(17, 13, 1, JCS_GRAYSCALE));
    Add("jpg", "s444.jpg", Jpeg(17, 13, 3, JCS_RGB, sampling(1, 1)));
    Add("jpg", "s422.jpg", Jpeg(17, 13, 3, JCS_RGB, sampling(2, 1)));
    // Four blocks across make units 32 pixels wide, and 33 leaves a single column for the second
    // unit.
    Add("jpg", "s411.jpg", Jpeg(33, 13, 3, JCS_RGB, sampling(4, 1)));
    Add("jpg", "s42.jpg", Jpeg(33, 33, 3, JCS_RGB, sampling(4, 2)));
    Add("jpg", "s420.jpg", Jpeg(33, 33, 3, JCS_RGB, sampling(2, 2)));
    Add("jpg", "grey-s44.jpg", Jpeg(33, 33, 1, JCS_GRAYSCALE, sampling(4, 4)));
    Add("jpg", "progressive.jpg", Jpeg(17, 13, 3, JCS_RGB, [](jpeg_compress_struct &info) { jpeg_simple_progression(&info); }));
    Add("jpg", "arithmetic.jpg", Jpeg(17, 13, 3, JCS_RGB, [](jpeg_compress_struct &info) { info.arith_code = TRUE; }));
    Add("jpg", "arithmetic-progressive.jpg", Jpeg(17, 13, 3, JCS_RGB, [](jpeg_compress_struct &info) {
            info.arith_code = TRUE;
            jpeg_simple_progression(&info);
        }));
    // A restart marker after every coding unit. With the default units of 16 x 16, 40 x 40 makes 3
    // x 3 = 9 units and so 8 markers, 0xD0 to 0xD7.
    Add("jpg", "restart.jpg", Jpeg(40, 40, 3, JCS_RGB, [](jpeg_compress_struct &info) { info.restart_interval = 1; }));
    Add("jpg", "optimized.jpg", Jpeg(17, 13, 3, JCS_RGB, [](jpeg_compress_struct &info) { info.optimize_coding = TRUE; }));
    Add("jpg", "cmyk.jpg", Jpeg(17, 13, 4, JCS_CMYK));
    // Stored as YCCK, where jpeg_set_defaults would keep CMYK. The next seed stores RGB as it is,
    // without the usual change to YCbCr.
    Add("jpg", "ycck.jpg", Jpeg(17, 13, 4, JCS_CMYK, [](jpeg_compress_struct &info) { jpeg_set_colorspace(&info, JCS_YCCK); }));
    Add("jpg", "rgb-untransformed.jpg", Jpeg(17, 13, 3, JCS_RGB, [](jpeg_compress_struct &info) { jpeg_set_colorspace(&info, JCS_RGB); }));
    Add("jpg", "1x1.jpg", Jpeg(1, 1, 3, JCS_RGB));
    Add("jpg", "16384x1.jpg", Jpeg(16384, 1, 1, JCS_GRAYSCALE));
    Add("jpg", "1x16384.jpg", Jpeg(1, 16384, 1, JCS_GRAYSCALE));
    // The large set proper: 16384 x 4096 and 8192 x 8192 are both 64 Mi pixels, so these differ in
    // colour and scans rather than in area.
    Add("jpg", "16384x4096-grey.jpg", image_util::EncodeJpeg(16384, 4096, 128, 0, true), true);
    Add("jpg", "16384x4096-colour.jpg", image_util::EncodeJpeg(16384, 4096, 0x3366CC, 0), true);
    Add("jpg", "8192x8192-progressive.jpg", image_util::EncodeJpeg(8192, 8192, 128, 1, true), true);
    Add("jpg", "4096x4096-99-scans.jpg", image_util::EncodeJpeg(4096, 4096, 128, 98, true), true);
    Add("jpg", "8192x8192-99-scans.jpg", image_util::EncodeJpeg(8192, 8192, 128, 98, true), true);
    Bytes base = Jpeg(40, 40, 3, JCS_RGB);
    // Width and height written over one good 40 x 40 file, so the coded data ends early for the
    // larger sides.
    const int sides[][2] = {{0, 40}, {40, 0}, {16384, 40}, {16385, 40}, {40, 16385}, {65535, 65535}, {16384, 4096}};
    for (const auto &s : sides)
        Add("jpg", "side-" + std::to_string(s[0]) + "x" + std::to_string(s[1]) + ".jpg", JpegSized(base, s[0], s[1]));
    // A progressive decoder has to keep coefficients for the whole image between scans, so the
    // header alone asks for 64 Mi pixels' worth while the data covers 40 x 40.
    Add("jpg", "16384x4096-progressive-cut.jpg",
        JpegSized(Jpeg(40, 40, 3, JCS_RGB, [](jpeg_compress_struct &info) { jpeg_simple_progression(&info); }), 16384, 4096));
    Add("jpg", "16384x4096-arithmetic-cut.jpg",
        JpegSized(Jpeg(40, 40, 3, JCS_RGB, [](jpeg_compress_struct &info) { info.arith_code = TRUE; }), 16384, 4096));
    // Precision 12 and 16, a lossless frame, a hierarchical one.
    for (int precision : {12, 16, 0}) {
        Bytes b = base;
        // Sample precision follows the marker and the segment length; base has 8 there.
        b[FrameMarker(b) + 4] = char(precision);
        Add("jpg", "precision-" + std::to_string(precision) + ".jpg", b);
    }
    // Only the marker code changes and the baseline data stays. 0xC3 and 0xCB are lossless frames,
    // 0xC5 is a hierarchical one, and 0xC8 is reserved. The names give the codes in decimal, so
    // 0xC3 is frame-195.jpg.
    for (uint8_t code : {0xC3, 0xC5, 0xCB, 0xC8}) {
        Bytes b = base;
        b[FrameMarker(b) + 1] = char(code);
        Add("jpg", "frame-" + std::to_string(code) + ".jpg", b);
    }
    // Sampling factors out of range, and components beyond what a file may have.
    for (int f : {0x00, 0x05, 0x50, 0xFF, 0x44}) {
        // The byte holds the horizontal factor in its high half and the vertical in its low half,
        // each allowed 1 to 4. 0x44 passes that check, but 4 x 4 blocks and one for each of the
        // two colour components make 18 in a unit, where JPEG allows 10.
        Bytes b = base;
        b[FrameMarker(b) + 11] = char(f);
        Add("jpg", "sampling-" + std::to_string(f) + ".jpg", b);
    }
    {
        Bytes b = base;
        // The count of components becomes 200 while the segment's length still fits three.
        b[FrameMarker(b) + 9] = char(200);
        Add("jpg", "components-200.jpg", b);
    }
    // Restart markers out of order, missing, and data cut or padded.
    Bytes restart = Jpeg(40, 40, 3, JCS_RGB, [](jpeg_compress_struct &info) { info.restart_interval = 1; });
    {
        // The first restart marker should be number 0 and becomes number 5. In the second file
        // marker 1 is taken out altogether, its two bytes closed up.
        Bytes b = restart;
        size_t at = Marker(b, 0xD0);
        b[at + 1] = char(0xD5);
        Add("jpg", "restart-wrong.jpg", b);
        b = restart;
        at = Marker(b, 0xD1);
        Add("jpg", "restart-missing.jpg", b.substr(0, at) + b.substr(at + 2));
    }
    Add("jpg", "cut-half.jpg", base.substr(0, base.size() / 2));
    // The end marker is the last two bytes; the seed after this one puts it back behind four stray
    // bytes.
    Add("jpg", "no-end.jpg", base.substr(0, base.size() - 2));
    Add("jpg", "stray-before-end.jpg", base.substr(0, base.size() - 2) + "junk" + base.substr(base.size() - 2));
    Add("jpg", "after-end.jpg", base + Bytes(100, '\xAB'));
    Add("jpg", "no-huffman.jpg", [&] {
        Bytes b = base;
        size_t at = Marker(b, 0xC4);
        // The segment length is big-endian and counts its own two bytes but not the marker, hence
        // at + 2 + len below. The casts keep bytes above 127 from turning negative. Only the first
        // table segment is removed.
        size_t len = (size_t(uint8_t(b[at + 2])) << 8) | uint8_t(b[at + 3]);
        return b.substr(0, at) + b.substr(at + 2 + len);
    }());
    // 3000 comment segments between the start marker and the rest. The length 0x12 is 18: its own
    // 2 bytes and 16 of text.
    Add("jpg", "many-markers.jpg", [&] {
        Bytes b = base.substr(0, 2);
        for (int i = 0; i < 3000; ++i)
            b += Bytes("\xFF\xFE\x00\x12", 4) + Bytes(16, 'c');
        return b + base.substr(2);
    }());
    Add("jpg", "empty.jpg", "");
    Add("jpg", "soi.jpg", "\xFF\xD8");
}

// --- TGA ---

Bytes TgaHeader(int idLength, int mapType, int type, int mapLength, int mapBits, int width, int height, int depth,
                int descriptor)
{
    // The fixed 18 bytes of a TGA header. The first map index and the image origin are always 0;
    // map length and sides are cut to 16 bits, little-endian.
    Bytes b;
    b += char(idLength);
    b += char(mapType);
    b += char(type);
    PutLE(b, 0, 2);
    PutLE(b, uint32_t(mapLength), 2);
    b += char(mapBits);
    PutLE(b, 0, 4);
    PutLE(b, uint32_t(width), 2);
    PutLE(b, uint32_t(height), 2);
    b += char(depth);
    b += char(descriptor);
    return b;
}

// Filler that is the same on every run. 13 is odd, so the values go through all 256 before they
// repeat: 0, 13, 26 and so on, with i = 20 giving 260 - 256 = 4.
Bytes Pattern(size_t n)
{
    Bytes b(n, '\0');
    for (size_t i = 0; i < n; ++i)
        b[i] = char((i * 13) & 0xFF);
    return b;
}

void AddTgas()
{
    // Types 1, 2 and 3 are mapped, true colour and grey, and 9, 10 and 11 are the same with run
    // lengths. Only 1 and 9 get a colour map, 16 entries of 3 bytes = 48. The 48 data bytes fill 4
    // x 3 at 32 bits and leave some over at smaller depths.
    for (int type : {1, 2, 3, 9, 10, 11, 0, 32, 33})
        for (int depth : {8, 15, 16, 24, 32}) {
            int map = type == 1 || type == 9 ? 1 : 0;
            Add("tga", "type" + std::to_string(type) + "-" + std::to_string(depth) + ".tga",
                TgaHeader(0, map, type, map ? 16 : 0, 24, 4, 3, depth, 0) + Bytes(map ? 48 : 0, 'm') +
                    Pattern(4 * 3 * 4));
        }
    // The low four bits count the alpha bits, 0x10 and 0x20 turn the image right to left and top
    // to bottom, and 0xC0 is the interleave field. The number in the name is decimal.
    for (int descriptor : {0x00, 0x10, 0x20, 0x30, 0x08, 0x28, 0xC8, 0x0F})
        Add("tga", "origin-" + std::to_string(descriptor) + ".tga", TgaHeader(0, 0, 2, 0, 0, 3, 2, 32, descriptor) + Pattern(24));
    // 255 bytes of id stand before the 12 bytes of pixels. The next seed has the 12 bytes only, so
    // the file ends inside the id.
    Add("tga", "id-255.tga", TgaHeader(255, 0, 2, 0, 0, 2, 2, 24, 0) + Pattern(255 + 12));
    Add("tga", "id-past-end.tga", TgaHeader(255, 0, 2, 0, 0, 2, 2, 24, 0) + Pattern(12));
    // A true colour image may carry a map all the same, and its 3 x 3 = 9 bytes have to be stepped
    // over to reach the pixels.
    Add("tga", "map-unused.tga", TgaHeader(0, 1, 2, 3, 24, 2, 2, 24, 0) + Pattern(9 + 12));
    // The map claims 65535 x 4 = 262140 bytes and the file has 100 after its header.
    Add("tga", "map-huge.tga", TgaHeader(0, 1, 2, 65535, 32, 2, 2, 24, 0) + Pattern(100));
    Add("tga", "map-bits-255.tga", TgaHeader(0, 1, 2, 65535, 255, 2, 2, 24, 0) + Pattern(100));
    Add("tga", "map-type-2.tga", TgaHeader(0, 2, 2, 0, 0, 2, 2, 24, 0) + Pattern(12));
    const int sides[][2] = {{0, 1}, {1, 0}, {1, 1}, {16384, 1}, {16385, 1}, {1, 16385}, {65535, 65535}, {16384, 4096}};
    for (const auto &s : sides)
        for (int type : {2, 10})
            Add("tga", "side-" + std::to_string(type) + "-" + std::to_string(s[0]) + "x" + std::to_string(s[1]) + ".tga",
                TgaHeader(0, 0, type, 0, 0, s[0], s[1], 24, 0) + Pattern(64));
    // Run-length packets: runs across rows, a run or raw packet past the image or the file.
    Bytes rle = TgaHeader(0, 0, 10, 0, 0, 3, 3, 32, 0x20);
    // The high bit marks a run and the low seven bits hold the count less one: 0x84 is 5 pixels of
    // one colour, 0x03 is 4 raw pixels of 4 bytes. Together they make the 9 of a 3 x 3 image, and
    // the run crosses from the first row into the second.
    rle += char(0x84), rle += Pattern(4);
    rle += char(0x03), rle += Pattern(16);
    Add("tga", "rle-mixed.tga", rle);
    // A run of 128 pixels for an image of 4, then the same as raw pixels. The two seeds after
    // these ask for 16 pixels, which fit the image, but the file ends first.
    Add("tga", "rle-run-past-image.tga", TgaHeader(0, 0, 10, 0, 0, 2, 2, 24, 0) + char(0xFF) + Pattern(3));
    Add("tga", "rle-raw-past-image.tga", TgaHeader(0, 0, 10, 0, 0, 2, 2, 24, 0) + char(0x7F) + Pattern(128 * 3));
    Add("tga", "rle-raw-past-file.tga", TgaHeader(0, 0, 10, 0, 0, 4, 4, 24, 0) + char(0x0F) + Pattern(10));
    Add("tga", "rle-run-past-file.tga", TgaHeader(0, 0, 10, 0, 0, 4, 4, 32, 0) + char(0x8F) + Pattern(2));
    // 524288 packets of 4 bytes, each a run of 128 pixels: 2 MiB of file for 192 MiB of 24-bit
    // pixels.
    Add("tga", "rle-16384x4096.tga", [] {
        Bytes b = TgaHeader(0, 0, 10, 0, 0, 16384, 4096, 24, 0);
        for (size_t i = 0; i < size_t(16384) * 4096 / 128; ++i)
            b += char(0xFF), b += "abc";
        return b;
    }(), true);
    // One byte short of the 4 x 4 x 3 = 48 that the pixels take.
    Add("tga", "cut.tga", TgaHeader(0, 0, 2, 0, 0, 4, 4, 24, 0) + Pattern(47));
    // The footer is 26 bytes: two offsets of 4 bytes, both 0, the 17 characters and a closing
    // zero.
    Add("tga", "with-footer.tga", TgaHeader(0, 0, 2, 0, 0, 2, 2, 24, 0) + Pattern(12) + Bytes(8, '\0') +
                                      "TRUEVISION-XFILE." + '\0');
    Add("tga", "header-only.tga", TgaHeader(0, 0, 2, 0, 0, 2, 2, 24, 0));
    // One byte less than a header.
    Add("tga", "short.tga", Bytes(17, '\0'));
}

// --- BMP ---

// A BMP of headerSize bytes of information header, fields as given, then
// palette and data; the file offset of the pixels follows them.
Bytes Bmp(uint32_t headerSize, int32_t width, int32_t height, int bits, uint32_t compression, uint32_t colours,
          const Bytes &palette, const Bytes &data, const Bytes &masks = "", int planes = 1)
{
    Bytes info;
    PutLE(info, headerSize, 4);
    // The 12-byte header has 16-bit sides and no compression, colour count or masks, so those
    // arguments are dropped. A negative height loses its sign here: -3 is stored as 65533.
    if (headerSize == 12) {
        PutLE(info, uint32_t(width), 2);
        PutLE(info, uint32_t(height), 2);
        PutLE(info, uint32_t(planes), 2);
        PutLE(info, uint32_t(bits), 2);
    } else {
        PutLE(info, uint32_t(width), 4);
        PutLE(info, uint32_t(height), 4);
        PutLE(info, uint32_t(planes), 2);
        PutLE(info, uint32_t(bits), 2);
        PutLE(info, compression, 4);
        PutLE(info, uint32_t(data.size()), 4);
        PutLE(info, 2835, 4);
        PutLE(info, 2835, 4);
        PutLE(info, colours, 4);
        PutLE(info, 0, 4);
        info += masks;
        // Pads the longer headers with zeros up to their declared size. Sizes under 40 still get
        // the 40 bytes written, and the bound of 256 keeps a declared 0xFFFFFFFF from being
        // allocated.
        if (info.size() < headerSize && headerSize <= 256)
            info += Bytes(headerSize - info.size(), '\0');
    }
    // Counted from the bytes really written, not from headerSize, so the offset is right even
    // where the header's size is false: 14 + 40 + 1024 = 1078 for an ordinary 8-bit file.
    uint32_t offset = 14 + uint32_t(info.size()) + uint32_t(palette.size());
    Bytes b = "BM";
    PutLE(b, offset + uint32_t(data.size()), 4);
    PutLE(b, 0, 4);
    PutLE(b, offset, 4);
    return b + info + palette + data;
}

// Four little-endian words, 16 bytes, in the order red, green, blue, alpha. Callers that need only
// three cut the result to 12.
Bytes Masks(uint32_t r, uint32_t g, uint32_t b, uint32_t a)
{
    Bytes m;
    PutLE(m, r, 4);
    PutLE(m, g, 4);
    PutLE(m, b, 4);
    PutLE(m, a, 4);
    return m;
}

// Bytes in a row, rounded up to a multiple of 4: 3 pixels of 24 bits are (72 + 31) / 32 * 4 = 12.
// A depth of 0 gives 0.
size_t Stride(int width, int bits) { return (size_t(width) * size_t(bits) + 31) / 32 * 4; }

void AddBmps()
{
    for (int bits : {1, 2, 4, 8, 16, 24, 32, 0, 3, 64})
        for (int width : {1, 2, 3, 5}) {
            // Palette entries exist for depths 1 to 8 only, 4 bytes each. The depth of 0 is left
            // out, and 3, which BMP does not have, still gets 8.
            int colours = bits <= 8 && bits > 0 ? 1 << bits : 0;
            Add("bmp", "bits" + std::to_string(bits) + "-w" + std::to_string(width) + ".bmp",
                Bmp(40, width, 3, bits, 0, 0, Pattern(size_t(colours) * 4), Pattern(Stride(width, bits) * 3)));
        }
    for (uint32_t header : {12u, 16u, 40u, 52u, 56u, 64u, 108u, 124u, 0u, 8u, 200u, 0xFFFFFFFFu})
        for (int bits : {8, 24, 32})
            Add("bmp", "header" + std::to_string(header) + "-" + std::to_string(bits) + ".bmp",
                Bmp(header, 4, -3, bits, 0, 0, Pattern(bits == 8 ? (header == 12 ? 768 : 1024) : 0),
                    Pattern(Stride(4, bits) * 3)));
    Add("bmp", "top-down.bmp", Bmp(40, 3, -2, 24, 0, 0, "", Pattern(Stride(3, 24) * 2)));
    // The one height whose sign cannot be turned within 32 bits, which a top-down image calls for.
    Add("bmp", "height-min.bmp", Bmp(40, 3, INT32_MIN, 24, 0, 0, "", Pattern(64)));
    Add("bmp", "width-negative.bmp", Bmp(40, -3, 2, 24, 0, 0, "", Pattern(64)));
    Add("bmp", "planes-0.bmp", Bmp(40, 3, 2, 24, 0, 0, "", Pattern(Stride(3, 24) * 2), "", 0));
    // Sides at their extremes, with no rows or a few.
    const int sides[][2] = {{0, 1}, {1, 0}, {16384, 1}, {16385, 1}, {1, 16385}, {65535, 65535}, {16384, 4096}};
    // All of these sides fit 16 bits, so the 12-byte header can hold them as well.
    for (const auto &s : sides)
        for (uint32_t header : {12u, 40u, 124u})
            Add("bmp", "side-" + std::to_string(header) + "-" + std::to_string(s[0]) + "x" + std::to_string(s[1]) + ".bmp",
                Bmp(header, s[0], s[1], 24, 0, 0, "", Pattern(256)));
    // Sixteen and 32 bits use compression 3, bit fields, and so carry masks; the others carry a
    // full palette, 4 << 8 = 1024 bytes at 8 bits. 300 bytes of data are less than one row even at
    // 1 bit, where a row takes 2048.
    for (int bits : {1, 4, 8, 16, 32})
        Add("bmp", "cut-16384x4096-" + std::to_string(bits) + ".bmp",
            Bmp(40, 16384, 4096, bits, bits == 16 || bits == 32 ? 3 : 0, 0,
                Pattern(bits <= 8 ? size_t(4) << bits : 0), Pattern(300),
                bits == 16 || bits == 32 ? Masks(0xF800, 0x07E0, 0x001F, 0) : ""));
    // Palette entries behind a 12-byte header are 3 bytes, so two colours take 6.
    Add("bmp", "os2-16384x4096-1.bmp", Bmp(12, 16384, 4096, 1, 0, 0, Pattern(6), Pattern(300)));
    Add("bmp", "os2-16384x4096-24.bmp", Bmp(12, 16384, 4096, 24, 0, 0, "", Pattern(300)));
    Add("bmp", "v5-16384x4096-24.bmp", Bmp(124, 16384, 4096, 24, 0, 0, "", Pattern(300)));
    // Bit fields: ordinary, empty, overlapping, all bits.
    Add("bmp", "fields-565.bmp", Bmp(40, 3, 2, 16, 3, 0, Masks(0xF800, 0x07E0, 0x001F, 0).substr(0, 12), Pattern(Stride(3, 16) * 2)));
    // From the 56-byte header on the masks are part of the header itself; here they take bytes 40
    // to 55 and zeros fill up to 108.
    Add("bmp", "fields-v4-alpha.bmp", Bmp(108, 3, 2, 32, 3, 0, "", Pattern(24), Masks(0xFF0000, 0xFF00, 0xFF, 0xFF000000)));
    Add("bmp", "fields-zero.bmp", Bmp(56, 3, 2, 32, 3, 0, "", Pattern(24), Masks(0, 0, 0, 0)));
    Add("bmp", "fields-all.bmp", Bmp(56, 3, 2, 32, 3, 0, "", Pattern(24), Masks(~0u, ~0u, ~0u, ~0u)));
    // Masks whose bits do not lie side by side: 0x8001 is bits 15 and 0. A shift and a width alone
    // cannot describe such a field.
    Add("bmp", "fields-sparse.bmp", Bmp(56, 3, 2, 16, 3, 0, "", Pattern(16), Masks(0x8001, 0x0110, 0x4400, 0)));
    Add("bmp", "alphabitfields.bmp", Bmp(56, 3, 2, 32, 6, 0, "", Pattern(24), Masks(0xFF0000, 0xFF00, 0xFF, 0xFF000000)));
    Add("bmp", "fields-24.bmp", Bmp(56, 3, 2, 24, 3, 0, "", Pattern(24), Masks(0xFF0000, 0xFF00, 0xFF, 0)));
    // The file ends right after the 40-byte header, where the masks should begin.
    Add("bmp", "fields-cut.bmp", Bmp(40, 3, 2, 32, 3, 0, "", ""));
    // Palettes: none, truncated, more colours than the depth, a huge count.
    Add("bmp", "palette-none.bmp", Bmp(40, 4, 2, 8, 0, 0, "", Pattern(8)));
    // Two colours are declared and present, while the pixels start with 0, 13, 26 and 39.
    Add("bmp", "palette-short.bmp", Bmp(40, 4, 2, 8, 0, 2, Pattern(8), Pattern(8)));
    Add("bmp", "palette-300.bmp", Bmp(40, 4, 2, 8, 0, 300, Pattern(1200), Pattern(8)));
    // Four bytes for each of 0xFFFFFFFF colours does not fit 32 bits. In the next seed 0x40000000
    // x 4 is exactly 2^32, which wraps to 0.
    Add("bmp", "palette-huge.bmp", Bmp(40, 4, 2, 8, 0, 0xFFFFFFFFu, Pattern(1024), Pattern(8)));
    Add("bmp", "palette-huge-24.bmp", Bmp(40, 4, 2, 24, 0, 0x40000000u, Pattern(16), Pattern(24)));
    Add("bmp", "palette-cut.bmp", Bmp(40, 4, 2, 8, 0, 256, Pattern(100), ""));
    // Run-length 8 and 4: runs, absolute runs of odd lengths, deltas, line and file ends, and each past the image.
    auto rle = [](const std::vector<int> &codes) {
        Bytes b;
        for (int c : codes)
            b += char(c);
        return b;
    };
    // Pairs of count and value. A count of 0 makes the second byte a code: 0 ends the line, 1 ends
    // the image, 2 is a move by the next two bytes, and 3 or more is that many literal pixels,
    // padded to an even number of bytes. The first list fills a row, then writes 3 + 3 = 6 pixels
    // into a row of 4. The seventh has five line ends for four rows.
    const std::vector<std::vector<int>> rle8 = {
        {4, 1, 0, 0, 3, 2, 3, 4, 0, 0, 0, 1},
        {0, 3, 1, 2, 3, 0, 0, 0, 0, 1},
        {0, 2, 2, 1, 5, 7, 0, 1},
        {200, 1, 0, 1},
        {0, 2, 100, 100, 5, 5, 0, 1},
        {0, 255, 1, 2, 3},
        {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 9, 9},
        {5, 5},
        {},
    };
    // The same lists as 8-bit, as 4-bit, where a value byte holds two pixels, and as 8-bit with a
    // negative height, which the format does not allow with compression. The files are numbered by
    // place in the list, so new cases go at the end to keep the names.
    for (size_t i = 0; i < rle8.size(); ++i) {
        Add("bmp", "rle8-" + std::to_string(i) + ".bmp", Bmp(40, 4, 4, 8, 1, 0, Pattern(1024), rle(rle8[i])));
        Add("bmp", "rle4-" + std::to_string(i) + ".bmp", Bmp(40, 4, 4, 4, 2, 0, Pattern(64), rle(rle8[i])));
        Add("bmp", "rle8-top-down-" + std::to_string(i) + ".bmp", Bmp(40, 4, -4, 8, 1, 0, Pattern(1024), rle(rle8[i])));
    }
    // Run-length 8 at a depth of 16, then run-length 4 at a depth of 8.
    Add("bmp", "rle8-16bit.bmp", Bmp(40, 4, 4, 16, 1, 0, "", rle(rle8[0])));
    Add("bmp", "rle4-8bit.bmp", Bmp(40, 4, 4, 8, 2, 0, Pattern(1024), rle(rle8[0])));
    // The data is the end code alone, so two bytes stand for an image of 64 Mi pixels.
    Add("bmp", "rle8-16384x4096.bmp", Bmp(40, 16384, 4096, 8, 1, 0, Pattern(1024), rle({0, 1})));
    Add("bmp", "rle4-16384x4096.bmp", Bmp(40, 16384, 4096, 4, 2, 0, Pattern(64), rle({0, 1})));
    // 500000 runs of 255, some 127 million pixels against the 67 million of the image, with no
    // line end or image end among them.
    Add("bmp", "rle8-16384x4096-full.bmp", [&] {
        std::vector<int> codes;
        for (int k = 0; k < 500000; ++k)
            codes.push_back(255), codes.push_back(k & 0xFF);
        return Bmp(40, 16384, 4096, 8, 1, 0, Pattern(1024), rle(codes));
    }(), true);
    // Compression 4 and 5 stand for a whole JPEG or PNG in place of the pixels, with a depth of 0.
    Add("bmp", "jpeg-inside.bmp", Bmp(40, 16, 16, 0, 4, 0, "", Jpeg(16, 16, 3, JCS_RGB)));
    Add("bmp", "png-inside.bmp", Bmp(40, 4, 4, 0, 5, 0, "", PngFile(4, 4, 8, 6)));
    Add("bmp", "offset-past-end.bmp", [] {
        Bytes b = Bmp(40, 3, 2, 24, 0, 0, "", Pattern(24));
        // Bytes 10 to 13 hold the pixel offset, low byte first. It was 54, so it becomes 0xFFF0 =
        // 65520 in a file of 78 bytes.
        b[10] = char(0xF0);
        b[11] = char(0xFF);
        return b;
    }());
    Add("bmp", "offset-zero.bmp", [] {
        Bytes b = Bmp(40, 3, 2, 24, 0, 0, "", Pattern(24));
        b[10] = b[11] = '\0';
        return b;
    }());
    // 14 bytes of file header and 16 of the next one: the file stops just before the compression
    // field.
    Add("bmp", "header-cut.bmp", Bmp(40, 3, 2, 24, 0, 0, "", Pattern(24)).substr(0, 30));
    Add("bmp", "empty.bmp", "");
    Add("bmp", "bm.bmp", "BM");
}

// --- WAV ---

Bytes RiffChunk(const char *id, const Bytes &data, int64_t declared = -1)
{
    // id must have four characters. declared is 64 bits wide so that -1 can mean the true size and
    // all 32-bit sizes, 0xFFFFFFFF included, can still be claimed. Odd data gets a pad byte that
    // the size does not count.
    Bytes c(id, 4);
    PutLE(c, declared >= 0 ? uint32_t(declared) : uint32_t(data.size()), 4);
    c += data;
    if (data.size() % 2)
        c += '\0';
    return c;
}

// A format chunk's data: 16 bytes, or more with extra, which is led by its own 2-byte length. Left
// at -1, the block is the channels times the whole bytes of a sample: 2 channels of 12 bits make 2
// x 2 = 4.
Bytes Fmt(int tag, int channels, uint32_t rate, int bits, int blockAlign = -1, const Bytes &extra = "")
{
    Bytes f;
    PutLE(f, uint32_t(tag), 2);
    PutLE(f, uint32_t(channels), 2);
    PutLE(f, rate, 4);
    int align = blockAlign >= 0 ? blockAlign : channels * ((bits + 7) / 8);
    // Unsigned, so at extreme rates the byte rate wraps instead of overflowing.
    PutLE(f, rate * uint32_t(align), 4);
    PutLE(f, uint32_t(align), 2);
    PutLE(f, uint32_t(bits), 2);
    if (!extra.empty()) {
        PutLE(f, uint32_t(extra.size()), 2);
        f += extra;
    }
    return f;
}

// The RIFF size counts the four letters WAVE and the chunks, but not the 8 bytes before them.
Bytes Wav(const Bytes &chunks, int64_t riffSize = -1)
{
    Bytes w = "RIFF";
    PutLE(w, riffSize >= 0 ? uint32_t(riffSize) : uint32_t(4 + chunks.size()), 4);
    return w + "WAVE" + chunks;
}

Bytes WavPlain(int tag, int channels, uint32_t rate, int bits, size_t dataBytes)
{
    return Wav(RiffChunk("fmt ", Fmt(tag, channels, rate, bits)) + RiffChunk("data", Pattern(dataBytes)));
}

// The extra bytes of a WAVE_FORMAT_EXTENSIBLE header: valid bits, channel mask, the sub-format's tag.
Bytes Extensible(int validBits, uint32_t mask, int tag)
{
    // 22 bytes: 2 + 4, then 16 of sub-format, whose first two carry the tag. The literal holds
    // zero bytes, hence its explicit length.
    Bytes e;
    PutLE(e, uint32_t(validBits), 2);
    PutLE(e, mask, 4);
    PutLE(e, uint32_t(tag), 2);
    e += Bytes("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 14);
    return e;
}

void AddWavs()
{
    // Pairs of format tag and bits: 1 is PCM, 3 is float, 6 and 7 are A-law and mu-law. The last
    // four are depths that do not suit their tag.
    const int formats[][2] = {{1, 8}, {1, 16}, {1, 24}, {1, 32}, {3, 32}, {3, 64}, {6, 8}, {7, 8}, {1, 12}, {3, 16},
                              {1, 0}, {1, 64}};
    for (const auto &f : formats)
        for (int channels : {1, 2, 6})
            Add("wav", "tag" + std::to_string(f[0]) + "-" + std::to_string(f[1]) + "-ch" + std::to_string(channels) + ".wav",
                WavPlain(f[0], channels, 22050, f[1], 120));
    // No channels gives a block size of 0, and 65535 channels of 2 bytes give 131070, of which the
    // 16-bit field keeps 65534.
    for (int channels : {0, 3, 8, 9, 255, 65535})
        Add("wav", "channels-" + std::to_string(channels) + ".wav", WavPlain(1, channels, 22050, 16, 240));
    // 512 bytes are 256 samples: 256 seconds at a rate of 1, and no length that can be worked out
    // at a rate of 0.
    for (uint32_t rate : {0u, 1u, 2u, 100u, 1000u, 7999u, 44100u, 192000u, 384000u, 1000000u, 10000000u,
                          0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu, 44100u * 40000u})
        Add("wav", "rate-" + std::to_string(rate) + ".wav", WavPlain(1, 1, rate, 16, 512));
    // Long sounds at low rates: their output is far longer than their input.
    Add("wav", "rate-1-599.wav", WavPlain(1, 1, 1, 8, 599), true);
    // One byte a sample at one sample a second, so the data size is the length in seconds. The
    // stereo seed below needs 4 bytes for each.
    Add("wav", "rate-1-601.wav", WavPlain(1, 1, 1, 8, 601));
    Add("wav", "rate-1-stereo-599.wav", WavPlain(1, 2, 1, 16, 599 * 4), true);
    Add("wav", "rate-10-599.wav", WavPlain(1, 1, 10, 8, 5990), true);
    Add("wav", "rate-100-599.wav", WavPlain(1, 1, 100, 8, 59900), true);
    Add("wav", "rate-1750-599.wav", WavPlain(1, 1, 1750, 8, 1750 * 599), true);
    Add("wav", "rate-10M-1MB.wav", WavPlain(1, 1, 10000000, 16, 1 << 20), true);
    Add("wav", "rate-5M-1MB-6ch.wav", WavPlain(1, 6, 5000000, 8, 1 << 20), true);
    // Chunks: odd sizes, a data chunk longer than the file, none at all, several, lists before the format.
    Add("wav", "odd-chunk.wav", Wav(RiffChunk("LIST", Bytes(7, 'l')) + RiffChunk("fmt ", Fmt(1, 1, 22050, 8)) +
                                    RiffChunk("data", Pattern(33))));
    Add("wav", "data-past-file.wav", Wav(RiffChunk("fmt ", Fmt(1, 1, 22050, 16)) + RiffChunk("data", Pattern(100), 0x7FFFFFF0)));
    // Passed as an unsigned value: as a plain -1 it would ask RiffChunk for the true size.
    Add("wav", "data-4gb.wav", Wav(RiffChunk("fmt ", Fmt(1, 1, 22050, 16)) + RiffChunk("data", Pattern(100), 0xFFFFFFFFu)));
    // WAVE and the format chunk take 4 + 24 = 28 bytes, so a RIFF size of 30 ends inside the
    // header of the data chunk.
    Add("wav", "riff-short.wav", Wav(RiffChunk("fmt ", Fmt(1, 1, 22050, 16)) + RiffChunk("data", Pattern(1000)), 30));
    Add("wav", "riff-huge.wav", Wav(RiffChunk("fmt ", Fmt(1, 1, 22050, 16)) + RiffChunk("data", Pattern(1000)), 0xFFFFFFFFu));
    Add("wav", "no-data.wav", Wav(RiffChunk("fmt ", Fmt(1, 1, 22050, 16))));
    Add("wav", "no-fmt.wav", Wav(RiffChunk("data", Pattern(100))));
    Add("wav", "data-before-fmt.wav", Wav(RiffChunk("data", Pattern(100)) + RiffChunk("fmt ", Fmt(1, 1, 22050, 16))));
    Add("wav", "two-data.wav", Wav(RiffChunk("fmt ", Fmt(1, 1, 22050, 16)) + RiffChunk("data", Pattern(100)) + RiffChunk("data", Pattern(100))));
    Add("wav", "fmt-short.wav", Wav(RiffChunk("fmt ", Fmt(1, 1, 22050, 16).substr(0, 10)) + RiffChunk("data", Pattern(100))));
    Add("wav", "fmt-huge.wav", Wav(RiffChunk("fmt ", Fmt(1, 1, 22050, 16), 0x7FFFFFF0) + RiffChunk("data", Pattern(100))));
    // 103 bytes are 25 stereo frames of 4 bytes and 3 bytes over; the next seed has less than a
    // single frame.
    Add("wav", "data-part-frame.wav", Wav(RiffChunk("fmt ", Fmt(1, 2, 22050, 16)) + RiffChunk("data", Pattern(103))));
    Add("wav", "data-under-frame.wav", Wav(RiffChunk("fmt ", Fmt(1, 2, 22050, 16)) + RiffChunk("data", Pattern(3))));
    Add("wav", "align-0.wav", Wav(RiffChunk("fmt ", Fmt(1, 2, 22050, 16, 0)) + RiffChunk("data", Pattern(100))));
    Add("wav", "align-huge.wav", Wav(RiffChunk("fmt ", Fmt(1, 2, 22050, 16, 65535)) + RiffChunk("data", Pattern(100))));
    // 50000 unknown chunks to step over, each 8 + 3 bytes and a pad byte, 600000 in all, before
    // the data is reached.
    Add("wav", "many-chunks.wav", [] {
        Bytes c = RiffChunk("fmt ", Fmt(1, 1, 22050, 16));
        for (int i = 0; i < 50000; ++i)
            c += RiffChunk("junk", Bytes(3, 'j'));
        return Wav(c + RiffChunk("data", Pattern(100)));
    }());
    // The fact chunk claims 0x7FFFFFFF samples where the data has 50.
    Add("wav", "fact.wav", Wav(RiffChunk("fmt ", Fmt(1, 1, 22050, 16)) + RiffChunk("fact", "\xFF\xFF\xFF\x7F") + RiffChunk("data", Pattern(100))));
    // The extensible header, with sub-formats taken and not.
    Add("wav", "ext-pcm24.wav", Wav(RiffChunk("fmt ", Fmt(0xFFFE, 2, 48000, 24, -1, Extensible(24, 3, 1))) + RiffChunk("data", Pattern(600))));
    Add("wav", "ext-float.wav", Wav(RiffChunk("fmt ", Fmt(0xFFFE, 2, 48000, 32, -1, Extensible(32, 3, 3))) + RiffChunk("data", Pattern(800))));
    Add("wav", "ext-valid-20.wav", Wav(RiffChunk("fmt ", Fmt(0xFFFE, 1, 48000, 24, -1, Extensible(20, 4, 1))) + RiffChunk("data", Pattern(600))));
    Add("wav", "ext-unknown.wav", Wav(RiffChunk("fmt ", Fmt(0xFFFE, 1, 48000, 16, -1, Extensible(16, 4, 0x55))) + RiffChunk("data", Pattern(600))));
    Add("wav", "ext-short.wav", Wav(RiffChunk("fmt ", Fmt(0xFFFE, 1, 48000, 16, -1, "\x10\x00")) + RiffChunk("data", Pattern(600))));
    // Compressed: IMA and Microsoft ADPCM with ordinary and hostile block sizes.
    Bytes ima;
    // Samples in a block: after the 4-byte header, which holds the first sample, 252 bytes of two
    // samples each give 504 + 1 = 505. The stereo block of 512 comes to the same number per
    // channel.
    PutLE(ima, 505, 2);
    Add("wav", "ima-adpcm.wav", Wav(RiffChunk("fmt ", Fmt(0x11, 1, 22050, 4, 256, ima)) + RiffChunk("data", Pattern(256 * 4))));
    Add("wav", "ima-adpcm-stereo.wav", Wav(RiffChunk("fmt ", Fmt(0x11, 2, 22050, 4, 512, ima)) + RiffChunk("data", Pattern(512 * 3 + 100))));
    Bytes imaHuge;
    PutLE(imaHuge, 65535, 2);
    Add("wav", "ima-adpcm-huge-block.wav", Wav(RiffChunk("fmt ", Fmt(0x11, 2, 22050, 4, 65535, imaHuge)) + RiffChunk("data", Pattern(3000))));
    Add("wav", "ima-adpcm-3bit.wav", Wav(RiffChunk("fmt ", Fmt(0x11, 1, 22050, 3, 256, ima)) + RiffChunk("data", Pattern(1024))));
    Bytes ms;
    // The 7-byte block header holds two samples and the other 249 bytes two each: 500. The 7 that
    // follows is the count of coefficient pairs listed below, and it has to match them.
    PutLE(ms, 500, 2);
    PutLE(ms, 7, 2);
    for (int c : {256, 0, 512, -256, 0, 0, 192, 64, 240, 0, 460, -208, 392, -232})
        PutLE(ms, uint32_t(c) & 0xFFFF, 2);
    Add("wav", "ms-adpcm.wav", Wav(RiffChunk("fmt ", Fmt(2, 1, 22050, 4, 256, ms)) + RiffChunk("data", Pattern(256 * 4))));
    Add("wav", "ms-adpcm-stereo.wav", Wav(RiffChunk("fmt ", Fmt(2, 2, 22050, 4, 512, ms)) + RiffChunk("data", Pattern(512 * 2 + 77))));
    Bytes msHuge = ms;
    // Sets the samples in a block to 65535 and keeps the coefficients as they are.
    msHuge[0] = msHuge[1] = char(0xFF);
    Add("wav", "ms-adpcm-huge-block.wav", Wav(RiffChunk("fmt ", Fmt(2, 1, 22050, 4, 65535, msHuge)) + RiffChunk("data", Pattern(4000))));
    // Keeps the count of 7 pairs and drops the pairs.
    Bytes msNoCoeffs = ms.substr(0, 4);
    Add("wav", "ms-adpcm-no-coefficients.wav", Wav(RiffChunk("fmt ", Fmt(2, 1, 22050, 4, 256, msNoCoeffs)) + RiffChunk("data", Pattern(1024))));
    Add("wav", "ms-adpcm-1mb.wav", Wav(RiffChunk("fmt ", Fmt(2, 2, 8000, 4, 512, ms)) + RiffChunk("data", Pattern(1 << 20))), true);
    // A byte a second: 1048576 seconds, some twelve days of sound from one megabyte.
    Add("wav", "alaw-1mb-1hz.wav", WavPlain(6, 1, 1, 8, 1 << 20), true);
    Add("wav", "empty.wav", "");
    Add("wav", "riff.wav", "RIFF");
}

// --- Ogg ---

silent_ogg::Stream OggStream(int rate, int channels, int64_t frames, int tone = 8)
{
    silent_ogg::Stream s;
    s.rate = rate;
    s.channels = channels;
    s.frames = frames;
    s.toneBin = tone;
    return s;
}

// The Ogg pages of a file, each as it stands.
std::vector<Bytes> Pages(const Bytes &file)
{
    std::vector<Bytes> pages;
    size_t at = 0;
    // Needs whole, well-formed pages, as the sizes found are trusted and the page signature is not
    // looked for. Byte 26 is the number of segments, and their sizes follow the 27 fixed bytes:
    // two segments of 255 and 10 make a page of 27 + 2 + 265 = 294.
    while (at + 27 <= file.size()) {
        size_t segments = uint8_t(file[at + 26]), body = 0;
        for (size_t i = 0; i < segments; ++i)
            body += uint8_t(file[at + 27 + i]);
        size_t size = 27 + segments + body;
        pages.push_back(file.substr(at, size));
        at += size;
    }
    return pages;
}

void AddOggs()
{
    using silent_ogg::Build;
    for (int rate : {8000, 22050, 44100, 48000, 96000, 192000})
        for (int channels : {1, 2})
            Add("ogg", "tone-" + std::to_string(rate) + "-" + std::to_string(channels) + ".ogg",
                Build(OggStream(rate, channels, rate / 4)));
    for (int channels : {3, 6, 8, 255})
        Add("ogg", "channels-" + std::to_string(channels) + ".ogg", Build(OggStream(22050, channels, 8192, -1)));
    // The last two are negative as int; the name shows them unsigned, so -1 is
    // rate-4294967295.ogg.
    for (int rate : {0, 1, 2, 7, 100, 1000000, 10000000, 44100 * 40000, 0x7FFFFFFF, int(0x80000000u), -1})
        Add("ogg", "rate-" + std::to_string(uint32_t(rate)) + ".ogg", Build(OggStream(rate, 1, 8192)));
    // Short rates whose output is far longer than their input.
    Add("ogg", "rate-1-lying.ogg", silent_ogg::Make(1, 1, 4096 * 4, 100));
    Add("ogg", "rate-7-599.ogg", silent_ogg::Make(7, 1, 7 * 599), true);
    Add("ogg", "rate-100-599.ogg", silent_ogg::Make(100, 2, 100 * 599), true);
    // High rates: a file of a megabyte decodes to hours at the source rate.
    Add("ogg", "rate-10M-1mb.ogg", silent_ogg::Make(10000000, 1, int64_t(10000000) * 190), true);
    Add("ogg", "rate-1M-1mb.ogg", silent_ogg::Make(1000000, 1, int64_t(1000000) * 590), true);
    Add("ogg", "rate-10M-1mb-unread.ogg", silent_ogg::MakeWithoutLength(10000000, 1, int64_t(10000000) * 190), true);
    Add("ogg", "rate-192k-1mb-unread.ogg", silent_ogg::MakeWithoutLength(192000, 1, int64_t(192000) * 10000), true);
    // Headers missing or repeated, pages cut, a stream chained to streams of other formats.
    Bytes good = Build(OggStream(22050, 1, 22050));
    // The seeds below take page 0 as the identification header and page 1 as the headers after it,
    // with sound from page 2 on, and so rely on Build laying its pages out like that.
    std::vector<Bytes> pages = Pages(good);
    Bytes rest;
    for (size_t i = 2; i < pages.size(); ++i)
        rest += pages[i];
    Add("ogg", "no-setup.ogg", pages[0] + rest);
    Add("ogg", "id-only.ogg", pages[0]);
    Add("ogg", "headers-only.ogg", pages[0] + pages[1]);
    Add("ogg", "no-id.ogg", pages[1] + rest);
    Add("ogg", "id-twice.ogg", pages[0] + pages[0] + pages[1] + rest);
    Add("ogg", "cut.ogg", good.substr(0, good.size() - 10));
    Add("ogg", "crc-bad.ogg", [&] {
        Bytes b = good;
        // Byte 30 of the third page lies behind its 27 fixed bytes, so the stored checksum no
        // longer agrees with the page.
        b[pages[0].size() + pages[1].size() + 30] ^= 0x40;
        return b;
    }());
    silent_ogg::Stream second = OggStream(44100, 2, 8192);
    // A serial number of its own marks the second stream as a new one. Further down second is made
    // afresh, which brings back the serial that good has.
    second.serial = 0x99;
    Add("ogg", "chained-other-format.ogg", good + Build(second));
    second = OggStream(22050, 1, 8192);
    second.serial = 0x99;
    Add("ogg", "chained-same-format.ogg", good + Build(second));
    second = OggStream(22050, 1, 8192);
    Add("ogg", "chained-same-serial.ogg", good + Build(second));
    Add("ogg", "interleaved.ogg", [&] {
        silent_ogg::Stream other = OggStream(22050, 1, 22050);
        other.serial = 0x77;
        std::vector<Bytes> theirs = Pages(Build(other));
        Bytes b;
        // Pages taken in turn from both streams, so that the two first pages stand together at the
        // start, as Ogg asks of streams that run side by side. The longer one carries on alone at
        // the end.
        for (size_t i = 0; i < std::max(pages.size(), theirs.size()); ++i)
            b += (i < pages.size() ? pages[i] : "") + (i < theirs.size() ? theirs[i] : "");
        return b;
    }());
    Add("ogg", "lying-short.ogg", silent_ogg::Make(22050, 2, 22050 * 20, 100));
    // The last page's position set to v, with its checksum made again.
    auto lastPosition = [](const Bytes &file, uint64_t v) {
        std::vector<Bytes> ps = Pages(file);
        Bytes &last = ps.back();
        // The position is 8 bytes at offset 6 and the checksum 4 bytes at 22, both low byte first.
        // The checksum is taken with its own field at zero, so the field is cleared first. Left
        // stale, it would have the page dropped before its position counted.
        for (int i = 0; i < 8; ++i)
            last[6 + size_t(i)] = char((v >> (8 * i)) & 0xFF);
        for (int i = 0; i < 4; ++i)
            last[22 + size_t(i)] = '\0';
        uint32_t crc = silent_ogg::OggCrc(last);
        for (int i = 0; i < 4; ++i)
            last[22 + size_t(i)] = char((crc >> (8 * i)) & 0xFF);
        Bytes b;
        for (const Bytes &page : ps)
            b += page;
        return b;
    };
    // As a signed number this is -1, which in Ogg says that no packet ends on the page; the next
    // seed has -2, which has no such meaning.
    Add("ogg", "position-minus-1.ogg", lastPosition(silent_ogg::Make(22050, 2, 22050 * 2), ~uint64_t(0)));
    Add("ogg", "position-minus-2.ogg", lastPosition(silent_ogg::Make(22050, 2, 22050 * 2), ~uint64_t(1)));
    Add("ogg", "position-negative-192k.ogg", lastPosition(silent_ogg::Make(192000, 1, int64_t(192000) * 3600), ~uint64_t(1000)), true);
    Add("ogg", "position-max.ogg", lastPosition(silent_ogg::Make(22050, 2, 22050 * 2), uint64_t(INT64_MAX)));
    Add("ogg", "junk-before.ogg", Bytes(5000, 'j') + good);
    Add("ogg", "empty.ogg", "");
    Add("ogg", "oggs.ogg", "OggS");
}

bool WriteFile(const std::string &path, const Bytes &bytes)
{
    FILE *f = fopen(path.c_str(), "wb");
    if (!f)
        return false;
    // An empty seed writes 0 of 0 bytes and counts as a success. The file is closed whatever
    // fwrite did, and a failing close counts too, as buffered bytes may reach the disk only then.
    bool ok = fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return fclose(f) == 0 && ok;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: decoder_seeds OUT\n");
        return 2;
    }
    // All seeds are built before the first folder is made, so a failure while building leaves
    // nothing on disk.
    AddPngs();
    AddJpegs();
    AddTgas();
    AddBmps();
    AddWavs();
    AddOggs();
    std::string out = argv[1];
    // mkdir makes one level at a time, so the parent of OUT must exist and the order is outer to
    // inner. Its result is not looked at: folders left from an earlier run are fine, and one that
    // could not be made shows when the first file in it fails to open.
    mkdir(out.c_str(), 0755);
    for (const char *set : {"seeds", "large"}) {
        mkdir((out + "/" + set).c_str(), 0755);
        // Has to list every kind passed to Add.
        for (const char *kind : {"png", "jpg", "tga", "bmp", "wav", "ogg"})
            mkdir((out + "/" + set + "/" + kind).c_str(), 0755);
    }
    int written = 0;
    for (const Seed &s : gSeeds) {
        std::string path = out + "/" + (s.large ? "large/" : "seeds/") + s.kind + "/" + s.name;
        // The first failure ends the run with 1 and leaves the files written so far; wrong usage
        // returns 2.
        if (!WriteFile(path, s.bytes)) {
            fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
        ++written;
    }
    printf("%d files in %s\n", written, out.c_str());
    return 0;
}
