// The widget tree: a widget receives the application's update steps, frame
// updates, drawing and input; the widget manager holds the widgets and the focus.
#pragma once
#include <atomic>
#include <mutex>
#include <vector>

namespace fw {

class Graphics;

class Widget {
public:
    Widget() = default;
    virtual ~Widget() = default;
    Widget(const Widget &) = delete;
    Widget &operator=(const Widget &) = delete;

    // One fixed 10 ms update step; the base counts the steps.
    virtual void OnTick() { ++mUpdateCount; }
    // Once per displayed frame, after its steps; steps = 10 ms steps per frame.
    virtual void OnFrameUpdate(float steps) { (void)steps; }
    // Draws the widget; called once per displayed frame while it is dirty.
    virtual void OnDraw(Graphics &graphics) { (void)graphics; }
    virtual void OnFocusGained() {}
    virtual void OnFocusLost() {}
    // A typed character as its 8-bit code.
    virtual void OnCharTyped(char c) { (void)c; }
    // A key press (repeats included) as its virtual-key code.
    virtual void OnKeyDown(int virtualKey) { (void)virtualKey; }
    virtual void OnKeyUp(int virtualKey) { (void)virtualKey; }
    // Mouse positions are logical pixels relative to the widget.
    virtual void OnMouseMove(int x, int y) { (void)x, (void)y; }
    // clickCount: 1 left, 2 left double, -1 right, -2 right double, 3 middle.
    virtual void OnMouseDown(int x, int y, int clickCount) { (void)x, (void)y, (void)clickCount; }
    virtual void OnMouseUp(int x, int y, int clickCount) { (void)x, (void)y, (void)clickCount; }
    // Movement with a button held.
    virtual void OnMouseDrag(int x, int y) { (void)x, (void)y; }
    // Signed notches, positive away from the user.
    virtual void OnMouseWheel(int notches) { (void)notches; }

    // Places the widget, in logical pixels.
    void Resize(int x, int y, int width, int height);
    int GetX() const { return mX; }
    int GetY() const { return mY; }
    int GetWidth() const { return mWidth; }
    int GetHeight() const { return mHeight; }

    // The widget is drawn again at the next frame. Any thread may mark it.
    void MarkDirty() { mDirty.store(true, std::memory_order_relaxed); }
    bool IsDirty() const { return mDirty.load(std::memory_order_relaxed); }
    void ClearDirty() { mDirty.store(false, std::memory_order_relaxed); }

    // Update steps counted by the base OnTick.
    int GetUpdateCount() const { return mUpdateCount; }

private:
    int mX = 0, mY = 0, mWidth = 0, mHeight = 0;
    std::atomic<bool> mDirty{true};
    int mUpdateCount = 0;
};

// Holds the widgets (not owned). Adding and focusing may be asked from another
// thread (the loading work); those requests take effect at the main loop's next
// turn. Removing takes effect at once and must come from the main thread.
class WidgetManager {
public:
    void AddWidget(Widget *widget);
    void RemoveWidget(Widget *widget);
    void SetFocus(Widget *widget);

    // Main thread: applies the requests of other threads; returns the widgets
    // in the order they were added, and the focus (or null).
    void ApplyPending();
    const std::vector<Widget *> &GetWidgets() const { return mWidgets; }
    Widget *GetFocus() const { return mFocus; }

private:
    std::mutex mMutex;
    std::vector<Widget *> mPendingAdds;
    Widget *mPendingFocus = nullptr;
    bool mFocusPending = false;
    std::vector<Widget *> mWidgets;
    Widget *mFocus = nullptr;
};

} // namespace fw
