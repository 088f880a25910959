/*
 * Supplies what the game tests share: builders that write stage maps as text, access to the
 * bundled stages, and a fixture that opens a map as a running GameScene and plays it. A test
 * prepares the model, opens a map, then alternates touches with counted frames and inspects the
 * scene, the recorded sounds or the log. SetUp already prepares the model once; calling
 * prepareModel and open again starts a further round within the same test.
 */
#include "PlayFixture.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "Manager/GameManager.h"
#include "audio/AudioEngine.h"
#include "audio/RecordingAudioBackend.h"
#include "base/FileUtils.h"
#include "input/Event.h"
#include "input/EventDispatcher.h"
#include "input/Touch.h"
#include "scene/Director.h"
#include "scene/Scene.h"

std::string stageTmx(const std::string& layers) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<map version=\"1.10\" orientation=\"orthogonal\" renderorder=\"right-down\" width=\"30\" height=\"33\" "
         "tilewidth=\"32\" tileheight=\"32\" infinite=\"0\">\n"
         " <tileset firstgid=\"1\" source=\"tavisu.tsx\"/>\n" +
         layers + "</map>\n";
}

// Tiles are given as {{column, row}, gid}, with cells not named written as 0. If a cell is named
// twice the first entry wins, as the map keeps the first of equal keys. Positions outside 30 by 33
// are dropped silently.
std::string tileLayerWith(const std::vector<std::pair<std::pair<int, int>, int>>& tiles) {
  std::map<std::pair<int, int>, int> at(tiles.begin(), tiles.end());
  std::ostringstream out;
  out << " <layer id=\"1\" name=\"tileLayer\" width=\"30\" height=\"33\">\n  <data encoding=\"csv\">\n";
  for (int row = 0; row < 33; ++row) {
    for (int column = 0; column < 30; ++column) {
      auto found = at.find({column, row});
      out << (found == at.end() ? 0 : found->second) << (row == 32 && column == 29 ? "" : ",");
    }
    out << "\n";
  }
  out << "  </data>\n </layer>\n";
  return out.str();
}

// Each object string carries its attributes and its own tag ending: "/>" for a plain object, ">"
// followed by the nested elements for one with children. Ids go on counting across calls, so
// several groups in one map do not clash.
std::string objectGroup(const std::string& name, const std::vector<std::string>& objects) {
  static int nextId = 1;
  std::string out = " <objectgroup name=\"" + name + "\">\n";
  for (const std::string& object : objects) {
    // Objects with nested elements (properties, polygons) need their closing tag.
    const bool open = object.find('<') != std::string::npos;
    out += "  <object id=\"" + std::to_string(nextId++) + "\" " + object + "\n";
    if (open) out += "  </object>\n";
  }
  return out + " </objectgroup>\n";
}

