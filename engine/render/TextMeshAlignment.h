#pragma once

#include <array>
#include <span>

#include "engine/render/NamedEnumCodec.h"

namespace engine {

// Which point of a 3D text's line sits on its object's origin.
enum class TextMeshAlignment { Left, Center, Right };

inline constexpr std::array<EnumName<TextMeshAlignment>, 3> kTextMeshAlignmentNames{{
    {"Left", TextMeshAlignment::Left},
    {"Center", TextMeshAlignment::Center},
    {"Right", TextMeshAlignment::Right},
}};
inline std::span<const EnumName<TextMeshAlignment>> EnumNames(TextMeshAlignment) { return kTextMeshAlignmentNames; }

template <>
struct FieldCodec<TextMeshAlignment> : NamedEnumCodec<TextMeshAlignment> {};

}  // namespace engine
