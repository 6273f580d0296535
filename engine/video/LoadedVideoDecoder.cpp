/*
 * Takes over library and decoder, and destroys the decoder first, while its code is still loaded.
 */
#include "engine/video/LoadedVideoDecoder.h"

namespace engine {

LoadedVideoDecoder::LoadedVideoDecoder(std::shared_ptr<void> library, std::unique_ptr<VideoDecoder> decoder)
    : library_(std::move(library)), decoder_(std::move(decoder)) {}

LoadedVideoDecoder::~LoadedVideoDecoder() {
  decoder_.reset();
  library_.reset();
}

}  // namespace engine
