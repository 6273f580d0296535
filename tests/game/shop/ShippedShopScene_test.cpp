// The four shops as they ship: each scene builds without a complaint, every pad of the
// shop's save table has exactly one pad in the scene (in the table's order) that opens
// its station first, the build-up phases name objects of the scene, every kind a counter
// sells is made and pooled in the shop, and a new save starts at the shop's gift.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavigationWorld.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Slider.h"
#include "game/autoplay/AutoplayBot.h"
#include "game/characters/ItemInvariantCheck.h"
#include "game/characters/ObjectController.h"
#include "game/level/LevelManager.h"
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
#include "game/ui/NavigationController.h"
#include "game/ui/UIManager.h"
#include "support/ScratchFolder.h"
#include "support/ShippedShopFixture.h"
#include "support/StackAccess.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

const fs::path kAssets = PIZZERIA_SOURCE_ASSETS;
const std::vector<std::string> kShops = {"level-1", "level-2", "level-3", "level-4"};

// "level-3" becomes "Level3", a test name.
std::string ShopTestName(const std::string& shop) {
  std::string name = "Level" + shop.substr(shop.find('-') + 1);
  return name;
}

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
class ShopScene : public testsupport::ShippedShopFixture {
 protected:
  ShopScene() : ShippedShopFixture(7) {}

  engine::Scene& Load(const std::string& shop) { return LoadShop(shop); }

  engine::GameObject* Find(const std::string& path) const { return shopScene() ? shopScene()->Find(path) : nullptr; }

  template <class T>
  std::vector<T*> All() const {
    std::vector<T*> found;
    for (const auto& root : shopScene()->roots()) {
      for (T* component : root->GetComponentsInChildren<T>(true)) found.push_back(component);
    }
    return found;
  }
};

// Each test of this suite runs on every shop.
class ShippedShop : public ShopScene, public ::testing::WithParamInterface<std::string> {
 protected:
  engine::Scene& Load() { return ShopScene::Load(GetParam()); }
  const std::string& shop() const { return GetParam(); }
};

TEST_P(ShippedShop, LoadsAndRunsWithoutErrors) {
  Load();
  RunSeconds(5);
  for (const auto& error : errors) ADD_FAILURE() << "logged: " << error;
  EXPECT_NE(pizzeria::LevelManager::Instance, nullptr);
  EXPECT_TRUE(engine.System<engine::NavigationWorld>().isBuilt());
}

// Every curve of every clip finds the child it animates: a renamed or remodelled part
// otherwise stands still, with only a warning once the clip first plays.
TEST_P(ShippedShop, EveryAnimatedPartIsThere) {
  Load();
  for (const engine::Animator* animator : All<engine::Animator>()) {
    const engine::AnimatorController* controller = animator->controller();
    if (!controller) continue;
    for (const auto& clip : controller->clips()) {
      for (const auto& curve : clip.curves) {
        if (curve.path.empty()) continue;
        EXPECT_NE(animator->gameObject().Find(curve.path), nullptr)
            << animator->gameObject().Path() << ": clip \"" << clip.name << "\" animates \"" << curve.path << "\"";
      }
    }
  }
}

