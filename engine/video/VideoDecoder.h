#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/video/VideoFrame.h"

namespace engine {

// Reads the pictures of a video file in order, converted to RGBA (FFmpeg does the
// work: FfmpegVideoDecoder, in a library of its own that is loaded while a decoder is
// open).
class VideoDecoder {
 public:
  // Nullptr, with `error` naming the file and what was wrong, when the file cannot be
  // opened or holds no decodable video stream (or the decoder library is missing).
  static std::unique_ptr<VideoDecoder> Open(const std::filesystem::path& file, std::string& error);
  virtual ~VideoDecoder() = default;
  VideoDecoder(const VideoDecoder&) = delete;
  VideoDecoder& operator=(const VideoDecoder&) = delete;

  virtual int width() const = 0;
  virtual int height() const = 0;
  // The clip's length in seconds; 0 when the file does not say.
  virtual double duration() const = 0;

  // The next picture into `frame`; false at the end of the clip or on a decoding error
  // (`error()` then says which).
  virtual bool Next(VideoFrame& frame) = 0;
  // Back to the first picture.
  virtual bool Rewind() = 0;
  virtual const std::string& error() const = 0;

 protected:
  VideoDecoder() = default;
};

}  // namespace engine
