/*
 * Scans raw JSON text for nesting that is too deep, and turns a parser's byte offset and exception
 * into a line, a column and a short message. The scan tracks only strings and brackets and does
 * not judge whether the text is valid.
 */
#include "engine/storage/JsonText.h"

#include <algorithm>

namespace engine {

std::string JsonTextError::ToString() const {
  return "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + message;
}

// Gives the offset of the first bracket beyond the limit: with limit 1, "[[" gives 1.
std::optional<size_t> FindNestingBeyond(std::string_view text, int limit) {
  int depth = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') {
        // Skips the escaped character, so an escaped quote does not end the string.
        ++i;
      } else if (c == '"') {
        inString = false;
      }
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > limit) return i;
    } else if ((c == ']' || c == '}') && depth > 0) {
      // A stray closing bracket at depth 0 is ignored; a negative depth would let later nesting
      // exceed the limit unnoticed.
      --depth;
    }
  }
  return std::nullopt;
}

namespace detail {

void LocateJsonError(std::string_view text, JsonTextError& error) {
  const size_t upTo = std::min(text.size(), error.byte);
  error.line = 1;
  size_t lineStart = 0;
  for (size_t i = 0; i < upTo; ++i) {
    if (text[i] == '\n') {
      ++error.line;
      lineStart = i + 1;
    }
  }
  error.column = static_cast<int>(upTo - lineStart) + 1;
}

std::string DescribeJsonException(const nlohmann::json::exception& exception) {
  // Drop "[json.exception.parse_error.101] parse error at line L, column C: ";
  // the place is given by our own line and column.
  std::string text = exception.what();
  if (text.starts_with("[json.exception.")) {
    if (const size_t close = text.find("] "); close != std::string::npos) text = text.substr(close + 2);
  }
  if (text.starts_with("parse error")) {
    if (const size_t colon = text.find(": "); colon != std::string::npos) text = text.substr(colon + 2);
  }
  return text;
}

}  // namespace detail
}  // namespace engine
