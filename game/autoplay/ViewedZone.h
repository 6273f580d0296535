#pragma once

#include <string>

#include <glm/vec3.hpp>

#include "engine/physics/FloorBounds.h"
#include "game/vocabulary/ObjectType.h"

namespace pizzeria {

// What the bot does in a station's trigger zone.
enum class ZoneRole {
  Take,       // a "Server" zone: carriers take the station's items
  Drop,       // a "Receiver" zone: carriers put items down
  TrashDrop,  // a "Trash" zone: the bin takes every carried piece
};

// A station's trigger zone as the bot sees it.
struct ViewedZone {
  std::string station;  // the station object's path, for the report and the logs
  ZoneRole role = ZoneRole::Take;
  ObjectType kind = ObjectType::Pizza;  // taken here (Take) or accepted here (Drop)
  glm::vec3 center{0, 0, 0};
  engine::FloorBounds bounds;
  int available = 0;     // items ready to take
  int stocked = 0;       // items on the receiving stack
  int room = 0;          // more items the receiving stack takes
  bool staffed = false;  // a waiter is on its way to clear or restock the station
  bool timed = false;    // an order that runs out (the delivery courier's): served first
};

}  // namespace pizzeria