// Every key of the shop's save table is sold by one pad, whose first level opens
// the station, and every station with upgrades is the one its key's pad opens.
TEST_P(ShippedShop, EveryAliasHasOnePadThatUnlocksFirst) {
  Load();
  const auto& table = pizzeria::GameDataHelpers::LevelData();
  const auto* shop = table.Get(this->shop());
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
TEST_P(ShippedShop, PhasesNameObjectsOfTheShop) {
  Load();
  const Json scene = ReadJson(kAssets / "scenes" / (shop() + ".json"));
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
  for (const auto& [alias, record] : pizzeria::GameDataHelpers::LevelData().Get(shop())->UpgradableObjects) {
    EXPECT_EQ(padPhases[alias], 1) << alias;
  }
}

// The pads stand in the scene in the order of the shop's save table, so that the pad
// list reads like the table (and a pad missing from either shows at its place).
TEST_P(ShippedShop, PadsFollowTheSaveTableOrder) {
  Load();
  std::vector<std::string> scenePads;
  engine::GameObject* pads = Find("Pads");
  ASSERT_NE(pads, nullptr);
  for (auto* pad : pads->GetComponentsInChildren<pizzeria::UpgradeManager>(true)) scenePads.push_back(pad->alias());
  std::vector<std::string> tablePads;
  for (const auto& [alias, record] : pizzeria::GameDataHelpers::LevelData().Get(shop())->UpgradableObjects) {
    tablePads.push_back(alias);
  }
  EXPECT_EQ(scenePads, tablePads);
}

// A counter sells only what a station of the shop makes, and the level manager must pool
// that kind: a cone counter without a cone desk, or cones without their template, would
// leave its queue waiting for ever.
TEST_P(ShippedShop, EveryKindSoldIsMadeAndPooled) {
  Load();
  auto* level = pizzeria::LevelManager::Instance;
  ASSERT_NE(level, nullptr);
  std::set<pizzeria::ObjectType> made;
  for (auto* station : All<pizzeria::StationController>()) {
    if (station->isServingStation() && !dynamic_cast<pizzeria::TableController*>(station)) {
      made.insert(station->ServedProductType);
    }
  }
  std::set<pizzeria::ObjectType> pooled;
  for (const auto& entry : level->AllProductsList) {
    if (!entry.ObjectTemplate.empty()) pooled.insert(entry.ObjectType);
  }
  const auto registers = All<pizzeria::CashRegisterController>();
  ASSERT_FALSE(registers.empty());
  for (auto* reg : registers) {
    SCOPED_TRACE(reg->gameObject().Path());
    EXPECT_TRUE(made.count(reg->ServedProductType)) << "nothing in the shop makes what the counter sells";
    EXPECT_TRUE(pooled.count(reg->ServedProductType)) << "the level manager has no template for it";
  }
}

// While a guided pad locks the others, only the gift pays: the pads of the locked phases
// at the start of the build-up (up to the first sale or the first phase that leaves the
// pads free) must together cost no more than the gift, or a new shop cannot go on.
TEST_P(ShippedShop, TheGiftPaysTheLockedStart) {
  Load();
  const Json scene = ReadJson(kAssets / "scenes" / (shop() + ".json"));
  const Json& phases = LevelManagerFields(scene)["_phases"];
  constexpr int kSellAtDesk = 4, kSellAtWindow = 11;
  int locked = 0;
  for (const Json& phase : phases) {
    const Json& first = phase["Stations"][0];
    if (phase["PhaseType"] == 1) {
      const int option = first["tutorialOption"];
      if (option == kSellAtDesk || option == kSellAtWindow) break;
      continue;
    }
    if (!first.value("lockOtherUpgrades", false)) break;
    for (const Json& station : phase["Stations"]) {
      engine::GameObject* object = Find(station["StationObject"]);
      ASSERT_NE(object, nullptr);
      auto* pad = object->GetComponent<pizzeria::UpgradeManager>();
      ASSERT_NE(pad, nullptr);
      locked += pad->levels().front().UpgradePrice;
    }
  }
  EXPECT_GT(locked, 0) << "the build-up starts with no guided pad";
  EXPECT_LE(locked, pizzeria::GameDataHelpers::LevelData().Get(shop())->GiftMoney);
}

// The gift pile of a new save holds the shop's gift, the amount of the shop's save table
// (it rises with the shop as its prices do).
TEST_P(ShippedShop, NewSaveStartsAtTheGiftPile) {
  Load();
  RunSeconds(0.1);
  auto* level = pizzeria::LevelManager::Instance;
  ASSERT_NE(level, nullptr);
  const int gift = pizzeria::GameDataHelpers::LevelData().Get(shop())->GiftMoney;
  EXPECT_EQ(level->CurrentPhase(), 0);
  EXPECT_EQ(level->GiftMoney(), gift);
  engine::GameObject* giftPile = Find("Shop/Gift Money");
  ASSERT_NE(giftPile, nullptr);
  EXPECT_TRUE(giftPile->activeInHierarchy());
  EXPECT_EQ(giftPile->GetComponent<pizzeria::MoneyController>()->earnedMoney(), gift);
  EXPECT_EQ(level->PlayerCoin(), 0);
}

// The first arrow shows over the gift pile as it is drawn once the pile has raised its
// stack, not at the pile's height in the scene file (which is inside the money).
TEST_P(ShippedShop, FirstArrowShowsOverTheDrawnGiftPile) {
  Load();
  RunSeconds(3.0);
  auto* level = pizzeria::LevelManager::Instance;
  ASSERT_NE(level, nullptr);
  engine::GameObject* arrow = level->tutorialArrow.get();
  ASSERT_NE(arrow, nullptr);
  ASSERT_TRUE(arrow->activeInHierarchy()) << "the guidance shows 2.5 s in";
  engine::GameObject* gift = Find("Shop/Gift Money");
  ASSERT_NE(gift, nullptr);
  const auto pile = engine::MeshRenderer::HierarchyBounds(*gift, false);
  const auto drawnArrow = engine::MeshRenderer::HierarchyBounds(*arrow, false);
  ASSERT_TRUE(pile && drawnArrow);
  EXPECT_GE(drawnArrow->min().y, pile->max().y - 1e-3f) << "the arrow sits inside the money";
  EXPECT_NEAR(arrow->transform().position().x, pile->center.x, 0.05f);
  EXPECT_NEAR(arrow->transform().position().z, pile->center.z, 0.05f);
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
  std::string shop;
  std::string name;
  std::string path;
  pizzeria::RegisterType type;
  int visitorAreas;  // the area mask of the register's visitors
};

void PrintTo(const RegisterCase& c, std::ostream* out) { *out << c.shop << " " << c.path; }

class ShopRegisters : public ShopScene, public ::testing::WithParamInterface<RegisterCase> {};

TEST_P(ShopRegisters, HaveTheirPileAndAClearQueueOnTheVisitorsFloor) {
  const RegisterCase& c = GetParam();
  Load(c.shop);
  const Json scene = ReadJson(kAssets / "scenes" / (c.shop + ".json"));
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

std::vector<RegisterCase> RegisterCases() {
  std::vector<RegisterCase> cases;
  for (const std::string& shop : kShops) {
    cases.push_back({shop, "WalkIn", "Shop/Cash Register", pizzeria::RegisterType::Normal, 1});
    cases.push_back({shop, "DriveThrough", "Shop/Drive Thru", pizzeria::RegisterType::DriveThru, 1 << 3});
  }
  cases.push_back({"level-3", "IceCream", "Shop/Ice Cream Register", pizzeria::RegisterType::Normal, 1});
  cases.push_back({"level-4", "Souffle", "Shop/Souffle Register", pizzeria::RegisterType::Normal, 1});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Shop, ShopRegisters, ::testing::ValuesIn(RegisterCases()),
                         [](const auto& test) { return ShopTestName(test.param.shop) + test.param.name; });

// A table needs chairs to seat, a pile to pay its tips into, a dirty look and a
// trash zone that hands its trash to the player.
TEST_P(ShippedShop, EveryTableHasChairsPileTrashAndItsZone) {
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
TEST_P(ShippedShop, TrashZoneLeadsToABin) {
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
TEST_P(ShippedShop, GuidanceAndCountdownAreWired) {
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
  std::string shop;
  std::string name;
  std::string from;  // object paths
  std::string to;
  int areaMask;
};

void PrintTo(const RouteCase& c, std::ostream* out) { *out << c.shop << " " << c.name; }

class ShopRoutes : public ShopScene, public ::testing::WithParamInterface<RouteCase> {};

TEST_P(ShopRoutes, AreWalkableEndToEnd) {
  const RouteCase& c = GetParam();
  Load(c.shop);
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

std::vector<RouteCase> RouteCases() {
  // The farthest table of each shop: the first has thirteen, the dessert shops ten.
  const std::map<std::string, std::string> lastTable = {{"level-1", "Shop/Table 13"},
                                                        {"level-2", "Shop/Table 13"},
                                                        {"level-3", "Shop/Table 10"},
                                                        {"level-4", "Shop/Table 10"}};
  std::vector<RouteCase> cases;
  for (const std::string& shop : kShops) {
    cases.push_back({shop, "DoorToQueue", "Spawn Points/Customer Spawn", "Shop/Cash Register/Queue Point", 1});
    cases.push_back({shop, "QueueToTable", "Shop/Cash Register/Queue Point", lastTable.at(shop) + "/Serve Point", 1});
    cases.push_back({shop, "LaneToWindow", "Spawn Points/Car Spawn", "Shop/Drive Thru/Queue Point", 1 << 3});
    cases.push_back({shop, "WindowToExit", "Shop/Drive Thru/Queue Point", "Shop/Drive Thru/Exit Point", 1 << 3});
    cases.push_back({shop, "OwnerToStatue", "Shop/Cash Register/Desk", "Spawn Points/Customer Spawn", 1});
    if (shop != "level-1") {
      cases.push_back({shop, "DoorToDrinks", "Spawn Points/Customer Spawn", "Shop/Drink Station/Spot", 1});
    }
  }
  for (const auto& [shop, corner] : {std::pair<std::string, std::string>{"level-3", "Ice Cream Register"},
                                     std::pair<std::string, std::string>{"level-4", "Souffle Register"}}) {
    cases.push_back({shop, "DoorToDessertQueue", "Spawn Points/Customer Spawn", "Shop/" + corner + "/Queue Point", 1});
    cases.push_back({shop, "DessertDeskToCounter", "Shop/Cash Register/Desk", "Shop/" + corner + "/Desk", 1});
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Shop, ShopRoutes, ::testing::ValuesIn(RouteCases()),
                         [](const auto& test) { return ShopTestName(test.param.shop) + test.param.name; });

INSTANTIATE_TEST_SUITE_P(Shop, ShippedShop, ::testing::ValuesIn(kShops),
                         [](const auto& test) { return ShopTestName(test.param); });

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
TEST_F(ShopScene, TheItemCheckNamesBreachesSeededInABusyShop) {
  save = pizzeria::SaveFileCodec::FromText(
      testsupport::ScratchFolder::Read(fs::path(PIZZERIA_TEST_ASSETS) / "saves" / "level-1-rush.json"));
  engine::Scene& shop = Load("level-1");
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

// Takes the item out of every stack that holds it (what undoes a seeded breach).
void Unstack(engine::Engine& engine, const engine::GameObject& item) {
  auto drop = [&item](pizzeria::ItemStack& stack) {
    stack.EraseIf([&item](const pizzeria::StackObject& entry) { return entry.StackObjectHandler.get() == &item; });
  };
  engine.ForEachComponent<pizzeria::StationController>([&](pizzeria::StationController* station) {
    drop(testsupport::StationStacks::Serving(*station));
    drop(testsupport::StationStacks::Receiving(*station));
  });
  engine.ForEachComponent<pizzeria::HumanController>(
      [&](pizzeria::HumanController* carrier) { drop(testsupport::CarriedStack::Of(*carrier)); });
}

// The item check in a busy shop, with the full count at a fixed rate off, so that only
// the stacks' and pools' reports can tell it: breaches seeded behind the game's moves
// among the items on the move at rush hour are named on the frame of the seed, and
// once each is undone the rule holds again.
TEST_F(ShopScene, TheItemChecksReportsNameBreachesSeededAtRushHour) {
  save = pizzeria::SaveFileCodec::FromText(
      testsupport::ScratchFolder::Read(fs::path(PIZZERIA_TEST_ASSETS) / "saves" / "level-1-rush.json"));
  Load("level-1");
  auto& check = engine.System<pizzeria::ItemInvariantCheck>();
  check.SetEnabled(true);
  check.SetFullCountInterval(0);
  engine.System<pizzeria::AutoplayBot>().SetEnabled(true);
  RunSeconds(30);
  ASSERT_GE(All<pizzeria::ObjectController>().size(), 15u) << "the shop should be busy";
  ASSERT_TRUE(check.TakeViolations().empty());
  pizzeria::LevelManager* level = pizzeria::LevelManager::Instance;
  ASSERT_NE(level, nullptr);

  // A station whose serving stack holds an item, and one that receives something.
  pizzeria::StationController* server = nullptr;
  pizzeria::StationController* bin = nullptr;
  for (pizzeria::StationController* station : All<pizzeria::StationController>()) {
    if (!server && !station->servingObjects().empty() && station->gameObject().activeInHierarchy()) server = station;
    if (!bin && dynamic_cast<pizzeria::TrashController*>(station)) bin = station;
  }
  ASSERT_NE(server, nullptr) << "nothing waits on a counter";
  ASSERT_NE(bin, nullptr);
  auto top = [&]() -> engine::GameObject& { return *server->servingObjects().back().StackObjectHandler.get(); };

  struct Seed {
    std::string name;
    std::function<engine::GameObject&()> seed;  // returns the item it broke the rule with
    std::string named;                          // after the item's path
    std::function<void(engine::GameObject&)> undo;
  };
  const std::vector<Seed> seeds = {
      {"an item put in a second stack",
       [&]() -> engine::GameObject& {
         engine::GameObject& item = top();
         testsupport::StationStacks::Receiving(*bin).push_back({&item});
         return item;
       },
       " is in 2 places",
       [&](engine::GameObject& item) {
         Unstack(engine, item);
         level->DestroyObject(item);
       }},
      {"a pooled item left in its stack",
       [&]() -> engine::GameObject& {
         engine::GameObject& item = top();
         level->DestroyObject(item);
         return item;
       },
       " is in 2 places", [&](engine::GameObject& item) { Unstack(engine, item); }},
      {"an item dropped out of its stack",
       [&]() -> engine::GameObject& {
         engine::GameObject& item = top();
         testsupport::StationStacks::Serving(*server).pop_back();
         return item;
       },
       " belongs to no stack",
       [&](engine::GameObject& item) {
         Unstack(engine, item);
         level->DestroyObject(item);
       }},
  };
  for (const Seed& seed : seeds) {
    SCOPED_TRACE(seed.name);
    ASSERT_TRUE(RunUntil([&] { return !server->servingObjects().empty(); }, 60)) << "the counter stays empty";
    engine::GameObject& item = seed.seed();
    engine.RunFrame(kFrame);
    const auto found = check.TakeViolations();
    EXPECT_TRUE(AnyMentions(found, "the item " + item.Path() + seed.named)) << testing::PrintToString(found);
    seed.undo(item);
    engine.RunFrame(kFrame);
    EXPECT_TRUE(pizzeria::ItemInvariantCheck::Find(engine).empty()) << "the undone seed left a breach";
    check.TakeViolations();
    errors.clear();
  }
}

}  // namespace
