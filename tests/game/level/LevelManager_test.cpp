/*
 * Runs a LevelManager inside a shop scene opened by LevelFixture and judges it by what it leaves
 * behind: the save file, the stored preferences, the scene objects, and the UI, sound and
 * achievement calls the fixture records. What the manager reads while it is being created has to
 * be saved before OpenShop, whereas coins are read from the save again at an update and may be
 * planted later. Customers, cars and items are followed through a round trip: handed out, parked,
 * then handed out again. Tests that depend on chance or time steer them, by seeding the engine's
 * generator and by running frames for a given number of seconds.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <ctime>

#include "LevelFixture.h"
#include "engine/core/Random.h"
#include "game/characters/ObjectController.h"
#include "game/persistence/SaveFileCodec.h"
#include "support/ScratchFolder.h"

namespace pizzeria {
namespace {

// The seed that makes the next draw of 0..99 come out as `draw`.
std::uint64_t SeedDrawing(int draw) {
  // Tries seeds 1, 2, 3 and so on with a fresh generator each time. The loop has no upper limit,
  // so a `draw` outside 0..99 would never return.
  for (std::uint64_t seed = 1;; ++seed) {
    engine::Random probe(seed);
    // Only the first draw after seeding is matched, so a test has to seed again before each
    // request it wants to steer.
    if (probe.Range(0, 100) == draw) return seed;
  }
}

int TodayDayOfYear() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm_yday counts from 0, so 1 January gives 1 and 31 December gives 365 or 366.
  return local.tm_yday + 1;
}

class LevelManagerTest : public LevelFixture {};

// The save is prepared before the shop opens because the manager takes its record at creation; a
// later change to the record would not show up in these getters.
TEST_F(LevelManagerTest, CreationTakesTheShopRecordAndBringsBackItsPhases) {
  Save([](GameData& g) {
    g.playerMoney = 321;
    LevelModel& record = *g.levels.Get("level-2");
    record.levelProgress = 1;
    record.PhaseProgress = 1;
    record.UpgradableObjects.Get("mainDoor")->level = 3;
    // With the date cleared, a date found after opening can only have been stamped by the opening
    // itself.
    record.UpdatedDate.reset();
  });
  // Kept to prove that the stamp goes to the opened shop alone and leaves its neighbour's date as
  // it was.
  const auto firstShopDate = Saved().levels.Get("level-1")->UpdatedDate;
  const auto before = std::chrono::system_clock::now();
  LevelManager& manager = OpenShop(ShopScene([](Json& f) {
    // The scene counts shops from 0 while the save keys count from 1: level 1 opens "level-2", and
    // nextLevel 2 is "level-3".
    f["level"] = 1;
    f["nextLevel"] = 2;
  }));

  EXPECT_EQ(manager.currentLevel, "level-2");
  EXPECT_EQ(manager.CurrentLevel(), "level-2");
  EXPECT_EQ(manager.NextLevel(), "level-3");
  EXPECT_EQ(manager.PlayerCoin(), 321);
  EXPECT_EQ(manager.CurrentPhase(), 1);
  EXPECT_EQ(manager.GetUpgradableObjectData("mainDoor").level, 3);
  // The saved phase is 1, so the stations of phases 0 and 1 must both be standing, while those of
  // phase 2 stay hidden.
  for (const char* station : {"Shop/Door-0", "Shop/Cash-0", "Shop/Door-1", "Shop/Cash-1"}) {
    EXPECT_TRUE(shop->Find(station)->activeSelf()) << station;
  }
  EXPECT_FALSE(shop->Find("Shop/Door-2")->activeSelf()) << "a phase not reached yet";

  // Before the first frame the shops are saved, which stamps this shop only.
  const GameData saved = Saved();
  ASSERT_TRUE(saved.levels.Get("level-2")->UpdatedDate.has_value());
  // `before` may carry finer ticks than a stored date. Flooring it to microseconds keeps a stamp
  // made within the same microsecond from looking earlier than `before`.
  EXPECT_GE(*saved.levels.Get("level-2")->UpdatedDate, std::chrono::floor<std::chrono::microseconds>(before));
  EXPECT_EQ(saved.levels.Get("level-1")->UpdatedDate, firstShopDate);
}

// A request for a normal customer is answered with a VIP once the timer has passed its limit. The
// limit is 60 s for walk-ins and four times that, 240 s, for cars, and both checks are strict.
TEST_F(LevelManagerTest, WalkInVipEveryCycleAndVipCarEveryFourCycles) {
  LevelManager& manager = OpenShop(ShopScene([](Json& f) {
    // A frequency of 100 covers all draws from 0 to 99, so chance cannot disturb the names
    // expected below.
    f["AllCustomersList"][0]["VisitingFrequency"] = 100;  // normal requests always give CustomerA
  }));
  // OpenShop ran one frame; the timers count from there.
  RunSeconds(60 - kFrame);
  // The frame run by OpenShop plus 60 s less one frame puts the timer on 60 s. One more frame
  // takes it past the limit.
  EXPECT_EQ(manager.CallNewCustomer(CustomerType::Normal)->name(), "CustomerA") << "60 s is not more than 60 s";
  RunSeconds(kFrame);
  EXPECT_EQ(manager.CallNewCustomer(CustomerType::Normal)->name(), "CustomerVip");
  EXPECT_EQ(manager.CallNewCustomer(CustomerType::Normal)->name(), "CustomerA") << "the timer restarts from 0";

  RunSeconds(130);  // nobody asked: the timer keeps growing
  // The 130 s span two full cycles yet yield a single VIP, because the request resets the timer
  // instead of taking one cycle off it.
  EXPECT_EQ(manager.CallNewCustomer(CustomerType::Normal)->name(), "CustomerVip");
  EXPECT_EQ(manager.CallNewCustomer(CustomerType::Normal)->name(), "CustomerA");

  // The car timer ran all along: 60 + 130 s so far.
  RunSeconds(50 - kFrame);
  // Traced in full: one frame from OpenShop, 60 s less a frame, one frame, 130 s, and 50 s less a
  // frame add up to 240 s. The walk-in VIPs handed out meanwhile have not reset the car timer.
  EXPECT_EQ(manager.CallNewCarCustomer(CustomerType::Normal)->name(), "Car") << "240 s is not more than 240 s";
  RunSeconds(kFrame);
  EXPECT_EQ(manager.CallNewCarCustomer(CustomerType::Normal)->name(), "CarVip");
  EXPECT_EQ(manager.CallNewCarCustomer(CustomerType::Normal)->name(), "Car");
}

// Follows one VIP through the pool: created at the door, parked, passed over by a request of
// another type, then reused by a request of its own type.
TEST_F(LevelManagerTest, ParkedCustomersAreReusedOnlyByRequestsOfTheirType) {
  LevelManager& manager = OpenShop();
  engine::GameObject* door = shop->Find("Shop/Door");
  engine::GameObject* first = manager.CallNewCustomer(CustomerType::Vip);
  ASSERT_EQ(first->name(), "CustomerVip");
  EXPECT_EQ(first->parent(), door);
  // Moved well away from the door, so that finding it back there after reuse proves that the
  // request placed it again.
  first->transform().SetPosition({40, 0, 40});

  EXPECT_TRUE(manager.DestroyCustomer(*first, CustomerType::Vip));
  EXPECT_FALSE(first->activeSelf());
  EXPECT_EQ(first->parent(), shop->Find("Shop/Parked"));
  EXPECT_EQ(first->transform().position(), glm::vec3(40, 0, 40)) << "a parked customer keeps its place";

  engine::GameObject* normal = manager.CallNewCustomer(CustomerType::Normal);
  // A parked VIP is available here, but a normal request must create a new customer rather than
  // take it.
  EXPECT_NE(normal, first);
  engine::GameObject* vip = manager.CallNewCustomer(CustomerType::Vip);
  EXPECT_EQ(vip, first);
  EXPECT_TRUE(vip->activeSelf());
  EXPECT_EQ(vip->parent(), door);
  EXPECT_NEAR(glm::distance(vip->transform().position(), door->transform().position()), 0, 1e-5);
  // A quaternion and its negative describe the same rotation, so the dot product may be 1 or -1;
  // its absolute value is what has to be 1.
  EXPECT_NEAR(glm::abs(glm::dot(vip->transform().rotation(), door->transform().rotation())), 1, 1e-5);
  EXPECT_NE(manager.CallNewCustomer(CustomerType::Vip), first) << "taken out of the pool";

  // Cars have a pool of their own.
  engine::GameObject* car = manager.CallNewCarCustomer(CustomerType::Normal);
  manager.DestroyCarCustomer(*car, CustomerType::Normal);
  // A normal car is parked and a normal walk-in is asked for. The type matches, yet the car must
  // not be handed out through the door.
  EXPECT_NE(manager.CallNewCustomer(CustomerType::Normal), car);
  engine::GameObject* again = manager.CallNewCarCustomer(CustomerType::Normal);
  EXPECT_EQ(again, car);
  EXPECT_TRUE(again->activeSelf());
  EXPECT_EQ(again->parent(), shop->Find("Shop/Road"));
}

TEST_F(LevelManagerTest, VisitingFrequenciesShareTheDrawsOutOfAHundred) {
  struct Case {
    int draw;
    const char* chosen;
  };
  {
    LevelManager& manager = OpenShop();
    // The draws sit on both sides of each border: CustomerA owns 0 to 69 and CustomerB owns 70 to
    // 99, so the shares add up in list order.
    for (const Case& c : std::vector<Case>{{0, "CustomerA"}, {69, "CustomerA"}, {70, "CustomerB"}, {99, "CustomerB"}}) {
      // Seeded in every round because the request uses up the draw that was arranged.
      engine.random().Seed(SeedDrawing(c.draw));
      EXPECT_EQ(manager.CallNewCustomer(CustomerType::Normal)->name(), c.chosen) << "draw " << c.draw;
    }
  }
}

TEST_F(LevelManagerTest, DrawsPastTheFrequenciesGiveAnEmptyObject) {
  // Lowering the second frequency to 10 leaves CustomerA with 0..69 and CustomerB with 70..79, so
  // draws from 80 on belong to nobody.
  LevelManager& manager = OpenShop(ShopScene([](Json& f) { f["AllCustomersList"][1]["VisitingFrequency"] = 10; }));
  engine.random().Seed(SeedDrawing(79));
  EXPECT_EQ(manager.CallNewCustomer(CustomerType::Normal)->name(), "CustomerB");
  engine.random().Seed(SeedDrawing(80));
  engine::GameObject* empty = manager.CallNewCustomer(CustomerType::Normal);
  // The caller still gets an object, not null, even though no customer was chosen.
  ASSERT_NE(empty, nullptr);
  EXPECT_TRUE(empty->children().empty());
  EXPECT_EQ(empty->components().size(), 1u) << "only its transform";
}

TEST_F(LevelManagerTest, ItemsAreParkedOutOfSightAndHandedOutByKind) {
  LevelManager& manager = OpenShop();
  engine::GameObject& spot = shop->CreateGameObject("Spot");
  spot.transform().SetPosition({1, 2, 3});
  // The yaw makes the object's own axes differ from the world's. Parking then moves (1, 2, 3) by
  // (100, 100, -100); an offset along the world axes would end at z = 103 instead.
  spot.transform().SetEulerAngles({0, 90, 0});

  engine::GameObject* pizza = manager.InstantiateNewObject(ObjectType::Pizza, spot.transform());
  ASSERT_NE(pizza->GetComponent<ObjectController>(), nullptr);
  EXPECT_EQ(pizza->GetComponent<ObjectController>()->ProductType(), ObjectType::Pizza);
  EXPECT_EQ(pizza->parent(), shop->Find("Shop/Items"));
  EXPECT_NEAR(glm::distance(pizza->transform().position(), glm::vec3(1, 2, 3)), 0, 1e-5);

  EXPECT_TRUE(manager.DestroyObject(*pizza));
  EXPECT_FALSE(pizza->activeSelf());
  EXPECT_EQ(pizza->parent(), shop->Find("Shop/Parked"));
  // 100 along each of its own axes: a yaw of 90 turns +z into +x and +x into -z.
  EXPECT_NEAR(glm::distance(pizza->transform().position(), glm::vec3(101, 102, -97)), 0, 1e-3);

  // A pizza is parked at this point, but an item is reused only for its own kind, so the box has
  // to be a new object.
  engine::GameObject* box = manager.InstantiateNewObject(ObjectType::PizzaBox, spot.transform());
  EXPECT_NE(box, pizza);
  EXPECT_EQ(box->GetComponent<ObjectController>()->ProductType(), ObjectType::PizzaBox);
  engine::GameObject* reused = manager.InstantiateNewObject(ObjectType::Pizza, spot.transform());
  EXPECT_EQ(reused, pizza);
  EXPECT_TRUE(reused->activeSelf());
  EXPECT_EQ(reused->parent(), shop->Find("Shop/Items"));
  // Reuse must undo the parking offset by placing the item at the spot again, not by leaving it
  // where it was hidden.
  EXPECT_NEAR(glm::distance(reused->transform().position(), glm::vec3(1, 2, 3)), 0, 1e-4);

  engine::GameObject* trash = manager.InstantiateNewObject(ObjectType::Trash, spot.transform());
  EXPECT_EQ(trash->components().size(), 1u) << "no template of that kind: an empty object";
}

// The option alone decides the direction and the sign of the value is ignored. Results are held
// between 0 and INT_MAX instead of wrapping or going negative.
TEST_F(LevelManagerTest, CoinsChangeByTheMagnitudeAndStayInsideTheIntRange) {
  struct Case {
    int start;
    int value;
    PlayerCoinUpdateOption option;
    int expected;
  };
  using enum PlayerCoinUpdateOption;
  // INT_MIN is the hard case: its magnitude, 2147483648, does not fit in an int, so negating it as
  // an int would overflow. Adding it must end at INT_MAX and extracting it at 0. Taking 500 from
  // 300 stops at 0 as well.
  const std::vector<Case> cases = {
      {300, 50, Add, 350},          {300, -50, Add, 350},       {300, 50, Extract, 250},
      {300, -50, Extract, 250},     {300, 500, Extract, 0},     {INT_MAX - 5, 10, Add, INT_MAX},
      {300, INT_MIN, Add, INT_MAX}, {300, INT_MIN, Extract, 0}, {0, 0, Add, 0},
  };
  LevelManager& manager = OpenShop();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.start) + (c.option == Add ? " + " : " - ") + std::to_string(c.value));
    // The start amount is written into the save while the shop is open, so a correct sum also
    // shows that the update begins from the saved amount.
    Save([&](GameData& g) { g.playerMoney = c.start; });
    ui->floatingAmounts.clear();

    manager.UpdatePlayerCoin(c.value, c.option, false);

    EXPECT_EQ(DatabaseController::GetDataFromLocal<int>("playerMoney"), c.expected);
    EXPECT_EQ(manager.PlayerCoin(), c.expected);
    EXPECT_EQ(coinText->text(), UIManager::FormatCoinCount(c.expected));
    ASSERT_EQ(ui->floatingAmounts.size(), 1u);
    // The floating text gets the raw value with its sign, not the magnitude that was applied to
    // the coins.
    EXPECT_EQ(ui->floatingAmounts[0], std::make_pair(c.value, c.option)) << "as the caller passed it";
  }
}

TEST_F(LevelManagerTest, CoinSoundOnlyForAddsThatAskForIt) {
  LevelManager& manager = OpenShop();
  manager.UpdatePlayerCoin(10, PlayerCoinUpdateOption::Add, false);
  manager.UpdatePlayerCoin(10, PlayerCoinUpdateOption::Extract, true);
  EXPECT_TRUE(sound->played.empty());
  manager.UpdatePlayerCoin(10, PlayerCoinUpdateOption::Add, true);
  ASSERT_EQ(sound->played.size(), 1u);
  EXPECT_EQ(sound->played[0], std::make_pair(SoundEffectName::CashRegister, SoundEffectOption::Default));

  // The whole file is compared as text, so any change to the save would show, not only one to the
  // coins.
  const std::string before = testsupport::ScratchFolder::Read(DatabaseController::filePath());
  ui->floatingAmounts.clear();
  // 7 matches no option the tests use. Such a call must leave both the save and the screen alone.
  manager.UpdatePlayerCoin(10, static_cast<PlayerCoinUpdateOption>(7), true);
  EXPECT_EQ(testsupport::ScratchFolder::Read(DatabaseController::filePath()), before) << "an unknown option";
  EXPECT_TRUE(ui->floatingAmounts.empty());
}

// The disk holds 70 while the manager already counts 100. The next update has to build on the 100,
// so the file ends at 105; building on the file's amount would give 75 and lose the 30.
TEST_F(LevelManagerTest, CoinsEarnedWhileTheDiskRefusesAreKeptAndSavedWhenItRecovers) {
  LevelManager& manager = OpenShop();
  manager.UpdatePlayerCoin(70, PlayerCoinUpdateOption::Add, false);
  ui->floatingAmounts.clear();
  // From here on the hook answers with ENOSPC, the system's error for a full disk, until an empty
  // hook replaces it.
  AtomicFile::SetErrorHook([] { return ENOSPC; });

  manager.UpdatePlayerCoin(30, PlayerCoinUpdateOption::Add, false);

  EXPECT_EQ(manager.PlayerCoin(), 100);
  EXPECT_EQ(coinText->text(), "100");
  EXPECT_FALSE(ui->floatingAmounts.empty());
  EXPECT_EQ(nlohmann::json::parse(testsupport::ScratchFolder::Read(DatabaseController::filePath()))["playerMoney"], 70);
  AtomicFile::SetErrorHook({});
  manager.UpdatePlayerCoin(5, PlayerCoinUpdateOption::Add, false);
  EXPECT_EQ(nlohmann::json::parse(testsupport::ScratchFolder::Read(DatabaseController::filePath()))["playerMoney"],
            105);
}

// The total counts coins ever added, apart from the current balance. At 500,000 each further add
// sends a report, until a callback answers true and the flag is stored.
TEST_F(LevelManagerTest, MillionaireIsReportedUntilItsFlagIsStored) {
  LevelManager& manager = OpenShop();
  PlayerPrefsManager::SaveData(DataKey::TotalMoney, 499'990);
  auto total = [] { return PlayerPrefsManager::GetData<int>(DataType::Int, DataKey::TotalMoney); };

  // A negative add counts by its magnitude here too: 499,990 becomes 499,995, still 5 short of the
  // goal.
  manager.UpdatePlayerCoin(-5, PlayerCoinUpdateOption::Add, false);
  EXPECT_EQ(total(), 499'995);
  EXPECT_TRUE(achievements->reports.empty());
  manager.UpdatePlayerCoin(5, PlayerCoinUpdateOption::Add, false);
  EXPECT_EQ(total(), 500'000);
  ASSERT_EQ(achievements->reports.size(), 1u);
  EXPECT_EQ(achievements->reports[0].name, AchievementName::Millionaire);
  EXPECT_EQ(achievements->reports[0].value, 100.0);
  EXPECT_EQ(achievements->reports[0].step, 0);

  manager.UpdatePlayerCoin(1, PlayerCoinUpdateOption::Extract, false);
  EXPECT_EQ(achievements->reports.size(), 1u) << "taking coins counts nothing";
  manager.UpdatePlayerCoin(1, PlayerCoinUpdateOption::Add, false);
  ASSERT_EQ(achievements->reports.size(), 2u) << "no answer yet: reported again";
  // Answering false must leave the flag unset, so the next add tries again.
  achievements->reports.back().callback(false);
  manager.UpdatePlayerCoin(1, PlayerCoinUpdateOption::Add, false);
  ASSERT_EQ(achievements->reports.size(), 3u) << "a failed report: reported again";
  achievements->reports.back().callback(true);
  EXPECT_TRUE(PlayerPrefsManager::GetData<bool>(DataType::Boolean, DataKey::UnlockedMillionaireAchievement));

  manager.UpdatePlayerCoin(1, PlayerCoinUpdateOption::Add, false);
  EXPECT_EQ(achievements->reports.size(), 3u);
  // From 500,000, the two adds made while reports were unanswered or failed bring 500,002. The
  // extraction and the add after the flag was stored change nothing.
  EXPECT_EQ(total(), 500'002) << "once the flag is stored the counter stops";
}

TEST_F(LevelManagerTest, PadsReadTheirEntryOnceAndAFirstPurchaseShowsTheSlider) {
  LevelManager& manager = OpenShop();
  struct Case {
    int level;
    bool slider;
  };
  // Only level 1, the first purchase, runs the slider. Level 0 means not bought, and level 2 is an
  // upgrade of a pad already owned.
  for (const Case& c : std::vector<Case>{{0, false}, {1, true}, {2, false}}) {
    SCOPED_TRACE(c.level);
    ui->sliderRuns.clear();
    manager.SetUpgradableObjectData(UpgradableObject{c.level, 25}, "own-1");
    // Read back from the save, because the manager's own getter keeps the entry it read at
    // creation, as the check after the loop shows.
    const UpgradableObject saved = *Saved().levels.Get("level-1")->UpgradableObjects.Get("own-1");
    EXPECT_EQ(saved, (UpgradableObject{c.level, 25}));
    ASSERT_EQ(ui->sliderRuns.size(), c.slider ? 1u : 0u);
    if (c.slider) {
      ASSERT_TRUE(ui->sliderRuns[0].has_value());
      EXPECT_EQ(ui->sliderRuns[0]->Get("level-1")->UpgradableObjects.Get("own-1")->level, 1)
          << "the slider gets the shops just saved";
    }
  }
  // The save holds level 2 by now, yet the getter still returns the default entry. Code that needs
  // the current level must read the save.
  EXPECT_EQ(manager.GetUpgradableObjectData("own-1"), UpgradableObject{}) << "the entry as it was at creation";
  EXPECT_EQ(Saved().levels.Get("level-2")->UpgradableObjects.Get("own-1")->level, 0) << "other shops untouched";

  errors.clear();
  // An unknown pad gives a default entry and one reported error that names it, so a mistyped alias
  // in a scene can be traced.
  EXPECT_EQ(manager.GetUpgradableObjectData("noSuchPad"), UpgradableObject{});
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("noSuchPad"), std::string::npos);
}

// With the save written in the background, as the game does: a purchase returns only
// once the pad is on the disk, so a crash right after it never takes it back.
TEST_F(LevelManagerTest, ABoughtPadIsOnTheDiskWhenThePurchaseReturns) {
  LevelManager& manager = OpenShop();
  // The setting is static and would outlive this test. Resetting it in a destructor restores it
  // however the test body is left.
  struct BackgroundWrites {
    BackgroundWrites() { DatabaseController::SetBackgroundWrites(true); }
    ~BackgroundWrites() { DatabaseController::SetBackgroundWrites(false); }
  } writes;
  for (int level = 1; level <= 3; ++level) {
    SCOPED_TRACE(level);
    // The coin change comes first and may still be waiting to be written when the pad is saved.
    // The purchase must not return before both are in the file.
    manager.UpdatePlayerCoin(10, PlayerCoinUpdateOption::Add, false);
    manager.SetUpgradableObjectData(UpgradableObject{level, 25}, "own-1");
    // Decodes the file itself rather than asking DatabaseController, so a write that is still
    // pending cannot pass as done.
    const GameData onDisk = SaveFileCodec::FromText(testsupport::ScratchFolder::Read(DatabaseController::filePath()));
    EXPECT_EQ(onDisk.levels.Get("level-1")->UpgradableObjects.Get("own-1")->level, level);
    EXPECT_EQ(onDisk.playerMoney, manager.PlayerCoin()) << "the coins handed over before it went with it";
  }
}

// The report is made while the shop opens, so the stored flags and the first login day must be in
// place before OpenShop.
TEST_F(LevelManagerTest, ANiceDayIsReportedOnAnotherDayAfterWelcome) {
  struct Case {
    const char* what;
    bool welcome;
    bool niceDay;
    int firstDay;
    bool reported;
  };
  const int today = TodayDayOfYear();
  // The other day is normally yesterday: on day 200 it is 199. On 1 January that would give 0,
  // which is no day of the year, so day 2 is used.
  const std::vector<Case> cases = {
      {"another day", true, false, today == 1 ? 2 : today - 1, true},
      {"the same day", true, false, today, false},
      {"no welcome yet", false, false, today == 1 ? 2 : today - 1, false},
      {"already earned", true, true, today == 1 ? 2 : today - 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from an empty store; otherwise the flag stored by the first case's callback
    // would silence the later ones.
    PlayerPrefsManager::UseStore(SqlitePreferenceStore::OpenInMemory());
    PlayerPrefsManager::SaveData(DataKey::UnlockedWelcomeAchievement, c.welcome);
    PlayerPrefsManager::SaveData(DataKey::UnlockedANiceDayAchievement, c.niceDay);
    PlayerPrefsManager::SaveData(DataKey::FirstLoginDate, c.firstDay);
    achievements->reports.clear();
    // The shop left open by the previous case is unloaded, and a frame is run, before the next one
    // opens. The first case has nothing to unload.
    if (shop) {
      engine.UnloadScene(*shop);
      engine.RunFrame(kFrame);
    }
    OpenShop();
    ASSERT_EQ(achievements->reports.size(), c.reported ? 1u : 0u);
    if (!c.reported) continue;
    EXPECT_EQ(achievements->reports[0].name, AchievementName::ANiceDay);
    // The flag is stored only through this answer; sending the report alone does not set it.
    achievements->reports[0].callback(true);
    EXPECT_TRUE(PlayerPrefsManager::GetData<bool>(DataType::Boolean, DataKey::UnlockedANiceDayAchievement));
  }
}

}  // namespace
}  // namespace pizzeria
