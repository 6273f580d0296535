/*
 * Turns the raw 64-bit output of one shared generator into integers, floats and points, so the
 * order of calls decides what each draw gets.
 */
#include "engine/core/Random.h"

#include <cmath>

namespace engine {

int Random::Range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  // Widened first, since the distance between two ints can exceed int. Range(1, 7) has span 6, and
  // bits % 6 == 4 gives 5.
  const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
  // Rejection keeps every value equally likely.
  const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  std::uint64_t bits;
  do {
    bits = generator_();
  } while (bits >= limit);
  return static_cast<int>(min + static_cast<std::int64_t>(bits % span));
}

float Random::Value() {
  // 24 bits give every float step of [0, 1] with 1 included.
  return static_cast<float>(generator_() >> 40) / static_cast<float>((1u << 24) - 1);
}

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

glm::vec2 Random::InsideUnitCircle() {
  const float angle = Range(0.0f, 6.28318530718f);
  // Area grows with the square of the radius; the root puts a quarter of the points within half
  // the radius.
  const float radius = std::sqrt(Value());
  return {radius * std::cos(angle), radius * std::sin(angle)};
}

}  // namespace engine
