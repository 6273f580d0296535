/*
 * Runs the bot for 150 game seconds on a shop floor loaded from a scene file and checks that goods
 * are sold, a table is cleared and money is collected. The test samples the register's stock and
 * both tables after every frame and infers sales and clearing from the changes between samples.
 */
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "AutoplayFixture.h"
#include "game/level/LevelManager.h"
#include "game/money/MoneyController.h"
#include "game/persistence/PlayerPrefsManager.h"
#include "game/persistence/SqlitePreferenceStore.h"
#include "game/service/CashRegisterController.h"
#include "game/service/TableController.h"

namespace autoplaytest {
namespace {

// The shipped test floor "service-floor" (a kitchen, an eat-in register with its
// cashier, two tables and a bin) with its looping carrier taken out and the
// player's character put in its place: everything that moves items is the bot.
class ServiceFloorRunTest : public AutoplayFixture {
 protected:
  ServiceFloorRunTest() {
    // Preferences live in memory for the run, and the destructor detaches this store again.
    pizzeria::PlayerPrefsManager::UseStore(pizzeria::SqlitePreferenceStore::OpenInMemory());
    const std::filesystem::path assets = std::filesystem::path(PIZZERIA_TEST_ASSETS) / "service";
    engine.System<engine::Resources>().SetRoot(assets);
    std::ifstream file(assets / "scenes" / "service-floor.json");
    scene = Json::parse(file);
    Json& objects = scene["objects"];
    for (auto it = objects.begin(); it != objects.end(); ++it) {
      if ((*it)["name"] == "CarrierLoop") {
        objects.erase(it);
        // Erasing invalidates the iterator, so the loop must end here and not advance it.
        break;
      }
    }
    AddPlayer({0, 0, 10}, 4);
  }
  ~ServiceFloorRunTest() override { pizzeria::PlayerPrefsManager::UseStore(nullptr); }
};

TEST_F(ServiceFloorRunTest, TheBotAloneKeepsTheFloorSellingAndCollectsThePiles) {
  Start();
  const auto& desk = Get<pizzeria::CashRegisterController>("Register");
  const pizzeria::TableController* tables[] = {&Get<pizzeria::TableController>("TableA"),
                                               &Get<pizzeria::TableController>("TableB")};
  int sold = 0;
  int lastStock = 0;
  bool tableCleared = false;
  int dirt[2] = {0, 0};
  while (Now() < 150) {
    RunFrames(1);
    const int stock = static_cast<int>(desk.receivingObjects().size());
    // Only a fall in stock counts as sales: 3, 5, 4 adds one. A delivery in the same frame as a
    // sale hides it, so the total can be too low but not too high through restocking.
    if (stock < lastStock) sold += lastStock - stock;
    lastStock = stock;
    for (int i = 0; i < 2; ++i) {
      const int now = tables[i]->consumedFoodCount();
      // Clearing is the step from some consumed food to none, such as 2 to 0, while the table is
      // not consuming. The previous count is needed for this, so it is overwritten only
      // afterwards.
      if (dirt[i] > 0 && now == 0 && !tables[i]->isStartTheConsume()) tableCleared = true;
      dirt[i] = now;
    }
  }
  EXPECT_GT(sold, 10) << "the register sells what the bot stocks";
  EXPECT_TRUE(tableCleared) << "the bot takes a table's trash to the bin";
  EXPECT_GT(pizzeria::LevelManager::Instance->PlayerCoin(), 0) << "the bot collects the piles";
  EXPECT_GE(Bot().goalsChosen(pizzeria::AutoplayGoalKind::CollectMoney), 1);
  EXPECT_EQ(Bot().goalsChosen(pizzeria::AutoplayGoalKind::Serve), 0) << "the cashier sells: no need to stand there";
  // The streamed text is evaluated only on failure, so front() is not called on an empty list.
  EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
}  // namespace autoplaytest
