#pragma once

#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pizzeria {

// A string-keyed dictionary that keeps its keys in insertion order, as the save
// file lists them. The save file's dictionaries hold a few dozen entries at most,
// so a linear search is the fastest lookup there is.
template <class V>
class OrderedDictionary {
 public:
  using Entry = std::pair<std::string, V>;
  using iterator = typename std::vector<Entry>::iterator;
  using const_iterator = typename std::vector<Entry>::const_iterator;

  OrderedDictionary() = default;
  OrderedDictionary(std::initializer_list<Entry> entries) {
    for (const auto& entry : entries) Set(entry.first, entry.second);
  }

  iterator begin() { return entries_.begin(); }
  iterator end() { return entries_.end(); }
  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }
  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }

  iterator find(std::string_view key) {
    return std::find_if(entries_.begin(), entries_.end(), [key](const Entry& e) { return e.first == key; });
  }
  const_iterator find(std::string_view key) const {
    return std::find_if(entries_.begin(), entries_.end(), [key](const Entry& e) { return e.first == key; });
  }
  bool contains(std::string_view key) const { return find(key) != end(); }

  // The value under key; nullptr when the key is absent.
  V* Get(std::string_view key) {
    auto it = find(key);
    return it == end() ? nullptr : &it->second;
  }
  const V* Get(std::string_view key) const {
    auto it = find(key);
    return it == end() ? nullptr : &it->second;
  }

  // Replaces the value under key, or appends the key at the end.
  V& Set(std::string_view key, V value) {
    if (V* existing = Get(key)) return *existing = std::move(value);
    return entries_.emplace_back(std::string(key), std::move(value)).second;
  }

  // The value under key, appended with its default when absent.
  V& operator[](std::string_view key) {
    if (V* existing = Get(key)) return *existing;
    return entries_.emplace_back(std::string(key), V{}).second;
  }

  bool Remove(std::string_view key) {
    auto it = find(key);
    if (it == end()) return false;
    entries_.erase(it);
    return true;
  }

  friend bool operator==(const OrderedDictionary&, const OrderedDictionary&) = default;

 private:
  std::vector<Entry> entries_;
};

}  // namespace pizzeria
