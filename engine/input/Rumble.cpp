/*
 * Keeps a record of vibration requests, passes those with a duration to the installed device and
 * adds the record to the inspector dump. Play cleans its arguments first, so the device and the
 * record see the same values.
 */
#include "engine/input/Rumble.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/scene/SceneWriter.h"

namespace engine {

namespace {
Rumble* current = nullptr;

// NaN and infinities become 0; the finite test is needed because clamp would let NaN through.
float Strength(float value) { return std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f; }

// The inspector dump lists every vibration asked for, felt or not.
[[maybe_unused]] const bool dumpsVibrations =
    SceneWriter::AddDumpPart("vibrations", [](const Engine& engine) -> std::optional<Json> {
      const Rumble* rumble = engine.FindSystem<Rumble>();
      if (!rumble) return std::nullopt;
      Json shakes = Json::array();
      for (const Rumble::Request& r : rumble->requests()) {
        shakes.push_back({{"pattern", r.pattern}, {"milliseconds", r.milliseconds}, {"felt", r.felt}});
      }
      return shakes;
    });
}  // namespace

Rumble::Rumble(Engine&) { current = this; }

Rumble::~Rumble() {
  // A newer instance may have taken over the pointer, and destroying an older one must not clear
  // it.
  if (current == this) current = nullptr;
}

Rumble* Rumble::Current() { return current; }

void Rumble::Play(const std::string& pattern, float low, float high, int milliseconds) {
  Request request{pattern, Strength(low), Strength(high), std::max(milliseconds, 0), false};
  if (device_ && request.milliseconds > 0) {
    request.felt = device_->Rumble(request.low, request.high, request.milliseconds);
  }
  requests_.Add(std::move(request));
}

}  // namespace engine
