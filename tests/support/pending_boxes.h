// Boxes that wait for the test's answer, as the page's boxes wait for the player: each box is
// recorded, and the handler that asked stays paused until the test answers it.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "dialogs.h"

namespace pelmo_test {

class PendingBoxes {
 public:
  PendingBoxes() = default;
  PendingBoxes(const PendingBoxes&) = delete;
  PendingBoxes& operator=(const PendingBoxes&) = delete;
  // A test that stopped at a box leaves no handler waiting for the next one: No and OK to the end.
  ~PendingBoxes() {
    for (int i = 0; i < 10 && Open(); ++i) std::exchange(answer_, {})(false);
  }

  // The texts of the boxes shown so far, in order.
  std::vector<std::string> shown;

  bool Open() const { return static_cast<bool>(answer_); }
  // Answers the open box (Yes, or OK): the handler goes on, and may open the next one.
  void Answer(bool yes = true) {
    ASSERT_TRUE(Open()) << "no box is open";
    std::exchange(answer_, {})(yes);
  }

 private:
  std::function<void(bool)> answer_;
  platform::ScopedDialogResponder responder_{platform::DialogBoxes(
      [this](platform::DialogKind, const std::string& text, std::function<void(bool)> answer) {
        EXPECT_FALSE(Open()) << "a box over an open box: " << text;
        shown.push_back(text);
        answer_ = std::move(answer);
      })};
};

}  // namespace pelmo_test
