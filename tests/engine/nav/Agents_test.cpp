/*
 * Sends navigation agents across a mesh and checks where they end up and what they report on the
 * way. A test usually places its walls, builds the mesh, adds an agent and gives it a destination.
 * The path stays pending until a frame has worked it out, and the agent then moves a little on
 * each frame. The tests cover speed, braking, turning and stopping, moves made by other code, and
 * targets off the mesh or set before it exists.
 */
#include <gtest/gtest.h>

#include "NavTestScene.h"

using engine::NavMeshAgent;

namespace {

using Agents = NavTestScene;

TEST_F(Agents, WalksToItsDestinationAndReportsTheDistanceLeft) {
  Build();
  NavMeshAgent& agent = Agent("Customer", {-5, 0, 0});
  ASSERT_TRUE(agent.SetDestination({5, 0, 0}));
  EXPECT_TRUE(agent.pathPending());
  // The path is found during a frame, so the distance left is read only after this one.
  Frames(1);
  EXPECT_FALSE(agent.pathPending());
  EXPECT_NEAR(agent.remainingDistance(), 10, 0.2f);
  float last = agent.remainingDistance();
  int frames = 1;
  // The limit ends the loop for an agent that gets stuck.
  while (!Arrived(agent) && frames < 600) {
    Frames(1);
    ++frames;
    // The way is straight, so the distance left may not grow. The small slack is for rounding.
    EXPECT_LE(agent.remainingDistance(), last + 1e-3f) << "frame " << frames;
    last = agent.remainingDistance();
  }
  // 10 units at 3.5 per second, with speeding up and braking at 8 per second squared.
  EXPECT_GE(frames * kFrame, 10 / 3.5);
  // Reaching 3.5 at 8 per second squared takes 0.44 seconds and costs 0.22 against full speed, and
  // braking costs the same. That makes 2.86 + 0.44 = 3.3 seconds, inside the limit of 3.86.
  EXPECT_LE(frames * kFrame, 10 / 3.5 + 1.0);
  const glm::vec3 here = agent.transform().position();
  EXPECT_LT(Flat(here, {5, 0, 0}), 0.1f);
  EXPECT_NEAR(here.y, 0, 0.03f);
  // More frames must not push the agent away again, and the tolerance is tighter than on arrival.
  Frames(60);
  EXPECT_LT(Flat(agent.transform().position(), {5, 0, 0}), 0.05f);
  EXPECT_TRUE(Arrived(agent));
}
}  // namespace

