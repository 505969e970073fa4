/*
 * Add and focus requests wait under the mutex until ApplyPending moves them into the live list and
 * focus, which the getters read without a lock.
 */
#include "platform/Widget.h"

#include <algorithm>

namespace fw {

void Widget::Resize(int x, int y, int width, int height)
{
    mX = x;
    mY = y;
    mWidth = width;
    mHeight = height;
    mDirty = true;
}

void WidgetManager::AddWidget(Widget *widget)
{
    if (!widget)
        return;
    std::lock_guard<std::mutex> lock(mMutex);
    mPendingAdds.push_back(widget);
}

void WidgetManager::SetFocus(Widget *widget)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mPendingFocus = widget;
    // Null is a valid request for no focus, so a flag marks that one waits.
    mFocusPending = true;
}

void WidgetManager::RemoveWidget(Widget *widget)
{
    std::lock_guard<std::mutex> lock(mMutex);
    // Queued adds go too, or ApplyPending would put the removed pointer back.
    mPendingAdds.erase(std::remove(mPendingAdds.begin(), mPendingAdds.end(), widget),
                       mPendingAdds.end());
    mWidgets.erase(std::remove(mWidgets.begin(), mWidgets.end(), widget), mWidgets.end());
    if (mFocus == widget)
        mFocus = nullptr;
    if (mPendingFocus == widget)
        mPendingFocus = nullptr;
}

void WidgetManager::ApplyPending()
{
    std::lock_guard<std::mutex> lock(mMutex);
    for (Widget *w : mPendingAdds) {
        // A widget added twice keeps its first place and one entry.
        if (std::find(mWidgets.begin(), mWidgets.end(), w) == mWidgets.end())
            mWidgets.push_back(w);
    }
    mPendingAdds.clear();
    if (mFocusPending) {
        mFocus = mPendingFocus;
        mFocusPending = false;
    }
}

} // namespace fw
