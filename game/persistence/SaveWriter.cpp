/*
 * Hands save states from the caller to one writer thread through two slots under mutex_: waiting_
 * holds the newest state, retry_ one whose write failed. Submit fills waiting_ and wakes Run,
 * which takes the state out, writes it and signals idle_ for Wait. If B and C arrive while A is
 * being written, C replaces B: two writes, one hand-over coalesced.
 */
#include "game/persistence/SaveWriter.h"

namespace pizzeria {

SaveWriter::SaveWriter(WriteFunction write, std::chrono::milliseconds retryInterval)
    : write_(std::move(write)), retryInterval_(retryInterval), thread_([this] { Run(); }) {}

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
    retry_.reset();  // the newer state is the one to write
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

bool SaveWriter::retryPending() const {
  std::lock_guard lock(mutex_);
  return retry_.has_value();
}

void SaveWriter::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    const auto ready = [this] { return waiting_ || stopping_; };
    // A new state or a stop ends this wait early; when the time runs out, the failed state moves
    // to waiting_ and is written like any other.
    if (retry_) {
      wake_.wait_for(lock, retryInterval_, ready);
    } else {
      wake_.wait(lock, ready);
    }
    if (!waiting_ && retry_) {
      waiting_ = std::move(retry_);
      retry_.reset();
    }
    if (!waiting_) {
      if (stopping_) return;  // nothing left to write
      continue;
    }
    Job job = std::move(*waiting_);
    waiting_.reset();
    writing_ = true;
    // The write runs unlocked so that Submit does not wait for the disk; writing_ keeps Wait from
    // returning meanwhile.
    lock.unlock();
    const bool written = write_(job);
    lock.lock();
    writing_ = false;
    ++writesDone_;
    // When stopping, the failed state had its last try.
    if (!written && !waiting_ && !stopping_) retry_ = std::move(job);
    if (!waiting_) idle_.notify_all();
  }
}

}  // namespace pizzeria
