/*
 * Turns the command line into the fields of CommandLine, one flag at a time from left to right.
 * Flags that take a value consume the next argument. The first problem stops the parse with a
 * message in error, and fields set by earlier flags keep their values.
 */
#include "CommandLine.h"

#include <cstdlib>

#include <cstdio>

namespace {
bool parseSize(const std::string& text, int& width, int& height) {
  int w = 0, h = 0, consumed = 0;
  // %n stores how many characters were read, which catches trailing text: "540x960" reads 7 of 7,
  // while "540x960px" reads 7 of 9 and is refused.
  if (std::sscanf(text.c_str(), "%dx%d%n", &w, &h, &consumed) != 2 || consumed != static_cast<int>(text.size())) {
    return false;
  }
  // Checked before the outputs are written, so a refused size leaves the previous one in place.
  if (w < 64 || h < 64 || w > 8192 || h > 8192) return false;
  width = w;
  height = h;
  return true;
}
}  // namespace

const char* CommandLine::usage() {
  return "usage: tavisu [--headless] [--script FILE] [--data-dir DIR] [--resources DIR] [--file-host URL] "
         "[--window WxH] [--video-failure load|start] [--stage N] [--stage-file MAP.tmx] [--record FILE]";
}

bool CommandLine::parse(const std::vector<std::string>& args, std::string& error) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& flag = args[i];
    auto value = [&](std::string& out) {
      // A following flag is not taken as a value: "--script --headless" reports a missing value
      // for --script.
      if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
        error = "missing value for " + flag;
        return false;
      }
      out = args[++i];
      return true;
    };
    if (flag == "--headless") {
      headless = true;
    } else if (flag == "--help" || flag == "-h") {
      showHelp = true;
    } else if (flag == "--script") {
      if (!value(scriptPath)) return false;
    } else if (flag == "--data-dir") {
      if (!value(dataDir)) return false;
    } else if (flag == "--resources") {
      if (!value(resourcesDir)) return false;
    } else if (flag == "--file-host") {
      if (!value(fileHost)) return false;
    } else if (flag == "--video-failure") {
      if (!value(videoFailure)) return false;
      if (videoFailure != "load" && videoFailure != "start") {
        error = "bad value for --video-failure: " + videoFailure + " (expected load or start)";
        return false;
      }
    } else if (flag == "--stage-file") {
      if (!value(stageFile)) return false;
    } else if (flag == "--record") {
      if (!value(recordPath)) return false;
    } else if (flag == "--stage") {
      std::string number;
      if (!value(number)) return false;
      char* end = nullptr;
      const long n = std::strtol(number.c_str(), &end, 10);
      // "12x" fails because strtol stops at the x. A number too large for long is clamped to its
      // limit and fails the upper bound, so the cast to int cannot overflow.
      if (number.empty() || *end != '\0' || n < 1 || n > 100000) {
        error = "bad value for --stage: " + number + " (expected a stage number from 1)";
        return false;
      }
      stage = static_cast<int>(n);
    } else if (flag == "--window") {
      std::string size;
      if (!value(size)) return false;
      if (!parseSize(size, windowWidth, windowHeight)) {
        error = "bad value for --window: " + size + " (expected WxH, e.g. 540x960)";
        return false;
      }
    } else {
      error = "unknown flag: " + flag;
      return false;
    }
  }
  return true;
}
