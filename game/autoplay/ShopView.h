#pragma once

#include <map>
#include <string>
#include <vector>

#include "game/autoplay/ViewedBonus.h"
#include "game/autoplay/ViewedDesk.h"
#include "game/autoplay/ViewedDrinks.h"
#include "game/autoplay/ViewedGuidance.h"
#include "game/autoplay/ViewedOffer.h"
#include "game/autoplay/ViewedPad.h"
#include "game/autoplay/ViewedPhone.h"
#include "game/autoplay/ViewedPile.h"
#include "game/autoplay/ViewedPlayer.h"
#include "game/autoplay/ViewedRoom.h"
#include "game/autoplay/ViewedTravel.h"
#include "game/autoplay/ViewedZone.h"

namespace pizzeria {

// Everything the bot can see of the shop at one moment: what a player reads off
// the screen (stacks, piles, prices, the guidance arrow), gathered from the
// components' public state. The planner decides on this alone.
struct ShopView {
  bool hasPlayer = false;
  ViewedPlayer player;
  std::vector<ViewedZone> zones;
  std::vector<ViewedPile> piles;
  std::vector<ViewedPad> pads;
  std::vector<ViewedDesk> desks;
  std::vector<ViewedRoom> rooms;
  ViewedGuidance guidance;
  ViewedPhone phone;
  std::vector<ViewedBonus> bonuses;
  ViewedOffer offer;
  std::vector<ViewedDrinks> drinks;
  ViewedTravel travel;
  // The shop open now ("level-1" ...) and the share of its pads bought, in percent.
  std::string shop;
  float progress = 0;
  int phase = 0;
  // The level-map button's attention mark: a newly unlocked shop waits.
  bool mapMarkShown = false;
  // The shop's own counts since it opened: items of the orders the registers
  // completed, and items the guests ate at the tables.
  long itemsSold = 0;
  long itemsEaten = 0;
  // Items sold by kind ("Pizza", "PizzaBox", "Cone", "Souffle", "Drink").
  std::map<std::string, long> soldByKind;
  // What the shop's pools hold parked for reuse: items, walking customers, cars.
  int parkedItems = 0;
  int parkedCustomers = 0;
  int parkedCars = 0;
};

}  // namespace pizzeria
