/*
 * Checks SoundManager against a recording audio backend, which notes the calls that get through
 * instead of playing them. The sound switch lives in the key-value store and gates plays and
 * resumes. The manager is a singleton, while the writable directory and the backend are set up for
 * each test, so a test compares what it asked for with the calls recorded since it began.
 */
#include <gtest/gtest.h>

#include "SceneBase/SoundManager.h"
#include "TestSupport.h"
#include "audio/AudioEngine.h"
#include "audio/RecordingAudioBackend.h"
#include "base/KeyValueStore.h"

namespace {

class SoundManagerTest : public ::testing::Test {
 protected:
  // Writes straight to the store, bypassing the manager, so a change takes effect only if the
  // manager reads the switch again.
  void setSwitch(bool on) { engine::KeyValueStore::getInstance().setBoolForKey("SOUND_SWITCH", on); }
  std::vector<engine::AudioCall> calls(const std::string& op) const { return recording_.callsOf(op); }

  // Declared first, so it exists before the backend and the manager are fetched and is removed
  // last.
  testing_support::TempWritableDir dir_;
  engine::RecordingAudioBackend& recording_ = engine::AudioEngine::getInstance().useRecordingBackend();
  SoundManager* sound_ = SoundManager::getInstance();
};

TEST_F(SoundManagerTest, AppendsMp3AndPlaysWhenTheSwitchIsAbsent) {
  sound_->preloadEffect("game_res/sound/se/se_tap");
  const int id = sound_->playEffect("game_res/sound/se/se_tap");
  // With no stored switch, sound counts as on. A positive id means the effect was started.
  EXPECT_GT(id, 0);
  EXPECT_EQ(calls("preloadEffect").at(0).path, "game_res/sound/se/se_tap.mp3");
  ASSERT_EQ(recording_.playedEffects(), std::vector<std::string>{"game_res/sound/se/se_tap.mp3"});
  EXPECT_EQ(calls("playEffect")[0].id, id);
}

TEST_F(SoundManagerTest, SwitchOffSilencesPlaysAndResumesAndIsReadOnEveryCall) {
  const int playing = sound_->playEffect("se_a");
  sound_->pauseEffect(playing);
  setSwitch(false);
  // 0 is the id of a play that was silenced, so callers can tell it from a real one.
  EXPECT_EQ(sound_->playEffect("se_b"), 0);
  sound_->resumeEffect(playing);
  sound_->playBackgroundMusic("bgm_main", true);
  // The one effect is se_a, played before the switch went off.
  EXPECT_EQ(recording_.playedEffects().size(), 1u);
  EXPECT_TRUE(calls("resumeEffect").empty());
  EXPECT_TRUE(calls("playMusic").empty());

  setSwitch(true);
  EXPECT_GT(sound_->playEffect("se_b"), 0);
  // The effect paused at the start can still be resumed: the refused attempt while the switch was
  // off did not lose it.
  sound_->resumeEffect(playing);
  EXPECT_EQ(calls("resumeEffect").size(), 1u);
}

TEST_F(SoundManagerTest, StopAllEffectPausesRatherThanStops) {
  const int id = sound_->playEffect("se_a");
  sound_->stopAllEffect();
  EXPECT_EQ(calls("pauseAllEffects").size(), 1u);
  EXPECT_TRUE(calls("stopAllEffects").empty());
  // The effect keeps its id and its paused state, so it can be resumed later.
  EXPECT_EQ(engine::AudioEngine::getInstance().getEffectState(id), engine::AudioEngine::EffectState::kPaused);
}

TEST_F(SoundManagerTest, MusicStopAndPauseActOnlyWhileMusicPlays) {
  sound_->stopBackgroundMusic();
  sound_->pauseBackGroundMusic();
  // With no music playing, neither request reaches the backend.
  EXPECT_TRUE(recording_.getCalls().empty());

  sound_->playBackgroundMusic("game_res/sound/bgm/bgm_main", true);
  EXPECT_TRUE(sound_->isBackgroundMusic());
  EXPECT_EQ(calls("playMusic").at(0).path, "game_res/sound/bgm/bgm_main.mp3");
  sound_->pauseBackGroundMusic();
  EXPECT_FALSE(sound_->isBackgroundMusic());
  sound_->stopBackgroundMusic();  // paused is not playing: nothing to stop
  EXPECT_TRUE(calls("stopMusic").empty());
  // Resuming makes the music count as playing again, so the stop that follows goes through and is
  // the single one recorded.
  sound_->resumeBackgroundMusic();
  sound_->stopBackgroundMusic();
  EXPECT_EQ(calls("stopMusic").size(), 1u);
}

}  // namespace
