/*
 * Answers stage select's questions by reading the shared GameManager model at each call, keeping
 * no state of its own. Lookups that find no record count as not cleared, not opened or no coins.
 * Page, area and tag arithmetic all assume that stage ids run from 1 and that nine stages make an
 * area. updateUserAreaOpened is the one function that changes the model.
 */
#include "Menu/StageSelectRules.h"

#include "Manager/GameManager.h"
#include "Manager/GameRules.h"
#include "base/Log.h"

namespace {

GameManager& model() { return *GameManager::getInstance(); }

// Looks up without inserting, so asking about an unplayed stage leaves no empty record in the user
// data. The pointer refers into the map and is for immediate use.
template <typename Map>
const typename Map::mapped_type* recordOf(const Map& records, int id) {
  auto found = records.find(id);
  return found == records.end() ? nullptr : &found->second;
}

}  // namespace

int StageSelectRules::normalStageCount() { return static_cast<int>(model().stages.size()); }

int StageSelectRules::getMaxPage(StageType type) {
  if (type == StageType::kEvent) {
    // Division rounded up: 4 events give (4 + 2) / 3 = 2 pages. No events give 0, raised to 1 to
    // leave room for the closed page. Normal stages have no such minimum and may return 0.
    const int pages = (static_cast<int>(validEventIds().size()) + kEventsPerPage - 1) / kEventsPerPage;
    return pages < 1 ? 1 : pages;
  }
  return (normalStageCount() + kStagesPerPage - 1) / kStagesPerPage;
}

std::vector<int> StageSelectRules::validEventIds() {
  std::vector<int> ids;
  for (const auto& entry : model().stageEvents) {
    if (GameRules::isValidStageEvent(entry.first)) ids.push_back(entry.first);
  }
  return ids;
}

bool StageSelectRules::hasInSessionStageEvent() { return !validEventIds().empty(); }

bool StageSelectRules::isStageClear(StageType type, int id) {
  if (type == StageType::kEvent) {
    const UserStageEvent* record = recordOf(model().userStageEvents, id);
    return record && record->isClear;
  }
  const UserStage* record = recordOf(model().userStages, id);
  return record && record->isClear;
}

std::vector<int> StageSelectRules::collectedCoins(int stageId) {
  std::vector<int> coins;
  if (const UserStage* record = recordOf(model().userStages, stageId)) {
    for (const auto& coin : record->coins) {
      if (coin.second) coins.push_back(coin.first);
    }
  }
  return coins;
}

int StageSelectRules::collectedEventCoins(int eventId) {
  int count = 0;
  if (const UserStageEvent* record = recordOf(model().userStageEvents, eventId)) {
    for (const auto& coin : record->coins) count += coin.second ? 1 : 0;
  }
  return count;
}

int StageSelectRules::getCurrentUserAreaId() {
  const auto& areas = model().userAreas;
  // Walks from the highest id down, so the first opened record is the largest, even if a lower
  // area is missing.
  for (auto it = areas.rbegin(); it != areas.rend(); ++it) {
    if (it->second.isOpened) return it->first;
  }
  return 1;
}

bool StageSelectRules::isAreaOpened(int areaId) {
  const UserArea* record = recordOf(model().userAreas, areaId);
  return record && record->isOpened;
}

bool StageSelectRules::isOpenedAreaByStageId(int stageId) {
  // Stage 9 gives 8 / 9 + 1 = 1 and stage 10 gives 2. The lower bound is needed because integer
  // division would also place stage 0 in area 1.
  return stageId >= 1 && isAreaOpened((stageId - 1) / kStagesPerPage + 1);
}

int StageSelectRules::updateUserAreaOpened() {
  GameManager& m = model();
  int opened = 0;
  for (;;) {
    // Each pass records the next area as opened, which moves the current area up by one, so the
    // loop ends at the first area refused or past the last. Area 1 is not opened here, as the
    // search starts from 2.
    const int next = getCurrentUserAreaId() + 1;
    if (next > static_cast<int>(m.areas.size()) || !GameRules::canOpenArea(next)) return opened;
    m.userAreas[next] = UserArea{next, true};
    m.setDirty(UserDataType::kUserArea);
    engine::log("StageSelectScene: area %d opened", next);
    ++opened;
  }
}

// Event tags follow the normal ones. With 20 stages, normal stage 5 has tag 13 and event 5 has 20
// + 8 + 5 = 33. stageOfTag takes anything above 28 as an event, so both must see the same stage
// count.
int StageSelectRules::tagOfStage(StageType type, int id) {
  return type == StageType::kEvent ? normalStageCount() + kFirstStageTag + id : id + kFirstStageTag;
}

CurrentStage StageSelectRules::stageOfTag(int tag) {
  const int normals = normalStageCount();
  if (tag > normals + kFirstStageTag) return CurrentStage{StageType::kEvent, tag - kFirstStageTag - normals};
  return CurrentStage{StageType::kNormal, tag - kFirstStageTag};
}

std::string StageSelectRules::backgroundColorOf(StageType type, int areaId) {
  if (type == StageType::kEvent) return "#FEEE68";
  static const char* const kAreaTints[] = {"#FBCF9C", "#9CC2FB", "#96E59D", "#FACBCB", "#AFEBFF", "#DCF5B1", "#FBD7FA"};
  const Area* area = recordOf(model().areas, areaId);
  // An unknown area becomes type 0, which fails the range check below; valid types 1 to 7 index
  // the table from 0.
  const int colorType = area ? area->colorType : 0;
  if (colorType < 1 || colorType > 7) return "";
  return kAreaTints[colorType - 1];
}

bool StageSelectRules::isGreyedByTutorial(int stageId) {
  const int step = model().userStatus.tutorialStep;
  // Step 0 leaves stage 1 open and step 2 leaves stages 1 to 3. A negative step, or one above 2,
  // greys nothing.
  return step >= 0 && step <= 2 && stageId > step + 1;
}
