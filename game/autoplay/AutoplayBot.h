#pragma once

#include <string>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/EngineSystem.h"
#include "game/autoplay/AutoplayGoal.h"
#include "game/autoplay/AutoplayReport.h"
#include "game/autoplay/GoalPlanner.h"
#include "game/autoplay/JoystickFinger.h"
#include "game/autoplay/PathFollower.h"
#include "game/autoplay/ShopObserver.h"
#include "game/autoplay/ShopView.h"

namespace engine {
class Engine;
}

namespace pizzeria {

// The autoplay bot: plays the shop through the joystick only, as a person would.
// At the end of every frame it looks at the shop (a few times a second), lets the
// planner choose a goal, plans the walk there on the navigation mesh and steers
// the finger along it; it stands still in the goal's zone until the goal is done.
// It never changes the game's state itself. Made through
// engine.System<AutoplayBot>() and switched on with SetEnabled(true).
class AutoplayBot : public engine::EngineSystem {
 public:
  // Seconds of game time between two looks at the shop.
  static constexpr double kLookInterval = 0.25;
  // A walk that gains less than this in kStuckSeconds is planned again; after
  // kStuckReplans such plans its place is avoided for kAvoidSeconds.
  static constexpr float kHeadway = 0.1f;
  static constexpr double kStuckSeconds = 1.5;
  static constexpr int kStuckReplans = 3;
  static constexpr double kAvoidSeconds = 15.0;
  // The walk is planned again this often, for targets that move or a mesh that changed.
  static constexpr double kReplanSeconds = 2.0;
  // The finger that taps buttons (the joystick's is JoystickFinger::kFinger).
  static constexpr int kTapFinger = 1;
  // Seconds between two taps on the way to the next shop: each screen comes a frame after its tap.
  static constexpr double kTravelTapSeconds = 0.5;
  // After the enter button the bot waits this long for the cut scene before it tries again.
  static constexpr double kTravelWaitSeconds = 10.0;

  explicit AutoplayBot(engine::Engine& engine);

  void SetEnabled(bool enabled);
  bool enabled() const { return enabled_; }

  const AutoplayGoal& goal() const { return goal_; }
  const ShopView& view() const { return view_; }
  const PathFollower& path() const { return path_; }
  const AutoplayReport& report() const { return report_; }
  AutoplayReport& report() { return report_; }
  // How many goals were chosen, by kind, since the bot was switched on.
  int goalsChosen(AutoplayGoalKind kind) const { return chosen_[static_cast<size_t>(kind)]; }

  // After the item check: the frame's moves are all done.
  int order() const override { return 950; }
  void EndOfFrame(engine::Engine& engine) override;

 private:
  void Look(double now);
  void Begin(const AutoplayGoal& goal, double now);
  void Steer(double now);
  bool Arrived(const glm::vec3& position) const;
  int Progress() const;
  double Patience() const;
  void Avoid(const glm::vec3& place, double now);
  // In an upgrade room with its modal up: taps the coin button of the level to buy.
  void BuyFeatureLevel();
  // Answers a reward offer on screen by tapping its accept button; true while it does.
  bool AnswerOffer();
  // With the next shop open: the map button, the shop's item, the enter button, one
  // tap a look; true while the bot is on its way there.
  bool Travel(double now);
  // A promotion on screen stops the game clock, so no look comes while it is up: it is
  // closed on real time once its countdown has ended. True while one is up.
  bool ClosePromotion();
  void Tap(const glm::vec2& at);
  std::vector<glm::vec3> AvoidedPlaces(double now);

  engine::Engine& engine_;
  bool enabled_ = false;
  ShopObserver observer_;
  GoalPlanner planner_;
  JoystickFinger finger_;
  PathFollower path_;
  AutoplayReport report_;
  ShopView view_;
  AutoplayGoal goal_;
  double nextLook_ = 0;
  double promotionTapAt_ = -1;  // real time of the last tap on a promotion's close button
  double plannedAt_ = 0;
  // Walking: the best distance to the target so far and when it was reached.
  float bestDistance_ = 0;
  double bestAt_ = 0;
  int stuckReplans_ = 0;
  // Standing at the goal: the last change of its progress and when it came.
  int progress_ = 0;
  double progressAt_ = 0;
  std::vector<std::pair<glm::vec3, double>> avoided_;
  int chosen_[kAutoplayGoalKindCount] = {};
  // The look in which the bot last tapped an offer's button: the next tap waits for a newer look.
  long looks_ = 0;
  long tappedInLook_ = -1;
  double travelTapAt_ = -1;
  // The shop left through the enter button, and when.
  std::string leftShop_;
  double leftAt_ = -1;
};

}  // namespace pizzeria
