/*
 * Matches registers that ask for a table with tables that have free chairs. New tables and new
 * requests both run the same matching step, so whichever side arrives last triggers it. A partly
 * filled table waits in _pendingTables and is served before any empty one, which fills one table
 * before another is opened. A full table is in neither list until it adds itself again.
 */
#include "game/service/TableManager.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "game/service/CashRegisterController.h"
#include "game/service/TableController.h"

namespace pizzeria {

TableManager* TableManager::Instance = nullptr;

void TableManager::Awake() { Instance = this; }

void TableManager::OnDestroy() {
  // Keeps a manager that is destroyed late from clearing a newer instance.
  if (Instance == this) Instance = nullptr;
}

void TableManager::AddNewTable(TableController& table) {
  _availableTables.emplace_back(&table);
  LookForAvailableTable();
}

void TableManager::RequestTable(CashRegisterController& register_) {
  _tableRequests.emplace_back(&register_);
  LookForAvailableTable();
}

void TableManager::LookForAvailableTable() {
  // Tables and registers destroyed with their objects drop out.
  auto gone = [](const auto& handle) { return !handle; };
  // The purge comes first because the code below dereferences the handles without testing them.
  std::erase_if(_availableTables, gone);
  std::erase_if(_pendingTables, gone);
  std::erase_if(_tableRequests, gone);
  if (_tableRequests.empty() || (_availableTables.empty() && _pendingTables.empty())) return;

  CashRegisterController& request = *_tableRequests.front().get();
  if (!_pendingTables.empty()) {
    TableController& table = *_pendingTables.front().get();
    // For a table with two chairs, the first guest leaves 1 free and the table becomes pending;
    // the second leaves 0 and it is removed here.
    if (table.GetChair(request) <= 0) _pendingTables.erase(_pendingTables.begin());
  } else {
    const int pick = random().Range(0, static_cast<int>(_availableTables.size()));
    // The handle is copied before the erase, which would invalidate a reference into the vector.
    const engine::Handle<TableController> table = _availableTables[static_cast<std::size_t>(pick)];
    _availableTables.erase(_availableTables.begin() + pick);
    if (table->GetChair(request) >= 1) _pendingTables.push_back(table);
  }
  // Only the oldest request is handled per call; it is dropped even when its guest
  // was not ready to be seated.
  _tableRequests.erase(_tableRequests.begin());
}

void TableManager::RegisterFields(engine::FieldTable<TableManager>& t) {
  t.Field("_availableTables", &TableManager::_availableTables)
      .Field("_pendingTables", &TableManager::_pendingTables)
      .Field("_tableRequests", &TableManager::_tableRequests);
}

ENGINE_REGISTER_COMPONENT(TableManager)

}  // namespace pizzeria
