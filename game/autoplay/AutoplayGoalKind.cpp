/*
 * Maps each goal kind to a short lower-case phrase; the returned view points at a string literal,
 * so it stays valid for the whole run.
 */
#include "game/autoplay/AutoplayGoalKind.h"

namespace pizzeria {

std::string_view AutoplayGoalKindName(AutoplayGoalKind kind) {
  switch (kind) {
    case AutoplayGoalKind::Idle: return "idle";
    case AutoplayGoalKind::PickUp: return "pick up";
    case AutoplayGoalKind::Drop: return "drop";
    case AutoplayGoalKind::Serve: return "serve";
    case AutoplayGoalKind::CollectMoney: return "collect money";
    case AutoplayGoalKind::PayPad: return "pay pad";
    case AutoplayGoalKind::StepOff: return "step off";
    case AutoplayGoalKind::BuyFeature: return "buy feature";
    case AutoplayGoalKind::AnswerPhone: return "answer the phone";
    case AutoplayGoalKind::RefillDrinks: return "refill the drinks";
    case AutoplayGoalKind::TakeBonus: return "take a bonus";
  }
  // Reached only by a value outside the enumerators.
  return "?";
}

}  // namespace pizzeria
