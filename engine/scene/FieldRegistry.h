#pragma once

// The one table of scene fields. Every component and every plain record declares
// its fields once, by the names the scene files use:
//
//   struct PhaseModel {
//     int phaseIndex = 0;
//     static void RegisterFields(engine::FieldTable<PhaseModel>& t) { t.Field("phaseIndex", &PhaseModel::phaseIndex); }
//   };
//   class KitchenController : public StationController {
//    public:
//     static void RegisterFields(engine::FieldTable<KitchenController>& t) {
//       t.Inherit<StationController>();
//       t.Field("_operationSpeed", &KitchenController::_operationSpeed);
//     }
//   };
//   ENGINE_REGISTER_COMPONENT(KitchenController)    // in the .cpp, once
//   ENGINE_ENUM_VALUES(ObjectType, 0, 1, 2, 3)      // in the enum's header, at global scope
//
// Loading, Instantiate, the inspector dump and the scene checker all go through it.
// Checking a file makes throwaway instances of its components: constructors and
// destructors must not reach for the object or the engine (Awake and OnDestroy do).
// Supported field types: bool, int, long (and the other integers), float, double,
// std::string, enumerations (stored as 32-bit numbers), glm::vec2/3/4, glm::quat
// (written as Euler degrees), engine::Color, std::vector<T>, std::map<std::string, T>,
// records with RegisterFields, Handle<GameObject>, Handle<SomeComponent> and TemplateRef.

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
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
  virtual void ResolveObject(const Json& value, const std::string& pointer,
                             std::function<void(GameObject*)> assign) = 0;
  // `accepts` says whether a found component has the field's type.
  virtual void ResolveComponent(const Json& value, const std::string& pointer, std::function<bool(Component*)> accepts,
                                std::function<void(Component*)> assign) = 0;
  // The same, with the name of the field's component type for messages (what the codecs call).
  virtual void ResolveComponentOfType(const Json& value, const std::string& pointer, const std::string& /*typeName*/,
                                      std::function<bool(Component*)> accepts, std::function<void(Component*)> assign) {
    ResolveComponent(value, pointer, std::move(accepts), std::move(assign));
  }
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
struct FieldCodec;  // Read(const Json&, T&, ReadContext&, pointer), Write(const T&, WriteContext&), TypeName()

template <class T, class = void>
struct HasRegisterFields : std::false_type {};

namespace detail {
// The class name of a type without its namespaces ("KitchenController").
std::string ShortTypeName(const std::type_info& type);
}  // namespace detail

// The name a field's type goes by in the checker and the inspector ("float", "list<vec3>").
template <class T>
std::string FieldTypeName() {
  if constexpr (requires { FieldCodec<T>::TypeName(); }) {
    return FieldCodec<T>::TypeName();
  } else {
    return detail::ShortTypeName(typeid(T));
  }
}

// One field of a registered type: how to read it into, and write it from, an owner.
// `owner` always points at the registered type itself (the table's T).
struct FieldInfo {
  std::string name;
  std::string type;
  std::function<void(void* owner, const Json& value, ReadContext& context, const std::string& pointer)> read;
  std::function<Json(const void* owner, WriteContext& context)> write;
};

