#pragma once

#include <cstddef>
#include <string_view>

namespace pizzeria {

// What the bot is walking somewhere to do.
enum class AutoplayGoalKind {
  Idle,          // nothing worth doing: stand still
  PickUp,        // take items at a serving zone (pizzas, boxes, trash)
  Drop,          // put the carried items down at a receiving or trash zone
  Serve,         // stand on a register's desk while it sells
  CollectMoney,  // walk over a money pile
  PayPad,        // stand on an upgrade pad while it takes the coins
  StepOff,       // leave a pad just bought, so that the next visit starts afresh
  BuyFeature,    // stand in an upgrade room and buy feature levels with its modal
  AnswerPhone,   // walk to the ringing phone
  RefillDrinks,  // stand at an empty drink station while the owner refills it
  TakeBonus,     // step onto a free bonus pickup on the way and claim it
};

// How many kinds there are: the last one above plus one (a new kind goes before it or moves this).
inline constexpr std::size_t kAutoplayGoalKindCount = static_cast<std::size_t>(AutoplayGoalKind::TakeBonus) + 1;

std::string_view AutoplayGoalKindName(AutoplayGoalKind kind);

}  // namespace pizzeria
