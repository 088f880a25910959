/*
 * Finds files, reads and writes them whole, and turns XML property lists into value maps. Named
 * reads go through fullPathForFilename and then readFile, while writes take their path as given
 * and do not consult the search paths. Both whole-file writers end in atomicWrite, which skips the
 * disk when the content is already there. Failures come back as false or empty results, in several
 * cases with a log line, and the filesystem calls use error codes so that they do not throw.
 */
#include "base/FileUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <pugixml.hpp>
#include <sstream>

#include "base/Log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {
// An empty variable counts as unset. With only HOME=/home/u the base is /home/u/.local/share;
// without HOME it lies under /tmp. The trailing slash lets callers append a name directly.
std::string defaultWritablePath() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  std::string base;
  if (xdg && *xdg) {
    base = xdg;
  } else {
    const char* home = std::getenv("HOME");
    base = std::string(home && *home ? home : "/tmp") + "/.local/share";
  }
  return joinPath(base, "tavisu") + "/";
}

bool writeAll(int fd, const void* data, size_t size) {
  const char* p = static_cast<const char*>(data);
  while (size > 0) {
    // write may accept fewer bytes than asked, so the loop advances past what was taken; a call
    // interrupted by a signal is repeated.
    ssize_t n = ::write(fd, p, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

// Whether `path` holds exactly these bytes already.
bool holds(const std::string& path, const void* data, size_t size) {
  std::error_code ec;
  // Comparing sizes first spares reading a file that cannot match; a missing file ends here
  // through ec.
  if (fs::file_size(path, ec) != size || ec) return false;
  bool ok = false;
  const Bytes current = FileUtils::readFile(path, &ok);
  // The size is checked again because the file may have changed since, and memcmp is skipped for
  // empty content, whose pointers may be null.
  return ok && current.size() == size && (size == 0 || std::memcmp(current.data(), data, size) == 0);
}

bool atomicWrite(const void* data, size_t size, const std::string& path) {
  // Rewriting what is there changes nothing; it would only cost two flushes to the disk.
  if (holds(path, data, size)) return true;
  // Lies beside the target so that rename stays within one filesystem, where it replaces the file
  // in one step.
  std::string tmp = path + ".tmp";
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    log("FileUtils: cannot write %s: %s", path.c_str(), std::strerror(errno));
    return false;
  }
  // The data must reach the disk before the rename does, or a crash could leave the new name on
  // incomplete content.
  bool ok = writeAll(fd, data, size) && ::fsync(fd) == 0;
  // Saved at once, since close may overwrite errno.
  int savedErrno = errno;
  // close stands first so that it runs even when writing failed.
  ok = (::close(fd) == 0) && ok;
  if (!ok) {
    log("FileUtils: cannot write %s: %s", path.c_str(), std::strerror(savedErrno));
    ::unlink(tmp.c_str());
    return false;
  }
  if (::rename(tmp.c_str(), path.c_str()) != 0) {
    log("FileUtils: cannot replace %s: %s", path.c_str(), std::strerror(errno));
    ::unlink(tmp.c_str());
    return false;
  }
  // Make the rename itself durable.
  std::string dir = fs::path(path).parent_path().string();
  // The new content is already in place, so failing to open the folder does not fail the write. A
  // bare file name has no parent, hence ".".
  int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return true;
}

// Converts one element and recurses into containers. The depth limit bounds the recursion:
// elements nested more than 64 levels below the root become an empty Value, as do unknown tags.
Value plistNode(const pugi::xml_node& node, int depth) {
  if (depth > 64) return Value();
  std::string name = node.name();
  if (name == "dict") {
    ValueMap map;
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
      if (std::string(child.name()) != "key") continue;
      // A key's value is the next element, with comments or text between them skipped. A last key
      // without a value ends the dict, keeping the entries read so far.
      pugi::xml_node valueNode = child.next_sibling();
      while (valueNode && valueNode.type() != pugi::node_element) valueNode = valueNode.next_sibling();
      if (!valueNode) break;
      map[child.text().get()] = plistNode(valueNode, depth + 1);
      // Moves past the value so that the loop goes on with the next key. A repeated key overwrites
      // the earlier entry.
      child = valueNode;
    }
    return Value(std::move(map));
  }
  if (name == "array") {
    ValueVector vector;
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
      if (child.type() == pugi::node_element) vector.push_back(plistNode(child, depth + 1));
    }
    return Value(std::move(vector));
  }
  // Dates and data stay as their text; data is not decoded from base64.
  if (name == "string" || name == "date" || name == "data") return Value(std::string(node.text().get()));
  if (name == "integer") return Value(static_cast<long long>(node.text().as_llong()));
  if (name == "real") return Value(node.text().as_double());
  if (name == "true") return Value(true);
  if (name == "false") return Value(false);
  return Value();
}
}  // namespace

std::string joinPath(const std::string& dir, const std::string& name) {
  if (dir.empty()) return name;
  if (dir.back() == '/') return dir + name;
  return dir + "/" + name;
}

FileUtils& FileUtils::getInstance() {
  static FileUtils instance;
  return instance;
}

FileUtils::FileUtils() : writablePath_(defaultWritablePath()) {}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) { searchPaths_ = paths; }

