#pragma once

class GameManager;

// Reads the seven user tables into the model, with the defaults of a fresh install for the
// tables that are still empty.
class UserProgressLoader {
 public:
  // Fills every user record group and clears the dirty flags. False when the database
  // could not be opened or a table could not be read: the model then holds defaults in
  // place of what is stored, which must not be saved over it.
  static bool load(GameManager* model);
};