template <class Owner>
class FieldTable {
 public:
  template <class Base, class M>
  requires std::is_base_of_v<Base, Owner> FieldTable& Field(std::string name, M Base::*member) {
    fields_->push_back(
        FieldInfo{std::move(name), FieldTypeName<M>(),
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
  requires std::is_base_of_v<Base, Owner> FieldTable& Inherit() {
    std::vector<FieldInfo> inherited;
    FieldTable<Base> base(inherited);
    Base::RegisterFields(base);
    // The base's accessors expect a pointer to the base part of the owner.
    for (auto& field : inherited) {
      auto read = std::move(field.read);
      auto write = std::move(field.write);
      field.read = [read](void* owner, const Json& value, ReadContext& context, const std::string& pointer) {
        read(static_cast<Base*>(static_cast<Owner*>(owner)), value, context, pointer);
      };
      field.write = [write](const void* owner, WriteContext& context) {
        return write(static_cast<const Base*>(static_cast<const Owner*>(owner)), context);
      };
      fields_->push_back(std::move(field));
    }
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
  // The registered type's own address inside a component of that type (what the
  // field accessors take as their owner).
  std::function<void*(Component*)> owner;
  std::function<const void*(const Component*)> constOwner;
};

class ComponentRegistry {
 public:
  static ComponentRegistry& Instance();

  template <class T>
  bool Register(std::string name) {
    if (auto colon = name.rfind("::"); colon != std::string::npos) name = name.substr(colon + 2);
    return Add(ComponentType{std::move(name), typeid(T), [] { return std::make_unique<T>(); },
                             []() -> const std::vector<FieldInfo>& { return FieldsOf<T>(); },
                             [](Component* c) -> void* { return static_cast<T*>(c); },
                             [](const Component* c) -> const void* { return static_cast<const T*>(c); }});
  }
  const ComponentType* Find(std::string_view name) const;
  const ComponentType* Find(std::type_index type) const;
  const ComponentType* Find(const Component& component) const { return Find(typeid(component)); }
  // Sorted by name.
  std::vector<const ComponentType*> All() const;
  // Names registered twice (two classes of the same name): the first one won.
  const std::vector<std::string>& duplicateNames() const { return duplicates_; }

 private:
  bool Add(ComponentType type);
  std::map<std::string, ComponentType, std::less<>> byName_;
  std::map<std::type_index, std::string> nameByType_;
  std::vector<std::string> duplicates_;
};

// ---- codecs -------------------------------------------------------------------

namespace detail {
void ReportType(ReadContext& context, const std::string& pointer, const char* expected, const Json& value);
// "the number <value> <problem>"; out of line, so that the codecs do not each build the JSON writer.
void ReportNumber(ReadContext& context, const std::string& pointer, const Json& value, const std::string& problem);
std::string EscapePointerToken(const std::string& key);
// A float as the shortest decimal that reads back to the same float (0.1f is written 0.1).
Json FloatJson(float value);
}  // namespace detail

template <>
struct FieldCodec<bool> {
  static void Read(const Json& j, bool& out, ReadContext& c, const std::string& p) {
    if (!j.is_boolean()) return detail::ReportType(c, p, "a boolean", j);
    out = j.get<bool>();
  }
  static Json Write(const bool& v, WriteContext&) { return v; }
  static std::string TypeName() { return "bool"; }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  static void Read(const Json& j, T& out, ReadContext& c, const std::string& p) {
    if (!j.is_number_integer()) return detail::ReportType(c, p, "a whole number", j);
    bool inRange;
    if (j.is_number_unsigned()) {
      inRange = j.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<T>::max());
    } else {
      const auto wide = j.get<std::int64_t>();
      if constexpr (std::is_signed_v<T>) {
        inRange = wide >= static_cast<std::int64_t>(std::numeric_limits<T>::min()) &&
                  wide <= static_cast<std::int64_t>(std::numeric_limits<T>::max());
      } else {
        inRange = wide >= 0 && static_cast<std::uint64_t>(wide) <= std::numeric_limits<T>::max();
      }
    }
    if (!inRange) return detail::ReportNumber(c, p, j, "is out of range for " + TypeName());
    out = j.is_number_unsigned() ? static_cast<T>(j.get<std::uint64_t>()) : static_cast<T>(j.get<std::int64_t>());
  }
  static Json Write(const T& v, WriteContext&) { return v; }
  static std::string TypeName() {
    if constexpr (sizeof(T) >= 8) return std::is_signed_v<T> ? "long" : "unsigned long";
    return std::is_signed_v<T> ? "int" : "unsigned int";
  }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  static void Read(const Json& j, T& out, ReadContext& c, const std::string& p) {
    if (!j.is_number()) return detail::ReportType(c, p, "a number", j);
    const T value = j.get<T>();
    if (!std::isfinite(value)) return detail::ReportNumber(c, p, j, "is out of range for " + TypeName());
    out = value;
  }
  static Json Write(const T& v, WriteContext&) {
    if constexpr (std::is_same_v<T, float>) {
      return detail::FloatJson(v);
    } else {
      return v;
    }
  }
  static std::string TypeName() { return std::is_same_v<T, float> ? "float" : "double"; }
};

template <>
struct FieldCodec<std::string> {
  static void Read(const Json& j, std::string& out, ReadContext& c, const std::string& p) {
    if (!j.is_string()) return detail::ReportType(c, p, "a string", j);
    out = j.get<std::string>();
  }
  static Json Write(const std::string& v, WriteContext&) { return v; }
  static std::string TypeName() { return "string"; }
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
  static void Read(const Json& j, E& out, ReadContext& c, const std::string& p) {
    if (!j.is_number_integer()) return detail::ReportType(c, p, "an enumeration number", j);
    const bool fits = j.is_number_unsigned() ? j.get<std::uint64_t>() <= static_cast<std::uint64_t>(INT32_MAX)
                                             : j.get<std::int64_t>() >= INT32_MIN && j.get<std::int64_t>() <= INT32_MAX;
    if (!fits || !EnumValues<E>::Valid(static_cast<int>(j.get<std::int64_t>()))) {
      return detail::ReportNumber(c, p, j, "is not a value of " + TypeName());
    }
    out = static_cast<E>(static_cast<int>(j.get<std::int64_t>()));
  }
  static Json Write(const E& v, WriteContext&) { return static_cast<int>(v); }
  static std::string TypeName() { return "enum " + detail::ShortTypeName(typeid(E)); }
};

namespace detail {
template <class V, int N>
struct VectorCodec {
  static void Read(const Json& j, V& out, ReadContext& c, const std::string& p) {
    if (!j.is_array() || j.size() != N) {
      return ReportType(c, p,
                        N == 2   ? "an array of 2 numbers"
                        : N == 3 ? "an array of 3 numbers"
                                 : "an array of 4 numbers",
                        j);
    }
    V read = out;
    bool ok = true;
    for (int i = 0; i < N; ++i) {
      const Json& e = j[static_cast<size_t>(i)];
      if (!e.is_number() || !std::isfinite(e.template get<float>())) {
        ReportType(c, p + "/" + std::to_string(i), "a number", e);
        ok = false;
        continue;
      }
      read[i] = e.template get<float>();
    }
    if (ok) out = read;
  }
  static Json Write(const V& v, WriteContext&) {
    Json a(Json::value_t::array);
    for (int i = 0; i < N; ++i) a.push_back(FloatJson(v[i]));
    return a;
  }
  static std::string TypeName() { return "vec" + std::to_string(N); }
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
  static std::string TypeName() { return "rotation"; }
};

// Colours: [r, g, b], [r, g, b, a] or "#rrggbb" / "#rrggbbaa".
template <>
struct FieldCodec<Color> {
  static void Read(const Json& j, Color& out, ReadContext& c, const std::string& p);
  static Json Write(const Color& v, WriteContext& c);
  static std::string TypeName() { return "color"; }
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
  static std::string TypeName() { return "template"; }
};

template <>
struct FieldCodec<Handle<GameObject>> {
  static void Read(const Json& j, Handle<GameObject>& out, ReadContext& c, const std::string& p) {
    out = nullptr;
    if (j.is_null()) return;
    c.ResolveObject(j, p, [&out](GameObject* target) { out = target; });
  }
  static Json Write(const Handle<GameObject>& v, WriteContext& c) {
    return v ? c.ObjectReference(v.get()) : Json(nullptr);
  }
  static std::string TypeName() { return "reference to GameObject"; }
};

template <class T>
struct FieldCodec<Handle<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
  static void Read(const Json& j, Handle<T>& out, ReadContext& c, const std::string& p) {
    out = nullptr;
    if (j.is_null()) return;
    c.ResolveComponentOfType(
        j, p, detail::ShortTypeName(typeid(T)), [](Component* found) { return dynamic_cast<T*>(found) != nullptr; },
        [&out](Component* target) { out = dynamic_cast<T*>(target); });
  }
  static Json Write(const Handle<T>& v, WriteContext& c) { return v ? c.ComponentReference(v.get()) : Json(nullptr); }
  static std::string TypeName() { return "reference to " + detail::ShortTypeName(typeid(T)); }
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
    Json a(Json::value_t::array);
    for (const auto& e : v) a.push_back(FieldCodec<T>::Write(e, c));
    return a;
  }
  static std::string TypeName() { return "list<" + FieldTypeName<T>() + ">"; }
};

// std::vector<bool> hands out proxies, not bool&.
template <>
struct FieldCodec<std::vector<bool>> {
  static void Read(const Json& j, std::vector<bool>& out, ReadContext& c, const std::string& p) {
    if (!j.is_array()) return detail::ReportType(c, p, "an array", j);
    out.assign(j.size(), false);
    for (size_t i = 0; i < j.size(); ++i) {
      bool value = false;
      FieldCodec<bool>::Read(j[i], value, c, p + "/" + std::to_string(i));
      out[i] = value;
    }
  }
  static Json Write(const std::vector<bool>& v, WriteContext&) {
    Json a(Json::value_t::array);
    for (bool e : v) a.push_back(e);
    return a;
  }
  static std::string TypeName() { return "list<bool>"; }
};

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
    Json o(Json::value_t::object);
    for (const auto& [k, e] : v) o[k] = FieldCodec<T>::Write(e, c);
    return o;
  }
  static std::string TypeName() { return "map<string, " + FieldTypeName<T>() + ">"; }
};

