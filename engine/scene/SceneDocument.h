#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/scene/FieldRegistry.h"
#include "engine/scene/SceneError.h"

namespace engine {

class Engine;

enum class SceneFileKind {
  Scene,     // {"objects": [ ...root objects... ]}
  Template,  // one root object
};

// What the checks of a file may look at outside it.
struct SceneLinks {
  // Whether a template of that name can be instantiated. Unset: every name is accepted.
  std::function<bool(const std::string&)> templateExists;
  // The loaded scenes that references of scene files may point into ({"scene": ...}).
  const Engine* engine = nullptr;
};

// A scene or template file, read and fully checked: every object, component and
// field value has been read once into throwaway components, and every reference
// resolves. A document builds any number of identical trees (SceneBuilder) without
// being read again.
class SceneDocument {
 public:
  struct ComponentNode {
    const ComponentType* type = nullptr;
    bool enabled = true;
    const Json* fields = nullptr;  // null when the entry gives no fields
    std::string pointer;           // of the component entry
  };
  struct ObjectNode {
    std::string name;
    std::string id;
    std::string tag = "Untagged";
    int layer = 0;
    bool active = true;
    glm::vec3 position{0, 0, 0};
    glm::quat rotation{1, 0, 0, 0};
    glm::vec3 scale{1, 1, 1};
    int parent = -1;
    std::vector<ComponentNode> components;
    std::string pointer;  // of the object entry
  };

  // Returns nothing when the file has errors; every error found is added to `errors`.
  static std::shared_ptr<const SceneDocument> FromJson(Json json, std::string file, SceneFileKind kind,
                                                       const SceneLinks& links, std::vector<SceneError>& errors);
  static std::shared_ptr<const SceneDocument> FromText(std::string_view text, std::string file, SceneFileKind kind,
                                                       const SceneLinks& links, std::vector<SceneError>& errors);
  // `file` names the file in messages.
  static std::shared_ptr<const SceneDocument> FromFile(const std::filesystem::path& path, std::string file,
                                                       SceneFileKind kind, const SceneLinks& links,
                                                       std::vector<SceneError>& errors);

  const std::string& file() const { return file_; }
  SceneFileKind kind() const { return kind_; }
  // Depth first, in file order: a parent always comes before its children.
  const std::vector<ObjectNode>& nodes() const { return nodes_; }
  const std::vector<int>& roots() const { return roots_; }
  const Json& json() const { return *json_; }

  // The node an in-file reference names ("Shop/Kitchen" or "#kitchen"), or -1.
  int FindNode(std::string_view reference) const;

 private:
  friend class SceneDocumentReader;

  std::string file_;
  SceneFileKind kind_ = SceneFileKind::Scene;
  std::unique_ptr<Json> json_;  // the nodes point into it
  std::vector<ObjectNode> nodes_;
  std::vector<int> roots_;
  std::unordered_map<std::string, int> byPath_;
  std::unordered_map<std::string, int> byId_;
};

}  // namespace engine
