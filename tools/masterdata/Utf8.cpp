/*
 * Steps through the text one whole sequence at a time, counting newlines, until a length of zero
 * marks the bad spot.
 */
#include "Utf8.h"

#include "base/Utf8.h"

namespace masterdata {

int Utf8::firstInvalidLine(const std::string& text) {
  int line = 1;
  for (size_t i = 0; i < text.size();) {
    const size_t length = engine::Utf8::sequenceLength(text, i);
    if (length == 0) return line;
    if (text[i] == '\n') ++line;
    i += length;
  }
  return 0;
}

}  // namespace masterdata
