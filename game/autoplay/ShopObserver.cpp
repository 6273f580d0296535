#include "game/autoplay/ShopObserver.h"

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "game/characters/CameraController.h"
#include "game/characters/HumanController.h"
#include "game/characters/MainCharacter.h"
#include "game/delivery/MotorcycleController.h"
#include "game/delivery/PhoneController.h"
#include "game/delivery/UberEatsController.h"
#include "game/level/LevelManager.h"
#include "game/money/Bonus.h"
#include "game/money/MoneyController.h"
#include "game/service/CashRegisterController.h"
#include "game/service/CustomerController.h"
#include "game/service/TableController.h"
#include "game/stations/GetSetController.h"
#include "game/stations/StationController.h"
#include "game/stations/UpgradeManager.h"
#include "game/ui/UIManager.h"

namespace pizzeria {
namespace {

// Every active component of type T in the loaded scenes, in scene order.
template <class T>
std::vector<T*> ActiveComponents(const engine::Engine& engine) {
  std::vector<T*> found;
  for (const auto& scene : engine.scenes()) {
    if (scene->isUnloading()) continue;
    for (const auto& root : scene->roots()) {
      for (T* component : root->template GetComponentsInChildren<T>()) {
        if (component->enabled()) found.push_back(component);
      }
    }
  }
  return found;
}

// Every component of type T in the loaded scenes, inactive objects included.
template <class T>
std::vector<T*> AllComponents(const engine::Engine& engine) {
  std::vector<T*> found;
  for (const auto& scene : engine.scenes()) {
    if (scene->isUnloading()) continue;
    for (const auto& root : scene->roots()) {
      for (T* component : root->template GetComponentsInChildren<T>(true)) found.push_back(component);
    }
  }
  return found;
}

// The trigger area of an object on the floor, and its middle at the object's height.
bool Area(const engine::GameObject& object, engine::FloorBounds& bounds, glm::vec3& center) {
  const engine::Collider* collider = object.GetComponentInChildren<engine::Collider>();
  if (!collider) return false;
  bounds = collider->floorBounds();
  const glm::vec2 middle = (bounds.min + bounds.max) * 0.5f;
  center = {middle.x, object.transform().position().y, middle.y};
  return true;
}

// The register's own trigger, where the player stands to sell (its zones are children).
bool DeskArea(const engine::GameObject& object, engine::FloorBounds& bounds, glm::vec3& center) {
  for (const engine::Collider* collider : object.GetComponents<engine::Collider>()) {
    if (!collider->isTrigger || !collider->enabled()) continue;
    bounds = collider->floorBounds();
    const glm::vec2 middle = (bounds.min + bounds.max) * 0.5f;
    center = {middle.x, object.transform().position().y, middle.y};
    return true;
  }
  return false;
}

bool ReadZone(const GetSetController& zone, ViewedZone& view) {
  const StationController* station = zone.stationController();
  const engine::GameObject& object = zone.gameObject();
  if (!station || !Area(object, view.bounds, view.center)) return false;
  view.station = station->gameObject().Path();
  if (object.CompareTag(HumanController::kServerTag)) {
    view.role = ZoneRole::Take;
    view.kind = station->ServedProductType;
    view.available = static_cast<int>(station->servingObjects().size());
    // A table makes its trash when it is taken: what lies there is the meal's count.
    if (const auto* table = dynamic_cast<const TableController*>(station)) {
      view.available = table->isStartTheConsume() ? 0 : table->consumedFoodCount();
    }
    return true;
  }
  if (object.CompareTag(HumanController::kReceiverTag) || object.CompareTag(HumanController::kTrashTag)) {
    view.role = object.CompareTag(HumanController::kTrashTag) ? ZoneRole::TrashDrop : ZoneRole::Drop;
    view.kind = view.role == ZoneRole::TrashDrop ? ObjectType::Trash : station->ReceivedProductType;
    view.stocked = static_cast<int>(station->receivingObjects().size());
    view.room = station->maxCapacityForReceivingArea() - view.stocked;
    // The courier counts the boxes of its order, not the ones still in flight.
    if (const auto* courier = dynamic_cast<const MotorcycleController*>(station)) {
      view.stocked = courier->receivedObjectCount();
      view.room = courier->orderEnded() ? 0 : courier->orderSize() - courier->receivedObjectCount();
      view.timed = true;
    }
    return true;
  }
  return false;
}

}  // namespace

ShopView ShopObserver::Look() {
  ShopView view;
  LookAtPlayer(view);
  if (!view.hasPlayer) return view;
  for (const GetSetController* zone : ActiveComponents<GetSetController>(engine_)) {
    ViewedZone seen;
    if (ReadZone(*zone, seen)) view.zones.push_back(std::move(seen));
  }
  for (const MoneyController* pile : ActiveComponents<MoneyController>(engine_)) {
    ViewedPile seen;
    if (!Area(pile->gameObject(), seen.bounds, seen.center)) continue;
    seen.amount = pile->earnedMoney();
    view.piles.push_back(seen);
  }
  const LevelManager* level = LevelManager::Instance;
  const StationModel* station = level ? level->CurrentStation : nullptr;
  const engine::Transform* guided = station ? station->CenterOfStation.get() : nullptr;
  for (const UpgradeManager* pad : AllComponents<UpgradeManager>(engine_)) {
    ViewedPad seen;
    seen.alias = pad->alias();
    seen.level = pad->currentLevel();
    seen.onSale = pad->isActiveAndEnabled() && pad->IsOnSale();
    seen.usable = !pad->IsLocked();
    seen.remainingPrice = pad->RemainingPrice();
    seen.guided = guided == &pad->transform() && seen.level == 0;
    if (seen.level >= 0 && !pad->IsAllBought()) {
      for (const Upgrades& entry : pad->levels()[static_cast<size_t>(seen.level)].upgrades) {
        if (entry.UpgradeParameter == UpgradeParameters::Unlock || entry.UpgradeParameter == UpgradeParameters::Staff)
          seen.addsCapacity = true;
      }
    }
    if (seen.onSale && !Area(pad->gameObject(), seen.bounds, seen.center)) seen.onSale = false;
    view.pads.push_back(std::move(seen));
  }
  for (const CashRegisterController* register_ : ActiveComponents<CashRegisterController>(engine_)) {
    ViewedDesk seen;
    if (!DeskArea(register_->gameObject(), seen.bounds, seen.center)) continue;
    seen.queue = static_cast<int>(register_->customerQueue().size());
    seen.stock = static_cast<int>(register_->receivingObjects().size());
    seen.attended = register_->isCashierActive();
    seen.paused = register_->lookingForTable();
    const engine::GameObject* head =
        register_->customerQueue().empty() ? nullptr : register_->customerQueue().front().get();
    const CustomerController* customer = head ? head->GetComponent<CustomerController>() : nullptr;
    seen.ordering = customer && customer->IsCustomerReadyForOrder();
    view.desks.push_back(seen);
  }
  LookAtGuidance(view);
  LookAtErrands(view);
  return view;
}

void ShopObserver::LookAtErrands(ShopView& view) {
  if (const UberEatsController* orders = UberEatsController::instance; orders && orders->isActiveAndEnabled()) {
    ViewedPhone& phone = view.phone;
    phone.answered = orders->ordersAnswered();
    phone.paid = orders->ordersPaid();
    phone.coinsPaid = orders->coinsPaid();
    if (const PhoneController* set = orders->phone(); set && set->isActiveAndEnabled()) {
      phone.present = Area(set->gameObject(), phone.bounds, phone.center);
      phone.ringing = phone.present && set->isRinging();
    }
  }
  for (const Bonus* pickup : ActiveComponents<Bonus>(engine_)) {
    ViewedBonus seen;
    if (!Area(pickup->gameObject(), seen.bounds, seen.center)) continue;
    seen.name = pickup->gameObject().name();
    switch (pickup->bonusRewardType) {
      case BonusRewardType::IncreaseSpeed: seen.kind = "speed"; break;
      case BonusRewardType::JetPack: seen.kind = "jetpack"; break;
      case BonusRewardType::IncreaseCapacity: seen.kind = "capacity"; break;
    }
    seen.available = pickup->isActive;
    seen.free = pickup->IsFree();
    seen.effectRunning = pickup->isEffectRunning();
    view.bonuses.push_back(std::move(seen));
  }
  const UIManager* ui = UIManager::Instance;
  const engine::GameObject* container = ui ? ui->admodal.adModalContainer.get() : nullptr;
  if (!container || !container->activeInHierarchy()) return;
  for (const CustomButtonModel* button : {&ui->admodal.adModalOtherButton, &ui->admodal.adModalClaimButton}) {
    const engine::GameObject* object = button->buttonObject.get();
    const auto* rect = object && object->activeInHierarchy() ? object->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) continue;
    const engine::Rect screen = rect->ScreenRect();
    view.offer.shown = true;
    view.offer.free = button == &ui->admodal.adModalOtherButton;
    view.offer.acceptButton = {screen.x + screen.width / 2, screen.y + screen.height / 2};
    return;
  }
}

