#pragma once

#include <vector>

#include "SoundRecipe.h"

namespace art {

// The short effects of the game: taps, coins, gimmicks, results.
class SoundEffects {
 public:
  static std::vector<SoundRecipe> all();
};

}  // namespace art
