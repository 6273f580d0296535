#pragma once

#include <string>
#include <string_view>

namespace engine {

// UTF-8 to code points and back. Malformed bytes read as U+FFFD, one each.
class Utf8 {
 public:
  static std::u32string Decode(std::string_view text);
  static std::string Encode(std::u32string_view codePoints);
  static void Append(std::string& out, char32_t c);
};

}  // namespace engine
