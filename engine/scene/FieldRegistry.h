#pragma once

// The one table of scene fields. Every component and every plain record declares
// its fields once, by the names the scene files use:
//
//   struct PhaseModel {
//     int phaseIndex = 0;
//     static void RegisterFields(engine::FieldTable<PhaseModel>& t) { t.Field("phaseIndex", &PhaseModel::phaseIndex); }
//   };
//   class KitchenController : public engine::Component {
//    public:
//     static void RegisterFields(engine::FieldTable<KitchenController>& t) {
//       t.Field("_operationSpeed", &KitchenController::_operationSpeed);
//     }
//   };
//   ENGINE_REGISTER_COMPONENT(KitchenController)          // in the .cpp, once
//   ENGINE_ENUM_VALUES(ObjectType, 0, 1, 2, 3)            // the numbers an enum may take
//
// Loading, Instantiate, the inspector dump and the scene checker all go through it.
// Supported field types: bool, int, long, float, double, std::string, enumerations
// (stored as 32-bit numbers), glm::vec2/3/4, glm::quat, engine::Color, std::vector<T>,
// std::map<std::string, T>, records with RegisterFields, Handle<GameObject>,
// Handle<SomeComponent> and TemplateRef.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace engine {

using Json = nlohmann::ordered_json;

// A template named by its file under assets/templates/ (without ".json").
struct TemplateRef {
  std::string name;
  bool empty() const { return name.empty(); }
  friend bool operator==(const TemplateRef&, const TemplateRef&) = default;
};

// What reading a value may need from the loader: error reports located by JSON
// pointer, and references resolved once the whole tree exists.
class ReadContext {
 public:
  virtual ~ReadContext() = default;
  virtual void Error(const std::string& pointer, const std::string& message) = 0;
  virtual void ResolveObject(const Json& value, const std::string& pointer, std::function<void(GameObject*)> assign) = 0;
  // `accepts` says whether a found component has the field's type.
  virtual void ResolveComponent(const Json& value, const std::string& pointer,
                                std::function<bool(Component*)> accepts, std::function<void(Component*)> assign) = 0;
  virtual void CheckTemplate(const std::string& name, const std::string& pointer) = 0;
};

// What writing a value needs: how to name a referenced object or component.
class WriteContext {
 public:
  virtual ~WriteContext() = default;
  virtual Json ObjectReference(const GameObject* target) = 0;
  virtual Json ComponentReference(const Component* target) = 0;
};

// Which numbers an enumeration may take; by default any.
template <class E>
struct EnumValues {
  static bool Valid(int) { return true; }
};

template <class T, class = void>
struct FieldCodec;  // Read(const Json&, T&, ReadContext&, pointer) and Write(const T&, WriteContext&)

template <class T, class = void>
struct HasRegisterFields : std::false_type {};

// One field of a registered type: how to read it into, and write it from, an owner.
struct FieldInfo {
  std::string name;
  std::function<void(void* owner, const Json& value, ReadContext& context, const std::string& pointer)> read;
  std::function<Json(const void* owner, WriteContext& context)> write;
};

template <class Owner>
class FieldTable {
 public:
  template <class Base, class M>
    requires std::is_base_of_v<Base, Owner>
  FieldTable& Field(std::string name, M Base::*member) {
    fields_->push_back(FieldInfo{
        std::move(name),
        [member](void* owner, const Json& value, ReadContext& context, const std::string& pointer) {
          FieldCodec<M>::Read(value, static_cast<Owner*>(owner)->*member, context, pointer);
        },
        [member](const void* owner, WriteContext& context) {
          return FieldCodec<M>::Write(static_cast<const Owner*>(owner)->*member, context);
        }});
    return *this;
  }
  // Adds the fields of a registered base class (a station's fields under a kitchen).
  template <class Base>
    requires std::is_base_of_v<Base, Owner>
  FieldTable& Inherit() {
    FieldTable<Base> base(*fields_);
    Base::RegisterFields(base);
    return *this;
  }

  explicit FieldTable(std::vector<FieldInfo>& fields) : fields_(&fields) {}

 private:
  std::vector<FieldInfo>* fields_;
};

// The fields of a record or component type, built once on first use.
template <class T>
const std::vector<FieldInfo>& FieldsOf() {
  static const std::vector<FieldInfo> fields = [] {
    std::vector<FieldInfo> list;
    FieldTable<T> table(list);
    T::RegisterFields(table);
    return list;
  }();
  return fields;
}

// A component kind that scene files may name.
struct ComponentType {
  std::string name;
  std::type_index type;
  std::function<std::unique_ptr<Component>()> create;
  std::function<const std::vector<FieldInfo>&()> fields;
};

