#pragma once

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/EngineSystem.h"

namespace engine {
class Engine;
}

namespace pizzeria {

// A debug check of the item rule: at every moment each item belongs to exactly one
// stack (a station's serving or receiving stack or a carrier's stack; an item in
// flight already belongs to the stack it flies to) or is parked in the level
// manager's pool. Tests and autoplay runs switch it on; it then checks every frame,
// after the frame's updates, routines and late updates, and logs each breach once.
class ItemInvariantCheck : public engine::EngineSystem {
 public:
  explicit ItemInvariantCheck(engine::Engine& /*engine*/) {}

  void SetEnabled(bool enabled) { enabled_ = enabled; }
  bool enabled() const { return enabled_; }
  // The breaches the frame checks have found so far, each once, in the order found.
  const std::vector<std::string>& violations() const { return violations_; }
  // Hands the breaches found so far to the caller and forgets them (each is still logged only once).
  std::vector<std::string> TakeViolations() { return std::exchange(violations_, {}); }
  int checkedFrames() const { return checkedFrames_; }

  // Every breach in the loaded scenes now; empty when the rule holds.
  static std::vector<std::string> Find(const engine::Engine& engine);

  // After the renderer's bookkeeping: the frame's item moves are all done.
  int order() const override { return 900; }
  void Render(engine::Engine& engine) override;

 private:
  bool enabled_ = false;
  int checkedFrames_ = 0;
  std::vector<std::string> violations_;
  std::set<std::string> seen_;
};

}  // namespace pizzeria
