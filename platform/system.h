// Random numbers and sleeping, each replaceable in tests.
#pragma once

#include <functional>

namespace platform {

// Reseeds the generator from the clock.
void Randomize();
// A uniform integer in 0..bound-1 (bound > 0).
int Random(int bound);
// Draws from the clock-seeded generator even while a replacement is installed.
int ClockRandom(int bound);
// Makes Random answer from `source` instead; an empty source restores the generator.
void SetRandomSource(std::function<int(int bound)> source);

// Suspends the calling thread for the given number of milliseconds.
void Sleep(unsigned milliseconds);
// Makes Sleep call `hook` instead of waiting; an empty hook restores the real wait.
void SetSleepHook(std::function<void(unsigned milliseconds)> hook);

}  // namespace platform
