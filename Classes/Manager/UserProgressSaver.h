#pragma once

class GameManager;

// Writes the dirty user record groups back to their tables.
class UserProgressSaver {
 public:
  // Every dirty group, whole, in ascending key order, in one transaction on one connection:
  // after a crash the database holds either the previous save or this one. The flags are
  // cleared only once the transaction has committed; on any failure everything is rolled
  // back and every group stays dirty for the next save. True when nothing was dirty or all
  // was written.
  static bool save(GameManager* model);
};
