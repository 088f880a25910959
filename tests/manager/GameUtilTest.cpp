/*
 * Checks the rules that decide what the player may do or gets: dates and waiting times, rewards,
 * gacha draws, version comparison, opening of areas and sounds. Most rules take few arguments and
 * read the model and the clock instead, so a test sets model fields, moves the clock where time
 * matters, and then asks the rule. The clock starts at 2024-05-10 12:00:00 local time, nine hours
 * ahead of UTC, and the dates in the cases are chosen around that moment.
 */
#include "Manager/GameRules.h"
#include "SceneBase/SoundManager.h"
#include "Util/GameUtil.h"

#include <map>

#include "Database/TableDAO.h"
#include "audio/AudioEngine.h"
#include "audio/RecordingAudioBackend.h"
#include "ModelTestFixture.h"

namespace {

using GameUtilTest = ModelTest;

TEST_F(GameUtilTest, AreaIdGroupsStagesByNine) {
  // Both sides of each boundary, as (id - 1) / 9 + 1 gives them: stage 9 is 8 / 9 + 1 = 1, stage
  // 10 is 9 / 9 + 1 = 2.
  const std::pair<int, int> cases[] = {{1, 1}, {9, 1}, {10, 2}, {18, 2}, {19, 3}, {81, 9}};
  for (const auto& c : cases) EXPECT_EQ(GameUtil::getAreaId(c.first), c.second) << "stage " << c.first;
}

TEST_F(GameUtilTest, ConvertDateReadsLocalTimeAndGivesZeroForOtherShapes) {
  EXPECT_EQ(GameUtil::convertDate("2024-01-01 00:00:00"), 1704034800L);  // 2023-12-31 15:00 UTC
  EXPECT_EQ(GameUtil::convertDate("2024-05-10 12:00:00"), now());
  // The whole text must fit the one format: a missing time, other separators, month 13 or trailing
  // text all give 0. Callers get no other sign of failure.
  for (const char* bad : {"", "2024-01-01", "2024/01/01 00:00:00", "yesterday", "2024-13-01 00:00:00",
                          "2024-01-01 00:00:00 trailing", "2024-01-01T00:00:00"}) {
    EXPECT_EQ(GameUtil::convertDate(bad), 0L) << '"' << bad << '"';
  }
}

TEST_F(GameUtilTest, ValidDateIncludesBothEnds) {
  // The clock stands at 12:00:00, so the first case starts and ends at this very second and the
  // next two miss it by one second. The unreadable dates follow from convertDate giving 0: a start
  // of 0 has passed, an end of 0 has too.
  struct Case {
    const char* start;
    const char* end;
    bool valid;
  } cases[] = {
      {"2024-05-10 12:00:00", "2024-05-10 12:00:00", true},
      {"2024-05-10 12:00:01", "2024-05-11 00:00:00", false},
      {"2024-05-01 00:00:00", "2024-05-10 11:59:59", false},
      {"not a date", "2024-06-01 00:00:00", true},   // an unreadable start is long past
      {"2024-05-01 00:00:00", "not a date", false},  // an unreadable end is long over
  };
  for (const Case& c : cases) EXPECT_EQ(GameUtil::isValidDate(c.start, c.end), c.valid) << c.start << " .. " << c.end;
}

TEST_F(GameUtilTest, LeftTimeMessageRoundsMinutesUpThenHoursAndDaysDown) {
  // Seconds are first rounded up to minutes, then cut down to hours or days. 3541 s becomes 60
  // minutes and so one hour, while 5400 s is 90 minutes and still one hour. 86340 s is 1439
  // minutes, 23 hours; one second more makes 1440 minutes, a day. Negative time shows as zero
  // minutes.
  const std::pair<long, const char*> cases[] = {
      {1, "あと1分"},        {3540, "あと59分"}, {3541, "あと1時間"}, {5400, "あと1時間"},
      {86340, "あと23時間"}, {86341, "あと1日"}, {0, "あと0分"},      {-59, "あと0分"},
  };
  for (const auto& c : cases) EXPECT_EQ(GameUtil::getLeftTimeMessage(c.first), c.second) << c.first << " s";
}

TEST_F(GameUtilTest, VideoAdWaitsTheWholeInterval) {
  EXPECT_TRUE(GameRules::canSatisfyWatchVideoAdCondition()) << "never watched";
  model().gameMaster.videoAdInterval = 30;
  // 29 minutes 59 seconds of the 30 have passed. The one second left is shown as a whole minute,
  // so the message never reads zero while the player still has to wait.
  model().userStatus.lastWatchVideoAdDate = now() - (29 * 60 + 59);
  EXPECT_FALSE(GameRules::canSatisfyWatchVideoAdCondition());
  EXPECT_EQ(GameRules::getVideoAdLeftTime(), "あと1分");
  // Now exactly 30 minutes have passed, and that is enough.
  engine::Clock::advance(1);
  EXPECT_TRUE(GameRules::canSatisfyWatchVideoAdCondition());
}

TEST_F(GameUtilTest, StageEventWindowAndRemainingTime) {
  // Event 4 ends exactly 48 hours after the fixture's time, hence two days left; event 5 has not
  // started, and event 6 is not in the master.
  model().stageEvents[4] = StageEvent{4, "spring", 3, "2024-05-01 00:00:00", "2024-05-12 12:00:00", "", "1.0"};
  model().stageEvents[5] = StageEvent{5, "summer", 3, "2024-07-01 00:00:00", "2024-07-12 12:00:00", "", "1.0"};
  EXPECT_TRUE(GameRules::isValidStageEvent(4));
  EXPECT_FALSE(GameRules::isValidStageEvent(5));
  EXPECT_FALSE(GameRules::isValidStageEvent(6));
  EXPECT_EQ(GameRules::getEventInterval(4), "あと2日");
  EXPECT_EQ(GameRules::getEventInterval(6), "");
  // Asking about event 6 must not add an empty entry to the map.
  EXPECT_EQ(model().stageEvents.size(), 2u);
}

TEST_F(GameUtilTest, ShareBonusOncePerCalendarDay) {
  model().gameMaster.shareIncentiveCoin = 30;
  EXPECT_TRUE(GameRules::canSatisfyShareBonusCondition()) << "never shared";

  // Ten minutes before midnight. The next share comes 20 minutes later and is allowed, so the
  // calendar day counts and not the time passed.
  engine::Clock::setFixed(at("2024-01-31 23:50:00"));
  GameRules::updateShareUserStatus();
  EXPECT_EQ(model().userStatus.coin, 30);
  EXPECT_EQ(model().userStatus.lastShareDate, now());
  EXPECT_FALSE(GameRules::canSatisfyShareBonusCondition()) << "same day";

  engine::Clock::setFixed(at("2024-02-01 00:10:00"));
  EXPECT_TRUE(GameRules::canSatisfyShareBonusCondition()) << "across the month end";
  GameRules::updateShareUserStatus();
  EXPECT_FALSE(GameRules::canSatisfyShareBonusCondition());
  // The last share was on 2024-02-01: the day of the month is the same and the month number is
  // lower, so the year has to be compared too.
  engine::Clock::setFixed(at("2025-01-01 00:00:00"));
  EXPECT_TRUE(GameRules::canSatisfyShareBonusCondition()) << "across the year end";

  // Two shares of 30 coins in a single row, with the time of the second; asking whether a bonus is
  // due changed nothing.
  const DBRows saved = UserStatusDAO::getInstance()->getAllData();
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(saved[0].at("coin"), "60");
  EXPECT_EQ(saved[0].at("lastShareDate"), std::to_string(at("2024-02-01 00:10:00")));
}

TEST_F(GameUtilTest, CharacterCopiesAndTitles) {
  GameRules::addCharacter(3);
  // Adding a character only marks the data as changed, unlike updateShareUserStatus, whose result
  // is found in the table.
  EXPECT_TRUE(model().isDirty(UserDataType::kUserCharacter));
  EXPECT_TRUE(GameRules::hasCharacter(3));
  EXPECT_EQ(model().userCharacters[3].count, 1);
  for (int i = 0; i < 6; ++i) GameRules::addCharacter(3);
  EXPECT_EQ(model().userCharacters[3].count, 7);

  // The stale count of 9 is dropped when the character is gained: counting starts at 1, not at 10.
  model().userCharacters[4] = UserCharacter{4, false, 9};  // listed but not owned
  EXPECT_FALSE(GameRules::hasCharacter(4));
  GameRules::addCharacter(4);
  EXPECT_EQ(model().userCharacters[4].count, 1);

  // Keys are the copies needed, and the highest key not above the count wins: 7 copies give the
  // title of 5, and 10 copies already give that of 10.
  model().gachaTitles = {{1, "rookie"}, {5, "regular"}, {10, "master"}};
  EXPECT_EQ(GameRules::getCharacterTitle(3), "regular");
  EXPECT_EQ(GameRules::getCharacterTitle(4), "rookie");
  EXPECT_EQ(GameRules::getCharacterTitle(8), "") << "not owned";
  model().userCharacters[3].count = 10;
  EXPECT_EQ(GameRules::getCharacterTitle(3), "master");
  model().gachaTitles.erase(1);
  EXPECT_EQ(GameRules::getCharacterTitle(4), "") << "no threshold at or below one copy";
}

TEST_F(GameUtilTest, WallColorByAreaColorType) {
  // Types 1 to 7 have a colour; 0 and 8, just outside, give an empty text.
  const std::map<int, std::string> colors = {{0, ""},        {1, "#C95D25"}, {2, "#347CFF"},
                                             {3, "#04B300"}, {4, "#FF7070"}, {5, "#33B0FF"},
                                             {6, "#8BE53a"}, {7, "#FB85FF"}, {8, ""}};
  for (const auto& c : colors) {
    model().areas[2] = Area{2, 0, c.first};
    // Stage 12 lies in area 2, (12 - 1) / 9 + 1, the area whose colour type each round replaces.
    model().setCurrentStage(CurrentStage{StageType::kNormal, 12});
    EXPECT_EQ(GameRules::getWallColor(), c.second) << "colorType " << c.first;
  }
  // An event stage has a colour of its own; area 2 still holds type 8 here, which would give an
  // empty text.
  model().setCurrentStage(CurrentStage{StageType::kEvent, 12});
  EXPECT_EQ(GameRules::getWallColor(), "#FFC12B");

  model().setCurrentStage(CurrentStage{StageType::kNormal, 40});  // area 5 is not in the master
  EXPECT_EQ(GameRules::getWallColor(), "");
  EXPECT_EQ(model().areas.count(5), 0u) << "an unknown area must not appear as a real one";
}

TEST_F(GameUtilTest, InterstitialOnEveryIntervalthOccurrenceAfterTheTutorial) {
  model().parameterNumbers["interstitial_ad_interval_retry"] = 3.0f;
  model().userStatus.tutorialStep = 5;
  for (int counter = 1; counter <= 9; ++counter) {
    model().userStatus.interstitialAdCountRetry = counter;
    EXPECT_EQ(GameRules::canSatisfyInterstitialAdCondition(InterStitialAdType::kRetry), counter % 3 == 0)
        << "counter " << counter;
  }
  // The retry counter sits on a multiple of its interval, so the last refusal below can come only
  // from the tutorial step.
  model().userStatus.interstitialAdCountRetry = 3;
  model().userStatus.interstitialAdCountLaunch = 1;
  EXPECT_FALSE(GameRules::canSatisfyInterstitialAdCondition(InterStitialAdType::kLaunch)) << "no interval";
  EXPECT_FALSE(GameRules::canSatisfyInterstitialAdCondition(static_cast<InterStitialAdType>(7)));
  model().userStatus.tutorialStep = 3;
  EXPECT_FALSE(GameRules::canSatisfyInterstitialAdCondition(InterStitialAdType::kRetry)) << "during the tutorial";
}

TEST_F(GameUtilTest, GachaWithOneLotDoesNotDraw) {
  int seedsTaken = 0;
  GameRules::setGachaSeedSource([&] { return static_cast<uint32_t>(++seedsTaken); });
  model().userStatus.tutorialStep = 5;
  model().gachaLots = {7};
  // Lots that would give another result if the finished tutorial were ignored.
  model().tutorialGachaLots = {2, 3};
  testing_support::LogCapture log;
  EXPECT_EQ(GameRules::getGachaResult(), 7);
  // The key is the position in the lots, here 0. The text is matched with its padding, so a change
  // of the log format breaks this check.
  EXPECT_EQ(log.count("key:    0, characterId:  7"), 1);
  EXPECT_LE(seedsTaken, 1) << "a draw takes one seed at most";
}

TEST_F(GameUtilTest, GachaDrawsEveryLotEquallyOften) {
  uint32_t seed = 0;
  // Seeds count up from 0, so each run draws the same sequence and the tolerance below cannot fail
  // by chance.
  GameRules::setGachaSeedSource([&] { return seed++; });
  model().userStatus.tutorialStep = 4;
  model().gachaLots = {11, 12, 13, 14, 15};  // five lots: three of the eight masked values are rejected
  std::map<int, int> drawn;
  const int draws = 5000;
  testing_support::LogCapture quiet;
  for (int i = 0; i < draws; ++i) ++drawn[GameRules::getGachaResult()];
  ASSERT_EQ(drawn.size(), 5u);
  // Each lot is due 1000 of the 5000 draws. Folding the eight masked values onto five lots by
  // remainder would instead give the first three about 1250 and the others about 625, far outside
  // the 120 allowed.
  for (const auto& d : drawn) EXPECT_NEAR(d.second, draws / 5, 120) << "lot " << d.first;
}

TEST_F(GameUtilTest, GachaUsesTheTutorialLotsUntilTheTutorialIsDone) {
  model().gachaLots = {1};
  model().tutorialGachaLots = {9};
  model().userStatus.tutorialStep = 3;
  EXPECT_EQ(GameRules::getGachaResult(), 9);
  // Step 4 already draws from the normal lots, although getTutorialStep uses 5 for a finished
  // tutorial.
  model().userStatus.tutorialStep = 4;
  EXPECT_EQ(GameRules::getGachaResult(), 1);
}

TEST_F(GameUtilTest, GachaWithoutLotsDrawsNothing) {
  testing_support::LogCapture log;
  // 0 stands for no character, so callers have to check for it before they add one.
  EXPECT_EQ(GameRules::getGachaResult(), 0);
  EXPECT_TRUE(log.contains("getGachaResult: no lots"));
}

TEST_F(GameUtilTest, VersionPartsCompareNumerically) {
  // valid means that the app is at least as new as the version. Parts compare as numbers, so 1.10
  // is newer than 1.9. An empty or non-numeric part counts as 0, which makes 2..1 older than
  // 2.1.0, and a fourth part does not make a version newer. A part too large for a 32-bit integer
  // must still compare as larger and not wrap round.
  struct Case {
    const char* app;
    const char* version;
    bool valid;
  } cases[] = {
      {"2.1.0", "2.0.0", true},        {"2.1.0", "2.1.0", true}, {"2.1.0", "2.2", false}, {"1.9.0", "1.10", false},
      {"1.10.0", "1.9.9", true},       {"2.1.0", "2.1", true},   {"2.1.3", "2.1", true},  {"2.1.0", "2.1.0.5", true},
      {"2.1.0", "2..1", true},         {"2.1.0", "", true},      {"2.1.0", "3", false},   {"2.1.0", "x.y", true},
      {"1.0", "99999999999.0", false},
  };
  for (const Case& c : cases) {
    model().setAppVersion(c.app);
    EXPECT_EQ(GameRules::isValidVersion(c.version), c.valid) << c.version << " in app " << c.app;
  }
}

TEST_F(GameUtilTest, GachaEventNeedsAVersionThisAppOffers) {
  model().setAppVersion("1.2.0");
  // isValidVersion accepts an empty version, so the event rule has to refuse it by itself.
  EXPECT_FALSE(GameRules::hasInSessionGachaEvent()) << "no version";
  model().gachaEvent.androidVersion = "1.2.0";
  EXPECT_TRUE(GameRules::hasInSessionGachaEvent());
  model().gachaEvent.androidVersion = "1.3.0";
  EXPECT_FALSE(GameRules::hasInSessionGachaEvent());
}

TEST_F(GameUtilTest, AreaOpensOnClearsOfThePreviousArea) {
  model().gameMaster.requiredStageClearCountForNextArea = 3;
  for (int a = 1; a <= 3; ++a) model().areas[a] = Area{a, 0, 1};
  auto clear = [](int stageId) { model().userStages[stageId] = UserStage{stageId, true, {}}; };

  clear(1);
  clear(2);
  // Stage 4 is listed but not cleared, so it must not count. Area 1 has two clears and lacks 3 - 2
  // = 1; area 2 has only stage 10 and lacks 3 - 1 = 2.
  model().userStages[4] = UserStage{4, false, {}};
  clear(10);  // area 2's own stage does not open area 2
  EXPECT_FALSE(GameRules::canOpenArea(2));
  EXPECT_EQ(GameRules::getRequiredStageClearCount(1), 1);
  EXPECT_EQ(GameRules::getRequiredStageClearCount(2), 2);

  // Stage 9 is the last one of area 1 and brings the third clear.
  clear(9);
  EXPECT_TRUE(GameRules::canOpenArea(2));
  EXPECT_EQ(GameRules::getRequiredStageClearCount(1), 0);
  // The difference is not held at zero: a fourth clear gives 3 - 4 = -1, so callers must take
  // anything up to 0 as reached.
  clear(3);
  EXPECT_EQ(GameRules::getRequiredStageClearCount(1), -1);

  model().userAreas[2] = UserArea{2, true};
  EXPECT_FALSE(GameRules::canOpenArea(2)) << "already open";
  // Clears all nine stages of area 3, so that only the missing master entry can keep area 4 shut.
  for (int s = 19; s <= 27; ++s) clear(s);
  EXPECT_FALSE(GameRules::canOpenArea(4)) << "not in the master";
}

TEST_F(GameUtilTest, SoundsComeFromTheGameSoundFolders) {
  // The recorder keeps the calls instead of playing them. Sounds are requested by bare name;
  // folder and extension are added on the way to the backend.
  engine::RecordingAudioBackend& audio = engine::AudioEngine::getInstance().useRecordingBackend();
  SoundManager::playSE("se_coin_get");
  SoundManager::playBGM("bgm_main");
  EXPECT_EQ(audio.playedEffects(), std::vector<std::string>{"game_res/sound/se/se_coin_get.mp3"});
  const auto music = audio.callsOf("playMusic");
  ASSERT_EQ(music.size(), 1u);
  EXPECT_EQ(music[0].path, "game_res/sound/bgm/bgm_main.mp3");
  EXPECT_EQ(music[0].value, 1.0f) << "looping";
  // Puts the silent backend in place for later tests; audio must not be used after this.
  engine::AudioEngine::getInstance().useSilentBackend();
}

TEST_F(GameUtilTest, GachaCoinCheck) {
  // One coin short and then exactly the price: having the exact amount is enough.
  model().gachaCoin = 100;
  model().userStatus.coin = 99;
  EXPECT_FALSE(GameRules::hasEnoughGachaCoin());
  model().userStatus.coin = 100;
  EXPECT_TRUE(GameRules::hasEnoughGachaCoin());
}

}  // namespace
