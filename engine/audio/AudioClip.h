#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/FieldRegistry.h"

namespace engine {

// A sound, named by its path among the game's sounds ("sounds/Pop"). Scene
// files give just the path; the audio system loads the clip the first time it
// plays and fills in the backend's handle and the clip's length.
struct AudioClip {
  std::string name;
  std::uint64_t handle = 0;  // the backend's; 0 until loaded
  double length = 0;         // seconds; 0 when unknown

  bool empty() const { return name.empty(); }
  bool loaded() const { return handle != 0; }
  friend bool operator==(const AudioClip& a, const AudioClip& b) { return a.name == b.name; }
};

// Clips are written as their path, or null for none.
template <>
struct FieldCodec<AudioClip> {
  static void Read(const Json& j, AudioClip& out, ReadContext& c, const std::string& p) {
    if (j.is_null()) return void(out = {});
    if (!j.is_string()) return detail::ReportType(c, p, "the path of a sound", j);
    out = AudioClip{j.get<std::string>(), 0, 0};
  }
  static Json Write(const AudioClip& v, WriteContext&) { return v.empty() ? Json(nullptr) : Json(v.name); }
  static std::string TypeName() { return "AudioClip"; }
};

}  // namespace engine
