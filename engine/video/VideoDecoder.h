#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/video/VideoFrame.h"

namespace engine {

// Reads the pictures of a video file in order (FFmpeg's libavformat, libavcodec and
// libswscale): any container and codec FFmpeg knows, converted to RGBA.
class VideoDecoder {
 public:
  // Nullptr, with `error` naming the file and what was wrong, when the file cannot be
  // opened or holds no decodable video stream.
  static std::unique_ptr<VideoDecoder> Open(const std::filesystem::path& file, std::string& error);
  ~VideoDecoder();
  VideoDecoder(const VideoDecoder&) = delete;
  VideoDecoder& operator=(const VideoDecoder&) = delete;

  int width() const;
  int height() const;
  // The clip's length in seconds; 0 when the file does not say.
  double duration() const;

  // The next picture into `frame`; false at the end of the clip or on a decoding error
  // (`error()` then says which).
  bool Next(VideoFrame& frame);
  // Back to the first picture.
  bool Rewind();
  const std::string& error() const;

 private:
  struct State;
  explicit VideoDecoder(std::unique_ptr<State> state);
  std::unique_ptr<State> state_;
};

}  // namespace engine
