/*
 * Checks how the sound engine keeps track of effect ids, states, music and volumes, and which
 * calls it passes on, by driving the shared AudioEngine and reading back its state or a recording
 * of its calls. Tests that use the shared engine choose a backend or a device opener, and a change
 * of backend drops the effects and music left over from before. Other tests cover sound lengths,
 * file lookup and the default backend. The last group opens a device on another thread behind a
 * gate that the test controls, so the order of events is fixed.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <future>
#include <memory>
#include <thread>

#include "TestSupport.h"
#include "audio/AudioEngine.h"
#include "audio/AudioFile.h"
#include "audio/MixerLibrary.h"
#include "audio/NullAudioBackend.h"
#include "audio/RecordingAudioBackend.h"
#include "audio/SdlAudioBackend.h"
#include "audio/SoundLength.h"
#include "base/Clock.h"
#include "base/FileUtils.h"

using engine::AudioEngine;
using EffectState = engine::AudioEngine::EffectState;
using MusicState = engine::AudioEngine::MusicState;

namespace {

AudioEngine& audio() { return AudioEngine::getInstance(); }

// The bookkeeping must be the same whether or not anything is heard.
class AudioStateTest : public ::testing::TestWithParam<bool> {
 protected:
  // Choosing the backend here also gives each case a fresh engine state: the music test begins by
  // expecting that nothing plays, whatever ran before it.
  void SetUp() override {
    if (GetParam()) {
      audio().useRecordingBackend();
    } else {
      audio().useSilentBackend();
    }
  }
};

// Acts on the first effect alone and looks at the second after the pause and after the stop, to
// show that an id reaches its own effect and no other.
TEST_P(AudioStateTest, EffectsGetDistinctIdsAndFollowPauseResumeStop) {
  const int first = audio().playEffect("a.mp3");
  const int second = audio().playEffect("b.mp3");
  ASSERT_GT(first, 0);
  EXPECT_GT(second, first);

  audio().pauseEffect(first);
  EXPECT_EQ(audio().getEffectState(first), EffectState::kPaused);
  EXPECT_EQ(audio().getEffectState(second), EffectState::kPlaying);
  audio().resumeEffect(first);
  EXPECT_EQ(audio().getEffectState(first), EffectState::kPlaying);
  audio().stopEffect(first);
  EXPECT_EQ(audio().getEffectState(first), EffectState::kStopped);
  EXPECT_EQ(audio().getEffectState(second), EffectState::kPlaying);
}

TEST_P(AudioStateTest, PauseAllAndResumeAllTouchEveryEffect) {
  const int first = audio().playEffect("a.mp3");
  // This one loops, so the bulk calls are checked on a one-shot and a looping effect together.
  const int second = audio().playEffect("b.mp3", true);
  audio().pauseAllEffects();
  EXPECT_EQ(audio().getEffectState(first), EffectState::kPaused);
  EXPECT_EQ(audio().getEffectState(second), EffectState::kPaused);
  audio().resumeAllEffects();
  EXPECT_EQ(audio().getEffectState(second), EffectState::kPlaying);
  audio().stopAllEffects();
  EXPECT_EQ(audio().getEffectState(first), EffectState::kStopped);
  EXPECT_EQ(audio().getEffectState(second), EffectState::kStopped);
}

TEST_P(AudioStateTest, MusicPlaysPausesResumesAndIsReplaced) {
  EXPECT_FALSE(audio().isBackgroundMusicPlaying());
  audio().playBackgroundMusic("bgm_a.mp3", true);
  EXPECT_TRUE(audio().isBackgroundMusicPlaying());
  audio().pauseBackgroundMusic();
  // Paused music is neither playing nor stopped, so the state and the yes-or-no answer are checked
  // separately.
  EXPECT_EQ(audio().getMusicState(), MusicState::kPaused);
  EXPECT_FALSE(audio().isBackgroundMusicPlaying());
  audio().resumeBackgroundMusic();
  EXPECT_TRUE(audio().isBackgroundMusicPlaying());
  // Started without a stop in between: the new track has to take the place of the old one.
  audio().playBackgroundMusic("bgm_b.mp3", false);
  EXPECT_EQ(audio().getMusicPath(), "bgm_b.mp3");
  audio().stopBackgroundMusic();
  EXPECT_EQ(audio().getMusicState(), MusicState::kStopped);
}

TEST_P(AudioStateTest, VolumesAreClampedToZeroOne) {
  // 1.7 must come back as 1 and -0.2 as 0, while 0.4 lies inside the range and must come back
  // unchanged.
  audio().setEffectsVolume(1.7f);
  audio().setBackgroundMusicVolume(-0.2f);
  EXPECT_FLOAT_EQ(audio().getEffectsVolume(), 1.f);
  EXPECT_FLOAT_EQ(audio().getBackgroundMusicVolume(), 0.f);
  audio().setEffectsVolume(0.4f);
  EXPECT_FLOAT_EQ(audio().getEffectsVolume(), 0.4f);
}

// Bool() yields false and true, so each test of the fixture runs once per backend; the lambda
// gives the two runs readable names.
INSTANTIATE_TEST_SUITE_P(SilentAndRecording, AudioStateTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "Recording" : "Silent";
                         });

TEST(RecordingAudioBackendTest, RecordsEveryCallWithItsArguments) {
  engine::RecordingAudioBackend& recording = audio().useRecordingBackend();
  audio().preloadEffect("se/tap.mp3");
  const int id = audio().playEffect("se/tap.mp3", true);
  audio().pauseEffect(id);
  audio().setEffectsVolume(0.5f);
  audio().playBackgroundMusic("bgm/main.mp3", true);
  audio().setBackgroundMusicVolume(0.25f);

  const std::vector<engine::AudioCall>& calls = recording.getCalls();
  // An ASSERT, because the indexing below would run past the end of a shorter list. Six calls were
  // made above, so choosing the backend must add no entry of its own.
  ASSERT_EQ(calls.size(), 6u);
  EXPECT_EQ(calls[0].operation, "preloadEffect");
  EXPECT_EQ(calls[1].operation, "playEffect");
  EXPECT_EQ(calls[1].path, "se/tap.mp3");
  EXPECT_EQ(calls[1].id, id);
  EXPECT_EQ(calls[1].value, 1.f);  // looping
  EXPECT_EQ(calls[2].operation, "pauseEffect");
  EXPECT_EQ(calls[2].id, id);
  EXPECT_FLOAT_EQ(calls[3].value, 0.5f);
  EXPECT_EQ(calls[4].operation, "playMusic");
  EXPECT_EQ(calls[4].path, "bgm/main.mp3");
  // at(0) throws when no such call was recorded, where plain indexing would read past the end.
  EXPECT_FLOAT_EQ(recording.callsOf("setMusicVolume").at(0).value, 0.25f);
}

// A long scripted run plays sounds for hours: the recording keeps the recent calls and the
// names of every effect that played, not every call.
TEST(RecordingAudioBackendTest, ALongRunKeepsTheRecentCallsAndEveryEffectThatPlayed) {
  // A recorder of its own, driven without the engine, so the test passes the ids itself.
  engine::RecordingAudioBackend recording;
  recording.playEffect(1, "se/first.mp3", false, 1, 0, 1);
  const size_t calls = 10 * engine::RecordingAudioBackend::kKeptCalls;
  for (size_t i = 0; i < calls; ++i) recording.setEffectsVolume(static_cast<float>(i));
  recording.playEffect(2, "se/last.mp3", false, 1, 0, 1);
  // The number of kept calls may move between kKeptCalls and twice that, so the recorder need not
  // trim on each call.
  EXPECT_LE(recording.getCalls().size(), 2 * engine::RecordingAudioBackend::kKeptCalls);
  EXPECT_GE(recording.getCalls().size(), engine::RecordingAudioBackend::kKeptCalls);
  EXPECT_EQ(recording.getCalls().back().path, "se/last.mp3");
  // The volumes count up from 0, so finding calls - 1 at the end shows that the newest calls are
  // the ones kept.
  EXPECT_FLOAT_EQ(recording.callsOf("setEffectsVolume").back().value, static_cast<float>(calls - 1));
  EXPECT_TRUE(recording.hasPlayed("first"));  // long gone from the kept calls
  // A name is found with or without its folder, in both cases without the extension.
  EXPECT_TRUE(recording.hasPlayed("se/last"));
  EXPECT_FALSE(recording.hasPlayed("middle"));
  recording.clear();
  // clear has to forget the names of played effects as well as the kept calls.
  EXPECT_FALSE(recording.hasPlayed("first"));
}

TEST(RecordingAudioBackendTest, CallsOnUnknownOrStoppedSoundsDoNotReachTheBackend) {
  engine::RecordingAudioBackend& recording = audio().useRecordingBackend();
  // Nothing is running after the change of backend, so 12345 is unknown and there is no music to
  // act on. The engine itself must swallow these calls.
  audio().stopEffect(12345);
  audio().resumeEffect(12345);
  audio().pauseBackgroundMusic();
  audio().resumeBackgroundMusic();
  audio().stopBackgroundMusic();
  audio().rewindBackgroundMusic();
  EXPECT_TRUE(recording.getCalls().empty());
}

TEST(RecordingAudioBackendTest, ChangingTheBackendForgetsEffectsAndMusic) {
  audio().useRecordingBackend();
  const int id = audio().playEffect("a.mp3");
  audio().playBackgroundMusic("m.mp3", true);
  // Choosing the same kind of backend again still counts as a change. The old id then reads as
  // stopped, just as the id of an ended effect does.
  audio().useRecordingBackend();
  EXPECT_EQ(audio().getEffectState(id), EffectState::kStopped);
  EXPECT_FALSE(audio().isBackgroundMusicPlaying());
}

// Headless runs play thousands of effects: each ends after its file's length on the engine
// clock, as on a device, and the engine forgets it.
TEST(RecordingAudioBackendTest, EffectsEndAfterTheirLengthLoopsAndPausedOnesDoNot) {
  // The search paths belong to the whole process, so they are saved here and set back at the end.
  const std::vector<std::string> savedPaths = engine::FileUtils::getInstance().getSearchPaths();
  engine::FileUtils::getInstance().setSearchPaths({testing_support::resourcesDir()});
  // A fixed clock moves only through advance, so the narrow margins below do not depend on the
  // speed of the machine.
  engine::Clock::setFixed(1700000000);
  audio().useRecordingBackend();
  const std::string coin = "game_res/sound/se/se_coin_get.mp3";
  const int64_t length = engine::SoundLength::millisecondsOfFile(coin);
  // The first step below goes to 50 ms before the end, so the file has to be clearly longer than
  // that.
  ASSERT_GT(length, 100);
  const int once = audio().playEffect(coin);
  const int looping = audio().playEffect(coin, true);
  const int paused = audio().playEffect(coin);
  const int unknown = audio().playEffect("no/such.mp3");
  audio().pauseEffect(paused);
  // For a sound of 800 ms this step goes to 750 ms and the next one to 850 ms, so the end falls
  // between the two checks.
  engine::Clock::advance((length - 50) / 1000.0);
  EXPECT_EQ(audio().getEffectState(once), EffectState::kPlaying);
  engine::Clock::advance(0.1);
  EXPECT_EQ(audio().getEffectState(once), EffectState::kStopped);
  EXPECT_EQ(audio().getEffectState(looping), EffectState::kPlaying);
  EXPECT_EQ(audio().getEffectState(unknown), EffectState::kPlaying) << "an unreadable file plays a while";
  audio().resumeEffect(paused);
  EXPECT_EQ(audio().getEffectState(paused), EffectState::kPlaying) << "a paused effect keeps what was left";
  // The paused effect was stopped at its very start and has its full length left, so it needs that
  // much time again after the resume. The unreadable one must have run out by then too.
  engine::Clock::advance(length / 1000.0 + 2.0);
  EXPECT_EQ(audio().getEffectState(paused), EffectState::kStopped);
  EXPECT_EQ(audio().getEffectState(unknown), EffectState::kStopped);
  EXPECT_EQ(audio().getEffectState(looping), EffectState::kPlaying);
  engine::Clock::useSystem();
  engine::FileUtils::getInstance().setSearchPaths(savedPaths);
}

TEST(SoundLengthTest, ReadsWaveAndMpegHeadersAndRefusesOtherBytes) {
  // 8000 Hz, 16-bit mono: 16000 bytes a second; half a second of data.
  engine::Bytes wave = {'R', 'I', 'F', 'F', 0,  0, 0,   0,   'W', 'A',  'V',  'E',  'f', 'm',  't',
                        ' ', 16,  0,   0,   0,  1, 0,   1,   0,   0x40, 0x1F, 0,    0,   0x80, 0x3E,
                        0,   0,   2,   0,   16, 0, 'd', 'a', 't', 'a',  0x40, 0x1F, 0,   0};
  // Adds the data behind the header: 8000 bytes at 16000 bytes a second make the expected 500 ms.
  wave.resize(wave.size() + 8000);
  EXPECT_EQ(engine::SoundLength::millisecondsOf(wave), 500);
  // Ten MPEG-1 layer III frames of 128 kbit/s at 44.1 kHz (417 bytes each, no padding).
  engine::Bytes mpeg;
  for (int i = 0; i < 10; ++i) {
    // The size follows from the format: 144 × 128000 / 44100 is 417.96, cut down to 417 because
    // there is no padding byte.
    engine::Bytes frame(417, 0);
    frame[0] = 0xFF;
    frame[1] = 0xFB;
    frame[2] = 0x90;
    mpeg.insert(mpeg.end(), frame.begin(), frame.end());
  }
  // That is 0.2612 s, or 261 in whole milliseconds.
  EXPECT_EQ(engine::SoundLength::millisecondsOf(mpeg), 261);  // 10 × 1152 / 44100 s
  // Unrecognised bytes and empty input both give -1, which cannot be confused with a real length.
  EXPECT_EQ(engine::SoundLength::millisecondsOf(engine::Bytes(300, 0x42)), -1);
  EXPECT_EQ(engine::SoundLength::millisecondsOf({}), -1);
}

// Sets an environment variable for one scope and restores it afterwards.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    const char* previous = std::getenv(name);
    had_ = previous != nullptr;
    // Copied into a string, because the pointer from getenv may no longer be valid after setenv.
    if (had_) previous_ = previous;
    setenv(name, value, 1);
  }
  ~ScopedEnv() {
    if (had_) {
      setenv(name_, previous_.c_str(), 1);
    } else {
      // A variable that was not there is removed again, since being set to an empty value is not
      // the same as being unset.
      unsetenv(name_);
    }
  }

 private:
  // Only the pointer is kept, so the name must outlive this object; the tests pass string
  // literals.
  const char* name_;
  bool had_ = false;
  std::string previous_;
};

TEST(DefaultAudioBackendTest, EnvironmentSelectsTheBackend) {
  const std::pair<const char*, const char*> cases[] = {{"recording", "recording"}, {"silent", "silent"}};
  for (const auto& c : cases) {
    // Lives for one pass of the loop, so the choice of one case does not leak into the next.
    ScopedEnv choice("TAVISU_AUDIO", c.first);
    EXPECT_STREQ(AudioEngine::createDefaultBackend()->getName(), c.second) << c.first;
  }
  ScopedEnv choice("TAVISU_AUDIO", "");
  // The dummy driver is heard by nobody, and silent is the backend expected for it.
  ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  EXPECT_STREQ(AudioEngine::createDefaultBackend()->getName(), "silent");
}

class AudioFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = engine::FileUtils::getInstance().getSearchPaths();
    // Only the temporary folder is searched, so whatever is found must be a file that touch made.
    engine::FileUtils::getInstance().setSearchPaths({dir_.path()});
  }
  void TearDown() override { engine::FileUtils::getInstance().setSearchPaths(saved_); }
  void touch(const std::string& name) {
    // The content is not audio: the lookup goes by name and presence and does not decode.
    ASSERT_TRUE(engine::FileUtils::getInstance().writeStringToFile("x", dir_.path() + name));
  }
  testing_support::TempWritableDir dir_;
  std::vector<std::string> saved_;
};

TEST_F(AudioFileTest, Mp3IsPreferredAndWavStandsInWhenItIsAbsent) {
  touch("both.mp3");
  touch("both.wav");
  touch("only.wav");
  EXPECT_EQ(engine::resolveAudioFile("both.mp3"), dir_.path() + "both.mp3");
  EXPECT_EQ(engine::resolveAudioFile("only.mp3"), dir_.path() + "only.wav");
  EXPECT_EQ(engine::resolveAudioFile("none.mp3"), "");
  EXPECT_EQ(engine::resolveAudioFile("only.ogg"), "");
}

TEST(BundledSoundsTest, EveryBundledEffectNameResolves) {
  std::vector<std::string> saved = engine::FileUtils::getInstance().getSearchPaths();
  engine::FileUtils::getInstance().setSearchPaths({testing_support::resourcesDir()});
  for (const char* name :
       {"game_res/sound/se/se_tap.mp3", "game_res/sound/se/se_coin_get.mp3", "game_res/sound/bgm/bgm_main.mp3"}) {
    EXPECT_FALSE(engine::resolveAudioFile(name).empty()) << name;
  }
  engine::FileUtils::getInstance().setSearchPaths(saved);
}

}  // namespace

namespace {

// A device whose opening the test lets finish, with what it then turns out to be.
class SlowDevice {
 public:
  engine::AudioDeviceOpener::Open opener(bool opens) {
    // The function returned below runs on the engine's opening thread and blocks there until
    // finish. It holds the gate through a shared pointer and does not capture this, so it may
    // still be waiting or running when the SlowDevice is gone.
    auto gate = gate_;
    return [gate, opens]() -> std::unique_ptr<engine::AudioBackend> {
      gate->wait();
      if (!opens) return std::make_unique<engine::NullAudioBackend>();  // gave up late
      return std::make_unique<engine::RecordingAudioBackend>();
    };
  }
  // A promise takes its value once and throws on a second try, which is why the destructor asks
  // released first.
  void finish() { release_.set_value(); }
  ~SlowDevice() {
    // Lets the opener go when a test leaves early, for example through a failed ASSERT.
    if (!released()) finish();
  }

 private:
  // Waiting for zero seconds only asks whether the gate is open and does not block.
  bool released() { return gate_->wait_for(std::chrono::seconds(0)) == std::future_status::ready; }
  // Must stay declared before gate_, whose initializer takes the future from it.
  std::promise<void> release_;
  std::shared_ptr<std::shared_future<void>> gate_ =
      std::make_shared<std::shared_future<void>>(release_.get_future().share());
};

// The engine looks for the device on each call; the thread needs a moment after it is let go.
void untilJoined() {
  // Gives up after 5000 turns of at least 1 ms, so a device that never joins makes the checks
  // after this fail and does not hang the run.
  for (int i = 0; i < 5000 && audio().isOpeningDevice(); ++i) {
    audio().getBackend();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

TEST(AudioDeviceOpeningTest, TheGameStartsSilentAndTheMusicJoinsTheDevice) {
  struct Case {
    const char* name;
    bool paused;
  };
  for (const Case& c : {Case{"playing", false}, Case{"paused", true}}) {
    SlowDevice device;
    audio().openDeviceInBackground(device.opener(true));
    // On the second pass the engine still holds the recording backend of the first, so this also
    // shows that opening a device puts silence in place at once.
    EXPECT_STREQ(audio().getBackend().getName(), "silent") << c.name;
    audio().playBackgroundMusic("bgm_main", true);
    if (c.paused) audio().pauseBackgroundMusic();
    // An effect asked for while the device is still opening must get a valid id, although it is
    // not heard.
    EXPECT_NE(audio().playEffect("se_tap"), AudioEngine::kInvalidId) << c.name;
    device.finish();
    untilJoined();
    // An ASSERT, because the cast to a reference below throws when the backend is of another type.
    ASSERT_STREQ(audio().getBackend().getName(), "recording") << c.name;
    auto& recording = dynamic_cast<engine::RecordingAudioBackend&>(audio().getBackend());
    // The track was started once, in silence, and must be handed to the device exactly once.
    ASSERT_EQ(recording.callsOf("playMusic").size(), 1u) << c.name;
    EXPECT_EQ(recording.callsOf("playMusic")[0].path, "bgm_main") << c.name;
    // The pause came before the device did, so the engine has to repeat it on the device;
    // otherwise paused music would start to sound.
    EXPECT_EQ(recording.callsOf("pauseMusic").size(), c.paused ? 1u : 0u) << c.name;
    EXPECT_EQ(audio().getMusicState(), c.paused ? MusicState::kPaused : MusicState::kPlaying) << c.name;
  }
  audio().useSilentBackend();
}

TEST(AudioDeviceOpeningTest, ADeviceThatFailsLateOrNeverOpensLeavesTheGameSilent) {
  {
    SlowDevice device;
    audio().openDeviceInBackground(device.opener(false));
    audio().playBackgroundMusic("bgm_main", true);
    device.finish();
    untilJoined();
    EXPECT_STREQ(audio().getBackend().getName(), "silent");
    // The late failure must not disturb the state: music counts as playing although no device took
    // it over.
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
  }
  {
    // Still opening when another backend is chosen: that one stays, the late device is dropped.
    SlowDevice device;
    audio().openDeviceInBackground(device.opener(true));
    EXPECT_NE(audio().playEffect("se_tap"), AudioEngine::kInvalidId);
    audio().useSilentBackend();
    // The gate is still shut here, so choosing a backend has to end the opening without waiting
    // for the thread.
    EXPECT_FALSE(audio().isOpeningDevice());
    device.finish();
    // Leaves the late opener time to return its device. There is no condition to wait for, as
    // nothing is supposed to change.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_STREQ(audio().getBackend().getName(), "silent");
  }
}

TEST(AudioDeviceOpeningTest, WithoutTheMixerTheGameStaysSilentAndSaysWhy) {
  testing_support::LogCapture log;
  // Loaded on the opening thread, as the real one is.
  audio().openDeviceInBackground([] {
    // static, so the library object still exists after the lambda has returned.
    static const engine::MixerLibrary missing("libSDL2_mixer-tavisu-missing.so.0");
    return engine::SdlAudioBackend::open(missing);
  });
  audio().playBackgroundMusic("bgm_main", true);
  untilJoined();
  EXPECT_FALSE(audio().isOpeningDevice());
  EXPECT_STREQ(audio().getBackend().getName(), "silent");
  EXPECT_TRUE(audio().isBackgroundMusicPlaying());
  EXPECT_TRUE(log.contains("cannot load libSDL2_mixer-tavisu-missing.so.0"));
  // Exactly one: the reason is not logged again, although untilJoined and the later calls keep
  // asking for the backend.
  EXPECT_EQ(log.count("AudioEngine: without libSDL2_mixer-tavisu-missing.so.0 sound is silent"), 1);
  audio().useSilentBackend();
}

}  // namespace
