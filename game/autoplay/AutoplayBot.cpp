#include "game/autoplay/AutoplayBot.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/FloorPlane.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "game/ads/HouseAdScreen.h"
#include "game/characters/MainCharacter.h"

namespace pizzeria {
namespace {

constexpr auto Flat = engine::FloorPlane::Distance;

// Standing this far inside a zone's edge keeps the character's collider in it.
constexpr float kInsideMargin = 0.25f;
constexpr float kPointArrival = 0.15f;

}  // namespace

AutoplayBot::AutoplayBot(engine::Engine& engine) : engine_(engine), observer_(engine), finger_(engine), path_(engine) {}

void AutoplayBot::SetEnabled(bool enabled) {
  if (enabled_ && !enabled) finger_.Lift();
  enabled_ = enabled;
  nextLook_ = engine_.time().time();
}

void AutoplayBot::EndOfFrame(engine::Engine& engine) {
  if (!enabled_ || ClosePromotion()) return;
  const double now = engine.time().time();
  if (now + 1e-9 >= nextLook_) {
    nextLook_ = now + kLookInterval;
    Look(now);
  }
  Steer(now);
}

void AutoplayBot::Look(double now) {
  view_ = observer_.Look();
  ++looks_;
  report_.Observe(view_, now);
  if (!view_.hasPlayer) {
    finger_.Lift();
    goal_ = {};
    return;
  }
  if (goal_.kind == AutoplayGoalKind::Idle) report_.AddIdle(kLookInterval);
  if (Travel(now)) {
    goal_ = {};
    return;
  }
  const AutoplayGoal next = planner_.Choose(view_, goal_, AvoidedPlaces(now));
  const bool same = next.kind == goal_.kind && Flat(next.target, goal_.target) <= GoalPlanner::kSamePlace;
  if (!same) Begin(next, now);
  // The patience runs from the arrival: the walk there is no wait.
  const int progress = Progress();
  if (progress != progress_ || !Arrived(view_.player.position)) {
    progress_ = progress;
    progressAt_ = now;
  }
  if (goal_.kind == AutoplayGoalKind::BuyFeature && Arrived(view_.player.position)) BuyFeatureLevel();
  // Standing at the goal while nothing happens there: try something else for a while.
  if (goal_.kind != AutoplayGoalKind::Idle && Arrived(view_.player.position) && now - progressAt_ > Patience()) {
    engine::Log::Message("autoplay: nothing happens at " + std::string(AutoplayGoalKindName(goal_.kind)) +
                         ", trying something else");
    Avoid(goal_.target, now);
    goal_ = {};
  }
}

void AutoplayBot::Begin(const AutoplayGoal& goal, double now) {
  goal_ = goal;
  ++chosen_[static_cast<size_t>(goal.kind)];
  stuckReplans_ = 0;
  progress_ = Progress();
  progressAt_ = now;
  if (goal_.kind == AutoplayGoalKind::Idle) return;
  // Every pad on the way would take coins: walk round all but the one to pay into.
  std::vector<engine::FloorBounds> pads;
  for (const ViewedPad& pad : view_.pads) {
    const bool paying =
        goal_.kind == AutoplayGoalKind::PayPad && Flat(pad.center, goal_.target) <= GoalPlanner::kSamePlace;
    if (pad.onSale && pad.usable && !paying) pads.push_back(pad.bounds);
  }
  for (const engine::FloorBounds& source : GoalPlanner::SourcesToKeepOff(view_, goal_)) pads.push_back(source);
  path_.SetKeepOut(std::move(pads));
  const glm::vec3 from = view_.player.position;
  path_.Plan(from, goal_.target);
  plannedAt_ = now;
  bestDistance_ = path_.RemainingLength(from);
  bestAt_ = now;
}

bool AutoplayBot::Arrived(const glm::vec3& position) const {
  if (goal_.kind == AutoplayGoalKind::Idle) return true;
  if (goal_.kind == AutoplayGoalKind::StepOff) return Flat(position, goal_.target) < kPointArrival;
  const engine::FloorBounds& b = goal_.bounds;
  const glm::vec2 size = b.max - b.min;
  if (size.x > 2 * kInsideMargin && size.y > 2 * kInsideMargin) {
    return position.x >= b.min.x + kInsideMargin && position.x <= b.max.x - kInsideMargin &&
           position.z >= b.min.y + kInsideMargin && position.z <= b.max.y - kInsideMargin;
  }
  return Flat(position, goal_.target) < kPointArrival;
}

void AutoplayBot::Steer(double now) {
  if (AnswerOffer()) return;
  const MainCharacter* character = observer_.player();
  if (!character || goal_.kind == AutoplayGoalKind::Idle) {
    finger_.Lift();
    return;
  }
  const glm::vec3 position = character->transform().position();
  if (Arrived(position)) {
    finger_.Lift();
    bestAt_ = now;
    return;
  }
  // While the camera is away on a focus the character cannot move: that is no jam.
  if (!view_.player.canMove) {
    bestAt_ = now;
  } else {
    const float distance = path_.RemainingLength(position);
    if (distance < bestDistance_ - kHeadway) {
      bestDistance_ = distance;
      bestAt_ = now;
      stuckReplans_ = 0;
    } else if (now - bestAt_ > kStuckSeconds) {
      if (++stuckReplans_ >= kStuckReplans) {
        engine::Log::Message("autoplay: cannot reach the place to " + std::string(AutoplayGoalKindName(goal_.kind)));
        Avoid(goal_.target, now);
        goal_ = {};
        finger_.Lift();
        return;
      }
      path_.Plan(position, goal_.target);
      plannedAt_ = now;
      bestDistance_ = path_.RemainingLength(position);
      bestAt_ = now;
    }
  }
  if (now - plannedAt_ > kReplanSeconds) {
    path_.Plan(position, goal_.target);
    plannedAt_ = now;
    // A new plan may be longer (the mesh changed): measure the headway on it from here.
    bestDistance_ = path_.RemainingLength(position);
  }
  finger_.Steer(path_.Direction(position, kPointArrival));
}

int AutoplayBot::Progress() const {
  const int at = GoalPlanner::Locate(view_, goal_);
  if (at < 0) return 0;
  const auto i = static_cast<size_t>(at);
  switch (goal_.kind) {
    case AutoplayGoalKind::PickUp:
    case AutoplayGoalKind::Drop: return view_.player.carried;
    case AutoplayGoalKind::Serve: return view_.desks[i].stock;
    case AutoplayGoalKind::CollectMoney: return view_.piles[i].amount + view_.player.coins;
    case AutoplayGoalKind::PayPad: return view_.pads[i].remainingPrice * 1000 + view_.pads[i].level;
    case AutoplayGoalKind::BuyFeature: {
      int levels = 0;
      for (const ViewedRoom::Feature& feature : view_.rooms[i].features) levels += feature.level;
      return levels;
    }
    case AutoplayGoalKind::RefillDrinks: return static_cast<int>(view_.drinks[i].emptiness);
    case AutoplayGoalKind::AnswerPhone:
    case AutoplayGoalKind::TakeBonus:
    case AutoplayGoalKind::Idle:
    case AutoplayGoalKind::StepOff: break;
  }
  return 0;
}

bool AutoplayBot::AnswerOffer() {
  // The finger pressed on the button last frame: lifting it there clicks.
  if (tappedInLook_ == looks_ && finger_.isDown()) {
    finger_.Lift();
    return true;
  }
  if (!view_.offer.shown || tappedInLook_ == looks_) return false;
  // A walking finger comes off the joystick first.
  if (finger_.isDown()) {
    finger_.Lift();
    return true;
  }
  // A free claim is taken. An advertisement offer is refused once its refusal button
  // shows: the bot plays the shop, and watching means a paused game it cannot close.
  if (view_.offer.free) {
    finger_.PressAt(view_.offer.acceptButton);
  } else if (view_.offer.refuseShown) {
    finger_.PressAt(view_.offer.refuseButton);
  } else {
    return true;  // waits for the refusal button, the offer covers the joystick
  }
  tappedInLook_ = looks_;
  return true;
}

bool AutoplayBot::Travel(double now) {
  const ViewedTravel& travel = view_.travel;
  if (travel.target.empty() || view_.offer.shown) return false;
  // The owner stands still while the bot is busy with the map.
  finger_.Lift();
  if (travelTapAt_ >= 0 && now - travelTapAt_ < kTravelTapSeconds) return true;
  // The cut scene takes a few frames to come: one tap on the enter button is enough.
  if (view_.shop == leftShop_ && now - leftAt_ < kTravelWaitSeconds) return true;
  if (travel.infoOpen && travel.enterShown) {
    Tap(travel.enterButton);
    leftShop_ = view_.shop;
    leftAt_ = now;
    engine::Log::Message("autoplay: leaving " + view_.shop + " for " + travel.target);
  } else if (travel.mapOpen && travel.itemShown) {
    Tap(travel.itemButton);
  } else if (!travel.mapOpen && !travel.infoOpen && travel.mapButtonShown) {
    Tap(travel.mapButton);
  } else {
    return false;
  }
  travelTapAt_ = now;
  return true;
}

bool AutoplayBot::ClosePromotion() {
  const HouseAdScreen* shown = nullptr;
  engine_.ForEachComponent<const HouseAdScreen>([&shown](const HouseAdScreen* screen) {
    if (screen->isShowing() && screen->isActiveAndEnabled()) shown = screen;
  });
  if (!shown) return false;
  finger_.Lift();
  const double real = engine_.time().realtimeSinceStartup();
  const engine::Button* close = shown->closeButton.get();
  glm::vec2 at{0, 0};
  // Closed after the countdown, the promotion pays what it was watched for.
  if (shown->remainingSeconds() > 0 || !close || !ShopObserver::ShownAt(&close->gameObject(), at)) return true;
  if (promotionTapAt_ >= 0 && real - promotionTapAt_ < kTravelTapSeconds) return true;
  engine::Log::Message("autoplay: closing a promotion");
  Tap(at);
  promotionTapAt_ = real;
  return true;
}

void AutoplayBot::Tap(const glm::vec2& at) {
  auto& input = engine_.System<engine::Input>();
  input.QueueTouchDown(kTapFinger, at);
  input.QueueTouchUp(kTapFinger, at);
}

double AutoplayBot::Patience() const {
  switch (goal_.kind) {
    // A guided take waits at the kitchen for the first pizza; a kitchen makes one
    // every few seconds.
    case AutoplayGoalKind::PickUp: return goal_.guided ? 30.0 : 8.0;
    case AutoplayGoalKind::Drop: return 3.0;
    // Customers walk up and eat-in customers wait for a table.
    case AutoplayGoalKind::Serve: return goal_.guided ? 30.0 : 10.0;
    case AutoplayGoalKind::CollectMoney: return 3.0;
    // The pad counts down before it takes coins.
    case AutoplayGoalKind::PayPad: return 4.0;
    // The modal is up as soon as the character is on the carpet.
    case AutoplayGoalKind::BuyFeature: return 3.0;
    // The call takes the owner's attention a few seconds; an offer opens at the pickup.
    case AutoplayGoalKind::AnswerPhone: return 8.0;
    case AutoplayGoalKind::TakeBonus: return 6.0;
    // The refill starts as the owner steps up and takes a few seconds.
    case AutoplayGoalKind::RefillDrinks: return 8.0;
    case AutoplayGoalKind::Idle:
    case AutoplayGoalKind::StepOff: break;
  }
  return 5.0;
}

void AutoplayBot::BuyFeatureLevel() {
  const int at = GoalPlanner::Locate(view_, goal_);
  if (at < 0) return;
  const ViewedRoom& room = view_.rooms[static_cast<size_t>(at)];
  const int feature = planner_.FeatureToBuy(view_, room);
  if (!room.modalOpen || feature < 0) return;
  const ViewedRoom::Feature& chosen = room.features[static_cast<size_t>(feature)];
  if (!chosen.buttonShown) return;
  // A tap with a second finger, as a thumb would: the joystick's finger is up by now.
  auto& input = engine_.System<engine::Input>();
  input.QueueTouchDown(kTapFinger, chosen.button);
  input.QueueTouchUp(kTapFinger, chosen.button);
}

void AutoplayBot::Avoid(const glm::vec3& place, double now) { avoided_.emplace_back(place, now + kAvoidSeconds); }

std::vector<glm::vec3> AutoplayBot::AvoidedPlaces(double now) {
  std::erase_if(avoided_, [now](const auto& entry) { return entry.second <= now; });
  std::vector<glm::vec3> places;
  for (const auto& entry : avoided_) places.push_back(entry.first);
  return places;
}

}  // namespace pizzeria
