/*
 * Maps controller data to and from JSON. Most of the structs just list their members under the
 * keys used in the file, while parameters and keyframes have hand-written codecs, because the
 * shape of their JSON depends on their content. The readers report problems to the ReadContext
 * with a pointer to the place and carry on where they can. Whether names refer to something and
 * values fit together is left to AnimatorController::Build.
 */
#include "engine/anim/AnimatorControllerData.h"

namespace engine {

// The mode stays text here; Build turns it into a ConditionMode once it knows the parameter's
// type.
void AnimatorControllerData::Condition::RegisterFields(FieldTable<Condition>& t) {
  t.Field("parameter", &Condition::parameter);
  t.Field("mode", &Condition::mode);
  t.Field("threshold", &Condition::threshold);
}

// `from` and `to` are state names at this stage, and Build resolves them to indices. The quoted
// keys are the file format, so renaming one breaks existing controllers.
void AnimatorControllerData::Transition::RegisterFields(FieldTable<Transition>& t) {
  t.Field("from", &Transition::from);
  t.Field("to", &Transition::to);
  t.Field("conditions", &Transition::conditions);
  t.Field("hasExitTime", &Transition::hasExitTime);
  t.Field("exitTime", &Transition::exitTime);
  t.Field("duration", &Transition::duration);
  t.Field("canTransitionToSelf", &Transition::canTransitionToSelf);
}

// `property` and `interpolation` are plain text here, so a misspelled one gets through reading and
// is reported by Build.
void AnimatorControllerData::Curve::RegisterFields(FieldTable<Curve>& t) {
  t.Field("path", &Curve::path);
  t.Field("property", &Curve::property);
  t.Field("interpolation", &Curve::interpolation);
  t.Field("keys", &Curve::keys);
}

void AnimatorControllerData::Clip::RegisterFields(FieldTable<Clip>& t) {
  t.Field("name", &Clip::name);
  t.Field("length", &Clip::length);
  t.Field("loop", &Clip::loop);
  t.Field("events", &Clip::events);
  t.Field("curves", &Clip::curves);
}

void AnimatorControllerData::State::RegisterFields(FieldTable<State>& t) {
  t.Field("name", &State::name);
  t.Field("clip", &State::clip);
  t.Field("speed", &State::speed);
  t.Field("speedParameter", &State::speedParameter);
}

void AnimatorControllerData::RegisterFields(FieldTable<AnimatorControllerData>& t) {
  t.Field("parameters", &AnimatorControllerData::parameters);
  t.Field("defaultState", &AnimatorControllerData::defaultState);
  t.Field("states", &AnimatorControllerData::states);
  t.Field("transitions", &AnimatorControllerData::transitions);
  t.Field("clips", &AnimatorControllerData::clips);
}

void FieldCodec<AnimatorControllerData::Parameter>::Read(const Json& j, AnimatorControllerData::Parameter& out,
                                                         ReadContext& c, const std::string& p) {
  if (!j.is_object()) return detail::ReportType(c, p, "an object", j);
  // Reading goes on after an unknown key, so several misspelled ones are reported together. The
  // key is escaped because a "/" inside it would otherwise look like another level of the pointer.
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (it.key() != "name" && it.key() != "type" && it.key() != "default") {
      c.Error(p + "/" + detail::EscapePointerToken(it.key()), "unknown field \"" + it.key() + "\"");
    }
  }
  if (!j.contains("name")) {
    c.Error(p, "a parameter needs a \"name\"");
  } else {
    FieldCodec<std::string>::Read(j["name"], out.name, c, p + "/name");
  }
  // The type is settled before the default, which is read according to it; the order of the keys
  // in the JSON does not matter.
  if (j.contains("type")) {
    const Json& type = j["type"];
    bool known = false;
    for (auto candidate : {AnimatorParameterType::Bool, AnimatorParameterType::Float, AnimatorParameterType::Int,
                           AnimatorParameterType::Trigger}) {
      // is_string comes first so that get is asked of strings only. Any other kind of value stays
      // unknown and is reported below.
      if (type.is_string() && type.get<std::string>() == AnimatorParameterTypeName(candidate)) {
        out.type = candidate;
        known = true;
      }
    }
    // Stops here, since without a type there is no telling how to read the default.
    if (!known) return detail::ReportType(c, p + "/type", "one of \"Bool\", \"Float\", \"Int\", \"Trigger\"", type);
  } else {
    return c.Error(p, "a parameter needs a \"type\" (Bool, Float, Int or Trigger)");
  }
  // A missing default leaves the members as they are: false or 0 in a fresh Parameter.
  if (!j.contains("default")) return;
  const Json& value = j["default"];
  const std::string at = p + "/default";
  switch (out.type) {
    case AnimatorParameterType::Bool:
    // A trigger shares defaultBool with bools, so its default is written as true or false.
    case AnimatorParameterType::Trigger: return FieldCodec<bool>::Read(value, out.defaultBool, c, at);
    case AnimatorParameterType::Float: return FieldCodec<float>::Read(value, out.defaultFloat, c, at);
    case AnimatorParameterType::Int: return FieldCodec<int>::Read(value, out.defaultInt, c, at);
  }
}

