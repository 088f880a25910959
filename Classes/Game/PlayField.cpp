/*
 * Finds the ball on the play's layer, ends the play once and builds the file names of a
 * character's pictures.
 */
#include "Game/PlayField.h"

#include "base/Log.h"
#include "scene/Node.h"

engine::Node* PlayField::ball() const { return layer ? layer->getChildByName(kBallName) : nullptr; }

bool PlayField::finish() {
  if (playState == kPlayFinished) return false;
  playState = kPlayFinished;
  return true;
}

std::string PlayField::characterLayoutFile(int characterId) {
  // Ids start at 1, file numbers at 0: id 1 gives "chara/chara_0.csb".
  return engine::formatString("chara/chara_%d.csb", characterId - 1);
}

std::string PlayField::itemPicture(int characterId) {
  return engine::formatString("chara/chara_%d/item.png", characterId - 1);
}
