/*
 * Plays sounds through a real engine whose sound device is a silent backend, and checks the calls
 * that backend recorded. The fixture gives its clips fixed lengths, so how long a source stays
 * busy depends on the seconds passed to RunFrame. A test acts on a source, runs frames, then
 * compares recorded plays, volumes and unstopped voices with what the source reports. The last two
 * tests do without the fixture: one loads a clip from an assets folder, the other checks how far
 * the record may grow.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/Resources.h"

using engine::AudioClip;
using engine::AudioSource;
using engine::NullAudioBackend;
using Kind = NullAudioBackend::Call::Kind;

namespace {

// Sounds of known lengths behind a loader that hands out placeholder bytes.
class AudioTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;

  AudioTest() {
    auto backend = std::make_unique<NullAudioBackend>();
    // Taken before the move hands the backend over; from then on this pointer is the fixture's way
    // to the record.
    null = backend.get();
    audio.SetBackend(std::move(backend));
    null->SetClipLength("sounds/Pop", 0.25);
    null->SetClipLength("sounds/Step", 0.5);
    null->SetClipLength("sounds/Music", 30);
    audio.SetClipLoader([](const std::string& path) -> std::optional<std::vector<std::uint8_t>> {
      if (path == "sounds/Missing") return std::nullopt;
      return std::vector<std::uint8_t>{1, 2, 3};
    });
  }

  // With play-on-awake off nothing sounds until a test asks for it, so plays()[0] is the test's
  // own first play.
  AudioSource& MakeSource(const char* clip = "") {
    auto& s = scene.CreateGameObject("source").AddComponent<AudioSource>();
    s.SetPlayOnAwake(false);
    s.SetClip(AudioClip{clip});
    return s;
  }
  void Advance(double seconds) {
    // The small margin absorbs rounding in the sum, which could otherwise add a frame: 0.1 s must
    // give 6 frames, not 7.
    for (double t = 0; t < seconds - 1e-9; t += kFrame) engine.RunFrame(kFrame);
  }

  // Members are initialised in this order, so the engine must stand before the references taken
  // from it.
  engine::Engine engine;
  engine::Scene& scene = engine.CreateScene("audio");
  engine::AudioSystem& audio = engine.System<engine::AudioSystem>();
  NullAudioBackend* null = nullptr;
};

}  // namespace

TEST_F(AudioTest, OneShotsOverlapAndTheSourcePlaysUntilTheLastEnds) {
  AudioSource& source = MakeSource();
  source.SetVolume(0.8f);
  source.PlayOneShot(AudioClip{"sounds/Step"}, 0.5f);
  Advance(0.1);
  source.PlayOneShot(AudioClip{"sounds/Pop"}, 1.0f);
  const auto plays = null->plays();
  ASSERT_EQ(plays.size(), 2u) << "the second sound starts over the first";
  EXPECT_EQ(plays[0].clip, "sounds/Step");
  // The source's volume times the one-shot's own: 0.8 * 0.5 = 0.4, and for the second sound 0.8 *
  // 1 = 0.8.
  EXPECT_FLOAT_EQ(plays[0].volume, 0.4f);
  EXPECT_EQ(plays[1].clip, "sounds/Pop");
  EXPECT_FLOAT_EQ(plays[1].volume, 0.8f);
  EXPECT_FALSE(plays[0].loop || plays[1].loop);
  EXPECT_TRUE(null->calls().back().kind == Kind::Play) << "nothing was stopped";

  // The pop began at 0.1 s and lasts 0.25 s, so it ends at 0.35 s; the step began at 0 and ends at
  // 0.5 s.
  Advance(0.3);  // 0.4 s: the pop has ended, the step has not
  EXPECT_TRUE(source.isPlaying());
  Advance(0.15);  // 0.55 s
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioTest, ALoopPlaysUntilStopped) {
  AudioSource& source = MakeSource("sounds/Pop");
  source.SetLoop(true);
  source.Play();
  // Eight lengths of the 0.25 s pop, so only looping can keep the source busy.
  Advance(2);
  EXPECT_TRUE(source.isPlaying());
  source.Stop();
  EXPECT_FALSE(source.isPlaying());
  // One play for the whole time: looping is asked of the backend by a flag, not made by playing
  // the clip again.
  ASSERT_EQ(null->plays().size(), 1u);
  EXPECT_TRUE(null->plays()[0].loop);
  EXPECT_TRUE(null->unstoppedVoices().empty());
}

TEST_F(AudioTest, PlayRestartsTheSourcesOwnClipButLeavesOneShots) {
  AudioSource& source = MakeSource("sounds/Music");
  source.PlayOneShot(AudioClip{"sounds/Step"});
  source.Play();
  source.Play();
  // Three plays were recorded: the one-shot, the first Play and the second. Only the voice of play
  // 1 may be missing here.
  const auto live = null->unstoppedVoices();
  ASSERT_EQ(live.size(), 2u);
  EXPECT_EQ(live[0], null->plays()[0].voice) << "the one-shot plays on";
  EXPECT_EQ(live[1], null->plays()[2].voice) << "the first Play was replaced by the second";
}

TEST_F(AudioTest, AMutedSourcePlaysOnInSilence) {
  AudioSource& source = MakeSource("sounds/Music");
  source.SetVolume(0.6f);
  source.SetMute(true);
  source.Play();
  EXPECT_FLOAT_EQ(null->plays()[0].volume, 0);
  EXPECT_TRUE(source.isPlaying());
  source.SetMute(false);
  // The muted voice was started at volume 0 rather than held back, so unmuting has only to raise
  // the volume of that same voice.
  ASSERT_EQ(null->calls().back().kind, Kind::SetVolume);
  EXPECT_FLOAT_EQ(null->calls().back().volume, 0.6f);
  EXPECT_EQ(null->calls().back().voice, null->plays()[0].voice);
}

TEST_F(AudioTest, ADisabledSourcePlaysNothingAndStopsWhenDisabled) {
  AudioSource& source = MakeSource("sounds/Music");
  source.Play();
  source.SetEnabled(false);
  EXPECT_FALSE(source.isPlaying());
  EXPECT_TRUE(null->unstoppedVoices().empty());
  source.PlayOneShot(AudioClip{"sounds/Pop"});
  source.Play();
  // Still the single play from before the source was disabled; neither request above reached the
  // backend.
  EXPECT_EQ(null->plays().size(), 1u);

  // Enabled again with play-on-awake, it starts its clip; an inactive object stops it.
  source.SetPlayOnAwake(true);
  source.SetEnabled(true);
  EXPECT_TRUE(source.isPlaying());
  source.gameObject().SetActive(false);
  EXPECT_TRUE(null->unstoppedVoices().empty());
}

TEST_F(AudioTest, SoundKeepsRealTimeWhileTheGameIsPaused) {
  AudioSource& effects = MakeSource();
  AudioSource& gameTimed = MakeSource();
  gameTimed.SetFollowTimeScale(true);
  // Game time stands still at scale 0 while frames go on. The 0.5 s below outlast the 0.25 s pop
  // only for the source that keeps real time.
  engine.time().SetTimeScale(0);
  effects.PlayOneShot(AudioClip{"sounds/Pop"});
  gameTimed.PlayOneShot(AudioClip{"sounds/Pop"});
  Advance(0.5);
  EXPECT_FALSE(effects.isPlaying());
  EXPECT_TRUE(gameTimed.isPlaying());
}

TEST_F(AudioTest, AMissingSoundIsReportedOnceAndPlaysNothing) {
  AudioSource& source = MakeSource();
  std::vector<std::string> warnings;
  auto previous = engine::Log::SetSink([&](engine::LogLevel level, std::string_view text) {
    if (level == engine::LogLevel::Warning) warnings.emplace_back(text);
  });
  source.PlayOneShot(AudioClip{"sounds/Missing"});
  source.PlayOneShot(AudioClip{"sounds/Missing"});
  // The sink writes to a local list, so the previous one goes back before a failed ASSERT can
  // leave the test.
  engine::Log::SetSink(previous);
  EXPECT_TRUE(null->plays().empty());
  EXPECT_FALSE(source.isPlaying());
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("sounds/Missing"), std::string::npos);
}

TEST_F(AudioTest, ClipsAreLoadedOnceAndMusicGoesToTheMusicStream) {
  int loads = 0;
  audio.SetClipLoader([&](const std::string&) -> std::optional<std::vector<std::uint8_t>> {
    ++loads;
    return std::vector<std::uint8_t>{0};
  });
  AudioSource& music = MakeSource("sounds/Music");
  music.SetMusicStream(true);
  music.Play();
  music.PlayOneShot(AudioClip{"sounds/Music"});
  EXPECT_EQ(loads, 1);
  EXPECT_TRUE(null->plays()[0].musicStream);
  // The length is the 30 s the fixture set for this path; the single byte from the loader plays no
  // part in it.
  EXPECT_DOUBLE_EQ(audio.LoadClip("sounds/Music").length, 30);
}

TEST(AudioClips, ComeFromTheAssetsFolderUnlessAnotherLoaderIsGiven) {
  engine::Engine engine;
  engine.System<engine::Resources>().SetRoot(PIZZERIA_TEST_ASSETS);
  auto& source = engine.CreateScene("s").CreateGameObject("speaker").AddComponent<AudioSource>();
  source.PlayOneShot(AudioClip{"sounds/Beep"});  // sounds/Beep.wav, a quarter of a second
  EXPECT_DOUBLE_EQ(engine.System<engine::AudioSystem>().LoadClip("sounds/Beep").length, 0.25);
  EXPECT_TRUE(source.isPlaying());
  // 16 frames are about 0.267 s, one frame more than the 15 that make up the clip's 0.25 s.
  for (int i = 0; i < 16; ++i) engine.RunFrame(1.0 / 60.0);
  EXPECT_FALSE(source.isPlaying());
}

// A day-long headless run plays millions of sounds: the silent backend's record keeps
// the latest and stays bounded.
TEST(NullAudioRecord, KeepsTheLatestCallsWithinABound) {
  NullAudioBackend backend;
  std::string error;
  const auto clip = backend.LoadClip("sounds/Pop", {}, error);
  ASSERT_TRUE(clip);
  engine::AudioBackend::VoiceId last = 0;
  for (std::size_t i = 0; i < 5 * NullAudioBackend::kKeptCalls; ++i) last = backend.Play(clip->handle, 1, false, false);
  // The record may hold between one and two times kKeptCalls, which leaves room to drop old calls
  // in blocks instead of one at each play.
  EXPECT_LE(backend.calls().size(), 2 * NullAudioBackend::kKeptCalls);
  EXPECT_GE(backend.calls().size(), NullAudioBackend::kKeptCalls);
  EXPECT_EQ(backend.calls().back().voice, last);
}
