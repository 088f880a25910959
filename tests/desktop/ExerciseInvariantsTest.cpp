#include <gtest/gtest.h>

#include "ExerciseInvariants.h"

namespace {

TEST(ExerciseInvariantsTest, LedgerLinesAreReadAndOthersAreNot) {
  struct Case {
    const char* line;
    bool read;
    int delta;
    const char* rule;
    int balance;
  };
  const Case cases[] = {
      {"coins: +50 clear reward -> 350", true, 50, "clear reward", 350},
      {"coins: -100 draw -> 0", true, -100, "draw", 0},
      {"coins: +1 coin -> 101", true, 1, "coin", 101},
      {"coins:+1 coin -> 101", false, 0, "", 0},
      {"coins: +1 -> 101", false, 0, "", 0},
      {"coins: +1 coin -> 101x", false, 0, "", 0},
      {"host: analytics event coins", false, 0, "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    int delta = 0, balance = 0;
    std::string rule;
    ASSERT_EQ(ExerciseInvariants::readLedgerLine(c.line, delta, rule, balance), c.read);
    if (!c.read) continue;
    EXPECT_EQ(delta, c.delta);
    EXPECT_EQ(rule, c.rule);
    EXPECT_EQ(balance, c.balance);
  }
}

TEST(ExerciseInvariantsTest, ScenesMoveOnlyAlongTheirMoves) {
  struct Case {
    const char* from;
    const char* to;
    bool allowed;
  };
  const Case cases[] = {
      {"LogoScene", "TitleScene", true},       {"TitleScene", "StageSelectScene", true},
      {"StageSelectScene", "GameScene", true}, {"GameScene", "GameScene", true},
      {"GameScene", "GachaScene", true},       {"SettingScene", "CreditScene", true},
      {"TitleScene", "GameScene", false},      {"CreditScene", "TitleScene", false},
      {"TitleScene", "CharacterSelectScene", false}, {"Unknown", "TitleScene", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ExerciseInvariants::isAllowedMove(c.from, c.to), c.allowed) << c.from << " -> " << c.to;
  }
}

}  // namespace
