#include "engine/scene/FieldRegistry.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Transform.h"

namespace engine {

ComponentRegistry& ComponentRegistry::Instance() {
  static ComponentRegistry registry;
  return registry;
}

bool ComponentRegistry::Add(ComponentType type) {
  nameByType_.emplace(type.type, type.name);
  byName_.emplace(type.name, std::move(type));
  return true;
}

const ComponentType* ComponentRegistry::Find(std::string_view name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : &it->second;
}

const ComponentType* ComponentRegistry::Find(std::type_index type) const {
  auto it = nameByType_.find(type);
  return it == nameByType_.end() ? nullptr : Find(it->second);
}

std::vector<const ComponentType*> ComponentRegistry::All() const {
  std::vector<const ComponentType*> all;
  for (const auto& [name, type] : byName_) all.push_back(&type);
  return all;
}

namespace detail {

void ReportType(ReadContext& context, const std::string& pointer, const char* expected, const Json& value) {
  std::string shown = value.dump();
  if (shown.size() > 60) shown = shown.substr(0, 57) + "...";
  context.Error(pointer, std::string("expected ") + expected + ", found " + shown);
}

std::string EscapePointerToken(const std::string& key) {
  std::string out;
  for (char ch : key) {
    if (ch == '~') {
      out += "~0";
    } else if (ch == '/') {
      out += "~1";
    } else {
      out += ch;
    }
  }
  return out;
}

}  // namespace detail

void ReadFields(const std::vector<FieldInfo>& fields, void* owner, const Json& object, ReadContext& context,
                const std::string& pointer) {
  for (auto it = object.begin(); it != object.end(); ++it) {
    const std::string fieldPointer = pointer + "/" + detail::EscapePointerToken(it.key());
    const FieldInfo* field = nullptr;
    for (const auto& f : fields) {
      if (f.name == it.key()) {
        field = &f;
        break;
      }
    }
    if (!field) {
      context.Error(fieldPointer, "unknown field \"" + it.key() + "\"");
      continue;
    }
    field->read(owner, it.value(), context, fieldPointer);
  }
}

Json WriteFields(const std::vector<FieldInfo>& fields, const void* owner, WriteContext& context) {
  Json object = Json::object();
  for (const auto& f : fields) object[f.name] = f.write(owner, context);
  return object;
}

void FieldCodec<glm::quat>::Read(const Json& j, glm::quat& out, ReadContext& c, const std::string& p) {
  glm::vec3 euler{};
  detail::VectorCodec<glm::vec3, 3>::Read(j, euler, c, p);
  out = Transform::FromEuler(euler);
}

Json FieldCodec<glm::quat>::Write(const glm::quat& v, WriteContext& c) {
  return detail::VectorCodec<glm::vec3, 3>::Write(Transform::ToEuler(v), c);
}

void FieldCodec<Color>::Read(const Json& j, Color& out, ReadContext& c, const std::string& p) {
  if (j.is_string()) {
    const std::string text = j.get<std::string>();
    unsigned r = 0, g = 0, b = 0, a = 255;
    const bool six = text.size() == 7 && std::sscanf(text.c_str(), "#%2x%2x%2x", &r, &g, &b) == 3;
    const bool eight = text.size() == 9 && std::sscanf(text.c_str(), "#%2x%2x%2x%2x", &r, &g, &b, &a) == 4;
    if (!six && !eight) return c.Error(p, "expected a colour \"#rrggbb\" or \"#rrggbbaa\", found " + j.dump());
    out = {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    return;
  }
  if (!j.is_array() || (j.size() != 3 && j.size() != 4)) {
    return c.Error(p, "expected a colour [r, g, b] or [r, g, b, a], found " + j.dump());
  }
  float channels[4] = {1, 1, 1, 1};
  for (size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_number()) return c.Error(p + "/" + std::to_string(i), "expected a number");
    channels[i] = j[i].get<float>();
  }
  out = {channels[0], channels[1], channels[2], channels[3]};
}

Json FieldCodec<Color>::Write(const Color& v, WriteContext&) { return Json::array({v.r, v.g, v.b, v.a}); }

}  // namespace engine
