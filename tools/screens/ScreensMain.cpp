// tavisu_screens: the screen tour (tests/shapes) at each window shape, run by the real game
// headless, and one contact sheet of every screen and popup at every shape (docs/screen_shapes.md).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "ScreenSheet.h"

namespace {
constexpr const char* kUsage = "tavisu_screens [--work DIR] [--height PIXELS] OUT.png";

// The shapes of the layout check (tests/desktop/CMakeLists.txt), in the sheet's order.
const char* const kShapes[] = {"540x720", "960x720", "1920x1080", "540x810",
                               "600x960", "540x960", "450x1000",  "1080x2400"};

// The tour's pictures, in its order (tests/shapes/screen_tour.script).
const char* const kPictures[] = {
    "01_title",
    "02_stage_select",
    "03_success_gacha_lesson",
    "04_gacha_result",
    "05_stage",
    "06_success",
    "07_pause",
    "08_stage_select_events",
    "09_character_select",
    "10_character_description",
    "11_keyword",
    "12_settings",
    "13_credits",
    "14_event_stage_2",
    "15_gacha",
};

std::string quoted(const std::string& text) { return "'" + text + "'"; }
}  // namespace

int main(int argc, char** argv) {
  std::string work = (std::filesystem::temp_directory_path() / "tavisu_screens").string();
  std::string out;
  int height = 260;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--work" && i + 1 < argc) {
      work = argv[++i];
    } else if (arg == "--height" && i + 1 < argc) {
      height = std::atoi(argv[++i]);
    } else if (!arg.empty() && arg[0] != '-' && out.empty()) {
      out = arg;
    } else {
      out.clear();
      break;
    }
  }
  if (out.empty() || height < 16) {
    std::fprintf(stderr, "%s\n", kUsage);
    return 2;
  }
  const std::filesystem::path base = std::filesystem::absolute(work);
  std::vector<std::string> rows(std::begin(kPictures), std::end(kPictures));
  ScreenSheet sheet(rows, height);
  for (const char* shape : kShapes) {
    const std::filesystem::path data = base / shape;
    // Layout faults are printed, not fatal: the sheet is how a person looks at them.
    const std::string command = std::string("TZ=Asia/Tokyo SDL_AUDIODRIVER=dummy ") + quoted(TAVISU_CMAKE) +
                                " -DTAVISU=" + quoted(TAVISU_BINARY) + " -DSOURCE_DIR=" + quoted(TAVISU_SOURCE_DIR) +
                                " -DDATA=" + quoted(data.string()) + " -DSHAPE=" + shape + " -DWARN=1 -P " +
                                quoted(std::string(TAVISU_SOURCE_DIR) + "/tests/shapes/RunTour.cmake");
    std::printf("tavisu_screens: %s\n", shape);
    std::fflush(stdout);
    if (std::system(command.c_str()) != 0) {
      std::fprintf(stderr, "tavisu_screens: the tour at %s failed; see the step above\n", shape);
      return 1;
    }
    ScreenSheet::Column column{shape, {}};
    for (const char* picture : kPictures)
      column.pictures.push_back((data / "pictures" / (std::string(picture) + ".png")).string());
    sheet.add(column);
  }
  std::string error;
  if (!sheet.write(out, error)) {
    std::fprintf(stderr, "tavisu_screens: %s\n", error.c_str());
    return 1;
  }
  std::printf("tavisu_screens: %zu screens at %zu shapes on %s\n", rows.size(), std::size(kShapes), out.c_str());
  return 0;
}
