#pragma once

#include <array>
#include <span>

#include "engine/render/NamedEnumCodec.h"

namespace engine {

// Where particles start and which way they fly, in the effect's local space:
//   Sphere      anywhere inside the radius, outwards
//   Hemisphere  the upper half of that sphere, outwards and up
//   Cone        on a disc of the radius lying flat, up (+y), spreading outwards by up
//               to `angle` degrees at the rim
//   Box         anywhere inside boxSize, straight up
enum class ParticleShapeType { Sphere, Hemisphere, Cone, Box };

inline constexpr std::array<EnumName<ParticleShapeType>, 4> kParticleShapeTypeNames{{
    {"Sphere", ParticleShapeType::Sphere},
    {"Hemisphere", ParticleShapeType::Hemisphere},
    {"Cone", ParticleShapeType::Cone},
    {"Box", ParticleShapeType::Box},
}};
inline std::span<const EnumName<ParticleShapeType>> EnumNames(ParticleShapeType) { return kParticleShapeTypeNames; }

template <>
struct FieldCodec<ParticleShapeType> : NamedEnumCodec<ParticleShapeType> {};

}  // namespace engine
