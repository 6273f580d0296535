/*
 * Follows asynchronous scene loads and unloads through the frames they take. An operation is
 * requested, frames are run until it reports being done, and then its result and the set of loaded
 * scenes are checked. The tests cover what a load replaces, what it leaves alone and what a
 * refused one may not touch. Objects that may be destroyed on the way are watched through handles,
 * since a plain pointer could not tell that its object is gone.
 */
#include <gtest/gtest.h>

#include "SceneFixture.h"
#include "engine/core/Scene.h"

namespace scenetest {
namespace {

using engine::GameObject;
using engine::LoadSceneMode;

class SceneManagerTest : public SceneFixture {
 protected:
  // Runs frames until the operation is done; returns how many it took (0: never).
  int FramesUntilDone(const engine::SceneOperation& operation, int limit = 10) {
    // Counting starts at 1 because 0 is kept for "never". The limit stops an operation that does
    // not finish from hanging the test.
    for (int frame = 1; frame <= limit; ++frame) {
      engine.RunFrame(kFrame);
      // Recorded before the check for completion, so the last entry is the progress of the
      // finished operation. The list is not cleared between calls.
      progress.push_back(operation.progress());
      if (operation.isDone()) return frame;
    }
    return 0;
  }
  std::vector<float> progress;
};

TEST_F(SceneManagerTest, SingleLoadReplacesTheScenesButNotTheKeptAliveObjects) {
  engine::Scene* cut = scenes().LoadScene("cut");
  ASSERT_NE(cut, nullptr);
  GameObject& keeper = cut->CreateGameObject("Keeper");
  engine.DontDestroyOnLoad(keeper);
  engine::Handle<GameObject> keeperHandle(keeper);
  engine::Handle<GameObject> curtain(cut->Find("Curtain"));
  // Drops what loading "cut" logged, so the first entry below belongs to the replacement.
  WakeLog().clear();

  auto operation = scenes().LoadSceneAsync("kitchen");
  // The request alone changes nothing; the work happens inside RunFrame.
  EXPECT_FALSE(operation->isDone());
  EXPECT_EQ(operation->progress(), 0);
  const int frames = FramesUntilDone(*operation);
  ASSERT_GT(frames, 0);
  EXPECT_LE(frames, 3);
  // Progress may stand still between frames but must not go back.
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
  EXPECT_EQ(progress.back(), 1);
  EXPECT_FALSE(operation->failed());

  ASSERT_NE(operation->scene(), nullptr);
  EXPECT_EQ(operation->scene()->name(), "kitchen");
  EXPECT_EQ(engine.activeScene(), operation->scene());
  EXPECT_FALSE(curtain);
  EXPECT_EQ(scenes().GetSceneByName("cut"), nullptr);
  ASSERT_TRUE(keeperHandle);
  EXPECT_EQ(keeperHandle->scene().name(), "DontDestroyOnLoad");
  // The old scene's objects are gone before the new ones wake.
  ASSERT_FALSE(WakeLog().empty());
  // Curtain's Counter is destroyed first and the kitchen's Oven wakes second. Were the order
  // reversed, old and new objects would be alive together.
  EXPECT_EQ(WakeLog().front(), "destroy Counter@Curtain");
  EXPECT_EQ(WakeLog()[1], "Oven@Kitchen door=Door neighbour=Backroom");
}

TEST_F(SceneManagerTest, AdditiveLoadAndUnloadLeaveTheOtherScenes) {
  engine::Scene* kitchen = scenes().LoadScene("kitchen");
  ASSERT_NE(kitchen, nullptr);
  GameObject& keeper = kitchen->CreateGameObject("Keeper");
  engine.DontDestroyOnLoad(keeper);
  engine::Handle<GameObject> keeperHandle(keeper);
  engine::Handle<GameObject> door(kitchen->Find("Shop/Door"));

  auto load = scenes().LoadSceneAsync("cut", LoadSceneMode::Additive);
  ASSERT_GT(FramesUntilDone(*load), 0);
  EXPECT_EQ(engine.activeScene(), kitchen);  // additive loads leave the active scene
  EXPECT_NE(scenes().GetSceneByName("kitchen"), nullptr);
  // The active scene is switched first, so that the unload below removes a scene that is no longer
  // active.
  EXPECT_TRUE(scenes().SetActiveScene("cut"));
  EXPECT_EQ(engine.activeScene()->name(), "cut");

  auto unload = scenes().UnloadSceneAsync("kitchen");
  EXPECT_FALSE(unload->isDone());
  // The scene can no longer be found by name although its objects have not been destroyed yet; the
  // operation is still unfinished.
  EXPECT_EQ(scenes().GetSceneByName("kitchen"), nullptr);  // on its way out at once
  const int frames = FramesUntilDone(*unload);
  ASSERT_GT(frames, 0);
  EXPECT_LE(frames, 2);
  EXPECT_FALSE(unload->failed());
  EXPECT_FALSE(door);
  ASSERT_TRUE(keeperHandle);
  EXPECT_NE(scenes().GetSceneByName("cut"), nullptr);
  EXPECT_EQ(engine.activeScene()->name(), "cut");
  // The keeper was created in the kitchen but moved out of it, so it outlives the kitchen and its
  // own scene counts as a loaded one.
  EXPECT_EQ(scenes().loadedScenes().size(), 2u);  // cut and the kept-alive objects
}

TEST_F(SceneManagerTest, ARefusedLoadFailsAndKeepsTheCurrentScene) {
  UseScratchAssets();
  WriteFile("scenes/here.json", R"({"objects": [{"name": "Here"}]})");
  WriteFile("scenes/broken.json",
            R"({"objects": [{"name": "X", "components": [{"type": "Oven", "fields": {"speed": "x"}}]}]})");
  engine::Scene* here = scenes().LoadScene("here");
  ASSERT_NE(here, nullptr);

  // The default mode replaces the loaded scenes, so a load that cleared them before checking the
  // file would lose "here".
  auto operation = scenes().LoadSceneAsync("broken");
  ASSERT_GT(FramesUntilDone(*operation), 0);
  EXPECT_TRUE(operation->failed());
  EXPECT_EQ(operation->scene(), nullptr);
  ASSERT_EQ(operation->errors().size(), 1u);
  EXPECT_EQ(operation->errors()[0].pointer, "/objects/0/components/0/fields/speed");
  // Extra frames, in case an unload of "here" had been queued and would take effect late.
  RunFrames(2);
  // The list holds just "here", since nothing was kept alive in this test.
  EXPECT_EQ(scenes().loadedScenes(), std::vector<engine::Scene*>{here});
  EXPECT_EQ(engine.activeScene(), here);
}

TEST_F(SceneManagerTest, UnloadingWhatIsNotThereOrMustStayFails) {
  auto missing = scenes().UnloadSceneAsync("level-3");
  // There is nothing to wait for, so the operation comes back finished without a frame being run.
  EXPECT_TRUE(missing->isDone());
  EXPECT_TRUE(missing->failed());

  // Keeping an object alive first makes sure there is a DontDestroyOnLoad scene to refuse
  // unloading.
  GameObject& keeper = engine.CreateScene("any").CreateGameObject("Keeper");
  engine.DontDestroyOnLoad(keeper);
  auto persistent = scenes().UnloadSceneAsync("DontDestroyOnLoad");
  EXPECT_TRUE(persistent->failed());
  RunFrames(2);
  EXPECT_NE(scenes().GetSceneByName("DontDestroyOnLoad"), nullptr);
}

// SystemMaker adds five systems from its Awake, which runs while the engine is going through its
// systems. The list grows during that walk, so the walk must survive the change and still reach
// the later system.
TEST_F(SceneManagerTest, ASceneBuiltInTheSystemTurnMayBringUpNewSystems) {
  UseScratchAssets();
  WriteFile("scenes/systems.json", R"({"objects": [{"name": "Maker", "components": [{"type": "SystemMaker"}]}]})");
  auto& late = engine.System<LateSystem>();  // the list of systems goes on after the scene manager
  auto operation = scenes().LoadSceneAsync("systems");
  ASSERT_GT(FramesUntilDone(*operation), 0);
  EXPECT_FALSE(operation->failed());
  RunFrames(2);
  EXPECT_EQ(WakeLog(), std::vector<std::string>{"SystemMaker@Maker"});
  // The total covers the frames of the load and the two after it; a turn skipped or repeated
  // because the list grew would change it.
  EXPECT_EQ(late.turns, 4);
}

TEST_F(SceneManagerTest, TheSameSceneLoadsAdditivelyTwiceAsTwoTrees) {
  auto first = scenes().LoadSceneAsync("cut", LoadSceneMode::Additive);
  auto second = scenes().LoadSceneAsync("cut", LoadSceneMode::Additive);
  // Waiting for the second is enough, as the first was requested earlier and must be done by then.
  ASSERT_GT(FramesUntilDone(*second), 0);
  ASSERT_TRUE(first->isDone());
  ASSERT_NE(first->scene(), second->scene());
  const auto* a = first->scene()->Find("Curtain")->GetComponent<Counter>();
  const auto* b = second->scene()->Find("Curtain")->GetComponent<Counter>();
  // Both files say the same path, and both scenes have the same name. Each target must still be
  // the Curtain of its own tree.
  EXPECT_EQ(a->target.get(), first->scene()->Find("Curtain"));
  EXPECT_EQ(b->target.get(), second->scene()->Find("Curtain"));
}

}  // namespace
}  // namespace scenetest
