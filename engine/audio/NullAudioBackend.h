#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/RecentRecord.h"

namespace engine {

// A backend that plays nothing and writes down what it was asked to do, for
// headless runs and tests. Clip lengths come from WAVE headers and Ogg Vorbis
// streams, or from SetClipLength for clips of another kind (0 when none says).
// The record keeps at least the latest kKeptCalls calls (a day-long headless run
// plays millions of sounds).
class NullAudioBackend : public AudioBackend {
 public:
  static constexpr std::size_t kKeptCalls = 16384;

  struct Call {
    enum class Kind { Play, Stop, SetVolume };
    Kind kind = Kind::Play;
    VoiceId voice = 0;
    std::string clip;  // the clip's name
    float volume = 0;
    bool loop = false;
    bool musicStream = false;
    double time = 0;  // on the clock given by SetClock
  };

  std::optional<LoadedClip> LoadClip(const std::string& name, const std::vector<std::uint8_t>& bytes,
                                     std::string& error) override;
  VoiceId Play(ClipHandle clip, float volume, bool loop, bool musicStream) override;
  void Stop(VoiceId voice) override;
  void SetVolume(VoiceId voice, float volume) override;

  void SetClipLength(const std::string& name, double seconds) { lengths_[name] = seconds; }
  // What the record's times are read from (0 without one).
  void SetClock(std::function<double()> clock) { clock_ = std::move(clock); }

  const std::vector<Call>& calls() const { return calls_.entries(); }
  std::vector<Call> plays() const;
  // Voices started and not stopped (the backend does not know when a sound ends).
  std::vector<VoiceId> unstoppedVoices() const;
  void ClearCalls() { calls_.Clear(); }

 private:
  double Now() const { return clock_ ? clock_() : 0; }

  std::map<std::string, double> lengths_;
  std::vector<std::string> clipNames_;  // by handle - 1
  RecentRecord<Call> calls_{kKeptCalls};
  VoiceId nextVoice_ = 1;
  std::function<double()> clock_;
};

}  // namespace engine
