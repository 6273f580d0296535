#pragma once

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatedBinding.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorControllerRef.h"
#include "engine/anim/AnimatorStateInfo.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/scene/FieldRegistry.h"

namespace engine {

// Plays an animation controller on its object: named parameters, a current state
// whose clip runs on, transitions that fire on the parameters and on exit times,
// clip events that call operations of the object's components, and curves that move
// the object's children. AnimationSystem moves every enabled animator on after the
// components' Update, by the frame's game time (or real time, with unscaledTime)
// × speed × the state's own speed.
//
// One frame of an animator: the state's time advances; its curves are applied; the
// events whose times were passed fire in order (an event at exactly the state's
// start fires too); then the first transition that may fire (those from every
// state first, then the state's own, in file order) switches the state, consuming
// the triggers it tested. Parameters of unknown names are logged once and ignored.
// Disabling the animator (or deactivating its object) returns it to the default
// state with default parameters, unless keepStateOnDisable is set.
class Animator : public Component {
 public:
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  void SetInteger(std::string_view name, int value);
  int GetInteger(std::string_view name) const;
  // Stays set until a transition fires on it or ResetTrigger.
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool HasParameter(std::string_view name) const;

  // Switches to the state now; playing the state it is in already changes nothing.
  void Play(std::string_view state);
  // Switches to the state (again) at a point of its clip, 0 being the start.
  void Play(std::string_view state, float normalizedTime);

  float speed() const { return speed_; }
  void SetSpeed(float speed) { speed_ = speed; }
  bool unscaledTime() const { return unscaledTime_; }
  void SetUnscaledTime(bool unscaled) { unscaledTime_ = unscaled; }
  bool keepStateOnDisable() const { return keepStateOnDisable_; }
  void SetKeepStateOnDisable(bool keep) { keepStateOnDisable_ = keep; }

  const AnimatorControllerRef& runtimeAnimatorController() const { return controllerRef_; }
  // Swaps the controller: the new one starts in its default state with its default
  // parameters. Setting the controller it plays already changes nothing.
  void SetRuntimeAnimatorController(const AnimatorControllerRef& controller);
  // The controller being played; null when none is set or it could not be loaded.
  const AnimatorController* controller() const;

  AnimatorStateInfo GetCurrentAnimatorStateInfo() const;
  // The new state's curves are still blending in.
  bool IsInTransition() const { return blendDuration_ > 0; }

  // Moves the animator on by `seconds` of its clock (AnimationSystem calls it).
  void Advance(float seconds);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  static void RegisterFields(FieldTable<Animator>& t);

 private:
  struct Value {
    bool b = false;
    float f = 0;
    int i = 0;
  };
  struct Binding {
    AnimatedBinding target;
    int curve = 0;
  };

  bool Ready() const;
  void Load();
  void ResetState();
  void EnterState(int state, double time, float blendDuration);
  void Bind();
  void ApplyCurves();
  bool FireEvents(double from, double to, bool includeFrom);
  void EvaluateTransitions(double from, double to, bool includeFrom);
  bool ConditionsHold(const AnimatorController::Transition& transition) const;
  // The parameter of that name and type, or -1 (logged once).
  int Parameter(std::string_view name, AnimatorParameterType type, const char* operation) const;
  void WarnOnce(const std::string& key, const std::string& message) const;

  // Scene values.
  AnimatorControllerRef controllerRef_;
  float speed_ = 1;
  bool unscaledTime_ = false;
  bool keepStateOnDisable_ = false;

  // Played state. The controller is loaded on first use, by readers too.
  bool loaded_ = false;
  std::shared_ptr<const AnimatorController> controller_;
  std::vector<Value> values_;
  int state_ = -1;
  double time_ = 0;  // seconds into the state, counting on through loops
  bool freshState_ = false;
  unsigned generation_ = 0;  // bumped whenever the state or controller changes
  std::vector<Binding> bindings_;
  std::vector<float> blendFrom_;
  float blendDuration_ = 0;
  float blendElapsed_ = 0;
  mutable std::set<std::string, std::less<>> warned_;
};

}  // namespace engine
