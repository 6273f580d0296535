/*
 * Converts between UTF-8 bytes and code points. Decode calls Next until the text is used up, and
 * Encode passes each code point to Append. No state is kept between calls, and neither direction
 * reports an error: what cannot be read or written becomes U+FFFD in the result.
 */
#include "engine/core/Utf8.h"

namespace engine {

// `at` must be below text.size(), since the lead byte is read before any check; Decode's loop
// condition ensures that.
char32_t Utf8::Next(std::string_view text, size_t& at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  // The high bits of the lead byte give the length: 0xC3 >> 5 is 0x6, so two bytes. A continuation
  // byte such as 0x80 matches no pattern and gets 0, which makes it invalid.
  const int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
  char32_t c = length == 1 ? lead : length == 2 ? (lead & 0x1F) : length == 3 ? (lead & 0x0F) : (lead & 0x07);
  bool valid = length > 0 && at + static_cast<size_t>(length) <= text.size();
  for (int k = 1; valid && k < length; ++k) {
    const auto next = static_cast<unsigned char>(text[at + static_cast<size_t>(k)]);
    valid = (next & 0xC0) == 0x80;
    // Each continuation byte adds six bits: C3 A9 starts as 0x03, then (0x03 << 6) | 0x29 gives
    // 0xE9.
    c = (c << 6) | (next & 0x3F);
  }
  // Overlong forms, surrogates and values past U+10FFFF are not characters.
  const char32_t smallest = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
  // C0 AF would decode to 0x2F, but two bytes must reach at least 0x80, so it is refused.
  if (valid && length > 1 && (c < smallest || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))) valid = false;
  if (!valid) {
    ++at;
    return 0xFFFD;
  }
  at += static_cast<size_t>(length);
  return c;
}

std::u32string Utf8::Decode(std::string_view text) {
  std::u32string out;
  // Next consumes at least one byte per code point, so the byte count is an upper bound.
  out.reserve(text.size());
  for (size_t at = 0; at < text.size();) out.push_back(Next(text, at));
  return out;
}

void Utf8::Append(std::string& out, char32_t c) {
  if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

std::string Utf8::Encode(std::u32string_view codePoints) {
  std::string out;
  out.reserve(codePoints.size());
  for (char32_t c : codePoints) Append(out, c);
  return out;
}

}  // namespace engine
