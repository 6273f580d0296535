#pragma once

#include <memory>

#include "engine/video/VideoDecoder.h"

namespace engine {

// A decoder of the decoder library that keeps the library loaded for as long as it
// lives: the decoder's code is the library's, so the decoder goes first.
class LoadedVideoDecoder final : public VideoDecoder {
 public:
  // `library` unloads the library when its last holder lets go.
  LoadedVideoDecoder(std::shared_ptr<void> library, std::unique_ptr<VideoDecoder> decoder);
  ~LoadedVideoDecoder() override;

  int width() const override { return decoder_->width(); }
  int height() const override { return decoder_->height(); }
  double duration() const override { return decoder_->duration(); }
  bool Next(VideoFrame& frame) override { return decoder_->Next(frame); }
  bool Rewind() override { return decoder_->Rewind(); }
  const std::string& error() const override { return decoder_->error(); }

 private:
  std::shared_ptr<void> library_;
  std::unique_ptr<VideoDecoder> decoder_;
};

}  // namespace engine
