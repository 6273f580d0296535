/*
 * Holds parked customers in a list and hands them out oldest first. Park appends at the end and
 * Take searches from the front, so the first match is the one that has waited longest. Entries
 * whose object was destroyed are passed over and stay in the list.
 */
#include "game/level/CustomerPool.h"

#include "engine/core/Transform.h"

namespace pizzeria {

engine::GameObject* CustomerPool::Take(CustomerType customerType, engine::GameObject* parent, const glm::vec3& position,
                                       const glm::quat& rotation, bool activateFirst) {
  for (auto it = _parked.begin(); it != _parked.end(); ++it) {
    if (it->CustomerType != customerType) continue;
    engine::GameObject* customer = it->CustomerHandler.get();
    if (!customer) continue;  // destroyed while parked
    // Erasing invalidates the iterator, so from here the function must return and not go on with
    // the loop.
    _parked.erase(it);
    if (activateFirst) customer->SetActive(true);
    customer->SetParent(parent);
    customer->transform().SetPosition(position);
    customer->transform().SetRotation(rotation);
    if (!activateFirst) customer->SetActive(true);
    return customer;
  }
  return nullptr;
}

void CustomerPool::Park(engine::GameObject& customer, CustomerType customerType, engine::GameObject* passiveParent) {
  customer.SetParent(passiveParent);
  _parked.push_back(CustomerPooling{customerType, &customer});
  customer.SetActive(false);
}

}  // namespace pizzeria
