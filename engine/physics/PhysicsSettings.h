#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// Physics layers by name and the matrix of which layers meet, as read from
// assets/config/physics.json:
//
//   {
//     "layers": ["Default", "Ignore Raycast", "Player", "Staff", "Customer", "Zone"],
//     "collisionMatrix": {
//       "Default": ["*"],
//       "Zone": ["Player", "Staff", "Customer"]
//     }
//   }
//
// "layers" names the layers by number (index 0 is layer 0; "" leaves a number
// unnamed; at most 32). In "collisionMatrix" a layer lists the layers it meets,
// "*" meaning all of them; a pair meets when either of the two lists the other.
// Without a matrix every layer meets every layer. Layers decide which colliders
// touch (solid contacts, trigger callbacks, character motion); ray casts filter
// by their own layer mask instead.
class PhysicsSettings {
 public:
  static constexpr int kLayerCount = 32;
  static constexpr std::uint32_t kAllLayers = 0xffffffffu;

  PhysicsSettings();

  // Reads a settings file. A missing, unreadable or malformed file is reported
  // through the log with the file name and the JSON pointer of the bad value,
  // returns false and leaves these settings as they were.
  bool LoadFile(const std::filesystem::path& file);
  // The same from parsed JSON; `source` names the file in messages. On failure
  // `error` (when given) receives the message.
  bool LoadJson(const nlohmann::ordered_json& json, const std::string& source, std::string* error = nullptr);

  // -1 when no layer has that name.
  int NameToLayer(std::string_view name) const;
  // "" for unnamed or out-of-range layers.
  const std::string& LayerToName(int layer) const;
  // The mask of the named layers; unknown names add nothing.
  std::uint32_t GetMask(std::initializer_list<std::string_view> names) const;

  bool LayersMeet(int a, int b) const;
  void SetLayersMeet(int a, int b, bool meet);

 private:
  std::array<std::string, kLayerCount> names_;
  std::array<std::uint32_t, kLayerCount> meets_;  // bit b of meets_[a]: layers a and b meet
};

}  // namespace engine
