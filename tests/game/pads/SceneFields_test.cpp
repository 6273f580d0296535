/*
 * Lists the UpgradeManager field names that the shared SceneFields cases run over; the suite
 * itself comes from the support header.
 */
#include "support/RegisteredFieldsTest.h"

namespace registeredfields {

INSTANTIATE_TEST_SUITE_P(Pads, SceneFields,
                         ::testing::Values(Registered{
                             "UpgradeManager",
                             {"_fill", "_alias", "_priceText", "_stationHandler", "_isTableBugfixActive", "_animator",
                              "_icons", "_levels", "_paidCost", "_upgradeCost", "_currentLevel"}}),
                         RegisteredName);

}  // namespace registeredfields
