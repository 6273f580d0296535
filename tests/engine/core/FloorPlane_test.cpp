/*
 * Checks that floor distances and offsets use x and z, not y.
 */
#include <gtest/gtest.h>

#include "engine/core/FloorPlane.h"

TEST(FloorPlane, DistancesLeaveTheHeightOut) {
  EXPECT_FLOAT_EQ(engine::FloorPlane::Distance({0, 0, 0}, {3, 10, 4}), 5);
  EXPECT_EQ(engine::FloorPlane::Offset({1, 2, 3}, {4, -7, 1}), glm::vec2(3, -2));
}
