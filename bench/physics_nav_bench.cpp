// The cost of physics and navigation in a busy 40 x 40 shop: 60 walking agents,
// 200 trigger zones each holding something (200 overlapping pairs, plus the
// agents crossing zones), 24 tables as obstacles. The ray benches also take a
// quiet shop of 10 zones and 20 agents, about the size of the game's first shop.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavigationWorld.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastFilter.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/boot/BuildPaths.h"

namespace {

using namespace engine;

constexpr double kFrame = 1.0 / 60;

// Counts what a zone of the game does every step: looks at the other's tag.
class ZoneCounter : public Component {
 public:
  long stays = 0;
  void OnTriggerStay(Collider& other) override { stays += other.gameObject().CompareTag("PlayerTag") ? 2 : 1; }
};

// Walks to random places of the shop, one after another.
class Wanderer : public Component {
 public:
  NavMeshAgent* agent = nullptr;
  void Update() override {
    if (!agent->pathPending() && agent->remainingDistance() < 0.1f) {
      agent->SetDestination({random().Range(-18.0f, 18.0f), 0, random().Range(-18.0f, 18.0f)});
    }
  }
};

struct Shop {
  Engine engine{42};
  Scene& scene = engine.CreateScene("shop");
  std::vector<BoxCollider*> tables;
  std::vector<Wanderer*> wanderers;

