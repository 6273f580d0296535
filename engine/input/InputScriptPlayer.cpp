/*
 * Replays a parsed script through the callback given to the Input system, which picks the clock
 * and screen size and passes them to Deliver. Progress is one index that only moves forward, so
 * each entry is queued once.
 */
#include "engine/input/InputScriptPlayer.h"

#include "engine/core/Engine.h"
#include "engine/device/DeviceFactsSystem.h"
#include "engine/input/Input.h"

namespace engine {

std::shared_ptr<InputScriptPlayer> InputScriptPlayer::Attach(Engine& engine, InputScript script) {
  auto player = std::make_shared<InputScriptPlayer>(std::move(script));
  // The callback holds the shared pointer, so the player outlives a caller that drops the returned
  // one.
  engine.System<Input>().SetFeeder([player, &engine](Input& input, double gameTime) {
    const double clock = player->script_.realClock() ? engine.time().realtimeSinceStartup() : gameTime;
    player->Deliver(input, clock, glm::vec2(engine.System<DeviceFactsSystem>().facts().screenSize()));
  });
  return player;
}

void InputScriptPlayer::Deliver(Input& input, double gameTime, glm::vec2 screenSize) {
  // Times written with a few decimals must not miss their frame by a rounding error.
  constexpr double kTolerance = 1e-6;
  glm::vec2 scale{1, 1};
  // A script written for 1000 pixels across on a 2000 pixel screen scales by 2, so x 300 becomes
  // 600.
  if (script_.screen()) scale = screenSize / *script_.screen();
  const auto& entries = script_.entries();
  while (next_ < entries.size() && entries[next_].time <= gameTime + kTolerance) {
    InputEvent event = entries[next_].event;
    event.position *= scale;
    input.Queue(event);
    ++next_;
  }
}

}  // namespace engine
