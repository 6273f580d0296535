#pragma once

#include "engine/core/Random.h"
#include "engine/scene/FieldRegistry.h"

namespace engine {

// A value drawn afresh for each particle between two ends. Scene files write one
// number for a constant or [min, max] for a range.
struct FloatRange {
  float min = 0;
  float max = 0;

  FloatRange() = default;
  FloatRange(float constant) : min(constant), max(constant) {}
  FloatRange(float low, float high) : min(low), max(high) {}

  // Draws once even for a constant, so that changing a range in a scene file does not
  // shift every draw made after it.
  float Draw(Random& random) const { return min + (max - min) * random.Value(); }

  friend bool operator==(const FloatRange&, const FloatRange&) = default;
};

template <>
struct FieldCodec<FloatRange> {
  static void Read(const Json& j, FloatRange& out, ReadContext& c, const std::string& p);
  static Json Write(const FloatRange& v, WriteContext& c);
  static std::string TypeName() { return "number or [min, max]"; }
};

}  // namespace engine
