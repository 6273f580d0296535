// The first shop as it ships, played by the bot from an empty data folder through the
// game's own frame loop (the binary's GameApp with --headless --fast --autoplay),
// watched every few seconds of game time:
// - a guest holds only items of its order, never more than the order;
// - an occupied table eats, waits for its last chair, or is dirty with trash on its
//   zone; a full table whose guests are still on their way must sit down soon;
// - a queue never stands still for more than a few minutes while its counter has
//   stock and is attended (the player on the desk or a cashier), unless the head
//   guest waits for a seat while no table is free;
// - the item rule holds on every frame.
// The long form (40 game minutes, three seeds) runs in the debug build; the
// sanitizer build plays five minutes of one seed. Near its end the bot travels on to
// the second shop, which opens at 80 %: the sales and meals count both.

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "engine/core/AddressSanitizer.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/boot/GameApp.h"
#include "game/boot/LaunchOptions.h"
#include "game/characters/ItemInvariantCheck.h"
#include "game/characters/ObjectController.h"
#include "game/service/CashRegisterController.h"
#include "game/service/CustomerController.h"
#include "game/service/TableController.h"
#include "game/service/TableManager.h"
#include "support/ScratchFolder.h"
#include "support/ShopRunCase.h"

namespace {

using testsupport::ShopRunCase;

using pizzeria::CashRegisterController;
using pizzeria::CustomerController;
using pizzeria::TableController;

// Guests take well under a minute from the counter to their chair.
constexpr double kLongestWalkToTheChairs = 90.0;
// A queue that sells nothing for this long while it could is stuck.
constexpr double kLongestStandStill = 180.0;
constexpr double kLookInterval = 5.0;
constexpr std::size_t kMostFaultsKept = 20;

// What the watch saw; it outlives the engine, which the game destroys when it stops.
struct RunRecord {
  std::vector<std::string> faults;
  int looks = 0;
  double lastLook = 0;
  long itemsSold = 0;
  long itemsEaten = 0;
  int tablesOpened = 0;
  std::size_t itemRuleBreaches = 0;
};

template <class T>
std::vector<T*> Enabled(const engine::Engine& engine) {
  std::vector<T*> found;
  for (const auto& scene : engine.scenes()) {
    if (scene->isUnloading()) continue;
    for (const auto& root : scene->roots()) {
      for (T* component : root->template GetComponentsInChildren<T>()) {
        if (component->isActiveAndEnabled()) found.push_back(component);
      }
    }
  }
  return found;
}

std::string Minute(double time) {
  return std::to_string(static_cast<int>(time / 60)) + "'" + std::to_string(static_cast<int>(time) % 60) + "\"";
}

// Looks at the shop every few seconds of game time and writes down what breaks the rules.
class ShopWatch : public engine::EngineSystem {
 public:
  explicit ShopWatch(engine::Engine& /*engine*/) {}
  void Watch(RunRecord& record) { record_ = &record; }

  void AfterUpdate(engine::Engine& engine) override {
    if (!record_) return;
    const double now = engine.time().time();
    if (now < nextLook_) return;
    const double since = record_->looks == 0 ? 0.0 : now - record_->lastLook;
    nextLook_ = now + kLookInterval;
    ++record_->looks;
    record_->lastLook = now;
    LookAtGuests(engine, now);
    LookAtTables(engine, now);
    LookAtQueues(engine, now, since);
    if (const auto* check = engine.FindSystem<pizzeria::ItemInvariantCheck>()) {
      record_->itemRuleBreaches = check->violations().size();
    }
  }

 private:
  // The first time each rule breaks for each object, and at most a few in all.
  void Fault(double now, const std::string& rule, const std::string& object, const std::string& what) {
    if (!broken_.insert(rule + "/" + object).second || record_->faults.size() >= kMostFaultsKept) return;
    record_->faults.push_back(Minute(now) + " " + object + " " + what);
  }

  void LookAtGuests(const engine::Engine& engine, double now) {
    for (const CustomerController* guest : Enabled<CustomerController>(engine)) {
      if (guest->ReceivedCount() > guest->maxCapacity()) {
        Fault(now, "more", guest->gameObject().name(),
              "holds " + std::to_string(guest->ReceivedCount()) + " items for an order of " +
                  std::to_string(guest->maxCapacity()));
      }
      for (const auto& carried : guest->carryingObjects()) {
        const engine::GameObject* item = carried.StackObjectHandler.get();
        const auto* kind = item ? item->GetComponent<pizzeria::ObjectController>() : nullptr;
        if (kind && kind->ProductType() != guest->_objectTypeHandler) {
          Fault(now, "kind", guest->gameObject().name(), "holds a " + item->name() + " besides its order");
        }
      }
    }
  }

