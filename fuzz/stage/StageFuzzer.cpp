#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "Game/GameScene.h"
#include "Manager/GameManager.h"
#include "audio/AudioEngine.h"
#include "base/FileUtils.h"
#include "base/Log.h"
#include "base/Ref.h"
#include "scene/Director.h"
#include "scene/Scene.h"

namespace {

// What the master data could give at most: the game's map reader refuses larger documents,
// and a few hundred kilobytes already reach every layer and object kind.
constexpr size_t kMaxInput = 256 * 1024;
constexpr int kFrames = 30;

bool prepare() {
  engine::setLogToStderr(false);
  engine::FileUtils& files = engine::FileUtils::getInstance();
  files.setSearchPaths({TAVISU_RESOURCES_DIR});
  // No writable directory: a local map file there would replace the input.
  std::error_code error;
  std::string folder = (std::filesystem::temp_directory_path(error) / "tavisu-stage-fuzz-XXXXXX").string();
  if (error || !mkdtemp(folder.data())) std::abort();
  files.setWritablePath(folder + "/");
  engine::AudioEngine::getInstance().useRecordingBackend();
  return true;
}

// The model a stage needs: character 1, the tutorial done, area 1, the bundled line material.
void prepareModel(const std::string& tmx) {
  GameManager::resetInstance();
  GameManager* model = GameManager::getInstance();
  model->userStatus.characterId = 1;
  model->userStatus.tutorialStep = 5;
  Character character;
  character.id = 1;
  model->characters[1] = character;
  model->areas[1] = Area{1, 0, 2};
  model->gameMaster.drawingLineWidth = 18;
  model->gameMaster.drawingLineDensity = 1;
  model->gameMaster.edgeLineWidth = 4;
  model->gameMaster.gameSpeed = 6;
  model->setCurrentStage(CurrentStage{StageType::kNormal, 1});
  model->tileds[1] = Tiled{1, tmx};
}

}  // namespace

// Arbitrary bytes as the map of stage 1: the play scene is built from it as in the game
// (level loading, the stage builder, the gimmick factory), the ball is dropped and the
// stage runs for half a second.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool prepared = prepare();
  (void)prepared;
  if (size > kMaxInput) return 0;
  prepareModel(std::string(reinterpret_cast<const char*>(data), size));
  engine::Director* director = engine::Director::getInstance();
  director->reset();
  engine::Scene* scene = GameScene::createScene();
  director->runWithScene(scene);
  if (GameScene* play = GameScene::fromScene(scene)) {
    director->mainLoop(1.0f / 60);
    play->pushDrop(nullptr, engine::Widget::TouchEventType::kEnded);
    for (int frame = 0; frame < kFrames; ++frame) director->mainLoop(1.0f / 60);
  }
  director->reset();
  engine::AutoreleasePool::getInstance().clear();
  GameManager::resetInstance();
  return 0;
}
