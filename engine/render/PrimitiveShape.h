#pragma once

#include <array>
#include <span>

#include "engine/render/NamedEnumCodec.h"

namespace engine {

// The shapes a mesh renderer draws. Each fills the box `size` (x, y, z) around its
// centre, standing along local y:
//   Box         the whole box
//   Cylinder    an upright cylinder (an elliptic one when x and z differ)
//   Sphere      the ellipsoid inside the box
//   Capsule     an upright cylinder with round ends; y is the whole height
//   Quad        a rectangle of x by y facing -z (a sign, a screen), no thickness
//   Plane       a rectangle of x by z facing up (a floor mark), no thickness
//   Cone        base of diameters x and z at the bottom, tip at the top
//   Torus       a ring lying flat: outer diameters x and z, tube thickness y
//   Disc        a flat cylinder (a plate, a coin); y is its thickness
//   RoundedBox  a box whose edges are rounded by `cornerRadius`
enum class PrimitiveShape { Box, Cylinder, Sphere, Capsule, Quad, Plane, Cone, Torus, Disc, RoundedBox };

inline constexpr std::array<EnumName<PrimitiveShape>, 10> kPrimitiveShapeNames{{
    {"Box", PrimitiveShape::Box},
    {"Cylinder", PrimitiveShape::Cylinder},
    {"Sphere", PrimitiveShape::Sphere},
    {"Capsule", PrimitiveShape::Capsule},
    {"Quad", PrimitiveShape::Quad},
    {"Plane", PrimitiveShape::Plane},
    {"Cone", PrimitiveShape::Cone},
    {"Torus", PrimitiveShape::Torus},
    {"Disc", PrimitiveShape::Disc},
    {"RoundedBox", PrimitiveShape::RoundedBox},
}};
inline std::span<const EnumName<PrimitiveShape>> EnumNames(PrimitiveShape) { return kPrimitiveShapeNames; }

template <>
struct FieldCodec<PrimitiveShape> : NamedEnumCodec<PrimitiveShape> {};

}  // namespace engine
