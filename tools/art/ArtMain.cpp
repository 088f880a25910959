// Draws every picture of the game into a resource folder and lists them in a manifest.
#include "Picture.h"

#include <cstdio>
#include <fstream>
#include <string>

// Text in pictures goes through fontconfig, which keeps its configuration for the life of the
// process; LeakSanitizer would report that cache at exit in sanitized builds.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so"; }

namespace {

art::PictureList allPictures() {
  art::PictureList pictures;
  art::addUiPictures(pictures);
  art::addGimmickPictures(pictures);
  art::addCharacterPictures(pictures);
  art::addScenePictures(pictures);
  art::addTitlePictures(pictures);
  art::addGameScreenPictures(pictures);
  art::addResultPictures(pictures);
  art::addSelectPictures(pictures);
  art::addShopPictures(pictures);
  return pictures;
}

bool writeManifest(const std::string& path, const art::PictureList& pictures) {
  std::ofstream out(path);
  for (const art::Picture& p : pictures) out << p.path << ' ' << p.width << 'x' << p.height << '\n';
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s RESOURCES_DIR [MANIFEST_FILE]\n", argv[0]);
    return 2;
  }
  const std::string root = argv[1];
  const art::PictureList pictures = allPictures();
  int failures = 0;
  for (const art::Picture& p : pictures) {
    art::Canvas canvas(p.width, p.height);
    p.draw(canvas);
    if (!canvas.save(root + "/" + p.path)) {
      std::fprintf(stderr, "cannot write %s/%s\n", root.c_str(), p.path.c_str());
      ++failures;
    }
  }
  if (argc > 2 && !writeManifest(argv[2], pictures)) {
    std::fprintf(stderr, "cannot write manifest %s\n", argv[2]);
    ++failures;
  }
  std::printf("%zu pictures written under %s\n", pictures.size() - failures, root.c_str());
  return failures == 0 ? 0 : 1;
}
