// The reason of the last audio failure, kept per thread (as SDL keeps its own),
// so that a caller that was told "false" can log why.
#pragma once
#include <string>

namespace fw {

// Replaces the reason of the calling thread.
void SetAudioError(const std::string &reason);

// The last reason set on the calling thread; empty when none was.
const std::string &AudioError();

} // namespace fw
