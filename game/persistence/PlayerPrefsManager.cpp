/*
 * Maps DataKey entries to their stored strings and passes typed values on to one PreferenceStore
 * shared by the whole process. SaveData looks the string up first and then writes; an entry
 * without a string is logged and nothing is stored. The store is made on first use unless UseStore
 * has set one, so UseStore has to come before the first save or read that should reach it.
 */
#include "game/persistence/PlayerPrefsManager.h"

#include "engine/core/Log.h"
#include "game/persistence/SqlitePreferenceStore.h"

namespace pizzeria {
namespace {

// Built on the first call, so other static initialisers may use it; the pointer starts out null
// and store() fills it.
std::unique_ptr<PreferenceStore>& CurrentStore() {
  static std::unique_ptr<PreferenceStore> store;
  return store;
}

}  // namespace

// Changing a string here orphans the value already stored under the old one.
const std::map<DataKey, std::string>& PlayerPrefsManager::DataKeys() {
  static const std::map<DataKey, std::string> keys = {
      {DataKey::TotalPizzaSell, "TotalPizzaSell"},
      {DataKey::TotalMoney, "TotalMoney"},
      {DataKey::FirstLoginDate, "FirstLoginDate"},
      {DataKey::PizzaChain, "PizzaChain"},
      {DataKey::UnlockedMillionaireAchievement, "UnlockedMillionaireAchievement"},
      {DataKey::UnlockedSell100Achievement, "UnlockedSell100Achievement"},
      {DataKey::UnlockedSell10000Achievement, "UnlockedSell10000Achievement"},
      {DataKey::UnlockedSell1000000Achievement, "UnlockedSell1000000Achievement"},
      {DataKey::UnlockedWelcomeAchievement, "UnlockedWelcomeAchievement"},
      {DataKey::UnlockedANiceDayAchievement, "UnlockedANiceDayAchievement"},
      {DataKey::CompletedPizzaChainAchievement, "CompletedPizzaChainAchievement"},
      // The stored key differs from the entry's name; stores already hold it this way.
      {DataKey::UnlockedLikeABeeAchievement, "UnlockedALikeBeeAchievement"},
      {DataKey::UserAge, "UserAge"},
      {DataKey::UserAgeSent, "UserAgeSent"},
  };
  return keys;
}

// The old store is destroyed here and its values are not carried over, so a reference taken from
// store() earlier must not be used again.
void PlayerPrefsManager::UseStore(std::unique_ptr<PreferenceStore> store) { CurrentStore() = std::move(store); }

PreferenceStore& PlayerPrefsManager::store() {
  auto& store = CurrentStore();
  if (!store) store = SqlitePreferenceStore::OpenInMemory();
  return *store;
}

std::optional<std::string> PlayerPrefsManager::KeyString(DataKey key) {
  const auto& keys = DataKeys();
  auto it = keys.find(key);
  if (it == keys.end()) return std::nullopt;
  return it->second;
}

void PlayerPrefsManager::ReportUnknownKey(DataKey key) {
  engine::Log::Error("Preference entry " + std::to_string(static_cast<int>(key)) + " has no stored key");
}

// The store's own result is dropped: the caller does not learn of a failed write.
void PlayerPrefsManager::SaveData(DataKey pDataKey, std::string_view pValue) {
  if (auto key = KeyString(pDataKey)) return void(store().SetString(*key, pValue));
  ReportUnknownKey(pDataKey);
}

void PlayerPrefsManager::SaveData(DataKey pDataKey, int pValue) {
  if (auto key = KeyString(pDataKey)) return void(store().SetInt(*key, pValue));
  ReportUnknownKey(pDataKey);
}

void PlayerPrefsManager::SaveData(DataKey pDataKey, float pValue) {
  if (auto key = KeyString(pDataKey)) return void(store().SetFloat(*key, pValue));
  ReportUnknownKey(pDataKey);
}

// GetData reads back only 1 as true.
void PlayerPrefsManager::SaveData(DataKey pDataKey, bool pValue) {
  if (auto key = KeyString(pDataKey)) return void(store().SetInt(*key, pValue ? 1 : 0));
  ReportUnknownKey(pDataKey);
}

}  // namespace pizzeria
