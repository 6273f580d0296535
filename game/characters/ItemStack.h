#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/scene/FieldRegistry.h"
#include "game/vocabulary/StackObject.h"

namespace engine {
class Component;
}

namespace pizzeria {

// A pile of items, bottom first: a carrier's carried stack, a station's serving or
// receiving stack. Every change goes through it, and it tells the item check which
// item came or went, so that the check at the end of the frame looks only at the
// items that moved instead of walking every item.
class ItemStack {
 public:
  // `owner`: the carrier or station whose stack this is.
  explicit ItemStack(const engine::Component* owner);
  ~ItemStack();
  ItemStack(const ItemStack&) = delete;
  ItemStack& operator=(const ItemStack&) = delete;

  const engine::Component* owner() const { return owner_; }
  const std::vector<StackObject>& entries() const { return entries_; }

  bool empty() const { return entries_.empty(); }
  std::size_t size() const { return entries_.size(); }
  const StackObject& front() const { return entries_.front(); }
  const StackObject& back() const { return entries_.back(); }
  const StackObject& operator[](std::size_t index) const { return entries_[index]; }
  std::vector<StackObject>::const_iterator begin() const { return entries_.begin(); }
  std::vector<StackObject>::const_iterator end() const { return entries_.end(); }

  void push_back(StackObject entry);
  void pop_back();
  void clear();
  // Removes the entries the predicate picks; returns how many.
  template <class Predicate>
  std::size_t EraseIf(Predicate pick) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
      if (pick(static_cast<const StackObject&>(entries_[i]))) {
        Left(entries_[i]);
      } else {
        if (kept != i) entries_[kept] = std::move(entries_[i]);
        ++kept;
      }
    }
    const std::size_t erased = entries_.size() - kept;
    entries_.resize(kept);
    return erased;
  }

 private:
  friend struct engine::FieldCodec<ItemStack>;

  void Came(const StackObject& entry) const;
  void Left(const StackObject& entry) const;

  const engine::Component* owner_;
  std::vector<StackObject> entries_;
};

}  // namespace pizzeria

// Scene files and copies write a stack as the list of its entries.
template <>
struct engine::FieldCodec<pizzeria::ItemStack> {
  using List = std::vector<pizzeria::StackObject>;
  static void Read(const Json& j, pizzeria::ItemStack& out, ReadContext& c, const std::string& p);
  static Json Write(const pizzeria::ItemStack& v, WriteContext& c) { return FieldCodec<List>::Write(v.entries_, c); }
  static std::string TypeName() { return FieldCodec<List>::TypeName(); }
};
