#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/FieldRegistry.h"

namespace engine {

class Scene;

// A reference written in a scene file. Its forms:
//   "Shop/Kitchen/Oven"       the first object, in file order, at that path of names
//   "#oven"                   the object whose "id" is "oven"
//   {"object": "Shop/Kitchen", "component": "KitchenController", "index": 1}
//                             a component by type name (and position among its kind)
//   {"scene": "start", "object": "Services"}   an object of a scene already loaded
// A component reference without "component" names the object's first component of
// the field's type.
struct SceneReference {
  std::string scene;
  std::string object;
  std::string component;
  int index = 0;

  // Reads a field value; false with `problem` set when the value is no reference.
  static bool Parse(const Json& value, bool toComponent, SceneReference& out, std::string& problem);

  // The first object of the scene, in depth-first order, at that path of names.
  static GameObject* FindInScene(const Scene& scene, std::string_view path);

  // Picks the component a reference names among an object's components (the
  // transform first). Null with `problem` set when there is none.
  static Component* SelectComponent(const std::vector<Component*>& components, const SceneReference& reference,
                                    const std::function<bool(Component*)>& accepts, const std::string& typeName,
                                    std::string& problem);
  // The name a component goes by in files: its registered name, else its class name.
  static std::string ComponentName(const Component& component);
};

}  // namespace engine
