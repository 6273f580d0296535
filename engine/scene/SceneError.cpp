/*
 * Formats scene file errors as text, each with the most exact place known.
 */
#include "engine/scene/SceneError.h"

namespace engine {

std::string SceneError::ToString() const {
  if (line > 0) return file + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " + message;
  if (!pointer.empty()) return file + ": " + pointer + ": " + message;
  return file + ": " + message;
}

std::string FormatSceneErrors(const std::vector<SceneError>& errors) {
  std::string text;
  for (const auto& e : errors) text += e.ToString() + "\n";
  return text;
}

}  // namespace engine
