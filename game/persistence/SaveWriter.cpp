#include "game/persistence/SaveWriter.h"

namespace pizzeria {

SaveWriter::SaveWriter(WriteFunction write) : write_(std::move(write)), thread_([this] { Run(); }) {}

SaveWriter::~SaveWriter() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

void SaveWriter::Submit(Job job) {
  {
    std::lock_guard lock(mutex_);
    if (waiting_) {
      // The file being replaced stays the backup if any folded write asked for it.
      job.keepCurrentAsBackup = job.keepCurrentAsBackup || waiting_->keepCurrentAsBackup;
      ++coalesced_;
    }
    waiting_ = std::move(job);
  }
  wake_.notify_one();
}

void SaveWriter::Wait() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return !waiting_ && !writing_; });
}

bool SaveWriter::busy() const {
  std::lock_guard lock(mutex_);
  return waiting_ || writing_;
}

int SaveWriter::writesDone() const {
  std::lock_guard lock(mutex_);
  return writesDone_;
}

int SaveWriter::handOversCoalesced() const {
  std::lock_guard lock(mutex_);
  return coalesced_;
}

void SaveWriter::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return waiting_ || stopping_; });
    if (!waiting_) return;  // stopping with nothing left to write
    Job job = std::move(*waiting_);
    waiting_.reset();
    writing_ = true;
    lock.unlock();
    write_(job);
    lock.lock();
    writing_ = false;
    ++writesDone_;
    if (!waiting_) idle_.notify_all();
  }
}

}  // namespace pizzeria
