// The shop's sound controller over a silent backend: which clip each request plays,
// what a full pool and a missing effect do, and the music and effects switches as
// the save file holds them when the scene starts and as the settings change them.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "game/audio/AudioController.h"
#include "game/audio/OpenSoundHelper.h"
#include "game/persistence/DatabaseController.h"
#include "support/ScratchFolder.h"

namespace {

using Json = nlohmann::ordered_json;
using pizzeria::AudioController;
using pizzeria::DatabaseController;
using pizzeria::SoundEffectName;
using pizzeria::SoundEffectOption;

constexpr double kFrame = 1.0 / 60.0;
constexpr int kPoolSize = 3;

// playOnAwake is overwritten whatever the caller passes, so no source starts by itself and the
// recorded plays come from what a test sets going. Json::array is spelled out because nested
// braces holding pairs that start with a string would turn into an object.
Json Source(const std::string& name, Json fields = Json::object()) {
  fields["playOnAwake"] = false;
  return {{"name", name}, {"components", Json::array({{{"type", "AudioSource"}, {"fields", fields}}})}};
}

// An object whose source puts itself under the music (0) or effects (1) switch.
Json Registered(const std::string& name, int sourceType) {
  Json object = Source(name, {{"clip", "fx/hum"}});
  object["components"].push_back({{"type", "AudioSourceRegister"}, {"fields", {{"sourceType", sourceType}}}});
  return object;
}

// A scene with the controller, its pool of three sources, a music source, a passive
// effect source and two objects whose sources register themselves. Pop has three
// clips, Bell one; clips last 0.2 s, the music 30 s.
class AudioControllerTest : public ::testing::Test {
 protected:
  AudioControllerTest() {
    // The data folder is set before anything else so that every save in these tests goes to the
    // scratch folder.
    DatabaseController::SetDataFolder(folder_.path());
    save = DatabaseController::NewGameData();
    auto backend = std::make_unique<engine::NullAudioBackend>();
    // The pointer is taken before ownership moves to the audio system. It stays usable only while
    // that system keeps this backend.
    null = backend.get();
    audio.SetBackend(std::move(backend));
    // One dummy byte stands for every clip, so no sound files are needed; the lengths come from
    // SetClipLength.
    audio.SetClipLoader([](const std::string&) { return std::vector<std::uint8_t>{1}; });
    for (const char* clip : {"fx/pop-a", "fx/pop-b", "fx/pop-c", "fx/bell", "fx/bin", "fx/hum"}) {
      null->SetClipLength(clip, 0.2);
    }
    null->SetClipLength("music/main", 30);
    null->SetClipLength("music/other", 30);
  }
  // The data folder is static and would outlast the fixture. This body runs before the members are
  // destroyed, so the path is dropped while the scratch folder still exists.
  ~AudioControllerTest() override { DatabaseController::SetDataFolder({}); }

  // Writes the save first, because the scene's components take their switches from it as they
  // start; a test therefore changes `save` before calling this. A mainSourceType of 0 plays the
  // main music, 1 picks from the musics list.
  AudioController& Start(int mainSourceType = 0) {
    EXPECT_TRUE(DatabaseController::WriteGameData(save));
    Json pool = Json::array();
    // The controller names its sources by scene path. The pool objects become children of "Audio",
    // so each path carries that prefix.
    Json poolPaths = Json::array();
    for (int i = 0; i < kPoolSize; ++i) {
      pool.push_back(Source("Effect " + std::to_string(i)));
      poolPaths.push_back("Audio/Effect " + std::to_string(i));
    }
    pool.push_back(Source("Music", {{"loop", true}, {"musicStream", true}}));
    // The tests reach the entries numbered 19 and 3 as Pop and Bell. Each Pop clip has its own
    // volume, as does each of the two music clips, so a recorded volume also tells which entry was
    // used.
    Json controller = {
        {"type", "AudioController"},
        {"fields",
         {{"mainSourceType", mainSourceType},
          {"soundEffects",
           {{{"soundName", 19},
             {"lastPlayed", 0},
             {"effectList",
              {{{"sound", "fx/pop-a"}, {"volumeScale", 0.5}},
               {{"sound", "fx/pop-b"}, {"volumeScale", 0.6}},
               {{"sound", "fx/pop-c"}, {"volumeScale", 0.7}}}}},
            {{"soundName", 3}, {"effectList", {{{"sound", "fx/bell"}, {"volumeScale", 1}}}}}}},
          {"musics", {{{"music", "music/other"}, {"musicName", 0}, {"volumeScale", 0.3}}}},
          {"mainMusicSource", {{"source", "Audio/Music"}, {"music", "music/main"}, {"volumeScale", 0.4}}},
          {"soundEffectSources", poolPaths},
          {"passivesSoundEffectSources", {"Bin"}}}}};
    Json scene = {{"objects",
                   {{{"name", "Audio"}, {"components", Json::array({controller})}, {"children", pool}},
                    Source("Bin", {{"clip", "fx/bin"}}),
                    Registered("Radio", 0),
                    Registered("Fryer", 1)}}};
    std::vector<engine::SceneError> errors;
    scene_ = engine.System<engine::SceneManager>().LoadSceneFromJson("shop", scene, "audio test scene",
                                                                     engine::LoadSceneMode::Single, &errors);
    // Every load error is reported as a failure of its own before the scene is checked, so a bad
    // field is named even when the load fails as a whole.
    for (const auto& e : errors) ADD_FAILURE() << e.pointer << ": " << e.message;
    // The ASSERT macros return without a value and cannot be used in a function that returns a
    // reference, so a missing scene is thrown instead.
    if (!scene_) throw std::runtime_error("the audio scene did not load");
    engine.RunFrame(kFrame);  // the registers' first frame
    return *AudioController::Instance;
  }

