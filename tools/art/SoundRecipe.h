#pragma once

#include <functional>
#include <string>

#include "Synth.h"

namespace art {

// One sound file of the game: where it goes (without extension), how loud its peak is, how it is made.
struct SoundRecipe {
  std::string path;
  double peak;
  std::function<void(Synth&)> compose;
};

// Pitches counted in semitones from C5, the middle of the melodies.
inline double pitch(int semitonesFromC5) { return noteHz(semitonesFromC5 + 3); }

}  // namespace art
