#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/render/PrimitiveGeometry.h"
#include "engine/render/gl/MeshKey.h"
#include "engine/render/gl/ShapeMeshBuilder.h"

using engine::MeshData;
using engine::MeshKey;
using engine::PrimitiveGeometry;
using engine::PrimitiveShape;
using engine::ShapeMeshBuilder;

namespace {

const PrimitiveShape kShapes[] = {PrimitiveShape::Box,       PrimitiveShape::Cylinder, PrimitiveShape::Sphere,
                                  PrimitiveShape::Capsule,   PrimitiveShape::Quad,     PrimitiveShape::Plane,
                                  PrimitiveShape::Cone,      PrimitiveShape::Torus,    PrimitiveShape::Disc,
                                  PrimitiveShape::RoundedBox};

// The mesh of a primitive, stretched to its size, must fill the same box the
// engine reports as its bounds: otherwise what is drawn and what the game measures
// (heights of stacks, the middle of a station) part ways.
TEST(ShapeMeshBuilder, DrawsEveryPrimitiveInsideTheBoundsTheEngineReports) {
  const glm::vec3 sizes[] = {{1, 1, 1}, {2, 0.5f, 1}, {0.6f, 1.8f, 0.6f}, {3, 0.2f, 3}};
  for (PrimitiveShape shape : kShapes) {
    for (const glm::vec3& size : sizes) {
      for (int detail = 0; detail <= MeshKey::kFinest; ++detail) {
        const PrimitiveGeometry geometry{shape, size, {0, 0, 0}, 0.15f};
        SCOPED_TRACE(testing::Message() << "shape " << static_cast<int>(shape) << " size " << size.x << "," << size.y
                                        << "," << size.z << " detail " << detail);
        const MeshData mesh = ShapeMeshBuilder::Build(MeshKey::For(geometry, detail));
        ASSERT_FALSE(mesh.indices.empty());
        glm::vec3 lo(1e9f), hi(-1e9f);
        for (const auto& v : mesh.vertices) {
          lo = glm::min(lo, v.position * size);
          hi = glm::max(hi, v.position * size);
        }
        const engine::Bounds bounds = geometry.LocalBounds();
        const float tolerance = 0.02f * glm::length(size);
        for (int axis = 0; axis < 3; ++axis) {
          EXPECT_NEAR(lo[axis], bounds.min()[axis], tolerance) << "axis " << axis;
          EXPECT_NEAR(hi[axis], bounds.max()[axis], tolerance) << "axis " << axis;
        }
      }
    }
  }
}

TEST(ShapeMeshBuilder, TrianglesFaceOutwardsWithUnitNormals) {
  for (PrimitiveShape shape : kShapes) {
    for (int detail = 0; detail <= MeshKey::kFinest; ++detail) {
      SCOPED_TRACE(testing::Message() << "shape " << static_cast<int>(shape) << " detail " << detail);
      const MeshData mesh = ShapeMeshBuilder::Build(MeshKey::For({shape, {1, 1, 1}, {0, 0, 0}, 0.2f}, detail));
      ASSERT_EQ(mesh.indices.size() % 3, 0u);
      int inward = 0;
      for (size_t i = 0; i < mesh.indices.size(); i += 3) {
        const auto& a = mesh.vertices[mesh.indices[i]];
        const auto& b = mesh.vertices[mesh.indices[i + 1]];
        const auto& c = mesh.vertices[mesh.indices[i + 2]];
        EXPECT_NEAR(glm::length(a.normal), 1.0f, 1e-4f);
        // Wound counter-clockwise about the normal (the renderer culls by this).
        const glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
        if (glm::dot(face, a.normal + b.normal + c.normal) <= 0) ++inward;
      }
      EXPECT_EQ(inward, 0);
    }
  }
}

TEST(ShapeMeshBuilder, SmallShapesGetFewerVertices) {
  const PrimitiveGeometry sphere{PrimitiveShape::Sphere, {1, 1, 1}, {0, 0, 0}, 0};
  size_t previous = 0;
  for (float pixels : {4.0f, 30.0f, 200.0f}) {
    const size_t count = ShapeMeshBuilder::Build(MeshKey::For(sphere, MeshKey::DetailFor(pixels))).vertices.size();
    EXPECT_GT(count, previous) << pixels << " pixels";
    previous = count;
  }
  // Flat-sided shapes look the same at every size: one mesh for all.
  EXPECT_EQ(MeshKey::For({PrimitiveShape::Box, {1, 1, 1}, {0, 0, 0}, 0}, 0),
            MeshKey::For({PrimitiveShape::Box, {1, 1, 1}, {0, 0, 0}, 0}, 2));
  EXPECT_EQ(MeshKey::DetailFor(std::nanf("")), 0);
}

TEST(MeshKey, ShapesOfTheSameProportionsShareAMesh) {
  const auto key = [](PrimitiveShape shape, glm::vec3 size, float radius = 0.1f) {
    return MeshKey::For({shape, size, {0, 0, 0}, radius});
  };
  // Stretching keeps a box, a sphere, a cylinder: one mesh for every size.
  EXPECT_EQ(key(PrimitiveShape::Box, {1, 1, 1}), key(PrimitiveShape::Box, {3, 0.2f, 8}));
  EXPECT_EQ(key(PrimitiveShape::Sphere, {1, 1, 1}), key(PrimitiveShape::Sphere, {2, 5, 1}));
  // Round ends and corners keep their roundness only in a mesh made for them.
  EXPECT_EQ(key(PrimitiveShape::Capsule, {0.7f, 1.5f, 0.7f}), key(PrimitiveShape::Capsule, {1.4f, 3, 1.4f}));
  EXPECT_NE(key(PrimitiveShape::Capsule, {0.7f, 1.5f, 0.7f}), key(PrimitiveShape::Capsule, {0.7f, 3, 0.7f}));
  EXPECT_NE(key(PrimitiveShape::RoundedBox, {1, 1, 1}, 0.1f), key(PrimitiveShape::RoundedBox, {1, 1, 1}, 0.3f));
  EXPECT_NE(key(PrimitiveShape::Torus, {1, 0.1f, 1}), key(PrimitiveShape::Torus, {1, 0.4f, 1}));
  EXPECT_NE(key(PrimitiveShape::Box, {1, 1, 1}), key(PrimitiveShape::RoundedBox, {1, 1, 1}));
}

}  // namespace
