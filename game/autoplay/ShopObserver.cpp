/*
 * Takes a snapshot of the running shop as a ShopView. Look finds the player first and stops there
 * if none exists; otherwise it reads zones, money piles, pads, registers and tables, then
 * guidance, upgrade rooms, drinks, travel and errands. A place gets its floor rectangle and centre
 * from a collider; without one it is left out of its list, except a pad, which stays but is marked
 * off sale. Rooms and travel share one copy of the saved game, refreshed before either reads it.
 * Hidden buttons are reported through flags, so a position has meaning only together with its
 * flag.
 */
#include "game/autoplay/ShopObserver.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/ui/RectTransform.h"
#include "game/boot/SceneController.h"
#include "game/characters/CameraController.h"
#include "game/characters/HumanController.h"
#include "game/characters/MainCharacter.h"
#include "game/delivery/MotorcycleController.h"
#include "game/delivery/PhoneController.h"
#include "game/delivery/UberEatsController.h"
#include "game/level/LevelManager.h"
#include "game/money/Bonus.h"
#include "game/money/MoneyController.h"
#include "game/persistence/DatabaseController.h"
#include "game/persistence/GameDataHelpers.h"
#include "game/props/RoomColliderController.h"
#include "game/service/CashRegisterController.h"
#include "game/service/CustomerController.h"
#include "game/service/TableController.h"
#include "game/staff/TaskManager.h"
#include "game/stations/DrinkStationController.h"
#include "game/stations/GetSetController.h"
#include "game/stations/StationController.h"
#include "game/stations/UpgradeManager.h"
#include "game/ui/ReviewPrompt.h"
#include "game/ui/ShopTravel.h"
#include "game/ui/UIManager.h"
#include "game/ui/UpgradeModalRows.h"

