// The talon a driver queues from text, as the page's hook hands it over: only each card number
// once is taken; anything else is refused with a message and leaves the queue as it was.
#include <gtest/gtest.h>

#include <string>

#include "script.h"
#include "system.h"

namespace {

const std::string Order =
    "9 2 19 28 13 6 11 1 17 25 23 16 3 4 5 7 8 10 12 14 15 18 20 21 22 24 26 27 29 30 31 32";

TEST(QueueOrder, TakesEachCardNumberOnceAndDrawsThem) {
  driver::Session session;
  EXPECT_EQ(session.QueueOrder(Order), "");
  EXPECT_EQ(platform::Random(32), 8);
  EXPECT_EQ(platform::Random(31), 1);
}

TEST(QueueOrder, RefusesAnythingElseAndKeepsWhatWasQueued) {
  const std::string rest = Order.substr(Order.find(' '));  // without the 9
  const struct {
    const char* what;
    std::string numbers;
  } refused[] = {
      {"empty", ""},
      {"negative", "-5 40"},
      {"a negative in place", "-9" + rest},
      {"zero", "0" + rest},
      {"past the deck", "33" + rest},
      {"far past the deck", "99999999999999999999" + rest},
      {"a duplicate", "2" + rest},
      {"too few", rest},
      {"too many", Order + " 9"},
      {"not a number", "nine" + rest},
      {"a number with a tail", "9x" + rest},
      {"a fraction", "9.0" + rest},
      {"a huge line", std::string(1 << 20, '7')},
      {"only blanks", std::string(1000, ' ')},
  };
  driver::Session session;
  ASSERT_EQ(session.QueueOrder("1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 "
                               "25 26 27 28 29 30 31 32"),
            "");
  for (const auto& [what, numbers] : refused) {
    const std::string error = session.QueueOrder(numbers);
    EXPECT_NE(error.find("order:"), std::string::npos) << what << ": " << error;
  }
  // Still the talon queued before: 1, 2, ...
  EXPECT_EQ(platform::Random(32), 0);
  EXPECT_EQ(platform::Random(31), 1);
}

}  // namespace
