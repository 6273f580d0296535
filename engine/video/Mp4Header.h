#pragma once

#include <filesystem>
#include <optional>

namespace engine {

// What an MP4 (ISO base media) file's header says of its video track, read without
// FFmpeg: a run that only keeps a clip's time needs its length and nothing else.
// Only layouts whose length FFmpeg reads the same way are answered: one video track,
// not fragmented, with no edit list or a single edit that plays the whole track at
// normal speed. Anything else (and any file that is not an MP4) gives nullopt, and the
// caller asks the decoder.
class Mp4Header {
 public:
  // The video track's length in seconds, as FFmpeg's stream duration gives it.
  static std::optional<double> VideoLength(const std::filesystem::path& file);
};

}  // namespace engine
