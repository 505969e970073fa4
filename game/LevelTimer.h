// The stopwatch of the level in play, in game seconds (the millisecond clock
// times 0.001). It runs only while a location is being played.
#pragma once

class CLevelTimer {
public:
    // Zero, stopped.
    CLevelTimer() = default;

    // Sets the measured time to value seconds and stops.
    void Reset(float value);
    // Starts measuring from now; a running part since an earlier start is dropped.
    void Start();
    // Adds the running part to the measured time and stops.
    void Stop();
    // The measured seconds, the running part included.
    float GetTime();

    bool IsRunning() const { return running; }

private:
    float base = 0.0f;    // seconds up to the last stop, or as reset
    bool running = false;
    float start = 0.0f;   // game clock at the last start
    float elapsed = 0.0f; // running part at the last GetTime; 0 when stopped
};
