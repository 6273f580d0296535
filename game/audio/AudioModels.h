#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Handle.h"
#include "engine/scene/FieldRegistry.h"
#include "game/audio/SoundEffectName.h"

namespace pizzeria {

// How the shop's music is chosen: the music source's own clip or a random piece of the list.
enum class MainMusicOption : std::int32_t { Default = 0, Random = 1 };

// Which switch a registered source follows.
enum class AudioSourceType : std::int32_t { Music = 0, SoundEffect = 1 };

enum class MusicName : std::int32_t { Test = 0 };

// One clip of an effect and how loud it plays.
struct SoundEffectListModel {
  engine::AudioClip sound;
  float volumeScale = 1;

  static void RegisterFields(engine::FieldTable<SoundEffectListModel>& t) {
    t.Field("sound", &SoundEffectListModel::sound).Field("volumeScale", &SoundEffectListModel::volumeScale);
  }
};

// A named effect with its clips; lastPlayed is where the clips played in turn stand.
struct SoundEffectModel {
  SoundEffectName soundName = SoundEffectName::Test;
  int lastPlayed = 0;
  std::vector<SoundEffectListModel> effectList;

  static void RegisterFields(engine::FieldTable<SoundEffectModel>& t) {
    t.Field("soundName", &SoundEffectModel::soundName)
        .Field("lastPlayed", &SoundEffectModel::lastPlayed)
        .Field("effectList", &SoundEffectModel::effectList);
  }
};

struct MusicModel {
  engine::AudioClip music;
  pizzeria::MusicName musicName = pizzeria::MusicName::Test;
  float volumeScale = 1;

  static void RegisterFields(engine::FieldTable<MusicModel>& t) {
    t.Field("music", &MusicModel::music)
        .Field("musicName", &MusicModel::musicName)
        .Field("volumeScale", &MusicModel::volumeScale);
  }
};

// The music source and the clip it plays by default.
struct MainSourceModel {
  engine::Handle<engine::AudioSource> source;
  engine::AudioClip music;
  float volumeScale = 1;

  static void RegisterFields(engine::FieldTable<MainSourceModel>& t) {
    t.Field("source", &MainSourceModel::source)
        .Field("music", &MainSourceModel::music)
        .Field("volumeScale", &MainSourceModel::volumeScale);
  }
};

}  // namespace pizzeria

ENGINE_ENUM_VALUES(pizzeria::MainMusicOption, 0, 1)
ENGINE_ENUM_VALUES(pizzeria::AudioSourceType, 0, 1)
ENGINE_ENUM_VALUES(pizzeria::MusicName, 0)
