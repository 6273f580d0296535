/*
 * Test scenes are assembled as JSON first and loaded second. The fixture's constructor fills in
 * the level's customer lists, adds recorders to the board object and lays the floor; the Add
 * helpers then append registers, tables, piles and bins, wiring their components to each other by
 * scene path. Open turns that JSON into a live scene, so layout changes belong before it and the
 * accessors, Stock and RunUntil after it. Sales figures go to a preference store that is swapped
 * in for the life of one fixture, which keeps tests apart.
 */
#pragma once

// A service floor for the tests of registers, customers, cars and tables: the
// shop of ShopFixture with the customer and car templates of the service assets,
// a walkable floor, a recording sound controller and achievement platform, and
// helpers that add registers, tables, money piles and overlay managers. The
// navigation meshes are built when the scene has loaded.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/nav/NavigationWorld.h"
#include "engine/scene/Resources.h"
#include "game/level/LevelManager.h"
#include "game/money/MoneyController.h"
#include "game/persistence/PlayerPrefsManager.h"
#include "game/persistence/SqlitePreferenceStore.h"
#include "game/service/CashRegisterController.h"
#include "game/service/CustomerController.h"
#include "game/service/TableController.h"
#include "game/service/TableManager.h"
#include "game/services/SocialController.h"
#include "support/ShopFixture.h"
#include "support/ShopTestComponents.h"

namespace servicetest {

using namespace shoptest;
using pizzeria::CashRegisterController;
using pizzeria::CustomerController;
using pizzeria::NPCModes;
using pizzeria::ObjectType;
using pizzeria::TableController;

inline std::filesystem::path ServiceAssets() { return std::filesystem::path(PIZZERIA_TEST_ASSETS) / "service"; }

// The games platform: records every report and answers with `answer`.
class RecordingSocial : public pizzeria::SocialController {
 public:
  // The two unnamed numbers are dropped; a test sees which achievements were reported and in what
  // order, but not their progress.
  void AchievementHandler(pizzeria::AchievementName pAchievementName, double, int,
                          std::function<void(bool)> pCallback) override {
    // Recording comes before the callback, so a callback that looks at `reported` already finds
    // its own entry.
    reported.push_back(pAchievementName);
    // An empty std::function would throw when called, so reports made without a callback are
    // recorded and left unanswered.
    if (pCallback) pCallback(answer);
  }
  std::vector<pizzeria::AchievementName> reported;
  bool answer = true;
  // No field is registered, so `answer` is changed from test code and not from the scene JSON.
  static void RegisterFields(engine::FieldTable<RecordingSocial>&) {}
};

// The initialiser runs during static initialisation, before a test body can load a scene that
// names the component. Being an inline variable, it registers the type once even when several test
// files include this header.
inline const bool kRecordingSocialRegistered = [] {
  engine::ComponentRegistry::Instance().Register<RecordingSocial>("RecordingSocial");
  return true;
}();

// One set of values for AddRegister. `at` is the origin for everything placed around the desk:
// with the default (0, 0, 6) the queue starts at (0, 0, 3.5), the exit lies at (10, 0, 3.5) and
// the money pile at (4, 0, 6).
struct RegisterLayout {
  std::string name = "Register";
  glm::vec3 at{0, 0, 6};
  ObjectType kind = ObjectType::Pizza;
  int type = 0;  // RegisterType
  bool takeAway = true;
  // Sets the controller's flag only; the cashier figure is written as inactive in either case.
  bool cashier = true;
  float spawnSpeed = 0.5f;
  int maxQueue = 3;
  float operationSpeed = 0.25f;
  int price = 10;
};

// Objects find each other by path, so every register, table and bin in a test needs its own name.
// Two registers left at the default name would also share the names of their queue, exit and pile.
class ServiceFixture : public ShopFixture {
 protected:
  ServiceFixture() {
    // The new store goes in before any scene is loaded, so components that read preferences while
    // starting already see it.
    pizzeria::PlayerPrefsManager::UseStore(pizzeria::SqlitePreferenceStore::OpenInMemory());
    engine.System<engine::Resources>().SetRoot(ServiceAssets());
    // This reference points into the scene's object array. Its last use comes before the Add calls
    // below, because growing the array can move its elements and leave the reference dangling.
    Json& level = LevelFields();
    level["_parentOfCustomers"] = "CustomerSpawn";
    level["_parentOfCarCustomers"] = "CarSpawn";
    // The base tip for one eaten item: a meal of eight items leaves 24 on the table's pile.
    level["_tip"] = 3;
    UseCustomers("customer", "vip-customer");
    level["AllCarCustomersList"] =
        Json::array({Json{{"CustomerType", 0}, {"CustomerTemplate", "car"}, {"VisitingFrequency", 100}},
                     Json{{"CustomerType", 1}, {"CustomerTemplate", "vip-car"}, {"VisitingFrequency", 100}}});
    // Index 1 is the board object, the one Tables(), Social() and Sound() look up by name. Both
    // this index and the level's index 0 depend on the order in which the base fixture lists its
    // objects.
    scene["objects"][1]["components"].push_back(Component("TableManager"));
    scene["objects"][1]["components"].push_back(Component("RecordingAudio"));
    scene["objects"][1]["components"].push_back(Component("RecordingSocial"));
    Add(Object("CustomerSpawn", {0, 0, -2}));
    Add(Object("CarSpawn", {-14, 0, 14}));
    // The surface is 40 units square around the origin, so positions for guests and stations
    // should stay within 20 units of it in x and z.
    Add(Object("Floor", {0, 0, 0}, Json::array({Component("NavMeshSurface", {{"size", Vec({40, 0.1f, 40})}})})));
  }
  // The store is set through a static call and outlives the fixture unless it is taken out here;
  // the next test would otherwise start with this one's sales.
  ~ServiceFixture() override { pizzeria::PlayerPrefsManager::UseStore(nullptr); }

