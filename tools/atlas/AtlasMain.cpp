// tavisu_atlas: pictures of every bundled stage and event, opened and with its stored
// solution's lines drawn, and one contact sheet of them all (docs/stage_atlas.md).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "AtlasPlan.h"
#include "CommandLine.h"
#include "ContactSheet.h"
#include "DesktopApp.h"
#include "Game/Gimmick/GameObject.h"
#include "Game/StageBounds.h"
#include "scene/Director.h"

namespace {
constexpr const char* kUsage =
    "tavisu_atlas [--content DIR] [--resources DIR] [--work DIR] [--thumbnail WIDTH] [--columns N] [--lab CSV] OUT.png";
constexpr float kFieldHeight = StageBounds::kFieldHeight;
constexpr float kCharacterRoom = 170;  // the character stands above the field

struct Options {
  std::string content = std::string(TAVISU_SOURCE_DIR) + "/content";
  std::string resources = std::string(TAVISU_SOURCE_DIR) + "/Resources";
  // main() deletes this directory with all its contents before each run, so --work must name one
  // that holds nothing else.
  std::string work = (std::filesystem::temp_directory_path() / "tavisu_atlas").string();
  int thumbnail = 180;
  int columns = 4;
  std::string lab;  // the stage lab's CSV: each label gets the stage's measured clear share
  std::string out;
};

// Options may come in any order around the single output path. An option without its value, an
// unknown one or a second path falls through to the last branch and fails.
bool parse(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--content" && hasValue) {
      options.content = argv[++i];
    } else if (arg == "--resources" && hasValue) {
      options.resources = argv[++i];
    } else if (arg == "--work" && hasValue) {
      options.work = argv[++i];
    } else if (arg == "--thumbnail" && hasValue) {
      options.thumbnail = std::atoi(argv[++i]);
    } else if (arg == "--lab" && hasValue) {
      options.lab = argv[++i];
    } else if (arg == "--columns" && hasValue) {
      options.columns = std::atoi(argv[++i]);
    } else if (!arg.empty() && arg[0] != '-' && options.out.empty()) {
      options.out = arg;
    } else {
      return false;
    }
  }
  // atoi() turns text that is not a number into 0, which these lower limits refuse: "--columns x"
  // ends in the usage message.
  return !options.out.empty() && options.thumbnail >= 16 && options.columns >= 1;
}

// The play field with the character above it, as fractions of the screen's height.
ContactSheet::Band fieldBand() {
  const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
  const float base = GameObject::fieldBaseY();
  const float top = std::min(visible.height, base + kFieldHeight + kCharacterRoom);
  ContactSheet::Band band;
  band.top = (visible.height - top) / visible.height;
  band.bottom = (visible.height - base) / visible.height;
  band.aspect = (top - base) / visible.width;
  return band;
}
// "stage 11" -> " · 2.8 %": the share of the lab's attempts with a drop that cleared.
std::map<std::string, std::string> labShares(const std::string& path) {
  std::map<std::string, std::string> shares;
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);  // the header
  while (std::getline(in, line)) {
    std::istringstream cells(line);
    std::string kind, id, attempts, clears;
    if (!std::getline(cells, kind, ',') || !std::getline(cells, id, ',') || !std::getline(cells, attempts, ',') ||
        !std::getline(cells, clears, ',')) {
      continue;
    }
    const double tries = std::atof(attempts.c_str());
    // Skips rows without attempts, which would otherwise divide by zero; text that is not a number
    // counts as 0 too.
    if (tries <= 0) continue;
    char text[32];
    std::snprintf(text, sizeof text, " · %.1f %%", 100 * std::atof(clears.c_str()) / tries);
    shares[kind + " " + id] = text;
  }
  return shares;
}
}  // namespace

// Plans the pictures, lets the game take them through a script, then puts them on one sheet. The
// exit code is 2 for a bad command line and 1 when a later step fails.
int main(int argc, char** argv) {
  Options options;
  if (!parse(argc, argv, options)) {
    std::fprintf(stderr, "%s\n", kUsage);
    return 2;
  }
  AtlasPlan plan;
  std::string error;
  if (!plan.load(options.content, error)) {
    std::fprintf(stderr, "tavisu_atlas: %s\n", error.c_str());
    return 1;
  }
  // An absolute path keeps the script and picture locations valid whatever the current directory
  // is.
  const std::filesystem::path work = std::filesystem::absolute(options.work);
  std::error_code fault;
  std::filesystem::remove_all(work, fault);  // a fresh game: no progress, no coins taken
  std::filesystem::create_directories(work / "data", fault);
  const std::string scriptPath = (work / "atlas.script").string();
  // The temporary stream closes at the end of this statement, so the script is completely written
  // before the game starts.
  std::ofstream(scriptPath) << plan.script(work.string());

  CommandLine game;
  game.headless = true;
  game.scriptPath = scriptPath;
  // The emptied work directory also holds the game's data, so progress from earlier runs cannot
  // change the pictures.
  game.dataDir = (work / "data").string();
  game.resourcesDir = options.resources;
  const int code = DesktopApp().run(game);
  if (code != 0) {
    std::fprintf(stderr, "tavisu_atlas: the game stopped with %d; see the step that failed above\n", code);
    return 1;
  }

  // The pictures come from the run above, and fieldBand() asks the Director for the screen size,
  // so the sheet is set up only after the game has finished.
  ContactSheet sheet(options.thumbnail, options.columns, fieldBand());
  const std::map<std::string, std::string> shares =
      options.lab.empty() ? std::map<std::string, std::string>() : labShares(options.lab);
  for (const AtlasPlan::Entry& entry : plan.entries()) {
    // The key must be built just as in labShares(). Ids match as text, so "011" in the CSV would
    // not be found for stage 11. Without a match the label stays plain.
    auto share = shares.find(entry.kind + " " + std::to_string(entry.id));
    ContactSheet::Cell cell{entry.label + (share == shares.end() ? "" : share->second),
                            {(work / entry.openedPicture).string()}};
    // An entry without a drawn solution gets a cell with the opened picture alone.
    if (!entry.drawnPicture.empty()) cell.pictures.push_back((work / entry.drawnPicture).string());
    sheet.add(cell);
  }
  if (!sheet.write(options.out, error)) {
    std::fprintf(stderr, "tavisu_atlas: %s\n", error.c_str());
    return 1;
  }
  std::printf("tavisu_atlas: %zu maps on %s\n", plan.entries().size(), options.out.c_str());
  return 0;
}
