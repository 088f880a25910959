/*
 * Tests the keyword screen on two levels: SCodeScene::getInputResult and SCodeKeyword get text
 * directly, and the running scene is driven through its edit box and OK button. SetUp leaves two
 * keywords in the model, and some tests add more before they ask. A typical scene test calls open,
 * then typeAndOk, then reads the coins, user records, dirty flags, recorded events and popup. That
 * a reward was saved is shown by clean dirty flags or by reloading the model from the database.
 */
#include <gtest/gtest.h>

#include <string>

#include "GachaShopFixture.h"
#include "Menu/SCodeKeyword.h"
#include "Menu/SCodeScene.h"
#include "base/Utf8.h"
#include "ui/EditBox.h"
#include "ui/Text.h"

namespace {

constexpr int kCoinKeyword = 1;
constexpr int kCharacterKeyword = 2;

class SCodeSceneTest : public ShopSceneTest {
 protected:
  void SetUp() override {
    ShopSceneTest::SetUp();
    // Type 1 pays coins, so 100 is an amount; type 0 gives a character, so 7 is the id later
    // looked up in userCharacters.
    addKeyword(kCoinKeyword, "たびのはじまり", 1, 100);
    addKeyword(kCharacterKeyword, "ひみつのたまご", 0, 7);
  }
  // Writes into the model under the id, replacing a record already there. The default dates span
  // the pinned clock, so a keyword is on unless a test passes an earlier end.
  static void addKeyword(int id, const std::string& keyword, int type, int detail,
                         const std::string& end = "2026-12-31 23:59:59") {
    SCode code;
    code.id = id;
    code.keyword = keyword;
    code.incentiveType = type;
    code.incentiveDetail = detail;
    code.startDate = "2026-01-01 00:00:00";
    code.endDate = end;
    model().sCodes[id] = code;
  }

