#pragma once

#include <string>
#include <vector>

namespace engine {

// One problem found in a scene or template file, located by the file and the JSON
// pointer of the bad value (or by line and column when the file is not JSON at all).
struct SceneError {
  std::string file;
  std::string pointer;
  std::string message;
  int line = 0;
  int column = 0;

  // "scenes/level-1.json: /objects/2/components/0/fields/_speed: expected a number, found "fast""
  std::string ToString() const;
};

// Every error on its own line.
std::string FormatSceneErrors(const std::vector<SceneError>& errors);

}  // namespace engine
