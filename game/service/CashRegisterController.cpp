/*
 * Works each frame on one shared queue from both ends: customers are spawned at the tail and
 * served at the head. A sale needs an attended desk, an elapsed interval, a waiting customer and
 * stock, and it hands over one item. When the customer wants no more, the order is paid and
 * counted. Cars and takeaway customers then leave the queue at once, while an eat-in customer
 * stays at its head, with selling paused, until AvailableTableAlert hands it over. Each removal of
 * the head must be followed by ReOrderCustomers, because customers store their own place number.
 */
#include "game/service/CashRegisterController.h"

#include <algorithm>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/IntRange.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "game/audio/AudioController.h"
#include "game/characters/HumanController.h"
#include "game/level/LevelManager.h"
#include "game/persistence/PlayerPrefsManager.h"
#include "game/service/CustomerController.h"
#include "game/service/TableManager.h"
#include "game/services/SocialController.h"

namespace pizzeria {
namespace {

constexpr float kPlaceholderGrowth = 1.2f;
// The floor mark grows or shrinks in a tenth of a second.
constexpr float kPlaceholderSpeed = 10.0f;
// A walk-in register completes the sales step when its second order starts.
constexpr int kTutorialOrdersOfWalkIn = 2;

constexpr int kFirstSalesAchievement = 100;
constexpr int kSecondSalesAchievement = 10'000;
// The last sales achievement is named for a million, but it is reached at one hundred thousand.
constexpr int kLastSalesAchievement = 100'000;

constexpr auto Truncate = engine::IntRange::Truncate;

void ReportAchievement(AchievementName name, DataKey flag) {
  SocialController* social = SocialController::Instance;
  if (!social) return;
  social->AchievementHandler(name, 100.0, 0, [flag](bool unlocked) {
    // The flag is stored only once the unlock is confirmed; after a failure a later order can
    // report the same achievement again.
    if (unlocked) PlayerPrefsManager::SaveData(flag, true);
  });
}

bool Flag(DataKey key) { return PlayerPrefsManager::GetData<bool>(DataType::Boolean, key); }

}  // namespace

void CashRegisterController::Start() {
  if (MoneyController* pile = _moneyController.get()) pile->SetPrice(_price);
  StationController::Start();
  if (engine::GameObject* cashier = _cashier.get()) {
    _cashierAnimator = cashier->GetComponentInChildren<engine::Animator>(true);
  }
  _isFirstSale = true;
  if (engine::MeshRenderer* mark = _placeholderMeshRenderer.get()) {
    // Growing and shrinking are both computed from this stored scale, so repeated visits to the
    // desk do not add up.
    _placeHolderFirstScale = mark->transform().localScale();
  }
}

void CashRegisterController::Update() {
  CustomerSpawnController();
  // Only selling waits for a table; new customers keep joining the queue meanwhile.
  if (!_lookingForTable) Sale();
}

// ---- customers ----

void CashRegisterController::CustomerSpawnController() {
  // The timer runs on while the queue is full, so a freed place is filled at once.
  _elapsedTimeForCustomer += static_cast<float>(time().deltaTime());
  if (static_cast<int>(_customerQueueList.size()) >= _maxQueueLenght) return;
  if (!(_elapsedTimeForCustomer > _customerSpawnSpeed)) return;
  LevelManager* level = _levelManager.get();
  if (!level) return;
  // Reset before the spawn is known to have worked, so a failing spawn logs one error per interval
  // instead of one per frame. Time beyond the interval is dropped, not carried over.
  _elapsedTimeForCustomer = 0;

  engine::GameObject* spawned = _registerType == RegisterType::DriveThru
                                    ? level->CallNewCarCustomer(CustomerType::Normal)
                                    : level->CallNewCustomer(CustomerType::Normal);
  auto* customer = spawned ? spawned->GetComponent<CustomerController>() : nullptr;
  if (!customer) {
    engine::Log::Error("CashRegisterController on " + gameObject().Path() + ": the level manager handed out " +
                       (spawned ? spawned->Path() : std::string("nothing")) +
                       ", which is no customer; check its customer templates");
    return;
  }
  // The size before the customer is appended is its place: 0 for an empty queue, which makes it
  // the head, and 2 behind two others.
  customer->QueuePosition = static_cast<int>(_customerQueueList.size());
  engine::Transform* queue = _queuePosition.get();
  customer->SetNewDestination(queue ? queue->position() : transform().position(), queue);
  customer->IsTakeAway = _isTakeAway;
  customer->_objectTypeHandler = ServedProductType;
  _customerQueueList.emplace_back(spawned);
}

// Expects the old head to be erased already: the places 1 and 2 left behind become 0 and 1.
// Calling it without a removal would push the head to -1. Entries whose object or customer
// component is gone are skipped but keep their slot until they reach the front.
void CashRegisterController::ReOrderCustomers() {
  engine::Transform* queue = _queuePosition.get();
  const glm::vec3 head = queue ? queue->position() : transform().position();
  for (const auto& entry : _customerQueueList) {
    engine::GameObject* object = entry.get();
    auto* customer = object ? object->GetComponent<CustomerController>() : nullptr;
    if (!customer) continue;
    --customer->QueuePosition;
    customer->SetNewDestination(head, queue);
  }
}

CustomerController* CashRegisterController::HeadCustomer() const {
  if (_customerQueueList.empty()) return nullptr;
  engine::GameObject* head = _customerQueueList.front().get();
  return head ? head->GetComponent<CustomerController>() : nullptr;
}

CustomerController* CashRegisterController::AvailableTableAlert() {
  CustomerController* head = HeadCustomer();
  // A head customer was found, so the queue is not empty and the erase below has an element to
  // remove.
  if (!head || head->ReceivedCount() < head->maxCapacity()) return nullptr;
  // Lets Sale run again from the next Update; the customers behind have been held up since the
  // order was completed.
  _lookingForTable = false;
  _customerQueueList.erase(_customerQueueList.begin());
  ReOrderCustomers();
  return head;
}

// ---- selling ----

engine::GameObject* CashRegisterController::SetTheObject() {
  if (_receivingObjectsList.empty()) return nullptr;
  // Read before the pop, which destroys the entry. The result can be null even with stock listed,
  // when the item's object is gone; the entry is used up all the same.
  engine::GameObject* item = _receivingObjectsList.back().StackObjectHandler.get();
  _receivingObjectsList.pop_back();
  return item;
}

void CashRegisterController::Sale() {
  if (!_isCashierActive && !_isPlayerOnDesk) return;
  // Time counts only while the desk is attended. It also runs on while nobody is queuing, so after
  // a long lull the next customer does not have to wait out a full interval.
  _elapsedTime += static_cast<float>(time().deltaTime());
  if (_elapsedTime < _operationSpeed) return;
  if (_customerQueueList.empty()) return;

  if (_receivingObjectsList.empty()) {
    // The timer is not reset: the sale is tried again every frame until stock comes.
    if (!_hasActiveTask) {
      CreateNewTask(false);
      _hasActiveTask = true;
      if (AudioController* audio = AudioController::Instance) {
        audio->PlayEffect(_registerType == RegisterType::DriveThru ? SoundEffectName::HornLong : SoundEffectName::Bell,
                          SoundEffectOption::Default);
      }
    }
    return;
  }

  // From here on each attempt costs a full interval, even when the customer turns out not to be
  // ready yet.
  _elapsedTime = 0;
  CustomerController* customer = HeadCustomer();
  if (!customer) {
    // Its object is gone: the queue moves up.
    _customerQueueList.erase(_customerQueueList.begin());
    ReOrderCustomers();
    return;
  }
  if (!customer->IsCustomerReadyForOrder()) return;

  // Marks the first item of an order, not of the day: it is set again below when an order
  // completes. The item count therefore restarts at 0 for each customer.
  if (_isFirstSale) {
    if (_isCashierActive) {
      if (engine::Animator* animator = _cashierAnimator.get()) animator->SetTrigger(kCashierSaleTrigger);
    }
    ReportSalesTutorialStep();
    _isFirstSale = false;
    _saledCount = 0;
  }

  engine::GameObject* item = SetTheObject();
  if (!item) return;
  // The answer is the number of items still open. An empty car with room for 3 answers 2, 1 and 0,
  // so the third item completes the order and _saledCount is 3.
  const int stillWanted = customer->GetObject(*item);
  ++_saledCount;
  if (stillWanted > 0) return;

  // Money is paid once per order, for all its items together; an unfinished order has earned
  // nothing yet.
  if (MoneyController* pile = _moneyController.get()) pile->MoneyEarned(_saledCount);
  _soldItems += _saledCount;
  CountSales();
  _isFirstSale = true;

  if (_registerType == RegisterType::DriveThru) {
    engine::Transform* exit = _diePosition.get();
    // The car has already set off on its own exit point when it took the last item; this later
    // call replaces that destination with the exit of this register.
    customer->SetNewDestination(exit ? exit->position() : customer->transform().position(), nullptr);
    customer->NpcMode = NPCModes::Die;
    _customerQueueList.erase(_customerQueueList.begin());
    ReOrderCustomers();
  } else if (_isTakeAway) {
    _customerQueueList.erase(_customerQueueList.begin());
    ReOrderCustomers();
  } else {
    // Set before the request, so that an answer through AvailableTableAlert during the call can
    // clear it. Set afterwards, it would overwrite that answer and stop the sales.
    _lookingForTable = true;
    if (TableManager* tables = TableManager::Instance) tables->RequestTable(*this);
  }
}

void CashRegisterController::ReportSalesTutorialStep() {
  LevelManager* level = _levelManager.get();
  // Orders count for the tutorial only while its active step targets the cash desk and the product
  // sold here, and TutorialMode is off.
  if (!level || !level->isTutorialPhaseActive || level->TutorialTargetObject != ServedProductType ||
      level->TutorialMode || level->TutorialCheckTargetHandler != TutorialCheckTarget::CashDesk) {
    return;
  }
  if (_registerType == RegisterType::DriveThru) {
    level->StationUnlocked();
    return;
  }
  // Called at the first item of an order, so a walk-in register reports when the second customer
  // begins to be served, not when that order is paid.
  ++_tutorialSaleCount;
  if (_tutorialSaleCount >= kTutorialOrdersOfWalkIn) level->StationUnlocked();
}

void CashRegisterController::CountSales() {
  if (ServedProductType != ObjectType::Pizza && ServedProductType != ObjectType::PizzaBox) return;
  // Once the last achievement is stored, the saved total is no longer increased either.
  if (Flag(DataKey::UnlockedSell1000000Achievement)) return;
  const int total = PlayerPrefsManager::SaveIncrementalOrDecreaseableData<int>(IncrementalAndDecreaseableDataType::Int,
                                                                               DataKey::TotalPizzaSell, _saledCount);
  // One achievement per order at most, the smallest one not yet stored.
  if (total < kFirstSalesAchievement) return;
  // The checks run from the smallest upwards. If the total is 10,000 and the first flag is
  // missing, this order reports the first achievement, and the second has to wait for a later
  // order.
  if (!Flag(DataKey::UnlockedSell100Achievement)) {
    ReportAchievement(AchievementName::Sell100Pizzas, DataKey::UnlockedSell100Achievement);
  } else if (total >= kSecondSalesAchievement) {
    if (!Flag(DataKey::UnlockedSell10000Achievement)) {
      ReportAchievement(AchievementName::Sell10000Pizzas, DataKey::UnlockedSell10000Achievement);
    } else if (total >= kLastSalesAchievement) {
      ReportAchievement(AchievementName::Sell1000000Pizzas, DataKey::UnlockedSell1000000Achievement);
    }
  }
}

// ---- upgrades ----

void CashRegisterController::UpgradeStaff() {
  PlayUpgradeEffect();
  // From now on Sale no longer depends on the player, and both trigger handlers return at once, so
  // the mark keeps the material set below.
  _isCashierActive = true;
  if (engine::GameObject* cashier = _cashier.get()) cashier->SetActive(true);
  SetPlaceholderMaterial(_placeHolder);
  if (auto* capsule = gameObject().GetComponent<engine::CapsuleCollider>()) engine().Destroy(*capsule);
}

void CashRegisterController::UpdatePrice(UpgradeTypes upgradeType, float rate) {
  PlayUpgradeEffect();
  // Starting from a price of 10, Value with 15, FixedIncreament with 5 and Rate with 1.5 each give
  // 15. The increment is truncated before it is added, the product only after multiplying.
  switch (upgradeType) {
    case UpgradeTypes::Value: _price = Truncate(rate); break;
    case UpgradeTypes::FixedIncreament: _price = Truncate(static_cast<double>(_price) + Truncate(rate)); break;
    case UpgradeTypes::Rate: _price = Truncate(static_cast<double>(_price) * rate); break;
  }
  // The pile holds its own price, so it must be told after each change, just as Start does at the
  // beginning.
  if (MoneyController* pile = _moneyController.get()) pile->SetPrice(_price);
}

// ---- the desk ----

void CashRegisterController::SetPlaceholderMaterial(const engine::Material& material) {
  if (engine::MeshRenderer* mark = _placeholderMeshRenderer.get()) mark->SetMaterial(material);
}

void CashRegisterController::OnTriggerEnter(engine::Collider& other) {
  // With a cashier at work the player's presence has no effect, so neither the mark nor the desk
  // flag changes.
  if (_isCashierActive || !other.gameObject().CompareTag(HumanController::kPlayerTag)) return;
  SetPlaceholderMaterial(_placeHolder);
  _isPlayerOnDesk = true;
  StartCoroutine(PlaceholderScale(true));
}

void CashRegisterController::OnTriggerExit(engine::Collider& other) {
  if (_isCashierActive || !other.gameObject().CompareTag(HumanController::kPlayerTag)) return;
  SetPlaceholderMaterial(_emptyPlaceHolder);
  _isPlayerOnDesk = false;
  StartCoroutine(PlaceholderScale(false));
}

engine::Routine CashRegisterController::PlaceholderScale(bool isScaleUp) {
  // The start is computed, not read from the mark, so each run begins at the full small or large
  // scale.
  const glm::vec3 from = isScaleUp ? _placeHolderFirstScale : _placeHolderFirstScale * kPlaceholderGrowth;
  const glm::vec3 to = isScaleUp ? _placeHolderFirstScale * kPlaceholderGrowth : _placeHolderFirstScale;
  const double start = time().time();
  while (true) {
    // Looked up again on each pass, because the mark may be destroyed while the routine is
    // suspended between frames.
    engine::MeshRenderer* mark = _placeholderMeshRenderer.get();
    if (!mark) co_return;
    // After 0.05 seconds t is 0.5, which puts a mark of scale 1 at 1.1 on its way to 1.2.
    const float t = std::clamp(static_cast<float>(time().time() - start) * kPlaceholderSpeed, 0.0f, 1.0f);
    if (t >= 1.0f) break;
    mark->transform().SetLocalScale(from + (to - from) * t);
    co_await engine::NextFrame();
  }
  // The loop ends without drawing its last step, so the exact target scale is set here.
  if (engine::MeshRenderer* mark = _placeholderMeshRenderer.get()) mark->transform().SetLocalScale(to);
}

void CashRegisterController::RegisterFields(engine::FieldTable<CashRegisterController>& t) {
  // The cashier's animator and the first scale of the mark are left out, as Start finds both
  // again. _soldItems is not registered either.
  t.Inherit<StationController>()
      .Field("_customerSpawnSpeed", &CashRegisterController::_customerSpawnSpeed)
      .Field("_maxQueueLenght", &CashRegisterController::_maxQueueLenght)
      .Field("_queuePosition", &CashRegisterController::_queuePosition)
      .Field("_cashier", &CashRegisterController::_cashier)
      .Field("_moneyController", &CashRegisterController::_moneyController)
      .Field("_price", &CashRegisterController::_price)
      .Field("_registerType", &CashRegisterController::_registerType)
      .Field("_placeHolder", &CashRegisterController::_placeHolder)
      .Field("_emptyPlaceHolder", &CashRegisterController::_emptyPlaceHolder)
      .Field("_placeholderMeshRenderer", &CashRegisterController::_placeholderMeshRenderer)
      .Field("_diePosition", &CashRegisterController::_diePosition)
      .Field("_isTakeAway", &CashRegisterController::_isTakeAway)
      .Field("_customerQueueList", &CashRegisterController::_customerQueueList)
      .Field("_elapsedTimeForCustomer", &CashRegisterController::_elapsedTimeForCustomer)
      .Field("_lookingForTable", &CashRegisterController::_lookingForTable)
      .Field("_isFirstSale", &CashRegisterController::_isFirstSale)
      .Field("_isCashierActive", &CashRegisterController::_isCashierActive)
      .Field("_isPlayerOnDesk", &CashRegisterController::_isPlayerOnDesk)
      .Field("_saledCount", &CashRegisterController::_saledCount)
      .Field("_tutorialSaleCount", &CashRegisterController::_tutorialSaleCount);
}

ENGINE_REGISTER_COMPONENT(CashRegisterController)

}  // namespace pizzeria
