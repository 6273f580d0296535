#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "game/autoplay/AutoplayGoal.h"
#include "game/autoplay/ShopView.h"

namespace pizzeria {

// Chooses what the bot does next from what it sees, the way a steady player
// would: finish what it is doing while that is still worth it; follow a waiting
// guided step; buy the cheapest pad it can afford; otherwise sell at a desk with
// customers, fetch the money that buys the next pad, clear trash, keep the
// counters stocked, pick up any money left, and wait at a source.
class GoalPlanner {
 public:
  // Places within this distance of each other are the same place in two views.
  static constexpr float kSamePlace = 0.05f;
  // How far past a pad's edge the bot steps after a visit.
  static constexpr float kStepOffMargin = 0.8f;
  // While a pad that adds selling capacity (a station to open, a hire) waits for its
  // coins, upgrades that only sell faster are bought only up to this share of its price.
  static constexpr float kUpgradeShare = 0.25f;
  // A free bonus pickup this near the character is on its way: it steps onto it.
  static constexpr float kBonusDetour = 4.0f;

  // `current` is the goal being worked on; `avoided` are places that lately led
  // nowhere (the bot got stuck or waited in vain), skipped for new choices.
  AutoplayGoal Choose(const ShopView& view, const AutoplayGoal& current,
                      const std::vector<glm::vec3>& avoided = {}) const;

  // Whether the goal still has something to do in this view.
  bool StillWorth(const ShopView& view, const AutoplayGoal& goal) const;

  // The sources the walk to the goal goes round: a carrier takes from every source it
  // walks through, so all but the goal's own and those of the kind in hand (or, with
  // empty hands, of the kind the goal picks up) would fill the hands on the way.
  static std::vector<engine::FloorBounds> SourcesToKeepOff(const ShopView& view, const AutoplayGoal& goal);

  // The feature of the room to buy a level of now: the cheapest the coins pay for that
  // does not hold up a pad adding selling capacity (see kUpgradeShare) (-1: none).
  int FeatureToBuy(const ShopView& view, const ViewedRoom& room) const;

  // Where the goal's place is in this view (-1: gone); matched by position.
  static int Locate(const ShopView& view, const AutoplayGoal& goal);

 private:
  // The errands that come before any other work: the ringing phone, a free bonus close by.
  bool Errand(const ShopView& view, const AutoplayGoal& current, const std::vector<glm::vec3>& avoided,
              AutoplayGoal& goal) const;
  AutoplayGoal ChooseNew(const ShopView& view, const std::vector<glm::vec3>& avoided) const;
  bool Guided(const ShopView& view, const std::vector<glm::vec3>& avoided, AutoplayGoal& goal) const;
  // The pad to pay into next: the guided one, else pads that add selling capacity
  // before upgrades, the cheapest first, among those `coins` pay for (-1: none).
  int NextPad(const ShopView& view, const std::vector<glm::vec3>& avoided, long coins) const;
  // The coins the cheapest pad adding selling capacity still needs (none: the largest int).
  static int Saving(const ShopView& view, const std::vector<glm::vec3>& avoided);
  bool Carrying(const ShopView& view, const std::vector<glm::vec3>& avoided, AutoplayGoal& goal) const;
};

}  // namespace pizzeria
