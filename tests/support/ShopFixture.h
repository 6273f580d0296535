#pragma once

// A small shop for the tests of carriers, stations and the task board: a level
// manager with item templates and pools, a task board, and helpers that add
// stations, zones and carriers to the scene before it loads. Frames run with a
// fixed frame time; after every test the item rule (each item in exactly one stack
// or the pool) is checked.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "game/characters/ItemInvariantCheck.h"
#include "game/persistence/DatabaseController.h"

namespace shoptest {

using Json = nlohmann::ordered_json;

// One physics step per frame: exchanges can be counted frame by frame.
inline constexpr double kStepFrame = 0.02;
inline constexpr double kFrame = 1.0 / 60.0;

inline std::filesystem::path Assets() { return std::filesystem::path(PIZZERIA_TEST_ASSETS) / "stations"; }

inline Json Vec(const glm::vec3& v) { return Json::array({v.x, v.y, v.z}); }

inline Json Component(const std::string& type, Json fields = Json::object()) {
  return Json{{"type", type}, {"fields", std::move(fields)}};
}

inline Json Object(const std::string& name, const glm::vec3& position = {0, 0, 0}, Json components = Json::array(),
                   Json children = Json::array()) {
  Json object{{"name", name}, {"transform", {{"position", Vec(position)}}}};
  if (!components.empty()) object["components"] = std::move(components);
  if (!children.empty()) object["children"] = std::move(children);
  return object;
}

// An animation controller with the named bool parameters and one still state.
inline Json BoolController(const std::vector<std::string>& names) {
  Json parameters = Json::array();
  for (const auto& name : names) parameters.push_back({{"name", name}, {"type", "Bool"}});
  return Json{{"parameters", parameters}, {"states", Json::array({Json{{"name", "Idle"}}})}};
}

// A trigger zone of a station: a 2 × 2 × 2 box standing on the floor.
inline Json Zone(const std::string& name, const std::string& tag, const std::string& stationPath,
                 const glm::vec3& position) {
  Json zone =
      Object(name, position,
             Json::array(
                 {Component("BoxCollider", {{"isTrigger", true}, {"center", Vec({0, 1, 0})}, {"size", Vec({2, 2, 2})}}),
                  Component("GetSetController", {{"_parentStation", stationPath}})}));
  zone["tag"] = tag;
  return zone;
}

// A station object with its stack areas, staff points and full-stack sign as
// children ("Stack", "Received", "ServePoint", "DropPoint", "Full").
inline Json Station(const std::string& name, const std::string& type, const glm::vec3& position, Json fields) {
  Json defaults{{"_servingStackArea", name + "/Stack"},
                {"_receivingStackArea", name + "/Received"},
                {"_servingArea", name + "/ServePoint"},
                {"_receivingArea", name + "/DropPoint"},
                {"_maxWarning", name + "/Full"}};
  for (auto it = fields.begin(); it != fields.end(); ++it) defaults[it.key()] = it.value();
  return Object(
      name, position, Json::array({Component(type, defaults)}),
      Json::array({Object("Stack", {0, 1, 0}), Object("Received", {0, 1, -1}), Object("ServePoint", {0, 0, 1}),
                   Object("DropPoint", {0, 0, -1}), Object("Full", {0, 3, 0})}));
}

// A carrier standing at `position`: a solid body moved by its transform, a
// carrying area ("Hands") and an animator with the carrying flag.
inline Json Carrier(const std::string& name, const glm::vec3& position, int capacity,
                    const std::string& tag = "Untagged", const std::string& type = "StandingCarrier") {
  Json carrier =
      Object(name, position,
             Json::array({Component(type, {{"_maxCapacity", capacity}, {"_carryingArea", name + "/Hands"}}),
                          Component("BoxCollider", {{"center", Vec({0, 0.9f, 0})}, {"size", Vec({0.6f, 1.8f, 0.6f})}}),
                          Component("Rigidbody", {{"bodyType", 1}}),
                          Component("Animator", {{"controller", BoolController({"isCarryingAnything"})}})}),
             Json::array({Object("Hands", {0, 1.2f, 0.4f})}));
  carrier["tag"] = tag;
  return carrier;
}

class ShopFixture : public ::testing::Test {
 protected:
  ShopFixture() {
    previousSink_ = engine::Log::SetSink([this](engine::LogLevel level, std::string_view text) {
      if (level == engine::LogLevel::Error) errors.emplace_back(text);
    });
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string folder =
        "shop-test-" + std::string(test->test_suite_name()) + "-" + test->name() + "-" + std::to_string(::getpid());
    for (char& c : folder) {
      if (c == '/') c = '_';  // parameterised tests have slashes in their names
    }
    data_ = std::filesystem::temp_directory_path() / folder;
    std::filesystem::remove_all(data_);
    std::filesystem::create_directories(data_);
    pizzeria::DatabaseController::SetDataFolder(data_);
    save = pizzeria::DatabaseController::NewGameData();
    engine.System<engine::Resources>().SetRoot(Assets());
    engine.System<pizzeria::ItemInvariantCheck>().SetEnabled(true);

    scene["objects"] = Json::array(
        {Object("Level", {0, 0, 0},
                Json::array({Component("LevelManager",
                                       {{"_parentOfObjects", "Items"},
                                        {"_parentOfPassiveObjects", "Pool"},
                                        {"AllProductsList", Json::array({
                                                                {{"ObjectType", 0}, {"ObjectTemplate", "pizza"}},
                                                                {{"ObjectType", 1}, {"ObjectTemplate", "box"}},
                                                                {{"ObjectType", 2}, {"ObjectTemplate", "trash"}},
                                                                {{"ObjectType", 4}, {"ObjectTemplate", "cone"}},
                                                            })}})})),
         Object("Board", {0, 0, 0}, Json::array({Component("TaskManager", {{"_trashPosition", "TrashPoint"}})})),
         Object("TrashPoint", {20, 0, 20}), Object("Items", {0, 0, 0}), Object("Pool", {0, -50, 0})});
  }

