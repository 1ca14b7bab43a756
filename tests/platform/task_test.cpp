// The contract of a handler that waits (task.h), through the one way handlers run (RunHandler):
// answered at once or later, awaited one or two deep, throwing before or after its wait. Each
// time the handler's steps run once and in order, the error comes in its box, and the handler's
// end runs once, after the answer.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "dialogs.h"
#include "runhandler.h"
#include "task.h"
#include "textfile.h"

namespace platform {
namespace {

struct Question {
  bool atOnce;
};
using Reply = Answer<int, Question>::Reply;

std::optional<Reply> pending;  // the reply a later answer is given through

void Provide(const Question& question, Reply reply) {
  if (question.atOnce) return reply(7);
  pending = reply;
}

enum class Throws { Never, BeforeTheWait, AfterTheWait };

struct Case {
  const char* name;
  bool atOnce;
  int depth;  // how many handlers deep the wait is
  Throws throws;
  std::vector<std::string> steps;
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

Task Waits(const Case& c, std::vector<std::string>& steps) {
  steps.push_back("asks");
  if (c.throws == Throws::BeforeTheWait) throw std::runtime_error("before");
  const int answer = co_await Answer<int, Question>(Provide, {c.atOnce});
  steps.push_back("got " + std::to_string(answer));
  if (c.throws == Throws::AfterTheWait) throw std::runtime_error("after");
}

Task Awaits(const Case& c, std::vector<std::string>& steps, int depth) {
  if (depth > 1) {
    co_await Awaits(c, steps, depth - 1);
  } else {
    co_await Waits(c, steps);
  }
  steps.push_back("level " + std::to_string(depth) + " goes on");
}

// Answers the error boxes at once, and keeps their texts.
class HandlerTest : public testing::Test {
 protected:
  ~HandlerTest() override { pending.reset(); }

  std::vector<std::string> errors_;
  ScopedDialogResponder boxes_{[this](DialogKind kind, const std::string& text) {
    if (kind == DialogKind::Error) errors_.push_back(text);
    return true;
  }};
};

class TaskTest : public HandlerTest, public testing::WithParamInterface<Case> {};

TEST_P(TaskTest, RunsEachStepOnceAndEndsOnceAfterTheAnswer) {
  const Case& c = GetParam();
  std::vector<std::string> steps;
  int ends = 0;
  RunHandler([&] { return Awaits(c, steps, c.depth); }, [&] { ++ends; });
  if (pending) {
    EXPECT_EQ(steps, std::vector<std::string>{"asks"});
    EXPECT_TRUE(HandlerWaits());
    EXPECT_EQ(ends, 0) << "the end ran before the answer";
    std::exchange(pending, std::nullopt).value()(7);
  }
  EXPECT_FALSE(HandlerWaits());
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(steps, c.steps);
  const bool threw = c.throws != Throws::Never;
  EXPECT_EQ(errors_, threw ? std::vector<std::string>{c.throws == Throws::BeforeTheWait ? "before."
                                                                                        : "after."}
                           : std::vector<std::string>{});
}

const std::vector<std::string> Answered = {"asks", "got 7", "level 1 goes on"};
const std::vector<std::string> AnsweredTwoDeep = {"asks", "got 7", "level 1 goes on",
                                                  "level 2 goes on"};

INSTANTIATE_TEST_SUITE_P(
    Waits, TaskTest,
    testing::Values(
        Case{"AtOnce", true, 1, Throws::Never, Answered},
        Case{"Later", false, 1, Throws::Never, Answered},
        Case{"AtOnceTwoDeep", true, 2, Throws::Never, AnsweredTwoDeep},
        Case{"LaterTwoDeep", false, 2, Throws::Never, AnsweredTwoDeep},
        Case{"ThrowsBeforeTheWait", false, 2, Throws::BeforeTheWait, {"asks"}},
        Case{"ThrowsAfterAnAnswerAtOnce", true, 2, Throws::AfterTheWait, {"asks", "got 7"}},
        Case{"ThrowsAfterALaterAnswer", false, 2, Throws::AfterTheWait, {"asks", "got 7"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A file that failed is told to the file reporter, besides the box; a reporter that throws
// tells nothing, and the box comes all the same.
TEST_F(HandlerTest, AFileThatFailedIsReportedBesidesTheBox) {
  const auto reads = []() -> Task {
    throw EInOutError(2, "werte.txt");
    co_return;
  };
  std::vector<std::string> reported;
  for (const bool reporterThrows : {false, true}) {
    SCOPED_TRACE(reporterThrows ? "a reporter that throws" : "a reporter");
    errors_.clear();
    SetFileErrorReporter([&](const EInOutError& error) {
      reported.push_back(error.FileName());
      if (reporterThrows) throw std::runtime_error("no console");
    });
    RunHandler(reads);
    EXPECT_EQ(errors_, std::vector<std::string>{EInOutError::MessageFor(2) + "."});
  }
  SetFileErrorReporter({});
  EXPECT_EQ(reported, (std::vector<std::string>{"werte.txt", "werte.txt"}));
}

// A wait that tells only that it is over (Sleep's kind) goes on as one with a value does.
void Elapse(const int& /*request*/, Answer<void, int>::Reply reply) { reply(); }

TEST(TaskWithoutValue, GoesOnOnceTheWaitIsOver) {
  bool over = false;
  const auto waits = [&]() -> Task {
    co_await Answer<void, int>(Elapse, 0);
    over = true;
  };
  Finish(waits());
  EXPECT_TRUE(over);
}

}  // namespace
}  // namespace platform
