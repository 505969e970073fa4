// The stopwatch of the level in play, in game seconds (the millisecond clock
// times 0.001). It runs only while a location is being played.
#pragma once

class CLevelTimer {
public:
    // Stopped at 0.
    CLevelTimer();

    // Sets the measured time to value seconds and stops the timer.
    void Reset(float value);

    // Starts measuring from now. Starting a running timer drops the time since
    // the earlier start.
    void Start();

    // Folds the time since Start into the measured time and stops.
    void Stop();

    // The measured seconds: the time up to the last stop plus, while running, the time since Start.
    float GetTime();

private:
    float base_;    // seconds accumulated up to the last stop or reset
    bool running_;  // between Start and Stop
    float start_;   // game clock at the last Start, seconds
    float elapsed_; // running time as of the last GetTime (0 when stopped)
};
