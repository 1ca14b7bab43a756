// A clock-seeded generator and a sleep, each with a replacement for tests.
#include "system.h"

#include <time.h>

#include <chrono>
#include <random>
#include <thread>
#include <utility>

namespace platform {

namespace {

// Seeded with 0, so until Randomize runs, the draws are the same in every run of the program.
std::mt19937& Generator() {
  static std::mt19937 generator(0);
  return generator;
}

std::function<int(int)>& RandomSource() {
  static std::function<int(int)> source;
  return source;
}

std::function<void(unsigned)>& SleepHook() {
  static std::function<void(unsigned)> hook;
  return hook;
}

Timer& InstalledTimer() {
  static Timer timer;
  return timer;
}

}  // namespace

// The clock read straight from the system: the C++ clocks' error path would bring printf into
// the page's program.
void Randomize() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  // The long long factor makes the product 64 bits wide; the generator then uses the nanosecond
  // count modulo 2^32.
  Generator().seed(static_cast<std::mt19937::result_type>(now.tv_sec * 1000000000LL + now.tv_nsec));
}

int ClockRandom(int bound) {
  // Both ends are inclusive: a bound of 6 draws 0 to 5, and a bound of 0 would give the invalid
  // range 0 to -1.
  std::uniform_int_distribution<int> uniform(0, bound - 1);
  return uniform(Generator());
}

int Random(int bound) { return RandomSource() ? RandomSource()(bound) : ClockRandom(bound); }

namespace {

// A hook goes before a timer, and each path replies exactly once, as Answer demands.
void Wait(const unsigned& milliseconds, Answer<void, unsigned>::Reply elapsed) {
  if (SleepHook()) {
    SleepHook()(milliseconds);
  } else if (InstalledTimer()) {
    // Returns without replying: the timer's callback does that later, through a Reply pointing
    // into the paused caller's Answer.
    return InstalledTimer()(milliseconds, [elapsed] { elapsed(); });
  } else {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
  }
  // Replying before await_suspend returns keeps the caller from pausing.
  elapsed();
}

}  // namespace

// No time passes until the result is awaited, which calls Wait.
Answer<void, unsigned> Sleep(unsigned milliseconds) { return {Wait, milliseconds}; }

void InstallTimer(Timer timer) { InstalledTimer() = std::move(timer); }

ScopedRandomSource::ScopedRandomSource(std::function<int(int)> source)
    : previous_(std::exchange(RandomSource(), std::move(source))) {}

// Nested replacements must end in reverse order, or an ended one's source comes back.
ScopedRandomSource::~ScopedRandomSource() { RandomSource() = std::move(previous_); }

ScopedSleepHook::ScopedSleepHook(std::function<void(unsigned)> hook)
    : previous_(std::exchange(SleepHook(), std::move(hook))) {}

ScopedSleepHook::~ScopedSleepHook() { SleepHook() = std::move(previous_); }

}  // namespace platform
