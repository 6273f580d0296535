#pragma once

#include <array>
#include <span>

#include "engine/render/NamedEnumCodec.h"

namespace engine {

// Local: particles move with their effect (a glow around a pickup). World: once out,
// they stay where they were sent even when the effect moves on (dust behind a runner).
enum class ParticleSimulationSpace { Local, World };

inline constexpr std::array<EnumName<ParticleSimulationSpace>, 2> kParticleSimulationSpaceNames{{
    {"Local", ParticleSimulationSpace::Local},
    {"World", ParticleSimulationSpace::World},
}};
inline std::span<const EnumName<ParticleSimulationSpace>> EnumNames(ParticleSimulationSpace) {
  return kParticleSimulationSpaceNames;
}

template <>
struct FieldCodec<ParticleSimulationSpace> : NamedEnumCodec<ParticleSimulationSpace> {};

}  // namespace engine