  // Gives access to the fields of the level object's first component. They are plain JSON, so a
  // change counts only if it is made before the scene is loaded.
  Json& LevelFields() { return scene["objects"][0]["components"][0]["fields"]; }

  // The templates handed out for normal and VIP requests.
  void UseCustomers(const std::string& normal, const std::string& vip) {
    // The assignment replaces the whole list. A test can therefore call this again before Open to
    // swap the templates the constructor chose, without old entries remaining beside the new ones.
    LevelFields()["AllCustomersList"] =
        Json::array({Json{{"CustomerType", 0}, {"CustomerTemplate", normal}, {"VisitingFrequency", 100}},
                     Json{{"CustomerType", 1}, {"CustomerTemplate", vip}, {"VisitingFrequency", 100}}});
  }

  // Every pad of the first shop bought: the shop's progress is 1.
  void BuyEveryPad() {
    // Changes the save data held by the fixture, which must contain a "level-1" entry.
    for (auto& [alias, pad] : save.levels.Get("level-1")->UpgradableObjects) pad.level = 1;
  }

  // A money pile with one bill; a trigger on its own object.
  void AddPile(const std::string& name, const glm::vec3& at) {
    // The effect starts inactive, and the controller gets it by path as its animation handler.
    Json effect = Object("Effect", {0, 1, 0});
    effect["active"] = false;
    // The pile must be a root object, since its controller's paths begin with the pile's own name,
    // as in "TableMoney/Stack/Bill". The trigger is two units high with its centre at 1, so it
    // stands on the floor instead of reaching half below it.
    Add(Object(
        name, at,
        Json::array(
            {Component("MoneyController", {{"_moneyObjects", Json::array({name + "/Stack/Bill"})},
                                           {"_moneyObjectTransform", name + "/Stack"},
                                           {"_animationHandler", name + "/Effect"}}),
             Component("BoxCollider", {{"isTrigger", true}, {"center", Vec({0, 1, 0})}, {"size", Vec({2, 2, 2})}})}),
        Json::array(
            {Object("Stack", {0, 0, 0}, Json::array(),
                    Json::array({Object("Bill", {0, 0, 0},
                                        Json::array({Component("MeshRenderer", {{"size", Vec({0.5f, 0.05f, 1})}})}))})),
             effect})));
  }

