#pragma once
#include <map>
#include <string>
#include <vector>

// Which characters character select lists and where each sits: owned ones always, the
// others unless hidden from the list; one per display order (the higher id wins a tie);
// three to a row below a spacer row.
class CharacterSelectRoster {
 public:
  static constexpr int kColumns = 3;

  // Display order -> character id, for the characters listed.
  static std::map<int, int> displayOrderToId();
  // The listed ids in display order.
  static std::vector<int> listedIds(const std::map<int, int>& byOrder);

  static int rowOfIndex(int index) { return index / kColumns + 1; }
  static int columnOfIndex(int index) { return index % kColumns; }
  static int rowCount(int listed) { return (listed + kColumns - 1) / kColumns; }

  // Pictures of a character; character ids start at 1, picture numbers at 0.
  static std::string thumbnailPath(int id);
  static std::string illustrationPath(int id);
};
