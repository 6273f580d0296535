/*
 * Tests the task board alone, with stations registered by hand and fake workers that record the
 * tasks they are handed. A request puts a task on the board at once, but only a frame gives it to
 * a worker, so the tests run frames between asking and checking. Requests, completions and the
 * TaskOf lookup all go by the id that AddNewStation returned. A task goes from New to Assigned to
 * Completed and then waits for RemoveTask, while one that is still New is dropped as soon as its
 * station is satisfied.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/staff/TaskManager.h"
#include "support/ShopFixture.h"
#include "support/ShopTestComponents.h"

namespace {

using namespace shoptest;
using pizzeria::NPCModes;
using pizzeria::ObjectType;
using pizzeria::StationType;
using pizzeria::TaskStatus;

// None of these lies at the origin, because a task whose server is not found yet reads as zero
// there.
constexpr glm::vec3 kOven{1, 0, 2};
constexpr glm::vec3 kRegister{5, 0, 0};
constexpr glm::vec3 kTable{-3, 0, 4};

// The board of the test shop with three hired workers; frames hand the tasks out.
class TaskBoardTest : public ShopFixture {
 protected:
  // The workers stand in the scene from the load but join the board only through Hire, so each
  // test picks who works and in which order.
  void SetUp() override {
    for (const char* name : {"Ann", "Bob", "Cid"}) Add(Object(name, {0, 0, 0}, Json::array({Component("FakeWaiter")})));
    Load();
    RunFrames(1);
  }
  pizzeria::TaskManager& Board() { return Get<pizzeria::TaskManager>("Board"); }
  FakeWaiter& Worker(const std::string& name) { return Get<FakeWaiter>(name); }
  void Hire(const std::string& name) { Board().AddNewAgent(Worker(name)); }
  // Hands back a shared pointer, so a caller can still read the task's status after the board
  // drops it. Null means that the station has no task.
  std::shared_ptr<pizzeria::TaskListModel> TaskOf(int station) {
    for (const auto& task : Board().tasks()) {
      if (task->StationID == station) return task;
    }
    return nullptr;
  }
};

TEST_F(TaskBoardTest, NumbersStationsInRegistrationOrder) {
  // Ids count from 0 over all types and double as indexes into stations(): the register gets 1 and
  // is found at stations()[1].
  EXPECT_EQ(Board().AddNewStation(kOven, StationType::Server, ObjectType::Pizza), 0);
  EXPECT_EQ(Board().AddNewStation(kRegister, StationType::Receiver, ObjectType::Pizza), 1);
  EXPECT_EQ(Board().AddNewStation(kTable, StationType::Server, ObjectType::Trash), 2);
  ASSERT_EQ(Board().stations().size(), 3u);
  EXPECT_EQ(Board().stations()[1].StationPosition, kRegister);
}

TEST_F(TaskBoardTest, ASupplyTaskLoadsAtTheFirstServerOfItsKind) {
  // A box server comes before the oven and a second pizza server after it, so only a lookup by
  // both kind and order ends at the oven.
  Board().AddNewStation({9, 0, 9}, StationType::Server, ObjectType::PizzaBox);
  Board().AddNewStation(kOven, StationType::Server, ObjectType::Pizza);
  Board().AddNewStation({7, 0, 7}, StationType::Server, ObjectType::Pizza);
  const int counter = Board().AddNewStation(kRegister, StationType::Receiver, ObjectType::Pizza);
  Board().AddNewTask(counter, false);
  const auto task = TaskOf(counter);
  ASSERT_NE(task, nullptr);
  EXPECT_EQ(task->ServerStationPosition, kOven);
  EXPECT_EQ(task->ReceiverStationPosition, kRegister);
  EXPECT_EQ(task->ObjectType, ObjectType::Pizza);
  EXPECT_EQ(task->TaskStatus, TaskStatus::New);
}

TEST_F(TaskBoardTest, ATrashTaskLoadsAtTheTableAndUnloadsAtTheTrashPoint) {
  const int table = Board().AddNewStation(kTable, StationType::Receiver, ObjectType::Pizza);
  // With true the station's role turns round: a table registered to receive pizza becomes the
  // place to load, and the task's kind is Trash. No server has to be registered for it.
  Board().AddNewTask(table, true);
  const auto task = TaskOf(table);
  ASSERT_NE(task, nullptr);
  EXPECT_EQ(task->ServerStationPosition, kTable);
  EXPECT_EQ(task->ReceiverStationPosition, Find("TrashPoint").transform().position());
  EXPECT_EQ(task->ObjectType, ObjectType::Trash);
}

TEST_F(TaskBoardTest, AStationHasOneTaskAtATime) {
  Board().AddNewStation(kOven, StationType::Server, ObjectType::Pizza);
  const int counter = Board().AddNewStation(kRegister, StationType::Receiver, ObjectType::Pizza);
  Board().AddNewTask(counter, false);
  // Asks for trash this time, so the kind left on the board tells which of the two requests won.
  Board().AddNewTask(counter, true);
  ASSERT_EQ(Board().tasks().size(), 1u);
  EXPECT_EQ(Board().tasks()[0]->ObjectType, ObjectType::Pizza) << "the second request is ignored";
}

TEST_F(TaskBoardTest, OldestTasksGoToSleepingWorkersInHiringOrder) {
  Board().AddNewStation(kOven, StationType::Server, ObjectType::Pizza);
  const int first = Board().AddNewStation(kRegister, StationType::Receiver, ObjectType::Pizza);
  const int second = Board().AddNewStation(kTable, StationType::Receiver, ObjectType::Pizza);
  const int third = Board().AddNewStation({0, 0, 8}, StationType::Receiver, ObjectType::Pizza);
  // Bob is hired first although Ann comes first in the scene, which tells hiring order from scene
  // order. Cid is not hired, so the third task finds nobody.
  Hire("Bob");
  Hire("Ann");
  for (int station : {first, second, third}) Board().AddNewTask(station, false);
  RunFrames(1);

  ASSERT_EQ(Worker("Bob").assigned.size(), 1u);
  EXPECT_EQ(Worker("Bob").assigned[0]->StationID, first);
  ASSERT_EQ(Worker("Ann").assigned.size(), 1u);
  EXPECT_EQ(Worker("Ann").assigned[0]->StationID, second);
  EXPECT_EQ(TaskOf(first)->TaskStatus, TaskStatus::Assigned);
  EXPECT_EQ(TaskOf(first)->AgentManager.get(), &Worker("Bob"));
  EXPECT_EQ(TaskOf(third)->TaskStatus, TaskStatus::New) << "nobody sleeps";

  RunFrames(3);
  EXPECT_EQ(TaskOf(third)->TaskStatus, TaskStatus::New);
  // The board goes by the mode: Ann's earlier task is still open, yet sleeping is enough for her
  // to get the next one.
  Worker("Ann").mode = NPCModes::Sleep;
  RunFrames(1);
  EXPECT_EQ(TaskOf(third)->AgentManager.get(), &Worker("Ann"));
}

TEST_F(TaskBoardTest, ATaskForAKindNobodyServesWaitsForItsServer) {
  Hire("Ann");
  const int counter = Board().AddNewStation(kRegister, StationType::Receiver, ObjectType::PizzaBox);
  Board().AddNewTask(counter, false);
  RunFrames(3);
  EXPECT_EQ(TaskOf(counter)->TaskStatus, TaskStatus::New);
  EXPECT_EQ(TaskOf(counter)->ServerStationPosition, glm::vec3(0));

  Board().AddNewStation({6, 0, 1}, StationType::Server, ObjectType::PizzaBox);
  // It takes two frames in all: the first fills in the server's position, the second assigns.
  RunFrames(1);
  EXPECT_EQ(TaskOf(counter)->ServerStationPosition, glm::vec3(6, 0, 1)) << "looked up again";
  EXPECT_EQ(TaskOf(counter)->TaskStatus, TaskStatus::New) << "handed out from the next frame";
  RunFrames(1);
  EXPECT_EQ(TaskOf(counter)->TaskStatus, TaskStatus::Assigned);
}

TEST_F(TaskBoardTest, ACompletedTaskTellsItsWorkerAndGoesOnlyWhenRemoved) {
  Board().AddNewStation(kOven, StationType::Server, ObjectType::Pizza);
  const int counter = Board().AddNewStation(kRegister, StationType::Receiver, ObjectType::Pizza);
  Hire("Cid");
  Board().AddNewTask(counter, false);
  RunFrames(1);
  const auto task = TaskOf(counter);
  ASSERT_EQ(task->TaskStatus, TaskStatus::Assigned);

  Board().RemoveTask(task);
  EXPECT_EQ(Board().tasks().size(), 1u) << "only completed tasks are removed";

  Board().TaskCompleted(counter);
  EXPECT_EQ(task->TaskStatus, TaskStatus::Completed);
  EXPECT_EQ(Worker("Cid").completions, 1);
  // A completed task still holds its station's place, so this request is ignored; the same call
  // after RemoveTask makes a new task.
  Board().AddNewTask(counter, false);
  EXPECT_EQ(Board().tasks().size(), 1u) << "still on the board until its worker is done";

  Board().RemoveTask(task);
  EXPECT_TRUE(Board().tasks().empty());
  Board().AddNewTask(counter, false);
  EXPECT_EQ(Board().tasks().size(), 1u);
}

TEST_F(TaskBoardTest, ATaskNobodyTookIsDroppedWhenTheStationIsSatisfied) {
  Board().AddNewStation(kOven, StationType::Server, ObjectType::Pizza);
  const int counter = Board().AddNewStation(kRegister, StationType::Receiver, ObjectType::Pizza);
  Board().AddNewTask(counter, false);
  // No worker holds the task, so nobody would call RemoveTask later; completing it has to take it
  // off the board as well.
  Board().TaskCompleted(counter);
  EXPECT_TRUE(Board().tasks().empty());
  Board().TaskCompleted(counter);  // nothing left to close
  EXPECT_TRUE(Board().tasks().empty());
}

TEST_F(TaskBoardTest, AWorkerThatIsGoneGetsNoTask) {
  Board().AddNewStation(kOven, StationType::Server, ObjectType::Pizza);
  const int counter = Board().AddNewStation(kRegister, StationType::Receiver, ObjectType::Pizza);
  Hire("Ann");
  Hire("Bob");
  // Ann heads the hiring order, so the task would be hers if the board still counted a destroyed
  // worker.
  engine.Destroy(Find("Ann"));
  RunFrames(1);
  Board().AddNewTask(counter, false);
  RunFrames(1);
  EXPECT_EQ(TaskOf(counter)->AgentManager.get(), &Worker("Bob"));
}

TEST_F(TaskBoardTest, TheBoardGoesWithItsScene) {
  ASSERT_EQ(pizzeria::TaskManager::Instance, &Board());
  engine.UnloadScene(Find("Board").scene());
  RunFrames(1);
  EXPECT_EQ(pizzeria::TaskManager::Instance, nullptr);
}

}  // namespace
