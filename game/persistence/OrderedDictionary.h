#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include <nlohmann/ordered_map.hpp>

namespace pizzeria {

// A string-keyed dictionary that keeps its keys in insertion order, as the save
// file lists them: the JSON library's ordered map (a vector searched in order,
// the fastest lookup for the few dozen entries a save dictionary holds), with
// lookups by any string and the save code's three verbs.
template <class V>
class OrderedDictionary : public nlohmann::ordered_map<std::string, V> {
  using Base = nlohmann::ordered_map<std::string, V>;

 public:
  using iterator = typename Base::iterator;
  using const_iterator = typename Base::const_iterator;

  OrderedDictionary() = default;
  OrderedDictionary(const OrderedDictionary&) = default;
  OrderedDictionary(OrderedDictionary&&) noexcept = default;
  // The library's map cannot be assigned over (its keys are const): copy, then swap.
  OrderedDictionary& operator=(OrderedDictionary other) noexcept {
    Base::swap(other);
    return *this;
  }
  ~OrderedDictionary() = default;
  // A key given twice keeps its last value, in its first place.
  OrderedDictionary(std::initializer_list<std::pair<std::string, V>> entries) {
    for (const auto& entry : entries) Set(entry.first, entry.second);
  }

  iterator find(std::string_view key) { return Base::find(std::string(key)); }
  const_iterator find(std::string_view key) const { return Base::find(std::string(key)); }
  bool contains(std::string_view key) const { return Base::count(std::string(key)) != 0; }

  // The value under key; nullptr when the key is absent.
  V* Get(std::string_view key) {
    auto it = find(key);
    return it == this->end() ? nullptr : &it->second;
  }
  const V* Get(std::string_view key) const {
    auto it = find(key);
    return it == this->end() ? nullptr : &it->second;
  }

  // Replaces the value under key, or appends the key at the end.
  V& Set(std::string_view key, V value) {
    auto [it, added] = Base::emplace(std::string(key), std::move(value));
    if (!added) it->second = std::move(value);
    return it->second;
  }

  // The value under key, appended with its default when absent.
  V& operator[](std::string_view key) { return Base::operator[](std::string(key)); }

  bool Remove(std::string_view key) { return Base::erase(std::string(key)) != 0; }
};

}  // namespace pizzeria