// Reads the fields of a registered type from a JSON object; unknown keys are errors.
void ReadFields(const std::vector<FieldInfo>& fields, void* owner, const Json& object, ReadContext& context,
                const std::string& pointer);
Json WriteFields(const std::vector<FieldInfo>& fields, const void* owner, WriteContext& context);

template <class T>
struct HasRegisterFields<T, std::void_t<decltype(T::RegisterFields(std::declval<FieldTable<T>&>()))>> : std::true_type {
};

// Records: plain classes with RegisterFields.
template <class T>
struct FieldCodec<T, std::enable_if_t<HasRegisterFields<T>::value && !std::is_base_of_v<Component, T>>> {
  static void Read(const Json& j, T& out, ReadContext& c, const std::string& p) {
    if (!j.is_object()) return detail::ReportType(c, p, "an object", j);
    ReadFields(FieldsOf<T>(), &out, j, c, p);
  }
  static Json Write(const T& v, WriteContext& c) { return WriteFields(FieldsOf<T>(), &v, c); }
  static std::string TypeName() { return "record " + detail::ShortTypeName(typeid(T)); }
};

}  // namespace engine

#define ENGINE_REGISTER_COMPONENT_JOIN2(a, b) a##b
#define ENGINE_REGISTER_COMPONENT_JOIN(a, b) ENGINE_REGISTER_COMPONENT_JOIN2(a, b)
// Registers a component type under its class name (namespaces dropped). Use it once,
// in the type's .cpp file, at namespace scope.
#define ENGINE_REGISTER_COMPONENT(Type)                                                              \
  namespace {                                                                                        \
  [[maybe_unused]] const bool ENGINE_REGISTER_COMPONENT_JOIN(engineRegisteredComponent_, __LINE__) = \
      ::engine::ComponentRegistry::Instance().Register<Type>(#Type);                                 \
  }

// The numbers an enumeration may take in scene files. Use it at global scope, in the
// enum's header right after the enum, so that every reader of the enum sees it.
#define ENGINE_ENUM_VALUES(Enum, ...)      \
  template <>                              \
  struct engine::EnumValues<Enum> {        \
    static bool Valid(int value) {         \
      for (int allowed : {__VA_ARGS__}) {  \
        if (allowed == value) return true; \
      }                                    \
      return false;                        \
    }                                      \
  };