  ~ShopFixture() override {
    const auto& check = engine.System<pizzeria::ItemInvariantCheck>();
    for (const auto& breach : check.violations()) ADD_FAILURE() << "item rule: " << breach;
    engine::Log::SetSink(std::move(previousSink_));
    pizzeria::DatabaseController::SetDataFolder({});
    std::filesystem::remove_all(data_);
  }

  void Add(Json object) { scene["objects"].push_back(std::move(object)); }

  // Writes the save file and builds the scene; the test fails when it does not load.
  engine::Scene& Load() {
    EXPECT_TRUE(pizzeria::DatabaseController::WriteGameData(save));
    std::vector<engine::SceneError> sceneErrors;
    engine::Scene* loaded = engine.System<engine::SceneManager>().LoadSceneFromJson(
        "shop", scene, "shop test scene", engine::LoadSceneMode::Additive, &sceneErrors);
    for (const auto& e : sceneErrors) ADD_FAILURE() << "scene error: " << e.pointer << ": " << e.message;
    if (!loaded) throw std::runtime_error("the test scene did not load");
    engine.SetActiveScene(*loaded);
    scene_ = loaded;
    return *loaded;
  }

  engine::GameObject& Find(const std::string& path) const {
    engine::GameObject* object = scene_ ? scene_->Find(path) : nullptr;
    if (!object) throw std::runtime_error("no object " + path);
    return *object;
  }
  template <class T>
  T& Get(const std::string& path) const {
    T* component = Find(path).GetComponent<T>();
    if (!component) throw std::runtime_error("no such component on " + path);
    return *component;
  }

  void RunFrames(int count, double frame = kFrame) {
    for (int i = 0; i < count; ++i) engine.RunFrame(frame);
  }
  // Frames of `frame` seconds until the game clock has passed `seconds` more.
  void RunSeconds(double seconds, double frame = kFrame) {
    const double until = engine.time().time() + seconds - 1e-9;
    while (engine.time().time() < until) engine.RunFrame(frame);
  }
  double Now() const { return engine.time().time(); }

  // Moves an object (a carrier in and out of zones) in world space.
  void Teleport(const std::string& path, const glm::vec3& position) { Find(path).transform().SetPosition(position); }

  engine::Engine engine{7};
  Json scene;
  pizzeria::GameData save;
  std::vector<std::string> errors;

 private:
  engine::Log::Sink previousSink_;
  std::filesystem::path data_;
  engine::Scene* scene_ = nullptr;
};

}  // namespace shoptest
