#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/video/VideoDecoder.h"

namespace engine {

// Reads the pictures of a video file in order with FFmpeg's libavformat, libavcodec and
// libswscale: any container and codec FFmpeg knows, converted to RGBA. It lives in a
// library of its own (libengine_video.so), loaded when the first video opens, so that
// runs that never decode one do not carry FFmpeg.
class FfmpegVideoDecoder : public VideoDecoder {
 public:
  static std::unique_ptr<VideoDecoder> Open(const std::filesystem::path& file, std::string& error);
  ~FfmpegVideoDecoder() override;

  int width() const override;
  int height() const override;
  double duration() const override;
  bool Next(VideoFrame& frame) override;
  bool Rewind() override;
  const std::string& error() const override;

 private:
  struct State;
  explicit FfmpegVideoDecoder(std::unique_ptr<State> state);
  std::unique_ptr<State> state_;
};

}  // namespace engine
