/*
 * Checks that touches turned into script text give the same script back when that text is played.
 * One test plays scripts through a runner and harness with a recorder attached; the other calls
 * the recorder directly, to interleave two fingers.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "Harness.h"
#include "ScriptRunner.h"
#include "TestSupport.h"
#include "TouchRecorder.h"
#include "scene/Director.h"
#include "scene/Scene.h"

namespace {

// The text is taken while the recorder still exists, so anything its destructor might write would
// not be in the result.
std::string record(const std::string& script) {
  engine::Director::getInstance()->reset();
  engine::Director::getInstance()->runWithScene(engine::Scene::create());
  Harness harness;
  ScriptRunner runner(harness);
  std::ostringstream out;
  TouchRecorder recorder(out);
  harness.setRecorder(&recorder);
  EXPECT_EQ(runner.runText(script), 0);
  engine::Director::getInstance()->reset();
  return out.str();
}

// What a play's touches become is the script that replays them: the same steps, the same
// frames.
TEST(TouchRecorderTest, ScriptTouchesComeBackAsTheStepsThatMadeThem) {
  struct Case {
    const char* played;
    const char* recorded;
  };
  // A drag comes back as a stroke through its steps: 30 units in 3 steps gives points at x 0, 10,
  // 20 and 30.
  const Case cases[] = {
      {"tap 10 20\n", "tap 10.0 20.0\n"},
      {"frames 5\ntap 10 20\nframes 3\ntap 30 40\n", "frames 5\ntap 10.0 20.0\nframes 3\ntap 30.0 40.0\n"},
      {"hold 5 6 0.5\n", "hold 5.0 6.0 0.5\n"},
      {"stroke 0 0 10 10 20 15\n", "stroke 0.0 0.0 10.0 10.0 20.0 15.0\n"},
      {"drag 0 0 30 0 3\n", "stroke 0.0 0.0 10.0 0.0 20.0 0.0 30.0 0.0\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(record(c.played), c.recorded) << c.played;
    // And the recording replays to itself.
    EXPECT_EQ(record(c.recorded), c.recorded) << c.played;
  }
}

TEST(TouchRecorderTest, OnlyTheFirstFingerCounts) {
  std::ostringstream out;
  TouchRecorder recorder(out);
  recorder.began(1, {1, 1});
  recorder.frame();
  recorder.began(2, {50, 50});
  recorder.moved(2, {60, 60});
  recorder.moved(1, {2, 2});
  recorder.frame();
  recorder.ended(2, {60, 60});
  recorder.ended(1, {2, 2});
  recorder.frame();
  recorder.finish();
  // The comparison ends at the first '#'; without one, find returns npos and the whole text is
  // compared.
  EXPECT_EQ(out.str().substr(0, out.str().find('#')), "stroke 1.0 1.0 2.0 2.0\n");
}

}  // namespace
