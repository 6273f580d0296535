/*
 * Extends a pointer by one token at a time; the parent is appended to as it stands, so it must
 * already be escaped.
 */
#include "engine/storage/JsonPointer.h"

#include <nlohmann/json.hpp>

namespace engine {

std::string JsonPointer::Token(std::string_view key) {
  // The library prints "a/b" as "/a~1b"; substr drops the leading slash.
  return (nlohmann::json::json_pointer() / std::string(key)).to_string().substr(1);
}

std::string JsonPointer::Child(std::string_view parent, std::string_view key) {
  return std::string(parent).append("/").append(Token(key));
}

std::string JsonPointer::Child(std::string_view parent, size_t index) {
  return std::string(parent).append("/").append(std::to_string(index));
}

}  // namespace engine
