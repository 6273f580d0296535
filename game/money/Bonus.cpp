/*
 * A pickup runs through a cycle steered by isActive. SetActiveBonus switches it on, and the
 * player's entry starts OfferRoutine, which opens a free or an advertised offer. Accepting it
 * calls GrantBonus, which hides the pickup, applies the effect and starts ResetRoutine to end the
 * effect and later bring the pickup back. With dynamicPosition, VanishRoutine also takes an
 * unclaimed pickup away while it is off screen, and ReappearRoutine puts it near the player. Awake
 * has to run before these routines, since it works out their waiting times.
 */
#include "game/money/Bonus.h"

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/nav/NavMeshHit.h"
#include "engine/nav/NavigationWorld.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/Image.h"
#include "game/ads/AdCallbacks.h"
#include "game/characters/HumanController.h"
#include "game/characters/MainCharacter.h"
#include "game/persistence/DatabaseController.h"
#include "game/ui/UIManager.h"

namespace pizzeria {
namespace {

constexpr std::string_view kFirstUseKey = "bonusFirstUseControl";
constexpr float kSecondsPerMinute = 60;

}  // namespace

// SetActiveBonus and StoreFirstUse look names up with at(), which throws for a missing entry, so a
// new BonusName needs a line here. The texts name the values read and set in the first-use record.
const std::map<BonusName, std::string>& Bonus::BonusNameList() {
  static const std::map<BonusName, std::string> names = {{BonusName::CapacityBonus, "capacityBonus"},
                                                         {BonusName::JetpackBonus, "jetpackBonus"}};
  return names;
}

// OfferRoutine uses at() here too, so a new BonusAdOption needs an entry before a scene can choose
// it.
const std::map<BonusAdOption, BonusAdModel>& Bonus::BonusAdList() {
  static const std::map<BonusAdOption, BonusAdModel> ads = {
      {BonusAdOption::BonusRewarded, BonusAdModel{"Bonus-Rewarded", AdType::Rewarded}}};
  return ads;
}

void Bonus::Awake() {
  // The scene gives these times in minutes: 0.5 becomes 30 seconds. They are converted once, so a
  // later change to the minute fields has no effect on the waits.
  expireTimeAsSecond = expireTime * kSecondsPerMinute;
  delayTimeAsSecond = delayTime * kSecondsPerMinute;
  _waitTimeToVanishAsSecond = waitTimeToVanish * kSecondsPerMinute;
  _waitTimeToRebornAsSecond = waitTimeToReborn * kSecondsPerMinute;
}

void Bonus::SetActiveBonus(MainCharacter* mainCharacter, engine::GameObject* parentOfTimers,
                           const BonusFirstUseControl& firstUseControl, engine::NavMeshQueryFilter filter,
                           const std::vector<engine::Handle<Bonus>>& bonuses) {
  if (bonusInteractionOption == BonusInteractionOption::FirstUseFree) {
    const auto used = DatabaseController::GetValue<bool>(firstUseControl, BonusNameList().at(bonusName));
    // The free use is granted only when the record could be read and says it is unused; a failed
    // read leaves the flag as it was.
    if (used.success && !used.response) _firstUseControl = true;
  }
  _mainCharacter = mainCharacter;
  _parentOfTimers = parentOfTimers;
  isActive = true;
  Show(true);
  if (dynamicPosition) {
    _bonuses = bonuses;
    _navMeshQueryFilter = filter;
    // A repeated call replaces the running wait, so that two vanish timers do not compete over one
    // pickup.
    if (_vanishRoutine.IsRunning()) StopCoroutine(_vanishRoutine);
    _vanishRoutine = StartCoroutine(VanishRoutine());
  }
}

void Bonus::Show(bool shown) {
  // Switches only bonusChild and leaves this component's own object alone, as the routines and
  // Update must go on while the pickup is hidden.
  if (engine::GameObject* child = bonusChild.get(); child && child->activeSelf() != shown) child->SetActive(shown);
}

int Bonus::TouchCount() const {
  engine::Input* input = engine().FindSystem<engine::Input>();
  return input ? input->touchCount() : 0;
}

bool Bonus::AcceptsPlayer(const engine::Collider& other) const {
  // The exit handler uses this test as well, so leaving after the pickup has been taken does not
  // reset the modal.
  return other.gameObject().CompareTag(HumanController::kPlayerTag) && isActive && UIManager::Instance;
}

void Bonus::OnTriggerEnter(engine::Collider& other) {
  if (!AcceptsPlayer(other)) return;
  // Must be set before the routine starts, because the routine reads it to decide whether to wait
  // for a first touch.
  _isPlayerStop = TouchCount() == 0;
  // Entering again replaces a routine that is still waiting, so only one offer can be pending.
  if (_routine.IsRunning()) StopCoroutine(_routine);
  _routine = StartCoroutine(OfferRoutine());
}

void Bonus::OnTriggerExit(engine::Collider& other) {
  if (!AcceptsPlayer(other)) return;
  // Stops the wait for the touch to end, so no offer opens for a player who has already walked
  // off.
  if (_routine.IsRunning()) StopCoroutine(_routine);
  if (UIManager* ui = UIManager::Instance) ui->ResetAdModal();
}

engine::Routine Bonus::OfferRoutine() {
  // A player standing still when the pickup came under them first touches and lets go.
  if (_isPlayerStop) {
    while (TouchCount() == 0) co_await engine::WaitForEndOfFrame();
    _isPlayerStop = false;
  }
  while (TouchCount() > 0) co_await engine::WaitForEndOfFrame();
  UIManager* ui = UIManager::Instance;
  if (!ui) co_return;
  // The callbacks can run long after this routine has ended, so they hold a handle and do nothing
  // if the pickup is gone by then.
  const engine::Handle<Bonus> self(this);
  if (IsFree()) {
    ui->AdModalHandler(
        bonusImage, bonusNameLocalizationKey, bonusDefinitionLocalizationKey,
        [self] {
          if (Bonus* bonus = self.get()) bonus->GrantBonus(true);
        },
        [] {}, {}, kFreeClaimKey, kNoThanksKey);
    co_return;
  }
  const BonusAdModel& ad = BonusAdList().at(bonusAdOption);
  AdCallbacks callbacks;
  callbacks.OnUserRewardEarnedCallback = [self](const AdReward&) {
    if (Bonus* bonus = self.get()) bonus->GrantBonus(false);
  };
  ui->AdModalHandler(bonusImage, bonusNameLocalizationKey, bonusDefinitionLocalizationKey, ad.adType, ad.adName,
                     std::move(callbacks), {}, {}, kClaimKey, kNoThanksKey);
}

void Bonus::GrantBonus(bool isFreeClaim) {
  // The pickup may have been taken or may have vanished while the offer was open.
  if (!isActive) return;
  if (isFreeClaim) _firstUseControl = false;
  // Cleared before anything else is started, so that a second callback from the same offer stops
  // at the test above and cannot grant the effect twice.
  isActive = false;
  Show(false);
  RewardHandler(true);
  // Started after the effect is on, because this routine is what switches it off again.
  StartCoroutine(ResetRoutine());
  if (isTimerActive) {
    CreateCountdown();
    if (isFreeClaim) StoreFirstUse();
  }
}

void Bonus::StoreFirstUse() {
  // Read afresh: the other pickup may have stored its own use since this one was switched on.
  auto record = DatabaseController::GetDataFromLocal<BonusFirstUseControl>(kFirstUseKey);
  // Changes only the local copy; the use is kept once SetDataInLocal below has written the whole
  // record back.
  const auto set = DatabaseController::SetValue<bool>(record, BonusNameList().at(bonusName), true);
  if (set.success && !DatabaseController::SetDataInLocal(kFirstUseKey, record)) {
    engine::Log::Error("Bonus on " + gameObject().Path() + ": its first use could not be saved");
  }
}

void Bonus::RewardHandler(bool active) {
  _isEffectRunning = active;
  MainCharacter* character = _mainCharacter.get();
  if (!character) return;
  switch (bonusRewardType) {
    case BonusRewardType::IncreaseSpeed:
    case BonusRewardType::JetPack: character->IncreaseSpeed(active, true); break;
    case BonusRewardType::IncreaseCapacity: character->IncreaseCapacity(active); break;
  }
}

engine::Routine Bonus::ResetRoutine() {
  // The two waits follow each other: with expireTime 2 and delayTime 1, the effect ends after 120
  // seconds and the pickup may return after 180. A time of 0 skips its wait.
  if (expireTimeAsSecond > 0) co_await engine::WaitForSeconds(expireTimeAsSecond);
  RewardHandler(false);
  if (delayTimeAsSecond > 0) co_await engine::WaitForSeconds(delayTimeAsSecond);
  if (dynamicPosition) {
    // Passes false because the delay above has already been served; the search for a new place
    // starts without the reborn wait.
    StartCoroutine(ReappearRoutine(false));
  } else {
    isActive = true;
    Show(true);
  }
}

void Bonus::CreateCountdown() {
  const engine::GameObject* original = templateOfTimerSlider.get();
  engine::GameObject* parent = _parentOfTimers.get();
  if (!original || !parent) return;
  engine::GameObject* countdown = engine::Instantiate(*original, parent);
  if (!countdown) return;
  for (const auto& child : countdown->children()) {
    engine::GameObject& object = *child;
    // Only children with this name get the pickup's picture; the others keep the template's look.
    if (object.name() != kBonusImageName) continue;
    if (auto* image = object.GetComponent<engine::Image>()) image->SetSprite(bonusImage);
  }
  countdown->SetActive(true);
  _timerSliderObject = countdown;
  _timerSlider = countdown->GetComponentInChildren<engine::Slider>();
  if (engine::Slider* slider = _timerSlider.get()) {
    slider->SetMaxValue(expireTimeAsSecond);
    slider->SetValue(expireTimeAsSecond);
  }
  elapsedTime = 0;
  // Lets Update begin counting, so it comes after the slider and the elapsed time are set.
  timerController = true;
}

void Bonus::Update() {
  if (!timerController) return;
  // Time counts up while the slider shows what is left: 30 seconds into 120, it stands at 90. The
  // test comes before the addition, so the countdown is removed in the frame after the time has
  // run out.
  if (elapsedTime <= expireTimeAsSecond) {
    elapsedTime += static_cast<float>(time().deltaTime());
    if (engine::Slider* slider = _timerSlider.get()) slider->SetValue(expireTimeAsSecond - elapsedTime);
    return;
  }
  if (engine::Slider* slider = _timerSlider.get()) slider->SetValue(expireTimeAsSecond);
  _timerSlider = nullptr;
  if (engine::GameObject* countdown = _timerSliderObject.get()) engine().Destroy(*countdown);
  _timerSliderObject = nullptr;
  elapsedTime = 0;
  timerController = false;
}

bool Bonus::OnScreen() const {
  const engine::Camera* camera = engine::Camera::main(engine());
  // Without a main camera the pickup counts as visible, so VanishRoutine keeps waiting and does
  // not take it away.
  if (!camera) return true;
  // Only the pickup's position is tested, not its size; a point exactly on the screen's edge still
  // counts as visible.
  const glm::vec3 point = camera->WorldToScreenPoint(transform().position());
  return point.x >= 0 && point.x <= static_cast<float>(camera->pixelWidth()) && point.y >= 0 &&
         point.y <= static_cast<float>(camera->pixelHeight());
}

engine::Routine Bonus::VanishRoutine() {
  // The wait is a minimum: after it, the pickup stays for as long as it is on screen, looked at
  // again every kScreenCheckSeconds.
  co_await engine::WaitForSeconds(_waitTimeToVanishAsSecond);
  while (OnScreen()) co_await engine::WaitForSeconds(kScreenCheckSeconds);
  // The player may have taken the pickup during the waits; ResetRoutine then sees to its return,
  // and a second search must not start here.
  if (!isActive) co_return;
  isActive = false;
  Show(false);
  StartCoroutine(ReappearRoutine(true));
}

// Tries one random place per frame until one fits. While there is no character or no navigation
// system, each try fails and the search goes on.
engine::Routine Bonus::ReappearRoutine(bool wait) {
  if (wait) co_await engine::WaitForSeconds(_waitTimeToRebornAsSecond);
  while (!TryReappear()) co_await engine::NextFrame();
}

bool Bonus::TryReappear() {
  const MainCharacter* character = _mainCharacter.get();
  const engine::NavigationWorld* navigation = engine().FindSystem<engine::NavigationWorld>();
  if (!character || !navigation) return false;
  const glm::vec3 around = character->transform().position();
  const glm::vec2 disc = random().InsideUnitCircle();
  // The disc lies flat around the player, its y used for the world's z: a disc value of 0.5 moves
  // the point by half of kSpotRange. The height is fixed and does not follow the player's.
  const glm::vec3 candidate{around.x + disc.x * kSpotRange, kSpotHeight, around.z + disc.y * kSpotRange};
  engine::NavMeshHit hit;
  if (!navigation->SamplePosition(candidate, hit, kSpotRange, _navMeshQueryFilter)) return false;
  for (const auto& handle : _bonuses) {
    const Bonus* other = handle.get();
    // Pickups that no longer exist are passed over, and so is this one, whose old place would
    // otherwise rule out spots close to it.
    if (!other || other == this) continue;
    if (glm::distance(other->transform().position(), hit.position) < kPickupSpacing) return false;
  }
  transform().SetPosition(hit.position);
  isActive = true;
  Show(true);
  // Each return starts a new vanish wait, so an unclaimed pickup keeps moving from place to place.
  _vanishRoutine = StartCoroutine(VanishRoutine());
  return true;
}

void Bonus::RegisterFields(engine::FieldTable<Bonus>& t) {
  t.Field("bonusName", &Bonus::bonusName)
      .Field("bonusInteractionOption", &Bonus::bonusInteractionOption)
      .Field("bonusRewardType", &Bonus::bonusRewardType)
      .Field("bonusAdOption", &Bonus::bonusAdOption)
      .Field("isTimerActive", &Bonus::isTimerActive)
      .Field("expireTime", &Bonus::expireTime)
      .Field("delayTime", &Bonus::delayTime)
      .Field("dynamicPosition", &Bonus::dynamicPosition)
      .Field("waitTimeToVanish", &Bonus::waitTimeToVanish)
      .Field("waitTimeToReborn", &Bonus::waitTimeToReborn)
      .Field("bonusChild", &Bonus::bonusChild)
      .Field("templateOfTimerSlider", &Bonus::templateOfTimerSlider)
      .Field("bonusImage", &Bonus::bonusImage)
      .Field("bonusNameLocalizationKey", &Bonus::bonusNameLocalizationKey)
      .Field("bonusDefinitionLocalizationKey", &Bonus::bonusDefinitionLocalizationKey);
}

ENGINE_REGISTER_COMPONENT(Bonus)

}  // namespace pizzeria
