#include <gtest/gtest.h>

#include "engine/core/ComponentCache.h"
#include "engine/core/Engine.h"

namespace {

class Mover : public engine::Component {};
class Walker : public Mover {};
class Runner : public Walker {};
class Sitter : public engine::Component {};
// A role that is not a component: lookups by it cross-cast.
class Seat {
 public:
  virtual ~Seat() = default;
};
class Chair : public engine::Component, public Seat {};

class ComponentLookupTest : public testing::Test {
 protected:
  engine::Engine engine;
  engine::Scene& scene = engine.CreateScene("test");
};

// Each lookup is answered once per class and then from a table; asking the same
// question of many classes, in every order, must give dynamic_cast's answers.
TEST_F(ComponentLookupTest, AnswersAsDynamicCastForBasesSiblingsAndRoles) {
  engine::GameObject& object = scene.CreateGameObject("Thing");
  auto& runner = object.AddComponent<Runner>();
  auto& sitter = object.AddComponent<Sitter>();
  auto& chair = object.AddComponent<Chair>();
  for (int round = 0; round < 2; ++round) {  // the second round reads the table
    SCOPED_TRACE(round);
    EXPECT_EQ(object.GetComponent<Mover>(), &runner);
    EXPECT_EQ(object.GetComponent<Walker>(), &runner);
    EXPECT_EQ(object.GetComponent<Runner>(), &runner);
    EXPECT_EQ(object.GetComponent<Sitter>(), &sitter);
    EXPECT_EQ(object.GetComponent<Chair>(), &chair);
    EXPECT_EQ(object.GetComponent<Seat>(), static_cast<Seat*>(&chair));
    EXPECT_EQ(object.GetComponents<engine::Component>().size(), 4u);  // the transform too
    EXPECT_EQ(object.GetComponents<Walker>().size(), 1u);
  }
  // A plain Walker is a Mover but not a Runner, although a Runner answered first.
  engine::GameObject& other = scene.CreateGameObject("Other");
  auto& walker = other.AddComponent<Walker>();
  EXPECT_EQ(other.GetComponent<Mover>(), &walker);
  EXPECT_EQ(other.GetComponent<Runner>(), nullptr);
  EXPECT_EQ(other.GetComponent<Chair>(), nullptr);
  EXPECT_EQ(other.GetComponent<Seat>(), nullptr);
  EXPECT_EQ(engine::ComponentAs<const Runner>(static_cast<const Mover*>(&walker)), nullptr);
  EXPECT_EQ(engine::ComponentAs<const Walker>(static_cast<const Mover*>(&walker)), &walker);
}

TEST_F(ComponentLookupTest, ADestroyedComponentIsNotFoundInItsLastFrame) {
  engine::GameObject& object = scene.CreateGameObject("Thing");
  auto& first = object.AddComponent<Walker>();
  auto& second = object.AddComponent<Runner>();
  engine.DestroyImmediate(scene.CreateGameObject("Unrelated"));
  EXPECT_EQ(object.GetComponent<Walker>(), &first);
  engine.Destroy(first);
  engine.RunFrame(1.0 / 60);
  EXPECT_EQ(object.GetComponent<Walker>(), &second);
  EXPECT_EQ(object.GetComponents<Mover>().size(), 1u);
}

// Lists kept between frames follow what comes, goes, moves and switches on or off.
TEST_F(ComponentLookupTest, AKeptListFollowsTheTree) {
  engine::ComponentCache<Walker> active(engine::ComponentScope::ActiveAndEnabled);
  engine::ComponentCache<Walker> all(engine::ComponentScope::All);
  engine::GameObject& shop = scene.CreateGameObject("Shop");
  engine::GameObject& a = scene.CreateGameObject("A", &shop);
  auto& walkerA = a.AddComponent<Walker>();
  EXPECT_EQ(active.Get(engine), std::vector<Walker*>{&walkerA});

  engine::GameObject& b = scene.CreateGameObject("B", &shop);
  auto& runnerB = b.AddComponent<Runner>();
  EXPECT_EQ(active.Get(engine), (std::vector<Walker*>{&walkerA, &runnerB}));

  shop.SetActive(false);
  EXPECT_TRUE(active.Get(engine).empty());
  EXPECT_EQ(all.Get(engine).size(), 2u);
  shop.SetActive(true);

  walkerA.SetEnabled(false);
  EXPECT_EQ(active.Get(engine), std::vector<Walker*>{&runnerB});
  walkerA.SetEnabled(true);

  b.SetParent(nullptr);  // now a root after Shop: the order follows the tree
  EXPECT_EQ(active.Get(engine), (std::vector<Walker*>{&walkerA, &runnerB}));
  a.SetParent(&b);
  EXPECT_EQ(active.Get(engine), (std::vector<Walker*>{&runnerB, &walkerA}));

  // A move of an object above the walker, and changes of other classes only.
  engine::GameObject& front = scene.CreateGameObject("Front");
  engine::GameObject& box = scene.CreateGameObject("Box", &front);
  engine::GameObject& inner = scene.CreateGameObject("Inner", &box);
  auto& walkerInner = inner.AddComponent<Walker>();
  inner.AddComponent<Sitter>().SetEnabled(false);
  EXPECT_EQ(active.Get(engine), (std::vector<Walker*>{&runnerB, &walkerA, &walkerInner}));
  box.SetParent(&shop);
  EXPECT_EQ(active.Get(engine), (std::vector<Walker*>{&walkerInner, &runnerB, &walkerA}));
  front.SetActive(false);
  EXPECT_EQ(active.Get(engine).size(), 3u);
  box.SetActive(false);
  EXPECT_EQ(active.Get(engine), (std::vector<Walker*>{&runnerB, &walkerA}));
  engine.Destroy(box);

  engine.Destroy(b);
  engine.RunFrame(1.0 / 60);
  EXPECT_TRUE(active.Get(engine).empty());
  EXPECT_TRUE(all.Get(engine).empty());
}

}  // namespace
