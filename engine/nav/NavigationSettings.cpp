/*
 * Loads agent types, areas and build values from JSON, all or nothing. LoadFile parses the file
 * and hands it to LoadJson, which fills a copy and puts it in place of the live settings after the
 * last check has passed. Ids are positions in the two lists, so the order in the file matters.
 * Both lists start filled by the constructor, and an empty one is refused, so neither is left
 * empty by a load.
 */
#include "engine/nav/NavigationSettings.h"

#include "engine/core/Log.h"
#include "engine/storage/JsonFile.h"

namespace engine {

NavigationSettings::NavigationSettings() {
  agentTypes_.push_back(AgentTypeSettings{});
  areas_ = {{"Walkable", 1}, {"Not Walkable", 1}, {"Jump", 2}};
}

bool NavigationSettings::LoadFile(const std::filesystem::path& file) {
  std::string error;
  const auto json = ReadJsonFile(file, error);
  if (!json) {
    Log::Error(error + "; the navigation settings stay as they were");
    return false;
  }
  if (!LoadJson(*json, file.string(), &error)) {
    Log::Error(error);
    return false;
  }
  return true;
}

bool NavigationSettings::LoadJson(const nlohmann::ordered_json& json, const std::string& source, std::string* error) {
  std::string failure;
  auto fail = [&](const std::string& pointer, const std::string& message) {
    failure = source + ": " + pointer + ": " + message + "; the navigation settings stay as they were";
    return false;
  };
  // Reads a number greater than 0 and at most `most` into `out` when the key is
  // present. The bounds keep a build within an int and within seconds.
  auto number = [&](const nlohmann::ordered_json& object, const char* key, const std::string& pointer, auto& out,
                    double most, bool whole = false) {
    auto it = object.find(key);
    if (it == object.end()) return true;
    const std::string at = pointer + "/" + key;
    // JSON keeps 48 and 48.0 apart: where a whole number is wanted, 48.0 is refused.
    if (!it->is_number() || (whole && !it->is_number_integer())) {
      return fail(at, whole ? "expected a whole number" : "expected a number");
    }
    const double value = it->template get<double>();
    if (!(value > 0)) return fail(at, "must be greater than 0");
    if (value > most)
      return fail(at, it->dump() + " is more than the largest value taken, " + nlohmann::json(most).dump());
    out = static_cast<std::remove_reference_t<decltype(out)>>(value);
    return true;
  };

  // Starting from the present values means that a section or build key the file leaves out keeps
  // what it has now. The lists are not merged: a list that is present replaces the old one
  // entirely.
  NavigationSettings next = *this;
  // The checks run in a lambda called on the spot, so that a return from any depth ends them and
  // still reaches the error handling below.
  bool ok = [&] {
    if (!json.is_object()) return fail("", "expected an object");
    if (auto types = json.find("agentTypes"); types != json.end()) {
      if (!types->is_array() || types->empty()) return fail("/agentTypes", "expected a non-empty array of agent types");
      next.agentTypes_.clear();
      for (size_t i = 0; i < types->size(); ++i) {
        const auto& entry = (*types)[i];
        const std::string pointer = "/agentTypes/" + std::to_string(i);
        if (!entry.is_object()) return fail(pointer, "expected an object");
        AgentTypeSettings type;
        type.agentTypeID = static_cast<int>(i);
        auto name = entry.find("name");
        if (name == entry.end() || !name->is_string() || name->get<std::string>().empty()) {
          return fail(pointer + "/name", "expected the agent type's name");
        }
        type.name = name->get<std::string>();
        if (!number(entry, "radius", pointer, type.agentRadius, kMaxAgentSize) ||
            !number(entry, "height", pointer, type.agentHeight, kMaxAgentSize) ||
            !number(entry, "climb", pointer, type.agentClimb, kMaxAgentSize) ||
            !number(entry, "slope", pointer, type.agentSlope, 90.0)) {
          return false;
        }
        next.agentTypes_.push_back(type);
      }
    }
    if (auto areas = json.find("areas"); areas != json.end()) {
      // The upper limit matches the tile builder's polygon flags, which have 16 bits, one for each
      // area.
      if (!areas->is_array() || areas->empty() || areas->size() > static_cast<size_t>(kMaxAreas)) {
        return fail("/areas", "expected an array of 1 to " + std::to_string(kMaxAreas) + " areas");
      }
      next.areas_.clear();
      for (size_t i = 0; i < areas->size(); ++i) {
        const auto& entry = (*areas)[i];
        const std::string pointer = "/areas/" + std::to_string(i);
        if (!entry.is_object()) return fail(pointer, "expected an object");
        NavigationArea area;
        auto name = entry.find("name");
        if (name == entry.end() || !name->is_string()) return fail(pointer + "/name", "expected the area's name");
        area.name = name->get<std::string>();
        if (!number(entry, "cost", pointer, area.cost, kMaxAreaCost)) return false;
        next.areas_.push_back(area);
      }
    }
    if (auto build = json.find("build"); build != json.end()) {
      if (!build->is_object()) return fail("/build", "expected an object");
      if (!number(*build, "cellSize", "/build", next.cellSize, kMaxCellSize) ||
          !number(*build, "cellHeight", "/build", next.cellHeight, kMaxCellSize) ||
          !number(*build, "tileSize", "/build", next.tileSize, kMaxTileSize, true) ||
          !number(*build, "maxAgents", "/build", next.maxAgents, kMaxAgents, true)) {
        return false;
      }
      // The limit is narrowed to float because the values were. 0.01 as a float is slightly less
      // than 0.01 as a double, so a comparison with the double would refuse a file that asks for
      // exactly the minimum.
      const float least = static_cast<float>(kMinCellSize);
      if (next.cellSize < least || next.cellHeight < least) {
        return fail(next.cellSize < least ? "/build/cellSize" : "/build/cellHeight",
                    "must be at least " + nlohmann::json(kMinCellSize).dump());
      }
    }
    return true;
  }();
  if (!ok) {
    if (error) *error = failure;
    return false;
  }
  *this = next;
  return true;
}

// The pointer leads into the list, so it must not be kept across a successful load, which assigns
// the list anew. An id of -1 gives nullptr.
const AgentTypeSettings* NavigationSettings::FindAgentType(int agentTypeID) const {
  if (agentTypeID < 0 || agentTypeID >= static_cast<int>(agentTypes_.size())) return nullptr;
  return &agentTypes_[static_cast<size_t>(agentTypeID)];
}

// The match is exact, including case; among areas of the same name the first one wins.
int NavigationSettings::GetAreaFromName(std::string_view name) const {
  for (size_t i = 0; i < areas_.size(); ++i) {
    if (areas_[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace engine