void FileUtils::addSearchPath(const std::string& path, bool front) {
  if (front) {
    searchPaths_.insert(searchPaths_.begin(), path);
  } else {
    searchPaths_.push_back(path);
  }
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const {
  if (filename.empty()) return "";
  std::error_code ec;
  // Absolute names bypass the search paths. Directories do not match, here or below.
  if (filename[0] == '/') return fs::is_regular_file(filename, ec) ? filename : "";
  for (const std::string& dir : searchPaths_) {
    std::string candidate = joinPath(dir, filename);
    if (fs::is_regular_file(candidate, ec)) return candidate;
  }
  // The working directory is consulted only when no search path is set.
  if (searchPaths_.empty() && fs::is_regular_file(filename, ec)) return filename;
  return "";
}

bool FileUtils::isFileExist(const std::string& filename) const { return !fullPathForFilename(filename).empty(); }

bool FileUtils::isDirectoryExist(const std::string& path) const {
  std::error_code ec;
  return fs::is_directory(path, ec);
}

bool FileUtils::createDirectory(const std::string& path) const {
  std::error_code ec;
  fs::create_directories(path, ec);
  // Checks the outcome, because create_directories also returns false when the directory already
  // existed.
  return fs::is_directory(path, ec);
}

bool FileUtils::removeFile(const std::string& path) const {
  std::error_code ec;
  // Also false when there was nothing to remove.
  return fs::remove(path, ec);
}

bool FileUtils::renameFile(const std::string& from, const std::string& to) const {
  std::error_code ec;
  fs::rename(from, to, ec);
  if (ec) log("FileUtils: cannot rename %s: %s", from.c_str(), ec.message().c_str());
  return !ec;
}

std::vector<std::string> FileUtils::listFiles(const std::string& directory) const {
  std::vector<std::string> names;
  std::error_code ec;
  // Subdirectories are listed too, and a directory that cannot be opened gives an empty list.
  for (fs::directory_iterator it(directory, ec), end; !ec && it != end; it.increment(ec)) {
    names.push_back(it->path().filename().string());
  }
  // Directory order is unspecified; sorting makes the result repeatable.
  std::sort(names.begin(), names.end());
  return names;
}

Bytes FileUtils::getDataFromFile(const std::string& filename, bool* ok) const {
  std::string path = fullPathForFilename(filename);
  // Cleared before the early return, so that a name that is not found reports failure.
  if (ok) *ok = false;
  if (path.empty()) return Bytes();
  return readFile(path, ok);
}

Bytes FileUtils::readFile(const std::string& path, bool* ok) {
  Bytes data;
  if (ok) *ok = false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return data;
  // Whole blocks, not byte by byte: pictures and the font file are megabytes.
  char block[1 << 16];
  std::error_code ec;
  const auto size = fs::file_size(path, ec);
  // The size is just a hint to avoid regrowing the buffer; the loop reads to the end of the file
  // whatever it says.
  if (!ec && size < (uintmax_t(1) << 32)) data.reserve(static_cast<size_t>(size));
  // The last, partial block makes read fail but still counts in gcount: 70000 bytes arrive as
  // 65536 and then 4464.
  while (in.read(block, sizeof block) || in.gcount() > 0) {
    data.insert(data.end(), block, block + in.gcount());
    if (in.eof()) break;
  }
  // Reaching the end sets the eof and fail bits, so only bad tells a real read error.
  if (ok) *ok = !in.bad();
  return data;
}

std::string FileUtils::getStringFromFile(const std::string& filename, bool* ok) const {
  Bytes data = getDataFromFile(filename, ok);
  return std::string(data.begin(), data.end());
}

bool FileUtils::writeStringToFile(const std::string& content, const std::string& path) const {
  return atomicWrite(content.data(), content.size(), path);
}

bool FileUtils::writeDataToFile(const Bytes& data, const std::string& path) const {
  return atomicWrite(data.data(), data.size(), path);
}

bool FileUtils::appendStringToFile(const std::string& content, const std::string& path) const {
  std::ofstream out(path, std::ios::binary | std::ios::app);
  out << content;
  // Flushed before the check, or an error in writing buffered data would go unnoticed.
  out.flush();
  if (!out) {
    log("FileUtils: cannot append to %s", path.c_str());
    return false;
  }
  return true;
}

std::string FileUtils::getWritablePath() const {
  // Tried on each call; the path is returned even if creation fails.
  createDirectory(writablePath_);
  return writablePath_;
}

void FileUtils::setWritablePath(const std::string& path) {
  // "saves" becomes "saves/"; an empty path stays empty.
  writablePath_ = path.empty() || path.back() == '/' ? path : path + "/";
}

ValueMap FileUtils::getValueMapFromFile(const std::string& filename) const {
  bool ok = false;
  std::string text = getStringFromFile(filename, &ok);
  if (!ok) {
    log("FileUtils: property list not found: %s", filename.c_str());
    return {};
  }
  ValueMap map = getValueMapFromData(text.data(), text.size());
  return map;
}

ValueMap FileUtils::getValueMapFromData(const char* data, size_t size) const {
  pugi::xml_document doc;
  pugi::xml_parse_result result = doc.load_buffer(data, size);
  if (!result) {
    log("FileUtils: property list does not parse: %s", result.description());
    return {};
  }
  pugi::xml_node root = doc.child("plist");
  // Accepts a dict inside plist or, without a plist element, one at the top level. If neither
  // exists the result is an empty map with no log line.
  pugi::xml_node dict = root ? root.child("dict") : doc.child("dict");
  if (!dict) return {};
  return plistNode(dict, 0).asValueMap();
}

}  // namespace engine
