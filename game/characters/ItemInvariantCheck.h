#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/EngineSystem.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace pizzeria {

// A debug check of the item rule: at every moment each item belongs to exactly one
// stack (a station's serving or receiving stack or a carrier's stack; an item in
// flight already belongs to the stack it flies to) or is parked in the level
// manager's pool; and a customer carries only the kind it ordered. Tests and autoplay
// runs switch it on; it then checks every frame at its end, after the frame's updates,
// routines, late updates and drawing, and logs each breach once. The frame check marks each
// placed item over the engine's lists of carriers, stations, pools and items; only when
// that marking finds something wrong does it walk the scenes to name the breach.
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
  // Whether Find would name a breach now; it builds no text. It may answer yes where
  // Find then names nothing (an item on its way out), never the other way round.
  bool MayBeBroken(const engine::Engine& engine);

  // At the end of the frame, after its end-of-frame routines: the frame's item moves are all done.
  int order() const override { return 900; }
  void EndOfFrame(engine::Engine& engine) override;

 private:
  std::uint64_t pass_ = 0;  // numbers the frame checks, for the items' marks
  bool enabled_ = false;
  int checkedFrames_ = 0;
  std::vector<std::string> violations_;
  std::set<std::string> seen_;
};

}  // namespace pizzeria
