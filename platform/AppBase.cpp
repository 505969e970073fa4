#include "platform/AppBase.h"

namespace fw {

AppBase *gApp = nullptr;

AppBase::AppBase() { gApp = this; }

AppBase::~AppBase()
{
    if (gApp == this)
        gApp = nullptr;
}

std::unique_ptr<MemoryImage> AppBase::LoadImageFile(const char *path) { return fw::LoadImageFile(path); }

} // namespace fw