  // The scene with its entrance over, so that the input exists.
  SCodeScene* open() {
    SCodeScene* scene = run<SCodeScene>();
    harness.frames(70);
    return scene;
  }
  // A failed ASSERT leaves this helper but not the test that called it: the tap is skipped and the
  // test goes on to its own checks.
  void typeAndOk(const std::string& text) {
    auto* box = dynamic_cast<engine::EditBox*>(find("//editBox"));
    ASSERT_NE(box, nullptr);
    box->setText(text);
    tap("//button_ok");
  }
  int coins() const { return model().userStatus.coin; }
};

TEST_F(SCodeSceneTest, KeywordRules) {
  model().userSCodes[3] = UserSCode{3, true};
  addKeyword(3, "つかったよ", 1, 10);
  // The clock stands at 12:00:00, so an end of 11:59:59 is over by one second while an end of
  // 12:00:00 still counts: the end date is inclusive.
  addKeyword(4, "おそすぎ", 1, 10, "2026-05-10 11:59:59");
  addKeyword(5, "ぎりぎり", 1, 10, "2026-05-10 12:00:00");
  addKeyword(6, "いないこ", 0, 99);  // a character the master data lacks
  // Stored keywords with bytes no typed keyword may hold: the byte rule refuses them even typed exactly.
  addKeyword(7, "abc", 1, 10);
  addKeyword(8, "秘密", 1, 10);
  struct Case {
    const char* what;
    std::string text;
    int id;
  };
  // An accepted text gives the keyword's id, a refused one -1. The first long text is 30000
  // continuation bytes without a lead byte, the second 30000 bytes of valid hiragana. The
  // truncated text stops after E3 82, two of the three bytes of り.
  const Case cases[] = {
      {"exact hiragana", "たびのはじまり", kCoinKeyword},
      {"katakana of it", "タビノハジマリ", -1},
      {"trailing space", "たびのはじまり ", -1},
      {"ideographic space", "たびのはじまり\xE3\x80\x80", -1},
      {"second use", "つかったよ", -1},
      {"a second after the end", "おそすぎ", -1},
      {"last second of the end", "ぎりぎり", 5},
      {"character the data lacks", "いないこ", -1},
      {"empty", "", -1},
      {"only blanks", "   ", -1},
      {"only ideographic blanks", "\xE3\x80\x80\xE3\x80\x80", -1},
      {"ten thousand characters", std::string(10000 * 3, '\x81'), -1},
      {"10000 hiragana",
       [] {
         std::string s;
         for (int i = 0; i < 10000; ++i) s += "あ";
         return s;
       }(),
       -1},
      {"truncated UTF-8", std::string("たびのはじま\xE3\x82"), -1},
      {"bytes that are never UTF-8", "\xFF\xFE", -1},
      {"latin letters of a stored keyword", "abc", -1},
      {"kanji of a stored keyword", "秘密", -1},
      {"latin letters", "xyz", -1},
  };
  for (const Case& c : cases) EXPECT_EQ(SCodeScene::getInputResult(c.text), c.id) << c.what;
}

TEST_F(SCodeSceneTest, TwoRecordsOfOneKeywordOnlyTheHigherIdCounts) {
  addKeyword(8, "ふたつめ", 1, 10);
  addKeyword(9, "ふたつめ", 1, 20);
  EXPECT_EQ(SCodeScene::getInputResult("ふたつめ"), 9);
  // Id 9 is now used up. Id 8 is unused and within its dates, yet the answer is -1: the record is
  // picked by keyword first and judged afterwards.
  model().userSCodes[9] = UserSCode{9, true};
  EXPECT_EQ(SCodeScene::getInputResult("ふたつめ"), -1);  // 8 is not looked at
  model().userSCodes.erase(9);
  // The same holds for dates: with its use erased but its end in the past, 9 still hides 8.
  model().sCodes[9].endDate = "2026-01-02 00:00:00";
  EXPECT_EQ(SCodeScene::getInputResult("ふたつめ"), -1);
}

// The check works on single bytes, not on characters. ア is E3 82 A2, and hiragana use these bytes
// too: ぢ is E3 81 A2 and む is E3 82 80. Katakana is therefore refused later, when no stored
// keyword equals it.
TEST_F(SCodeSceneTest, AllowedBytesAreThoseOfTheHiraganaAndTheLongVowelMark) {
  EXPECT_EQ(engine::Utf8::countCodePoints(SCodeKeyword::allowedCharacters()), 84u);
  EXPECT_TRUE(SCodeKeyword::hasOnlyAllowedBytes("ぁんー"));
  EXPECT_TRUE(SCodeKeyword::hasOnlyAllowedBytes("アイ"));  // the byte check lets katakana through
  EXPECT_FALSE(SCodeKeyword::hasOnlyAllowedBytes("漢"));
  EXPECT_FALSE(SCodeKeyword::hasOnlyAllowedBytes("a"));
}

TEST_F(SCodeSceneTest, CoinKeywordIsSavedBeforeThePopupAndWorksOnce) {
  SCodeScene* scene = open();
  typeAndOk("たびのはじまり");
  EXPECT_EQ(coins(), 600);
  EXPECT_TRUE(model().userSCodes[kCoinKeyword].hasIncentive);
  // Checked right after the tap and before waiting for the popup: the reward is already written
  // when the player is told of it.
  EXPECT_FALSE(anyDirty());
  EXPECT_EQ(events().back(), (std::vector<std::string>{"SCode1", "Clear", ""}));
  ASSERT_TRUE(waitForChild(scene, "popupUnlock"));
  auto* label = dynamic_cast<engine::Text*>(find("//popupUnlock//label_description"));
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->getString(), "100コインプレゼント！");
  harness.frames(90);
  tap("//popupUnlock//button_close");
  harness.frames(90);
  EXPECT_EQ(scene->getChildByName("popupUnlock"), nullptr);

  // A disabled button would also leave the coins at 600, so the second try means something only if
  // OK can be tapped.
  ASSERT_TRUE(widget("//button_ok")->isEnabled());
  typeAndOk("たびのはじまり");
  EXPECT_EQ(coins(), 600);
  EXPECT_EQ(events().back(), (std::vector<std::string>{"SCodeFailed", "たびのはじまり", ""}));
  EXPECT_FALSE(widget("//button_ok")->isEnabled());  // until "failed" has played
  harness.frames(90);
  EXPECT_TRUE(widget("//button_ok")->isEnabled());
}