  // A register whose queue starts 2.5 units in front of it (towards -z), its money
  // pile "<name>Money" beside it, its desk trigger where the queue meets it, a
  // capsule body and a cashier figure; the drive-through exit is "<name>Exit".
  void AddRegister(const RegisterLayout& layout) {
    const std::string& n = layout.name;
    // The half turn about y makes the queue object's local +z point along world -z, away from the
    // desk. Queue, exit and pile are root objects, so their positions are worked out from
    // `layout.at` and not inherited from the register.
    Json queue = Object(n + "Queue", layout.at + glm::vec3(0, 0, -2.5f));
    queue["transform"]["rotation"] = Vec({0, 180, 0});
    Add(queue);
    Add(Object(n + "Exit", layout.at + glm::vec3(10, 0, -2.5f)));
    AddPile(n + "Money", layout.at + glm::vec3(4, 0, 0));
    // The animator holds one idle state and the "Sale" trigger, enough for code that fires the
    // trigger without needing real clips.
    Json cashier = Object(
        "Cashier", {0, 0, 1},
        Json::array({Component("Animator", {{"controller",
                                             {{"parameters", Json::array({{{"name", "Sale"}, {"type", "Trigger"}}})},
                                              {"states", Json::array({Json{{"name", "Idle"}}})}}}})}));
    cashier["active"] = false;
    // A register sells what it is stocked with, so the served and received kinds are the same.
    // Values with a slash are paths to the register's children; "Queue", "Money" and "Exit" are
    // joined to the name without one because they are separate root objects. The doubled braces
    // around "name" matter: a single pair would become a JSON array instead of an object.
    Json fields{{"ServedProductType", static_cast<int>(layout.kind)},
                {"ReceivedProductType", static_cast<int>(layout.kind)},
                {"_isReceivingStation", true},
                {"_maxCapacityForReceivingArea", 50},
                {"_operationSpeed", layout.operationSpeed},
                {"_receivingStackArea", n + "/Stock"},
                {"_receivingArea", n + "/DropPoint"},
                {"_customerSpawnSpeed", layout.spawnSpeed},
                {"_maxQueueLenght", layout.maxQueue},
                {"_queuePosition", n + "Queue"},
                {"_cashier", n + "/Cashier"},
                {"_moneyController", n + "Money"},
                {"_price", layout.price},
                {"_registerType", layout.type},
                {"_placeHolder", {{"name", "attended"}}},
                {"_emptyPlaceHolder", {{"name", "empty"}}},
                {"_placeholderMeshRenderer", n + "/Mark"},
                {"_diePosition", n + "Exit"},
                {"_isTakeAway", layout.takeAway},
                {"_isCashierActive", layout.cashier}};
    // The desk trigger covers z from -2 to -1 relative to the register and ends half a unit short
    // of the queue's start at -2.5. The capsule is solid and stands at z 1, on the same spot as
    // the cashier figure.
    Add(Object(
        n, layout.at,
        Json::array(
            {Component("CashRegisterController", fields),
             Component("BoxCollider", {{"isTrigger", true}, {"center", Vec({0, 1, -1.5f})}, {"size", Vec({2, 2, 1})}}),
             Component("CapsuleCollider", {{"radius", 0.4}, {"height", 1.8}, {"center", Vec({0, 0.9f, 1})}})}),
        Json::array(
            {Object("Stock", {0, 1, 0}), Object("DropPoint", {0, 0, 2}), std::move(cashier),
             Object("Mark", {0, 0.01f, -1.5f},
                    Json::array({Component("MeshRenderer", {{"shape", "Plane"}, {"size", Vec({1, 0, 1})}})}))})));
  }

  // A table with `chairs` chairs along its +x side, its pile "<name>Money" and its
  // dirty look "<name>/Dirt".
  void AddTable(const std::string& name, const glm::vec3& at, int chairs, bool active = true,
                float operationSpeed = 1.0f) {
    Json chairList = Json::array();
    Json children = Json::array(
        {Object("Top", {0, 1, 0}), Object("TrashStack", {-1.2f, 1, 0}), Object("TrashPoint", {-2.5f, 0, 0})});
    Json dirt = Object("Dirt", {0, 1.05f, 0});
    dirt["active"] = false;
    children.push_back(dirt);
    // Chairs stand one unit apart from z 1.5 downwards, so four of them sit at 1.5, 0.5, -0.5 and
    // -1.5, beside a box that reaches from -2 to 2. At x 1.6 they are 0.6 outside the box, and the
    // turn of -90 degrees makes them face it.
    for (int i = 0; i < chairs; ++i) {
      const std::string chair = "Chair" + std::to_string(i);
      Json seat = Object(chair, {1.6f, 0, 1.5f - static_cast<float>(i)});
      seat["transform"]["rotation"] = Vec({0, -90, 0});
      children.push_back(seat);
      // The controller knows its chairs through this list, not by searching its children, so a
      // chair has to be entered in both places under the same name.
      chairList.push_back({{"ChairTransform", name + "/" + chair}});
    }
    // Five units away, the pile's trigger keeps two units clear of the table's box, so somebody at
    // the table does not also stand in the pile.
    AddPile(name + "Money", at + glm::vec3(0, 0, -5));
    // A table takes in pizza and gives out trash, so both station roles are switched on with
    // different kinds. `_operationSpeed` is the time in seconds for one item: at 1.0, ten items
    // take ten seconds. `tableCollider` names the table itself, whose box begins as a trigger and
    // can turn solid later.
    Json table =
        Object(name, at,
               Json::array({Component("TableController", {{"ServedProductType", static_cast<int>(ObjectType::Trash)},
                                                          {"ReceivedProductType", static_cast<int>(ObjectType::Pizza)},
                                                          {"_isServingStation", true},
                                                          {"_isReceivingStation", true},
                                                          {"_operationSpeed", operationSpeed},
                                                          {"_servingStackArea", name + "/TrashStack"},
                                                          {"_receivingStackArea", name + "/Top"},
                                                          {"_servingArea", name + "/TrashPoint"},
                                                          {"_receivingArea", name + "/Top"},
                                                          {"_chairs", chairList},
                                                          {"_moneyController", name + "Money"},
                                                          {"_trash", name + "/Dirt"},
                                                          {"tableCollider", name}}),
                            Component("BoxCollider", {{"isTrigger", true},
                                                      {"navigationObstacle", true},
                                                      {"center", Vec({0, 0.5f, 0})},
                                                      {"size", Vec({2, 1, 4})}})}),
               children);
    // An inactive table lets a test build up waiting guests first and bring the table in
    // afterwards with SetActive(true).
    if (!active) table["active"] = false;
    Add(std::move(table));
  }