class ComponentRegistry {
 public:
  static ComponentRegistry& Instance();

  template <class T>
  bool Register(std::string name) {
    return Add(ComponentType{std::move(name), typeid(T), [] { return std::make_unique<T>(); },
                             [] () -> const std::vector<FieldInfo>& { return FieldsOf<T>(); }});
  }
  const ComponentType* Find(std::string_view name) const;
  const ComponentType* Find(std::type_index type) const;
  const ComponentType* Find(const Component& component) const { return Find(typeid(component)); }
  std::vector<const ComponentType*> All() const;

 private:
  bool Add(ComponentType type);
  std::map<std::string, ComponentType, std::less<>> byName_;
  std::map<std::type_index, std::string> nameByType_;
};

// ---- codecs -------------------------------------------------------------------

namespace detail {
void ReportType(ReadContext& context, const std::string& pointer, const char* expected, const Json& value);
}

template <>
struct FieldCodec<bool> {
  static void Read(const Json& j, bool& out, ReadContext& c, const std::string& p) {
    if (!j.is_boolean()) return detail::ReportType(c, p, "a boolean", j);
    out = j.get<bool>();
  }
  static Json Write(const bool& v, WriteContext&) { return v; }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  static void Read(const Json& j, T& out, ReadContext& c, const std::string& p) {
    if (j.is_number_integer()) {
      const auto wide = j.get<long long>();
      if (wide >= static_cast<long long>(std::numeric_limits<T>::min()) &&
          wide <= static_cast<long long>(std::numeric_limits<T>::max())) {
        out = static_cast<T>(wide);
        return;
      }
      return c.Error(p, "the number " + j.dump() + " is out of range");
    }
    if (j.is_number_unsigned() || j.is_number_float()) {
      if (j.is_number_float()) return detail::ReportType(c, p, "a whole number", j);
    }
    detail::ReportType(c, p, "a whole number", j);
  }
  static Json Write(const T& v, WriteContext&) { return v; }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  static void Read(const Json& j, T& out, ReadContext& c, const std::string& p) {
    if (!j.is_number()) return detail::ReportType(c, p, "a number", j);
    out = j.get<T>();
  }
  static Json Write(const T& v, WriteContext&) { return v; }
};

template <>
struct FieldCodec<std::string> {
  static void Read(const Json& j, std::string& out, ReadContext& c, const std::string& p) {
    if (!j.is_string()) return detail::ReportType(c, p, "a string", j);
    out = j.get<std::string>();
  }
  static Json Write(const std::string& v, WriteContext&) { return v; }
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
  static void Read(const Json& j, E& out, ReadContext& c, const std::string& p) {
    if (!j.is_number_integer()) return detail::ReportType(c, p, "an enumeration number", j);
    const auto wide = j.get<long long>();
    if (wide < INT32_MIN || wide > INT32_MAX || !EnumValues<E>::Valid(static_cast<int>(wide))) {
      return c.Error(p, "the number " + j.dump() + " is not one of the enumeration's values");
    }
    out = static_cast<E>(static_cast<int>(wide));
  }
  static Json Write(const E& v, WriteContext&) { return static_cast<int>(v); }
};

namespace detail {
template <class V, int N>
struct VectorCodec {
  static void Read(const Json& j, V& out, ReadContext& c, const std::string& p) {
    if (!j.is_array() || j.size() != N) {
      return c.Error(p, "expected an array of " + std::to_string(N) + " numbers, found " + j.dump());
    }
    for (int i = 0; i < N; ++i) {
      if (!j[static_cast<size_t>(i)].is_number()) return c.Error(p + "/" + std::to_string(i), "expected a number");
      out[i] = j[static_cast<size_t>(i)].template get<float>();
    }
  }
  static Json Write(const V& v, WriteContext&) {
    Json a = Json::array();
    for (int i = 0; i < N; ++i) a.push_back(v[i]);
    return a;
  }
};
}  // namespace detail

template <>
struct FieldCodec<glm::vec2> : detail::VectorCodec<glm::vec2, 2> {};
template <>
struct FieldCodec<glm::vec3> : detail::VectorCodec<glm::vec3, 3> {};
template <>
struct FieldCodec<glm::vec4> : detail::VectorCodec<glm::vec4, 4> {};

// Quaternions are written as Euler angles in degrees, as designers think of them.
template <>
struct FieldCodec<glm::quat> {
  static void Read(const Json& j, glm::quat& out, ReadContext& c, const std::string& p);
  static Json Write(const glm::quat& v, WriteContext& c);
};

// Colours: [r, g, b], [r, g, b, a] or "#rrggbb" / "#rrggbbaa".
template <>
struct FieldCodec<Color> {
  static void Read(const Json& j, Color& out, ReadContext& c, const std::string& p);
  static Json Write(const Color& v, WriteContext& c);
};

