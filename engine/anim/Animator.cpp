/*
 * Plays one state of a controller at a time and writes its clip's curves to the objects they name.
 * The controller is loaded on first need through Ready; entering a state binds its curves, and
 * each Advance moves the time on, applies the curves, fires the events it crossed and then tries
 * the transitions. Curve setters and events can lead back into this animator, so generation_ rises
 * with each reset or state entry, and a running step compares it to learn that its state is gone.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationEventRegistry.h"
#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// More loops than this in one step (a tiny looping clip after a long hitch) are skipped.
constexpr long kMaximumLoopsPerStep = 100;

// Whether a looping state crossed exitTime + n (n = 0, 1, ...) in (from, to], in
// lengths of its clip; one that does not loop has reached it once past it.
bool ExitTimeReached(const AnimatorController::State& state, float exitTime, double from, double to, bool includeFrom) {
  const double a = from / state.length, b = to / state.length;
  if (b < exitTime) return false;
  // Stays true on later steps too, so a transition whose conditions come true after the end of the
  // clip can still be taken.
  if (!state.loop) return true;
  // The first crossing at or after a: with exitTime 0.75 and a = 1.9, ceil(1.15) = 2 gives 2.75,
  // which b = 2.8 has reached and b = 2.7 has not.
  double crossing = exitTime + std::max(0.0, std::ceil(a - exitTime));
  // A crossing exactly at the start belongs to the step that ended there, unless the state was
  // just entered and no step has covered it.
  if (crossing <= a && !(includeFrom && crossing == a)) crossing += 1;
  return crossing <= b;
}

}  // namespace

// ---- the controller -------------------------------------------------------------

bool Animator::Ready() const {
  // Const getters may be the first to need the controller, hence the cast.
  if (!loaded_) const_cast<Animator*>(this)->Load();
  return controller_ != nullptr;
}

void Animator::Load() {
  // Set whatever the outcome, so a controller that cannot be resolved is not looked up again on
  // every call.
  loaded_ = true;
  controller_ = controllerRef_.empty() ? nullptr : engine().System<AnimationLibrary>().Resolve(controllerRef_);
  ResetState();
}

const AnimatorController* Animator::controller() const { return Ready() ? controller_.get() : nullptr; }

void Animator::SetRuntimeAnimatorController(const AnimatorControllerRef& controller) {
  // Assigning the same controller again keeps the current state and parameters instead of
  // restarting.
  if (loaded_ && controller == controllerRef_) return;
  controllerRef_ = controller;
  Load();
}

// Enters the default state without writing its pose; the curves are first applied by the next
// Advance.
void Animator::ResetState() {
  ++generation_;
  values_.clear();
  bindings_.clear();
  blendDuration_ = 0;
  state_ = -1;
  if (!controller_) return;
  // values_ runs parallel to the controller's parameters, so one index serves both lists.
  for (const auto& p : controller_->parameters()) values_.push_back({p.defaultBool, p.defaultFloat, p.defaultInt});
  EnterState(controller_->defaultState(), 0, 0);
}

// ---- parameters -------------------------------------------------------------------

void Animator::WarnOnce(const std::string& key, const std::string& message) const {
  // insert fails for a key already present, so a bad call repeated every frame is logged once.
  if (!warned_.insert(key).second) return;
  Log::Warning("Animator on '" + gameObject().Path() + "': " + message);
}

// Returns an index valid for both parameters() and values_, or -1 after a warning. Types must
// match exactly: an Int parameter cannot be read through GetFloat.
int Animator::Parameter(std::string_view name, AnimatorParameterType type, const char* operation) const {
  if (!Ready()) {
    WarnOnce("controller",
             std::string(operation) + " \"" + std::string(name) + "\" with " + controllerRef_.Describe() + " to play");
    return -1;
  }
  const int index = controller_->FindParameter(name);
  if (index < 0) {
    WarnOnce("parameter:" + std::string(name),
             std::string(operation) + ": the controller has no parameter \"" + std::string(name) + "\"");
    return -1;
  }
  const AnimatorParameterType actual = controller_->parameters()[static_cast<size_t>(index)].type;
  if (actual != type) {
    WarnOnce("type:" + std::string(name), std::string(operation) + ": \"" + std::string(name) + "\" is a " +
                                              AnimatorParameterTypeName(actual) + " parameter, not a " +
                                              AnimatorParameterTypeName(type) + " one");
    return -1;
  }
  return index;
}

void Animator::SetBool(std::string_view name, bool value) {
  if (int p = Parameter(name, AnimatorParameterType::Bool, "SetBool"); p >= 0)
    values_[static_cast<size_t>(p)].b = value;
}
bool Animator::GetBool(std::string_view name) const {
  const int p = Parameter(name, AnimatorParameterType::Bool, "GetBool");
  return p >= 0 && values_[static_cast<size_t>(p)].b;
}
void Animator::SetFloat(std::string_view name, float value) {
  if (int p = Parameter(name, AnimatorParameterType::Float, "SetFloat"); p >= 0) {
    values_[static_cast<size_t>(p)].f = value;
  }
}
float Animator::GetFloat(std::string_view name) const {
  const int p = Parameter(name, AnimatorParameterType::Float, "GetFloat");
  return p >= 0 ? values_[static_cast<size_t>(p)].f : 0.0f;
}
void Animator::SetInteger(std::string_view name, int value) {
  if (int p = Parameter(name, AnimatorParameterType::Int, "SetInteger"); p >= 0) {
    values_[static_cast<size_t>(p)].i = value;
  }
}
int Animator::GetInteger(std::string_view name) const {
  const int p = Parameter(name, AnimatorParameterType::Int, "GetInteger");
  return p >= 0 ? values_[static_cast<size_t>(p)].i : 0;
}
// A trigger shares the bool slot and stays set until a transition uses it, ResetTrigger clears it
// or the animator is reset.
void Animator::SetTrigger(std::string_view name) {
  if (int p = Parameter(name, AnimatorParameterType::Trigger, "SetTrigger"); p >= 0) {
    values_[static_cast<size_t>(p)].b = true;
  }
}
void Animator::ResetTrigger(std::string_view name) {
  if (int p = Parameter(name, AnimatorParameterType::Trigger, "ResetTrigger"); p >= 0) {
    values_[static_cast<size_t>(p)].b = false;
  }
}
bool Animator::HasParameter(std::string_view name) const { return Ready() && controller_->FindParameter(name) >= 0; }

// ---- states ------------------------------------------------------------------------

void Animator::Play(std::string_view state) {
  if (!Ready())
    return WarnOnce("controller", "Play \"" + std::string(state) + "\" with " + controllerRef_.Describe() + " to play");
  const int index = controller_->FindState(state);
  if (index < 0) return WarnOnce("state:" + std::string(state), "Play: no state \"" + std::string(state) + "\"");
  // Asking for the state already playing does nothing, so callers may repeat this each frame
  // without restarting the clip.
  if (index != state_) EnterState(index, 0, 0);
}

// Unlike the overload without a time, this re-enters the state even when it is already playing.
void Animator::Play(std::string_view state, float normalizedTime) {
  if (!Ready())
    return WarnOnce("controller", "Play \"" + std::string(state) + "\" with " + controllerRef_.Describe() + " to play");
  const int index = controller_->FindState(state);
  if (index < 0) return WarnOnce("state:" + std::string(state), "Play: no state \"" + std::string(state) + "\"");
  // Negative, infinite and NaN times all start at 0; 1.5 in a state 2 seconds long starts at 3
  // seconds.
  const float at = std::isfinite(normalizedTime) ? std::max(0.0f, normalizedTime) : 0.0f;
  EnterState(index, at * controller_->states()[static_cast<size_t>(index)].length, 0);
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo() const {
  if (!Ready() || state_ < 0) return {};
  const auto& state = controller_->states()[static_cast<size_t>(state_)];
  // The normalized time is not wrapped: 2.25 in a looping state means a quarter into the third
  // pass. A state without a clip reports length 0.
  return {state.name, static_cast<float>(time_ / state.length), state.clip >= 0 ? state.length : 0.0f, state.loop};
}

void Animator::EnterState(int state, double time, float blendDuration) {
  ++generation_;
  state_ = state;
  time_ = time;
  // Lets the first step include its own starting point, so an event at time 0 fires.
  freshState_ = true;
  // Must come before the blend capture, which stores values in the order of bindings_.
  Bind();
  blendDuration_ = 0;
  if (blendDuration > 0 && !bindings_.empty()) {
    // The new curves start from the pose the old state left.
    const auto& clip = *controller_->ClipOf(controller_->states()[static_cast<size_t>(state_)]);
    blendFrom_.clear();
    for (const Binding& b : bindings_) {
      const auto& curve = clip.curves[static_cast<size_t>(b.curve)];
      const size_t at = blendFrom_.size();
      // Values are packed back to back: a binding of 3 floats followed by one of 1 start at
      // offsets 0 and 3. The pointer is taken after the resize, which may move the storage.
      blendFrom_.resize(at + static_cast<size_t>(curve.arity));
      b.target.get(blendFrom_.data() + at);
    }
    blendDuration_ = blendDuration;
    blendElapsed_ = 0;
  }
}

// Targets are looked up at state entry, so a child added later is animated only after the next
// entry. A curve without a target is skipped and the others still play.
void Animator::Bind() {
  bindings_.clear();
  const auto* clip = controller_->ClipOf(controller_->states()[static_cast<size_t>(state_)]);
  if (!clip) return;
  for (size_t i = 0; i < clip->curves.size(); ++i) {
    const auto& curve = clip->curves[i];
    GameObject* target = curve.path.empty() ? &gameObject() : gameObject().Find(curve.path);
    if (!target) {
      WarnOnce("path:" + curve.path,
               "clip \"" + clip->name + "\" animates \"" + curve.path + "\", which is not a child of this object");
      continue;
    }
    AnimatedBinding binding = curve.property->bind(*target, curve.argument);
    if (!binding) {
      WarnOnce("property:" + curve.path + ":" + curve.property->name,
               "clip \"" + clip->name + "\" animates \"" + curve.property->name +
                   (curve.argument.empty() ? "" : "." + curve.argument) + "\", which '" + target->Path() +
                   "' does not have");
      continue;
    }
    // The curve's index is stored because skipped curves shift the positions: if curve 0 has no
    // target, the first binding belongs to curve 1.
    bindings_.push_back({std::move(binding), static_cast<int>(i)});
  }
}

void Animator::ApplyCurves() {
  if (bindings_.empty()) return;
  const auto& state = controller_->states()[static_cast<size_t>(state_)];
  const auto& clip = *controller_->ClipOf(state);
  // In a clip of 2 seconds, time 2.5 samples 0.5 when looping and holds at 2 otherwise.
  const float at = static_cast<float>(clip.loop ? std::fmod(time_, static_cast<double>(clip.length))
                                                : std::min(time_, static_cast<double>(clip.length)));
  // With 0.1 of 0.4 seconds elapsed the weight is 0.25, so a value going from 10 to 20 is written
  // as 12.5. Stepped curves ignore the weight and switch at once.
  const float weight = blendDuration_ > 0 ? std::clamp(blendElapsed_ / blendDuration_, 0.0f, 1.0f) : 1.0f;
  const unsigned generation = generation_;
  float values[16];
  size_t from = 0;
  for (size_t i = 0; i < bindings_.size(); ++i) {
    const auto& curve = clip.curves[static_cast<size_t>(bindings_[i].curve)];
    const auto arity = static_cast<size_t>(std::min(curve.arity, 16));
    curve.Evaluate(at, values);
    if (weight < 1 && !curve.stepped) {
      for (size_t k = 0; k < arity; ++k) values[k] = blendFrom_[from + k] + (values[k] - blendFrom_[from + k]) * weight;
    }
    // Advances for stepped curves as well, since EnterState stored their values too; otherwise
    // later curves would blend from the wrong floats.
    from += static_cast<size_t>(curve.arity);
    bindings_[i].target.set(values);
    // A curve that switched this animator's object off has reset it.
    if (generation != generation_) return;
  }
  if (weight >= 1) blendDuration_ = 0;
}

// ---- the frame ------------------------------------------------------------------------

void Animator::Advance(float seconds) {
  if (!Ready() || state_ < 0) return;
  const std::shared_ptr<const AnimatorController> keep = controller_;  // events may swap it
  const auto& state = controller_->states()[static_cast<size_t>(state_)];
  const float multiplier = state.speedParameter >= 0 ? values_[static_cast<size_t>(state.speedParameter)].f : 1.0f;
  double step = static_cast<double>(seconds) * speed_ * state.speed * multiplier;
  // Written as a negation so that NaN is caught as well. A zero or negative speed holds the time
  // still, and the curves are still applied.
  if (!(step > 0) || !std::isfinite(step)) step = 0;
  const double from = time_, to = time_ + step;
  const bool includeFrom = freshState_;
  // Cleared before curves and events run, so that a state they enter keeps its own fresh mark for
  // the next step.
  freshState_ = false;
  time_ = to;
  if (blendDuration_ > 0) blendElapsed_ += static_cast<float>(step);

  const unsigned generation = generation_;
  ApplyCurves();
  // from and to describe the state that was just left, so they must not be used for events or
  // transitions of another one.
  if (generation != generation_) return;
  if (!FireEvents(from, to, includeFrom)) return;
  EvaluateTransitions(from, to, includeFrom);
}

// Returns false when the caller must not go on, because an event changed, disabled or destroyed
// this animator.
bool Animator::FireEvents(double from, double to, bool includeFrom) {
  const auto& state = controller_->states()[static_cast<size_t>(state_)];
  const auto* clip = controller_->ClipOf(state);
  if (!clip || clip->events.empty()) return true;
  const double length = clip->length;
  long first = 0, last = 0;
  if (clip->loop) {
    // Each pass that the step touches is visited: from 1.9 to 4.1 with length 2 covers loops 0 to
    // 2, and an event at 0.5 fires once, at 2.5.
    first = static_cast<long>(std::floor(from / length));
    last = static_cast<long>(std::floor(to / length));
    first = std::max(first, last - kMaximumLoopsPerStep);
  }
  // Tested before any member is read after a call, since the operation may have destroyed this
  // object.
  const Handle<Animator> self(this);
  const unsigned generation = generation_;
  for (long loop = first; loop <= last; ++loop) {
    for (const AnimationEvent& event : clip->events) {
      const double at = static_cast<double>(loop) * length + event.time;
      // The range excludes its start and includes its end, so an event exactly between two steps
      // fires in the earlier one only.
      if (!(at > from || (includeFrom && at >= from)) || at > to) continue;
      if (AnimationEventRegistry::Instance().Invoke(gameObject(), event) == 0) {
        WarnOnce("event:" + event.function, "clip \"" + clip->name + "\" calls \"" + event.function +
                                                "\", which no component of this object offers");
      }
      // The operation may have stopped, switched, swapped or destroyed this animator.
      if (!self || generation != generation_ || !isActiveAndEnabled()) return false;
    }
  }
  return true;
}

// All conditions must hold, so a transition without conditions passes.
bool Animator::ConditionsHold(const AnimatorController::Transition& transition) const {
  using Mode = AnimatorController::ConditionMode;
  for (const auto& c : transition.conditions) {
    const Value& v = values_[static_cast<size_t>(c.parameter)];
    const auto type = controller_->parameters()[static_cast<size_t>(c.parameter)].type;
    const float number = type == AnimatorParameterType::Int ? static_cast<float>(v.i) : v.f;
    bool holds = false;
    switch (c.mode) {
      case Mode::If: holds = v.b; break;
      case Mode::IfNot: holds = !v.b; break;
      case Mode::Greater: holds = number > c.threshold; break;
      case Mode::Less: holds = number < c.threshold; break;
      case Mode::Equals: holds = number == c.threshold; break;
      case Mode::NotEqual: holds = number != c.threshold; break;
    }
    if (!holds) return false;
  }
  return true;
}

void Animator::EvaluateTransitions(double from, double to, bool includeFrom) {
  const auto& state = controller_->states()[static_cast<size_t>(state_)];
  auto tryAll = [&](const std::vector<int>& candidates, bool fromAnyState) {
    for (int index : candidates) {
      const auto& t = controller_->transitions()[static_cast<size_t>(index)];
      // Without this, an any-state transition whose conditions stay true would restart its target
      // state on every step.
      if (fromAnyState && t.to == state_ && !t.canTransitionToSelf) continue;
      if (t.hasExitTime && !ExitTimeReached(state, t.exitTime, from, to, includeFrom)) continue;
      if (!ConditionsHold(t)) continue;
      // Triggers are used up only once the transition is certain; one that waits on another
      // condition stays set.
      for (const auto& c : t.conditions) {
        if (controller_->parameters()[static_cast<size_t>(c.parameter)].type == AnimatorParameterType::Trigger) {
          values_[static_cast<size_t>(c.parameter)].b = false;
        }
      }
      EnterState(t.to, 0, t.duration);
      // Shows the new state in this same frame. While blending, the weight is still 0, so blended
      // curves start from the captured pose.
      ApplyCurves();
      return true;
    }
    return false;
  };
  // Any-state transitions go first, and at most one transition is taken per step.
  if (!tryAll(controller_->anyStateTransitions(), true)) tryAll(state.transitions, false);
}

// ---- lifecycle --------------------------------------------------------------------------

void Animator::Awake() { Ready(); }

void Animator::OnEnable() { engine().System<AnimationSystem>().Add(*this); }

void Animator::OnDisable() {
  engine().System<AnimationSystem>().Remove(*this);
  // The reset raises generation_, which ends a step in progress. With the state kept, FireEvents
  // notices the disabling through isActiveAndEnabled instead.
  if (!keepStateOnDisable_ && loaded_) ResetState();
}

void Animator::RegisterFields(FieldTable<Animator>& t) {
  t.Field("controller", &Animator::controllerRef_);
  t.Field("speed", &Animator::speed_);
  t.Field("unscaledTime", &Animator::unscaledTime_);
  t.Field("keepStateOnDisable", &Animator::keepStateOnDisable_);
}

}  // namespace engine

ENGINE_REGISTER_COMPONENT(engine::Animator)
