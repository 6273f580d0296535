#pragma once

#include <string>
#include <string_view>

namespace engine {

// UTF-8 to code points and back, strictly: a byte that does not start a whole,
// shortest-form encoding of a character (a stray continuation byte, a sequence cut
// short, an overlong form, a surrogate, a value past U+10FFFF) reads as U+FFFD and
// is skipped alone.
class Utf8 {
 public:
  static std::u32string Decode(std::string_view text);
  // The code point that starts at byte `at`; `at` moves past it (one byte for a bad one).
  static char32_t Next(std::string_view text, size_t& at);
  static std::string Encode(std::u32string_view codePoints);
  static void Append(std::string& out, char32_t c);
};

}  // namespace engine
