#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatedProperty.h"
#include "engine/anim/AnimationEvent.h"
#include "engine/anim/AnimatorControllerData.h"
#include "engine/anim/AnimatorParameterType.h"
#include "engine/scene/FieldRegistry.h"

namespace engine {

// A checked animation controller, shared by every animator that plays it: names are
// resolved to indices, events sorted by time, curves tied to their properties.
class AnimatorController {
 public:
  // The name transitions use for "from every state".
  static constexpr std::string_view kAnyState = "AnyState";

  enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

  // A parameter is kept as its file gives it.
  using Parameter = AnimatorControllerData::Parameter;
  struct Condition {
    int parameter = 0;
    ConditionMode mode = ConditionMode::If;
    float threshold = 0;
  };
  struct Transition {
    int from = -1;  // -1: from every state
    int to = 0;
    std::vector<Condition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;
    float duration = 0;
    bool canTransitionToSelf = false;
  };
  struct Curve {
    std::string path;
    const AnimatedProperty* property = nullptr;
    std::string argument;
    bool stepped = false;
    int arity = 1;
    std::vector<float> times;
    std::vector<float> values;  // arity numbers per key

    // The curve's values at a time of its clip (held before the first key and after the last).
    void Evaluate(float time, float* out) const;
  };
  struct Clip {
    std::string name;
    float length = 1;
    bool loop = false;
    std::vector<AnimationEvent> events;  // by time
    std::vector<Curve> curves;
  };
  struct State {
    std::string name;
    int clip = -1;  // -1: no clip
    float speed = 1;
    int speedParameter = -1;
    std::vector<int> transitions;  // indices into transitions(), in file order
    // Seconds of one cycle: the clip's length, 1 without a clip.
    float length = 1;
    bool loop = false;
  };

  // Reports a problem at a JSON pointer inside the controller.
  using ErrorSink = std::function<void(const std::string& pointer, const std::string& message)>;

  // Checks a controller; null when it has errors (every one is reported).
  static std::shared_ptr<const AnimatorController> Build(const AnimatorControllerData& data, std::string name,
                                                         const ErrorSink& error);
  // Reads and checks a controller file's JSON.
  static std::shared_ptr<const AnimatorController> FromJson(const Json& json, std::string name, const ErrorSink& error);

  // The file's name under animations/, empty for a controller written inline in a scene.
  const std::string& name() const { return name_; }
  const std::vector<Parameter>& parameters() const { return parameters_; }
  const std::vector<State>& states() const { return states_; }
  const std::vector<Clip>& clips() const { return clips_; }
  const std::vector<Transition>& transitions() const { return transitions_; }
  const std::vector<int>& anyStateTransitions() const { return anyStateTransitions_; }
  int defaultState() const { return defaultState_; }

  // -1 when there is none of that name.
  int FindParameter(std::string_view name) const;
  int FindState(std::string_view name) const;
  const Clip* ClipOf(const State& state) const {
    return state.clip >= 0 ? &clips_[static_cast<size_t>(state.clip)] : nullptr;
  }

 private:
  std::string name_;
  std::vector<Parameter> parameters_;
  std::vector<State> states_;
  std::vector<Clip> clips_;
  std::vector<Transition> transitions_;
  std::vector<int> anyStateTransitions_;
  int defaultState_ = 0;
  std::map<std::string, int, std::less<>> parameterIndex_;
  std::map<std::string, int, std::less<>> stateIndex_;
};

}  // namespace engine
