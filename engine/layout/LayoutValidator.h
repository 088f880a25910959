#pragma once
#include <string>
#include <vector>

namespace engine {

// Checks layout files without building them: the schema (the reader's), every picture,
// sprite sheet, particle file and instanced layout they name, every animation within the
// timeline, and every track naming a node of the tree. Problems are lines naming the file.
class LayoutValidator {
 public:
  // `file` is looked up through FileUtils, like the reader does.
  static std::vector<std::string> validateFile(const std::string& file);
  // Every ".csb" file below `resourceRoot` (a directory), by its name relative to it;
  // the root should be among FileUtils' search paths so pictures resolve.
  static std::vector<std::string> validateAll(const std::string& resourceRoot);
  static std::vector<std::string> findLayoutFiles(const std::string& resourceRoot);
};

}  // namespace engine