  engine::AudioSource& SourceAt(const std::string& path) const {
    return *scene_->Find(path)->GetComponent<engine::AudioSource>();
  }
  void Advance(double seconds) {
    // The small margin absorbs rounding in the summed steps. Without it a sum a hair below the
    // target would run one frame too many; 0.25 s should be 15 frames.
    for (double t = 0; t < seconds - 1e-9; t += kFrame) engine.RunFrame(kFrame);
  }
  // The clips started since the last call, music left out.
  std::vector<std::string> EffectsPlayed() {
    std::vector<std::string> clips;
    for (const auto& call : null->plays()) {
      if (!call.musicStream) clips.push_back(call.clip);
    }
    // This forgets the music calls as well, so a test that needs MusicPlays has to ask for it
    // before calling this function.
    null->ClearCalls();
    return clips;
  }
  // Nothing is cleared here, so the result covers everything since the scene was loaded or since
  // the last EffectsPlayed.
  std::vector<engine::NullAudioBackend::Call> MusicPlays() const {
    std::vector<engine::NullAudioBackend::Call> music;
    for (const auto& call : null->plays()) {
      if (call.musicStream) music.push_back(call);
    }
    return music;
  }

  // Declared first and so destroyed last: the folder outlives the engine and all that runs in it.
  testsupport::ScratchFolder folder_;
  pizzeria::GameData save;
  engine::Engine engine{3};
  // Bound from `engine`, which therefore has to be declared above it.
  engine::AudioSystem& audio = engine.System<engine::AudioSystem>();
  engine::NullAudioBackend* null = nullptr;
  engine::Scene* scene_ = nullptr;
};

TEST_F(AudioControllerTest, ClipsPlayInTurnFromTheOneAfterTheStoredIndexOrFirstOrAtRandom) {
  AudioController& controller = Start();
  struct Case {
    SoundEffectOption option;
    std::vector<std::string> clips;
  };
  // In order, the index moves on before the clip is chosen: a stored 0 plays clip 1, then 2, then
  // wraps to 0 and reaches 1 again. Default plays the first clip each time.
  const std::vector<Case> cases = {
      {SoundEffectOption::InOrder, {"fx/pop-b", "fx/pop-c", "fx/pop-a", "fx/pop-b"}},
      {SoundEffectOption::Default, {"fx/pop-a", "fx/pop-a", "fx/pop-a", "fx/pop-a"}},
  };
  for (const Case& c : cases) {
    controller.soundEffects[0].lastPlayed = 0;
    // Called only to empty the record, so that the comparison below sees this case's plays alone.
    EffectsPlayed();
    for (size_t i = 0; i < c.clips.size(); ++i) {
      controller.PlayEffect(SoundEffectName::Pop, c.option);
      Advance(0.25);  // the source is free again
    }
    EXPECT_EQ(EffectsPlayed(), c.clips) << "option " << static_cast<int>(c.option);
  }
  std::set<std::string> seen;
  // With even draws, the chance that a given clip is missing after 60 of them is (2/3)^60, about 3
  // in 100 billion.
  for (int i = 0; i < 60; ++i) {
    controller.PlayEffect(SoundEffectName::Pop, SoundEffectOption::Random);
    Advance(0.25);
  }
  for (const std::string& clip : EffectsPlayed()) seen.insert(clip);
  EXPECT_EQ(seen, (std::set<std::string>{"fx/pop-a", "fx/pop-b", "fx/pop-c"})) << "every clip comes up at random";
  // A stored index past the end starts again at the first clip.
  controller.soundEffects[0].lastPlayed = 7;
  // With three clips, wrapping by remainder would give 8 % 3 = 2, which is pop-c, so pop-a shows
  // that the index really starts over.
  controller.PlayEffect(SoundEffectName::Pop, SoundEffectOption::InOrder);
  EXPECT_EQ(EffectsPlayed(), std::vector<std::string>{"fx/pop-a"});
}

TEST_F(AudioControllerTest, EachClipPlaysAtItsOwnVolumeOnOneSource) {
  AudioController& controller = Start();
  controller.PlayEffect(SoundEffectName::Pop, SoundEffectOption::InOrder);
  const auto plays = null->plays();
  ASSERT_FALSE(plays.empty());
  // The volume of pop-b, the clip after the stored index 0. The music was started earlier during
  // Start, so the last recorded play is the effect.
  EXPECT_FLOAT_EQ(plays.back().volume, 0.6f);
  int busy = 0;
  for (int i = 0; i < kPoolSize; ++i) busy += SourceAt("Audio/Effect " + std::to_string(i)).isPlaying();
  EXPECT_EQ(busy, 1);
}

TEST_F(AudioControllerTest, AFullPoolDropsTheRequestAndNothingPlaysLater) {
  AudioController& controller = Start();
  // Five requests with no frame between them: the first three take the whole pool and the last two
  // find no free source.
  for (int i = 0; i < kPoolSize + 2; ++i) controller.PlayEffect(SoundEffectName::Bell, SoundEffectOption::Default);
  EXPECT_EQ(EffectsPlayed().size(), static_cast<size_t>(kPoolSize));
  // Half a second is more than twice the length of a clip, long enough for a queued request to
  // show itself.
  Advance(0.5);
  EXPECT_TRUE(EffectsPlayed().empty()) << "a dropped request is not queued";
  controller.PlayEffect(SoundEffectName::Bell, SoundEffectOption::Default);
  EXPECT_EQ(EffectsPlayed().size(), 1u) << "the pool is free again once its sounds have ended";
}

TEST_F(AudioControllerTest, AnEffectWithoutAnEntryPlaysNothingAndTakesNoSource) {
  AudioController& controller = Start();
  controller.PlayEffect(SoundEffectName::MotorGas, SoundEffectOption::Default);
  EXPECT_TRUE(EffectsPlayed().empty());
  for (int i = 0; i < kPoolSize; ++i) EXPECT_FALSE(SourceAt("Audio/Effect " + std::to_string(i)).isPlaying());
}

TEST_F(AudioControllerTest, EffectsSwitchedOffInTheSaveSilenceEveryEffectSource) {
  save.soundEffectActive = false;
  AudioController& controller = Start();
  EXPECT_FALSE(controller.SoundEffectEnabled());
  controller.PlayEffect(SoundEffectName::Bell, SoundEffectOption::Default);
  EXPECT_TRUE(EffectsPlayed().empty());
  // The switch works in two ways: pool sources and registered ones are disabled, while the passive
  // source listed in the scene is muted and stays enabled.
  for (int i = 0; i < kPoolSize; ++i) EXPECT_FALSE(SourceAt("Audio/Effect " + std::to_string(i)).enabled());
  EXPECT_FALSE(SourceAt("Fryer").enabled()) << "a registered effect source follows the switch";
  EXPECT_TRUE(SourceAt("Bin").mute()) << "the scene's own effect sources are silent from the start";
  EXPECT_TRUE(SourceAt("Radio").enabled()) << "a music source is not an effect";
}

TEST_F(AudioControllerTest, TheEffectsSwitchIsStoredAndAppliedToEverySource) {
  AudioController& controller = Start();
  controller.SetSoundEffectEnabled(false);
  EXPECT_FALSE(DatabaseController::GetDataFromLocal<bool>("soundEffectActive"));
  controller.PlayEffect(SoundEffectName::Bell, SoundEffectOption::Default);
  EXPECT_TRUE(EffectsPlayed().empty());
  EXPECT_TRUE(SourceAt("Bin").mute());
  EXPECT_FALSE(SourceAt("Fryer").enabled());

  // Switching on has to undo both effects, the mute on Bin and the disabling of Fryer, and free
  // the pool to play again.
  controller.SetSoundEffectEnabled(true);
  EXPECT_TRUE(DatabaseController::GetDataFromLocal<bool>("soundEffectActive"));
  EXPECT_FALSE(SourceAt("Bin").mute());
  EXPECT_TRUE(SourceAt("Fryer").enabled());
  controller.PlayEffect(SoundEffectName::Bell, SoundEffectOption::Default);
  EXPECT_EQ(EffectsPlayed(), std::vector<std::string>{"fx/bell"});
}

TEST_F(AudioControllerTest, MusicStartsLoopingOnTheMusicStreamWithItsVolume) {
  Start();
  const auto music = MusicPlays();
  ASSERT_EQ(music.size(), 1u);
  EXPECT_EQ(music[0].clip, "music/main");
  EXPECT_TRUE(music[0].loop);
  EXPECT_FLOAT_EQ(music[0].volume, 0.4f);
}

TEST_F(AudioControllerTest, RandomMusicComesFromTheList) {
  // The musics list has a single entry, so the random choice is certain and the test needs no
  // particular draw.
  Start(1);
  const auto music = MusicPlays();
  ASSERT_EQ(music.size(), 1u);
  EXPECT_EQ(music[0].clip, "music/other");
  EXPECT_FLOAT_EQ(music[0].volume, 0.3f);
}

TEST_F(AudioControllerTest, MusicSwitchedOffAtStartNeverPlaysUntilSwitchedOn) {
  save.musicActive = false;
  AudioController& controller = Start();
  // A full second gives a late start the chance to show up in the record.
  Advance(1);
  EXPECT_TRUE(MusicPlays().empty());
  EXPECT_FALSE(SourceAt("Audio/Music").enabled());
  EXPECT_FALSE(SourceAt("Radio").enabled()) << "a registered music source follows the switch";

  controller.SetMusicEnabled(true);
  EXPECT_TRUE(DatabaseController::GetDataFromLocal<bool>("musicActive"));
  // The record was not cleared since the scene loaded, so one play means the music started exactly
  // once, by this switch.
  ASSERT_EQ(MusicPlays().size(), 1u);
  EXPECT_TRUE(SourceAt("Audio/Music").isPlaying());
  EXPECT_FALSE(SourceAt("Radio").mute());

  // Switched off while running, Radio is muted, whereas a switch already off at the start left it
  // disabled. The main music has to stop playing.
  controller.SetMusicEnabled(false);
  EXPECT_FALSE(SourceAt("Audio/Music").isPlaying());
  EXPECT_TRUE(SourceAt("Radio").mute());
}

TEST_F(AudioControllerTest, OpeningEventsPlayTheirNumberedSoundAndIgnoreOthers) {
  AudioController& controller = Start();
  // The scene's own entries are removed so that each opening sound has one clip of its own, and
  // the recorded clip tells which sound was asked for.
  controller.soundEffects.clear();
  const std::vector<std::pair<SoundEffectName, std::string>> opening = {
      {SoundEffectName::Open1, "fx/pop-a"},     {SoundEffectName::Open2, "fx/pop-b"},
      {SoundEffectName::Open3, "fx/pop-c"},     {SoundEffectName::OpenSwoosh1, "fx/bell"},
      {SoundEffectName::OpenSwoosh2, "fx/bin"},
  };
  for (const auto& [name, clip] : opening) {
    controller.soundEffects.push_back({name, 0, {{engine::AudioClip{clip}, 1}}});
  }
  pizzeria::OpenSoundHelper& helper = scene_->Find("Bin")->AddComponent<pizzeria::OpenSoundHelper>();
  EffectsPlayed();
  // Events 1 to 5 map to the five sounds in order. The values 0, 6 and -1 lie just outside and
  // must add nothing to the record.
  for (int event : {0, 1, 2, 3, 4, 5, 6, -1}) {
    helper.PlayEffect(event);
    Advance(0.25);
  }
  EXPECT_EQ(EffectsPlayed(), (std::vector<std::string>{"fx/pop-a", "fx/pop-b", "fx/pop-c", "fx/bell", "fx/bin"}));
}

}  // namespace
