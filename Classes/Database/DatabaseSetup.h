#pragma once
#include <string>

// Prepares the database at launch: checks the file, creates or migrates every table and
// binds the generic access objects.
class DatabaseSetup {
 public:
  // Launch order: the file check below; createTable() on every table class from
  // game_master to word, all in one transaction; the path of game_master; then every generic access object
  // (kTable 0 to 23) gets that path and its table name. False when the writable
  // directory is missing or unwritable (logged; the game then runs on defaults).
  static bool initSqlite();

  // A file at path that cannot be opened with the key, or is not a database, or something
  // at path that is no regular file (a directory, a device, a dangling link), is renamed
  // to "<path>.unreadable-YYYYMMDD-HHMMSS" (a counter is appended if that exists), together
  // with its journal, and one line is logged. True when it was moved aside.
  static bool moveAsideIfUnreadable(const std::string& path);
  // Renames the file at path, with its journal files, to "<path>.<tag>-YYYYMMDD-HHMMSS" (a
  // counter is appended if that exists). The new name, or "" when the file stayed.
  static std::string moveAside(const std::string& path, const std::string& tag);

 private:
  static int probe(const std::string& path);
  // createTable() on every table class, in one transaction.
  static void createTables(const std::string& path);
  static bool moveAsideIfNotAFile(const std::string& path);
};
