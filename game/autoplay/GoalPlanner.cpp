/*
 * Picks the bot's next goal from one snapshot of the shop. Choose tries an errand first, then
 * keeps the current goal if StillWorth accepts it, then steps off a pad, and only then lets
 * ChooseNew go through its priorities, led by the tutorial's guidance. The candidates are filtered
 * and ranked by Best, which skips avoided places and takes the lowest key. A goal is found again
 * in a later view by its kind and position through Locate, because indices may shift between
 * views. Avoided places limit new choices but do not end a goal already under way.
 */
#include "game/autoplay/GoalPlanner.h"
#include "engine/core/FloorPlane.h"

#include <algorithm>
#include <limits>
#include <tuple>

#include <glm/geometric.hpp>

namespace pizzeria {
namespace {

constexpr auto Flat = engine::FloorPlane::Distance;

// Places within kSamePlace of each other count as one. Locate and the avoided list both rest on
// this, so entries closer together than that cannot be told apart.
bool Near(const glm::vec3& a, const glm::vec3& b) { return Flat(a, b) <= GoalPlanner::kSamePlace; }

bool Avoided(const std::vector<glm::vec3>& avoided, const glm::vec3& place) {
  return std::any_of(avoided.begin(), avoided.end(), [&](const glm::vec3& a) { return Near(a, place); });
}

// The bounds are flat, so their y holds the world's z. Edges count as inside, and a positive
// margin widens the box on all four sides.
bool Inside(const engine::FloorBounds& bounds, const glm::vec3& p, float margin = 0) {
  return p.x >= bounds.min.x - margin && p.x <= bounds.max.x + margin && p.z >= bounds.min.y - margin &&
         p.z <= bounds.max.y + margin;
}

// The index must be valid: Best's -1 has to be ruled out before calling. padLevel is not filled in
// here; ChooseNew sets it for pads.
template <class T>
AutoplayGoal GoalAt(AutoplayGoalKind kind, const std::vector<T>& list, int index, bool guided = false) {
  AutoplayGoal goal;
  goal.kind = kind;
  goal.index = index;
  goal.target = list[static_cast<size_t>(index)].center;
  goal.bounds = list[static_cast<size_t>(index)].bounds;
  goal.guided = guided;
  return goal;
}

// The index of the entry that passes `fits` and is best by `better` (lower first),
// or -1.
template <class T, class Fits, class Key>
int Best(const std::vector<T>& list, const std::vector<glm::vec3>& avoided, Fits fits, Key key) {
  int best = -1;
  // This only gives bestKey its type and a first value; `best < 0` lets the first fitting entry
  // win whatever it holds. Key functions must therefore cope with a default-made entry.
  auto bestKey = key(T{});
  for (size_t i = 0; i < list.size(); ++i) {
    if (!fits(list[i]) || Avoided(avoided, list[i].center)) continue;
    auto k = key(list[i]);
    // The strict comparison keeps the earlier entry when two keys are equal, so the list order
    // breaks ties. Tuple keys compare field by field.
    if (best < 0 || k < bestKey) {
      best = static_cast<int>(i);
      bestKey = k;
    }
  }
  return best;
}

// Empty hands take anything, loaded hands only more of the same kind. Trash ignores the capacity:
// with room for 4, a fifth piece of trash is fine while a fifth pizza is not.
bool CanTake(const ViewedPlayer& player, ObjectType kind) {
  if (player.carried == 0) return true;
  if (player.kind != kind) return false;
  return kind == ObjectType::Trash || player.carried < player.capacity;
}

// A bin takes trash whatever its room says; a drop zone needs the same kind and some room left.
bool Accepts(const ViewedZone& zone, ObjectType kind) {
  if (zone.role == ZoneRole::TrashDrop) return kind == ObjectType::Trash;
  return zone.role == ZoneRole::Drop && zone.kind == kind && zone.room > 0;
}

// Some drop zone wants items of this kind, and no waiter is bringing them.
bool Wanted(const ShopView& view, ObjectType kind) {
  // Staffed zones are left out here but not in Accepts: the bot fetches nothing for them, yet may
  // put down there what it already carries.
  return std::any_of(view.zones.begin(), view.zones.end(),
                     [&](const ViewedZone& z) { return Accepts(z, kind) && !z.staffed; });
}

// Trash lies on a table and the bin is there to take it.
bool TrashWaiting(const ShopView& view) {
  return Wanted(view, ObjectType::Trash) && std::any_of(view.zones.begin(), view.zones.end(), [](const ViewedZone& z) {
           return z.role == ZoneRole::Take && z.kind == ObjectType::Trash && z.available > 0 && !z.staffed;
         });
}

// A counter wants items of another kind than `carried` that a source has ready: the
// hands are needed for them.
bool OtherKindStarves(const ShopView& view, ObjectType carried) {
  return std::any_of(view.zones.begin(), view.zones.end(), [&](const ViewedZone& source) {
    // Trash is left out because TrashWaiting answers for it.
    return source.role == ZoneRole::Take && source.kind != carried && source.kind != ObjectType::Trash &&
           source.available > 0 && Wanted(view, source.kind);
  });
}

}  // namespace

// Finds the goal's entry in the list that belongs to its kind, by position and not by goal.index.
// It returns -1 when the entry is gone, which makes StillWorth give the goal up.
int GoalPlanner::Locate(const ShopView& view, const AutoplayGoal& goal) {
  auto find = [&](const auto& list) {
    for (size_t i = 0; i < list.size(); ++i) {
      if (Near(list[i].center, goal.target)) return static_cast<int>(i);
    }
    return -1;
  };
  switch (goal.kind) {
    case AutoplayGoalKind::PickUp:
    case AutoplayGoalKind::Drop: return find(view.zones);
    case AutoplayGoalKind::Serve: return find(view.desks);
    case AutoplayGoalKind::CollectMoney: return find(view.piles);
    case AutoplayGoalKind::PayPad: return find(view.pads);
    case AutoplayGoalKind::BuyFeature: return find(view.rooms);
    case AutoplayGoalKind::TakeBonus: return find(view.bonuses);
    case AutoplayGoalKind::RefillDrinks: return find(view.drinks);
    // The phone is a single entry and not a list, so 0 just means found.
    case AutoplayGoalKind::AnswerPhone: return view.phone.present && Near(view.phone.center, goal.target) ? 0 : -1;
    // Neither kind has an entry in the view to look up; StillWorth deals with both before it calls
    // here.
    case AutoplayGoalKind::Idle:
    case AutoplayGoalKind::StepOff: return -1;
  }
  return -1;
}

bool GoalPlanner::StillWorth(const ShopView& view, const AutoplayGoal& goal) const {
  const ViewedPlayer& player = view.player;
  // Stepping off lasts until the player is more than 0.3 outside the pad, so standing right on its
  // edge does not end it. The goal's own bounds are used, so the pad need not be in the view any
  // more.
  if (goal.kind == AutoplayGoalKind::StepOff) return Inside(goal.bounds, player.position, 0.3f);
  if (goal.kind == AutoplayGoalKind::Idle) return false;
  const int at = Locate(view, goal);
  if (at < 0) return false;
  const auto i = static_cast<size_t>(at);
  // The guidance may have moved on to its next step: then the goal is an ordinary one.
  AutoplayGoal asked;
  // Guided is asked with an empty avoided list, so that a place avoided for new choices does not
  // take the guided status from a goal under way.
  const bool guided =
      goal.guided && Guided(view, {}, asked) && asked.kind == goal.kind && Near(asked.target, goal.target);
  switch (goal.kind) {
    case AutoplayGoalKind::PickUp: {
      const ViewedZone& zone = view.zones[i];
      // Full hands end a pickup here, as does carrying another kind.
      if (!CanTake(player, zone.kind)) return false;
      if (zone.available > 0) return true;
      // A guided take waits at its source for the next item, and so do empty hands
      // at a kitchen whose counters want more.
      if (guided) return true;
      // With something in hand, an empty source ends the take: the bot delivers a part load rather
      // than wait for a full one.
      return player.carried == 0 && zone.kind != ObjectType::Trash && Wanted(view, zone.kind);
    }
    case AutoplayGoalKind::Drop: {
      // The bin takes whatever it is given.
      const ViewedZone& zone = view.zones[i];
      return player.carried > 0 && (Accepts(zone, player.kind) || zone.role == ZoneRole::TrashDrop);
    }
    case AutoplayGoalKind::Serve: {
      const ViewedDesk& desk = view.desks[i];
      // A guided serve goes on without a queue, an ordinary one ends with it. `ordering`, which
      // ChooseNew asks for, is not tested, so the bot stays when it turns false for a while.
      return !desk.attended && !desk.paused && desk.stock > 0 && (desk.queue > 0 || guided);
    }
    case AutoplayGoalKind::CollectMoney: return view.piles[i].amount > 0;
    case AutoplayGoalKind::PayPad: {
      const ViewedPad& pad = view.pads[i];
      // The level is compared with the one noted when the goal was made. If that was 1 and the pad
      // now shows 2, the purchase is done, the goal ends, and Choose can turn to StepOff.
      return pad.onSale && pad.usable && pad.level == goal.padLevel && pad.remainingPrice > 0 && player.coins > 0;
    }
    // Worked out afresh for each view, so the bot stays for several levels as long as the coins
    // and the saving rule allow another.
    case AutoplayGoalKind::BuyFeature: return FeatureToBuy(view, view.rooms[i]) >= 0;
    case AutoplayGoalKind::AnswerPhone: return view.phone.ringing;
    case AutoplayGoalKind::TakeBonus: return view.bonuses[i].available && view.bonuses[i].free;
    // Errand picks only stations where no refill runs yet; the goal must outlast that moment, or
    // the bot would leave as soon as the refill starts.
    case AutoplayGoalKind::RefillDrinks: return view.drinks[i].empty || view.drinks[i].refilling;
    case AutoplayGoalKind::Idle:
    case AutoplayGoalKind::StepOff: break;
  }
  return false;
}

// Looks for work that may interrupt a goal still worth pursuing. The order is an errand under way,
// the phone, drinks, the courier, then a bonus close by. `goal` is written only when the result is
// true.
bool GoalPlanner::Errand(const ShopView& view, const AutoplayGoal& current, const std::vector<glm::vec3>& avoided,
                         AutoplayGoal& goal) const {
  // An errand of these kinds is finished before another is looked at, or a ringing phone would
  // pull the bot away from a refill halfway. Courier trips are not listed, as they are worked out
  // again from each view.
  if ((current.kind == AutoplayGoalKind::AnswerPhone || current.kind == AutoplayGoalKind::TakeBonus ||
       current.kind == AutoplayGoalKind::RefillDrinks) &&
      StillWorth(view, current)) {
    goal = current;
    return true;
  }
  if (view.phone.ringing && !Avoided(avoided, view.phone.center)) {
    goal = AutoplayGoal{};
    goal.kind = AutoplayGoalKind::AnswerPhone;
    goal.target = view.phone.center;
    goal.bounds = view.phone.bounds;
    return true;
  }
  // An empty drink station sells nothing until the owner fills it again.
  const int drinks = Best(
      view.drinks, avoided, [](const ViewedDrinks& d) { return d.empty && !d.refilling; },
      [&](const ViewedDrinks& d) { return Flat(d.center, view.player.position); });
  if (drinks >= 0) {
    goal = GoalAt(AutoplayGoalKind::RefillDrinks, view.drinks, drinks);
    return true;
  }
  // A courier waiting for boxes: bring them before its time runs out.
  const ViewedPlayer& player = view.player;
  // `timed` marks the drop zones whose order runs out; among those with room left the nearest is
  // served.
  const int courier = Best(
      view.zones, avoided, [](const ViewedZone& z) { return z.timed && z.role == ZoneRole::Drop && z.room > 0; },
      [&](const ViewedZone& z) { return Flat(z.center, player.position); });
  if (courier >= 0) {
    const ViewedZone& zone = view.zones[static_cast<size_t>(courier)];
    if (player.carried > 0 && player.kind == zone.kind) {
      // Adds to the load only up to what both the hands and the order can hold. With a capacity of
      // 4 and room for 2, one box in hand means fetching another, while two go straight to the
      // courier.
      const int more = Best(
          view.zones, avoided,
          [&](const ViewedZone& z) {
            return z.role == ZoneRole::Take && z.kind == zone.kind && z.available > 0 &&
                   player.carried < std::min(player.capacity, zone.room);
          },
          [&](const ViewedZone& z) { return Flat(z.center, player.position); });
      goal =
          GoalAt(more >= 0 ? AutoplayGoalKind::PickUp : AutoplayGoalKind::Drop, view.zones, more >= 0 ? more : courier);
      return true;
    }
    auto nearest = [&](const ViewedZone& z) { return Flat(z.center, player.position); };
    auto takeReady = [&](ObjectType kind) {
      return Best(
          view.zones, avoided,
          [&](const ViewedZone& z) { return z.role == ZoneRole::Take && z.kind == kind && z.available > 0; }, nearest);
    };
    // Loaded hands skip this fetch and the one for the maker's input below. If their kind is of no
    // use to the order either, the code goes on to the bonus check and the load is left to the
    // rest of Choose.
    if (player.carried == 0) {
      if (const int source = takeReady(zone.kind); source >= 0) {
        goal = GoalAt(AutoplayGoalKind::PickUp, view.zones, source);
        return true;
      }
    }
    // No box is ready: feed the station that makes them (the packing table takes pizzas).
    for (const ViewedZone& maker : view.zones) {
      // Whether the maker has anything ready does not matter here. Its zone serves only to find,
      // through the same station, the drop zone that feeds it.
      if (maker.role != ZoneRole::Take || maker.kind != zone.kind) continue;
      const int input = Best(
          view.zones, avoided,
          [&](const ViewedZone& z) { return z.role == ZoneRole::Drop && z.station == maker.station && z.room > 0; },
          nearest);
      // This maker's inputs are full, avoided or absent; another maker of the same kind may still
      // have room.
      if (input < 0) continue;
      const ObjectType needed = view.zones[static_cast<size_t>(input)].kind;
      if (player.carried > 0 && player.kind == needed) {
        goal = GoalAt(AutoplayGoalKind::Drop, view.zones, input);
        return true;
      }
      if (player.carried == 0) {
        if (const int source = takeReady(needed); source >= 0) {
          goal = GoalAt(AutoplayGoalKind::PickUp, view.zones, source);
          return true;
        }
      }
    }
  }
  const glm::vec3& at = player.position;
  // Looked at last, so a bonus holds up none of the errands above. kBonusDetour limits only the
  // choice: once picked, the goal is kept by the check at the top even if the distance grows.
  const int bonus = Best(
      view.bonuses, avoided,
      [&](const ViewedBonus& b) { return b.available && b.free && Flat(b.center, at) <= kBonusDetour; },
      [&](const ViewedBonus& b) { return Flat(b.center, at); });
  if (bonus < 0) return false;
  goal = GoalAt(AutoplayGoalKind::TakeBonus, view.bonuses, bonus);
  return true;
}

AutoplayGoal GoalPlanner::Choose(const ShopView& view, const AutoplayGoal& current,
                                 const std::vector<glm::vec3>& avoided) const {
  if (!view.hasPlayer) return {};
  AutoplayGoal errand;
  if (Errand(view, current, avoided, errand)) return errand;
  // Comes before any new ranking, or the bot would turn round each time another target got a
  // slightly better key.
  if (StillWorth(view, current)) return current;
  // A pad takes coins for as long as the player stands on it, and sells its next
  // level only to a new visit: leave it first.
  if (current.kind == AutoplayGoalKind::PayPad && Inside(current.bounds, view.player.position)) {
    // Leaving is a goal of its own, and it carries the pad's bounds because StillWorth needs them
    // to see when the player is out.
    AutoplayGoal off;
    off.kind = AutoplayGoalKind::StepOff;
    off.bounds = current.bounds;
    const glm::vec3 p = view.player.position;
    const engine::FloorBounds& b = current.bounds;
    // Out over the nearest edge.
    const float toLeft = p.x - b.min.x, toRight = b.max.x - p.x, toBack = p.z - b.min.y, toFront = b.max.y - p.z;
    // std::min returns one of the four values unchanged, so the == tests below find its edge, and
    // on a tie the first one tested wins. On a pad from x = 0 to 4 with the player at x = 1,
    // toLeft is 1. If both z distances are larger, the target is x = -kStepOffMargin at the same
    // z.
    const float nearest = std::min({toLeft, toRight, toBack, toFront});
    off.target = p;
    if (nearest == toLeft)
      off.target.x = b.min.x - kStepOffMargin;
    else if (nearest == toRight)
      off.target.x = b.max.x + kStepOffMargin;
    else if (nearest == toBack)
      off.target.z = b.min.y - kStepOffMargin;
    else
      off.target.z = b.max.y + kStepOffMargin;
    return off;
  }
  return ChooseNew(view, avoided);
}

// Turns the tutorial's present step into a goal marked as guided. False means the step offers
// nothing to do now, and ChooseNew goes on with ordinary work; `goal` is then untouched.
bool GoalPlanner::Guided(const ShopView& view, const std::vector<glm::vec3>& avoided, AutoplayGoal& goal) const {
  const ViewedGuidance& guide = view.guidance;
  if (!guide.active) return false;
  const ViewedPlayer& player = view.player;
  // Ranks by distance from the spot the guidance points at, not from the player, so that the entry
  // meant by the step wins over one that happens to be nearer.
  auto fromTarget = [&](const auto& entry) { return Flat(entry.center, guide.target); };
  switch (guide.reporter) {
    case TutorialCheckTarget::Money: {
      const int pile = Best(
          view.piles, avoided, [](const ViewedPile& p) { return p.amount > 0; }, fromTarget);
      if (pile < 0) return false;
      goal = GoalAt(AutoplayGoalKind::CollectMoney, view.piles, pile, true);
      return true;
    }
    case TutorialCheckTarget::CashDesk: {
      // The queue is not asked for: a guided desk is served before any guest stands there, which
      // matches the guided case in StillWorth.
      const int desk = Best(
          view.desks, avoided, [](const ViewedDesk& d) { return !d.attended && !d.paused && d.stock > 0; }, fromTarget);
      if (desk < 0) return false;
      goal = GoalAt(AutoplayGoalKind::Serve, view.desks, desk, true);
      return true;
    }
    // Steps of this kind are about items to take or put down and are handled after the switch.
    case TutorialCheckTarget::Character: break;
  }
  if (!guide.isSetStep) {
    if (!CanTake(player, guide.kind)) return false;
    // The source may be empty: the bot goes there and waits, and StillWorth keeps such a guided
    // take alive.
    const int zone = Best(
        view.zones, avoided, [&](const ViewedZone& z) { return z.role == ZoneRole::Take && z.kind == guide.kind; },
        fromTarget);
    if (zone < 0) return false;
    // Trash comes only when the guests have eaten: meanwhile there is work elsewhere.
    if (guide.kind == ObjectType::Trash && view.zones[static_cast<size_t>(zone)].available == 0) return false;
    goal = GoalAt(AutoplayGoalKind::PickUp, view.zones, zone, true);
    return true;
  }
  if (player.carried > 0 && player.kind == guide.kind) {
    const int zone = Best(
        view.zones, avoided, [&](const ViewedZone& z) { return Accepts(z, guide.kind); }, fromTarget);
    if (zone < 0) return false;
    goal = GoalAt(AutoplayGoalKind::Drop, view.zones, zone, true);
    return true;
  }
  // The step puts an item down that the bot does not carry yet: fetch it first.
  if (!CanTake(player, guide.kind)) return false;
  // Unlike the guided take above, this needs an item ready, and it ranks sources from the player
  // instead of the guidance's target.
  const int source = Best(
      view.zones, avoided,
      [&](const ViewedZone& z) { return z.role == ZoneRole::Take && z.kind == guide.kind && z.available > 0; },
      [&](const ViewedZone& z) { return Flat(z.center, player.position); });
  if (source < 0) return false;
  goal = GoalAt(AutoplayGoalKind::PickUp, view.zones, source, true);
  return true;
}

// Decides what happens to the load: add more of the same kind, deliver it, or throw it away when
// the hands are needed. False means empty hands, or a load that can stay where it is for now.
bool GoalPlanner::Carrying(const ShopView& view, const std::vector<glm::vec3>& avoided, AutoplayGoal& goal) const {
  const ViewedPlayer& player = view.player;
  if (player.carried == 0) return false;
  const ObjectType kind = player.kind;
  auto fromPlayer = [&](const auto& entry) { return Flat(entry.center, player.position); };
  // Trash never counts as full, in line with CanTake, so the bot gathers all it can reach before
  // it heads for the bin.
  const bool full = kind != ObjectType::Trash && player.carried >= player.capacity;
  const int more =
      full ? -1
           : Best(
                 view.zones, avoided,
                 [&](const ViewedZone& z) { return z.role == ZoneRole::Take && z.kind == kind && z.available > 0; },
                 fromPlayer);
  if (more >= 0) {
    goal = GoalAt(AutoplayGoalKind::PickUp, view.zones, more);
    return true;
  }
  // An order that runs out first, then the emptiest counter, the nearest among equals.
  const int sink = Best(
      view.zones, avoided, [&](const ViewedZone& z) { return Accepts(z, kind); },
      [&](const ViewedZone& z) {
        // False sorts before true, so `!z.timed` puts timed orders first. Among untimed counters
        // holding 2 and 5 items, the one with 2 wins even when it is farther away. A bin counts as
        // holding 0.
        return std::tuple(!z.timed, z.role == ZoneRole::TrashDrop ? 0 : z.stocked, fromPlayer(z));
      });
  if (sink >= 0) {
    goal = GoalAt(AutoplayGoalKind::Drop, view.zones, sink);
    return true;
  }
  // Nothing takes these items while the tables wait for their trash to go, or another
  // counter runs dry of what a source has ready: that needs empty hands, so the bin
  // takes them.
  if (!TrashWaiting(view) && !OtherKindStarves(view, kind)) return false;
  // Only the role is tested, because Accepts lets a bin take nothing but trash. StillWorth makes
  // the same exception, so the drop is not given up on the way.
  const int bin = Best(
      view.zones, avoided, [](const ViewedZone& z) { return z.role == ZoneRole::TrashDrop; }, fromPlayer);
  if (bin < 0) return false;
  goal = GoalAt(AutoplayGoalKind::Drop, view.zones, bin);
  return true;
}

// Lists the floor areas of sources whose items do not match the bot's load or, with empty hands,
// the kind it is going to pick up. On the way to one pizza source, another pizza source is left
// out while a trash source is listed. With empty hands and a goal other than PickUp, no kind
// matches, so every source away from the target is listed.
std::vector<engine::FloorBounds> GoalPlanner::SourcesToKeepOff(const ShopView& view, const AutoplayGoal& goal) {
  const ViewedPlayer& player = view.player;
  const int at = goal.kind == AutoplayGoalKind::PickUp ? Locate(view, goal) : -1;
  std::vector<engine::FloorBounds> keepOff;
  for (const ViewedZone& zone : view.zones) {
    // The target's own zone is never listed, since the bot has to get there.
    if (zone.role != ZoneRole::Take || Near(zone.center, goal.target)) continue;
    const bool sameKind = player.carried > 0 ? zone.kind == player.kind
                                             : at >= 0 && zone.kind == view.zones[static_cast<size_t>(at)].kind;
    if (!sameKind) keepOff.push_back(zone.bounds);
  }
  return keepOff;
}

// Gives what is still to be paid on the cheapest capacity pad for sale, whether the coins cover it
// or not. The largest int means there is none; callers test for it before they multiply.
int GoalPlanner::Saving(const ShopView& view, const std::vector<glm::vec3>& avoided) {
  int saving = std::numeric_limits<int>::max();
  for (const ViewedPad& p : view.pads) {
    const bool forSale = p.onSale && p.usable && p.remainingPrice > 0;
    if (forSale && p.addsCapacity && !Avoided(avoided, p.center)) saving = std::min(saving, p.remainingPrice);
  }
  return saving;
}

// Finds the cheapest level on sale that the coins cover and that does not eat into the savings for
// a capacity pad. With 400 left to pay on that pad, a level may cost at most 400 * kUpgradeShare.
// Returns -1 when nothing fits.
int GoalPlanner::FeatureToBuy(const ShopView& view, const ViewedRoom& room) const {
  // No avoided places are passed, so StillWorth and ChooseNew get the same answer for the same
  // view.
  const int saving = Saving(view, {});
  int best = -1;
  for (size_t i = 0; i < room.features.size(); ++i) {
    const ViewedRoom::Feature& f = room.features[i];
    if (!f.onSale || f.price > view.player.coins) continue;
    if (saving != std::numeric_limits<int>::max() &&
        static_cast<float>(f.price) > kUpgradeShare * static_cast<float>(saving))
      continue;
    if (best < 0 || f.price < room.features[static_cast<size_t>(best)].price) best = static_cast<int>(i);
  }
  return best;
}

// `coins` is a parameter of its own, so that ChooseNew can also ask what the money still lying on
// the floor would buy.
int GoalPlanner::NextPad(const ShopView& view, const std::vector<glm::vec3>& avoided, long coins) const {
  const ViewedPlayer& player = view.player;
  auto forSale = [](const ViewedPad& p) { return p.onSale && p.usable && p.remainingPrice > 0; };
  // The cheapest pad that adds selling capacity, affordable or not: the coins are saved for it.
  const int saving = Saving(view, avoided);
  return Best(
      view.pads, avoided,
      [&](const ViewedPad& p) {
        // Only pads that can be paid off in one go count: with 60 coins, one that still needs 100
        // is left for later.
        if (!forSale(p) || p.remainingPrice > coins) return false;
        // An upgrade that only sells faster must not hold up the next table or hire much.
        return p.guided || p.addsCapacity || saving == std::numeric_limits<int>::max() ||
               static_cast<float>(p.remainingPrice) <= kUpgradeShare * static_cast<float>(saving);
      },
      [&](const ViewedPad& p) {
        // Guided pads come first, then those that add capacity, then the cheaper, then the nearer.
        // A capacity pad for 300 thus beats a plain upgrade for 50 if the coins cover both.
        return std::tuple(!p.guided, !p.addsCapacity, p.remainingPrice, Flat(p.center, player.position));
      });
}

// Goes down a fixed list of priorities and returns at the first that offers something. The order
// of the blocks is the bot's ranking of work, so moving one changes its behaviour.
AutoplayGoal GoalPlanner::ChooseNew(const ShopView& view, const std::vector<glm::vec3>& avoided) const {
  const ViewedPlayer& player = view.player;
  AutoplayGoal goal;
  auto fromPlayer = [&](const auto& entry) { return Flat(entry.center, player.position); };

  if (Guided(view, avoided, goal)) return goal;

  const int pad = NextPad(view, avoided, player.coins);
  // A room with a level the coins pay for, the nearest first; a feature level competes
  // with the upgrades that only sell faster, the cheaper first.
  const int room = Best(
      view.rooms, avoided, [&](const ViewedRoom& r) { return FeatureToBuy(view, r) >= 0; }, fromPlayer);
  // Must be called only with a room found. The condition below tests `room < 0` first, and Best
  // has already made sure that the room has a level to buy.
  const auto featurePrice = [&] {
    const ViewedRoom& r = view.rooms[static_cast<size_t>(room)];
    return r.features[static_cast<size_t>(FeatureToBuy(view, r))].price;
  };
  if (pad >= 0) {
    const ViewedPad& chosen = view.pads[static_cast<size_t>(pad)];
    // Guided and capacity pads win at any price; otherwise the cheaper purchase goes first and a
    // tie goes to the pad. Against a pad for 80, a level for 80 loses and one for 60 wins.
    if (room < 0 || chosen.guided || chosen.addsCapacity || chosen.remainingPrice <= featurePrice()) {
      goal = GoalAt(AutoplayGoalKind::PayPad, view.pads, pad);
      // StillWorth compares this with later views to notice the purchase.
      goal.padLevel = chosen.level;
      return goal;
    }
  }
  if (room >= 0) return GoalAt(AutoplayGoalKind::BuyFeature, view.rooms, room);

  const int desk = Best(
      view.desks, avoided,
      [](const ViewedDesk& d) { return !d.attended && !d.paused && d.ordering && d.stock > 0 && d.queue > 0; },
      fromPlayer);
  // Loaded hands skip the desk at first and try to deliver. The same desk is tried again when
  // Carrying finds nothing to do.
  if (desk >= 0 && player.carried == 0) return GoalAt(AutoplayGoalKind::Serve, view.desks, desk);

  if (Carrying(view, avoided, goal)) return goal;
  if (desk >= 0) return GoalAt(AutoplayGoalKind::Serve, view.desks, desk);

  // Money that, with the coins in hand, buys the next pad.
  long lying = 0;
  // Summed in a long, as many int amounts may add up.
  for (const ViewedPile& p : view.piles) lying += p.amount;
  // With 60 coins in hand and 50 lying about, a pad for 100 is within reach, so the money goes
  // ahead of trash and stock.
  const bool moneyBuysPad = NextPad(view, avoided, lying + player.coins) >= 0;
  const int pile = Best(
      view.piles, avoided, [](const ViewedPile& p) { return p.amount > 0; }, fromPlayer);
  if (pile >= 0 && moneyBuysPad) return GoalAt(AutoplayGoalKind::CollectMoney, view.piles, pile);

  // Tables wait for their trash to go before they seat anyone.
  const int trash = Best(
      view.zones, avoided,
      [&](const ViewedZone& z) {
        // Trash that a waiter looks after is left alone; CanTake rules it out while other items
        // are in hand.
        return z.role == ZoneRole::Take && z.kind == ObjectType::Trash && z.available > 0 && !z.staffed &&
               CanTake(player, z.kind);
      },
      fromPlayer);
  if (trash >= 0 && Wanted(view, ObjectType::Trash)) return GoalAt(AutoplayGoalKind::PickUp, view.zones, trash);

  const int stock = Best(
      view.zones, avoided,
      [&](const ViewedZone& z) {
        return z.role == ZoneRole::Take && z.kind != ObjectType::Trash && z.available > 0 && CanTake(player, z.kind) &&
               Wanted(view, z.kind);
      },
      fromPlayer);
  if (stock >= 0) return GoalAt(AutoplayGoalKind::PickUp, view.zones, stock);

  // Money that does not yet buy a pad comes only after the trash and stock runs.
  if (pile >= 0) return GoalAt(AutoplayGoalKind::CollectMoney, view.piles, pile);

  // A counter wants items the kitchens have not made yet: wait at the nearest one.
  const int empty = Best(
      view.zones, avoided,
      [&](const ViewedZone& z) {
        // What is ready is not tested, because sources with items were handled above. StillWorth
        // keeps this wait going under the same terms: empty hands, no trash, and a counter that
        // wants the kind.
        return z.role == ZoneRole::Take && z.kind != ObjectType::Trash && player.carried == 0 && Wanted(view, z.kind);
      },
      fromPlayer);
  if (empty >= 0) return GoalAt(AutoplayGoalKind::PickUp, view.zones, empty);

  // Nothing asks for anything: load up at a source, ready for the next counter.
  const int source = Best(
      view.zones, avoided,
      [&](const ViewedZone& z) {
        // Wanted is not asked for here, unlike in the stock run above, so the bot fills its hands
        // with the nearest kind ready.
        return z.role == ZoneRole::Take && z.kind != ObjectType::Trash && z.available > 0 && CanTake(player, z.kind);
      },
      fromPlayer);
  if (source >= 0) return GoalAt(AutoplayGoalKind::PickUp, view.zones, source);
  return AutoplayGoal{};
}

}  // namespace pizzeria
