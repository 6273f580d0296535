/*
 * Reads the file as bytes and leaves the parsing to ParseJsonText, putting the file name in front
 * of its fault; binary mode keeps line endings as they are, so byte offsets match the file.
 */
#include "engine/storage/JsonFile.h"
#include "engine/storage/JsonText.h"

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
  JsonTextError fault;
  auto json = ParseJsonText<nlohmann::ordered_json>(text.str(), fault);
  if (!json) error = file.string() + ": not valid JSON (" + fault.ToString() + ")";
  return json;
}

}  // namespace engine
