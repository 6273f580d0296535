#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace engine {

// The latest entries of a record kept for the whole run (what a headless run played,
// vibrations asked for): at least `kept` of them and at most twice that, so that a
// day-long run stays within a bound. The oldest half goes at once, so that each entry
// costs the same on average.
template <class T>
class RecentRecord {
 public:
  explicit RecentRecord(std::size_t kept) : kept_(kept) {}

  void Add(T entry) {
    if (entries_.size() >= 2 * kept_) entries_.erase(entries_.begin(), entries_.begin() + kept_);
    entries_.push_back(std::move(entry));
  }
  const std::vector<T>& entries() const { return entries_; }
  void Clear() { entries_.clear(); }

 private:
  std::size_t kept_;
  std::vector<T> entries_;
};

}  // namespace engine
