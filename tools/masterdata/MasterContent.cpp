/*
 * Looks a table up by name, falling back to a shared static empty one, so the returned reference
 * stays valid and callers need no null check.
 */
#include "MasterContent.h"

namespace masterdata {

const MasterTable& MasterContent::table(const std::string& name) const {
  static const TableSchema kNoSchema{};
  static const MasterTable kEmpty{&kNoSchema, "", {}};
  auto found = tables.find(name);
  return found == tables.end() ? kEmpty : found->second;
}

}  // namespace masterdata