TEST_F(SCodeSceneTest, CharacterKeywordShowsTheNewCharacterAndSelectEquipsIt) {
  SCodeScene* scene = open();
  typeAndOk("ひみつのたまご");
  EXPECT_TRUE(model().userCharacters[7].hasCharacter);
  EXPECT_FALSE(anyDirty());
  // Unlike the coin popup, this one is expected as soon as the tap returns, without waiting.
  ASSERT_NE(scene->getChildByName("popupGacha"), nullptr);
  EXPECT_TRUE(find("//popupGacha//gacha_popup_new")->isVisible());
  harness.frames(90);
  tap("//popupGacha//button_select");
  EXPECT_EQ(model().userStatus.characterId, 7);
  // Selecting saves the equipped character itself; the flag is clean before the next scene has
  // come up.
  EXPECT_FALSE(model().isDirty(UserDataType::kUserStatus));
  waitForSceneClass("StageSelectScene");
  EXPECT_EQ(harness.runningSceneClass(), "StageSelectScene");
  EXPECT_EQ(model().getPreviousScene(), SceneVane::kSceneSCode);
}

// The user records must stay empty, so a refused text may not even leave an entry with a false
// flag behind.
TEST_F(SCodeSceneTest, RefusedInputWritesNothingAndIsReportedReadably) {
  struct Case {
    const char* what;
    std::string text;
    std::string reported;
  };
  // Each broken byte is reported as one U+FFFD (EF BF BD), so the three bytes E3 81 FF become
  // three of them.
  const Case cases[] = {
      {"wrong keyword", "ちがうよ", "ちがうよ"},
      {"only blanks", "   ", "   "},
      {"invalid UTF-8", std::string("\xE3\x81\xFF"), "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
  };
  SCodeScene* scene = open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    typeAndOk(c.text);
    EXPECT_EQ(coins(), 500);
    EXPECT_TRUE(model().userSCodes.empty());
    EXPECT_FALSE(anyDirty());
    EXPECT_EQ(scene->getChildByName("popupUnlock"), nullptr);
    ASSERT_FALSE(events().empty());
    EXPECT_EQ(events().back(), (std::vector<std::string>{"SCodeFailed", c.reported, ""}));
    // One scene serves the three cases. OK stays disabled while the failure plays, so without this
    // wait the next tap would be lost.
    harness.frames(90);
  }
}

TEST_F(SCodeSceneTest, OkDuringTheEntranceDoesNothingAndAKeywordAfterItWorks) {
  // Skips open on purpose: its wait would carry the test past the entrance, which is when the tap
  // has to come.
  run<SCodeScene>();
  tap("//button_ok");
  harness.frames(120);
  EXPECT_NE(find("//editBox"), nullptr);
  EXPECT_TRUE(widget("//button_ok")->isEnabled());
  EXPECT_TRUE(events().empty());
  typeAndOk("たびのはじまり");
  EXPECT_EQ(coins(), 600);
}

TEST_F(SCodeSceneTest, RewardSurvivesLeavingTheAppRightAfterOk) {
  SCodeScene* scene = open();
  typeAndOk("たびのはじまり");
  backgroundAndForeground();
  EXPECT_TRUE(waitForChild(scene, "popupUnlock"));
  // From here the values come from the database, so they prove the save and not just the model in
  // memory.
  GameManager& loaded = reloadFromDatabase();
  EXPECT_EQ(loaded.userStatus.coin, 600);
  EXPECT_TRUE(loaded.userSCodes[kCoinKeyword].hasIncentive);
}

TEST_F(SCodeSceneTest, BackClosesTheInputAndLeadsToTheTitleWithoutSaving) {
  open();
  model().userStatus.coin = 1;  // an unsaved change the keyword screen must not write
  model().setDirty(UserDataType::kUserStatus);
  tap("//button_back");
  // The input is gone right after the tap, while the change to the title is still to come.
  EXPECT_EQ(find("//editBox"), nullptr);
  waitForSceneClass("TitleScene");
  EXPECT_EQ(harness.runningSceneClass(), "TitleScene");
  EXPECT_EQ(model().getPreviousScene(), SceneVane::kSceneSCode);
  EXPECT_TRUE(model().isDirty(UserDataType::kUserStatus));
}

}  // namespace
