#pragma once
#include <string>
#include <vector>

// tavisu [--headless] [--script FILE] [--data-dir DIR] [--resources DIR] [--file-host URL] [--window WxH]
// [--video-failure load|start] [--stage N] [--stage-file MAP.tmx] [--record FILE]
struct CommandLine {
  bool headless = false;
  std::string scriptPath;
  std::string dataDir;
  std::string resourcesDir;
  std::string fileHost;
  int windowWidth = 540;
  int windowHeight = 960;
  // The rewarded video's failure for tests: "", "load" or "start".
  std::string videoFailure;
  // Opens this normal stage once the master data is in (0: none).
  int stage = 0;
  // Plays this map file (opened as stage --stage N, default 1) and reloads it when it changes.
  std::string stageFile;
  // Writes the touches of the play as script steps to this file.
  std::string recordPath;
  bool showHelp = false;

  // False with `error` naming the flag when the arguments cannot be used.
  bool parse(const std::vector<std::string>& args, std::string& error);
  static const char* usage();
};
