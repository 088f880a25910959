#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "base/Value.h"

namespace engine {

using Bytes = std::vector<uint8_t>;

// Resource lookup over search paths, the writable directory, and whole-file reads and writes.
// Relative names are looked up in each search path in order; absolute paths are used as given.
class FileUtils {
 public:
  static FileUtils& getInstance();

  void setSearchPaths(const std::vector<std::string>& paths);
  void addSearchPath(const std::string& path, bool front = false);
  const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }

  // Full path of the first existing match, or "" when none exists.
  std::string fullPathForFilename(const std::string& filename) const;
  bool isFileExist(const std::string& filename) const;
  bool isDirectoryExist(const std::string& path) const;
  bool createDirectory(const std::string& path) const;  // with parents
  bool removeFile(const std::string& path) const;
  bool renameFile(const std::string& from, const std::string& to) const;
  std::vector<std::string> listFiles(const std::string& directory) const;

  // Whole-file reads; a missing file gives "" / empty bytes and `ok` false.
  std::string getStringFromFile(const std::string& filename, bool* ok = nullptr) const;
  Bytes getDataFromFile(const std::string& filename, bool* ok = nullptr) const;
  // The bytes of a file named by a path as it is (no search paths): safe from any thread.
  static Bytes readFile(const std::string& path, bool* ok = nullptr);

  // Writes through a temporary file in the same folder, flushed and then renamed over the
  // target, so a crash leaves either the old or the new content.
  bool writeStringToFile(const std::string& content, const std::string& path) const;
  bool writeDataToFile(const Bytes& data, const std::string& path) const;
  bool appendStringToFile(const std::string& content, const std::string& path) const;

  // Ends with "/". Created on first use when possible.
  std::string getWritablePath() const;
  void setWritablePath(const std::string& path);

  // Apple property lists (XML form) as value maps; an unreadable file gives an empty map.
  ValueMap getValueMapFromFile(const std::string& filename) const;
  ValueMap getValueMapFromData(const char* data, size_t size) const;

 private:
  FileUtils();
  std::vector<std::string> searchPaths_;
  std::string writablePath_;
};

std::string joinPath(const std::string& dir, const std::string& name);

}  // namespace engine
