// The behaviour signature against the value checked in beside it.
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <fstream>
#include <string>

#include "signature.h"

namespace pelmo_test {
namespace {

// Sixteen digits with leading zeros, plus the closing NUL, fill the 17 bytes. The format must stay
// the same as the one pelmo-signature prints, because the two are compared as text.
std::string Hex(std::uint64_t value) {
  char text[17];
  std::snprintf(text, sizeof text, "%016" PRIx64, value);
  return text;
}

TEST(BehaviourSignatureTest, MatchesTheCheckedInValue) {
  std::ifstream file(PELMO_SIGNATURE_FILE);
  std::string expected;
  // Reading one word skips the line end in the file; a missing or empty file stops the test before
  // the long run.
  ASSERT_TRUE(file >> expected) << "cannot read " << PELMO_SIGNATURE_FILE;
  QElapsedTimer timer;
  timer.start();
  const Signature signature = BehaviourSignature();
  EXPECT_EQ(Hex(signature.hash), expected)
      << "What a player sees or can do has changed. If that is meant, run\n"
         "  build/bin/pelmo-signature > tests/signature/expected.txt\n"
         "and say why in the commit.";
  EXPECT_GT(signature.games, 100) << "the run should decide many games";
  RecordProperty("milliseconds", static_cast<int>(timer.elapsed()));
}

// The second check runs one seed twice in the same process, so state left over from an earlier run
// would show.
TEST(BehaviourSignatureTest, DependsOnTheSeed) {
  EXPECT_NE(BehaviourSignature(1, 2000).hash, BehaviourSignature(2, 2000).hash);
  EXPECT_EQ(BehaviourSignature(1, 2000).hash, BehaviourSignature(1, 2000).hash);
}

}  // namespace
}  // namespace pelmo_test
