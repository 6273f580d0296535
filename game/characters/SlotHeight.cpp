/*
 * Gives each item kind the factor that turns its bounds height into one stack slot; an unlisted
 * value gets 1.
 */
#include "game/characters/SlotHeight.h"

namespace pizzeria {

float SlotHeight::Multiplier(ObjectType type) {
  switch (type) {
    case ObjectType::Pizza: return 3.0f;
    case ObjectType::PizzaBox: return 1.7f;
    case ObjectType::Trash: return 1.2f;
    case ObjectType::Money: return 1.0f;
    case ObjectType::Cone: return 1.3f;
    case ObjectType::Souffle: return 1.3f;
  }
  return 1.0f;
}

}  // namespace pizzeria
