#pragma once
#include <string>

// How the import of a master-data document ended. True when the stored tables now hold the
// document (imported, or already equal to it).
struct ImportResult {
  enum class Kind {
    kImported,
    kUnchanged,      // the stored tables already held the document; nothing was written
    kRefused,        // the document is malformed; nothing was written
    kStorageFailed,  // the database could not take the write (full, read-only, I/O); nothing was kept
  };
  Kind kind = Kind::kRefused;
  std::string reason;  // for a refusal or a storage failure: the table and what went wrong

  static ImportResult imported() { return {Kind::kImported, ""}; }
  static ImportResult unchanged() { return {Kind::kUnchanged, ""}; }
  static ImportResult refused(std::string why) { return {Kind::kRefused, std::move(why)}; }
  static ImportResult storageFailed(std::string why) { return {Kind::kStorageFailed, std::move(why)}; }

  explicit operator bool() const { return kind == Kind::kImported || kind == Kind::kUnchanged; }
};
