#pragma once

#include <span>
#include <string>
#include <string_view>

#include "engine/scene/FieldRegistry.h"

namespace engine {

template <class E>
struct EnumName {
  std::string_view name;
  E value;
};

// Scene files write these enumerations by name ("Cylinder"), not by number. An
// enumeration takes part by declaring, next to itself,
//   std::span<const EnumName<E>> EnumNames(E);
// and `template <> struct FieldCodec<E> : NamedEnumCodec<E> {};`.
template <class E>
struct NamedEnumCodec {
  static void Read(const Json& j, E& out, ReadContext& c, const std::string& p) {
    if (j.is_string()) {
      const std::string text = j.get<std::string>();
      for (const auto& entry : EnumNames(E{})) {
        if (entry.name == text) return void(out = entry.value);
      }
    }
    std::string expected = "one of";
    bool first = true;
    for (const auto& entry : EnumNames(E{})) {
      expected += (first ? " \"" : ", \"") + std::string(entry.name) + "\"";
      first = false;
    }
    detail::ReportType(c, p, expected.c_str(), j);
  }
  static Json Write(const E& v, WriteContext&) { return std::string(NameOf(v)); }
  static std::string TypeName() { return "enum " + detail::ShortTypeName(typeid(E)); }

  static std::string_view NameOf(E value) {
    for (const auto& entry : EnumNames(E{})) {
      if (entry.value == value) return entry.name;
    }
    return "?";
  }
};

}  // namespace engine
