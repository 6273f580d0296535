// What a pool pays to make one more item, customer or car: instantiating a cached
// template, and copying a live object through the field table.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/scene/FieldRegistry.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Resources.h"

namespace {

// A component with a customer's share of fields: numbers, a list and references.
class BenchWalker : public engine::Component {
 public:
  float speed = 1;
  // The template below never sets this one, while it sets the other five somewhere.
  int patience = 10;
  std::string order;
  std::vector<glm::vec3> path;
  // In the template both references are written as paths that start at the root's name, such as
  // "Walker/Part3". A leader's path names an object too, though the handle is to the walker on it.
  engine::Handle<engine::GameObject> hand;
  engine::Handle<BenchWalker> leader;
  // The names here are the keys under "fields" in the template, so renaming one means changing
  // both.
  static void RegisterFields(engine::FieldTable<BenchWalker>& t) {
    t.Field("speed", &BenchWalker::speed)
        .Field("patience", &BenchWalker::patience)
        .Field("order", &BenchWalker::order)
        .Field("path", &BenchWalker::path)
        .Field("hand", &BenchWalker::hand)
        .Field("leader", &BenchWalker::leader);
  }
};

}  // namespace

// Stands at file scope, which is why the unnamed namespace is closed before it and opened again
// after; the class is still visible here. The template's "type" uses the same name.
ENGINE_REGISTER_COMPONENT(BenchWalker)

namespace {

// A root with eight parts, each with a walker that points at another part.
const char* kTemplate = R"({
  "name": "Walker",
  "components": [{"type": "BenchWalker", "fields": {"speed": 1.7, "order": "pizza", "hand": "Walker/Part3",
                  "path": [[0, 0, 0], [1, 0, 2], [3, 0, 4]]}}],
  "children": [
    {"name": "Part0", "components": [{"type": "BenchWalker", "fields": {"leader": "Walker", "hand": "Walker/Part1"}}]},
    {"name": "Part1", "components": [{"type": "BenchWalker", "fields": {"leader": "Walker", "hand": "Walker/Part2"}}]},
    {"name": "Part2", "components": [{"type": "BenchWalker", "fields": {"leader": "Walker", "hand": "Walker/Part3"}}]},
    {"name": "Part3", "components": [{"type": "BenchWalker", "fields": {"leader": "Walker", "hand": "Walker/Part4"}}]},
    {"name": "Part4", "components": [{"type": "BenchWalker", "fields": {"leader": "Walker", "hand": "Walker/Part5"}}]},
    {"name": "Part5", "components": [{"type": "BenchWalker", "fields": {"leader": "Walker", "hand": "Walker/Part6"}}]},
    {"name": "Part6", "components": [{"type": "BenchWalker", "fields": {"leader": "Walker", "hand": "Walker/Part7"}}]},
    {"name": "Part7", "components": [{"type": "BenchWalker", "fields": {"leader": "Walker", "hand": "Walker/Part0"}}]}
  ]
})";

// Holds the template on disk for as long as a bench runs. The folder is named by process id alone,
// so two of these alive at once would share it and the first to go would delete the other's file.
class BenchAssets {
 public:
  BenchAssets() : root_(std::filesystem::temp_directory_path() / ("scene-bench-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(root_ / "templates");
    // The temporary stream closes at the end of the statement, so the file is complete before an
    // engine reads it.
    std::ofstream(root_ / "templates" / "walker.json") << kTemplate;
  }
  ~BenchAssets() { std::filesystem::remove_all(root_); }
  const std::filesystem::path& root() const { return root_; }

 private:
  std::filesystem::path root_;
};

void BM_InstantiateTemplate(benchmark::State& state) {
  // Declared before the engine, so it is destroyed after it and the folder outlives its reader.
  BenchAssets assets;
  engine::Engine engine;
  engine.System<engine::Resources>().SetRoot(assets.root());
  engine::GameObject& pool = engine.CreateScene("bench").CreateGameObject("Pool");
  const engine::TemplateRef walker{"walker"};
  // No copy is made before the loop, so any work done only for the first Instantiate counts in the
  // timing.
  for (auto _ : state) {
    // One iteration makes nine objects, the root and its eight parts, with a walker on each. glm's
    // quaternion takes w first, so this is no rotation.
    engine::GameObject* copy = engine::Instantiate(engine, walker, &pool, {1, 0, 1}, glm::quat(1, 0, 0, 0));
    benchmark::DoNotOptimize(copy);
    // The copy is removed off the clock, so the pool is empty again at each start and the cost
    // does not grow with the iterations.
    state.PauseTiming();
    engine.DestroyImmediate(*copy);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_InstantiateTemplate);

void BM_InstantiateLiveCopy(benchmark::State& state) {
  BenchAssets assets;
  engine::Engine engine;
  engine.System<engine::Resources>().SetRoot(assets.root());
  engine::GameObject& pool = engine.CreateScene("bench").CreateGameObject("Pool");
  // Made before the loop, so reading the template is not timed. It stays in the pool throughout as
  // the source of each copy.
  engine::GameObject* original = engine::Instantiate(engine, engine::TemplateRef{"walker"}, &pool);
  for (auto _ : state) {
    engine::GameObject* copy = engine::Instantiate(*original, &pool);
    benchmark::DoNotOptimize(copy);
    state.PauseTiming();
    // Only the copy goes; destroying the original would leave the next iteration nothing to copy.
    engine.DestroyImmediate(*copy);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_InstantiateLiveCopy);

}  // namespace
