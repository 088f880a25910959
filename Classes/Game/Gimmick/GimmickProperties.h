#pragma once
#include <string>

#include "base/Value.h"

// Reads a gimmick's property map. A key is read only when present; a value that is not a
// finite number where a number is expected is logged with the gimmick's kind and leaves the
// default, so bad level data never reaches the physics world.
class GimmickProperties {
 public:
  GimmickProperties(const engine::ValueMap& map, std::string kind) : map_(map), kind_(std::move(kind)) {}

  bool has(const std::string& key) const;
  // True when the key was present and numeric; `target` is changed only then.
  bool readFloat(const std::string& key, float& target) const;
  // Fractions are truncated ("1.7" reads as 1).
  bool readInt(const std::string& key, int& target) const;
  // Missing keys read as "".
  std::string readString(const std::string& key) const;
  // A float that must be above zero (sizes, durations, masses).
  bool readPositiveFloat(const std::string& key, float& target) const;

  const std::string& kind() const { return kind_; }
  // One log line naming the gimmick and the problem.
  void warn(const std::string& problem) const;

 private:
  bool readNumber(const std::string& key, double& out) const;

  const engine::ValueMap& map_;
  std::string kind_;
};
