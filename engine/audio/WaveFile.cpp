#include "engine/audio/WaveFile.h"

#include <cstring>

namespace engine {

namespace {
std::uint32_t Read32(const std::vector<std::uint8_t>& b, size_t at) {
  return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
         static_cast<std::uint32_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}
bool Tag(const std::vector<std::uint8_t>& b, size_t at, const char* tag) { return std::memcmp(&b[at], tag, 4) == 0; }
}  // namespace

std::optional<double> WaveFile::Duration(const std::vector<std::uint8_t>& bytes) {
  if (bytes.size() < 12 || !Tag(bytes, 0, "RIFF") || !Tag(bytes, 8, "WAVE")) return std::nullopt;
  std::uint32_t byteRate = 0;
  size_t at = 12;
  while (at + 8 <= bytes.size()) {
    const std::uint32_t size = Read32(bytes, at + 4);
    const size_t body = at + 8;
    const size_t available = bytes.size() - body;
    if (Tag(bytes, at, "fmt ")) {
      if (size < 16 || available < 16) return std::nullopt;
      byteRate = Read32(bytes, body + 8);
    } else if (Tag(bytes, at, "data")) {
      if (byteRate == 0) return std::nullopt;
      // Writers that stream leave the size open (0xFFFFFFFF): the data runs to the end.
      const size_t dataBytes = size > available ? available : size;
      return static_cast<double>(dataBytes) / byteRate;
    }
    if (size > available) return std::nullopt;
    at = body + size + (size & 1);  // chunks are padded to an even length
  }
  return std::nullopt;
}

}  // namespace engine
