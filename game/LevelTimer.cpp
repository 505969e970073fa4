#include "game/LevelTimer.h"

#include "platform/Clock.h"

namespace {

float GameClock() { return (float)(fw::TimeGetTime() * 0.001); }

} // namespace

void CLevelTimer::Reset(float value)
{
    base = value;
    running = false;
}

void CLevelTimer::Start()
{
    start = GameClock();
    running = true;
}

void CLevelTimer::Stop()
{
    GetTime();
    base = base + elapsed;
    running = false;
}

float CLevelTimer::GetTime()
{
    elapsed = running ? GameClock() - start : 0.0f;
    return base + elapsed;
}
