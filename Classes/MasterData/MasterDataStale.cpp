#include "MasterData/MasterDataStale.h"

#include <set>

#include "Database/TableDAO.h"
#include "Manager/GameManager.h"
#include "MasterData/ParseCenter.h"
#include "base/Log.h"

namespace {
bool isMasterTable(const std::string& table) {
  static const std::set<std::string> kMasterTables = [] {
    std::set<std::string> names;
    for (const auto& entry : ParseCenter(ParseCenter::kMasterType::kGameMaster).tables) names.insert(entry.first);
    return names;
  }();
  return kMasterTables.count(table) > 0;
}

void onReadFailure(const std::string& table, int code) {
  if (isMasterTable(table)) MasterDataStale::mark(table, engine::formatString("the read failed with code %d", code));
}
}  // namespace

void MasterDataStale::watchReads() { sqliteDAO::setReadFailureObserver(&onReadFailure); }

void MasterDataStale::mark(const std::string& what, const std::string& reason) {
  GameManager* model = GameManager::getInstance();
  // Marked already (or nothing stored yet): a damaged table read again costs no second write.
  if (model->userStatus.versionNumber == 0) return;
  engine::log("MasterData: %s: %s; the stored master data is stale and is downloaded again at the next start",
              what.c_str(), reason.c_str());
  model->userStatus.versionNumber = 0;
  model->setDirty(UserDataType::kUserStatus);
  // At once, not only with the next save: the mark must outlive a crash on the broken data.
  UserStatusDAO::getInstance()->updateByValues({{"versionNumber", 0}}, {});
}
