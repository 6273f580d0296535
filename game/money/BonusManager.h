#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/nav/NavMeshQueryFilter.h"
#include "engine/scene/FieldRegistry.h"
#include "game/money/Bonus.h"

namespace pizzeria {

class MainCharacter;

// The shop's bonus pickups, switched on together when the build-up reaches the
// phase that enables them.
class BonusManager : public engine::Component {
 public:
  static BonusManager* Instance;

  std::vector<engine::Handle<Bonus>> bonuses;
  engine::Handle<MainCharacter> mainCharacter;
  engine::Handle<engine::GameObject> parentOfBonusTimmers;
  std::string agentTypeName = "Bonus";
  std::string navMeshAreaName = "Walkable";

  // Switches every pickup on.
  void SetActiveBonuses();
  // The query filter for spots on the walkable area of the "Bonus" agent's mesh
  // (agent type 0 when the settings name no such agent).
  engine::NavMeshQueryFilter CreateNavMeshQueryFilter() const;
  bool bonusesActive() const { return _bonusesActive; }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  static void RegisterFields(engine::FieldTable<BonusManager>& t);

 private:
  bool _bonusesActive = false;
  bool _started = false;
  bool _switchOnAsked = false;
};

}  // namespace pizzeria
