/*
 * Plays StationPop on a small station and reads the local scales of its two parts as time runs.
 * The part that is only drawn swells and settles, the part with a collider keeps its size, and
 * afterwards the scales are exact and the component is gone.
 */
#include <gtest/gtest.h>

#include <glm/vec3.hpp>

#include "engine/render/RenderWorld.h"
#include "game/stations/StationPop.h"
#include "support/ShopFixture.h"

namespace {

using namespace shoptest;
using pizzeria::StationPop;

// A station with a drawn-only part and a part that is also a solid obstacle.
class StationPopTest : public ShopFixture {
 protected:
  void SetUp() override {
    ShopFixture::SetUp();
    // Both parts share this renderer, so the collider is the only component that sets them apart.
    const Json box = Component("MeshRenderer", {{"shape", "Box"}, {"size", Vec({1, 1, 1})}});
    Add(Object("Station", {0, 0, 0}, Json::array(),
               Json::array({Object("Sign", {0, 2, 0}, Json::array({box})),
                            Object("Counter", {0, 0, 0},
                                   Json::array({box, Component("BoxCollider", {{"size", Vec({1, 1, 1})}})}))})));
    Load();
    RunFrames(1);
  }
  glm::vec3 Scale(const char* path) { return Find(path).transform().localScale(); }
};

TEST_F(StationPopTest, TheDrawnPartsSwellAndSettleWhileColliderPartsStay) {
  StationPop::Play(Find("Station"));
  RunSeconds(StationPop::kSeconds * 0.6);
  EXPECT_GT(Scale("Station/Sign").x, 1.05f) << "past its size near the top of the pop";
  EXPECT_EQ(Scale("Station/Counter"), glm::vec3(1)) << "a part with a collider never moves";
  // Together with the 0.6 before, this runs 1.6 times the pop's length, so the pop is over.
  RunSeconds(StationPop::kSeconds);
  EXPECT_EQ(Scale("Station/Sign"), glm::vec3(1)) << "back to exactly its size";
  EXPECT_EQ(Find("Station").GetComponent<StationPop>(), nullptr) << "the pop removes itself";
}

TEST_F(StationPopTest, ARunThatDrawsNothingPlaysNoPop) {
  // Switched off before Play, this counts as a run that draws nothing.
  engine.System<engine::RenderWorld>().SetParticlesDrawn(false);
  StationPop::Play(Find("Station"));
  RunFrames(3);
  EXPECT_EQ(Scale("Station/Sign"), glm::vec3(1));
  EXPECT_EQ(Find("Station").GetComponent<StationPop>(), nullptr);
}

}  // namespace
