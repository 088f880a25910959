#pragma once
#include <string>
#include <vector>

namespace masterdata {

// The compiler's findings, each tied to a file and, where known, a line. Errors stop the
// output from being written; warnings are only reported.
class Diagnostics {
 public:
  struct Entry {
    bool isError = false;
    std::string file;
    int line = 0;  // 0 when the finding belongs to the whole file
    std::string message;
  };

  void error(const std::string& file, int line, const std::string& message);
  void warning(const std::string& file, int line, const std::string& message);

  bool hasErrors() const { return errorCount_ > 0; }
  int errorCount() const { return errorCount_; }
  const std::vector<Entry>& entries() const { return entries_; }
  // "file:line: error: message", one per entry, in the order found.
  std::string format() const;
  // True when some error message contains `fragment` (tests and callers that look for one).
  bool hasErrorContaining(const std::string& fragment) const;

 private:
  std::vector<Entry> entries_;
  int errorCount_ = 0;
};

}  // namespace masterdata
