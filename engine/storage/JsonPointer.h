#pragma once

#include <string>
#include <string_view>

namespace engine {

// The JSON pointer (RFC 6901) of a member or element below `parent`: "~" and "/"
// in the key are escaped by the JSON library's own pointer type.
class JsonPointer {
 public:
  static std::string Child(std::string_view parent, std::string_view key);
  static std::string Child(std::string_view parent, size_t index);
  // One key as a pointer token, without the leading "/".
  static std::string Token(std::string_view key);
};

}  // namespace engine
