/*
 * Turns the shop's bonus pickups on once, and only after Start has run. A request that comes
 * earlier is kept in _switchOnAsked and replayed by Start; _bonusesActive makes later requests do
 * nothing. Switching on builds one navigation filter from the configured names, loads the saved
 * first-use record and hands both to each pickup still alive, along with the character, the
 * timers' parent and the whole list.
 */
#include "game/money/BonusManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/nav/NavigationWorld.h"
#include "game/characters/MainCharacter.h"
#include "game/persistence/DatabaseController.h"

namespace pizzeria {

BonusManager* BonusManager::Instance = nullptr;

void BonusManager::Awake() { Instance = this; }

void BonusManager::OnDestroy() {
  // A manager that woke later has already put itself in Instance; the check keeps this one from
  // erasing it.
  if (Instance == this) Instance = nullptr;
}

engine::NavMeshQueryFilter BonusManager::CreateNavMeshQueryFilter() const {
  engine::NavMeshQueryFilter filter{0, 0};
  const engine::NavigationWorld* navigation = engine().FindSystem<engine::NavigationWorld>();
  if (!navigation) return filter;
  const int area = navigation->settings().GetAreaFromName(navMeshAreaName);
  // One bit per area: index 3 gives 1 << 3 = 8. A negative index gives mask 0, which admits no
  // area, and is never used as a shift count.
  filter.areaMask = area >= 0 ? 1 << area : 0;
  for (int i = 0; i < navigation->GetSettingsCount(); ++i) {
    const engine::AgentTypeSettings& agent = navigation->GetSettingsByIndex(i);
    if (agent.name == agentTypeName) {
      filter.agentTypeID = agent.agentTypeID;
      break;
    }
  }
  return filter;
}

void BonusManager::Start() {
  _started = true;
  if (_switchOnAsked) SetActiveBonuses();
}

void BonusManager::SetActiveBonuses() {
  // The level manager re-activates the reached phases at its creation, before the
  // pickups and the character have all woken: they are switched on at the start.
  if (!_started) {
    _switchOnAsked = true;
    return;
  }
  // Every reached phase is activated again when the shop loads: switch on once.
  if (_bonusesActive) return;
  _bonusesActive = true;
  const engine::NavMeshQueryFilter filter = CreateNavMeshQueryFilter();
  // Read once before the loop, so the pickups all start from the same record.
  const auto record = DatabaseController::GetDataFromLocal<BonusFirstUseControl>("bonusFirstUseControl");
  for (const auto& handle : bonuses) {
    if (Bonus* bonus = handle.get()) {
      bonus->SetActiveBonus(mainCharacter.get(), parentOfBonusTimmers.get(), record, filter, bonuses);
    }
  }
  engine::Log::Message("The bonus pickups are on (" + std::to_string(bonuses.size()) + ")");
}

void BonusManager::RegisterFields(engine::FieldTable<BonusManager>& t) {
  t.Field("bonuses", &BonusManager::bonuses)
      .Field("mainCharacter", &BonusManager::mainCharacter)
      .Field("parentOfBonusTimmers", &BonusManager::parentOfBonusTimmers)
      .Field("agentTypeName", &BonusManager::agentTypeName)
      .Field("navMeshAreaName", &BonusManager::navMeshAreaName);
}

ENGINE_REGISTER_COMPONENT(BonusManager)

}  // namespace pizzeria
