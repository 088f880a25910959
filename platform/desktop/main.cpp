/*
 * Parses the command line and runs the app, whose result becomes the exit code; bad options exit
 * with 2 and help with 0.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "DesktopApp.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  CommandLine options;
  std::string error;
  if (!options.parse(args, error)) {
    std::fprintf(stderr, "tavisu: %s\n%s\n", error.c_str(), CommandLine::usage());
    return 2;
  }
  if (options.showHelp) {
    std::printf("%s\n", CommandLine::usage());
    return 0;
  }
  DesktopApp app;
  return app.run(options);
}
