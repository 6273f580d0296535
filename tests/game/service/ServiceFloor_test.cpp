/*
 * Plays a complete shop scene from the assets for 300 seconds of game time and checks that its
 * books balance. During the run it compares each table with its state one frame earlier, to count
 * meals begun and tables cleared. Afterwards it ties the sales counter to the register's pile, and
 * the tips to the items that were really eaten.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "ServiceFixture.h"
#include "engine/scene/SceneManager.h"
#include "game/characters/ItemInvariantCheck.h"
#include "game/service/TrashController.h"

namespace {

using namespace servicetest;

// The shipped test floor "service-floor": a kitchen, an eat-in register with its
// cashier hired, two tables, a trash bin and a carrier that loops kitchen,
// register, bin, both tables' trash and bin again. Five minutes of play.
class ServiceFloorTest : public ::testing::Test {
 protected:
  ServiceFloorTest() {
    pizzeria::PlayerPrefsManager::UseStore(pizzeria::SqlitePreferenceStore::OpenInMemory());
    engine.System<engine::Resources>().SetRoot(ServiceAssets());
  }
  ~ServiceFloorTest() override { pizzeria::PlayerPrefsManager::UseStore(nullptr); }

  // ShopFixture supplies the data folder, the save file, the error log and the item check.
  class Shop : public ShopFixture {
   public:
    // The test base class leaves this pure virtual; without a body here, Shop could not be created
    // as a plain member. The using lines below make the fixture's protected members reachable.
    void TestBody() override {}
    using ShopFixture::engine;
    using ShopFixture::errors;
    using ShopFixture::save;
  };
  // Must stay declared before `engine`, which is bound to it; members are initialised in the order
  // of declaration.
  Shop shop_;
  engine::Engine& engine = shop_.engine;
};

TEST_F(ServiceFloorTest, FiveMinutesServeSeatFeedAndPayEveryPile) {
  // The save has to be written before the scene loads, so that the level starts from it.
  ASSERT_TRUE(pizzeria::DatabaseController::WriteGameData(shop_.save));
  std::vector<engine::SceneError> sceneErrors;
  engine::Scene* floor =
      engine.System<engine::SceneManager>().LoadScene("service-floor", engine::LoadSceneMode::Single, &sceneErrors);
  for (const auto& e : sceneErrors) ADD_FAILURE() << e.pointer << ": " << e.message;
  ASSERT_NE(floor, nullptr);
  engine.System<engine::NavigationWorld>().Build(*floor);
  ASSERT_TRUE(engine.System<pizzeria::ItemInvariantCheck>().enabled());

  auto find = [&](const char* path) -> engine::GameObject& { return *floor->Find(path); };
  auto& desk = *find("Register").GetComponent<CashRegisterController>();
  TableController* tables[] = {find("TableA").GetComponent<TableController>(),
                               find("TableB").GetComponent<TableController>()};
  std::map<const TableController*, int> meals;
  std::map<const TableController*, int> cleaned;
  std::map<const TableController*, bool> eating;
  std::map<const TableController*, int> dirt;
  std::set<const engine::GameObject*> seatedGuests;

  while (engine.time().time() < 300) {
    engine.RunFrame(1.0 / 60.0);
    for (TableController* table : tables) {
      // A meal counts on the frame it begins, when the table eats now but did not one frame ago.
      // Missing map entries read as false or zero, which suits the first frame.
      if (table->isStartTheConsume() && !eating[table]) ++meals[table];
      // A cleaning counts when the dirt drops to zero outside a meal. The previous values are
      // therefore updated only after both checks.
      if (dirt[table] > 0 && table->consumedFoodCount() == 0 && !table->isStartTheConsume()) ++cleaned[table];
      eating[table] = table->isStartTheConsume();
      dirt[table] = table->consumedFoodCount();
      for (const auto& chair : table->chairs()) {
        if (chair.CustomerController && chair.CustomerController->NpcMode == NPCModes::ConsumeIdle) {
          // The set holds distinct objects, so a guest object that sits down twice counts once.
          seatedGuests.insert(&chair.CustomerController->gameObject());
        }
      }
    }
  }

  const int sold =
      pizzeria::PlayerPrefsManager::GetData<int>(pizzeria::DataType::Int, pizzeria::DataKey::TotalPizzaSell);
  // That rate would give 150 items in 300 seconds, so 60 is a loose lower bound.
  EXPECT_GT(sold, 60) << "about one order of two every four seconds once the queue runs";
  EXPECT_EQ(desk.moneyController()->earnedMoney(), 10 * sold);
  EXPECT_GE(seatedGuests.size(), 4u);
  for (TableController* table : tables) {
    EXPECT_GE(meals[table], 3) << table->gameObject().name();
    EXPECT_GE(cleaned[table], 2) << table->gameObject().name();
  }

  // Every item sold is eaten, on a table, or carried by a guest whose order is complete.
  int notEaten = 0;
  for (TableController* table : tables) notEaten += static_cast<int>(table->receivingObjects().size());
  for (CustomerController* guest : find("CustomerSpawn").GetComponentsInChildren<CustomerController>()) {
    // Guests in Take mode are left out because their order is still incomplete and its items are
    // not yet in the sales count.
    if (guest->NpcMode != NPCModes::Take) notEaten += guest->carriedCount();
  }
  int tips = 0;
  for (TableController* table : tables) tips += table->moneyController()->earnedMoney();
  EXPECT_GT(tips, 0);
  // With 100 sold, four on tables and two carried, 94 were eaten and the tips must be 282.
  EXPECT_EQ(tips, 3 * (sold - notEaten));
  // The message is evaluated only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(shop_.errors.empty()) << shop_.errors.front();
}

}  // namespace
