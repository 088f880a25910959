/*
 * Builds the list of characters and finds its cells again later. fill() sizes and empties the
 * list, then adds a spacer, one panel for every three ids and a footer, and returns the usable
 * cells so that the caller can bind their touches. cellOf() and setEquipVisible() work from a
 * position in the id list, so they need the same ids in the same order as the last fill(). The
 * spacer takes list item 0, which is why rows count from 1.
 */
#include "Menu/CharacterSelectGrid.h"

#include <algorithm>

#include "Manager/GameManager.h"
#include "Menu/CharacterSelectRoster.h"
#include "SceneBase/CsbUtil.h"
#include "Manager/GameRules.h"
#include "SceneBase/ScreenShape.h"
#include "base/FileUtils.h"
#include "base/Log.h"
#include "scene/Director.h"
#include "scene/Sprite.h"
#include "ui/Layout.h"
#include "ui/ListView.h"

void CharacterSelectGrid::fitToWindow(engine::ListView* list) {
  const engine::Size window = engine::Director::getInstance()->getVisibleSize();
  engine::Size size = list->getContentSize();
  // The list's top edge stays under the header, which moves by the same amount.
  size.height = std::max(0.f, size.height + ScreenShape::topOffset());
  size.width = window.width;
  list->setContentSize(size);
  list->setItemsMargin(kItemsMargin);
  list->setClippingEnabled(true);
  list->setBounceEnabled(false);
}

void CharacterSelectGrid::addBlank(engine::ListView* list, float height) {
  engine::Layout* blank = engine::Layout::create();
  blank->setContentSize(engine::Size(engine::Director::getInstance()->getVisibleSize().width, height));
  list->pushBackCustomItem(blank);
}

bool CharacterSelectGrid::showPicture(engine::Node* root, const std::string& path, const std::string& picture) {
  // The cast gives null for a node that is absent as well as for one that is not a sprite, so both
  // end in false.
  auto* sprite = dynamic_cast<engine::Sprite*>(CsbUtil::findTarget(root, path));
  if (!sprite) return false;
  if (!engine::FileUtils::getInstance().isFileExist(picture)) {
    engine::log("CharacterSelectScene: no picture %s", picture.c_str());
    return false;
  }
  sprite->setTexture(picture);
  return true;
}

bool CharacterSelectGrid::fillCell(engine::Node* cell, int id, int equippedId) {
  auto* frame = dynamic_cast<engine::Widget*>(CsbUtil::findTarget(cell, "//button_frame"));
  const auto& characters = GameManager::getInstance()->characters;
  auto character = characters.find(id);
  // A character without master data is locked like one that is not owned. The second test also
  // protects the reads through `character` further down.
  if (!GameRules::hasCharacter(id) || character == characters.end()) {
    CsbUtil::setTargetVisible(cell, "//thumb", false);
    CsbUtil::setTargetVisible(cell, "//label_name", false);
    if (frame) {
      frame->setEnabled(false);
      frame->setBright(false);
      frame->setTouchEnabled(false);
    }
    return false;
  }
  showPicture(cell, "//thumb", CharacterSelectRoster::thumbnailPath(id));
  CsbUtil::attachText(cell, "//label_name", character->second.name);
  CsbUtil::setTargetVisible(cell, "//chara_select_equip", id == equippedId);
  if (frame) frame->setSwallowTouches(false);  // a drag from a cell still scrolls the list
  // Without a frame there is nothing to bind, so the cell is filled but not reported as usable.
  return frame != nullptr;
}

std::vector<CharacterSelectGrid::OwnedCell> CharacterSelectGrid::fill(engine::ListView* list,
                                                                      const std::vector<int>& ids, int equippedId) {
  std::vector<OwnedCell> owned;
  if (!list) return owned;
  fitToWindow(list);
  // Emptying first lets fill() run again on the same list without doubling its rows.
  list->removeAllItems();
  addBlank(list, kSpacerHeight);
  const int n = static_cast<int>(ids.size());
  const int columns = CharacterSelectRoster::kColumns;
  // Seven ids give three rows, numbered 1 to 3 to match rowOfIndex().
  for (int r = 1; r <= CharacterSelectRoster::rowCount(n); ++r) {
    engine::Layout* panel = engine::Layout::create();
    engine::Node* row = GameManager::getInstance()->getNodeFromCachedCsbData(kRowFile);
    for (int c = 0; c < columns; ++c) {
      engine::Node* cell = CsbUtil::findTarget(row, "//contents_" + std::to_string(c));
      if (!cell) continue;
      // With seven ids, row 3 column 0 is index 6, the last one; column 1 is index 7 and gets
      // hidden.
      const int i = (r - 1) * columns + c;
      if (i >= n) {
        cell->setVisible(false);
        continue;
      }
      if (fillCell(cell, ids[i], equippedId)) owned.push_back(OwnedCell{cell, ids[i] + kTagOffset});
    }
    // The panel is created empty and has to take over the row's size, since the list spaces its
    // items by their own size.
    panel->setContentSize(row->getContentSize());
    panel->addChild(row);
    list->pushBackCustomItem(panel);
  }
  addBlank(list, kFooterHeight);
  return owned;
}

engine::Node* CharacterSelectGrid::cellOf(engine::ListView* list, int index) {
  if (!list || index < 0) return nullptr;
  // Index 4 leads to list item 2 and cell "contents_1".
  engine::Node* row = list->getItem(static_cast<size_t>(CharacterSelectRoster::rowOfIndex(index)));
  return CsbUtil::findTarget(row, "//contents_" + std::to_string(CharacterSelectRoster::columnOfIndex(index)));
}

void CharacterSelectGrid::setEquipVisible(engine::ListView* list, const std::vector<int>& ids, int id, bool visible) {
  // The position in `ids` is the cell's index, so an id that was never listed has no cell to mark.
  auto found = std::find(ids.begin(), ids.end(), id);
  if (found == ids.end()) {
    engine::log("CharacterSelectScene: character %d is not listed", id);
    return;
  }
  CsbUtil::setTargetVisible(cellOf(list, static_cast<int>(found - ids.begin())), "//chara_select_equip", visible);
}
