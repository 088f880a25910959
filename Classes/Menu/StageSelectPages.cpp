/*
 * Turns the model's stages and events into page view contents. Each fill clears its view, adds
 * pages built from a cached layout, and walks the fixed slots "stage_0", "stage_1" and so on,
 * hiding those that have no stage or event. Slots in use get their texts and one of two buttons,
 * for cleared or not yet cleared. The fills register no handlers: they return the node, button
 * path and tag of each button for the caller to connect.
 */
#include "Menu/StageSelectPages.h"

#include "Manager/GameManager.h"
#include "Menu/StageSelectRules.h"
#include "SceneBase/CsbUtil.h"
#include "Manager/GameRules.h"
#include "Util/GameUtil.h"
#include "base/Log.h"
#include "ui/Button.h"
#include "ui/Layout.h"
#include "ui/PageView.h"

namespace {

constexpr int kMaxCoinMarks = 3;

// Stage buttons wear their area's colour; the layout's own pictures are area 1's.
constexpr int kAreaPictures = 6;

// Areas share six picture sets in rotation: area 6 gives (6 - 1) % 6 + 1 = 6, area 7 wraps to 1
// and area 8 to 2. A result of 1 returns early and keeps the layout's own pictures.
void paintForArea(engine::Node* stageNode, int stageId) {
  const int area = (GameUtil::getAreaId(stageId) - 1) % kAreaPictures + 1;
  if (area == 1) return;
  const std::string base = "game_res/ui/stage_" + std::to_string(area);
  if (auto* yet = dynamic_cast<engine::Button*>(CsbUtil::findTarget(stageNode, "//button_yet"))) {
    yet->loadTextures(base + "_open.png", base + "_open.png", "game_res/ui/stage_locked.png");
  }
  if (auto* clear = dynamic_cast<engine::Button*>(CsbUtil::findTarget(stageNode, "//button_clear"))) {
    clear->loadTextures(base + "_cleared.png", base + "_cleared.png", "game_res/ui/stage_locked.png");
  }
}

}  // namespace

std::string StageSelectPages::stagePath(int index) { return engine::formatString("%s%d", "//stage_", index); }

// Returns the loaded content, not the Layout wrapped round it, because callers search for the
// stage nodes under the content.
engine::Node* StageSelectPages::addPage(engine::PageView* view, const char* file) {
  engine::Layout* page = engine::Layout::create();
  page->setContentSize(view->getContentSize());
  engine::Node* content = GameManager::getInstance()->getNodeFromCachedCsbData(file);
  page->addChild(content);
  view->addPage(page);
  return content;
}

// Hides "button_yet" on a cleared stage and shows "button_clear" instead. The returned path names
// the button chosen, so that the caller registers the visible one.
StageSelectPages::StageButton StageSelectPages::showButton(engine::Node* stageNode, StageType type, int id) {
  const bool cleared = StageSelectRules::isStageClear(type, id);
  std::string path = "//button_yet";
  if (cleared) {
    CsbUtil::setTargetVisible(stageNode, path, false);
    path = "//button_clear";
  }
  if (auto* button = dynamic_cast<engine::Widget*>(CsbUtil::findTarget(stageNode, path))) {
    button->setVisible(true);
    button->setSwallowTouches(false);  // a drag that starts on a stage still turns the page
  }
  const bool greyed = type == StageType::kNormal && StageSelectRules::isGreyedByTutorial(id);
  return StageButton{stageNode, path, StageSelectRules::tagOfStage(type, id), greyed};
}

std::vector<StageSelectPages::StageButton> StageSelectPages::fillNormalPages(engine::PageView* view) {
  std::vector<StageButton> buttons;
  if (!view) return buttons;
  // Sets the scroll threshold to a fifth of the view's width.
  view->setCustomScrollThreshold(view->getContentSize().width / 5);
  view->removeAllPages();
  const auto& stages = GameManager::getInstance()->stages;
  const int pages = StageSelectRules::getMaxPage(StageType::kNormal);
  for (int i = 0; i < pages; ++i) {
    engine::Node* page = addPage(view, kNormalPageFile);
    for (int j = 0; j < StageSelectRules::kStagesPerPage; ++j) {
      // Ids follow from position: the first slot of the second page is 9 * 1 + 0 + 1 = 10. The
      // page count comes from the number of stages, so ids must run from 1 without gaps; with 20
      // stages there are 3 pages, and an id above 27 would get no slot.
      const int id = StageSelectRules::kStagesPerPage * i + j + 1;
      engine::Node* stageNode = CsbUtil::findTarget(page, stagePath(j));
      if (!stageNode) continue;
      if (stages.count(id) == 0) {
        stageNode->setVisible(false);
        continue;
      }
      for (int coin : StageSelectRules::collectedCoins(id)) {
        // Coin numbers start at 1 but their nodes at 0, so coin 3 lights "coin_2". Numbers outside
        // 1 to 3 have no mark and are skipped.
        if (coin >= 1 && coin <= kMaxCoinMarks)
          CsbUtil::setTargetVisible(stageNode, "//coin_" + std::to_string(coin - 1), true);
      }
      paintForArea(stageNode, id);
      buttons.push_back(showButton(stageNode, StageType::kNormal, id));
      CsbUtil::attachText(stageNode, "//label_stage", engine::formatString("%d", id));
    }
  }
  return buttons;
}

std::vector<StageSelectPages::StageButton> StageSelectPages::fillEventPages(engine::PageView* view) {
  std::vector<StageButton> buttons;
  if (!view) return buttons;
  view->removeAllPages();
  const std::vector<int> events = StageSelectRules::validEventIds();
  GameManager* model = GameManager::getInstance();
  if (events.empty()) {
    engine::Node* page = addPage(view, kEventPageFile);
    for (int j = 0; j < StageSelectRules::kEventsPerPage; ++j) CsbUtil::setTargetVisible(page, stagePath(j), false);
    CsbUtil::setTargetVisible(page, "//event_close", true);
    return buttons;
  }
  const int pages = StageSelectRules::getMaxPage(StageType::kEvent);
  for (int p = 0; p < pages; ++p) {
    engine::Node* page = addPage(view, kEventPageFile);
    for (int j = 0; j < StageSelectRules::kEventsPerPage; ++j) {
      engine::Node* stageNode = CsbUtil::findTarget(page, stagePath(j));
      if (!stageNode) continue;
      // Events fill the slots in list order, not by id. With 4 events, page 1 slot 0 takes index
      // 3, and slots 1 and 2 (indexes 4 and 5) are hidden.
      const size_t index = static_cast<size_t>(StageSelectRules::kEventsPerPage * p + j);
      if (index >= events.size()) {
        stageNode->setVisible(false);
        continue;
      }
      const int id = events[index];
      // The id was taken from this map's own keys, so operator[] finds the entry and does not
      // insert an empty one.
      const StageEvent& event = model->stageEvents[id];
      buttons.push_back(showButton(stageNode, StageType::kEvent, id));
      CsbUtil::attachText(stageNode, "//label_title", event.name);
      CsbUtil::attachText(stageNode, "//label_coin",
                          engine::formatString("%d/%d", StageSelectRules::collectedEventCoins(id), event.coin));
      CsbUtil::attachText(stageNode, "//label_interval", GameRules::getEventInterval(id));
    }
  }
  return buttons;
}
