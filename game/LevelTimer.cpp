/*
 * Sums time across pauses: base_ holds the finished stretches, and GetTime adds the clock's
 * advance since start_ while running.
 */
#include "game/LevelTimer.h"

#include "platform/Clock.h"

namespace {

// Game seconds: the millisecond clock times 0.001, as a float.
float GameClock()
{
    return (float)(fw::TimeGetTime() * 0.001);
}

} // namespace

CLevelTimer::CLevelTimer() : base_(0.0f), running_(false), start_(0.0f), elapsed_(0.0f) {}

void CLevelTimer::Reset(float value)
{
    base_ = value;
    running_ = false;
}

void CLevelTimer::Start()
{
    start_ = GameClock();
    running_ = true;
}

void CLevelTimer::Stop()
{
    // Refreshes elapsed_ while running_ is still set; on a stopped timer it becomes 0, so base_
    // stays unchanged.
    GetTime();
    base_ += elapsed_;
    running_ = false;
}

float CLevelTimer::GetTime()
{
    elapsed_ = running_ ? GameClock() - start_ : 0.0f;
    return base_ + elapsed_;
}
