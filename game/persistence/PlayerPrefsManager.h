#pragma once

#include <climits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "engine/core/IntRange.h"
#include "game/persistence/DataKey.h"
#include "game/persistence/DataType.h"
#include "game/persistence/IncrementalAndDecreaseableDataType.h"
#include "game/persistence/PreferenceStore.h"

namespace pizzeria {

// Lifetime counters, achievement flags and the player's age, kept in the
// preference store outside the save file. Every entry is named by a DataKey;
// reads never fail towards the caller, they fall back to the default.
class PlayerPrefsManager {
 public:
  // The stored key string of every entry.
  static const std::map<DataKey, std::string>& DataKeys();

  // The store in use; until one is set, a store that only lives in memory.
  static void UseStore(std::unique_ptr<PreferenceStore> store);
  static PreferenceStore& store();

  static void SaveData(DataKey pDataKey, std::string_view pValue);
  static void SaveData(DataKey pDataKey, const char* pValue) { SaveData(pDataKey, std::string_view(pValue)); }
  static void SaveData(DataKey pDataKey, const std::string& pValue) { SaveData(pDataKey, std::string_view(pValue)); }
  static void SaveData(DataKey pDataKey, int pValue);
  static void SaveData(DataKey pDataKey, float pValue);
  // A bool is stored as the integer 1 or 0.
  static void SaveData(DataKey pDataKey, bool pValue);
  // Any other value is stored as its JSON text.
  template <class T>
  requires(std::is_class_v<T> &&
           !std::is_convertible_v<const T&, std::string_view>) static void SaveData(DataKey pDataKey, const T& pValue);

  // The value stored under the key, read as the given type; the default of T when
  // it is absent, stored as another type, or T is not the type's value.
  template <class T>
  static T GetData(DataType pDataType, DataKey pDataKey);

  // Adds pValue (which may be negative) to a stored number and returns the sum.
  // An int sum stops at the largest or smallest int instead of wrapping.
  template <class T>
  static T SaveIncrementalOrDecreaseableData(IncrementalAndDecreaseableDataType pDataType, DataKey pDataKey, T pValue);

 private:
  static std::optional<std::string> KeyString(DataKey key);
  static void ReportUnknownKey(DataKey key);
};

template <class T>
requires(std::is_class_v<T> &&
         !std::is_convertible_v<const T&, std::string_view>) void PlayerPrefsManager::SaveData(DataKey pDataKey,
                                                                                               const T& pValue) {
  const std::string key = KeyString(pDataKey).value_or("value");
  store().SetString(key, nlohmann::json(pValue).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

template <class T>
T PlayerPrefsManager::GetData(DataType pDataType, DataKey pDataKey) {
  const auto key = KeyString(pDataKey);
  if (!key) return T{};
  switch (pDataType) {
    case DataType::Int:
      if constexpr (std::is_same_v<T, int>) return store().GetInt(*key).value_or(0);
      break;
    case DataType::Float:
      if constexpr (std::is_same_v<T, float>) return store().GetFloat(*key).value_or(0.0f);
      break;
    case DataType::String:
      if constexpr (std::is_same_v<T, std::string>) return store().GetString(*key).value_or(std::string());
      break;
    case DataType::Boolean:
      if constexpr (std::is_same_v<T, bool>) return store().GetInt(*key) == 1;
      break;
    case DataType::Object:
      if constexpr (requires(const nlohmann::json& j) { j.get<T>(); }) {
        const auto text = store().GetString(*key);
        if (!text) break;
        try {
          return nlohmann::json::parse(*text).get<T>();
        } catch (const nlohmann::json::exception&) {
          break;
        }
      }
      break;
  }
  return T{};
}

template <class T>
T PlayerPrefsManager::SaveIncrementalOrDecreaseableData(IncrementalAndDecreaseableDataType pDataType, DataKey pDataKey,
                                                        T pValue) {
  const auto key = KeyString(pDataKey);
  if (!key) {
    ReportUnknownKey(pDataKey);
    return T{};
  }
  if constexpr (std::is_same_v<T, int>) {
    if (pDataType != IncrementalAndDecreaseableDataType::Int) return T{};
    const int sum = engine::IntRange::Add(GetData<int>(DataType::Int, pDataKey), pValue);
    store().SetInt(*key, sum);
    return sum;
  } else if constexpr (std::is_same_v<T, float>) {
    if (pDataType != IncrementalAndDecreaseableDataType::Float) return T{};
    const float sum = GetData<float>(DataType::Float, pDataKey) + pValue;
    store().SetFloat(*key, sum);
    return sum;
  } else {
    return T{};
  }
}

}  // namespace pizzeria
