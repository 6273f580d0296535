#pragma once

namespace pizzeria {

// What measuring a shop's progress found; the interface decides what to show.
struct ShopProgress {
  // The share of the shop's upgrade pads bought, 0 to 100.
  float percent = 0;
  // The next shop is unlocked and has never been played.
  bool nextShopUnplayed = false;
};

}  // namespace pizzeria
