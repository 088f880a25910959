/*
 * Moves whole files between disk and strings in binary mode, so bytes and line endings pass
 * through unchanged. Failures come back as false, after an attempt to delete any temporary file
 * already opened.
 */
#include "TextFile.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace masterdata {

bool TextFile::read(const std::string& path, std::string* text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  if (in.bad()) return false;
  *text = buffer.str();
  return true;
}

bool TextFile::writeAtomically(const std::string& path, const std::string& text) {
  std::string temporary = path + ".tmp";
  {
    // The enclosing block closes the stream before the rename below.
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.flush();
    if (!out) {
      out.close();
      std::remove(temporary.c_str());
      return false;
    }
  }
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    std::remove(temporary.c_str());
    return false;
  }
  return true;
}

}  // namespace masterdata
