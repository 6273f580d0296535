// The first shop as it ships: the scene builds without a complaint, every pad of the
// shop's save table has exactly one pad in the scene that opens its station first,
// the build-up phases name objects of the scene, and a new save starts at the gift.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavigationWorld.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Slider.h"
#include "game/autoplay/AutoplayBot.h"
#include "game/characters/ItemInvariantCheck.h"
#include "game/characters/ObjectController.h"
#include "game/level/LevelManager.h"
#include "game/level/NavigationController.h"
#include "game/money/MoneyController.h"
#include "game/persistence/DatabaseController.h"
#include "game/persistence/GameDataHelpers.h"
#include "game/persistence/SaveFileCodec.h"
#include "game/service/CashRegisterController.h"
#include "game/service/TableController.h"
#include "game/service/TrashController.h"
#include "game/stations/GetSetController.h"
#include "game/stations/StationController.h"
#include "game/stations/UpgradeManager.h"
#include "game/ui/UIManager.h"
#include "support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

const fs::path kAssets = PIZZERIA_SOURCE_ASSETS;
const std::string kShop = "level-1";

Json ReadJson(const fs::path& file) {
  std::ifstream in(file);
  return Json::parse(in);
}

// The level manager's scene values, as the file gives them.
const Json& LevelManagerFields(const Json& scene) {
  for (const Json& object : scene["objects"]) {
    if (!object.contains("components")) continue;
    for (const Json& component : object["components"]) {
      if (component["type"] == "LevelManager") return component["fields"];
    }
  }
  throw std::runtime_error("the shop has no level manager");
}

// The fields of the component of `type` on the object at `path` ("Shop/Cash Register").
Json ComponentFields(const Json& scene, const std::string& path, const std::string& type) {
  static const Json kNoChildren = Json::array();
  const Json* objects = &scene["objects"];
  const Json* found = nullptr;
  std::size_t start = 0;
  while (start <= path.size()) {
    const std::size_t end = std::min(path.find('/', start), path.size());
    const std::string name = path.substr(start, end - start);
    found = nullptr;
    for (const Json& object : *objects) {
      if (object["name"] == name) found = &object;
    }
    if (!found) return nullptr;
    objects = found->contains("children") ? &(*found)["children"] : &kNoChildren;
    start = end + 1;
  }
  for (const Json& component : found->value("components", Json::array())) {
    if (component["type"] == type) return component.value("fields", Json::object());
  }
  return nullptr;
}

// A shop scene loaded from the shipped assets over a save file written before it wakes.
class Level1Scene : public ::testing::Test {
 protected:
  Level1Scene() {
    previousSink_ = engine::Log::SetSink([this](engine::LogLevel level, std::string_view text) {
      if (level == engine::LogLevel::Error) errors.emplace_back(text);
    });
    pizzeria::DatabaseController::SetDataFolder(folder_.path());
    save = pizzeria::DatabaseController::NewGameData();
    engine.System<engine::Resources>().SetRoot(kAssets);
    EXPECT_TRUE(engine.System<engine::PhysicsWorld>().LoadSettings(kAssets / "config/physics.json"));
    EXPECT_TRUE(engine.System<engine::NavigationWorld>().LoadSettings(kAssets / "config/navigation.json"));
  }

  ~Level1Scene() override {
    engine::Log::SetSink(std::move(previousSink_));
    pizzeria::DatabaseController::SetDataFolder({});
  }

  engine::Scene& Load() {
    EXPECT_TRUE(pizzeria::DatabaseController::WriteGameData(save));
    std::vector<engine::SceneError> sceneErrors;
    engine::Scene* loaded =
        engine.System<engine::SceneManager>().LoadScene(kShop, engine::LoadSceneMode::Single, &sceneErrors);
    for (const auto& e : sceneErrors) ADD_FAILURE() << e.file << ": " << e.pointer << ": " << e.message;
    if (!loaded) throw std::runtime_error("the shop scene did not load");
    engine.System<engine::NavigationWorld>().Build(*loaded);
    scene_ = loaded;
    return *loaded;
  }

  void RunSeconds(double seconds) {
    const double until = engine.time().time() + seconds - 1e-9;
    while (engine.time().time() < until) engine.RunFrame(1.0 / 60.0);
  }

  engine::GameObject* Find(const std::string& path) const { return scene_ ? scene_->Find(path) : nullptr; }

  template <class T>
  std::vector<T*> All() const {
    std::vector<T*> found;
    for (const auto& root : scene_->roots()) {
      for (T* component : root->GetComponentsInChildren<T>(true)) found.push_back(component);
    }
    return found;
  }

