// The test hooks of the platform: each guard stands in while it lives and brings back the one
// before it, also when guards nest.
#include "dialogs.h"
#include "system.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform {
namespace {

// Installs one guard, then a second in an inner scope, and tells from the recorded values which of
// them served each call: the inner while its scope lasts, the outer before and after. Dialogs and
// sleeps are awaited in coroutines that Finish runs, while random numbers are plain calls.
TEST(HooksTest, DialogRespondersNestAndRestore) {
  std::vector<std::string> outer, inner;
  Finish([&]() -> Task {
    ScopedDialogResponder first([&](DialogKind, const std::string& text) {
      outer.push_back(text);
      return true;
    });
    const bool one = co_await AskYesNo("one");
    EXPECT_TRUE(one);
    {
      ScopedDialogResponder second([&](DialogKind kind, const std::string& text) {
        inner.push_back(text);
        // Refuses questions only, so "two" comes back false where the outer responder would have
        // said true.
        return kind != DialogKind::Question;
      });
      const bool two = co_await AskYesNo("two");
      EXPECT_FALSE(two);
      co_await ShowMessage("three");
    }
    co_await ShowErrorMessage("four");
  }());
  EXPECT_EQ(outer, (std::vector<std::string>{"one", "four"}));
  EXPECT_EQ(inner, (std::vector<std::string>{"two", "three"}));
}

TEST(HooksTest, RandomSourcesNestAndRestore) {
  {
    ScopedRandomSource first([](int bound) { return bound - 1; });
    EXPECT_EQ(Random(32), 31);
    {
      ScopedRandomSource second([](int) { return 0; });
      EXPECT_EQ(Random(32), 0);
    }
    EXPECT_EQ(Random(10), 9);
  }
  // With both guards gone the numbers can't be foretold, so only the range 0 to 2 is checked.
  for (int i = 0; i < 100; ++i) {
    const int x = Random(3);
    ASSERT_GE(x, 0);
    ASSERT_LT(x, 3);
  }
}

Task SleepFor(unsigned milliseconds) { co_await Sleep(milliseconds); }

TEST(HooksTest, SleepHooksNestAndRestore) {
  std::vector<unsigned> slept;
  {
    ScopedSleepHook first([&](unsigned ms) { slept.push_back(ms); });
    Finish(SleepFor(20000));
    {
      // Adds one, so the 5 is recorded as 6 and shows which hook took it.
      ScopedSleepHook second([&](unsigned ms) { slept.push_back(ms + 1); });
      Finish(SleepFor(5));
    }
    Finish(SleepFor(7));
  }
  EXPECT_EQ(slept, (std::vector<unsigned>{20000, 6, 7}));
}

}  // namespace
}  // namespace platform
