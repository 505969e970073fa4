/*
 * Answers time and random queries from a replaceable source when one is set, otherwise from the
 * system clocks or a built-in generator. One mutex guards the sources and the generator's state. A
 * source runs while that mutex is held, so it must not call back into a function here that takes
 * it. WallClockSeconds and SleepMs have no source and take no lock.
 */
#include "platform/Clock.h"

#include <chrono>
#include <ctime>
#include <time.h>
#include <mutex>
#include <thread>

namespace fw {

namespace {

const std::chrono::steady_clock::time_point gStart = std::chrono::steady_clock::now();

// The sources are set by tests before the code under test runs; the mutex
// keeps a replacement from racing a reader on another thread.
std::mutex gSourceMutex;
std::function<uint32_t()> gClockSource;
std::function<uint32_t()> gTickCountSource;
std::function<int()> gRandSource;
std::function<TimeOfDay()> gTimeOfDaySource;

// The same linear congruential step as the classic 15-bit rand().
uint32_t gRandState = 1;

} // namespace

uint32_t TimeGetTime()
{
    {
        std::lock_guard<std::mutex> lock(gSourceMutex);
        if (gClockSource)
            return gClockSource();
    }
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - gStart);
    // Keeps the low 32 bits, so the count wraps to 0 after 4294967296 ms, about 49.7 days.
    return (uint32_t)ms.count();
}

void SetClockSource(std::function<uint32_t()> source)
{
    std::lock_guard<std::mutex> lock(gSourceMutex);
    gClockSource = std::move(source);
}

uint32_t TickCount()
{
    {
        // The lock ends with this block: the fallback below may call TimeGetTime, which takes the
        // same mutex.
        std::lock_guard<std::mutex> lock(gSourceMutex);
        if (gTickCountSource)
            return gTickCountSource();
    }
    struct timespec ts;
    if (clock_gettime(CLOCK_BOOTTIME, &ts) != 0 && clock_gettime(CLOCK_MONOTONIC, &ts) != 0)
        return TimeGetTime();
    return (uint32_t)((uint64_t)ts.tv_sec * 1000u + (uint64_t)ts.tv_nsec / 1000000u);
}

void SetTickCountSource(std::function<uint32_t()> source)
{
    std::lock_guard<std::mutex> lock(gSourceMutex);
    gTickCountSource = std::move(source);
}

int Rand()
{
    std::lock_guard<std::mutex> lock(gSourceMutex);
    // The mask holds a source to the generator's range: -1 comes out as 32767.
    if (gRandSource)
        return gRandSource() & RAND_MAX15;
    // Unsigned arithmetic wraps modulo 2^32. From state 1 the step gives 2745024, and its bits 16
    // to 30 make 41.
    gRandState = gRandState * 214013u + 2531011u;
    return (int)((gRandState >> 16) & RAND_MAX15);
}

void SeedRand(unsigned seed)
{
    // Equal seeds repeat the built-in sequence; a replacement source ignores the seed.
    std::lock_guard<std::mutex> lock(gSourceMutex);
    gRandState = seed;
}

void SetRandSource(std::function<int()> source)
{
    std::lock_guard<std::mutex> lock(gSourceMutex);
    gRandSource = std::move(source);
}

TimeOfDay LocalTimeOfDay()
{
    {
        std::lock_guard<std::mutex> lock(gSourceMutex);
        if (gTimeOfDaySource)
            return gTimeOfDaySource();
    }
    // Refresh the zone first, so a changed time zone shows in the next stamp.
    tzset();
    time_t now = time(nullptr);
    struct tm local;
    if (!localtime_r(&now, &local))
        return {0, 0, 0};
    return {local.tm_hour, local.tm_min, local.tm_sec};
}

void SetTimeOfDaySource(std::function<TimeOfDay()> source)
{
    std::lock_guard<std::mutex> lock(gSourceMutex);
    gTimeOfDaySource = std::move(source);
}

unsigned WallClockSeconds()
{
    return (unsigned)time(nullptr);
}

void SleepMs(uint32_t ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

} // namespace fw
