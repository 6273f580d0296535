// What one frame of game logic costs: the first shop fully built at rush hour, and
// ten thousand plain components updated in one frame.
//
// The shop comes from tests/assets/saves/level-1-rush.json, the save an autoplay run left at
// minute 40 (`pizzeria --headless --fast --autoplay --seconds 2400 --seed 1`), so
// every bought pad, table and station is there. It is warmed up for a game minute
// with the bot playing, then each iteration is one frame of 1/60 s: the bot, the
// customers, physics, navigation, animation, routines; nothing is drawn and the item
// check is off.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/nav/NavigationWorld.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "game/autoplay/AutoplayBot.h"
#include "game/boot/BuildPaths.h"
#include "game/characters/ItemInvariantCheck.h"
#include "game/persistence/DatabaseController.h"
#include "game/persistence/StorageBoot.h"

#ifndef PIZZERIA_BENCH_DATA
#define PIZZERIA_BENCH_DATA ""
#endif

namespace {

constexpr double kFrame = 1.0 / 60.0;

class RushHourShop {
 public:
  explicit RushHourShop(bool itemCheck) {
    folder_ = std::filesystem::temp_directory_path() / ("pizzeria-shop-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    std::filesystem::copy_file(std::filesystem::path(PIZZERIA_BENCH_DATA) / "level-1-rush.json",
                               folder_ / std::string(pizzeria::DatabaseController::fileName));
    ok_ = pizzeria::StorageBoot::Run(folder_.string());
    const std::filesystem::path assets = PIZZERIA_SOURCE_ASSETS;
    engine_.System<engine::Resources>().SetRoot(assets);
    engine_.System<engine::PhysicsWorld>().LoadSettings(assets / "config" / "physics.json");
    engine_.System<engine::NavigationWorld>().LoadSettings(assets / "config" / "navigation.json");
    engine::Scene* scene = engine_.System<engine::SceneManager>().LoadScene("level-1");
    ok_ = ok_ && scene;
    if (!ok_) return;
    engine_.System<engine::NavigationWorld>().Build(*scene);
    engine_.System<pizzeria::ItemInvariantCheck>().SetEnabled(itemCheck);
    engine_.System<pizzeria::AutoplayBot>().SetEnabled(true);
    for (int frame = 0; frame < 60 * 60; ++frame) engine_.RunFrame(kFrame);
  }
  ~RushHourShop() { std::filesystem::remove_all(folder_); }
  bool ok() const { return ok_; }
  engine::Engine& engine() { return engine_; }

 private:
  std::filesystem::path folder_;
  bool ok_ = false;
  engine::Engine engine_{1};
};

void ShopFrame(benchmark::State& state, bool itemCheck) {
  RushHourShop shop(itemCheck);
  if (!shop.ok()) {
    state.SkipWithError("the shop could not be loaded");
    return;
  }
  for (auto _ : state) shop.engine().RunFrame(kFrame);
  state.counters["components"] = shop.engine().activeComponentCount();
}

void BM_RushHourFrame(benchmark::State& state) { ShopFrame(state, false); }
BENCHMARK(BM_RushHourFrame)->Unit(benchmark::kMicrosecond)->Iterations(6000);

// The same with the item check on, as the bot's and the tests' runs have it.
void BM_RushHourFrameWithItemCheck(benchmark::State& state) { ShopFrame(state, true); }
BENCHMARK(BM_RushHourFrameWithItemCheck)->Unit(benchmark::kMicrosecond)->Iterations(6000);

// A component that does a little of what game components do each frame: it finds
// a sibling component and moves its object.
class Drifter : public engine::Component {
 public:
  void Update() override {
    if (auto* other = gameObject().GetComponent<Drifter>()) other->steps_ += 1;
    transform().SetLocalPosition(transform().localPosition() + glm::vec3(0.001f, 0, 0));
  }

 private:
  int steps_ = 0;
};

void BM_TenThousandUpdates(benchmark::State& state) {
  engine::Engine engine;
  engine::Scene& scene = engine.CreateScene("bench");
  for (int group = 0; group < 100; ++group) {
    engine::GameObject& parent = scene.CreateGameObject("Group" + std::to_string(group));
    for (int i = 0; i < 100; ++i) scene.CreateGameObject("Item", &parent).AddComponent<Drifter>();
  }
  engine.RunFrame(kFrame);
  for (auto _ : state) engine.RunFrame(kFrame);
  state.counters["components"] = engine.activeComponentCount();
}
BENCHMARK(BM_TenThousandUpdates)->Unit(benchmark::kMicrosecond);

}  // namespace
