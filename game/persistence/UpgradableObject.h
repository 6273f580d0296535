#pragma once

namespace pizzeria {

// The saved state of one upgrade pad or one feature.
struct UpgradableObject {
  // For a pad, the number of its levels bought (0: locked); for a feature, its level 0 to 5.
  int level = 0;
  // Coins already paid into the pad towards its next level; features leave it 0.
  int paidCost = 0;

  template <class Self, class Visit>
  static void ForEachField(Self& self, Visit&& visit) {
    visit("level", self.level);
    visit("paidCost", self.paidCost);
  }

  friend bool operator==(const UpgradableObject&, const UpgradableObject&) = default;
};

}  // namespace pizzeria
