/*
 * Checks that the navigation mesh follows obstacles and surfaces as they appear, change and go,
 * and that agents walk accordingly. The tests change the scene either before the build or after
 * it; in the second case a frame or a direct UpdateNavMesh call has to pass before the mesh is
 * asked again. Results are read through sampled points, the count of rebuilt tiles, and the
 * distance an agent really walked.
 */
#include <gtest/gtest.h>

#include "NavTestScene.h"

using engine::BoxCollider;
using engine::NavMeshAgent;

namespace {

using Obstacles = NavTestScene;

// Walks the agent until it arrives, failing if its centre ever comes nearer
// the wall than most of its radius; returns the distance it walked.
float WalkAvoiding(NavShop& t, NavMeshAgent& agent, glm::vec3 wallAt, glm::vec3 wallSize, int limit) {
  float walked = 0;
  glm::vec3 last = agent.transform().position();
  for (int i = 0; i < limit; ++i) {
    t.Frames(1);
    const glm::vec3 here = agent.transform().position();
    walked += glm::length(here - last);
    last = here;
    // Distance from the agent's centre to the wall's rectangle, axis by axis, with 0 where the
    // centre lies within the wall's extent. For a wall 0.5 wide at x = 0, an agent at x = -0.6
    // beside it gets dx = 0.35 and dz = 0; with radius 0.3 the limit is 0.24, so that is still
    // clear.
    const float dx = std::max(0.0f, std::abs(here.x - wallAt.x) - wallSize.x / 2);
    const float dz = std::max(0.0f, std::abs(here.z - wallAt.z) - wallSize.z / 2);
    const bool inside = std::hypot(dx, dz) < agent.radius * 0.8f;
    EXPECT_FALSE(inside) << "frame " << i << " at " << here.x << ", " << here.z;
    // EXPECT_FALSE does not end the function, so the loop stops here itself; otherwise an agent
    // stuck in the wall would report a failure for every frame left.
    if (inside || NavShop::Arrived(agent)) break;
  }
  return walked;
}

TEST_F(Obstacles, PathsGoAroundObstaclesPresentAtBuild) {
  Wall("Wall", {0, 0, 0}, {0.5f, 2, 12});
  Build();
  NavMeshAgent& agent = Agent("Customer", {-5, 0, 0});
  agent.SetDestination({5, 0, 0});
  Frames(1);
  // The straight line is 10 long. The wall ends at z = 6, so the shortest way round is 2 *
  // hypot(4.75, 6) + 0.5, about 15.8, and only a detour can exceed 14.
  EXPECT_GT(agent.remainingDistance(), 14);  // around the end of the wall and back
  const float walked = WalkAvoiding(*this, agent, {0, 0, 0}, {0.5f, 2, 12}, 900);
  EXPECT_TRUE(Arrived(agent));
  EXPECT_GT(walked, 14);
}

TEST_F(Obstacles, AnObstacleAppearingOnThePathIsWalkedAround) {
  Build();
  NavMeshAgent& agent = Agent("Customer", {-6, 0, 0});
  agent.SetDestination({6, 0, 0});
  Frames(20);
  // Makes sure the agent is still well short of x = -0.25, where the wall's near face is about to
  // appear, so the wall cuts the path and does not land on the agent.
  ASSERT_LT(agent.transform().position().x, -3.5f);
  Wall("Door", {0, 0, 0}, {0.5f, 2, 12});  // a new room's wall goes up
  Frames(1);
  EXPECT_GT(navigation.lastRebuiltTileCount(), 0);
  const float walked = WalkAvoiding(*this, agent, {0, 0, 0}, {0.5f, 2, 12}, 900);
  EXPECT_TRUE(Arrived(agent));
  // Only the walk after the wall went up is counted. Even from x = -3.5 the way round its end is
  // about 15.6, against 9.5 straight through.
  EXPECT_GT(walked, 14);
}

TEST_F(Obstacles, ATableCutsTheMeshOnlyOnceItIsSolid) {
  engine::GameObject& table = Wall("Table", {0, 0, 0}, {2, 1, 2}, /*trigger=*/true);
  Build();
  engine::NavMeshHit hit;
  ASSERT_TRUE(navigation.SamplePosition({0, 0, 0}, hit, 0.2f, engine::NavigationWorld::kAllAreas));
  EXPECT_LT(hit.distance, 0.05f);

  table.GetComponent<BoxCollider>()->isTrigger = false;
  Frames(2);
  ASSERT_TRUE(navigation.SamplePosition({0, 0, 0}, hit, 3, engine::NavigationWorld::kAllAreas));
  // The larger of |x| and |z| tells how far out of the square table the point lies. The faces are
  // at 1, and the mesh has to keep at least 0.25 more than that for the agent's radius.
  EXPECT_GE(std::max(std::abs(hit.position.x), std::abs(hit.position.z)), 1.0f + 0.25f);

  // Moving it away (or removing it) gives the floor back.
  table.SetActive(false);
  Frames(2);
  ASSERT_TRUE(navigation.SamplePosition({0, 0, 0}, hit, 0.2f, engine::NavigationWorld::kAllAreas));
  EXPECT_LT(hit.distance, 0.05f);
}

TEST_F(Obstacles, OnlyTheTilesNearAChangeAreRebuilt) {
  engine::GameObject& big = scene.CreateGameObject("Big");
  big.AddComponent<engine::NavMeshSurface>().size = {40, 0.1f, 40};
  Build();
  Wall("Table", {3, 0, 3}, {2, 1, 2});
  // Called directly with no frame run in between, so the tile count read below belongs to this one
  // change.
  navigation.UpdateNavMesh();
  const int tile = navigation.settings().tileSize;
  const float tileWorld = tile * navigation.settings().cellSize;
  // Tiles needed for the 40 x 40 surface, with a part tile counted as a whole one. With tiles 6.4
  // wide, for example, that is 7 * 7 = 49, and a quarter of it in whole numbers is 12. The bound
  // of 9 is a block of 3 by 3 tiles around the table.
  const int all = static_cast<int>(std::ceil(40 / tileWorld) * std::ceil(40 / tileWorld));
  EXPECT_GT(navigation.lastRebuiltTileCount(), 0);
  EXPECT_LE(navigation.lastRebuiltTileCount(), 9);
  EXPECT_LT(navigation.lastRebuiltTileCount(), all / 4);
}

TEST_F(Obstacles, ASurfaceSwitchedOnLaterIsWalkable) {
  engine::GameObject& annex = scene.CreateGameObject("Annex");
  // The annex reaches from x = 10 to 22 and so touches the floor's edge at x = 10. The agent at
  // the end can reach x = 18 only if the new tiles join up with the old ones.
  annex.transform().SetPosition({16, 0, 0});
  auto& surface = annex.AddComponent<engine::NavMeshSurface>();
  surface.size = {12, 0.1f, 6};
  annex.SetActive(false);
  Build();
  engine::NavMeshHit hit;
  EXPECT_FALSE(navigation.SamplePosition({18, 0, 0}, hit, 0.5f, engine::NavigationWorld::kAllAreas));
  annex.SetActive(true);
  navigation.UpdateNavMesh();
  EXPECT_TRUE(navigation.SamplePosition({18, 0, 0}, hit, 0.5f, engine::NavigationWorld::kAllAreas));
  NavMeshAgent& agent = Agent("Customer", {0, 0, 0});
  agent.SetDestination({18, 0, 0});
  EXPECT_GT(FramesUntilArrived(agent, 900), 0);
}

}  // namespace

namespace {

TEST_F(Obstacles, UnloadingTheSceneForgetsItsMesh) {
  Build();
  NavMeshAgent& agent = Agent("Customer", {0, 0, 0});
  agent.SetDestination({5, 0, 0});
  Frames(5);
  // The agent is still on its way when its scene goes. From here on only engine and navigation are
  // used, as scene, floor and agent refer to what was unloaded.
  engine.UnloadScene(scene);
  Frames(1);
  EXPECT_FALSE(navigation.isBuilt());
  engine::NavMeshHit hit;
  EXPECT_FALSE(navigation.SamplePosition({0, 0, 0}, hit, 1, engine::NavigationWorld::kAllAreas));
}

}  // namespace
