#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace engine {

// Facts read from a RIFF/WAVE file through SDL's reader.
class WaveFile {
 public:
  // The sound's length in seconds; nullopt when the bytes are not a WAVE file SDL can play.
  static std::optional<double> Duration(const std::vector<std::uint8_t>& bytes);
};

}  // namespace engine
