#include <gtest/gtest.h>

#include <vector>

#include "NavTestScene.h"

using engine::NavMeshAgent;

namespace {

// A queue lane 1.6 wide between two walls, running from the counter at z = 6
// towards the entrance at z = -8.
class Crowds : public NavTestScene {
 public:
  Crowds() {
    Wall("LeftWall", {-1.05f, 0, -1}, {0.5f, 2, 14});
    Wall("RightWall", {1.05f, 0, -1}, {0.5f, 2, 14});
    Build();
  }
  static glm::vec3 Place(int queuePosition) { return {0, 0, 5.0f - queuePosition}; }
};

TEST_F(Crowds, AQueueFormsAndMovesUpWithoutLockingWhenTheHeadLeavesThroughIt) {
  std::vector<NavMeshAgent*> queue;
  for (int i = 0; i < 6; ++i) {
    // Customers arrive one after another from the entrance.
    NavMeshAgent& customer = Agent("Customer" + std::to_string(i), {0, 0, -8});
    customer.SetDestination(Place(i));
    queue.push_back(&customer);
    Frames(45);
  }
  int waited = 0;
  while (waited < 60 * 20 && !std::all_of(queue.begin(), queue.end(), [](auto* a) { return Arrived(*a); })) {
    Frames(1);
    ++waited;
  }
  ASSERT_LT(waited, 60 * 20) << "the queue never formed";
  for (int i = 0; i < 6; ++i) EXPECT_LT(Flat(queue[i]->transform().position(), Place(i)), 0.1f) << i;

  // The head takes its order away through the queue; everybody moves up one place.
  NavMeshAgent& leaving = *queue.front();
  leaving.SetDestination({0, 0, -9});
  queue.erase(queue.begin());
  for (int i = 0; i < static_cast<int>(queue.size()); ++i) queue[i]->SetDestination(Place(i));
  waited = 0;
  while (waited < 60 * 30 &&
         !(Arrived(leaving) && std::all_of(queue.begin(), queue.end(), [](auto* a) { return Arrived(*a); }))) {
    Frames(1);
    ++waited;
  }
  EXPECT_LT(waited, 60 * 30) << "the queue locked up";
  EXPECT_LT(Flat(leaving.transform().position(), {0, 0, -9}), 0.1f);
  for (int i = 0; i < static_cast<int>(queue.size()); ++i) {
    EXPECT_LT(Flat(queue[i]->transform().position(), Place(i)), 0.1f) << i;
  }
}

TEST_F(Crowds, AgentsGiveWayToEachOtherInTheOpen) {
  NavMeshAgent& a = Agent("A", {-6, 0, -7});
  NavMeshAgent& b = Agent("B", {6, 0, -7});
  a.SetDestination({6, 0, -7});
  b.SetDestination({-6, 0, -7});
  float closest = 100;
  for (int i = 0; i < 600 && !(Arrived(a) && Arrived(b)); ++i) {
    Frames(1);
    closest = std::min(closest, Flat(a.transform().position(), b.transform().position()));
  }
  EXPECT_TRUE(Arrived(a) && Arrived(b));
  EXPECT_GT(closest, 0.4f);  // they stepped aside rather than walking through each other
}

TEST_F(Crowds, TwoAgentsSentToOnePlaceBothGetThere) {
  // Waiters told to sleep where they stand, or cars sent to one window.
  NavMeshAgent& first = Agent("First", {0, 0, -6});
  NavMeshAgent& second = Agent("Second", {0, 0, -7});
  first.SetDestination({0, 0, 4});
  second.SetDestination({0, 0, 4});
  EXPECT_GT(FramesUntilArrived(first, 60 * 10), 0);
  EXPECT_GT(FramesUntilArrived(second, 60 * 10), 0);
}

// Agents standing at their places for a long while (seated guests, a queue) sit the
// crowd's moves out; they must still be in everybody else's way, stay on a mesh that
// is patched under them, and walk again when sent on.
TEST_F(Crowds, AgentsAtRestAreStillInTheWayAndWalkAgainWhenSent) {
  NavMeshAgent& seated = Agent("Seated", {5, 0, -2});
  seated.SetDestination({5, 0, 0});
  ASSERT_GT(FramesUntilArrived(seated, 60 * 5), 0);
  Frames(60 * 3);
  const glm::vec3 seat = seated.transform().position();

  NavMeshAgent& walker = Agent("Walker", {5, 0, -6});
  walker.SetDestination({5, 0, 4});
  float closest = 100;
  for (int i = 0; i < 60 * 15 && !Arrived(walker); ++i) {
    Frames(1);
    closest = std::min(closest, Flat(walker.transform().position(), seated.transform().position()));
  }
  EXPECT_TRUE(Arrived(walker)) << "the walker never got past";
  EXPECT_GT(closest, 0.4f) << "the walker went through the seated agent";
  EXPECT_LT(Flat(seated.transform().position(), seat), 0.1f);

  // A table put down next to the seat patches the tiles under the seated agent.
  Wall("Table", {5.5f, 0, 1.5f}, {0.5f, 1, 0.5f});
  Frames(60);
  EXPECT_TRUE(seated.isOnNavMesh());
  EXPECT_LT(Flat(seated.transform().position(), seat), 0.1f);

  seated.SetDestination({5, 0, -7});
  EXPECT_GT(FramesUntilArrived(seated, 60 * 10), 0) << "the seated agent never got up";
  EXPECT_LT(Flat(seated.transform().position(), {5, 0, -7}), 0.1f);
}

}  // namespace
