#pragma once

#include "game/vocabulary/ObjectType.h"

namespace pizzeria {

// The height of one slot of a stack: items pile along their parent's up axis, and
// the n-th item (from 1) sits n slot heights above the stack's origin. A slot is
// the item's bounds height times the multiplier of its kind (a flat pizza needs
// room above it, a box less).
class SlotHeight {
 public:
  // The multiplier of an item kind; 1 for kinds without their own.
  static float Multiplier(ObjectType type);
  // One slot for an item of this bounds height stacked as `type`.
  static float Of(float boundsHeight, ObjectType type) { return boundsHeight * Multiplier(type); }
};

}  // namespace pizzeria
