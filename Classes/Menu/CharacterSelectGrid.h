#pragma once
#include <string>
#include <vector>

namespace engine {
class ListView;
class Node;
}  // namespace engine

// Character select's list: a spacer, rows of three cells from the row layout, a footer that
// keeps the last row clear of the buttons floating over the list. Owned characters show their
// thumbnail and name; the others are dim, locked frames.
class CharacterSelectGrid {
 public:
  static constexpr const char* kRowFile = "chara_select_list.csb";
  static constexpr float kItemsMargin = 30;
  static constexpr float kSpacerHeight = 30;
  static constexpr float kFooterHeight = 154;
  static constexpr int kTagOffset = 10;

  struct OwnedCell {
    engine::Node* cell;  // "contents_N"; its "//button_frame" is the button
    int tag;             // character id + 10
  };

  // Sizes the list to the window and fills it; returns the cells to register as buttons.
  static std::vector<OwnedCell> fill(engine::ListView* list, const std::vector<int>& ids, int equippedId);
  // The cell of list index i; null when the list has no such cell.
  static engine::Node* cellOf(engine::ListView* list, int index);
  static void setEquipVisible(engine::ListView* list, const std::vector<int>& ids, int id, bool visible);
  // Puts a picture on a sprite; a missing picture is logged and the sprite keeps its look.
  static bool showPicture(engine::Node* root, const std::string& path, const std::string& picture);

 private:
  static void fitToWindow(engine::ListView* list);
  static void addBlank(engine::ListView* list, float height);
  static bool fillCell(engine::Node* cell, int id, int equippedId);
};
