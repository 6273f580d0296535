/*
 * Plays generated WAVE tones through the SDL_mixer backend on SDL's dummy audio driver, so no
 * sound hardware is needed. Each test loads a clip from bytes in memory, plays it by its handle
 * and controls it by the voice that Play returns. The results are checked against SDL_mixer's own
 * counts of playing channels and music, not only against what the backend reports.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include "engine/platform/SdlAudioBackend.h"

using engine::SdlAudioBackend;

namespace {

// A mono 16-bit WAVE file of a tone.
std::vector<std::uint8_t> Tone(double seconds, int rate = 22050) {
  const auto samples = static_cast<std::uint32_t>(seconds * rate);
  std::vector<std::uint8_t> out;
  // Writes the lowest byte first, as WAVE requires on any machine: put(16, 4) gives 16, 0, 0, 0.
  const auto put = [&out](std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
  };
  // One byte at a time: GCC 12 at -O2 warns falsely on a four-byte range insert.
  const auto tag = [&out](const char* text) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(text[i]));
  };
  tag("RIFF");
  // Counts the bytes after this field: 36 of header and two per sample. Half a second at 22050 Hz
  // is 11025 samples, so 22050 bytes of data and 22086 here.
  put(36 + samples * 2, 4);
  tag("WAVE");
  tag("fmt ");
  put(16, 4);
  put(1, 2);  // PCM
  put(1, 2);  // mono
  put(static_cast<std::uint32_t>(rate), 4);
  // Bytes per second: one channel of two bytes per sample. The next two fields are the bytes per
  // sample frame and the bits per sample, and must agree with it.
  put(static_cast<std::uint32_t>(rate) * 2, 4);
  put(2, 2);
  put(16, 2);
  tag("data");
  put(samples * 2, 4);
  for (std::uint32_t i = 0; i < samples; ++i) {
    // Goes through the signed type first, since converting a negative floating-point value
    // straight to an unsigned one is undefined. The second cast keeps the bits.
    put(static_cast<std::uint16_t>(static_cast<std::int16_t>(8000 * std::sin(i * 0.05))), 2);
  }
  return out;
}

class SdlAudioBackendTest : public testing::Test {
 protected:
  void SetUp() override {
    // Must be set before the backend opens the audio device, as SDL picks its driver then.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_Init(0), 0) << SDL_GetError();
    std::string error;
    backend_ = SdlAudioBackend::Open(error);
    ASSERT_TRUE(backend_) << error;
  }
  void TearDown() override {
    // The backend goes first, so that it closes its audio while SDL is still running.
    backend_.reset();
    SDL_Quit();
  }
  std::unique_ptr<SdlAudioBackend> backend_;
};

TEST_F(SdlAudioBackendTest, LoadsClipsWithTheirLengthAndRefusesWhatIsNoSound) {
  std::string error;
  const auto clip = backend_->LoadClip("sounds/Pop", Tone(0.5), error);
  ASSERT_TRUE(clip) << error;
  EXPECT_NE(clip->handle, 0u);
  EXPECT_NEAR(clip->length, 0.5, 0.01);

  const std::vector<std::uint8_t> garbage(64, 0x5a);
  EXPECT_FALSE(backend_->LoadClip("sounds/Broken", garbage, error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(backend_->LoadClip("sounds/Empty", {}, error));
}

TEST_F(SdlAudioBackendTest, StoppingAVoiceStopsOnlyThatVoice) {
  std::string error;
  const auto clip = backend_->LoadClip("sounds/Loop", Tone(0.2), error);
  ASSERT_TRUE(clip) << error;
  const auto first = backend_->Play(clip->handle, 1.0f, true, false);
  const auto second = backend_->Play(clip->handle, 0.5f, true, false);
  ASSERT_NE(first, second);
  // Channel -1 asks SDL_mixer for the number of all channels that are playing.
  EXPECT_EQ(Mix_Playing(-1), 2);
  backend_->Stop(first);
  EXPECT_EQ(Mix_Playing(-1), 1);
  backend_->Stop(first);   // already stopped: nothing happens
  backend_->Stop(987654);  // never started: nothing happens
  EXPECT_EQ(Mix_Playing(-1), 1);
  backend_->SetVolume(second, 0.25f);
  backend_->Stop(second);
  EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(SdlAudioBackendTest, ThePoolOfEffectChannelsGrowsWhenEveryChannelIsBusy) {
  std::string error;
  const auto clip = backend_->LoadClip("sounds/Hum", Tone(0.1), error);
  ASSERT_TRUE(clip) << error;
  // Five more than the pool starts with, so the last ones can only play if it grows.
  const int sources = SdlAudioBackend::kInitialChannels + 5;
  for (int i = 0; i < sources; ++i) backend_->Play(clip->handle, 1.0f, true, false);
  EXPECT_GE(backend_->channelCount(), sources);
  EXPECT_EQ(Mix_Playing(-1), sources);
}

TEST_F(SdlAudioBackendTest, MusicPlaysOnItsOwnStream) {
  std::string error;
  const auto music = backend_->LoadClip("sounds/Music", Tone(1.0), error);
  ASSERT_TRUE(music) << error;
  // The last argument picks the music stream instead of an effect channel; the voice returned is
  // stopped in the same way as any other.
  const auto voice = backend_->Play(music->handle, 0.8f, true, true);
  EXPECT_NE(voice, 0u);
  EXPECT_EQ(Mix_PlayingMusic(), 1);
  EXPECT_EQ(Mix_Playing(-1), 0);  // no effect channel is taken
  backend_->Stop(voice);
  EXPECT_EQ(Mix_PlayingMusic(), 0);
  // 0 serves as no clip and as no voice: loaded clips and started voices have other numbers.
  EXPECT_EQ(backend_->Play(0, 1.0f, false, true), 0u);  // an unknown clip plays nothing
}

}  // namespace
