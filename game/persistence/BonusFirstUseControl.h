#pragma once

namespace pizzeria {

// Which bonus pickups have already had their free first use.
struct BonusFirstUseControl {
  bool jetpackBonus = false;
  bool capacityBonus = false;

  template <class Self, class Visit>
  static void ForEachField(Self& self, Visit&& visit) {
    visit("jetpackBonus", self.jetpackBonus);
    visit("capacityBonus", self.capacityBonus);
  }

  friend bool operator==(const BonusFirstUseControl&, const BonusFirstUseControl&) = default;
};

}  // namespace pizzeria
