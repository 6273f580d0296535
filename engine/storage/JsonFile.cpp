#include "engine/storage/JsonFile.h"

#include <fstream>
#include <sstream>

namespace engine {

std::optional<nlohmann::ordered_json> ReadJsonFile(const std::filesystem::path& file, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = file.string() + ": cannot be read";
    return std::nullopt;
  }
  std::stringstream text;
  text << in.rdbuf();
  try {
    return nlohmann::ordered_json::parse(text.str());
  } catch (const nlohmann::json::parse_error& e) {
    error = file.string() + ": not valid JSON (" + e.what() + ")";
    return std::nullopt;
  }
}

}  // namespace engine
