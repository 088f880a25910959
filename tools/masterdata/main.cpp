// masterdata: the content compiler.
//   masterdata [--check-pictures] [--resources DIR] CONTENT_DIR OUT_DIR
// Reads the content folder and writes OUT_DIR/prd/version-master.json and
// OUT_DIR/prd/game-master.json.encrypted; exits 1, writing nothing, when the content has errors.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "BuildSettings.h"
#include "ContentCompiler.h"

namespace {

constexpr const char* kUsage =
    "usage: masterdata [--check-pictures] [--resources DIR] CONTENT_DIR OUT_DIR\n"
    "  --check-pictures  a character picture missing from the resources is an error\n"
    "  --resources DIR   the game's resource folder (default: CONTENT_DIR/../Resources)\n";

// False for an unknown option or anything but two positional arguments; `options` may then be
// partly filled. Options may stand before, between or after the folders.
bool parseArguments(int argc, char** argv, masterdata::CompileOptions* options) {
  std::vector<std::string> positional;
  for (int i = 1; i < argc; ++i) {
    std::string argument = argv[i];
    if (argument == "--check-pictures") {
      options->checkPictures = true;
    } else if (argument == "--resources" && i + 1 < argc) {
      options->resourcesDir = argv[++i];
    } else if (!argument.empty() && argument[0] == '-') {
      return false;
    } else {
      positional.push_back(argument);
    }
  }
  if (positional.size() != 2) return false;
  options->contentDir = positional[0];
  options->outDir = positional[1];
  // Done after the loop, since the default depends on CONTENT_DIR. The path is tidied as text
  // without looking at the disk: "data/content" gives "data/Resources".
  if (options->resourcesDir.empty()) {
    options->resourcesDir =
        (std::filesystem::path(options->contentDir) / ".." / "Resources").lexically_normal().string();
  }
  options->appVersion = build_settings::kAppVersion;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  masterdata::CompileOptions options;
  // Wrong usage exits with 2, which lets a calling script tell it from content errors, which exit
  // with 1.
  if (!parseArguments(argc, argv, &options)) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  masterdata::ContentCompiler compiler(options);
  masterdata::Diagnostics diagnostics;
  masterdata::MasterContent content;
  // `write` runs only after `load` has succeeded and filled `content`; the && keeps a faulty
  // content folder from producing output.
  bool ok = compiler.load(diagnostics, &content) && compiler.write(content, build_settings::kScrambleKey, diagnostics);
  // Printed on success too, and to stderr, so stdout carries just the closing summary.
  std::fputs(diagnostics.format().c_str(), stderr);
  if (!ok) {
    std::fprintf(stderr, "masterdata: %d error(s); nothing was written\n", diagnostics.errorCount());
    return 1;
  }
  std::printf("masterdata: wrote %s/prd (%zu stage maps, %zu event stage maps)\n", options.outDir.c_str(),
              content.stageMaps.size(), content.eventMaps.size());
  return 0;
}
