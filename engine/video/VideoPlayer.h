#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/scene/FieldRegistry.h"
#include "engine/video/VideoFrame.h"

namespace engine {

class VideoDecoder;

// Plays a video file of the assets folder on real time (the time scale does not
// pause it) and, while its object is active, shows it over the whole screen. The
// renderer draws its current picture; runs that draw no video only keep its time (the
// length from the file's header when it gives it, else from the decoder).
// A file that is missing or cannot be decoded is logged as a warning and plays as
// a clip that has already ended.
class VideoPlayer : public Component {
 public:
  VideoPlayer();
  ~VideoPlayer() override;

  // The clip's resource path ("video/intro" finds video/intro.mp4).
  const std::string& url() const { return url_; }
  void SetUrl(std::string url) { url_ = std::move(url); }
  bool playOnAwake() const { return playOnAwake_; }
  bool isLooping() const { return isLooping_; }

  void Play();
  void Stop();
  bool isPlaying() const { return playing_; }
  // Seconds played since Play.
  double time() const { return time_; }
  // The clip's length in seconds; 0 before a clip has been opened.
  double length() const { return length_; }
  // The picture on show and a number that changes whenever it does.
  const VideoFrame& frame() const { return current_; }
  long frameSerial() const { return serial_; }
  long framesShown() const { return serial_; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  static void RegisterFields(FieldTable<VideoPlayer>& t);

 private:
  void Advance();

  std::string url_;
  bool playOnAwake_ = false;
  bool isLooping_ = false;

  std::unique_ptr<VideoDecoder> decoder_;
  VideoFrame current_;
  VideoFrame next_;
  bool hasNext_ = false;
  bool endOfClip_ = false;
  bool playing_ = false;
  double time_ = 0;
  double length_ = 0;
  long serial_ = 0;
};

}  // namespace engine
