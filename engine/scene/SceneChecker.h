#pragma once

#include <filesystem>
#include <vector>

#include "engine/scene/SceneError.h"

namespace engine {

struct SceneCheckReport {
  int scenes = 0;
  int templates = 0;
  std::vector<SceneError> errors;
};

// Reads every scene (scenes/**/*.json) and template (templates/**/*.json) of an
// assets folder exactly as the game would, and collects every error of every file.
class SceneChecker {
 public:
  static SceneCheckReport CheckAssets(const std::filesystem::path& assets);
};

}  // namespace engine
