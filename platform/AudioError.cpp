/*
 * One thread-local string backs both functions, so neither needs a lock.
 */
#include "platform/AudioError.h"

namespace fw {

namespace {

thread_local std::string gAudioError;

} // namespace

void SetAudioError(const std::string &reason)
{
    gAudioError = reason;
}

const std::string &AudioError()
{
    return gAudioError;
}

} // namespace fw