// Writes just the default that belongs to the type, and does so even when it is false or 0. A
// Float named "speed" becomes {"name": "speed", "type": "Float", "default": 1.5}; its bool and int
// members are not saved.
Json FieldCodec<AnimatorControllerData::Parameter>::Write(const AnimatorControllerData::Parameter& v, WriteContext&) {
  Json out = {{"name", v.name}, {"type", AnimatorParameterTypeName(v.type)}};
  switch (v.type) {
    case AnimatorParameterType::Bool:
    case AnimatorParameterType::Trigger: out["default"] = v.defaultBool; break;
    case AnimatorParameterType::Float: out["default"] = detail::FloatJson(v.defaultFloat); break;
    case AnimatorParameterType::Int: out["default"] = v.defaultInt; break;
  }
  return out;
}

void FieldCodec<AnimatorControllerData::Keyframe>::Read(const Json& j, AnimatorControllerData::Keyframe& out,
                                                        ReadContext& c, const std::string& p) {
  if (!j.is_object()) return detail::ReportType(c, p, "an object {\"time\": ..., \"value\": ...}", j);
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (it.key() != "time" && it.key() != "value") {
      c.Error(p + "/" + detail::EscapePointerToken(it.key()), "unknown field \"" + it.key() + "\"");
    }
  }
  // The time may be left out and then stays as it was, 0 in a fresh Keyframe; the value is
  // required.
  if (j.contains("time")) FieldCodec<float>::Read(j["time"], out.time, c, p + "/time");
  if (!j.contains("value")) return c.Error(p, "a key needs a \"value\"");
  const Json& value = j["value"];
  // A bare number becomes a list of one, so "value": 1 and "value": [1] give the same key and
  // Build can compare the count with the property's arity either way.
  if (value.is_number()) {
    float single = 0;
    FieldCodec<float>::Read(value, single, c, p + "/value");
    out.value = {single};
  } else {
    // The number of elements is not checked here, because the key does not know which property its
    // curve animates.
    FieldCodec<std::vector<float>>::Read(value, out.value, c, p + "/value");
  }
}

Json FieldCodec<AnimatorControllerData::Keyframe>::Write(const AnimatorControllerData::Keyframe& v, WriteContext& c) {
  Json out = {{"time", detail::FloatJson(v.time)}};
  // The counterpart of the short form in Read: one number is written bare, any other count as an
  // array, so a key read as [5] is saved as 5.
  out["value"] =
      v.value.size() == 1 ? detail::FloatJson(v.value[0]) : FieldCodec<std::vector<float>>::Write(v.value, c);
  return out;
}

}  // namespace engine
