/*
 * Reads language packages into a LanguageModel and looks its texts up by key name. One macro list
 * produces both the members and the table pairing each name with its member pointer, so a key
 * added to the list is known to Parse and to lookups without further code. Both go through
 * FindKey, a binary search over a name-sorted index built on first use.
 */
#include "game/localization/LanguageModel.h"

#include <algorithm>
#include <array>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/storage/JsonText.h"

namespace pizzeria {
namespace {

constexpr std::string_view kNullText = "null";

// The name is stringised from the same token as the member, so the JSON key and the member cannot
// drift apart.
#define PIZZERIA_LANGUAGE_KEY_ENTRY(name) LanguageModel::Key{#name, &LanguageModel::name},
constexpr std::array kKeys{PIZZERIA_LANGUAGE_KEYS(PIZZERIA_LANGUAGE_KEY_ENTRY)};
#undef PIZZERIA_LANGUAGE_KEY_ENTRY

// The keys sorted by name, for lookups by key string.
const std::vector<const LanguageModel::Key*>& KeysByName() {
  // Holds pointers into kKeys, which lives for the whole program, so the declaration order that
  // Keys() exposes stays untouched.
  static const std::vector<const LanguageModel::Key*> sorted = [] {
    std::vector<const LanguageModel::Key*> keys;
    for (const auto& key : kKeys) keys.push_back(&key);
    std::sort(keys.begin(), keys.end(), [](const auto* a, const auto* b) { return a->name < b->name; });
    return keys;
  }();
  return sorted;
}

// lower_bound gives the first name not less than the one sought, which may be a different key:
// "GETS" lands on "GET_X2". Hence the equality test after the end check.
const LanguageModel::Key* FindKey(std::string_view name) {
  const auto& keys = KeysByName();
  auto it = std::lower_bound(keys.begin(), keys.end(), name,
                             [](const auto* key, std::string_view n) { return key->name < n; });
  return it != keys.end() && (*it)->name == name ? *it : nullptr;
}

}  // namespace

std::span<const LanguageModel::Key> LanguageModel::Keys() { return kKeys; }

std::string LanguageModel::operator[](std::string_view key) const {
  const Key* found = FindKey(key);
  if (!found) return std::string(kNullText);
  const auto& text = this->*(found->member);
  return text ? *text : std::string(kNullText);
}

// String literals select this overload. The null check must come first, because building a
// string_view from a null pointer is undefined; the explicit string_view then picks the other
// overload instead of calling this one again.
std::string LanguageModel::operator[](const char* key) const {
  if (!key) {
    engine::Log::Warning("Language Model Error : the key to look up is missing");
    return {};
  }
  return (*this)[std::string_view(key)];
}

// Only text that is not JSON, or whose top level is not an object, fails the whole package. A bad
// single member costs just that member its text.
std::optional<LanguageModel> LanguageModel::Parse(std::string_view text, const std::string& source,
                                                  std::string& error) {
  engine::JsonTextError fault;
  const auto parsed = engine::ParseJsonText<nlohmann::json>(text, fault);
  if (!parsed) {
    error = source + ": not valid JSON (" + fault.ToString() + ")";
    return std::nullopt;
  }
  const nlohmann::json& json = *parsed;
  if (!json.is_object()) {
    error = source + ": expected a JSON object of texts by key, found " + std::string(json.type_name());
    return std::nullopt;
  }
  LanguageModel model;
  for (auto it = json.begin(); it != json.end(); ++it) {
    const Key* key = FindKey(it.key());
    if (!key || it.value().is_null()) continue;
    if (!it.value().is_string()) {
      engine::Log::Warning(source + ": /" + it.key() + ": expected a text, found " + it.value().dump() +
                           "; the key has no text");
      continue;
    }
    model.*(key->member) = it.value().get<std::string>();
  }
  return model;
}

}  // namespace pizzeria
