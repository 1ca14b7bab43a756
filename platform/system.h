// Random numbers and sleeping, each replaceable in tests.
#pragma once

#include <functional>

#include "task.h"

namespace platform {

// Reseeds the generator from the clock.
void Randomize();
// A uniform integer in 0..bound-1 (bound > 0).
int Random(int bound);
// Draws from the clock-seeded generator even while a replacement is in place.
int ClockRandom(int bound);

// Waits the given number of milliseconds: `co_await Sleep(20000)`. By default the thread
// sleeps and the caller goes on at once; where nothing may hold the thread (the page), the
// installed timer resumes the caller later.
Answer<void, unsigned> Sleep(unsigned milliseconds);
// The timer that Sleep waits on: calls `elapsed` once the time is up.
using Timer = std::function<void(unsigned milliseconds, std::function<void()> elapsed)>;
void InstallTimer(Timer timer);

// Random answers from `source` while it lives; the source before comes back after.
class ScopedRandomSource {
 public:
  explicit ScopedRandomSource(std::function<int(int bound)> source);
  ScopedRandomSource(const ScopedRandomSource&) = delete;
  ScopedRandomSource& operator=(const ScopedRandomSource&) = delete;
  ~ScopedRandomSource();

 private:
  std::function<int(int)> previous_;
};

// Sleep calls `hook` instead of waiting, and goes on at once, while it lives; the hook before
// comes back after.
class ScopedSleepHook {
 public:
  explicit ScopedSleepHook(std::function<void(unsigned milliseconds)> hook);
  ScopedSleepHook(const ScopedSleepHook&) = delete;
  ScopedSleepHook& operator=(const ScopedSleepHook&) = delete;
  ~ScopedSleepHook();

 private:
  std::function<void(unsigned)> previous_;
};

}  // namespace platform