  engine::Engine engine{7};
  pizzeria::GameData save;
  std::vector<std::string> errors;

 private:
  testsupport::ScratchFolder folder_;
  engine::Log::Sink previousSink_;
  engine::Scene* scene_ = nullptr;
};

TEST_F(Level1Scene, LoadsAndRunsWithoutErrors) {
  Load();
  RunSeconds(5);
  for (const auto& error : errors) ADD_FAILURE() << "logged: " << error;
  EXPECT_NE(pizzeria::LevelManager::Instance, nullptr);
  EXPECT_TRUE(engine.System<engine::NavigationWorld>().isBuilt());
}

// Every key of the shop's save table is sold by one pad, whose first level opens
// the station, and every station with upgrades is the one its key's pad opens.
TEST_F(Level1Scene, EveryAliasHasOnePadThatUnlocksFirst) {
  Load();
  const auto& table = pizzeria::GameDataHelpers::LevelData();
  const auto* shop = table.Get(kShop);
  ASSERT_NE(shop, nullptr);

  std::map<std::string, std::vector<pizzeria::UpgradeManager*>> pads;
  for (auto* pad : All<pizzeria::UpgradeManager>()) pads[pad->alias()].push_back(pad);

  std::set<std::string> aliases;
  for (const auto& [alias, record] : shop->UpgradableObjects) {
    aliases.insert(alias);
    SCOPED_TRACE(alias);
    ASSERT_EQ(pads[alias].size(), 1u);
    const pizzeria::UpgradeManager& pad = *pads[alias].front();
    ASSERT_FALSE(pad.levels().empty());
    bool opens = false;
    for (const auto& entry : pad.levels().front().upgrades) {
      opens = opens || entry.UpgradeParameter == pizzeria::UpgradeParameters::Unlock;
    }
    EXPECT_TRUE(opens) << "the first level does not unlock the station";
    for (std::size_t i = 1; i < pad.levels().size(); ++i) {
      for (const auto& entry : pad.levels()[i].upgrades) {
        EXPECT_NE(entry.UpgradeParameter, pizzeria::UpgradeParameters::Unlock) << "level " << i << " unlocks again";
      }
      EXPECT_GT(pad.levels()[i].UpgradePrice, 0) << "level " << i;
    }
    EXPECT_GT(pad.levels().front().UpgradePrice, 0);
    EXPECT_NE(pad.stationHandler(), nullptr) << "the pad opens nothing";
  }
  for (const auto& [alias, list] : pads) EXPECT_TRUE(aliases.count(alias)) << "a pad sells \"" << alias << "\"";

  for (auto* station : All<pizzeria::StationController>()) {
    if (station->alias().empty()) continue;
    SCOPED_TRACE(station->gameObject().Path());
    ASSERT_EQ(pads[station->alias()].size(), 1u) << "the station's alias has no pad";
    EXPECT_EQ(pads[station->alias()].front()->stationHandler(), &station->gameObject());
  }
}

// The phases only become playable if each names objects that exist and each pad
// of the shop appears in exactly one unlock phase.
TEST_F(Level1Scene, PhasesNameObjectsOfTheShop) {
  Load();
  const Json scene = ReadJson(kAssets / "scenes" / (kShop + ".json"));
  const Json& phases = LevelManagerFields(scene)["_phases"];
  const Json language = ReadJson(kAssets / "Localization/LanguagePackages/en.json");
  ASSERT_FALSE(phases.empty());

  std::map<std::string, int> padPhases;
  for (std::size_t p = 0; p < phases.size(); ++p) {
    SCOPED_TRACE("phase " + std::to_string(p));
    const Json& stations = phases[p]["Stations"];
    ASSERT_FALSE(stations.empty());
    const bool unlock = phases[p]["PhaseType"] == 0;
    for (const Json& station : stations) {
      const std::string object = station["StationObject"];
      const std::string center = station["CenterOfStation"];
      ASSERT_NE(Find(object), nullptr) << object;
      ASSERT_NE(Find(center), nullptr) << center;
      if (station["IsTutorialActive"] == true) {
        const std::string caption = station["AliasForTutorialText"];
        EXPECT_TRUE(language.contains(caption)) << "caption " << caption;
      }
      if (unlock) {
        auto* pad = Find(object)->GetComponent<pizzeria::UpgradeManager>();
        ASSERT_NE(pad, nullptr) << object << " is not a pad";
        // The tutorial lock lets through the pad standing at the station's centre.
        EXPECT_EQ(center, object);
        ++padPhases[pad->alias()];
      } else {
        EXPECT_NE(station["tutorialOption"], 0) << "a guided step watches nothing";
        EXPECT_FALSE(station.value("lockOtherUpgrades", false)) << "a step would lock every pad";
      }
    }
  }
  for (const auto& [alias, record] : pizzeria::GameDataHelpers::LevelData().Get(kShop)->UpgradableObjects) {
    EXPECT_EQ(padPhases[alias], 1) << alias;
  }
}

