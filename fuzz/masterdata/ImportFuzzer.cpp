// libFuzzer target for the master-data parser and import: the first byte picks the document
// kind (even: game master, odd: version), the rest is the document text. Every input is
// imported into one database, so later inputs meet tables that earlier ones wrote; after each
// import the model is loaded from the tables, as the next start would.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "Database/DatabaseSetup.h"
#include "Manager/GameManager.h"
#include "MasterData/MasterDataLoader.h"
#include "MasterData/ParseCenter.h"
#include "base/FileUtils.h"
#include "base/Log.h"

namespace {

bool prepare() {
  std::string pattern = (std::filesystem::temp_directory_path() / "masterdata-fuzz-XXXXXX").string();
  const char* dir = mkdtemp(pattern.data());
  if (dir == nullptr) return false;
  engine::FileUtils::getInstance().setWritablePath(std::string(dir) + "/");
  engine::setLogToStderr(false);
  return DatabaseSetup::initSqlite();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool prepared = prepare();
  if (!prepared || size == 0) return 0;
  const ParseCenter::kMasterType kind =
      data[0] % 2 == 0 ? ParseCenter::kMasterType::kGameMaster : ParseCenter::kMasterType::kVersion;
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  ParseCenter center(kind);
  center.dataParse(text);
  if (ParseCenter::importDocument(kind, text)) {
    GameManager::resetInstance();
    MasterDataLoader::initData(GameManager::getInstance());
  }
  return 0;
}
