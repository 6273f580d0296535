#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

// Reads a whole JSON file. On failure it returns nothing and says why in `error`,
// naming the file ("x.json: cannot be read", "x.json: not valid JSON (...)").
std::optional<nlohmann::ordered_json> ReadJsonFile(const std::filesystem::path& file, std::string& error);

}  // namespace engine
