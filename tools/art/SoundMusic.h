#pragma once

#include <vector>

#include "SoundRecipe.h"

namespace art {

// The music loops of the game.
class SoundMusic {
 public:
  static std::vector<SoundRecipe> all();
};

}  // namespace art
