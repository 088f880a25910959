#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Scene;

// Named scene factories that tools and scripts can open directly (galleries, test stages).
// The script step `open NAME` runs one.
class SceneRegistry {
 public:
  using Factory = std::function<Scene*()>;
  static SceneRegistry& getInstance();
  void add(const std::string& name, Factory factory);
  // nullptr when no scene is registered under the name.
  Scene* create(const std::string& name) const;
  std::vector<std::string> names() const;

 private:
  std::vector<std::pair<std::string, Factory>> factories_;
};

}  // namespace engine