TEST_F(Level1Scene, NewSaveStartsAtTheGiftPile) {
  Load();
  RunSeconds(0.1);
  auto* level = pizzeria::LevelManager::Instance;
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->CurrentPhase(), 0);
  EXPECT_EQ(level->GiftMoney(), 180);
  engine::GameObject* gift = Find("Shop/Gift Money");
  ASSERT_NE(gift, nullptr);
  EXPECT_TRUE(gift->activeInHierarchy());
  EXPECT_EQ(gift->GetComponent<pizzeria::MoneyController>()->earnedMoney(), 180);
  EXPECT_EQ(level->PlayerCoin(), 0);
}

// The floor rectangle of an object's box trigger, read from the scene values so that it
// holds for stations that are not open yet (the physics world only knows active bodies).
bool BoxFloorBounds(const engine::GameObject& object, engine::FloorBounds& bounds) {
  const auto* box = object.GetComponent<engine::BoxCollider>();
  if (!box) return false;
  const engine::Transform& t = object.transform();
  bounds = {{1e9f, 1e9f}, {-1e9f, -1e9f}};
  for (float dx : {-0.5f, 0.5f}) {
    for (float dz : {-0.5f, 0.5f}) {
      const glm::vec3 corner = t.TransformPoint(box->center + glm::vec3(dx * box->size.x, 0, dz * box->size.z));
      bounds.Include({{corner.x, corner.z}, {corner.x, corner.z}});
    }
  }
  return true;
}

// Customers are carriers: a queue place inside a take or drop zone would let them
// empty a counter or fill one. Each place must also lie on the visitor's own floor.
struct RegisterCase {
  std::string path;
  pizzeria::RegisterType type;
  int visitorAreas;  // the area mask of the register's visitors
};

void PrintTo(const RegisterCase& c, std::ostream* out) { *out << c.path; }

class Level1Registers : public Level1Scene, public ::testing::WithParamInterface<RegisterCase> {};

TEST_P(Level1Registers, HaveTheirPileAndAClearQueueOnTheVisitorsFloor) {
  const RegisterCase& c = GetParam();
  Load();
  const Json scene = ReadJson(kAssets / "scenes" / (kShop + ".json"));
  engine::GameObject* object = Find(c.path);
  ASSERT_NE(object, nullptr);
  auto* reg = object->GetComponent<pizzeria::CashRegisterController>();
  ASSERT_NE(reg, nullptr);
  EXPECT_EQ(reg->registerType(), c.type);
  EXPECT_GT(reg->price(), 0);
  ASSERT_NE(reg->moneyController(), nullptr) << "sales would be paid nowhere";
  EXPECT_LT(glm::distance(reg->moneyController()->transform().position(), object->transform().position()), 3.0f)
      << "the pile is far from its desk";

  const Json fields = ComponentFields(scene, c.path, "CashRegisterController");
  ASSERT_TRUE(fields.is_object());
  engine::GameObject* queuePoint = Find(fields["_queuePosition"]);
  ASSERT_NE(queuePoint, nullptr);
  const int places = fields["_maxQueueLenght"];
  ASSERT_GT(places, 0);

  std::vector<std::pair<std::string, engine::FloorBounds>> zones;
  for (auto* zone : All<pizzeria::GetSetController>()) {
    engine::FloorBounds bounds;
    if (BoxFloorBounds(zone->gameObject(), bounds)) zones.emplace_back(zone->gameObject().Path(), bounds);
  }
  const auto& navigation = engine.System<engine::NavigationWorld>();
  for (int i = 0; i < places; ++i) {
    SCOPED_TRACE("queue place " + std::to_string(i));
    const glm::vec3 place = queuePoint->transform().position() + queuePoint->transform().forward() * float(i);
    engine::NavMeshHit hit;
    EXPECT_TRUE(navigation.SamplePosition(place, hit, 0.3f, c.visitorAreas)) << "off the visitors' floor";
    const engine::FloorBounds spot{{place.x - 0.3f, place.z - 0.3f}, {place.x + 0.3f, place.z + 0.3f}};
    for (const auto& [path, bounds] : zones) EXPECT_FALSE(bounds.Overlaps(spot)) << "inside " << path;
  }
}

