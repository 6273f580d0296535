#pragma once

#include <cstdint>
#include <random>

#include <glm/vec2.hpp>

namespace engine {

// The seedable source of every random draw of a run. The mapping from raw bits to
// ranges is our own, so a seed gives the same draws with any standard library.
class Random {
 public:
  explicit Random(std::uint64_t seed = 0x5eed) { Seed(seed); }

  void Seed(std::uint64_t seed) { generator_.seed(seed); }

  // An integer in [min, maxExclusive); min when the range is empty.
  int Range(int min, int maxExclusive);
  // A float in [min, max], both ends included.
  float Range(float min, float max);
  // A float in [0, 1].
  float Value();
  // A point inside the circle of radius 1, uniformly spread.
  glm::vec2 InsideUnitCircle();

 private:
  std::mt19937_64 generator_;
};

}  // namespace engine
