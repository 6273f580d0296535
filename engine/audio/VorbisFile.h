#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace engine {

// Facts read from an Ogg Vorbis file through libvorbisfile.
class VorbisFile {
 public:
  // The sound's length in seconds; nullopt when the bytes are not a readable Ogg Vorbis file.
  static std::optional<double> Duration(const std::vector<std::uint8_t>& bytes);
};

}  // namespace engine