INSTANTIATE_TEST_SUITE_P(Shop, Level1Registers,
                         ::testing::Values(RegisterCase{"Shop/Cash Register", pizzeria::RegisterType::Normal, 1},
                                           RegisterCase{"Shop/Drive Thru", pizzeria::RegisterType::DriveThru, 1 << 3}),
                         [](const auto& test) { return test.index == 0 ? "WalkIn" : "DriveThrough"; });

// A table needs chairs to seat, a pile to pay its tips into, a dirty look and a
// trash zone that hands its trash to the player.
TEST_F(Level1Scene, EveryTableHasChairsPileTrashAndItsZone) {
  Load();
  std::map<const engine::GameObject*, int> trashZones;
  for (auto* zone : All<pizzeria::GetSetController>()) {
    if (zone->gameObject().CompareTag("Server")) ++trashZones[zone->SetInteractionHandler()];
  }
  // Guests are carriers too: one sitting in a trash zone would pick up the trash.
  std::vector<std::pair<std::string, engine::FloorBounds>> takeZones;
  for (auto* zone : All<pizzeria::GetSetController>()) {
    engine::FloorBounds bounds;
    if (zone->gameObject().CompareTag("Server") && BoxFloorBounds(zone->gameObject(), bounds)) {
      takeZones.emplace_back(zone->gameObject().Path(), bounds);
    }
  }
  const auto tables = All<pizzeria::TableController>();
  ASSERT_FALSE(tables.empty());
  for (auto* table : tables) {
    const engine::GameObject& object = table->gameObject();
    SCOPED_TRACE(object.Path());
    ASSERT_FALSE(table->chairs().empty());
    for (const auto& chair : table->chairs()) {
      ASSERT_NE(chair.ChairTransform.get(), nullptr);
      EXPECT_LT(glm::distance(chair.ChairTransform->position(), object.transform().position()), 1.5f);
      const glm::vec3 seat = chair.ChairTransform->position();
      const engine::FloorBounds guest{{seat.x - 0.3f, seat.z - 0.3f}, {seat.x + 0.3f, seat.z + 0.3f}};
      for (const auto& [path, bounds] : takeZones) EXPECT_FALSE(bounds.Overlaps(guest)) << "a chair in " << path;
    }
    ASSERT_NE(table->moneyController(), nullptr);
    ASSERT_NE(table->trash(), nullptr);
    EXPECT_FALSE(table->trash()->activeSelf()) << "a new table shows as dirty";
    EXPECT_EQ(table->ReceivedProductType, pizzeria::ObjectType::Pizza);
    EXPECT_EQ(table->ServedProductType, pizzeria::ObjectType::Trash);
    EXPECT_EQ(trashZones[&object], 1) << "the trash cannot be taken";
  }
}

// The trash the tables hand out must have a bin to go to: a "Trash" zone whose station
// is a bin.
TEST_F(Level1Scene, TrashZoneLeadsToABin) {
  Load();
  int bins = 0;
  for (auto* zone : All<pizzeria::GetSetController>()) {
    if (!zone->gameObject().CompareTag("Trash")) continue;
    engine::GameObject* station = zone->SetInteractionHandler();
    ASSERT_NE(station, nullptr) << zone->gameObject().Path();
    EXPECT_NE(station->GetComponent<pizzeria::TrashController>(), nullptr) << zone->gameObject().Path();
    EXPECT_TRUE(station->activeInHierarchy()) << "the bin must be there from the start";
    ++bins;
  }
  EXPECT_GE(bins, 1);
}

// The guidance and the pad countdown live on the HUD and the shop's own canvas; a
// missing piece silently hides the screen-edge arrow or the countdown.
TEST_F(Level1Scene, GuidanceAndCountdownAreWired) {
  Load();
  RunSeconds(0.1);
  auto* level = pizzeria::LevelManager::Instance;
  ASSERT_NE(level, nullptr);
  ASSERT_NE(pizzeria::UIManager::Instance, nullptr);
  EXPECT_NE(pizzeria::UIManager::Instance->playerMoneyBar.text.get(), nullptr);
  EXPECT_NE(level->navigationController(), nullptr);
  EXPECT_NE(level->tutorialArrow.get(), nullptr);
  EXPECT_NE(level->leftConfetti.get(), nullptr);
  EXPECT_NE(level->rightConfetti.get(), nullptr);
  EXPECT_NE(level->MainPlayer(), nullptr);
  ASSERT_NE(level->cooldownUIElement(), nullptr);
  EXPECT_NE(level->cooldownUIElement()->GetComponentInChildren<engine::Slider>(true), nullptr);
}

