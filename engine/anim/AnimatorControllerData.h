#pragma once

#include <string>
#include <vector>

#include "engine/anim/AnimationEvent.h"
#include "engine/anim/AnimatorParameterType.h"
#include "engine/scene/FieldRegistry.h"

namespace engine {

// An animation controller as its file says it (assets/animations/<name>.json, or
// inline in a scene): parameters, states with their clips, transitions between
// states, and the clips. AnimatorController checks it and makes it fast to run.
struct AnimatorControllerData {
  // {"name": "isRunning", "type": "Bool", "default": false}; type is Bool, Float, Int
  // or Trigger; the default is optional (false, 0).
  struct Parameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    bool defaultBool = false;
    float defaultFloat = 0;
    int defaultInt = 0;
  };
  // mode: If / IfNot (bools and triggers), Greater / Less (floats and ints),
  // Equals / NotEqual (ints).
  struct Condition {
    std::string parameter;
    std::string mode = "If";
    float threshold = 0;
    static void RegisterFields(FieldTable<Condition>& t);
  };
  // from: a state's name, or "AnyState" for a transition that may fire from every state.
  struct Transition {
    std::string from;
    std::string to;
    std::vector<Condition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;  // in lengths of the state's clip
    float duration = 0;  // seconds over which the new state's curves blend in
    bool canTransitionToSelf = false;
    static void RegisterFields(FieldTable<Transition>& t);
  };
  // {"time": 0.5, "value": [0, 90, 0]}, or "value": 1 for a one-number property.
  struct Keyframe {
    float time = 0;
    std::vector<float> value;
  };
  // path: the animated child, by names from the animator's object ("" is the object).
  // interpolation: Linear, or Constant (hold each key until the next).
  struct Curve {
    std::string path;
    std::string property;
    std::string interpolation = "Linear";
    std::vector<Keyframe> keys;
    static void RegisterFields(FieldTable<Curve>& t);
  };
  struct Clip {
    std::string name;
    float length = 1;
    bool loop = false;
    std::vector<AnimationEvent> events;
    std::vector<Curve> curves;
    static void RegisterFields(FieldTable<Clip>& t);
  };
  // A state plays its clip (none: a still state one second long) at speed × the
  // float parameter named by speedParameter (when given).
  struct State {
    std::string name;
    std::string clip;
    float speed = 1;
    std::string speedParameter;
    static void RegisterFields(FieldTable<State>& t);
  };

  std::vector<Parameter> parameters;
  std::string defaultState;  // empty: the first state
  std::vector<State> states;
  std::vector<Transition> transitions;
  std::vector<Clip> clips;

  static void RegisterFields(FieldTable<AnimatorControllerData>& t);
};

template <>
struct FieldCodec<AnimatorControllerData::Parameter> {
  static void Read(const Json& j, AnimatorControllerData::Parameter& out, ReadContext& c, const std::string& p);
  static Json Write(const AnimatorControllerData::Parameter& v, WriteContext& c);
  static std::string TypeName() { return "animator parameter"; }
};

template <>
struct FieldCodec<AnimatorControllerData::Keyframe> {
  static void Read(const Json& j, AnimatorControllerData::Keyframe& out, ReadContext& c, const std::string& p);
  static Json Write(const AnimatorControllerData::Keyframe& v, WriteContext& c);
  static std::string TypeName() { return "keyframe"; }
};

}  // namespace engine
