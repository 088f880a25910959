#include "MasterContent.h"

namespace masterdata {

const MasterTable& MasterContent::table(const std::string& name) const {
  static const TableSpec kNoSpec{};
  static const MasterTable kEmpty{&kNoSpec, "", {}};
  auto found = tables.find(name);
  return found == tables.end() ? kEmpty : found->second;
}

}  // namespace masterdata
