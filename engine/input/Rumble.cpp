#include "engine/input/Rumble.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
Rumble* current = nullptr;

float Strength(float value) { return std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f; }
}  // namespace

Rumble::Rumble(Engine&) { current = this; }

Rumble::~Rumble() {
  if (current == this) current = nullptr;
}

Rumble* Rumble::Current() { return current; }

void Rumble::Play(const std::string& pattern, float low, float high, int milliseconds) {
  Request request{pattern, Strength(low), Strength(high), std::max(milliseconds, 0), false};
  if (device_ && request.milliseconds > 0) {
    request.felt = device_->Rumble(request.low, request.high, request.milliseconds);
  }
  requests_.push_back(std::move(request));
}

}  // namespace engine
