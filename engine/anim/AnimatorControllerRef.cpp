/*
 * Converts a scene field between JSON and a reference to an animation controller. Read chooses the
 * named or inline form from the JSON's type; Write gives an inline controller back from the JSON
 * kept beside it, not from the built object. A refused name or a failed build is reported under
 * the field's path and leaves the target as it was.
 */
#include "engine/anim/AnimatorControllerRef.h"

#include "engine/scene/AssetFolder.h"

namespace engine {

// Stores the name as given; Read checks a scene's name before it calls this.
AnimatorControllerRef AnimatorControllerRef::Named(std::string name) {
  AnimatorControllerRef ref;
  ref.name_ = std::move(name);
  return ref;
}

AnimatorControllerRef AnimatorControllerRef::Inline(std::shared_ptr<const AnimatorController> controller, Json source) {
  AnimatorControllerRef ref;
  ref.inline_ = std::move(controller);
  ref.source_ = std::make_shared<const Json>(std::move(source));
  return ref;
}

std::string AnimatorControllerRef::Describe() const {
  if (isInline()) return "an inline controller";
  if (name_.empty()) return "no controller";
  return "\"" + name_ + "\"";
}

void FieldCodec<AnimatorControllerRef>::Read(const Json& j, AnimatorControllerRef& out, ReadContext& c,
                                             const std::string& p) {
  if (j.is_null()) return void(out = {});
  if (j.is_string()) {
    const std::string name = j.get<std::string>();
    // The name becomes a path under the assets folder: it may not climb out of it.
    if (!AssetFolder::IsSafeRelative(name)) {
      return c.Error(p, "\"" + name + "\" is not the name of a file under animations/");
    }
    out = AnimatorControllerRef::Named(name);
    return;
  }
  if (!j.is_object()) return detail::ReportType(c, p, "a controller name or an inline controller", j);
  AnimatorControllerData data;
  bool failed = false;
  FieldCodec<AnimatorControllerData>::Read(j, data, c, p);
  // Build's pointers start at the controller, so p goes in front to place each message in the
  // scene. One message is enough to reject the result, even if a controller comes back.
  auto controller = AnimatorController::Build(data, "", [&](const std::string& pointer, const std::string& message) {
    failed = true;
    c.Error(p + pointer, message);
  });
  if (!failed && controller) out = AnimatorControllerRef::Inline(std::move(controller), j);
}

Json FieldCodec<AnimatorControllerRef>::Write(const AnimatorControllerRef& v, WriteContext&) {
  if (v.isInline()) return *v.source();
  // Read turns this null back into an empty reference.
  if (v.name().empty()) return nullptr;
  return v.name();
}

}  // namespace engine
