#pragma once

#include <memory>

#include <glm/vec2.hpp>

#include "engine/input/InputScript.h"

namespace engine {

class Engine;
class Input;

// Plays an input script back frame by frame: each frame, every event whose time
// has come (its time is at or before the frame's game time) is queued into the
// input model, in file order. When the script gives its screen size, positions
// are scaled to the screen the run really has.
class InputScriptPlayer {
 public:
  explicit InputScriptPlayer(InputScript script) : script_(std::move(script)) {}

  // Feeds the engine's input from now on; the returned player tells how far it got.
  static std::shared_ptr<InputScriptPlayer> Attach(Engine& engine, InputScript script);

  // Queues the events due at `gameTime`.
  void Deliver(Input& input, double gameTime, glm::vec2 screenSize);

  bool finished() const { return next_ >= script_.entries().size(); }
  size_t deliveredCount() const { return next_; }

 private:
  InputScript script_;
  size_t next_ = 0;
};

}  // namespace engine
