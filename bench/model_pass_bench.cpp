// Frames per second of the model pass on the software rasteriser (llvmpipe, SDL's
// offscreen driver) at the phone's 540 x 1170: a shop floor of ground layers under
// 160 glTF models of the shipped assets (stations, tables, chairs, money, walls),
// 30 of them characters with skins, seen through the game's steep camera.
//
//   build/release/bench/model_pass_bench --benchmark_counters_tabular=true
//
// "fps" is frames drawn and finished per second of wall time; "modelCalls" are the
// model pass's instanced draw calls for "modelInstances" primitives.
#include <benchmark/benchmark.h>

#include "OffscreenShop.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/gl/GlRenderer.h"

namespace {

using namespace engine;

constexpr int kProps = 130;
constexpr int kCharacters = 30;

struct ModelShop : OffscreenShop {
  ModelShop() {
    Scene* opened = Open();
    if (!opened) return;
    Scene& scene = *opened;

    // The shop's layers: a wide ground, the floor on it, tiles on the floor.
    Ground(scene, {0, -0.4f, 3}, {60, 0.2f, 70}, {0.6f, 0.84f, 0.5f, 1});
    Ground(scene, {0, -0.1f, 3}, {14, 0.2f, 24}, {0.91f, 0.85f, 0.71f, 1});
    Ground(scene, {0, 0.005f, 3}, {13.6f, 0.01f, 23.6f}, {0.95f, 0.9f, 0.79f, 1});
    const char* props[] = {"table", "chair", "counter", "oven", "money", "wall", "plant", "bin", "cash-desk", "lamp"};
    for (int i = 0; i < kProps; ++i) {
      GameObject& object = scene.CreateGameObject("Prop");
      object.transform().SetPosition(
          {-5.5f + static_cast<float>(i % 13) * 0.9f, 0, -6.0f + static_cast<float>(i / 13) * 1.6f});
      object.AddComponent<MeshRenderer>().SetModel(props[i % 10]);
    }
    const char* people[] = {"customer-green", "customer-red", "customer-yellow", "waiter", "owner"};
    for (int i = 0; i < kCharacters; ++i) {
      GameObject& object = scene.CreateGameObject("Person");
      object.transform().SetPosition(
          {-5.0f + static_cast<float>(i % 10) * 1.1f, 0, -5.2f + static_cast<float>(i / 10) * 5.0f});
      object.AddComponent<SkinnedMeshRenderer>().SetModel(people[i % 5]);
    }
    Frame();
  }

  void Ground(Scene& scene, glm::vec3 position, glm::vec3 size, Color colour) {
    AddShape(scene, "Ground", PrimitiveShape::Box, position, size, colour);
  }
};

void BM_ModelShopFrame(benchmark::State& state) {
  static ModelShop shop;
  if (!shop.front) return state.SkipWithError(shop.error.c_str());
  for (auto _ : state) shop.Frame();
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  const FrameStats& stats = shop.front->renderer().stats();
  state.counters["modelInstances"] = stats.modelInstances;
  state.counters["modelCalls"] = stats.modelDrawCalls;
  state.counters["meshCalls"] = stats.meshDrawCalls;
}
BENCHMARK(BM_ModelShopFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
