#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace engine {

// Facts read from a RIFF/WAVE file without decoding it.
class WaveFile {
 public:
  // The sound's length in seconds; nullopt when the bytes are not a readable WAVE file.
  static std::optional<double> Duration(const std::vector<std::uint8_t>& bytes);
};

}  // namespace engine
