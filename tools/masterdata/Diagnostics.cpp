/*
 * Collects findings in the order they are reported and keeps a count of the errors beside them, so
 * asking whether there are errors needs no search. The two reporting methods are the only ones
 * that add entries, which keeps the count in step with the list.
 */
#include "Diagnostics.h"

namespace masterdata {

void Diagnostics::error(const std::string& file, int line, const std::string& message) {
  entries_.push_back({true, file, line, message});
  ++errorCount_;
}

void Diagnostics::warning(const std::string& file, int line, const std::string& message) {
  entries_.push_back({false, file, line, message});
}

std::string Diagnostics::format() const {
  std::string text;
  for (const Entry& entry : entries_) {
    text += entry.file;
    if (entry.line > 0) text += ":" + std::to_string(entry.line);
    text += entry.isError ? ": error: " : ": warning: ";
    text += entry.message + "\n";
  }
  return text;
}

bool Diagnostics::hasErrorContaining(const std::string& fragment) const {
  for (const Entry& entry : entries_) {
    if (entry.isError && entry.message.find(fragment) != std::string::npos) return true;
  }
  return false;
}

}  // namespace masterdata
