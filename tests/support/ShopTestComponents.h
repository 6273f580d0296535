#pragma once

// Stand-ins that the shop tests place in their scenes: a station without behaviour
// of its own, a door that records the requests of the carriers' door rays, a worker
// for the task board, and a sound controller that records the effects played.
// Each registers itself once per test program.

#include <memory>
#include <utility>
#include <vector>

#include "engine/scene/FieldRegistry.h"
#include "game/audio/AudioController.h"
#include "game/props/DoorController.h"
#include "game/staff/TaskAgent.h"
#include "game/stations/StationController.h"

namespace shoptest {

// A counter or shelf: the station base's taking and handing out, nothing more.
class ShelfStation : public pizzeria::StationController {
 public:
  static void RegisterFields(engine::FieldTable<ShelfStation>& t) { t.Inherit<pizzeria::StationController>(); }
};

class RecordingDoor : public pizzeria::DoorController {
 public:
  void OpenDoorController(bool isBackSideOfBarDoor) override { opens.push_back(isBackSideOfBarDoor); }
  void CloseDoorController() override { ++closes; }
  bool IsOpen() const override { return !opens.empty(); }
  bool IsClose() const override { return opens.empty(); }

  std::vector<bool> opens;
  int closes = 0;

  static void RegisterFields(engine::FieldTable<RecordingDoor>&) {}

 protected:
  engine::Routine OpenDoor() override { co_return; }
  engine::Routine CloseDoor() override { co_return; }
};

class FakeWaiter : public engine::Component, public pizzeria::TaskAgent {
 public:
  pizzeria::NPCModes CurrentMode() const override { return mode; }
  void AssignTask(std::shared_ptr<pizzeria::TaskListModel> task) override {
    mode = pizzeria::NPCModes::Assigned;
    assigned.push_back(std::move(task));
  }
  void TaskCompleted() override { ++completions; }

  pizzeria::NPCModes mode = pizzeria::NPCModes::Sleep;
  std::vector<std::shared_ptr<pizzeria::TaskListModel>> assigned;
  int completions = 0;

  static void RegisterFields(engine::FieldTable<FakeWaiter>&) {}
};

class RecordingAudio : public pizzeria::AudioController {
 public:
  void PlayEffect(pizzeria::SoundEffectName voiceName, pizzeria::SoundEffectOption playOption) override {
    played.emplace_back(voiceName, playOption);
  }
  std::vector<std::pair<pizzeria::SoundEffectName, pizzeria::SoundEffectOption>> played;

  static void RegisterFields(engine::FieldTable<RecordingAudio>&) {}
};

inline const bool kShopTestComponentsRegistered = [] {
  auto& registry = engine::ComponentRegistry::Instance();
  registry.Register<ShelfStation>("ShelfStation");
  registry.Register<RecordingDoor>("RecordingDoor");
  registry.Register<FakeWaiter>("FakeWaiter");
  registry.Register<RecordingAudio>("RecordingAudio");
  return true;
}();

}  // namespace shoptest
