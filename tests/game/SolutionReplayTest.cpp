#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <sstream>

#include "Game/Gimmick/GameObject.h"
#include "Game/LineDrawer.h"
#include "PlayFixture.h"
#include "draw/DrawNode.h"
#include "scene/Director.h"
#include "scene/Scene.h"

namespace {

using engine::Vec2;

// Plays a stored solution script as the desktop shell would, frame for frame, and keeps the
// transforms of the ball, of every gimmick and of every drawn chain after each frame.
class SolutionReplayTest : public PlayTest {
 protected:
  std::vector<float> replay(const std::string& script, const std::string& tmx, int stageId) {
    poses.clear();
    // A clear changes the user's records (coins taken are not placed again): start each replay anew.
    prepareModel();
    // The shell's `open` replaces a running scene and takes one frame for the swap.
    engine::Director::getInstance()->reset();
    engine::Director::getInstance()->runWithScene(engine::Scene::create());
    frames(1);
    open(tmx, StageType::kNormal, stageId);
    std::istringstream lines(script);
    for (std::string line; std::getline(lines, line);) {
      std::istringstream words(line);
      std::string step;
      words >> step;
      if (step == "frames") {
        int count = 0;
        words >> count;
        recordFrames(count);
      } else if (step == "wait" && play->getPlayState() != GameScene::kPlayDrawing) {
        float seconds = 0;
        words >> seconds;
        recordFrames(static_cast<int>(seconds * 60 + 0.5f));
      } else if (step == "stroke") {
        std::vector<Vec2> points;
        for (float x = 0, y = 0; words >> x >> y;) points.emplace_back(x, y);
        touch("began", points.front());
        recordFrames(1);
        for (size_t i = 1; i < points.size(); ++i) {
          touch("moved", points[i]);
          recordFrames(1);
        }
        touch("ended", points.back());
        recordFrames(1);
      } else if (step == "tap") {
        std::string target;
        words >> target;
        recordFrames(1);
        if (target == "//button_drop") pressDrop();
        if (target == "//button_shoot") play->pushShoot(nullptr, engine::Widget::TouchEventType::kEnded);
        recordFrames(1);
      }
    }
    return poses;
  }

  void recordFrames(int count) {
    for (int i = 0; i < count; ++i) {
      frames(1);
      std::vector<engine::Node*> nodes = {play->getBall()};
      for (GameObject* gimmick : play->getGimmicks()) {
        nodes.push_back(gimmick);
        nodes.push_back(gimmick->getObjectNode() ? gimmick->getObjectNode() : gimmick->getAuxiliaryNode());
      }
      for (engine::Node* chain : play->getLineDrawer().getChainNodes()) nodes.push_back(chain);
      for (engine::Node* node : nodes) {
        if (!node) continue;
        poses.insert(poses.end(), {node->getPositionX(), node->getPositionY(), node->getRotation()});
      }
      if (engine::DrawNode* lines = play->getLineDrawer().getDrawNode()) {
        poses.push_back(static_cast<float>(lines->getVertexCount()));
      }
    }
  }

  std::vector<float> poses;
};

TEST_F(SolutionReplayTest, AStoredSolutionWinsAndReplaysBitForBit) {
  // A stage with a pendulum, a moving enemy and a black hole, so that motion is on every frame.
  const std::string script = repositoryFile("content/solutions/stage_25.script");
  const std::string tmx = repositoryFile("content/stages/stage_25.tmx");
  ASSERT_FALSE(script.empty());
  const std::vector<float> first = replay(script, tmx, 25);
  EXPECT_NE(play->getChildByName("popupSuccess"), nullptr);
  EXPECT_FALSE(play->getLineDrawer().getChainNodes().empty());
  const std::vector<float> second = replay(script, tmx, 25);
  ASSERT_EQ(first.size(), second.size());
  ASSERT_GT(first.size(), 1000u);
  EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
}

}  // namespace
