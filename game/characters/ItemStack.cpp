#include "game/characters/ItemStack.h"

#include <utility>

#include "game/characters/ItemInvariantCheck.h"

namespace pizzeria {

ItemStack::ItemStack(const engine::Component* owner) : owner_(owner) {}

// A stack that goes takes its items' places with it: the check counts afresh.
ItemStack::~ItemStack() { ItemInvariantCheck::NoteRebuild(); }

void ItemStack::push_back(StackObject entry) {
  entries_.push_back(std::move(entry));
  Came(entries_.back());
}

void ItemStack::pop_back() {
  Left(entries_.back());
  entries_.pop_back();
}

void ItemStack::clear() {
  for (const StackObject& entry : entries_) Left(entry);
  entries_.clear();
}

void ItemStack::Came(const StackObject& entry) const {
  ItemInvariantCheck::NoteStackChange(*this, entry.StackObjectHandler.get(), true);
}

void ItemStack::Left(const StackObject& entry) const {
  ItemInvariantCheck::NoteStackChange(*this, entry.StackObjectHandler.get(), false);
}

}  // namespace pizzeria

void engine::FieldCodec<pizzeria::ItemStack>::Read(const Json& j, pizzeria::ItemStack& out, ReadContext& c,
                                                   const std::string& p) {
  // The entries' references are filled in once the whole tree is read: the check
  // cannot be told which items came, so it counts afresh.
  FieldCodec<List>::Read(j, out.entries_, c, p);
  pizzeria::ItemInvariantCheck::NoteRebuild();
}
