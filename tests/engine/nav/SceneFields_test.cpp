/*
 * Names the fields expected of the two navigation components for the shared SceneFields suite, and
 * reopens its namespace so that the suite and its helper types are found.
 */
#include "support/RegisteredFieldsTest.h"

namespace registeredfields {
namespace {

INSTANTIATE_TEST_SUITE_P(
    Navigation, SceneFields,
    ::testing::Values(Registered{"NavMeshSurface", {"size", "center", "agentTypeID", "defaultArea"}},
                      Registered{"NavMeshAgent",
                                 {"agentTypeID", "speed", "angularSpeed", "acceleration", "stoppingDistance", "radius",
                                  "height", "areaMask", "baseOffset"}}),
    RegisteredName);

}  // namespace
}  // namespace registeredfields
