#include "engine/video/VideoPlayer.h"

#include <algorithm>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/RenderWorld.h"
#include "engine/scene/Resources.h"
#include "engine/video/Mp4Header.h"
#include "engine/video/VideoDecoder.h"

namespace engine {

VideoPlayer::VideoPlayer() = default;
VideoPlayer::~VideoPlayer() = default;

void VideoPlayer::RegisterFields(FieldTable<VideoPlayer>& t) {
  t.Field("url", &VideoPlayer::url_)
      .Field("playOnAwake", &VideoPlayer::playOnAwake_)
      .Field("isLooping", &VideoPlayer::isLooping_);
}

void VideoPlayer::Awake() {
  if (playOnAwake_) Play();
}

void VideoPlayer::OnEnable() { engine().System<RenderWorld>().Add(*this); }
void VideoPlayer::OnDisable() {
  engine().System<RenderWorld>().Remove(*this);
  // An ended clip that is no longer shown lets its last picture go.
  if (!playing_) current_ = VideoFrame{};
}

void VideoPlayer::Play() {
  if (playing_) return;
  time_ = 0;
  hasNext_ = false;
  endOfClip_ = false;
  decoder_.reset();
  const auto file = engine().System<Resources>().Find(url_);
  if (!file) {
    Log::Warning("video " + url_ + ": no such file in the assets; it counts as played to its end");
    return;
  }
  // Undrawn, a clip whose header gives its length only keeps time: the decoder (and
  // FFmpeg with it) is not even loaded.
  if (!engine().System<RenderWorld>().videosDrawn()) {
    if (const std::optional<double> length = Mp4Header::VideoLength(*file)) {
      length_ = *length;
      ++serial_;
      playing_ = true;
      return;
    }
  }
  std::string error;
  decoder_ = VideoDecoder::Open(*file, error);
  if (!decoder_ || !decoder_->Next(current_)) {
    Log::Warning((decoder_ ? decoder_->error() : error) + "; the video counts as played to its end");
    decoder_.reset();
    return;
  }
  length_ = decoder_->duration();
  ++serial_;
  playing_ = true;
}

void VideoPlayer::Stop() {
  playing_ = false;
  decoder_.reset();
  hasNext_ = false;
  next_ = VideoFrame{};
}

void VideoPlayer::Update() {
  if (!playing_) return;
  time_ += engine().time().unscaledDeltaTime();
  Advance();
}

void VideoPlayer::Advance() {
  // Undrawn, a clip of known length only keeps time: decoding is the costly part.
  if (!decoder_ || (length_ > 0 && !engine().System<RenderWorld>().videosDrawn())) endOfClip_ = true;
  while (!endOfClip_) {
    if (!hasNext_) {
      hasNext_ = decoder_->Next(next_);
      if (!hasNext_) {
        if (!decoder_->error().empty()) Log::Warning(decoder_->error() + "; the video ends here");
        endOfClip_ = true;
        // A file that does not give its length ends with its last picture.
        if (length_ <= 0) length_ = current_.time;
        break;
      }
    }
    if (next_.time > time_) break;
    std::swap(current_, next_);
    hasNext_ = false;
    ++serial_;
  }
  if (!endOfClip_ || time_ < length_) return;
  if (isLooping_ && (!decoder_ || decoder_->Rewind())) {
    time_ = 0;
    endOfClip_ = false;
    return;
  }
  Stop();
}

ENGINE_REGISTER_COMPONENT(VideoPlayer)

}  // namespace engine
