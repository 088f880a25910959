/*
 * Prints the broken check with its source position and flushes before aborting, because abort need
 * not flush open streams.
 */
#include "base/Invariant.h"

#include <cstdio>
#include <cstdlib>

namespace engine {

void invariantFailed(const char* what, const char* condition, const char* file, int line) {
  std::fprintf(stderr, "invariant failed: %s (%s) at %s:%d\n", what, condition, file, line);
  std::fflush(stderr);
  std::abort();
}

}  // namespace engine
