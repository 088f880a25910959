/*
 * Gives tests a private writable folder and a record of log lines, both as scoped objects that
 * swap a process-wide engine setting in the constructor and put the old one back in the
 * destructor, so nested objects must end in reverse order.
 */
#include "TestSupport.h"

#include <stdlib.h>

#include <filesystem>

#include "base/FileUtils.h"
#include "base/KeyValueStore.h"

namespace testing_support {

TempWritableDir::TempWritableDir() {
  // mkdtemp() replaces the six X characters in place, so it needs a modifiable buffer.
  std::string templ = (std::filesystem::temp_directory_path() / "tavisu-test-XXXXXX").string();
  char* made = mkdtemp(templ.data());
  path_ = std::string(made ? made : templ.c_str()) + "/";
  previous_ = engine::FileUtils::getInstance().getWritablePath();
  engine::FileUtils::getInstance().setWritablePath(path_);
  engine::KeyValueStore::getInstance().reload();
}

TempWritableDir::~TempWritableDir() {
  engine::FileUtils::getInstance().setWritablePath(previous_);
  engine::KeyValueStore::getInstance().reload();
  // The error_code overload reports a failed removal without throwing from the destructor.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

LogCapture::LogCapture() {
  // The sink holds this object's address, so the object must stay where it is while installed.
  previous_ = engine::setLogSink([this](const std::string& line) { lines_.push_back(line); });
}

LogCapture::~LogCapture() { engine::setLogSink(previous_); }

bool LogCapture::contains(const std::string& fragment) const {
  for (const auto& line : lines_) {
    if (line.find(fragment) != std::string::npos) return true;
  }
  return false;
}

int LogCapture::count(const std::string& exactLine) const {
  int n = 0;
  for (const auto& line : lines_) n += (line == exactLine);
  return n;
}

std::string resourcesDir() { return TAVISU_RESOURCES_DIR; }

}  // namespace testing_support
