/*
 * Turns a GameData into compact JSON text and back by walking the fields that a record lists
 * through its ForEachField. The overloads of Read and Write handle one kind of value each, and
 * those for records and dictionaries call the others for what they hold. FromText parses, then
 * FromJson fills a default GameData; ToText goes through ToJson. Reading carries a JSON pointer
 * downwards so that an error names its spot, and an optional list that lets reading go on past a
 * bad value.
 */
#include "game/persistence/SaveFileCodec.h"

#include <climits>
#include <concepts>
#include <type_traits>
#include <vector>

#include "engine/storage/JsonPointer.h"
#include "engine/storage/JsonText.h"
#include "game/persistence/IsoDateTime.h"

namespace pizzeria {
namespace {

using Json = SaveFileCodec::Json;
using TimePoint = std::chrono::system_clock::time_point;

// A type with a static ForEachField taking the record and a visitor of name and field; this is
// what sends a value to the record overloads of Read and Write.
template <class T>
concept SaveRecord = requires(T& record) {
  T::ForEachField(record, [](std::string_view, auto&) {});
};

std::string Shown(const Json& value) {
  // Replacing invalid UTF-8 keeps dump from throwing while an error is being built. Text over 60
  // bytes is cut to 57 plus three dots, so 200 bytes show as 60.
  std::string text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
  if (text.size() > 60) text = text.substr(0, 57) + "...";
  return text;
}

[[noreturn]] void WrongType(const std::string& pointer, const char* expected, const Json& value) {
  throw SaveFileFormatError(pointer, std::string("expected ") + expected + ", found " + Shown(value));
}

// ---- reading ----

void Read(const Json& j, bool& out, const std::string& p) {
  if (!j.is_boolean()) WrongType(p, "true or false", j);
  out = j.get<bool>();
}

void Read(const Json& j, int& out, const std::string& p) {
  // The library keeps the non-negative numbers it parses as unsigned. Going straight to int64
  // would turn 18446744073709551615 into -1, which fits an int, so the upper limit is checked on
  // the unsigned value.
  if (j.is_number_unsigned()) {
    const auto value = j.get<std::uint64_t>();
    if (value > static_cast<std::uint64_t>(INT_MAX)) WrongType(p, "a whole number that fits 32 bits", j);
    out = static_cast<int>(value);
    return;
  }
  // 3.0 is a floating-point value to the library and is refused here too.
  if (!j.is_number_integer()) WrongType(p, "a whole number", j);
  const auto value = j.get<std::int64_t>();
  if (value < INT_MIN || value > INT_MAX) WrongType(p, "a whole number that fits 32 bits", j);
  out = static_cast<int>(value);
}

void Read(const Json& j, std::string& out, const std::string& p) {
  if (!j.is_string()) WrongType(p, "a string", j);
  out = j.get<std::string>();
}

void Read(const Json& j, std::optional<std::string>& out, const std::string& p) {
  if (j.is_null()) return void(out.reset());
  if (!j.is_string()) WrongType(p, "a string or null", j);
  out = j.get<std::string>();
}

void Read(const Json& j, std::optional<TimePoint>& out, const std::string& p) {
  if (j.is_null()) return void(out.reset());
  if (!j.is_string()) WrongType(p, "a date-time text or null", j);
  auto time = IsoDateTime::Parse(j.get_ref<const std::string&>());
  if (!time) WrongType(p, "an ISO 8601 date-time", j);
  out = *time;
}

using BadValues = std::vector<SaveFileFormatError>;

template <SaveRecord R>
void Read(const Json& j, R& out, const std::string& p, BadValues* bad);
template <class V>
void Read(const Json& j, OrderedDictionary<V>& out, const std::string& p, BadValues* bad);

template <class T>
struct IsDictionary : std::false_type {};
template <class V>
struct IsDictionary<OrderedDictionary<V>> : std::true_type {};

template <class V>
void ReadAny(const Json& j, V& out, const std::string& p, BadValues* bad) {
  if constexpr (SaveRecord<V> || IsDictionary<V>::value) {
    Read(j, out, p, bad);
  } else {
    Read(j, out, p);
  }
}

// Reads one value of a record or dictionary. Without `bad` a wrong value throws; with
// it the value keeps what it held (its default), the fault is noted and false returned.
template <class V>
bool ReadPart(const Json& j, V& out, const std::string& p, BadValues* bad) {
  if (!bad) {
    ReadAny(j, out, p, bad);
    return true;
  }
  try {
    // Reading into a copy leaves out untouched when a fault comes half-way. The copy starts from
    // the defaults, which a nested record keeps for its absent keys.
    V value = out;
    ReadAny(j, value, p, bad);
    out = std::move(value);
    return true;
  } catch (const SaveFileFormatError& e) {
    bad->push_back(e);
    return false;
  }
}

template <class V>
void Read(const Json& j, OrderedDictionary<V>& out, const std::string& p, BadValues* bad) {
  if (!j.is_object()) WrongType(p, "an object", j);
  // A dictionary in the file replaces the default entries as a whole; it is not merged with them.
  out = {};
  for (auto it = j.begin(); it != j.end(); ++it) {
    V value{};
    // An entry that cannot be read at all is left out: the boot completes a missing
    // shop from the built-in table, and a missing pad reads as level 0.
    if (ReadPart(it.value(), value, engine::JsonPointer::Child(p, it.key()), bad)) out.Set(it.key(), std::move(value));
  }
}

template <SaveRecord R>
void Read(const Json& j, R& out, const std::string& p, BadValues* bad) {
  if (!j.is_object()) WrongType(p, "an object", j);
  // The walk goes over the record's fields, not the file's keys, so a missing key leaves its field
  // alone.
  R::ForEachField(out, [&](std::string_view name, auto& field) {
    auto it = j.find(std::string(name));
    if (it != j.end()) ReadPart(*it, field, engine::JsonPointer::Child(p, name), bad);
  });
}

// ---- writing ----

Json Write(bool v) { return v; }
Json Write(int v) { return v; }
Json Write(const std::string& v) { return v; }
// An empty optional is written as null, not left out, and Read turns null back into empty.
Json Write(const std::optional<std::string>& v) { return v ? Json(*v) : Json(nullptr); }
Json Write(const std::optional<TimePoint>& v) { return v ? Json(IsoDateTime::Format(*v)) : Json(nullptr); }

template <SaveRecord R>
Json Write(const R& record);

template <class V>
Json Write(const OrderedDictionary<V>& dictionary) {
  Json object = Json::object();
  for (const auto& [key, value] : dictionary) object[key] = Write(value);
  return object;
}

template <SaveRecord R>
Json Write(const R& record) {
  Json object = Json::object();
  R::ForEachField(record, [&](std::string_view name, const auto& field) { object[std::string(name)] = Write(field); });
  return object;
}

}  // namespace

SaveFileCodec::Json SaveFileCodec::ToJson(const GameData& data) { return Write(data); }

GameData SaveFileCodec::FromJson(const Json& json, std::vector<SaveFileFormatError>* badValues) {
  GameData data;
  // Called directly, not through ReadPart, so a top level that is not an object throws even with
  // badValues.
  Read(json, data, "", badValues);
  return data;
}

std::string SaveFileCodec::ToText(const GameData& data) {
  // Invalid UTF-8 in a string is replaced, since the library would otherwise throw and no save
  // text would come out.
  return ToJson(data).dump(-1, ' ', false, Json::error_handler_t::replace);
}

GameData SaveFileCodec::FromText(std::string_view text, std::vector<SaveFileFormatError>* badValues) {
  engine::JsonTextError fault;
  const auto json = engine::ParseJsonText<Json>(text, fault);
  if (!json) {
    // The library's message may quote the bytes it read, which may be anything.
    const bool nested = fault.message.starts_with("nested");
    // The pointer is empty because the fault concerns the whole text; offset 0 is shown as byte 1.
    throw SaveFileFormatError("", std::string(nested ? "not JSON (nested too deep" : "not JSON (syntax error") +
                                      " at byte " + std::to_string(fault.byte + 1) + ")");
  }
  return FromJson(*json, badValues);
}

}  // namespace pizzeria
