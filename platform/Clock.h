// Clocks and the program-wide random generator. Each can be replaced in tests.
#pragma once
#include <cstdint>
#include <functional>

namespace fw {

// Milliseconds since program start, monotonic.
uint32_t TimeGetTime();

// Replaces the millisecond clock (tests); an empty function restores the real one.
void SetClockSource(std::function<uint32_t()> source);

// Milliseconds since the system started, time asleep included; wraps after 49.7
// days. It differs from run to run, where the time since program start repeats.
uint32_t TickCount();

// Replaces the system-start clock (tests); an empty function restores the real one.
void SetTickCountSource(std::function<uint32_t()> source);

// The program-wide generator: 0..RAND_MAX15, like the 15-bit rand() the game's
// formulas were written for.
constexpr int RAND_MAX15 = 32767;
int Rand();

// Seeds the generator.
void SeedRand(unsigned seed);

// Replaces the generator (tests); an empty function restores the real one.
void SetRandSource(std::function<int()> source);

// Local time of day on the 24-hour clock.
struct TimeOfDay {
    int hour;
    int minute;
    int second;
};
TimeOfDay LocalTimeOfDay();

// Replaces the time of day (tests); an empty function restores the real one.
void SetTimeOfDaySource(std::function<TimeOfDay()> source);

// Seconds since the epoch, for seeding.
unsigned WallClockSeconds();

// Sleeps the calling thread.
void SleepMs(uint32_t ms);

} // namespace fw
