/*
 * Holds the component registry and the field code that needs no templates. A registered type leads
 * to its field list; ReadFields hands each JSON value to the field of that name, and WriteFields
 * builds an object from the same list. Problems go to the context with a JSON pointer and reading
 * carries on, so one load can report several. A refused value leaves the rotation or colour it was
 * meant for as it was.
 */
#include "engine/scene/FieldRegistry.h"

#include <cxxabi.h>

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "engine/core/Transform.h"
#include "engine/storage/JsonPointer.h"

namespace engine {

// Built on the first call, so registrations made by static initialisers in other .cpp files find
// it ready in whatever order they run.
ComponentRegistry& ComponentRegistry::Instance() {
  static ComponentRegistry registry;
  return registry;
}

bool ComponentRegistry::Add(ComponentType type) {
  if (byName_.contains(type.name)) {
    // Registering the same class again is ignored silently; only a different class under a taken
    // name is recorded.
    if (byName_.at(type.name).type != type.type) duplicates_.push_back(type.name);
    return false;
  }
  // Copies the name before the next line moves the whole type away.
  nameByType_.emplace(type.type, type.name);
  byName_.emplace(type.name, std::move(type));
  return true;
}

const ComponentType* ComponentRegistry::Find(std::string_view name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : &it->second;
}

// Matches the exact type: an unregistered class derived from a registered one gives null.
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

std::string ShortTypeName(const std::type_info& type) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string name = status == 0 && demangled ? demangled : type.name();
  // The demangler allocates with malloc; after a failure the pointer is null, which free accepts.
  std::free(demangled);
  // Drop namespaces, but not those inside template arguments.
  const size_t open = name.find('<');
  // For "a::Box<b::Item>" the search runs backwards from the '<', finds the first "::" and leaves
  // "Box<b::Item>". Without a '<' it covers the whole name.
  const size_t colon = name.rfind("::", open);
  if (colon != std::string::npos) name = name.substr(colon + 2);
  return name;
}

Json FloatJson(float value) {
  // JSON has no form for NaN or infinity.
  if (!std::isfinite(value)) return nullptr;
  if (value == 0) return 0.0;  // no "-0" in files
  char text[32];
  // Goes through the shortest text because widening 0.1f directly would give 0.10000000149011612.
  // The text needs a terminator for strtod, which to_chars does not write.
  const auto [end, error] = std::to_chars(text, text + sizeof text, value);
  if (error != std::errc{}) return static_cast<double>(value);
  *end = '\0';
  return std::strtod(text, nullptr);
}

void ReportType(ReadContext& context, const std::string& pointer, const char* expected, const Json& value) {
  std::string shown = value.dump();
  // Appended, not added: GCC 12's -Warray-bounds misreads `string + char*` at -O2.
  if (shown.size() > 60) {
    shown.resize(57);
    shown += "...";
  }
  std::string message = "expected ";
  message += expected;
  message += ", found ";
  message += shown;
  context.Error(pointer, message);
}

void ReportNumber(ReadContext& context, const std::string& pointer, const Json& value, const std::string& problem) {
  context.Error(pointer, "the number " + value.dump() + " " + problem);
}

std::string EscapePointerToken(const std::string& key) { return JsonPointer::Token(key); }

}  // namespace detail

void ReadFields(const std::vector<FieldInfo>& fields, void* owner, const Json& object, ReadContext& context,
                const std::string& pointer) {
  // Walks the keys of the file, not the fields, so a field the file leaves out keeps the value its
  // owner already has.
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
  // The ordered JSON type keeps the fields in the order they were registered.
  for (const auto& f : fields) object[f.name] = f.write(owner, context);
  return object;
}

void FieldCodec<glm::quat>::Read(const Json& j, glm::quat& out, ReadContext& c, const std::string& p) {
  // Unset components stay NaN when the value is refused, so the rotation is kept.
  glm::vec3 euler{std::nanf(""), 0, 0};
  detail::VectorCodec<glm::vec3, 3>::Read(j, euler, c, p);
  // The codec fills euler only when all three numbers are good, so testing x is enough.
  if (!std::isnan(euler.x)) out = Transform::FromEuler(euler);
}

Json FieldCodec<glm::quat>::Write(const glm::quat& v, WriteContext& c) {
  // Angles to a ten-thousandth of a degree: a rotation read from "10" writes back as 10,
  // not as 9.999999, and reading and writing again gives the same text.
  glm::vec3 euler = Transform::ToEuler(v);
  for (int i = 0; i < 3; ++i) {
    euler[i] = std::round(euler[i] * 1e4f) / 1e4f;
    // Rounding can reach a full turn: 359.99999 becomes 360 and is written as 0.
    if (euler[i] >= 360.0f) euler[i] -= 360.0f;
  }
  return detail::VectorCodec<glm::vec3, 3>::Write(euler, c);
}

namespace {
bool ParseHexColor(const std::string& text, Color& out) {
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
  // Checked beforehand because stoi would accept a sign or a space, as in "+f", and throw on text
  // without digits.
  for (size_t i = 1; i < text.size(); ++i) {
    if (!std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
  }
  // "#ff8000" gives 255/255 = 1, 128/255 = about 0.502 and 0, with alpha 1 as there is no fourth
  // pair.
  auto channel = [&](size_t at) { return static_cast<float>(std::stoi(text.substr(at, 2), nullptr, 16)) / 255.0f; };
  out = {channel(1), channel(3), channel(5), text.size() == 9 ? channel(7) : 1.0f};
  return true;
}
}  // namespace

void FieldCodec<Color>::Read(const Json& j, Color& out, ReadContext& c, const std::string& p) {
  if (j.is_string()) {
    if (!ParseHexColor(j.get<std::string>(), out)) {
      c.Error(p, "expected a colour \"#rrggbb\" or \"#rrggbbaa\", found " + j.dump());
    }
    return;
  }
  if (!j.is_array() || (j.size() != 3 && j.size() != 4)) {
    return c.Error(p, "expected a colour [r, g, b] or [r, g, b, a], found " + j.dump());
  }
  // Alpha starts at 1, so [r, g, b] reads as opaque.
  float channels[4] = {1, 1, 1, 1};
  bool ok = true;
  for (size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_number()) {
      detail::ReportType(c, p + "/" + std::to_string(i), "a number", j[i]);
      // Goes on to the remaining channels so that each wrong one is reported.
      ok = false;
      continue;
    }
    channels[i] = j[i].get<float>();
  }
  if (ok) out = {channels[0], channels[1], channels[2], channels[3]};
}

// Writes four numbers whatever form was read, so a hex colour comes back as an array.
Json FieldCodec<Color>::Write(const Color& v, WriteContext&) {
  return Json::array({detail::FloatJson(v.r), detail::FloatJson(v.g), detail::FloatJson(v.b), detail::FloatJson(v.a)});
}

}  // namespace engine
