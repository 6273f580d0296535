/*
 * Keeps achievement progress in the preference store and shows the toast and the achievements
 * screen on the HUD. A report goes through AchievementHandler: it looks up the model, works out
 * the new progress from the stored one, saves it, logs it, and shows the toast when the goal is
 * crossed. StartSocial sets the sign-in state that both AchievementHandler and ShowAchievementsUI
 * check first.
 */
#include "game/services/SocialController.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/persistence/PlayerPrefsManager.h"
#include "game/services/EventLog.h"
#include "game/services/ServicesConfig.h"
#include "game/ui/AchievementToast.h"
#include "game/ui/AchievementsScreen.h"
#include "game/ui/UIManager.h"

namespace pizzeria {
namespace {

// The full progress of an Unlock achievement; Increment ones count up to their own step total
// instead.
constexpr int kUnlockedProgress = 100;

// These texts are the keys in the services settings and also the end of the preference key, so
// changing one loses both its identifiers and the progress players have saved.
const char* NameOf(AchievementName name) {
  switch (name) {
    case AchievementName::Sell100Pizzas: return "Sell100Pizzas";
    case AchievementName::Sell10000Pizzas: return "Sell10000Pizzas";
    case AchievementName::Sell1000000Pizzas: return "Sell1000000Pizzas";
    case AchievementName::Millionaire: return "Millionaire";
    case AchievementName::LikeABee: return "LikeABee";
    case AchievementName::Welcome: return "Welcome";
    case AchievementName::ANiceDay: return "ANiceDay";
    case AchievementName::PizzaChain: return "PizzaChain";
  }
  return "Unknown";
}

// The toast on the HUD's main screen, when there is a HUD.
void ShowUnlocked(const AchievementModel& model) {
  UIManager* ui = UIManager::Instance;
  engine::GameObject* screen = ui ? ui->mainScreen.get() : nullptr;
  if (screen) AchievementToast::Show(*screen, model.titleKey);
}

std::string StoreKey(AchievementName name) { return std::string("achievement.") + NameOf(name); }

std::map<AchievementName, AchievementModel> WithIdentifiers(std::map<AchievementName, AchievementModel> list) {
  const auto& identifiers = ServicesConfig::Current().achievementIds;
  for (auto& [name, model] : list) {
    // An achievement the settings do not mention keeps its empty identifiers and still works
    // locally.
    if (const auto found = identifiers.find(NameOf(name)); found != identifiers.end()) {
      model.AndroidID = found->second.first;
      model.IosID = found->second.second;
    }
  }
  return list;
}

}  // namespace

SocialController* SocialController::Instance = nullptr;

// The list is built once, on the first call, so the settings must be in place by then; a later
// SetCurrent does not change the identifiers.
const std::map<AchievementName, AchievementModel>& SocialController::AchievementList() {
  using enum AchievementType;
  // The platforms' identifiers come from the services settings, by name.
  static const std::map<AchievementName, AchievementModel> list = WithIdentifiers({
      {AchievementName::Sell100Pizzas, {"", "", Unlock, 0, "ACHIEVEMENT_SELL100"}},
      {AchievementName::Sell10000Pizzas, {"", "", Unlock, 0, "ACHIEVEMENT_SELL10000"}},
      {AchievementName::Sell1000000Pizzas, {"", "", Unlock, 0, "ACHIEVEMENT_SELL100000"}},
      {AchievementName::Millionaire, {"", "", Unlock, 0, "ACHIEVEMENT_MILLIONAIRE"}},
      {AchievementName::LikeABee, {"", "", Unlock, 0, "ACHIEVEMENT_LIKEABEE"}},
      {AchievementName::Welcome, {"", "", Unlock, 0, "ACHIEVEMENT_WELCOME"}},
      {AchievementName::ANiceDay, {"", "", Unlock, 0, "ACHIEVEMENT_ANICEDAY"}},
      {AchievementName::PizzaChain, {"", "", Increment, 3, "ACHIEVEMENT_PIZZACHAIN"}},
  });
  return list;
}

int SocialController::StoredProgress(AchievementName pAchievementName) {
  return PlayerPrefsManager::store().GetInt(StoreKey(pAchievementName)).value_or(0);
}

void SocialController::StartSocial() {
  const bool signedIn = !ServicesConfig::Current().signInFails;
  _isAuthenticated = signedIn ? AuthenticateState::Authenticated : AuthenticateState::Unauthenticated;
  EventLog::Shared().Append("games", "signIn", {{"success", signedIn}});
  if (!signedIn) engine::Log::Message("games platform sign-in failed: achievements are not reported in this run");
}

void SocialController::AchievementHandler(AchievementName pAchievementName, double pValue, int pIncrementStep,
                                          std::function<void(bool)> pCallback) {
  // The state starts as Authenticated, so reports made before StartSocial pass as well.
  if (_isAuthenticated == AuthenticateState::Unauthenticated) return;
  const auto found = AchievementList().find(pAchievementName);
  if (found == AchievementList().end()) return;
  const AchievementModel& model = found->second;
  const int before = StoredProgress(pAchievementName);
  int progress = before;
  // The step is held between 0 and the total, and so is the sum's upper end. PizzaChain needs 3:
  // with 2 stored and a step of 5, the step becomes 3 and min(3, 2 + 3) gives 3. A negative step
  // adds nothing.
  if (model.AchievementType == AchievementType::Increment) {
    progress =
        std::min(model.totalIncrementStepCount, before + std::clamp(pIncrementStep, 0, model.totalIncrementStepCount));
  } else if (pValue >= kUnlockedProgress) {
    // Unlock achievements have no partial progress: a value of 99 leaves the stored number as it
    // was.
    progress = kUnlockedProgress;
  }
  // Unchanged progress needs no write and counts as stored, so repeating a report still answers
  // the callback with true.
  const bool stored = progress == before || PlayerPrefsManager::store().SetInt(StoreKey(pAchievementName), progress);
  const int complete =
      model.AchievementType == AchievementType::Increment ? model.totalIncrementStepCount : kUnlockedProgress;
  // Every report that gets this far is logged, including repeats and those whose write failed.
  EventLog::Shared().Append(
      "games", "achievement",
      {{"achievement", NameOf(pAchievementName)}, {"id", model.AndroidID}, {"progress", progress}});
  // Comparing the progress before and after shows the toast only on the crossing: PizzaChain going
  // from 2 to 3 shows it, another report at 3 does not.
  if (stored && before < complete && progress >= complete) {
    engine::Log::Message(std::string("achievement unlocked: ") + NameOf(pAchievementName));
    ShowUnlocked(model);
  }
  if (pCallback) pCallback(stored);
}

bool SocialController::ShowAchievementsUI() {
  if (_isAuthenticated == AuthenticateState::Unauthenticated) return false;
  // Over the whole HUD, the settings modal included.
  UIManager* ui = UIManager::Instance;
  if (!ui) return false;
  AchievementsScreen::Show(ui->gameObject());
  EventLog::Shared().Append("games", "achievementsShown", {});
  return true;
}

void SocialController::Awake() { Instance = this; }

void SocialController::OnDestroy() {
  // If a newer controller has already taken Instance over, destroying the older one must not clear
  // it.
  if (Instance == this) Instance = nullptr;
}

ENGINE_REGISTER_COMPONENT(SocialController)

}  // namespace pizzeria
