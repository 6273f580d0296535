#pragma once

#include <memory>
#include <string>

#include "engine/anim/AnimatorController.h"
#include "engine/scene/FieldRegistry.h"

namespace engine {

// An animation controller as a scene field names it: a file under animations/ by
// name ("Customer" is animations/Customer.json), or a controller written inline in
// the scene. Animators and the components that swap their controllers (a character
// with a jetpack set and a phone set) hold these.
class AnimatorControllerRef {
 public:
  AnimatorControllerRef() = default;
  static AnimatorControllerRef Named(std::string name);
  static AnimatorControllerRef Inline(std::shared_ptr<const AnimatorController> controller, Json source);

  bool empty() const { return name_.empty() && !inline_; }
  bool isInline() const { return static_cast<bool>(inline_); }
  // The file's name; empty for an inline controller.
  const std::string& name() const { return name_; }
  const std::shared_ptr<const AnimatorController>& inlineController() const { return inline_; }
  // The inline controller as the scene wrote it (null for a named one).
  const Json* source() const { return source_.get(); }
  // For messages: the name, or "an inline controller".
  std::string Describe() const;

  friend bool operator==(const AnimatorControllerRef& a, const AnimatorControllerRef& b) {
    return a.name_ == b.name_ && a.inline_ == b.inline_;
  }

 private:
  std::string name_;
  std::shared_ptr<const AnimatorController> inline_;
  std::shared_ptr<const Json> source_;
};

// null (none), "Name" or an inline controller object.
template <>
struct FieldCodec<AnimatorControllerRef> {
  static void Read(const Json& j, AnimatorControllerRef& out, ReadContext& c, const std::string& p);
  static Json Write(const AnimatorControllerRef& v, WriteContext& c);
  static std::string TypeName() { return "animation controller"; }
};

}  // namespace engine
