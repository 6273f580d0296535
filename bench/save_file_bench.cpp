// The cost of the save file's whole-file access: a key read copies the kept state
// (the file is parsed again only when something else changed it), a key write
// rewrites the file atomically (temporary file, fsync, backup link, rename, folder
// fsync), on the frame or, with background writes, on the writer thread.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "game/persistence/DatabaseController.h"
#include "game/persistence/SaveFileCodec.h"

namespace {

using pizzeria::DatabaseController;
using pizzeria::GameData;

// A data folder holding a save file of the real size: the four shops with
// progress in every pad and feature.
class SaveFolder {
 public:
  SaveFolder() {
    path_ = std::filesystem::temp_directory_path() / ("pizzeria-save-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(path_);
    DatabaseController::SetDataFolder(path_);
    DatabaseController::DatabaseFileController(pizzeria::Environments::LOCAL);
    GameData data = DatabaseController::ReadGameData().value();
    data.playerMoney = 1'234'567;
    int n = 0;
    for (auto& [key, shop] : data.levels) {
      shop.levelProgress = 7;
      for (auto& [alias, pad] : shop.UpgradableObjects) pad = {++n % 5, n * 37};
      for (auto& [name, feature] : shop.playerFeatures) feature.level = 3;
      for (auto& [name, feature] : shop.staffFeatures) feature.level = 4;
    }
    DatabaseController::WriteGameData(data);
  }
  ~SaveFolder() { std::filesystem::remove_all(path_); }
  std::size_t fileSize() const { return std::filesystem::file_size(DatabaseController::filePath()); }

 private:
  std::filesystem::path path_;
};

void BM_FullRead(benchmark::State& state) {
  SaveFolder folder;
  for (auto _ : state) {
    benchmark::DoNotOptimize(DatabaseController::GetDataFromLocal<GameData>(std::nullopt));
  }
  state.counters["file_bytes"] = static_cast<double>(folder.fileSize());
}
BENCHMARK(BM_FullRead)->Unit(benchmark::kMicrosecond);

// One key written: the coin change's save (read and parse, then the atomic rewrite).
void BM_FullWrite(benchmark::State& state) {
  SaveFolder folder;
  int coins = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(DatabaseController::SetDataInLocal("playerMoney", ++coins));
  }
  state.counters["file_bytes"] = static_cast<double>(folder.fileSize());
}
BENCHMARK(BM_FullWrite)->Unit(benchmark::kMicrosecond);

// Runs `handOver(coins)` once an iteration with the writer thread on, in a folder of
// its own, and counts the states handed over.
template <class HandOver>
void WithWriter(benchmark::State& state, int statesPerIteration, HandOver handOver) {
  SaveFolder folder;
  DatabaseController::SetBackgroundWrites(true);
  int coins = 0;
  for (auto _ : state) handOver(coins);
  DatabaseController::SetBackgroundWrites(false);
  state.SetItemsProcessed(state.iterations() * statesPerIteration);
}

// The frame's share of a coin change's save with the writer thread: the state is
// changed in memory and handed over; the writing happens beside the frame.
void BM_HandOver(benchmark::State& state) {
  WithWriter(state, 1,
             [](int& coins) { benchmark::DoNotOptimize(DatabaseController::SetDataInLocal("playerMoney", ++coins)); });
}
BENCHMARK(BM_HandOver)->Unit(benchmark::kMicrosecond);

// The writer's throughput: states handed over and each written before the next
// (what the disk allows), and a burst of hand-overs folded into few writes.
void BM_WriterEachWritten(benchmark::State& state) {
  WithWriter(state, 1, [](int& coins) {
    DatabaseController::SetDataInLocal("playerMoney", ++coins);
    DatabaseController::WaitForWrites();
  });
}
BENCHMARK(BM_WriterEachWritten)->Unit(benchmark::kMillisecond);

void BM_WriterBurstOfHundred(benchmark::State& state) {
  WithWriter(state, 100, [](int& coins) {
    for (int i = 0; i < 100; ++i) DatabaseController::SetDataInLocal("playerMoney", ++coins);
    DatabaseController::WaitForWrites();
  });
}
BENCHMARK(BM_WriterBurstOfHundred)->Unit(benchmark::kMillisecond);

// The text conversion alone, without the disk.
void BM_SerializeOnly(benchmark::State& state) {
  SaveFolder folder;
  const GameData data = DatabaseController::ReadGameData().value();
  for (auto _ : state) benchmark::DoNotOptimize(pizzeria::SaveFileCodec::ToText(data));
}
BENCHMARK(BM_SerializeOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