  explicit Shop(int zones = 200, int walkers = 60) {
    GameObject& floor = scene.CreateGameObject("Floor");
    floor.AddComponent<NavMeshSurface>().size = {40, 0.1f, 40};
    for (int row = 0; row < 4; ++row) {
      for (int column = 0; column < 6; ++column) {
        GameObject& table = scene.CreateGameObject("Table");
        table.transform().SetPosition({-15.0f + column * 6, 0, -12.0f + row * 8});
        auto& box = table.AddComponent<BoxCollider>();
        box.size = {2, 1, 1.5f};
        box.center = {0, 0.5f, 0};
        box.navigationObstacle = true;
        tables.push_back(&box);
      }
    }
    for (int i = 0; i < zones; ++i) {
      const glm::vec3 at{-19.0f + (i % 20) * 2, 0, -19.0f + (i / 20) * 4};
      GameObject& zone = scene.CreateGameObject("Zone");
      zone.SetTag("Server");
      zone.transform().SetPosition(at);
      auto& box = zone.AddComponent<BoxCollider>();
      box.isTrigger = true;
      box.size = {1.2f, 2, 1.2f};
      box.center = {0, 1, 0};
      zone.AddComponent<ZoneCounter>();
      GameObject& item = scene.CreateGameObject("Item");
      item.transform().SetPosition(at + glm::vec3(0, 0.5f, 0));
      item.AddComponent<Rigidbody>().bodyType = RigidbodyType::Kinematic;
      item.AddComponent<SphereCollider>().radius = 0.2f;
    }
    NavigationWorld& navigation = engine.System<NavigationWorld>();
    navigation.LoadSettings(std::string(PIZZERIA_SOURCE_ASSETS) + "/config/navigation.json");
    navigation.Build(scene);
    for (int i = 0; i < walkers; ++i) {
      GameObject& walker = scene.CreateGameObject("Customer");
      walker.SetTag(i == 0 ? "PlayerTag" : "Untagged");
      walker.transform().SetPosition({-18.0f + (i % 10) * 4, 0, -17.0f + (i / 10) * 6});
      walker.AddComponent<Rigidbody>().bodyType = RigidbodyType::Kinematic;
      auto& body = walker.AddComponent<CapsuleCollider>();
      body.radius = 0.3f;
      body.center = {0, 1, 0};
      auto& agent = walker.AddComponent<NavMeshAgent>();
      agent.radius = 0.3f;
      wanderers.push_back(&walker.AddComponent<Wanderer>());
      wanderers.back()->agent = &agent;
    }
    // Let everybody get going.
    for (int i = 0; i < 120; ++i) engine.RunFrame(kFrame);
  }
};

// One physics step: transforms into Box2D, the step, the trigger callbacks.
void BM_PhysicsFixedStep(benchmark::State& state) {
  Shop shop;
  PhysicsWorld& physics = shop.engine.System<PhysicsWorld>();
  for (auto _ : state) {
    shop.engine.time().BeginFixedStep();
    physics.FixedStep(shop.engine);
    shop.engine.time().EndFixedStep();
  }
  state.counters["pairs"] = physics.triggerPairCount();
  state.counters["colliders"] = physics.colliderCount();
}
BENCHMARK(BM_PhysicsFixedStep)->Unit(benchmark::kMicrosecond);

// Every agent's ray straight up from a metre above its feet, as the game's
// people look for a door overhead: all hits, nearest first.
void BM_RaycastOverhead(benchmark::State& state) {
  Shop shop(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  PhysicsWorld& physics = shop.engine.System<PhysicsWorld>();
  long hits = 0;
  for (auto _ : state) {
    for (Wanderer* wanderer : shop.wanderers) {
      const glm::vec3 origin = wanderer->transform().position() + glm::vec3(0, 1, 0);
      hits += static_cast<long>(physics.RaycastAll(origin, {0, 1, 0}, 3).size());
    }
  }
  state.counters["rays"] = benchmark::Counter(static_cast<double>(shop.wanderers.size()));
  state.counters["hitsPerRay"] =
      static_cast<double>(hits) / static_cast<double>(state.iterations() * static_cast<long>(shop.wanderers.size()));
  state.counters["colliders"] = physics.colliderCount();
}
BENCHMARK(BM_RaycastOverhead)->Args({10, 20})->Args({200, 60})->Unit(benchmark::kMicrosecond);

// Every agent's three rays ahead (forward, forward-left, forward-right) over
// solid colliders only, as the game's cars look for the car in front.
void BM_RaycastAhead(benchmark::State& state) {
  Shop shop(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  PhysicsWorld& physics = shop.engine.System<PhysicsWorld>();
  RaycastFilter solidOnly;
  solidOnly.hitTriggers = false;
  long hits = 0;
  for (auto _ : state) {
    for (Wanderer* wanderer : shop.wanderers) {
      const Transform& transform = wanderer->transform();
      const glm::vec3 origin = transform.position() + glm::vec3(0, 0.5f, 0);
      const glm::vec3 ahead = transform.forward();
      const glm::vec3 side = transform.right();
      for (const glm::vec3& direction : {ahead, ahead - side, ahead + side}) {
        RaycastHit hit;
        hits += physics.Raycast(origin, direction, hit, 4, solidOnly) ? 1 : 0;
      }
    }
  }
  state.counters["rays"] = benchmark::Counter(static_cast<double>(3 * shop.wanderers.size()));
  state.counters["hitRate"] = static_cast<double>(hits) /
                              static_cast<double>(state.iterations() * 3 * static_cast<long>(shop.wanderers.size()));
  state.counters["colliders"] = physics.colliderCount();
}
BENCHMARK(BM_RaycastAhead)->Args({10, 20})->Args({200, 60})->Unit(benchmark::kMicrosecond);

// The agents' move of one frame (each walking on to a new place when it arrives).
void BM_NavigationAgentsMove(benchmark::State& state) {
  Shop shop;
  NavigationWorld& navigation = shop.engine.System<NavigationWorld>();
  for (auto _ : state) {
    for (Wanderer* wanderer : shop.wanderers) wanderer->Update();
    navigation.AfterUpdate(shop.engine);
  }
}
BENCHMARK(BM_NavigationAgentsMove)->Unit(benchmark::kMicrosecond);

// A whole frame of 1/60 s: on average 0.83 physics steps, the components'
// updates and the agents' move.
void BM_Frame(benchmark::State& state) {
  Shop shop;
  for (auto _ : state) shop.engine.RunFrame(kFrame);
  state.counters["pairs"] = shop.engine.System<PhysicsWorld>().triggerPairCount();
}
BENCHMARK(BM_Frame)->Unit(benchmark::kMicrosecond);

// A table turning solid (or going back to a trigger): the tiles around it are rebuilt.
void BM_NavMeshPatchForOneTable(benchmark::State& state) {
  Shop shop;
  NavigationWorld& navigation = shop.engine.System<NavigationWorld>();
  BoxCollider& table = *shop.tables[8];
  for (auto _ : state) {
    table.isTrigger = !table.isTrigger;
    navigation.UpdateNavMesh();
  }
  state.counters["tiles"] = navigation.lastRebuiltTileCount();
}
BENCHMARK(BM_NavMeshPatchForOneTable)->Unit(benchmark::kMicrosecond);

// Building the whole shop's mesh for all agent types, as at scene load.
void BM_NavMeshFullBuild(benchmark::State& state) {
  Shop shop;
  NavigationWorld& navigation = shop.engine.System<NavigationWorld>();
  for (auto _ : state) navigation.Build(shop.scene);
  state.counters["agentTypes"] = navigation.GetSettingsCount();
}
BENCHMARK(BM_NavMeshFullBuild)->Unit(benchmark::kMicrosecond);

}  // namespace
