#pragma once

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

#include "game/persistence/GameData.h"

namespace pizzeria {

// Writes the save file on a thread of its own, so that no frame waits for the disk.
// A state handed over while a write is under way replaces any state still waiting
// (only the latest is ever written); Wait returns once everything handed over is
// written. The write itself is the caller's (the atomic file write); it runs on the
// writer's thread, one at a time. A write that fails (a full disk, a read-only or
// vanished folder) is tried again every retry interval until it succeeds or a newer
// state replaces it; Wait does not wait for those retries.
class SaveWriter {
 public:
  struct Job {
    std::filesystem::path path;
    GameData data;
    bool keepCurrentAsBackup = false;
  };
  // True when the state reached the disk.
  using WriteFunction = std::function<bool(const Job&)>;
  static constexpr std::chrono::milliseconds defaultRetryInterval{3000};

  explicit SaveWriter(WriteFunction write, std::chrono::milliseconds retryInterval = defaultRetryInterval);
  SaveWriter(const SaveWriter&) = delete;
  SaveWriter& operator=(const SaveWriter&) = delete;
  // Writes what is still waiting (a failed state is tried once more), then stops the thread.
  ~SaveWriter();

  void Submit(Job job);
  void Wait();
  // A state is waiting or being written.
  bool busy() const;
  // How many writes ran, and how many hand-overs were folded into a later one.
  int writesDone() const;
  int handOversCoalesced() const;
  // A failed state waits for its next try.
  bool retryPending() const;

 private:
  void Run();

  WriteFunction write_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::chrono::milliseconds retryInterval_;
  std::optional<Job> waiting_;
  std::optional<Job> retry_;
  bool writing_ = false;
  bool stopping_ = false;
  int writesDone_ = 0;
  int coalesced_ = 0;
  std::thread thread_;  // last: it starts once everything above is built
};

}  // namespace pizzeria
