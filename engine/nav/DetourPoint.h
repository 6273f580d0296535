#pragma once

#include <glm/vec3.hpp>

namespace engine::nav_detail {

// A point as Detour stores it: three floats.
inline glm::vec3 Vec(const float* p) { return {p[0], p[1], p[2]}; }

}  // namespace engine::nav_detail