template <>
struct FieldCodec<TemplateRef> {
  static void Read(const Json& j, TemplateRef& out, ReadContext& c, const std::string& p) {
    if (j.is_null()) return void(out = {});
    if (!j.is_string()) return detail::ReportType(c, p, "a template name", j);
    out.name = j.get<std::string>();
    c.CheckTemplate(out.name, p);
  }
  static Json Write(const TemplateRef& v, WriteContext&) { return v.empty() ? Json(nullptr) : Json(v.name); }
};

template <>
struct FieldCodec<Handle<GameObject>> {
  static void Read(const Json& j, Handle<GameObject>& out, ReadContext& c, const std::string& p) {
    out = nullptr;
    if (j.is_null()) return;
    c.ResolveObject(j, p, [&out](GameObject* target) { out = target; });
  }
  static Json Write(const Handle<GameObject>& v, WriteContext& c) { return c.ObjectReference(v.get()); }
};

template <class T>
struct FieldCodec<Handle<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
  static void Read(const Json& j, Handle<T>& out, ReadContext& c, const std::string& p) {
    out = nullptr;
    if (j.is_null()) return;
    c.ResolveComponent(
        j, p, [](Component* found) { return dynamic_cast<T*>(found) != nullptr; },
        [&out](Component* target) { out = dynamic_cast<T*>(target); });
  }
  static Json Write(const Handle<T>& v, WriteContext& c) { return c.ComponentReference(v.get()); }
};

template <class T>
struct FieldCodec<std::vector<T>> {
  static void Read(const Json& j, std::vector<T>& out, ReadContext& c, const std::string& p) {
    if (!j.is_array()) return detail::ReportType(c, p, "an array", j);
    out.clear();
    out.resize(j.size());  // sized once: deferred references keep pointing at the elements
    for (size_t i = 0; i < j.size(); ++i) FieldCodec<T>::Read(j[i], out[i], c, p + "/" + std::to_string(i));
  }
  static Json Write(const std::vector<T>& v, WriteContext& c) {
    Json a = Json::array();
    for (const auto& e : v) a.push_back(FieldCodec<T>::Write(e, c));
    return a;
  }
};

namespace detail {
std::string EscapePointerToken(const std::string& key);
}

template <class T>
struct FieldCodec<std::map<std::string, T>> {
  static void Read(const Json& j, std::map<std::string, T>& out, ReadContext& c, const std::string& p) {
    if (!j.is_object()) return detail::ReportType(c, p, "an object", j);
    out.clear();
    for (auto it = j.begin(); it != j.end(); ++it) {
      FieldCodec<T>::Read(it.value(), out[it.key()], c, p + "/" + detail::EscapePointerToken(it.key()));
    }
  }
  static Json Write(const std::map<std::string, T>& v, WriteContext& c) {
    Json o = Json::object();
    for (const auto& [k, e] : v) o[k] = FieldCodec<T>::Write(e, c);
    return o;
  }
};

// Reads the fields of a registered type from a JSON object; unknown keys are errors.
void ReadFields(const std::vector<FieldInfo>& fields, void* owner, const Json& object, ReadContext& context,
                const std::string& pointer);
Json WriteFields(const std::vector<FieldInfo>& fields, const void* owner, WriteContext& context);

template <class T>
struct HasRegisterFields<T, std::void_t<decltype(T::RegisterFields(std::declval<FieldTable<T>&>()))>>
    : std::true_type {};

// Records: plain classes with RegisterFields.
template <class T>
struct FieldCodec<T, std::enable_if_t<HasRegisterFields<T>::value && !std::is_base_of_v<Component, T>>> {
  static void Read(const Json& j, T& out, ReadContext& c, const std::string& p) {
    if (!j.is_object()) return detail::ReportType(c, p, "an object", j);
    ReadFields(FieldsOf<T>(), &out, j, c, p);
  }
  static Json Write(const T& v, WriteContext& c) { return WriteFields(FieldsOf<T>(), &v, c); }
};

}  // namespace engine

#define ENGINE_REGISTER_COMPONENT(Type)                                                              \
  namespace {                                                                                        \
  [[maybe_unused]] const bool registered_##Type = ::engine::ComponentRegistry::Instance().Register<Type>(#Type); \
  }

#define ENGINE_ENUM_VALUES(Enum, ...)                            \
  template <>                                                    \
  struct engine::EnumValues<Enum> {                              \
    static bool Valid(int value) {                               \
      for (int allowed : {__VA_ARGS__}) {                        \
        if (allowed == value) return true;                       \
      }                                                          \
      return false;                                              \
    }                                                            \
  };