// Visitors walk their whole way on the navigation mesh: a gap in the floor leaves
// them standing at the door while the desk still sells to them.
struct RouteCase {
  std::string name;
  std::string from;  // object paths
  std::string to;
  int areaMask;
};

void PrintTo(const RouteCase& c, std::ostream* out) { *out << c.name; }

class Level1Routes : public Level1Scene, public ::testing::WithParamInterface<RouteCase> {};

TEST_P(Level1Routes, AreWalkableEndToEnd) {
  const RouteCase& c = GetParam();
  Load();
  engine::GameObject* from = Find(c.from);
  engine::GameObject* to = Find(c.to);
  ASSERT_NE(from, nullptr) << c.from;
  ASSERT_NE(to, nullptr) << c.to;
  std::vector<glm::vec3> corners;
  bool complete = false;
  ASSERT_TRUE(engine.System<engine::NavigationWorld>().CalculatePath(
      from->transform().position(), to->transform().position(), engine::NavMeshQueryFilter{0, c.areaMask}, corners,
      &complete));
  ASSERT_FALSE(corners.empty());
  EXPECT_TRUE(complete) << "stops at " << corners.back().x << ", " << corners.back().z;
  EXPECT_LT(glm::distance(corners.back(), to->transform().position()), 0.5f);
}

INSTANTIATE_TEST_SUITE_P(
    Shop, Level1Routes,
    ::testing::Values(RouteCase{"DoorToQueue", "Spawn Points/Customer Spawn", "Shop/Cash Register/Queue Point", 1},
                      RouteCase{"QueueToTable", "Shop/Cash Register/Queue Point", "Shop/Table 13/Serve Point", 1},
                      RouteCase{"LaneToWindow", "Spawn Points/Car Spawn", "Shop/Drive Thru/Queue Point", 1 << 3},
                      RouteCase{"WindowToExit", "Shop/Drive Thru/Queue Point", "Shop/Drive Thru/Exit Point", 1 << 3},
                      RouteCase{"OwnerToStatue", "Shop/Cash Register/Desk", "Spawn Points/Customer Spawn", 1}),
    [](const auto& test) { return test.param.name; });

}  // namespace

namespace {

bool AnyMentions(const std::vector<std::string>& breaches, const std::string& text) {
  return std::any_of(breaches.begin(), breaches.end(),
                     [&](const std::string& breach) { return breach.find(text) != std::string::npos; });
}

// The item check in a busy shop: the fully built shop of the rush-hour save, the bot
// selling for half a minute, then two breaches seeded among the items on the move
// between kitchens, counters, guests and tables; the frame check names both in the
// next frame.
TEST_F(Level1Scene, TheItemCheckNamesBreachesSeededInABusyShop) {
  save = pizzeria::SaveFileCodec::FromText(
      testsupport::ScratchFolder::Read(fs::path(PIZZERIA_TEST_ASSETS) / "saves" / "level-1-rush.json"));
  engine::Scene& shop = Load();
  auto& check = engine.System<pizzeria::ItemInvariantCheck>();
  check.SetEnabled(true);
  engine.System<pizzeria::AutoplayBot>().SetEnabled(true);
  RunSeconds(30);
  ASSERT_GE(All<pizzeria::ObjectController>().size(), 15u) << "the shop should be busy";
  const std::vector<std::string> before = check.TakeViolations();
  EXPECT_TRUE(before.empty()) << testing::PrintToString(before);

  pizzeria::LevelManager* level = pizzeria::LevelManager::Instance;
  ASSERT_NE(level, nullptr);
  engine::GameObject* parked = nullptr;
  for (const pizzeria::AllObjects& entry : level->poolingObjects()) {
    if ((parked = entry.ObjectHandler.get())) break;
  }
  if (!parked) {
    // Every item may be on the move at rush hour: park a new one to have one.
    parked = level->InstantiateNewObject(pizzeria::ObjectType::Pizza, shop.CreateGameObject("Spot").transform());
    ASSERT_NE(parked, nullptr);
    ASSERT_TRUE(level->DestroyObject(*parked));
    engine.RunFrame(1.0 / 60.0);
    ASSERT_TRUE(check.TakeViolations().empty());
  }
  parked->SetActive(true);
  shop.CreateGameObject("StrayPizza").AddComponent<pizzeria::ObjectController>();
  engine.RunFrame(1.0 / 60.0);

  const auto found = check.TakeViolations();
  EXPECT_TRUE(AnyMentions(found, "StrayPizza belongs to no stack")) << testing::PrintToString(found);
  EXPECT_TRUE(AnyMentions(found, "the parked item " + parked->Path() + " is active")) << testing::PrintToString(found);
}

}  // namespace
