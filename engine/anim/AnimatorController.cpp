/*
 * Turns a controller as its file gives it into the checked, index-based form that animators play,
 * and samples that form's curves. FromJson reads the JSON into an AnimatorControllerData and hands
 * it to Build, which works through parameters, clips, states and transitions in that order,
 * because each part looks up names in the tables filled before it. A problem goes to the error
 * sink with a JSON pointer and the work goes on, so one run can report many; a single one is
 * enough to make the result null. Evaluate relies on what Build enforced: key times in order and
 * exactly `arity` numbers per key.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimatedPropertyRegistry.h"
#include "engine/anim/AnimationEventRegistry.h"

namespace engine {
namespace {

// At("states", 2, "clip") gives "/states/2/clip". Build joins two results for nested parts, as in
// "/clips/0" + "/curves/1".
std::string At(const std::string& list, size_t index, const char* field = nullptr) {
  std::string pointer = "/" + list + "/" + std::to_string(index);
  if (field) pointer += std::string("/") + field;
  return pointer;
}

// Collects a reading's errors for a controller that is read on its own (a file).
class ControllerReadContext : public ReadContext {
 public:
  // The sink is held by reference and must outlive the context; FromJson keeps both for the length
  // of one call.
  explicit ControllerReadContext(const AnimatorController::ErrorSink& sink) : sink_(sink) {}
  bool failed() const { return failed_; }

  void Error(const std::string& pointer, const std::string& message) override {
    failed_ = true;
    sink_(pointer, message);
  }
  // The callback is dropped without being called; the error alone makes the reading fail.
  void ResolveObject(const Json&, const std::string& pointer, std::function<void(GameObject*)>) override {
    Error(pointer, "an animation controller cannot refer to scene objects");
  }
  void ResolveComponent(const Json&, const std::string& pointer, std::function<bool(Component*)>,
                        std::function<void(Component*)>) override {
    Error(pointer, "an animation controller cannot refer to components");
  }
  void CheckTemplate(const std::string&, const std::string&) override {}

 private:
  const AnimatorController::ErrorSink& sink_;
  bool failed_ = false;
};

// The match is exact, including case. On an unknown name `mode` keeps its old value, so the result
// has to be tested before `mode` is used.
bool ParseMode(const std::string& text, AnimatorController::ConditionMode& mode) {
  using Mode = AnimatorController::ConditionMode;
  static const std::pair<const char*, Mode> kModes[] = {{"If", Mode::If},           {"IfNot", Mode::IfNot},
                                                        {"Greater", Mode::Greater}, {"Less", Mode::Less},
                                                        {"Equals", Mode::Equals},   {"NotEqual", Mode::NotEqual}};
  for (const auto& [name, value] : kModes) {
    if (text == name) {
      mode = value;
      return true;
    }
  }
  return false;
}

// Floats get no equality test, and a trigger can be tested for being set but not for being unset.
// ModesFor words the same rules for error messages, so the two must change together.
bool ModeFits(AnimatorParameterType type, AnimatorController::ConditionMode mode) {
  using Mode = AnimatorController::ConditionMode;
  switch (type) {
    case AnimatorParameterType::Bool: return mode == Mode::If || mode == Mode::IfNot;
    case AnimatorParameterType::Trigger: return mode == Mode::If;
    case AnimatorParameterType::Float: return mode == Mode::Greater || mode == Mode::Less;
    case AnimatorParameterType::Int: return mode != Mode::If && mode != Mode::IfNot;
  }
  return false;
}

const char* ModesFor(AnimatorParameterType type) {
  switch (type) {
    case AnimatorParameterType::Bool: return "If or IfNot";
    case AnimatorParameterType::Trigger: return "If";
    case AnimatorParameterType::Float: return "Greater or Less";
    case AnimatorParameterType::Int: return "Greater, Less, Equals or NotEqual";
  }
  return "";
}

}  // namespace

// `out` needs room for `arity` floats. A curve without keys leaves it untouched.
void AnimatorController::Curve::Evaluate(float time, float* out) const {
  const size_t count = times.size();
  const auto n = static_cast<size_t>(arity);
  if (count == 0) return;
  auto copy = [&](size_t key) { std::copy_n(values.begin() + static_cast<long>(key * n), n, out); };
  // Handling both ends here keeps the search below inside the keys: past these two lines `next`
  // lies between 1 and count - 1, so `next - 1` cannot wrap around.
  if (count == 1 || time <= times.front()) return copy(0);
  if (time >= times.back()) return copy(count - 1);
  // The first key after `time`; the one before it starts the segment.
  const size_t next = static_cast<size_t>(std::upper_bound(times.begin(), times.end(), time) - times.begin());
  // Where keys share a time, this is the last of them, so such a pair makes a jump: with times 0,
  // 1, 1, 2 and time 1, `next` is 3 and `key` is 2.
  const size_t key = next - 1;
  if (stepped) return copy(key);
  const float span = times[next] - times[key];
  // With keys at 1 s and 3 s and time 1.5, t is 0.25; values 10 and 20 then give 12.5.
  const float t = span > 0 ? (time - times[key]) / span : 1.0f;
  for (size_t i = 0; i < n; ++i) {
    const float a = values[key * n + i], b = values[next * n + i];
    out[i] = a + (b - a) * t;
  }
}

std::shared_ptr<const AnimatorController> AnimatorController::FromJson(const Json& json, std::string name,
                                                                       const ErrorSink& error) {
  ControllerReadContext context(error);
  AnimatorControllerData data;
  FieldCodec<AnimatorControllerData>::Read(json, data, context, "");
  // Data that was read with errors may be half filled, so Build is skipped; its own complaints
  // show up once the JSON reads without errors.
  if (context.failed()) return nullptr;
  return Build(data, std::move(name), error);
}

std::shared_ptr<const AnimatorController> AnimatorController::Build(const AnimatorControllerData& data,
                                                                    std::string name, const ErrorSink& error) {
  auto controller = std::make_shared<AnimatorController>();
  AnimatorController& c = *controller;
  c.name_ = std::move(name);
  bool ok = true;
  // Records the failure without leaving Build, so each block below must leave the tables usable
  // for the blocks after it.
  auto fail = [&](const std::string& pointer, const std::string& message) {
    ok = false;
    error(pointer, message);
  };

  for (size_t i = 0; i < data.parameters.size(); ++i) {
    const auto& p = data.parameters[i];
    if (p.name.empty()) {
      fail(At("parameters", i, "name"), "a parameter needs a name");
    } else if (!c.parameterIndex_.emplace(p.name, static_cast<int>(i)).second) {
      fail(At("parameters", i, "name"), "a second parameter named \"" + p.name + "\"");
    }
    // Added even when its name was refused: parameterIndex_ stores positions in the file's list,
    // and skipping one would shift those that follow. Clips and states are added in the same way.
    c.parameters_.push_back(p);
  }

  // Needed during the build alone; afterwards a state refers to its clip by index.
  std::map<std::string, int, std::less<>> clipIndex;
  const auto& properties = AnimatedPropertyRegistry::Instance();
  for (size_t i = 0; i < data.clips.size(); ++i) {
    const auto& d = data.clips[i];
    Clip clip{d.name, d.length, d.loop, d.events, {}};
    if (d.name.empty()) fail(At("clips", i, "name"), "a clip needs a name");
    if (!d.name.empty() && !clipIndex.emplace(d.name, static_cast<int>(i)).second) {
      fail(At("clips", i, "name"), "a second clip named \"" + d.name + "\"");
    }
    // Written as !(x > 0) so that NaN is refused as well. The speed, exit time and duration checks
    // below use the same form.
    if (!(d.length > 0)) fail(At("clips", i, "length"), "a clip's length must be more than 0 seconds");
    for (size_t e = 0; e < d.events.size(); ++e) {
      const AnimationEvent& event = d.events[e];
      const std::string at = At("clips", i) + At("events", e);
      // An event at exactly the clip's length is allowed. The upper limit is tested only when the
      // length is valid, so a bad length is not reported again for its events.
      if (event.time < 0 || (d.length > 0 && event.time > d.length)) {
        fail(at + "/time", "the event's time lies outside the clip (0 to " + std::to_string(d.length) + " s)");
      }
      if (event.function.empty()) {
        fail(at + "/function", "an event needs the name of the operation it calls");
      } else if (!AnimationEventRegistry::Instance().Has(event.function)) {
        fail(at + "/function", "no component declares an event operation \"" + event.function + "\"");
      }
    }
    // Stable, so events at the same time keep their file order. It sorts the clip's copy, while
    // the error pointers above use positions in the file's own list.
    std::stable_sort(clip.events.begin(), clip.events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    for (size_t k = 0; k < d.curves.size(); ++k) {
      const auto& dc = d.curves[k];
      const std::string at = At("clips", i) + At("curves", k);
      Curve curve;
      curve.path = dc.path;
      // Find also fills in the curve's argument. The curve keeps a plain pointer to the property,
      // which therefore has to outlive the controller.
      curve.property = properties.Find(dc.property, &curve.argument);
      if (!curve.property) {
        std::string known;
        for (const auto& n : properties.Names()) known += (known.empty() ? "" : ", ") + n;
        fail(at + "/property", "no animated property \"" + dc.property + "\" (there are " + known + ")");
        // Without a property the arity is unknown, so the keys cannot be checked.
        continue;
      }
      curve.arity = curve.property->arity;
      if (dc.interpolation == "Constant") {
        curve.stepped = true;
      } else if (dc.interpolation != "Linear") {
        fail(at + "/interpolation", "expected \"Linear\" or \"Constant\", found \"" + dc.interpolation + "\"");
      }
      // A stepped property holds its keys even when the file says "Linear".
      curve.stepped = curve.stepped || curve.property->stepped;
      if (dc.keys.empty()) fail(at + "/keys", "a curve needs at least one key");
      for (size_t key = 0; key < dc.keys.size(); ++key) {
        const auto& keyframe = dc.keys[key];
        const std::string keyAt = at + At("keys", key);
        if (static_cast<int>(keyframe.value.size()) != curve.arity) {
          fail(keyAt + "/value", "\"" + dc.property + "\" takes " + std::to_string(curve.arity) +
                                     (curve.arity == 1 ? " number" : " numbers") + ", the key has " +
                                     std::to_string(keyframe.value.size()));
          // Skipping the key keeps `values` at exactly `arity` numbers per entry of `times`, the
          // stride by which Evaluate finds a key.
          continue;
        }
        if (keyframe.time < 0) fail(keyAt + "/time", "a key's time must not be negative");
        // Compared with the previous key in the file, even if that one was skipped above. Equal
        // times pass.
        if (key > 0 && keyframe.time < dc.keys[key - 1].time) {
          fail(keyAt + "/time", "keys must come in the order of their times");
        }
        curve.times.push_back(keyframe.time);
        curve.values.insert(curve.values.end(), keyframe.value.begin(), keyframe.value.end());
      }
      clip.curves.push_back(std::move(curve));
    }
    c.clips_.push_back(std::move(clip));
  }

  if (data.states.empty()) fail("/states", "a controller needs at least one state");
  for (size_t i = 0; i < data.states.size(); ++i) {
    const auto& d = data.states[i];
    State state;
    state.name = d.name;
    state.speed = d.speed;
    if (d.name.empty()) {
      fail(At("states", i, "name"), "a state needs a name");
    } else if (d.name == kAnyState) {
      fail(At("states", i, "name"), "\"AnyState\" is the name transitions use for every state");
    } else if (!c.stateIndex_.emplace(d.name, static_cast<int>(i)).second) {
      fail(At("states", i, "name"), "a second state named \"" + d.name + "\"");
    }
    if (!d.clip.empty()) {
      auto clip = clipIndex.find(d.clip);
      if (clip == clipIndex.end()) {
        fail(At("states", i, "clip"), "no clip named \"" + d.clip + "\"");
      } else {
        state.clip = clip->second;
        // Keeps a cycle above zero: a clip of 0.00001 s passes the check above, but its state gets
        // 0.0001 s. The clip's own length stays as it is.
        state.length = std::max(c.clips_[static_cast<size_t>(clip->second)].length, 1e-4f);
        state.loop = c.clips_[static_cast<size_t>(clip->second)].loop;
      }
    }
    if (!(d.speed >= 0)) fail(At("states", i, "speed"), "a state's speed must not be negative");
    if (!d.speedParameter.empty()) {
      // Parameters are indexed by now, so a plain lookup by name does; the type is checked here
      // because a speed factor must be a Float.
      const int p = c.FindParameter(d.speedParameter);
      if (p < 0 || c.parameters_[static_cast<size_t>(p)].type != AnimatorParameterType::Float) {
        fail(At("states", i, "speedParameter"), "no Float parameter named \"" + d.speedParameter + "\"");
      } else {
        state.speedParameter = p;
      }
    }
    c.states_.push_back(std::move(state));
  }
  // With no name given, defaultState_ keeps its initial 0, the first state.
  if (!data.defaultState.empty()) {
    c.defaultState_ = c.FindState(data.defaultState);
    if (c.defaultState_ < 0) {
      fail("/defaultState", "no state named \"" + data.defaultState + "\"");
      c.defaultState_ = 0;
    }
  }

  for (size_t i = 0; i < data.transitions.size(); ++i) {
    const auto& d = data.transitions[i];
    Transition t;
    t.hasExitTime = d.hasExitTime;
    t.exitTime = d.exitTime;
    t.duration = d.duration;
    t.canTransitionToSelf = d.canTransitionToSelf;
    // For "AnyState" t.from stays -1, which is also what a failed lookup gives; the filing below
    // therefore looks at d.from too.
    if (d.from != kAnyState) {
      t.from = c.FindState(d.from);
      if (t.from < 0) fail(At("transitions", i, "from"), "no state named \"" + d.from + "\" (or \"AnyState\")");
    }
    t.to = c.FindState(d.to);
    if (t.to < 0) fail(At("transitions", i, "to"), "no state named \"" + d.to + "\"");
    // With neither, nothing would say when the transition may fire.
    if (d.conditions.empty() && !d.hasExitTime) {
      fail(At("transitions", i), "a transition needs conditions or an exit time");
    }
    if (!(d.exitTime >= 0)) fail(At("transitions", i, "exitTime"), "the exit time must not be negative");
    if (!(d.duration >= 0)) fail(At("transitions", i, "duration"), "the duration must not be negative");
    for (size_t k = 0; k < d.conditions.size(); ++k) {
      const auto& dc = d.conditions[k];
      const std::string at = At("transitions", i) + At("conditions", k);
      Condition condition;
      condition.threshold = dc.threshold;
      condition.parameter = c.FindParameter(dc.parameter);
      if (condition.parameter < 0) {
        fail(at + "/parameter", "no parameter named \"" + dc.parameter + "\"");
        continue;
      }
      const AnimatorParameterType type = c.parameters_[static_cast<size_t>(condition.parameter)].type;
      // ParseMode has to come first, since it sets the mode that ModeFits tests. Unknown and
      // unsuitable modes share one message: "Equals" on a Float parameter is answered with
      // "Greater or Less".
      if (!ParseMode(dc.mode, condition.mode) || !ModeFits(type, condition.mode)) {
        fail(at + "/mode", "\"" + dc.parameter + "\" is tested with " + ModesFor(type) + ", not \"" + dc.mode + "\"");
        continue;
      }
      t.conditions.push_back(condition);
    }
    // Taken before the push below, so it is the position this transition will get. Indices are
    // handed out in file order, which keeps both kinds of list in that order.
    const int index = static_cast<int>(c.transitions_.size());
    if (t.from < 0 && d.from == kAnyState) {
      c.anyStateTransitions_.push_back(index);
    } else if (t.from >= 0) {
      c.states_[static_cast<size_t>(t.from)].transitions.push_back(index);
    }
    c.transitions_.push_back(std::move(t));
  }

  // The partly built controller is freed here, so callers get either a fully checked one or null.
  if (!ok) return nullptr;
  return controller;
}

// The map's transparent comparison lets a string_view be looked up without making a std::string.
// An empty name gives -1, as Build does not index one.
int AnimatorController::FindParameter(std::string_view name) const {
  auto it = parameterIndex_.find(name);
  return it == parameterIndex_.end() ? -1 : it->second;
}

// "AnyState" gives -1 too, because Build keeps it out of the index; a transition cannot have it as
// its target.
int AnimatorController::FindState(std::string_view name) const {
  auto it = stateIndex_.find(name);
  return it == stateIndex_.end() ? -1 : it->second;
}

}  // namespace engine
