#pragma once
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "Database/DatabaseSetup.h"
#include "base/FileUtils.h"
#include "base/Log.h"

namespace bench_support {

// A fresh game database in a temporary directory for the length of a benchmark, removed
// afterwards; logging off so that the figures are the work, not the log.
class ScratchDatabase {
 public:
  ScratchDatabase() {
    std::string templ = (std::filesystem::temp_directory_path() / "tavisu-bench-XXXXXX").string();
    dir_ = std::string(mkdtemp(templ.data())) + "/";
    engine::setLogToStderr(false);
    engine::FileUtils::getInstance().setWritablePath(dir_);
    DatabaseSetup::initSqlite();
  }
  ~ScratchDatabase() {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  ScratchDatabase(const ScratchDatabase&) = delete;
  ScratchDatabase& operator=(const ScratchDatabase&) = delete;

 private:
  std::string dir_;
};

}  // namespace bench_support
