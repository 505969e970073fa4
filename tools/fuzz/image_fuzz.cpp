// An image file decoded by the decoder its extension chooses (FUZZ_EXTENSION,
// set when the harness is built: ".png", ".jpg", ".tga" or ".bmp"). A decoded
// image must be of a size the loader allows, and the file may cost no more
// than its pixels and the bound of DecoderFuzz.h.
#include "DecoderFuzz.h"

#include "platform/Image.h"

#include <cstdio>
#include <cstdlib>

#ifndef FUZZ_EXTENSION
#error "FUZZ_EXTENSION names the decoder"
#endif

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    long base = decoder_fuzz::Begin();
    std::unique_ptr<fw::MemoryImage> image = fw::DecodeImage(data, size, FUZZ_EXTENSION);
    size_t pixels = 0;
    if (image) {
        int w = image->GetWidth(), h = image->GetHeight();
        if (w < 1 || h < 1 || w > fw::MAX_IMAGE_SIDE || h > fw::MAX_IMAGE_SIDE ||
            int64_t(w) * h > fw::MAX_IMAGE_PIXELS || !image->GetBits()) {
            fprintf(stderr, "an image of %d x %d came out\n", w, h);
            abort();
        }
        pixels = size_t(w) * size_t(h) * 4;
        // Every pixel is read, so one beyond the array shows.
        uint32_t sum = 0;
        const uint32_t *bits = image->GetBits();
        for (size_t i = 0; i < size_t(w) * size_t(h); ++i)
            sum += bits[i];
        volatile uint32_t keep = sum;
        (void)keep;
    }
    decoder_fuzz::Check(base, pixels, "image decode");
    return 0;
}
