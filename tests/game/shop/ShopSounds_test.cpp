// The first shop's sound table as it ships: every effect the game plays has clips that
// load from the assets, and coins added with their effect ring the cash register.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "game/audio/AudioController.h"
#include "game/level/LevelManager.h"
#include "game/persistence/DatabaseController.h"
#include "support/ScratchFolder.h"

namespace {

using pizzeria::SoundEffectName;

// Fixture that loads level-1 from a newly written default save, with a backend that records plays
// in place of real output. The members are destroyed in reverse order, so the engine goes before
// the scratch folder that holds its save.
class ShopSounds : public ::testing::Test {
 protected:
  ShopSounds() {
    // The folder must be redirected before the write below, so the default save lands in the
    // scratch folder and is there when the scene loads.
    pizzeria::DatabaseController::SetDataFolder(folder_.path());
    EXPECT_TRUE(pizzeria::DatabaseController::WriteGameData(pizzeria::DatabaseController::NewGameData()));
    engine.System<engine::Resources>().SetRoot(PIZZERIA_SOURCE_ASSETS);
    auto backend = std::make_unique<engine::NullAudioBackend>();
    // The raw pointer is taken before the move hands ownership to the audio system; after the
    // move, `backend` is empty.
    null = backend.get();
    engine.System<engine::AudioSystem>().SetBackend(std::move(backend));
    std::vector<engine::SceneError> errors;
    EXPECT_TRUE(engine.System<engine::SceneManager>().LoadScene("level-1", engine::LoadSceneMode::Single, &errors));
    for (const auto& e : errors) ADD_FAILURE() << e.file << ": " << e.pointer << ": " << e.message;
    engine.RunFrame(1.0 / 60.0);
  }
  // The data folder is static and outlives the fixture, so it is reset here to keep a later test
  // from using a deleted scratch folder.
  ~ShopSounds() override { pizzeria::DatabaseController::SetDataFolder({}); }

  // Music streams are left out, so background music can't upset a comparison of effects.
  std::vector<std::string> EffectClips() const {
    std::vector<std::string> clips;
    for (const auto& call : null->plays()) {
      if (!call.musicStream) clips.push_back(call.clip);
    }
    return clips;
  }

  testsupport::ScratchFolder folder_;
  engine::Engine engine{5};
  engine::NullAudioBackend* null = nullptr;
};

TEST_F(ShopSounds, EveryEffectThatPlaysHasClipsThatLoad) {
  pizzeria::AudioController* controller = pizzeria::AudioController::Instance;
  ASSERT_NE(controller, nullptr);
  // Test, MainDoor, Upgrade and Trash are never asked for (the bin plays its own source).
  for (int value = 0; value <= 29; ++value) {
    const auto name = static_cast<SoundEffectName>(value);
    if (name == SoundEffectName::Test || name == SoundEffectName::MainDoor || name == SoundEffectName::Upgrade ||
        name == SoundEffectName::Trash) {
      continue;
    }
    const pizzeria::SoundEffectModel* entry = nullptr;
    for (const auto& model : controller->soundEffects) {
      // The first matching entry is kept and later duplicates are ignored. The pointer refers into
      // the controller's own table, which is why the loop takes references.
      if (model.soundName == name && !entry) entry = &model;
    }
    ASSERT_NE(entry, nullptr) << "effect " << value << " has no entry in the shop's table";
    ASSERT_FALSE(entry->effectList.empty()) << "effect " << value;
    for (const auto& clip : entry->effectList) {
      engine::AudioClip loaded = engine.System<engine::AudioSystem>().LoadClip(clip.sound.name);
      EXPECT_TRUE(loaded.loaded()) << clip.sound.name;
      EXPECT_GT(loaded.length, 0.02) << clip.sound.name << " keeps its source busy as long as it sounds";
      EXPECT_GT(clip.volumeScale, 0) << clip.sound.name;
    }
  }
}

TEST_F(ShopSounds, CoinsAddedWithTheirEffectRingTheRegister) {
  pizzeria::LevelManager* level = pizzeria::LevelManager::Instance;
  ASSERT_NE(level, nullptr);
  level->UpdatePlayerCoin(10, pizzeria::PlayerCoinUpdateOption::Add, false);
  // The recorded plays are not cleared between the two calls, so this check is what ties the
  // single clip below to the second call.
  EXPECT_TRUE(EffectClips().empty());
  level->UpdatePlayerCoin(10, pizzeria::PlayerCoinUpdateOption::Add, true);
  EXPECT_EQ(EffectClips(), std::vector<std::string>{"sounds/CashRegister"});
}

}  // namespace
