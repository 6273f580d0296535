/*
 * Changes the coin balance as one read, compute and write against the local save. Update starts
 * from the saved "playerMoney" rather than the held amount, applies the option to the size of the
 * value, and copies the result into the held amount only once the write has succeeded. Adding also
 * feeds a separate running total that leads to an achievement.
 */
#include "game/level/PlayerCoins.h"

#include <climits>
#include <cstdlib>
#include <exception>

#include "engine/core/Log.h"
#include "game/audio/AudioController.h"
#include "game/persistence/DatabaseController.h"
#include "game/persistence/PlayerPrefsManager.h"
#include "game/services/SocialController.h"

namespace pizzeria {
namespace {

constexpr int kMillionaireCoins = 500'000;

// |value|, with the one int that has no positive counterpart kept inside the range.
int Magnitude(int value) { return value == INT_MIN ? INT_MAX : std::abs(value); }

// Sums in long long because int overflow is undefined: 2,147,483,000 + 1,000 gives 2,147,484,000,
// which is returned as INT_MAX, 2,147,483,647.
int SaturatingAdd(int a, int b) {
  const long long sum = static_cast<long long>(a) + b;
  return sum > INT_MAX ? INT_MAX : sum < INT_MIN ? INT_MIN : static_cast<int>(sum);
}

}  // namespace

bool PlayerCoins::Update(int pValue, PlayerCoinUpdateOption pUpdateOption, bool playEffect) {
  try {
    const int saved = DatabaseController::GetDataFromLocal<int>("playerMoney");
    // The sign is dropped, so the option alone sets the direction: -50 with Extract takes 50
    // coins, just as 50 does.
    const int amount = Magnitude(pValue);
    int updated = 0;
    switch (pUpdateOption) {
      case PlayerCoinUpdateOption::Add: {
        if (!PlayerPrefsManager::GetData<bool>(DataType::Boolean, DataKey::UnlockedMillionaireAchievement)) {
          const int total = PlayerPrefsManager::SaveIncrementalOrDecreaseableData<int>(
              IncrementalAndDecreaseableDataType::Int, DataKey::TotalMoney, amount);
          if (total >= kMillionaireCoins) {
            if (SocialController* social = SocialController::Instance) {
              social->AchievementHandler(AchievementName::Millionaire, 100.0, 0, [](bool unlocked) {
                // Stored only on a confirmed unlock; until then each further Add finds the total
                // still past the threshold and asks again.
                if (unlocked) PlayerPrefsManager::SaveData(DataKey::UnlockedMillionaireAchievement, true);
              });
            }
          }
        }
        updated = SaturatingAdd(saved, amount);
        if (playEffect) {
          if (AudioController* audio = AudioController::Instance) {
            audio->PlayEffect(SoundEffectName::CashRegister, SoundEffectOption::Default);
          }
        }
        break;
      }
      case PlayerCoinUpdateOption::Extract: {
        const long long left = static_cast<long long>(saved) - amount;
        // Taking 50 from a balance of 30 saves 0 and still returns true, so the result does not
        // tell a caller whether the coins were enough.
        updated = left < 0 ? 0 : static_cast<int>(left);
        break;
      }
      default: return false;
    }

    if (!DatabaseController::SetDataInLocal("playerMoney", updated)) {
      engine::Log::Error(kSaveError);
      return false;
    }
    _amount = updated;
    return true;
  } catch (const std::exception&) {
    engine::Log::Error(kSaveError);
    return false;
  }
}

}  // namespace pizzeria
