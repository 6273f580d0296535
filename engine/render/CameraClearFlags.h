#pragma once

#include <array>
#include <span>

#include "engine/render/NamedEnumCodec.h"

namespace engine {

// What a camera paints before drawing: the sky (the renderer's plain gradient), its
// background colour, only a fresh depth (drawing over the cameras below it), or nothing.
enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

inline constexpr std::array<EnumName<CameraClearFlags>, 4> kCameraClearFlagsNames{{
    {"Skybox", CameraClearFlags::Skybox},
    {"SolidColor", CameraClearFlags::SolidColor},
    {"Depth", CameraClearFlags::Depth},
    {"Nothing", CameraClearFlags::Nothing},
}};
inline std::span<const EnumName<CameraClearFlags>> EnumNames(CameraClearFlags) { return kCameraClearFlagsNames; }

template <>
struct FieldCodec<CameraClearFlags> : NamedEnumCodec<CameraClearFlags> {};

}  // namespace engine
