#include "platform/AudioConvert.h"

#include "platform/Mixer.h"

#include <SDL.h>
#include <climits>
#include <cstring>

namespace fw {

uint16_t HostS16Format()
{
    return AUDIO_S16SYS;
}

bool ConvertToOutput(const void *data, size_t bytes, uint16_t sdlFormat, int channels, int rate,
                     std::vector<int16_t> &out)
{
    out.clear();
    if (!data || channels <= 0 || channels > 8 || rate <= 0)
        return false;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, sdlFormat, (Uint8)channels, rate, AUDIO_S16SYS, MIX_CHANNELS,
                          MIX_RATE) < 0)
        return false;
    // The whole buffer is converted in place, so it must hold the largest stage's output.
    if (cvt.len_mult <= 0 || bytes > (size_t)INT_MAX / (size_t)cvt.len_mult)
        return false;
    std::vector<Uint8> work(bytes * (size_t)cvt.len_mult);
    if (bytes)
        memcpy(work.data(), data, bytes);
    cvt.buf = work.data();
    cvt.len = (int)bytes;
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0)
        return false;
    size_t outBytes = cvt.needed ? (size_t)cvt.len_cvt : bytes;
    out.resize(outBytes / sizeof(int16_t));
    memcpy(out.data(), work.data(), out.size() * sizeof(int16_t));
    return true;
}

} // namespace fw
