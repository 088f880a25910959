/*
 * Keeps scene factories in a list that is searched by exact name, both when registering and when
 * opening. Factories without parameters are wrapped into the argument-taking form, so create has
 * one kind of entry to call.
 */
#include "scene/SceneRegistry.h"

#include "base/Log.h"

namespace engine {

SceneRegistry& SceneRegistry::getInstance() {
  static SceneRegistry registry;
  return registry;
}

void SceneRegistry::add(const std::string& name, Factory factory) {
  for (auto& entry : factories_) {
    if (entry.first == name) {
      // Replacing in place keeps each name unique and leaves its position in names() unchanged.
      entry.second = std::move(factory);
      return;
    }
  }
  factories_.emplace_back(name, std::move(factory));
}

void SceneRegistry::add(const std::string& name, std::function<Scene*()> factory) {
  add(name, Factory([name, factory](const Args& args) -> Scene* {
        if (!args.empty()) {
          log("open %s: takes no arguments", name.c_str());
          return nullptr;
        }
        // An empty function has to be caught here: the wrapper around it is not empty, so the test
        // in create lets it through.
        return factory ? factory() : nullptr;
      }));
}

Scene* SceneRegistry::create(const std::string& name, const Args& args) const {
  for (const auto& entry : factories_) {
    if (entry.first == name) return entry.second ? entry.second(args) : nullptr;
  }
  return nullptr;
}

std::vector<std::string> SceneRegistry::names() const {
  std::vector<std::string> result;
  for (const auto& entry : factories_) result.push_back(entry.first);
  return result;
}

}  // namespace engine