namespace pizzeria {
namespace {

// The trigger area of an object on the floor, and its middle at the object's height.
bool Area(const engine::GameObject& object, engine::FloorBounds& bounds, glm::vec3& center) {
  // The object's children are searched too, so the collider may sit below it. Bounds from (2, 4)
  // to (6, 8) give the centre x 4, z 6. On false both outputs are left untouched.
  const engine::Collider* collider = object.GetComponentInChildren<engine::Collider>();
  if (!collider) return false;
  bounds = collider->floorBounds();
  const glm::vec2 middle = (bounds.min + bounds.max) * 0.5f;
  center = {middle.x, object.transform().position().y, middle.y};
  return true;
}

// The register's own trigger, where the player stands to sell (its zones are children).
bool DeskArea(const engine::GameObject& object, engine::FloorBounds& bounds, glm::vec3& center) {
  // Looks at the object's own colliders and takes the first enabled trigger. Searching the
  // children as Area does could return one of the zones instead of the desk.
  for (const engine::Collider* collider : object.GetComponents<engine::Collider>()) {
    if (!collider->isTrigger || !collider->enabled()) continue;
    bounds = collider->floorBounds();
    const glm::vec2 middle = (bounds.min + bounds.max) * 0.5f;
    center = {middle.x, object.transform().position().y, middle.y};
    return true;
  }
  return false;
}

// A waiter works on the station's task: it restocks the counter or clears the table.
bool Staffed(const StationController& station) {
  const TaskManager* board = TaskManager::Instance;
  // A negative id belongs to no task that could be matched, so such a station counts as unstaffed.
  if (!board || station.receivingStationID() < 0) return false;
  return std::any_of(board->tasks().begin(), board->tasks().end(), [&](const auto& task) {
    return task->StationID == station.receivingStationID() && task->TaskStatus == TaskStatus::Assigned;
  });
}

// These names are the keys of soldByKind. Kinds not listed here share the key "Other", where their
// sales are added together.
const char* KindName(ObjectType kind) {
  switch (kind) {
    case ObjectType::Pizza: return "Pizza";
    case ObjectType::PizzaBox: return "PizzaBox";
    case ObjectType::Trash: return "Trash";
    case ObjectType::Money: return "Money";
    case ObjectType::Cone: return "Cone";
    case ObjectType::Souffle: return "Souffle";
  }
  return "Other";
}

// Fills the view from the zone's tag and its station. False means no station, no collider or a tag
// of no interest; the view may be half filled by then, so the caller must drop it.
bool ReadZone(const GetSetController& zone, ViewedZone& view) {
  const StationController* station = zone.stationController();
  const engine::GameObject& object = zone.gameObject();
  if (!station || !Area(object, view.bounds, view.center)) return false;
  view.station = station->gameObject().Path();
  view.staffed = Staffed(*station);
  if (object.CompareTag(HumanController::kServerTag)) {
    view.role = ZoneRole::Take;
    view.kind = station->ServedProductType;
    view.available = static_cast<int>(station->servingObjects().size());
    // A table makes its trash when it is taken: what lies there is the meal's count.
    if (const auto* table = engine::ComponentAs<const TableController>(station)) {
      // Zero while the meal is still being eaten, so the table offers nothing to clear until it is
      // over.
      view.available = table->isStartTheConsume() ? 0 : table->consumedFoodCount();
    }
    return true;
  }
  if (object.CompareTag(HumanController::kReceiverTag) || object.CompareTag(HumanController::kTrashTag)) {
    view.role = object.CompareTag(HumanController::kTrashTag) ? ZoneRole::TrashDrop : ZoneRole::Drop;
    // A trash zone takes Trash whatever its station says it receives.
    view.kind = view.role == ZoneRole::TrashDrop ? ObjectType::Trash : station->ReceivedProductType;
    view.stocked = static_cast<int>(station->receivingObjects().size());
    // What still fits: a capacity of 10 with 7 lying there leaves 3. The result is not clamped at
    // zero.
    view.room = station->maxCapacityForReceivingArea() - view.stocked;
    // The courier counts the boxes of its order, not the ones still in flight.
    if (const auto* courier = dynamic_cast<const MotorcycleController*>(station)) {
      // Replaces both counts set above. An order of 6 with 4 boxes received leaves room for 2; an
      // ended order leaves none, however many are missing.
      view.stocked = courier->receivedObjectCount();
      view.room = courier->orderEnded() ? 0 : courier->orderSize() - courier->receivedObjectCount();
      view.timed = true;
    }
    return true;
  }
  return false;
}

}  // namespace

ShopObserver::ShopObserver(engine::Engine& engine) : engine_(engine), saved_(std::make_unique<GameData>()) {}

// Defined here because destroying a unique_ptr needs the complete GameData type.
ShopObserver::~ShopObserver() = default;

// Gives the middle of an object's rectangle on the screen, the point to press. False if the object
// is null, inactive or has no RectTransform, and then centre keeps its old value.
bool ShopObserver::ShownAt(const engine::GameObject* object, glm::vec2& centre) {
  const auto* rect = object && object->activeInHierarchy() ? object->GetComponent<engine::RectTransform>() : nullptr;
  if (!rect) return false;
  const engine::Rect screen = rect->ScreenRect();
  centre = {screen.x + screen.width / 2, screen.y + screen.height / 2};
  return true;
}

ShopView ShopObserver::Look() {
  ShopView view;
  LookAtPlayer(view);
  // Without a character the lists stay empty and the totals at their defaults, so callers must
  // check hasPlayer before trusting a zero.
  if (!view.hasPlayer) return view;
  for (const GetSetController* zone : zones_.Get(engine_)) {
    ViewedZone seen;
    if (ReadZone(*zone, seen)) view.zones.push_back(std::move(seen));
  }
  for (const MoneyController* pile : piles_.Get(engine_)) {
    ViewedPile seen;
    if (!Area(pile->gameObject(), seen.bounds, seen.center)) continue;
    // Empty piles are listed as well; the amount tells them apart.
    seen.amount = pile->earnedMoney();
    view.piles.push_back(seen);
  }
  const LevelManager* level = LevelManager::Instance;
  const StationModel* station = level ? level->CurrentStation : nullptr;
  // The guided step points at a station by its transform, and a pad is recognised as guided by
  // having that same transform. Null matches no pad.
  const engine::Transform* guided = station ? station->CenterOfStation.get() : nullptr;
  for (const UpgradeManager* pad : pads_.Get(engine_)) {
    ViewedPad seen;
    seen.alias = pad->alias();
    seen.level = pad->currentLevel();
    seen.onSale = pad->isActiveAndEnabled() && pad->IsOnSale();
    seen.usable = !pad->IsLocked();
    seen.remainingPrice = pad->RemainingPrice();
    // Once its first level is bought the pad stops being the guided one, even if the current
    // station still points at it.
    seen.guided = guided == &pad->transform() && seen.level == 0;
    // The current level is the index of the entry the next purchase brings, so level 0 reads entry
    // 0. The checks must come before the indexing: a negative level cast to size_t would become a
    // huge index.
    if (seen.level >= 0 && !pad->IsAllBought()) {
      for (const Upgrades& entry : pad->levels()[static_cast<size_t>(seen.level)].upgrades) {
        if (entry.UpgradeParameter == UpgradeParameters::Unlock || entry.UpgradeParameter == UpgradeParameters::Staff)
          seen.addsCapacity = true;
      }
    }
    // The area is looked up just for pads on sale; for the others bounds and center stay at their
    // defaults and are no place to walk to.
    if (seen.onSale && !Area(pad->gameObject(), seen.bounds, seen.center)) seen.onSale = false;
    view.pads.push_back(std::move(seen));
  }
  for (const CashRegisterController* register_ : registers_.Get(engine_)) {
    view.itemsSold += register_->soldItems();  // also a register whose desk is no longer seen
    // The test keeps kinds that have sold nothing out of the map, so a missing key means zero.
    if (register_->soldItems() > 0) view.soldByKind[KindName(register_->ServedProductType)] += register_->soldItems();
    ViewedDesk seen;
    if (!DeskArea(register_->gameObject(), seen.bounds, seen.center)) continue;
    seen.queue = static_cast<int>(register_->customerQueue().size());
    seen.stock = static_cast<int>(register_->receivingObjects().size());
    seen.attended = register_->isCashierActive();
    seen.paused = register_->lookingForTable();
    // front() on an empty queue is undefined, hence the check first. Just the customer at the head
    // can make the desk count as ordering.
    const engine::GameObject* head =
        register_->customerQueue().empty() ? nullptr : register_->customerQueue().front().get();
    const CustomerController* customer = head ? head->GetComponent<CustomerController>() : nullptr;
    seen.ordering = customer && customer->IsCustomerReadyForOrder();
    view.desks.push_back(seen);
  }
  for (const TableController* table : tables_.Get(engine_)) view.itemsEaten += table->eatenItems();
  // Must come after LookAtPlayer, whose position is the last fallback for the guidance target.
  LookAtGuidance(view);
  // One copy of the saved state serves the rooms and the map, from look to look while
  // it stays the same.
  static const GameData kNothingSaved{};
  // Stands in when either manager is missing. Both readers below return in that case before they
  // touch the saved data, so these empty values are never taken for a real save.
  const GameData* saved = &kNothingSaved;
  if (LevelManager::Instance && UIManager::Instance) {
    DatabaseController::RefreshGameData(*saved_, savedVersion_);
    saved = saved_.get();
  }
  LookAtRooms(view, *saved);
  LookAtDrinks(view);
  LookAtTravel(view, *saved);
  LookAtErrands(view);
  return view;
}

// Lists the upgrade rooms with the level, price and button of each feature. The rows of the room's
// modal decide which features appear, the saved game gives their levels, and the level design
// gives the prices.
void ShopObserver::LookAtRooms(ShopView& view, const GameData& saved) {
  const auto& rooms = rooms_.Get(engine_);
  const UIManager* ui = UIManager::Instance;
  const LevelManager* level = LevelManager::Instance;
  if (rooms.empty() || !ui || !level) return;
  // The levels as the modal would show them: the save file's.
  const LevelModel* shop = saved.levels.Get(level->currentLevel);
  if (!shop) return;
  for (const RoomColliderController* room : rooms) {
    ViewedRoom seen;
    if (!Area(room->gameObject(), seen.bounds, seen.center)) continue;
    // Any room type other than Staff is read as a player room.
    const bool staff = room->roomType == RoomType::Staff;
    seen.group = staff ? UpgradeModalOptions::Staff : UpgradeModalOptions::Player;
    const UpgradeModalModel& modal = staff ? ui->staffUpgradeModal : ui->playerUpgradeModal;
    const engine::GameObject* modalObject = modal.UpgradeModal.get();
    seen.modalOpen = modalObject && modalObject->activeInHierarchy();
    const auto& levels = staff ? shop->staffFeatures : shop->playerFeatures;
    for (const UpgradableItemModel& row : modal.upgradableItems) {
      const UpgradableObject* entry = levels.Get(row.featureDatabaseName);
      // A row without a saved entry is skipped, so an index into features need not match the row's
      // index in the modal.
      if (!entry) continue;
      ViewedRoom::Feature feature;
      feature.name = row.featureDatabaseName;
      feature.level = entry->level;
      feature.onSale = entry->level < UpgradeModalRows::kTopLevel;
      // The price is that of the next level: a feature at level 2 shows the cost of level 3. It is
      // looked up at the top level too, so read it together with onSale.
      feature.price =
          UpgradeModalRows::LevelEntry(level->featuresUpgradeLevelDesign, seen.group, feature.name, entry->level + 1)
              .cost;
      const engine::GameObject* button = row.itemUpgradeButton.buttonObject.get();
      const auto* rect = button ? button->GetComponent<engine::RectTransform>() : nullptr;
      // The button's position is filled in even while the modal is closed; buttonShown tells
      // whether it can be pressed now.
      feature.buttonShown = rect && button->activeInHierarchy();
      if (rect) {
        const engine::Rect r = rect->ScreenRect();
        feature.button = {r.x + r.width / 2, r.y + r.height / 2};
      }
      seen.features.push_back(feature);
    }
    view.rooms.push_back(std::move(seen));
  }
}

// Reads the phone, the bonus pickups and whichever prompt is waiting for an answer. The rating
// prompt and the advertisement modal share view.offer, and the rating prompt goes first.
void ShopObserver::LookAtErrands(ShopView& view) {
  if (const UberEatsController* orders = UberEatsController::instance; orders && orders->isActiveAndEnabled()) {
    ViewedPhone& phone = view.phone;
    phone.answered = orders->ordersAnswered();
    phone.paid = orders->ordersPaid();
    phone.coinsPaid = orders->coinsPaid();
    if (const PhoneController* set = orders->phone(); set && set->isActiveAndEnabled()) {
      phone.present = Area(set->gameObject(), phone.bounds, phone.center);
      // A phone without a collider is neither present nor ringing, since there is no place to
      // stand and answer it.
      phone.ringing = phone.present && set->isRinging();
    }
  }
  for (const Bonus* pickup : bonuses_.Get(engine_)) {
    ViewedBonus seen;
    if (!Area(pickup->gameObject(), seen.bounds, seen.center)) continue;
    seen.name = pickup->gameObject().name();
    switch (pickup->bonusRewardType) {
      case BonusRewardType::IncreaseSpeed: seen.kind = "speed"; break;
      case BonusRewardType::JetPack: seen.kind = "jetpack"; break;
      case BonusRewardType::IncreaseCapacity: seen.kind = "capacity"; break;
    }
    // Pickups that cannot be taken now stay in the list, so available has to be checked before
    // walking to one.
    seen.available = pickup->isActive;
    seen.free = pickup->IsFree();
    seen.effectRunning = pickup->isEffectRunning();
    view.bonuses.push_back(std::move(seen));
  }
  // The rating prompt is answered "not now", like an advertisement offer.
  if (const ReviewPrompt* prompt = ReviewPrompt::Instance) {
    // One button sets both flags: the prompt counts as shown exactly when its refusal can be
    // pressed. No accept button is filled in for it.
    view.offer.shown = view.offer.refuseShown = ShownAt(prompt->notNowButton(), view.offer.refuseButton);
    // Going on would let the advertisement modal overwrite the refuse button just found.
    if (view.offer.shown) return;
  }
  const UIManager* ui = UIManager::Instance;
  const engine::GameObject* container = ui ? ui->admodal.adModalContainer.get() : nullptr;
  if (!container || !container->activeInHierarchy()) return;
  const auto shownAt = [](const CustomButtonModel& button, glm::vec2& centre) {
    return ShownAt(button.buttonObject.get(), centre);
  };
  // Set apart from the accept buttons, so refuseShown can be true while shown stays false.
  view.offer.refuseShown = shownAt(ui->admodal.adModalNoThanksButton, view.offer.refuseButton);
  // The order matters: the first button visible wins, so with both on screen the offer is reported
  // as free and acceptButton points at adModalOtherButton.
  for (const CustomButtonModel* button : {&ui->admodal.adModalOtherButton, &ui->admodal.adModalClaimButton}) {
    if (!shownAt(*button, view.offer.acceptButton)) continue;
    view.offer.shown = true;
    view.offer.free = button == &ui->admodal.adModalOtherButton;
    return;
  }
}

void ShopObserver::LookAtPlayer(ShopView& view) {
  MainCharacter* character = player_.get();
  // The character found last time is kept while it is active. Otherwise the first in the list
  // takes its place, or null if the list is empty, and then hasPlayer stays false.
  if (!character || !character->isActiveAndEnabled()) {
    const auto& characters = characters_.Get(engine_);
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
  // Without a level manager, coins and the parked counts keep their defaults while the rest of the
  // player is still read.
  if (const LevelManager* level = LevelManager::Instance) {
    player.coins = level->PlayerCoin();
    view.parkedItems = static_cast<int>(level->poolingObjects().size());
    view.parkedCustomers = static_cast<int>(level->poolingCustomers().size());
    view.parkedCars = static_cast<int>(level->poolingCarCustomers().size());
  }
  const auto& cameras = cameras_.Get(engine_);
  // With no camera controller nothing withholds the permission, so the character counts as free to
  // move.
  player.canMove = cameras.empty() || cameras.front()->MainCharacterMovePermission();
}

void ShopObserver::LookAtDrinks(ShopView& view) {
  for (const DrinkStationController* station : drinks_.Get(engine_)) {
    // Drinks sold count also while the station is not on the floor (yet).
    if (station->drinksSold() > 0) view.soldByKind["Drink"] += station->drinksSold();
    view.itemsSold += station->drinksSold();
    if (!station->isActiveAndEnabled()) continue;
    ViewedDrinks seen;
    // Uses the station's own trigger, as for a register; the sales above are counted even if there
    // is none.
    if (!DeskArea(station->gameObject(), seen.bounds, seen.center)) continue;
    seen.empty = station->isEmpty();
    seen.refilling = station->isFillAnimationActive();
    seen.emptiness = station->emptyRatio();
    view.drinks.push_back(seen);
  }
}

// Fills in the current shop and its progress, then the way to the next one: map button, map item,
// enter button. The early returns leave travel.target unset, which is how a view says there is
// nowhere to go.
void ShopObserver::LookAtTravel(ShopView& view, const GameData& saved) {
  const LevelManager* level = LevelManager::Instance;
  UIManager* ui = UIManager::Instance;
  if (!level || !ui) return;
  view.shop = level->currentLevel;
  const LevelDictionary& levels = saved.levels;
  // The current shop may have no saved entry yet; progress then keeps its default.
  if (levels.Get(level->currentLevel)) {
    view.progress = GameDataHelpers::LevelProgressCalculator(level->currentLevel, std::nullopt, levels);
  }
  const std::string next = level->NextLevel();
  // NextLevel giving back the current shop means there is no further one.
  if (next == level->currentLevel) return;
  const LevelModel* shop = levels.Get(next);
  // Travel goes through the start scene's scene controller; a shop opened alone has none.
  if (!shop || !shop->unlocked || !ShopTravel::SceneExists(engine_, next) || !SceneController::Instance) return;
  ViewedTravel& travel = view.travel;
  travel.target = next;
  const engine::GameObject* map = ui->levelMapScreen.wrapper.get();
  travel.mapOpen = map && map->activeInHierarchy();
  // While the map is closed its own close button is hidden: the shown one opens it.
  for (const ButtonModel& button : ui->buttons) {
    const engine::Button* control = button.button.get();
    // With the map open the search is skipped, since the button with this callback that shows then
    // would close it. Otherwise the first visible one is taken.
    if (travel.mapOpen || button.callback != ButtonCallbackOptions::LevelMapScreenToggle || !control) continue;
    if (ShownAt(&control->gameObject(), travel.mapButton)) {
      travel.mapButtonShown = true;
      break;
    }
  }
  for (const LevelMapItemModel& item : ui->levelMapScreen.levelItems) {
    if (item.levelName != next) continue;
    const engine::Button* button = item.levelStateButton.get();
    // An item without a state button is pressed on its title instead.
    if (!button) button = item.levelTitleButton.get();
    travel.itemShown = travel.mapOpen && button && ShownAt(&button->gameObject(), travel.itemButton);
  }
  const engine::GameObject* info = ui->levelMapInfoModal.wrapper.get();
  travel.infoOpen = info && info->activeInHierarchy();
  if (const engine::Button* enter = ui->levelMapInfoModal.enterButton.get()) {
    // ShownAt runs only while the info modal is open, so enterButton must not be used unless
    // enterShown is true.
    travel.enterShown = travel.infoOpen && ShownAt(&enter->gameObject(), travel.enterButton);
  }
}

// Copies the phase and the tutorial step from the level manager and settles on one target
// position. Without a level manager the guidance stays at its defaults.
void ShopObserver::LookAtGuidance(ShopView& view) {
  const LevelManager* level = LevelManager::Instance;
  if (!level) return;
  view.phase = level->CurrentPhase();
  if (const UIManager* ui = UIManager::Instance) {
    const engine::GameObject* mark = ui->exclamationPoint.get();
    view.mapMarkShown = mark && mark->activeInHierarchy();
  }
  ViewedGuidance& guide = view.guidance;
  guide.active = level->isTutorialPhaseActive;
  guide.kind = level->TutorialTargetObject;
  guide.isSetStep = level->TutorialMode;
  guide.reporter = level->TutorialCheckTargetHandler;
  // The arrow comes first, and its position is used whether or not it is active; then comes the
  // middle of the current station.
  if (const engine::GameObject* arrow = level->tutorialArrow.get()) {
    guide.target = arrow->transform().position();
  } else if (level->CurrentStation && level->CurrentStation->CenterOfStation) {
    guide.target = level->CurrentStation->CenterOfStation->position();
  } else {
    // With nothing to point at, the target is where the player already stands, a distance of zero.
    guide.target = view.player.position;
  }
}

}  // namespace pizzeria
