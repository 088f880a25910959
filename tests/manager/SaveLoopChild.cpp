// Saves changing progress for ever; the crash test kills it at random moments.
// Arguments: the writable directory and a descriptor on which one byte announces that the
// first save has been committed.
#include <unistd.h>

#include <cstdlib>

#include "Database/DatabaseSetup.h"
#include "Manager/GameManager.h"
#include "SaveGeneration.h"
#include "base/FileUtils.h"
#include "base/Log.h"

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  engine::setLogToStderr(false);
  engine::FileUtils::getInstance().setWritablePath(argv[1]);
  if (!DatabaseSetup::initSqlite()) return 3;
  GameManager* model = GameManager::getInstance();
  model->initialize();
  const int ready = std::atoi(argv[2]);
  bool announced = false;
  for (int g = model->userStatus.coin + 1;; ++g) {
    save_generation::apply(model, g);
    model->saveData();
    if (!announced && !model->isDirty(UserDataType::kUserStatus)) {
      announced = write(ready, "r", 1) == 1;
      close(ready);
    }
  }
}
