#pragma once
#include "Database/SaveData.h"

// The process-wide SaveData, with the flag the logo scene raises before loading masters.
class GameData : public SaveData {
 public:
  // Created on first call and kept for the life of the process; null only when the
  // allocation failed.
  static GameData* getInstance();

  bool init() override;
  virtual bool getReady() const { return ready; }
  virtual void setReady(bool on) { ready = on; }

 protected:
  bool ready = false;
};
