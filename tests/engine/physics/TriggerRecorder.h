#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

// Writes down every trigger callback it receives as "enter Name", "stay Name" or
// "exit Name", Name being the other collider's object. The list outlives the
// recorder, so a test can read it after the recorder's object is destroyed.
class TriggerRecorder : public engine::Component {
 public:
  using Events = std::vector<std::string>;
  std::shared_ptr<Events> log = std::make_shared<Events>();
  std::function<void(const std::string& phase, engine::Collider& other)> onEvent;

  void OnTriggerEnter(engine::Collider& other) override { Note("enter", other); }
  void OnTriggerStay(engine::Collider& other) override { Note("stay", other); }
  void OnTriggerExit(engine::Collider& other) override { Note("exit", other); }

  Events Take() { return std::exchange(*log, {}); }

 private:
  void Note(const std::string& phase, engine::Collider& other) {
    log->push_back(phase + " " + other.gameObject().name());
    if (onEvent) onEvent(phase, other);
  }
};