void ShopObserver::LookAtPlayer(ShopView& view) {
  MainCharacter* character = player_.get();
  if (!character || !character->isActiveAndEnabled()) {
    const auto characters = ActiveComponents<MainCharacter>(engine_);
    character = characters.empty() ? nullptr : characters.front();
    player_ = character;
  }
  if (!character) return;
  view.hasPlayer = true;
  ViewedPlayer& player = view.player;
  player.position = character->transform().position();
  player.carried = character->carriedCount();
  player.capacity = character->maxCapacity();
  player.kind = character->activeObjectType();
  if (const LevelManager* level = LevelManager::Instance) player.coins = level->PlayerCoin();
  const auto cameras = ActiveComponents<CameraController>(engine_);
  player.canMove = cameras.empty() || cameras.front()->MainCharacterMovePermission();
}

void ShopObserver::LookAtGuidance(ShopView& view) {
  const LevelManager* level = LevelManager::Instance;
  if (!level) return;
  view.phase = level->CurrentPhase();
  ViewedGuidance& guide = view.guidance;
  guide.active = level->isTutorialPhaseActive;
  guide.kind = level->TutorialTargetObject;
  guide.isSetStep = level->TutorialMode;
  guide.reporter = level->TutorialCheckTargetHandler;
  if (const engine::GameObject* arrow = level->tutorialArrow.get()) {
    guide.target = arrow->transform().position();
  } else if (level->CurrentStation && level->CurrentStation->CenterOfStation) {
    guide.target = level->CurrentStation->CenterOfStation->position();
  } else {
    guide.target = view.player.position;
  }
}

}  // namespace pizzeria
