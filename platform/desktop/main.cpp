#include <cstdio>
#include <string>
#include <vector>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "CommandLine.h"
#include "DesktopApp.h"

int main(int argc, char** argv) {
#ifdef __GLIBC__
  // Pictures are megabytes each. As mappings of their own, freed ones go back to the system at
  // once; glibc would otherwise raise this bound as they are freed and keep later ones in the
  // heap, which does not shrink, so a session's memory would stay at its highest screen.
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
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