  // A trash bin: its "Trash" zone on its own object, its lid an "isOpen" animator.
  void AddBin(const std::string& name, const glm::vec3& at) {
    // The bin is its own parent station: the get/set controller, the trash controller and the
    // animator share one object, so each refers to it by the same name.
    Json bin = Object(
        name, at,
        Json::array(
            {Component("TrashController", {{"_animator", name}, {"_receivingStackArea", name + "/Inside"}}),
             Component("GetSetController", {{"_parentStation", name}}),
             Component("BoxCollider", {{"isTrigger", true}, {"center", Vec({0, 1, 0})}, {"size", Vec({2, 2, 2})}}),
             Component("Animator", {{"controller", BoolController({"isOpen"})}})}),
        Json::array({Object("Inside", {0, 0.5f, 0})}));
    bin["tag"] = "Trash";
    Add(std::move(bin));
  }

  // Loads the scene, builds its navigation meshes and runs the first frame.
  engine::Scene& Open() {
    engine::Scene& loaded = Load();
    // The build needs the loaded objects, and it comes before the first frame so that characters
    // have a mesh when they first look for a path.
    engine.System<engine::NavigationWorld>().Build(loaded);
    RunFrames(1);
    return loaded;
  }

  // These accessors look their component up by object name, so they need a loaded scene. Extra
  // registers and piles are reached by the names the Add helpers gave them, for example
  // "TableMoney".
  pizzeria::LevelManager& Level() { return Get<pizzeria::LevelManager>("Level"); }
  CashRegisterController& Register(const std::string& name = "Register") { return Get<CashRegisterController>(name); }
  pizzeria::MoneyController& Pile(const std::string& name) { return Get<pizzeria::MoneyController>(name); }
  pizzeria::TableManager& Tables() { return Get<pizzeria::TableManager>("Board"); }
  RecordingSocial& Social() { return Get<RecordingSocial>("Board"); }
  RecordingAudio& Sound() { return Get<RecordingAudio>("Board"); }

  // Puts `count` items of the kind on the station's receiving stack.
  void Stock(pizzeria::StationController& station, ObjectType kind, int count) {
    // An ASSERT here leaves only this function, not the calling test. After a refusal the
    // remaining items are not created, and the test goes on with the failure recorded.
    for (int i = 0; i < count; ++i) {
      engine::GameObject* item = Level().InstantiateNewObject(kind, station.transform());
      ASSERT_NE(item, nullptr);
      ASSERT_TRUE(station.GetTheObject(*item, false)) << "the station refused an item";
    }
  }

  // Returns null for an empty queue, for a front handle whose object no longer exists, and for an
  // object without a customer component.
  CustomerController* Head(CashRegisterController& cashDesk) {
    if (cashDesk.customerQueue().empty()) return nullptr;
    engine::GameObject* head = cashDesk.customerQueue().front().get();
    return head ? head->GetComponent<CustomerController>() : nullptr;
  }

  // Frames until the condition holds, at most `seconds` of game time; whether it held.
  bool RunUntil(const std::function<bool()>& condition, double seconds, double frame = kFrame) {
    // The condition is tested before each frame, so one that already holds costs no frame. The
    // last test after the loop catches a condition that came true in the final frame: one second
    // at 0.25 a frame from time zero gives four frames and five tests.
    const double until = Now() + seconds;
    while (Now() < until) {
      if (condition()) return true;
      engine.RunFrame(frame);
    }
    return condition();
  }

  // Reads the store opened by the constructor, so the count covers this test's sales only.
  int TotalSold() {
    return pizzeria::PlayerPrefsManager::GetData<int>(pizzeria::DataType::Int, pizzeria::DataKey::TotalPizzaSell);
  }
};

}  // namespace servicetest