// A file that cannot be opened gives an empty string, not an error, so callers check for that
// before they use the text.
std::string repositoryFile(const std::string& path) {
  std::ifstream in(std::string(TAVISU_SOURCE_DIR) + "/" + path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// GoogleTest finds this by its name and prints the file instead of the raw bytes of the parameter.
void PrintTo(const BundledStage& stage, std::ostream* out) { *out << stage.file; }

std::vector<BundledStage> bundledStages() {
  std::vector<BundledStage> stages;
  for (const auto& [folder, type] : {std::pair{"stages", StageType::kNormal}, std::pair{"events", StageType::kEvent}}) {
    const std::filesystem::path dir = std::filesystem::path(TAVISU_SOURCE_DIR) / "content" / folder;
    // Throws if the folder does not exist.
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
      const std::string name = entry.path().stem().string();  // "stage_07", "event_02"
      // The part after the underscore becomes the stage id, "stage_07" giving 7, so names without
      // one are skipped; a name whose underscore is not followed by a number would make stoi
      // throw.
      if (entry.path().extension() != ".tmx" || name.find('_') == std::string::npos) continue;
      stages.push_back({std::string("content/") + folder + "/" + entry.path().filename().string(), type,
                        std::stoi(name.substr(name.find('_') + 1))});
    }
  }
  // Directory order is unspecified; sorting keeps the order of the tests the same on every
  // machine.
  std::sort(stages.begin(), stages.end(), [](const BundledStage& a, const BundledStage& b) { return a.file < b.file; });
  return stages;
}

// Test names may hold only letters, digits and underscores and must be unique, so a new stage
// file's stem has to meet this too.
std::string bundledStageName(const testing::TestParamInfo<BundledStage>& info) {
  return std::filesystem::path(info.param.file).stem().string();
}

void PlayTest::SetUp() {
  engine::Director::getInstance()->reset();
  GameManager::resetInstance();
  // Saved before it is replaced, so that TearDown can put it back.
  savedPaths = engine::FileUtils::getInstance().getSearchPaths();
  engine::FileUtils::getInstance().setSearchPaths({testing_support::resourcesDir()});
  audio = &engine::AudioEngine::getInstance().useRecordingBackend();
  prepareModel();
}

// Starts from an empty model, so whatever a test set earlier is lost. The character and its key
// must match userStatus.characterId.
void PlayTest::prepareModel() {
  GameManager::resetInstance();
  GameManager* model = GameManager::getInstance();
  model->userStatus.characterId = 1;
  model->userStatus.tutorialStep = 5;
  model->characters[1] = [] {
    Character character;
    character.id = 1;
    character.name = "たびすけ";
    return character;
  }();
  model->areas[1] = Area{1, 0, 2};
  model->gameMaster.drawingLineWidth = 18;
  model->gameMaster.drawingLineDensity = 1;
  model->gameMaster.drawingLineRestitution = 0.3f;
  model->gameMaster.drawingLineFriction = 0.6f;
  model->gameMaster.edgeLineWidth = 4;
  model->gameMaster.gameSpeed = 6;
}

void PlayTest::TearDown() {
  for (engine::Touch* finger : fingers) finger->release();
  fingers.clear();
  // The scene and the pooled objects go before the model, so code that runs as they are destroyed
  // still meets the model they were opened with.
  engine::Director::getInstance()->reset();
  engine::AutoreleasePool::getInstance().clear();
  GameManager::resetInstance();
  engine::FileUtils::getInstance().setSearchPaths(savedPaths);
}

// The stage text and the current stage go into the model before the scene is created. The single
// frame at the end lets the director make the scene current; when another scene was running,
// `play` moves on to the new one.
GameScene* PlayTest::open(const std::string& tmx, StageType type, int id) {
  GameManager* model = GameManager::getInstance();
  model->setCurrentStage(CurrentStage{type, id});
  if (type == StageType::kEvent) {
    model->tiledEvents[id] = TiledEvent{id, tmx};
  } else {
    model->tileds[id] = Tiled{id, tmx};
  }
  engine::Scene* scene = GameScene::createScene();
  engine::Director* director = engine::Director::getInstance();
  if (director->getRunningScene()) {
    director->replaceScene(scene);
  } else {
    director->runWithScene(scene);
  }
  play = GameScene::fromScene(scene);
  frames(1);
  return play;
}

void PlayTest::frames(int count) {
  for (int i = 0; i < count; ++i) engine::Director::getInstance()->mainLoop(1.0f / 60);
}

// Calls the scene's handlers directly, past the dispatcher. The same Touch object serves an id
// from "began" to "ended", so its earlier position carries over between calls.
void PlayTest::touch(const std::string& phase, const engine::Vec2& at, int id) {
  engine::Touch* finger = nullptr;
  for (engine::Touch* known : fingers) {
    if (known->getId() == id) finger = known;
  }
  if (!finger) {
    finger = engine::Touch::create(id, at);
    finger->retain();
    fingers.push_back(finger);
  }
  finger->moveTo(at);
  std::vector<engine::Touch*> list{finger};
  if (phase == "began") play->onTouchesBegan(list, nullptr);
  if (phase == "moved") play->onTouchesMoved(list, nullptr);
  if (phase == "ended") {
    play->onTouchesEnded(list, nullptr);
    // Let go only after the handler has returned, since the list passed to it holds a plain
    // pointer.
    fingers.erase(std::find(fingers.begin(), fingers.end(), finger));
    finger->release();
  }
}

// Needs at least one point. The finger lifts where the last move left it, so N points give N - 1
// moves; a single point gives none.
void PlayTest::stroke(const std::vector<engine::Vec2>& points, int id) {
  touch("began", points.front(), id);
  for (size_t i = 1; i < points.size(); ++i) touch("moved", points[i], id);
  touch("ended", points.back(), id);
}

void PlayTest::pressDrop() { play->pushDrop(nullptr, engine::Widget::TouchEventType::kEnded); }

int PlayTest::countPlayed(const std::string& effect) const {
  int count = 0;
  for (const std::string& path : audio->playedEffects()) {
    count += path.find(effect) != std::string::npos;
  }
  return count;
}

// Counts lines, not occurrences: a line that holds the fragment twice adds 1.
int PlayTest::countLogged(const std::string& fragment) const {
  int count = 0;
  for (const std::string& line : log.lines()) count += line.find(fragment) != std::string::npos;
  return count;
}
