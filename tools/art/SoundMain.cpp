// Synthesises every sound effect and music loop of the game as MP3 files.
#include <cstdio>
#include <string>
#include <vector>

#include "SoundEffects.h"
#include "SoundEncoder.h"
#include "SoundMusic.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s RESOURCES_DIR\n", argv[0]);
    return 2;
  }
  std::vector<art::SoundRecipe> recipes = art::SoundEffects::all();
  for (art::SoundRecipe& music : art::SoundMusic::all()) recipes.push_back(std::move(music));
  int failures = 0;
  for (const art::SoundRecipe& recipe : recipes) {
    // A new synth for each recipe keeps sounds from mixing. The level is set after composing, when
    // all the notes are in.
    art::Synth synth;
    recipe.compose(synth);
    synth.normalize(recipe.peak);
    const std::string path = std::string(argv[1]) + "/" + recipe.path + ".mp3";
    // A failed file is counted and the rest still run; the exit code is then 1, while 2 means a
    // missing argument.
    if (!art::SoundEncoder::writeMp3(path, synth.samples(), art::Synth::kRate)) {
      std::fprintf(stderr, "cannot write %s\n", path.c_str());
      ++failures;
    }
  }
  return failures == 0 ? 0 : 1;
}
