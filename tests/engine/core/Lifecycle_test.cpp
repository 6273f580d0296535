/*
 * Pins down the order in which the engine calls component hooks. Recorder components write each
 * call into one shared journal, and a test compares its entries with the expected list. The usual
 * path is to build objects, empty the journal with Take, change something or run a frame, then
 * take it again to see what that step alone caused. Creation, activation, destruction, a throwing
 * hook and engine shutdown are covered this way. The FixedStep tests use no journal: they count
 * fixed steps over uneven frames and read the delta time seen inside hooks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"

using engine::Component;
using engine::Engine;
using engine::GameObject;

namespace {

// Writes every hook it receives into a shared journal as "name.Hook".
class Recorder : public Component {
 public:
  explicit Recorder(std::vector<std::string>& journal, std::string label = "")
      : journal_(journal), label_(std::move(label)) {}
  std::function<void(Recorder&)> onUpdate;
  std::function<void(Recorder&)> onAwake;

  void Awake() override {
    Note("Awake");
    if (onAwake) onAwake(*this);
  }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override {
    // Noted before the callback runs, so whatever the callback causes follows it in the journal,
    // as child.Awake follows spawner.Update in a test below.
    Note("Update");
    if (onUpdate) onUpdate(*this);
  }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  // Without a label the object's name is read at each call, so the object must still be reachable
  // in OnDestroy.
  void Note(const char* hook) { journal_.push_back((label_.empty() ? gameObject().name() : label_) + "." + hook); }
  std::vector<std::string>& journal_;
  std::string label_;
};

class LifecycleTest : public ::testing::Test {
 protected:
  std::vector<std::string> journal;  // outlives the engine, which writes to it when it shuts down
  Engine engine;
  engine::Scene& scene = engine.CreateScene("test");

  // On an active object Awake and OnEnable have already run when this returns. Tests that care
  // only about later hooks call Take first.
  Recorder& Make(const std::string& name, GameObject* parent = nullptr) {
    return scene.CreateGameObject(name, parent).AddComponent<Recorder>(journal);
  }
  // Hands out the journal and leaves it empty, so each comparison sees only what happened since
  // the one before.
  std::vector<std::string> Take() { return std::exchange(journal, {}); }
};

using Journal = std::vector<std::string>;

TEST_F(LifecycleTest, HooksRunInOrderWithinAndAcrossFrames) {
  Make("a");
  EXPECT_EQ(Take(), (Journal{"a.Awake", "a.OnEnable"}));
  engine.RunFrame(0.02);  // exactly one fixed step
  // Start waits for the first frame and comes ahead of even the fixed step.
  EXPECT_EQ(Take(), (Journal{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
  engine.RunFrame(0.01);  // not enough time for a fixed step
  EXPECT_EQ(Take(), (Journal{"a.Update", "a.LateUpdate"}));
}

// A class that leaves a frame hook empty is not called for it any more; the classes that
// use it keep their order of enabling.
class UpdateOnly : public Component {
 public:
  explicit UpdateOnly(std::vector<std::string>& journal) : journal_(journal) {}
  void Update() override { journal_.push_back(gameObject().name() + ".Update"); }

 private:
  std::vector<std::string>& journal_;
};
class Quiet : public Component {};

TEST_F(LifecycleTest, OnlyClassesThatUseAFrameHookAreCalledForIt) {
  Make("a");
  scene.CreateGameObject("q1").AddComponent<Quiet>();
  auto& b = scene.CreateGameObject("b").AddComponent<UpdateOnly>(journal);
  engine.RunFrame(0.02);
  EXPECT_EQ(Take(),
            (Journal{"a.Awake", "a.OnEnable", "a.Start", "a.FixedUpdate", "a.Update", "b.Update", "a.LateUpdate"}));
  scene.CreateGameObject("q2").AddComponent<Quiet>();  // its class is known to need nothing
  b.SetEnabled(false);
  Make("c");
  b.SetEnabled(true);  // enabled again after c: called after it
  // Drops c.Awake and c.OnEnable, so the loop compares frame hooks and Start only.
  Take();
  for (int frame = 0; frame < 2; ++frame) {
    engine.RunFrame(0.02);
    // c starts in the first of the two frames only. Its FixedUpdate and LateUpdate follow a's,
    // with no entry from b, which uses Update alone.
    const Journal expected = frame == 0 ? Journal{"c.Start",  "a.FixedUpdate", "c.FixedUpdate", "a.Update",
                                                  "c.Update", "b.Update",      "a.LateUpdate",  "c.LateUpdate"}
                                        : Journal{"a.FixedUpdate", "c.FixedUpdate", "a.Update",    "c.Update",
                                                  "b.Update",      "a.LateUpdate",  "c.LateUpdate"};
    EXPECT_EQ(Take(), expected);
  }
  EXPECT_EQ(engine.activeComponentCount(), 10);  // five transforms, a, b, c and the two quiet ones
}

TEST_F(LifecycleTest, ObjectCreatedDuringUpdateStartsBeforeItsFirstUpdateNextFrame) {
  Recorder& spawner = Make("spawner");
  bool spawned = false;
  spawner.onUpdate = [&](Recorder&) {
    // The exchange returns the old flag and sets it, so only the first update spawns a child.
    if (!std::exchange(spawned, true)) Make("child");
  };
  Take();
  engine.RunFrame(0.01);
  EXPECT_EQ(Take(), (Journal{"spawner.Start", "spawner.Update", "child.Awake", "child.OnEnable", "spawner.LateUpdate"}))
      << "a component gets no frame hooks before its Start";
  // 0.01 + 0.005 s stay below the 0.02 s step, so no FixedUpdate appears in either journal.
  engine.RunFrame(0.005);
  EXPECT_EQ(Take(),
            (Journal{"child.Start", "spawner.Update", "child.Update", "spawner.LateUpdate", "child.LateUpdate"}));
}

TEST_F(LifecycleTest, ComponentsStartInTheOrderTheyWereEnabled) {
  Make("first");
  Make("second");
  Take();
  engine.RunFrame(0.01);
  const Journal j = Take();
  ASSERT_GE(j.size(), 2u);
  EXPECT_EQ(j[0], "first.Start");
  EXPECT_EQ(j[1], "second.Start");
}

TEST_F(LifecycleTest, InactiveObjectWakesAndStartsWhenActivatedLater) {
  GameObject& holder = scene.CreateGameObject("late");
  holder.SetActive(false);
  holder.AddComponent<Recorder>(journal);
  engine.RunFrame(0.01);
  EXPECT_TRUE(Take().empty()) << "nothing runs on an inactive object, not even Awake";

  holder.SetActive(true);
  EXPECT_EQ(Take(), (Journal{"late.Awake", "late.OnEnable"}));
  // Time towards a fixed step is gathered by the engine, not by the component: the 0.01 s that
  // passed while the object was inactive counts here.
  engine.RunFrame(0.01);
  EXPECT_EQ(Take(), (Journal{"late.Start", "late.FixedUpdate", "late.Update", "late.LateUpdate"}))
      << "the two frames of 0.01 s make one fixed step";
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesChildrenButKeepsTheirStartDone) {
  Recorder& parent = Make("parent");
  Make("child", &parent.gameObject());
  engine.RunFrame(0.01);
  Take();

  parent.gameObject().SetActive(false);
  EXPECT_EQ(Take(), (Journal{"parent.OnDisable", "child.OnDisable"}));
  // Only the state combined with the parent's goes false; the child's own flag stays set, which is
  // what lets it come back with the parent.
  EXPECT_FALSE(scene.Find("parent/child")->activeInHierarchy());
  EXPECT_TRUE(scene.Find("parent/child")->activeSelf());
  engine.RunFrame(0.01);
  EXPECT_TRUE(Take().empty());

  parent.gameObject().SetActive(true);
  // No FixedUpdate is due in this third frame of 0.01 s: the second frame completed the step while
  // both objects were inactive.
  engine.RunFrame(0.01);
  EXPECT_EQ(Take(), (Journal{"parent.OnEnable", "child.OnEnable", "parent.Update", "child.Update", "parent.LateUpdate",
                             "child.LateUpdate"}))
      << "Start runs once in a component's life";
}

TEST_F(LifecycleTest, ChildInactiveItselfStaysOffWhenParentComesBack) {
  Recorder& parent = Make("parent");
  Recorder& child = Make("child", &parent.gameObject());
  child.gameObject().SetActive(false);
  parent.gameObject().SetActive(false);
  Take();
  parent.gameObject().SetActive(true);
  // The parent's return does not touch the child's own flag, so the child gets no OnEnable.
  EXPECT_EQ(Take(), (Journal{"parent.OnEnable"}));
}

TEST_F(LifecycleTest, DisablingAComponentSkipsItsUpdatesOnly) {
  Recorder& a = Make("a");
  engine.RunFrame(0.01);
  Take();
  a.SetEnabled(false);
  engine.RunFrame(0.01);
  EXPECT_EQ(Take(), (Journal{"a.OnDisable"}));
  a.SetEnabled(true);
  // The fixed step fell in the frame before, while the component was disabled, so FixedUpdate is
  // missing here, and Start does not run again.
  engine.RunFrame(0.01);
  EXPECT_EQ(Take(), (Journal{"a.OnEnable", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrame) {
  Recorder& victim = Make("victim");
  Recorder& killer = Make("killer");
  // A handle turns false once its object is gone, which a plain reference cannot show; the
  // callback tests it before each use.
  engine::Handle<GameObject> handle(victim.gameObject());
  killer.onUpdate = [&](Recorder&) {
    if (handle) engine.Destroy(*handle);
  };
  Take();
  engine.RunFrame(0.01);
  const Journal j = Take();
  // The victim still gets its late update in the frame it was destroyed in.
  EXPECT_EQ(j, (Journal{"victim.Start", "killer.Start", "victim.Update", "killer.Update", "victim.LateUpdate",
                        "killer.LateUpdate", "victim.OnDisable", "victim.OnDestroy"}));
  EXPECT_FALSE(handle);
  EXPECT_EQ(scene.Find("victim"), nullptr);
}

TEST_F(LifecycleTest, DestroyingAParentDestroysItsChildrenAndInvalidatesTheirHandles) {
  Recorder& parent = Make("parent");
  Recorder& child = Make("child", &parent.gameObject());
  // One handle to the component and one to its object, since both must turn false when only the
  // parent is destroyed by name.
  engine::Handle<Recorder> childHandle(child);
  engine::Handle<GameObject> childObject(child.gameObject());
  engine.RunFrame(0.01);
  Take();
  engine.Destroy(parent.gameObject());
  EXPECT_TRUE(childHandle) << "the object lives until the end of the frame";
  engine.RunFrame(0.01);
  const Journal j = Take();
  // Counted rather than searched for: a child that goes with its parent must get OnDestroy once,
  // not twice.
  EXPECT_EQ(std::count(j.begin(), j.end(), "child.OnDestroy"), 1);
  EXPECT_FALSE(childHandle);
  EXPECT_FALSE(childObject);
}

TEST_F(LifecycleTest, ComponentDestroyedAloneLeavesItsObject) {
  Recorder& a = Make("a");
  // Fetched while the component still exists, because after the frame it can no longer be asked
  // for its object.
  GameObject& object = a.gameObject();
  engine::Handle<Recorder> handle(a);
  engine.Destroy(a);
  engine.RunFrame(0.01);
  EXPECT_FALSE(handle);
  EXPECT_EQ(object.GetComponent<Recorder>(), nullptr);
  EXPECT_NE(scene.Find("a"), nullptr);
}

TEST_F(LifecycleTest, ExceptionInAHookIsLoggedAndTheFrameGoesOn) {
  Recorder& bad = Make("bad");
  Make("good");
  bad.onUpdate = [](Recorder&) { throw std::runtime_error("boom"); };
  std::vector<std::string> errors;
  auto previous = engine::Log::SetSink([&](engine::LogLevel level, std::string_view text) {
    if (level == engine::LogLevel::Error) errors.emplace_back(text);
  });
  engine.RunFrame(0.01);
  // The sink refers to the local list, so the previous one is restored before any check can end
  // the test early.
  engine::Log::SetSink(previous);
  ASSERT_EQ(errors.size(), 1u);
  // The message gives the class without its namespace, then the hook, the object's name and the
  // text of the exception.
  EXPECT_NE(errors[0].find("Recorder.Update on 'bad' failed: boom"), std::string::npos) << errors[0];
  const Journal j = Take();
  // The good recorder was enabled second and so updates after the bad one; its entry shows that
  // the exception ended one hook, not the frame.
  EXPECT_NE(std::find(j.begin(), j.end(), "good.Update"), j.end());
}

TEST_F(LifecycleTest, EngineShutdownDisablesAndDestroysEverything) {
  // A second engine, so that its end can be watched from outside. Its recorder writes to the
  // fixture's journal, which outlives it.
  auto local = std::make_unique<Engine>();
  auto& s = local->CreateScene("s");
  s.CreateGameObject("x").AddComponent<Recorder>(journal);
  Take();
  local.reset();
  EXPECT_EQ(Take(), (Journal{"x.OnDisable", "x.OnDestroy"}));
}

TEST_F(LifecycleTest, AwakeBatchDefersCreationHooksUntilTheTreeIsWoken) {
  GameObject* root;
  {
    // While the batch lives, added components get no Awake or OnEnable, so a whole tree can be put
    // together before any of its hooks run.
    Engine::AwakeBatch batch(engine);
    root = &scene.CreateGameObject("root");
    root->AddComponent<Recorder>(journal);
    scene.CreateGameObject("leaf", root).AddComponent<Recorder>(journal);
    EXPECT_TRUE(journal.empty());
  }
  // Waking goes from the root down, and each object gets both hooks before the next: the root is
  // already enabled when the leaf's Awake runs.
  engine.WakeTree(*root);
  EXPECT_EQ(Take(), (Journal{"root.Awake", "root.OnEnable", "leaf.Awake", "leaf.OnEnable"}));
}

TEST(FixedStep, CountFollowsGameTimeForUnevenFrames) {
  struct Case {
    std::vector<double> frames;
    double timeScale;
    int expectedSteps;
  };
  // A step is 0.02 s of game time and the rest is carried over. In the fifth case the running sums
  // 0.016, 0.049, 0.056, 0.156 and 0.16 s give 0, 2, 2, 7 and 8 steps. At time scale 2 a frame of
  // 0.02 s counts as 0.04 s, which is two steps. In the last case a third of a second holds 16
  // whole steps, or 0.32 s.
  const std::vector<Case> cases = {
      {{0.02, 0.02, 0.02}, 1, 3},
      {{0.01, 0.01, 0.01, 0.01}, 1, 2},
      {{0.05}, 1, 2},        // 0.04 stepped, 0.01 carried over
      {{0.05, 0.01}, 1, 3},  // the carried 0.01 completes a step
      {{0.016, 0.033, 0.007, 0.1, 0.004}, 1, 8},
      {{0.02, 0.02, 0.02}, 0, 0},  // paused: no fixed steps at all
      {{0.02, 0.02}, 2, 4},
      {{10.0}, 1, 16},  // a long hitch counts as a third of a second
  };
  for (const auto& c : cases) {
    // A new engine for each case, so neither carried-over time nor the time scale reaches the next
    // one.
    Engine engine;
    auto& scene = engine.CreateScene("s");
    struct Counter : Component {
      int steps = 0;
      void FixedUpdate() override { ++steps; }
    };
    auto& counter = scene.CreateGameObject("c").AddComponent<Counter>();
    engine.time().SetTimeScale(c.timeScale);
    for (double f : c.frames) engine.RunFrame(f);
    EXPECT_EQ(counter.steps, c.expectedSteps) << "time scale " << c.timeScale << ", " << c.frames.size() << " frames";
  }
}

TEST(FixedStep, DeltaTimeInsideAFixedStepIsTheStep) {
  Engine engine;
  auto& scene = engine.CreateScene("s");
  struct Probe : Component {
    // No delta time is negative, so a hook that never ran fails the checks.
    double fixedDelta = -1, frameDelta = -1;
    void FixedUpdate() override { fixedDelta = time().deltaTime(); }
    void Update() override { frameDelta = time().deltaTime(); }
  };
  auto& probe = scene.CreateGameObject("p").AddComponent<Probe>();
  engine.RunFrame(0.05);
  // The 0.05 s frame makes two fixed steps, and the probe keeps the delta of the last. Update runs
  // after them and must see the whole frame's time again.
  EXPECT_DOUBLE_EQ(probe.fixedDelta, 0.02);
  EXPECT_DOUBLE_EQ(probe.frameDelta, 0.05);
}

}  // namespace