  void LookAtTables(const engine::Engine& engine, double now) {
    for (const TableController* table : Enabled<TableController>(engine)) {
      const std::string& name = table->gameObject().name();
      const bool dirty = table->consumedFoodCount() > 0;
      const engine::GameObject* trash = table->trash();
      // The meal counts what it eats as the trash to come; the table shows it once the meal is over.
      if (dirty && !table->isStartTheConsume() && (!trash || !trash->activeSelf())) {
        Fault(now, "trash", name, "has trash to take but does not show it");
      }
      const bool full = table->totalCapacity() > 0 && table->activeCustomer() >= table->totalCapacity();
      if (full && !table->isStartTheConsume()) {
        auto [since, fresh] = fullSince_.try_emplace(table, now);
        if (!fresh && now - since->second > kLongestWalkToTheChairs) {
          Fault(now, "seated", name,
                "has had every chair given for " + std::to_string(static_cast<int>(now - since->second)) +
                    " s and its guests have not started eating (" + std::to_string(table->readyCustomers()) +
                    " seated)");
          since->second = now;  // one fault per stretch
        }
      } else {
        fullSince_.erase(table);
      }
      if (table->isStartTheConsume() && !eating_[table]) ++record_->tablesOpened;
      eating_[table] = table->isStartTheConsume();
    }
  }

  void LookAtQueues(const engine::Engine& engine, double now, double since) {
    const auto* tables = pizzeria::TableManager::Instance;
    const bool aSeatIsFree = tables && (!tables->availableTables().empty() || !tables->pendingTables().empty());
    long sold = 0;
    for (const CashRegisterController* desk : Enabled<CashRegisterController>(engine)) {
      sold += desk->soldItems();
      Progress& progress = queues_[desk];
      const engine::GameObject* head = desk->customerQueue().empty() ? nullptr : desk->customerQueue().front().get();
      const auto* guest = head ? head->GetComponent<CustomerController>() : nullptr;
      const int received = guest ? guest->ReceivedCount() : 0;
      const bool moved = desk->soldItems() != progress.sold || head != progress.head || received != progress.received;
      progress = {desk->soldItems(), head, received, moved ? 0.0 : progress.stillFor};
      const bool attended = desk->isCashierActive() || desk->isPlayerOnDesk();
      const bool couldSell = guest && !desk->receivingObjects().empty() && attended;
      const bool waitsForASeat = desk->lookingForTable() && !aSeatIsFree;
      if (moved || !couldSell || waitsForASeat) continue;
      progress.stillFor += since;
      if (progress.stillFor > kLongestStandStill) {
        Fault(now, "queue", desk->gameObject().name(),
              "has a queue that stood still for " + std::to_string(static_cast<int>(progress.stillFor)) +
                  " s with stock, attended");
        progress.stillFor = 0;
      }
    }
    long eaten = 0;
    for (const TableController* table : Enabled<TableController>(engine)) eaten += table->eatenItems();
    // The bot travels on once the next shop opens: the counters of the shop it left
    // went with its scene, and are carried over.
    if (sold < lastSold_ || eaten < lastEaten_) {
      carriedSold_ += lastSold_;
      carriedEaten_ += lastEaten_;
    }
    lastSold_ = sold;
    lastEaten_ = eaten;
    record_->itemsSold = carriedSold_ + sold;
    record_->itemsEaten = carriedEaten_ + eaten;
  }

  long lastSold_ = 0;
  long lastEaten_ = 0;
  long carriedSold_ = 0;
  long carriedEaten_ = 0;

  struct Progress {
    long sold = -1;
    const engine::GameObject* head = nullptr;
    int received = -1;
    double stillFor = 0;
  };

  RunRecord* record_ = nullptr;
  std::set<std::string> broken_;
  double nextLook_ = 0;
  std::map<const TableController*, double> fullSince_;
  std::map<const TableController*, bool> eating_;
  std::map<const CashRegisterController*, Progress> queues_;
};

class ShippedShopRunTest : public ::testing::TestWithParam<ShopRunCase> {};

TEST_P(ShippedShopRunTest, GuestsHoldTheirOrdersTablesTurnOverAndQueuesMove) {
  const ShopRunCase& c = GetParam();
  testsupport::ScratchFolder folder;
  const pizzeria::LaunchOptions options = testsupport::AutoplayRunOptions(c, folder.path());

  RunRecord record;
  pizzeria::GameApp app(options);
  app.engine().System<ShopWatch>().Watch(record);
  ASSERT_EQ(app.Run(), 0);

  for (const std::string& fault : record.faults) ADD_FAILURE() << fault;
  EXPECT_EQ(record.itemRuleBreaches, 0u);
  // The watch saw the whole run, and the run was a shop at work.
  EXPECT_GE(record.lastLook, c.seconds - 2 * kLookInterval);
  EXPECT_GE(record.itemsSold, static_cast<long>(c.seconds / 10)) << "the registers sold too little";
  EXPECT_GE(record.itemsEaten, static_cast<long>(c.seconds / 20)) << "the tables served too little";
  EXPECT_GE(record.tablesOpened, static_cast<int>(c.seconds / 120)) << "too few meals began";
}

#if ENGINE_ADDRESS_SANITIZER
INSTANTIATE_TEST_SUITE_P(Level1, ShippedShopRunTest, ::testing::Values(ShopRunCase{3, 300}),
                         [](const auto& test) { return "Seed" + std::to_string(test.param.seed); });
#else
INSTANTIATE_TEST_SUITE_P(Level1, ShippedShopRunTest,
                         ::testing::Values(ShopRunCase{3, 2401}, ShopRunCase{7, 2401}, ShopRunCase{11, 2401}),
                         [](const auto& test) { return "Seed" + std::to_string(test.param.seed); });
#endif

}  // namespace