namespace {

TEST_F(Agents, MovesInGameTime) {
  Build();
  NavMeshAgent& agent = Agent("Customer", {-5, 0, 0});
  agent.SetDestination({5, 0, 0});
  Frames(30);
  // The agent starts at x = -5, so adding 5 gives the distance walked.
  const float normal = agent.transform().position().x + 5;

  // Has an engine of its own, so its time scale does not touch the first agent.
  NavShop other;
  other.Build();
  NavMeshAgent& slow = other.Agent("Customer", {-5, 0, 0});
  slow.SetDestination({5, 0, 0});
  other.engine.time().SetTimeScale(0.5);
  // 60 frames at half speed are as much game time as 30 at full speed, so both agents should have
  // walked equally far.
  other.Frames(60);
  EXPECT_NEAR(slow.transform().position().x + 5, normal, 0.05f);
  other.engine.time().SetTimeScale(0);
  const glm::vec3 paused = slow.transform().position();
  other.Frames(30);
  EXPECT_EQ(slow.transform().position(), paused);
}

TEST_F(Agents, TurnsTowardsItsHeadingAtItsAngularSpeed) {
  Build();
  NavMeshAgent& agent = Agent("Customer", {0, 0, -5});
  agent.SetDestination({6, 0, -5});  // along +x: a yaw of 90
  Frames(2);
  const float early = agent.transform().eulerAngles().y;
  EXPECT_GT(early, 0.5f);
  // Two frames of turning at 120 degrees per second, with half a degree of slack. An agent that
  // snapped to its heading would already read 90.
  EXPECT_LE(early, 120 * 2 * kFrame + 0.5f);
  Frames(60);
  EXPECT_NEAR(agent.transform().eulerAngles().y, 90, 1);
}

TEST_F(Agents, StopsWhenToldAndGoesOnWhenAllowed) {
  Build();
  NavMeshAgent& agent = Agent("Car", {-8, 0, 0});
  agent.SetDestination({8, 0, 0});
  Frames(60);
  agent.SetIsStopped(true);
  Frames(30);  // brakes at its acceleration: 3.5 per second is gone in under half a second
  const glm::vec3 stopped = agent.transform().position();
  Frames(60);
  EXPECT_LT(Flat(agent.transform().position(), stopped), 1e-3f);
  EXPECT_TRUE(agent.isStopped());
  EXPECT_FALSE(agent.pathPending());
  EXPECT_GT(agent.remainingDistance(), 0.1f);
  // A stop keeps the path. The way runs along x, so what is left is 8 minus the place where the
  // agent stands.
  EXPECT_NEAR(agent.remainingDistance(), 8 - stopped.x, 0.1f);
  // Lifting the stop is enough to go on, with no new destination.
  agent.SetIsStopped(false);
  EXPECT_GT(FramesUntilArrived(agent, 600), 0);
  EXPECT_LT(Flat(agent.transform().position(), {8, 0, 0}), 0.1f);
}

TEST_F(Agents, AStopSetBeforeThePathKeepsTheAgentStill) {
  Build();
  NavMeshAgent& agent = Agent("Car", {-8, 0, 0});
  agent.SetIsStopped(true);
  // A new destination does not lift the stop. The path is still found, with 8 - (-8) = 16 to go,
  // but no step is taken.
  agent.SetDestination({8, 0, 0});
  Frames(60);
  EXPECT_EQ(agent.transform().position(), glm::vec3(-8, 0, 0));
  EXPECT_FALSE(agent.pathPending());
  EXPECT_NEAR(agent.remainingDistance(), 16, 0.2f);
}

TEST_F(Agents, WarpAndDirectMovesPutTheAgentElsewhere) {
  Build();
  NavMeshAgent& agent = Agent("Waiter", {-5, 0, -5});
  ASSERT_TRUE(agent.Warp({3, 0.3f, 3}));
  // The height of 0.3 asked for is not kept: the agent is put down on the mesh at 0.
  EXPECT_LT(glm::length(agent.transform().position() - glm::vec3(3, 0, 3)), 1e-3f);
  EXPECT_FALSE(agent.hasPath());
  EXPECT_FALSE(agent.Warp({50, 0, 50}));

  // The motorcycle parks itself by setting its position, then drives off from there.
  agent.transform().SetPosition({-2, 0, 6});
  Frames(1);
  // The agent has to accept the new place and not pull itself back to where it warped.
  EXPECT_EQ(agent.transform().position(), glm::vec3(-2, 0, 6));
  agent.SetDestination({-2, 0, -6});
  Frames(10);
  const glm::vec3 here = agent.transform().position();
  EXPECT_NEAR(here.x, -2, 0.05f);
  EXPECT_LT(here.z, 6);
  // Ten frames are a short way, so it must still be near z = 6. Setting off from the warp point
  // (3, 0, 3) would fail on both x and z.
  EXPECT_GT(here.z, 4);
}

TEST_F(Agents, SitsWhereItWasPutAtItsDestination) {
  // A size of 2 about x = 4 spans 3 to 5, so the chair at x = 3.2 cannot be walked to, and the
  // agent arrives at a point of the mesh next to it.
  Wall("Table", {4, 0, 0}, {2, 1, 2});
  Build();
  NavMeshAgent& agent = Agent("Customer", {-4, 0, 0});
  const glm::vec3 chair{3.2f, 0.45f, 0};  // off the mesh, beside the table
  agent.SetDestination(chair);
  ASSERT_GT(FramesUntilArrived(agent, 600), 0);
  // Seats the agent from outside. It must stay exactly there, height included, and still count as
  // arrived.
  agent.transform().SetPosition(chair);
  Frames(60);
  EXPECT_EQ(agent.transform().position(), chair);
  EXPECT_TRUE(Arrived(agent));
  // Standing up, it walks off from the mesh beside the chair.
  agent.SetDestination({-4, 0, 0});
  Frames(5);
  // Between 2 and 2.9 means that it set off from the edge of the mesh on the near side of the
  // table.
  EXPECT_LT(agent.transform().position().x, 2.9f);
  EXPECT_GT(agent.transform().position().x, 2.0f);
}

TEST_F(Agents, PutElsewhereOnTheWayItGoesOnFromThere) {
  Build();
  NavMeshAgent& agent = Agent("Customer", {-6, 0, 0});
  agent.SetDestination({6, 0, 0});
  Frames(10);
  // Moves the agent in the middle of its walk. It must neither jump back nor give up its
  // destination, but find its way from here.
  agent.transform().SetPosition({0, 0, 5});
  Frames(1);
  EXPECT_FALSE(Arrived(agent));
  EXPECT_NEAR(agent.transform().position().z, 5, 0.2f);
  EXPECT_GT(FramesUntilArrived(agent, 600), 0);
  EXPECT_LT(Flat(agent.transform().position(), {6, 0, 0}), 0.1f);
}

TEST_F(Agents, WaitsForTheMeshWhenSentBeforeItIsBuilt) {
  NavMeshAgent& agent = Agent("Motorcycle", {-5, 0, 0});
  // Accepted although there is no mesh yet. The request stays pending, and the agent stays put,
  // until Build provides one.
  EXPECT_TRUE(agent.SetDestination({5, 0, 0}));
  EXPECT_TRUE(agent.pathPending());
  Frames(5);
  EXPECT_FALSE(agent.isOnNavMesh());
  EXPECT_EQ(agent.transform().position(), glm::vec3(-5, 0, 0));
  Build();
  EXPECT_GT(FramesUntilArrived(agent, 600), 0);
  EXPECT_LT(Flat(agent.transform().position(), {5, 0, 0}), 0.1f);
}

TEST_F(Agents, RefusesTargetsFarFromTheMesh) {
  Build();
  NavMeshAgent& agent = Agent("Customer", {0, 0, 0});
  EXPECT_FALSE(agent.SetDestination({60, 0, 0}));
  EXPECT_FALSE(agent.pathPending());
  agent.gameObject().SetActive(false);
  // The target lies on the mesh this time, so the refusal comes from the agent being inactive.
  EXPECT_FALSE(agent.SetDestination({1, 0, 0}));
}

TEST_F(Agents, ATargetInsideAnObstacleEndsAtTheNearestReachablePoint) {
  Wall("Counter", {4, 0, 0}, {2, 1, 2});
  Build();
  NavMeshAgent& agent = Agent("Customer", {-4, 0, 0});
  ASSERT_TRUE(agent.SetDestination({4, 0, 0}));
  ASSERT_GT(FramesUntilArrived(agent, 600), 0);
  const glm::vec3 here = agent.transform().position();
  // The near face of the counter is at 4 - 1 = 3. The agent has to stop more than 0.25 short of
  // it, yet come closer than x = 2.
  EXPECT_LT(here.x, 3.0f - 0.25f);
  EXPECT_GT(here.x, 2.0f);
  // destination() gives the reachable point the agent was sent to, not the (4, 0, 0) that was
  // asked for.
  EXPECT_LT(Flat(here, agent.destination()), 0.1f);
}

}  // namespace
