// Conversion of whole sample buffers to the mixer's output format.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace fw {

// Converts bytes of interleaved samples (sdlFormat is an SDL audio format code,
// e.g. 16-bit signed in host order) at rate and channels to 16-bit stereo at
// MIX_RATE. False for a format, rate or channel count that cannot be converted.
bool ConvertToOutput(const void *data, size_t bytes, uint16_t sdlFormat, int channels, int rate,
                     std::vector<int16_t> &out);

// The SDL format code of 16-bit signed samples in host order.
uint16_t HostS16Format();

} // namespace fw
