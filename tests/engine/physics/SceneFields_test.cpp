/*
 * Feeds the shared SceneFields suite one entry for each component listed here, pairing its name
 * with a list of field names; BoxCollider alone lists navigationObstacle, and CharacterMotion and
 * Rigidbody list no isTrigger.
 */
#include "support/RegisteredFieldsTest.h"

namespace registeredfields {
namespace {

INSTANTIATE_TEST_SUITE_P(
    Physics, SceneFields,
    ::testing::Values(Registered{"BoxCollider", {"isTrigger", "center", "navigationObstacle", "size"}},
                      Registered{"SphereCollider", {"isTrigger", "center", "radius"}},
                      Registered{"CapsuleCollider", {"isTrigger", "center", "radius", "height", "direction"}},
                      Registered{"CharacterMotion", {"center", "radius", "height", "stepOffset"}},
                      Registered{"Rigidbody", {"bodyType", "mass", "velocity"}}),
    RegisteredName);

}  // namespace
}  // namespace registeredfields
