#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/scene/FieldRegistry.h"

namespace pizzeria {

class CashRegisterController;
class TableController;

// Hands out seats: keeps the free tables, the tables being filled and the
// registers whose head customer waits for a seat. A table being filled is always
// completed before another free one is opened; free tables open in random order.
class TableManager : public engine::Component {
 public:
  static TableManager* Instance;

  // A table is free (at its start and once its trash is cleared).
  void AddNewTable(TableController& table);
  // A register's head customer has its eat-in order and needs a seat.
  void RequestTable(CashRegisterController& register_);

  const std::vector<engine::Handle<TableController>>& availableTables() const { return _availableTables; }
  const std::vector<engine::Handle<TableController>>& pendingTables() const { return _pendingTables; }
  const std::vector<engine::Handle<CashRegisterController>>& tableRequests() const { return _tableRequests; }

  void Awake() override;
  void OnDestroy() override;

  static void RegisterFields(engine::FieldTable<TableManager>& t);

 private:
  // Handles the oldest request, if a table can take it.
  void LookForAvailableTable();

  std::vector<engine::Handle<TableController>> _availableTables;
  std::vector<engine::Handle<TableController>> _pendingTables;
  std::vector<engine::Handle<CashRegisterController>> _tableRequests;
};

}  // namespace pizzeria
