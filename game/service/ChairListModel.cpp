/*
 * Binds the three fields of a chair entry to the names under which the field table knows them.
 */
#include "game/service/ChairListModel.h"

#include "game/service/CustomerController.h"

namespace pizzeria {

void ChairListModel::RegisterFields(engine::FieldTable<ChairListModel>& t) {
  t.Field("ChairTransform", &ChairListModel::ChairTransform)
      .Field("FirstRotation", &ChairListModel::FirstRotation)
      .Field("CustomerController", &ChairListModel::CustomerController);
}

}  // namespace pizzeria
