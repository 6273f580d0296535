/*
 * Checks the triangles that FillGeometry::Triangles returns for a partly filled picture. They come
 * as a flat list of corners, three to a triangle, within a unit square whose y points up. Straight
 * fills are judged by their bounding box, radial ones first by area and then by which points they
 * cover.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/render/gl/FillGeometry.h"

using engine::FillGeometry;
using engine::FillMethod;

namespace {

TEST(FillGeometry, StraightFillsShowTheFillAmountFromTheirOriginEdge) {
  struct Case {
    FillMethod method;
    int origin;
    float amount;
    glm::vec2 lo, hi;  // the part shown
  };
  // Origin 0 is the left or bottom edge and 1 the right or top, so 0.3 from the right spans x 0.7
  // to 1. An amount of 2 is held to the whole square, and None shows everything even at 0.
  const Case cases[] = {
      {FillMethod::Horizontal, 0, 0.3f, {0, 0}, {0.3f, 1}}, {FillMethod::Horizontal, 1, 0.3f, {0.7f, 0}, {1, 1}},
      {FillMethod::Vertical, 0, 0.25f, {0, 0}, {1, 0.25f}}, {FillMethod::Vertical, 1, 0.25f, {0, 0.75f}, {1, 1}},
      {FillMethod::Horizontal, 0, 2.0f, {0, 0}, {1, 1}},    {FillMethod::None, 0, 0.0f, {0, 0}, {1, 1}},
  };
  for (const Case& c : cases) {
    const auto triangles = FillGeometry::Triangles(c.method, c.amount, c.origin, true);
    ASSERT_FALSE(triangles.empty());
    // Each starts at the opposite corner of the unit square, so the points pull them to the true
    // bounds.
    glm::vec2 lo(1), hi(0);
    for (const glm::vec2& p : triangles) {
      lo = glm::min(lo, p);
      hi = glm::max(hi, p);
    }
    EXPECT_NEAR(lo.x, c.lo.x, 1e-5f);
    EXPECT_NEAR(lo.y, c.lo.y, 1e-5f);
    EXPECT_NEAR(hi.x, c.hi.x, 1e-5f);
    EXPECT_NEAR(hi.y, c.hi.y, 1e-5f);
  }
  EXPECT_TRUE(FillGeometry::Triangles(FillMethod::Vertical, 0, 0, true).empty());
  // An amount that is not a number shows nothing, just like 0.
  EXPECT_TRUE(FillGeometry::Triangles(FillMethod::Horizontal, std::nanf(""), 0, true).empty());
}

// A radial fill sweeps an angle; at every eighth of a turn the square's symmetry
// makes its area the fill amount too.
TEST(FillGeometry, RadialFillsSweepFromTheirOriginSide) {
  for (int origin = 0; origin < 4; ++origin) {
    for (bool clockwise : {true, false}) {
      for (int eighths = 1; eighths <= 8; ++eighths) {
        const float amount = static_cast<float>(eighths) / 8.0f;
        SCOPED_TRACE(testing::Message() << "origin " << origin << (clockwise ? " clockwise " : " anticlockwise ")
                                        << amount);
        const auto triangles = FillGeometry::Triangles(FillMethod::Radial360, amount, origin, clockwise);
        // The area tells how much is covered, not where; the corner test below settles that.
        EXPECT_NEAR(FillGeometry::Area(triangles), amount, 1e-4f);
      }
    }
  }
  EXPECT_TRUE(FillGeometry::Triangles(FillMethod::Radial360, 0, 0, true).empty());
}

TEST(FillGeometry, AQuarterFromTheTopClockwiseIsTheTopRightCorner) {
  struct Case {
    int origin;
    bool clockwise;
    glm::vec2 inside;
    glm::vec2 outside;
  };
  // Origins run bottom, right, top, left. The sweep starts at the middle of that side, so a
  // quarter turn fills one quadrant, and the probes sit at the quadrants' centres, away from any
  // edge.
  const Case cases[] = {
      {2, true, {0.75f, 0.75f}, {0.25f, 0.75f}},   // from the top, clockwise: top right
      {2, false, {0.25f, 0.75f}, {0.75f, 0.75f}},  // from the top, anticlockwise: top left
      {0, true, {0.25f, 0.25f}, {0.75f, 0.25f}},   // from the bottom, clockwise: bottom left
      {1, true, {0.75f, 0.25f}, {0.75f, 0.75f}},   // from the right, clockwise: bottom right
      {3, true, {0.25f, 0.75f}, {0.25f, 0.25f}},   // from the left, clockwise: top left
  };
  // A point is inside a triangle when it lies on the same side of all three edges. Both signs are
  // accepted because the winding may differ with the sweep direction, and a point on an edge
  // counts as covered.
  const auto covers = [](const std::vector<glm::vec2>& triangles, glm::vec2 p) {
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
      const glm::vec2 a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
      const auto side = [](glm::vec2 u, glm::vec2 v, glm::vec2 w) {
        // The cross product of u to v and u to w: positive when w lies left of the line, zero when
        // it lies on it.
        return (v.x - u.x) * (w.y - u.y) - (v.y - u.y) * (w.x - u.x);
      };
      const float d1 = side(a, b, p), d2 = side(b, c, p), d3 = side(c, a, p);
      if ((d1 >= 0 && d2 >= 0 && d3 >= 0) || (d1 <= 0 && d2 <= 0 && d3 <= 0)) return true;
    }
    return false;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "origin " << c.origin);
    const auto triangles = FillGeometry::Triangles(FillMethod::Radial360, 0.25f, c.origin, c.clockwise);
    EXPECT_TRUE(covers(triangles, c.inside));
    EXPECT_FALSE(covers(triangles, c.outside));
  }
}

}  // namespace
