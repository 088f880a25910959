#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Scene;

// Named scene factories that tools and scripts can open directly (galleries, test stages).
// The script step `open NAME [ARGS...]` runs one (`open stage 3`).
class SceneRegistry {
 public:
  using Args = std::vector<std::string>;
  // Returns nullptr (after logging why) when the arguments do not name a scene.
  using Factory = std::function<Scene*(const Args& args)>;
  static SceneRegistry& getInstance();
  void add(const std::string& name, Factory factory);
  // A factory that takes no arguments; given any, it opens nothing.
  void add(const std::string& name, std::function<Scene*()> factory);
  // nullptr when no scene is registered under the name or the factory refused the arguments.
  Scene* create(const std::string& name, const Args& args = {}) const;
  std::vector<std::string> names() const;

 private:
  std::vector<std::pair<std::string, Factory>> factories_;
};

}  // namespace engine
