#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/nav/AgentTypeSettings.h"
#include "engine/nav/NavigationArea.h"

namespace engine {

// Agent types, areas and mesh-building values, as read from
// assets/config/navigation.json:
//
//   {
//     "agentTypes": [
//       {"name": "Humanoid", "radius": 0.3, "height": 2.0, "climb": 0.4, "slope": 45},
//       {"name": "Bonus", "radius": 0.5}
//     ],
//     "areas": [{"name": "Walkable", "cost": 1}, {"name": "Not Walkable"}, {"name": "Jump", "cost": 2}],
//     "build": {"cellSize": 0.1, "cellHeight": 0.05, "tileSize": 48, "maxAgents": 128}
//   }
//
// An agent type's id is its index; so is an area's (at most 16 areas). Missing
// values keep their defaults.
class NavigationSettings {
 public:
  static constexpr int kMaxAreas = 16;
  // What a file may ask for: cells of 1 cm to 5 m, tiles of up to 512 cells a side
  // (a tile's voxels stay a few megabytes), agents up to 20 m, costs up to a million.
  static constexpr double kMinCellSize = 0.01;
  static constexpr double kMaxCellSize = 5;
  static constexpr double kMaxTileSize = 512;
  static constexpr double kMaxAgents = 1024;
  static constexpr double kMaxAgentSize = 20;
  static constexpr double kMaxAreaCost = 1e6;

  NavigationSettings();

  // Reads a settings file. A missing, unreadable or malformed file is reported
  // through the log with the file name and the JSON pointer of the bad value,
  // returns false and leaves these settings as they were.
  bool LoadFile(const std::filesystem::path& file);
  bool LoadJson(const nlohmann::ordered_json& json, const std::string& source, std::string* error = nullptr);

  const std::vector<AgentTypeSettings>& agentTypes() const { return agentTypes_; }
  const std::vector<NavigationArea>& areas() const { return areas_; }
  // nullptr for an unknown id.
  const AgentTypeSettings* FindAgentType(int agentTypeID) const;
  // The index of the named area, -1 when there is none.
  int GetAreaFromName(std::string_view name) const;

  float cellSize = 0.1f;
  float cellHeight = 0.05f;
  int tileSize = 48;  // cells along a tile's side
  int maxAgents = 128;

 private:
  std::vector<AgentTypeSettings> agentTypes_;
  std::vector<NavigationArea> areas_;
};

}  // namespace engine
