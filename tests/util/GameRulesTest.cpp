#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "ModelTestFixture.h"
#include "Manager/GameRules.h"
#include "Util/GameUtil.h"
#include "base/Clock.h"

namespace {

using GachaDrawTest = ModelTest;

// A fixed seed source gives these lots, whatever the platform (std::mt19937 gives the same
// numbers everywhere), and every draw among several lots takes exactly one seed.
TEST_F(GachaDrawTest, FixedSeedsGiveKnownLotsOneSeedADraw) {
  std::vector<uint32_t> seedsGiven;
  GameRules::setGachaSeedSource([&] {
    seedsGiven.push_back(static_cast<uint32_t>(seedsGiven.size() + 1));
    return seedsGiven.back();
  });
  model().userStatus.tutorialStep = 4;
  model().gachaLots = {100, 101, 102, 103, 104, 105, 106, 107, 108, 109};
  testing_support::LogCapture quiet;
  std::vector<int> drawn;
  for (int i = 0; i < 6; ++i) drawn.push_back(GameRules::getGachaResult());
  EXPECT_EQ(drawn, (std::vector<int>{105, 108, 108, 107, 103, 109}));
  EXPECT_EQ(seedsGiven.size(), 6u);
}

// The date rules in a zone with daylight saving: local texts mean local wall-clock time on
// either side of the switch.
class DaylightSavingTest : public ModelTest {
 protected:
  void SetUp() override {
    const char* zone = std::getenv("TZ");
    previousZone_ = zone ? zone : "";
    hadZone_ = zone != nullptr;
    setenv("TZ", "Europe/Berlin", 1);
    tzset();
    ModelTest::SetUp();
  }
  void TearDown() override {
    ModelTest::TearDown();
    if (hadZone_)
      setenv("TZ", previousZone_.c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }

 private:
  std::string previousZone_;
  bool hadZone_ = false;
};

TEST_F(DaylightSavingTest, LocalTimesReadAsWallClockOnBothSidesOfTheSwitch) {
  const struct {
    const char* local;
    long utc;
  } cases[] = {
      {"2024-01-15 12:00:00", 1705316400L},  // 11:00 UTC, winter time
      {"2024-07-01 12:00:00", 1719828000L},  // 10:00 UTC, summer time
      {"2024-03-31 01:59:59", 1711846799L},  // the last second before the switch
      {"2024-03-31 03:00:00", 1711846800L},  // the first after it
  };
  for (const auto& c : cases) EXPECT_EQ(GameUtil::convertDate(c.local), c.utc) << c.local;

  engine::Clock::setFixed(1719828000);  // 2024-07-01 12:00 in Berlin
  EXPECT_TRUE(GameUtil::isValidDate("2024-07-01 12:00:00", "2024-07-01 12:00:00"));
  EXPECT_FALSE(GameUtil::isValidDate("2024-07-01 12:00:01", "2024-07-02 00:00:00"));
}

TEST_F(DaylightSavingTest, TheShareBonusComesBackOnTheNextLocalDayAcrossTheSwitch) {
  model().userStatus.lastShareDate = static_cast<int>(at("2024-03-30 23:30:00"));
  engine::Clock::setFixed(at("2024-03-31 00:30:00"));
  EXPECT_TRUE(GameRules::canSatisfyShareBonusCondition());
  model().userStatus.lastShareDate = static_cast<int>(at("2024-03-31 00:10:00"));
  engine::Clock::setFixed(at("2024-03-31 23:50:00"));  // a 23-hour day
  EXPECT_FALSE(GameRules::canSatisfyShareBonusCondition());
}

}  // namespace
