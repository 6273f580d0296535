/*
 * Checks copying of object trees, both from a live object and from a template file. Instantiate
 * makes the copy, points references that lead inside the copied tree at the copy's own parts, and
 * wakes what is active. The tests follow the result through handles and through WakeLog, the
 * shared list of wake messages. The live tests load the kitchen scene and copy parts of it, while
 * the template tests make copies under an empty holder; warnings and errors show what was left out
 * or refused.
 */
#include <gtest/gtest.h>

#include "SceneFixture.h"
#include "engine/core/Scene.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/TemplateLibrary.h"

namespace scenetest {
namespace {

using engine::GameObject;
using engine::Instantiate;
using engine::TemplateRef;

::testing::AssertionResult Near(const glm::vec3& a, const glm::vec3& b) {
  // Poses that went through parent transforms carry float rounding, so a distance under 1e-4
  // counts as equal.
  if (glm::length(a - b) < 1e-4f) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") is not (" << b.x << ", " << b.y
                                       << ", " << b.z << ")";
}

class InstantiateLive : public SceneFixture {
 protected:
  // The log is cleared after loading, so the entries a test sees come from its copies alone.
  InstantiateLive() : kitchen(*scenes().LoadScene("kitchen")) { WakeLog().clear(); }
  engine::Scene& kitchen;
};

TEST_F(InstantiateLive, ReferencesInsideTheCopyPointIntoItAndOthersStay) {
  // Found before copying: the copy keeps the original's name and lands under the same parent, so
  // afterwards the path would fit both.
  GameObject& original = *kitchen.Find("Shop/Kitchen");
  GameObject* copy = Instantiate(original, original.parent());
  ASSERT_NE(copy, nullptr);
  ASSERT_NE(copy, &original);
  GameObject* copySpawn = copy->Find("Spawn");
  ASSERT_NE(copySpawn, nullptr);
  ASSERT_NE(copySpawn, original.Find("Spawn"));

  const Oven& oven = *copy->GetComponent<Oven>();
  EXPECT_EQ(oven.spawn.get(), &copySpawn->transform());
  // A handle inside a record field is redirected just like one that sits directly on the
  // component.
  EXPECT_EQ(oven.topping.spot.get(), copySpawn);
  // Outside the copied tree: the same targets as the original's.
  EXPECT_EQ(oven.door.get(), kitchen.Find("Shop/Door"));
  EXPECT_EQ(oven.toppings[0].spot.get(), kitchen.Find("Shop/Door"));
  EXPECT_EQ(oven.neighbour.get(), kitchen.Find("Shop/Backroom")->GetComponent<Oven>());
  // Plain values.
  EXPECT_EQ(oven.served, 5000000000L);
  EXPECT_EQ(oven.flavour, Flavour::Pepperoni);
  EXPECT_EQ(oven.weights.at("sauce"), 0.25f);
  EXPECT_EQ(oven.switches, (std::vector<bool>{true, false, true}));
  EXPECT_EQ(oven.product.name, "pizza");
  // The original is untouched.
  EXPECT_EQ(original.GetComponent<Oven>()->spawn.get(), &original.Find("Spawn")->transform());
}

TEST_F(InstantiateLive, ACopyOfTheWholeShopRefersOnlyToItself) {
  GameObject& shop = *kitchen.Find("Shop");
  GameObject* copy = Instantiate(shop);
  ASSERT_NE(copy, nullptr);
  const Oven& oven = *copy->Find("Kitchen")->GetComponent<Oven>();
  // Copying Kitchen alone left door and neighbour at the original targets; here Door and Backroom
  // lie inside the copied tree, so both references move to the copy.
  EXPECT_EQ(oven.door.get(), copy->Find("Door"));
  EXPECT_EQ(oven.neighbour.get(), copy->Find("Backroom")->GetComponent<Oven>());
  const Counter& counter = *copy->Find("Counter")->GetComponent<Counter>();
  // A component may refer to itself, and its copy must then refer to the copy.
  EXPECT_EQ(counter.station.get(), &counter);
  EXPECT_EQ(counter.supplier.get(), &oven);
  GameObject& dining = *copy->Find("Dining");
  EXPECT_EQ(dining.GetComponent<Counter>()->target.get(), dining.children()[1].get());
  // Inactive and disabled parts stay so, and the copy wakes like a loaded scene.
  EXPECT_FALSE(copy->Find("Backroom")->activeSelf());
  EXPECT_FALSE(copy->Find("Backroom")->GetComponent<Oven>()->enabled());
  // Backroom's oven has no entry because it is neither active nor enabled. The entries name the
  // references found on waking, so these must be set before the first component wakes; Kitchen's
  // oven already sees Backroom, which does not wake at all.
  EXPECT_EQ(WakeLog(), (std::vector<std::string>{"Oven@Kitchen door=Door neighbour=Backroom",
                                                 "Counter@Counter supplier=Kitchen", "Counter@Dining supplier=none"}));
}

TEST_F(InstantiateLive, PlacesTheCopy) {
  GameObject& original = *kitchen.Find("Shop/Kitchen/Spawn");
  // Without a parent: a root of the active scene at the original's world pose.
  GameObject* free = Instantiate(original);
  EXPECT_EQ(free->parent(), nullptr);
  EXPECT_EQ(&free->scene(), &kitchen);
  EXPECT_TRUE(Near(free->transform().position(), original.transform().position()));
  EXPECT_TRUE(Near(free->transform().forward(), original.transform().forward()));
  // With a parent: the original's local pose under it.
  GameObject& lights = *kitchen.Find("Lights");
  GameObject* local = Instantiate(original, &lights);
  EXPECT_EQ(local->parent(), &lights);
  // The local pose is carried over as it is and can be compared exactly; world poses are computed,
  // so they go through Near.
  EXPECT_EQ(local->transform().localPosition(), original.transform().localPosition());
  // At a world pose.
  const glm::quat yaw = engine::Transform::FromEuler({0, 90, 0});
  // The position is in world space even with a parent, so it must hold whatever Shop's own
  // transform is.
  GameObject* placed = Instantiate(original, kitchen.Find("Shop"), {4, 0, 4}, yaw);
  EXPECT_EQ(placed->parent(), kitchen.Find("Shop"));
  EXPECT_TRUE(Near(placed->transform().position(), {4, 0, 4}));
  EXPECT_TRUE(Near(placed->transform().forward(), {1, 0, 0}));
}

TEST_F(InstantiateLive, ACopyPlacedInsideItsOriginalIsNotCopiedAgain) {
  GameObject& original = *kitchen.Find("Shop/Kitchen");
  GameObject* copy = Instantiate(original, &original);
  // The two children are Spawn and the new copy. The copy itself holds just Spawn: a walk over the
  // original's live children that met the copy would have copied it into itself.
  ASSERT_EQ(original.children().size(), 2u);
  EXPECT_EQ(original.children()[1].get(), copy);
  ASSERT_EQ(copy->children().size(), 1u);
  EXPECT_EQ(copy->children()[0]->name(), "Spawn");
}

TEST_F(InstantiateLive, LeavesOutComponentsThatScenesCannotName) {
  GameObject& original = *kitchen.Find("Lights");
  // Scenes name components by their registered type. This one has none, so it is dropped with a
  // warning while the rest of the object is still copied.
  original.AddComponent<Unregistered>().value = 3;
  GameObject* copy = Instantiate(original);
  EXPECT_EQ(copy->GetComponent<Unregistered>(), nullptr);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("Unregistered is not copied"), std::string::npos) << warnings[0];
}

class InstantiateTemplate : public SceneFixture {
 protected:
  InstantiateTemplate() : holder(engine.CreateScene("pool").CreateGameObject("Items")) {}
  GameObject& holder;
};

TEST_F(InstantiateTemplate, EveryCopyOfATemplateRefersToItself) {
  std::vector<GameObject*> copies;
  for (int i = 0; i < 200; ++i) {
    // The quaternion takes w first, so 1, 0, 0, 0 is no rotation.
    copies.push_back(Instantiate(engine, TemplateRef{"pizza"}, &holder, {float(i), 0, 0}, glm::quat(1, 0, 0, 0)));
    ASSERT_NE(copies.back(), nullptr);
  }
  // Checked only after all 200 exist, so a later copy that redirected the references of an earlier
  // one would be caught.
  for (int i = 0; i < 200; ++i) {
    GameObject& copy = *copies[static_cast<size_t>(i)];
    const Oven& oven = *copy.GetComponent<Oven>();
    EXPECT_EQ(oven.door.get(), copy.Find("Box"));
    EXPECT_EQ(oven.neighbour.get(), &oven);
    EXPECT_EQ(oven.spawn.get(), &copy.Find("Box")->transform());
    EXPECT_EQ(copy.tag(), "Item");
    EXPECT_EQ(copy.parent(), &holder);
    EXPECT_TRUE(Near(copy.transform().position(), {float(i), 0, 0}));
  }
  EXPECT_EQ(WakeLog().size(), 200u);
  EXPECT_EQ(WakeLog().back(), "Oven@Pizza door=Box neighbour=Pizza");
}

TEST_F(InstantiateTemplate, ATemplateIsReadOnce) {
  UseScratchAssets();
  WriteFile("templates/crate.json",
            R"({"name": "Crate", "components": [{"type": "Oven", "fields": {"capacity": 2}}]})");
  ASSERT_NE(Instantiate(engine, TemplateRef{"crate"}, &holder), nullptr);
  // With the file gone, the second copy can only come from what was kept of the first read.
  std::filesystem::remove(Scratch() / "templates/crate.json");
  GameObject* second = Instantiate(engine, TemplateRef{"crate"}, &holder);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->GetComponent<Oven>()->capacity, 2);
}

TEST_F(InstantiateTemplate, UsesTheTemplateRootsOwnPoseWithoutOne) {
  GameObject* copy = Instantiate(engine, TemplateRef{"pizza"}, &holder);
  EXPECT_EQ(copy->transform().localPosition(), glm::vec3(0, 0.5f, 0));
  EXPECT_NEAR(copy->transform().localEulerAngles().y, 45, 1e-3);
}

TEST_F(InstantiateTemplate, AnInactiveTemplateRootWakesWhenActivated) {
  GameObject* customer = Instantiate(engine, TemplateRef{"customer"}, &holder);
  ASSERT_NE(customer, nullptr);
  EXPECT_FALSE(customer->activeSelf());
  EXPECT_TRUE(WakeLog().empty());
  // The reference is already set while the copy is still asleep; waking is not what resolves it.
  EXPECT_EQ(customer->GetComponent<Counter>()->target.get(), customer->Find("Body/Hand"));
  customer->SetActive(true);
  EXPECT_EQ(WakeLog(), (std::vector<std::string>{"Counter@Customer supplier=none"}));
}

TEST_F(InstantiateTemplate, AMissingOrBadTemplateGivesNothingAndIsReportedOnce) {
  UseScratchAssets();
  // lit wants a boolean and gets a number, so the template is refused as a whole and no half-made
  // object may stay in the holder.
  WriteFile("templates/broken.json", R"({"name": "Broken", "components": [{"type": "Oven", "fields": {"lit": 1}}]})");
  EXPECT_EQ(Instantiate(engine, TemplateRef{"broken"}, &holder), nullptr);
  EXPECT_EQ(Instantiate(engine, TemplateRef{"broken"}, &holder), nullptr);
  // Two attempts but one error, so the failure is remembered. The count is checked before the
  // missing and the empty name are tried, as those may report errors of their own.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("templates/broken.json: /components/0/fields/lit: expected a boolean"), std::string::npos)
      << errors[0];
  EXPECT_EQ(Instantiate(engine, TemplateRef{"nothing"}, &holder), nullptr);
  EXPECT_EQ(Instantiate(engine, TemplateRef{}, &holder), nullptr);
  EXPECT_TRUE(holder.children().empty());
  EXPECT_TRUE(WakeLog().empty());
}

// A template whose waking component instantiates it again, directly or through
// other templates, or a chain of templates nested too deep: the copy that would
// recurse is refused with the template's file, and what was made before it stays.
TEST_F(InstantiateTemplate, ATemplateMadeInsideItselfOrNestedTooDeepIsRefused) {
  UseScratchAssets();
  // spawner("Ping", "pong") gives an object named Ping whose Spawner makes the template pong when
  // it wakes. Templates are found by file name, not by the name inside.
  const auto spawner = [](const std::string& name, const std::string& spawn) {
    return R"({"name": ")" + name + R"(", "components": [{"type": "Spawner", "fields": {"spawn": ")" + spawn +
           R"("}}]})";
  };
  WriteFile("templates/self.json", spawner("Self", "self"));
  WriteFile("templates/ping.json", spawner("Ping", "pong"));
  WriteFile("templates/pong.json", spawner("Pong", "ping"));
  // Writes deep0 to deep16, each making the next; deep17 is then a plain end to the chain. deep16
  // is a good file, so only the nesting limit can refuse it.
  for (size_t i = 0; i <= engine::kMaxTemplateNesting; ++i) {
    WriteFile("templates/deep" + std::to_string(i) + ".json",
              spawner("Deep" + std::to_string(i), "deep" + std::to_string(i + 1)));
  }
  WriteFile("templates/deep" + std::to_string(engine::kMaxTemplateNesting + 1) + ".json", R"({"name": "Bottom"})");
  struct Case {
    const char* start;
    size_t made;  // objects made in the accepted copies
    const char* message;
  };
  // self wakes once and its own request is refused. ping makes pong, whose request for ping is
  // refused, so two are made. From deep0, the copies deep0 to deep15 are accepted and deep16 is
  // one too deep. The message spells out 16, so it has to follow kMaxTemplateNesting if that
  // changes.
  const std::vector<Case> cases = {
      {"self", 1, "templates/self.json: instantiates itself while it is made (self > self)"},
      {"ping", 2, "templates/ping.json: instantiates itself while it is made (ping > pong > ping)"},
      {"deep0", engine::kMaxTemplateNesting, "nest deeper than 16"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.start);
    // The counts below are totals, so what the previous case left must go first.
    errors.clear();
    WakeLog().clear();
    GameObject* made = Instantiate(engine, TemplateRef{c.start}, &holder);
    // The refusal stops only the innermost request; the outermost copy is still returned.
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(WakeLog().size(), c.made);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(c.message), std::string::npos) << errors[0];
  }
  // Made one after another, the same template is no recursion.
  errors.clear();
  // deep10 to deep17 nest eight deep, under the limit. The second call succeeds only if the first
  // left no template marked as still being made.
  EXPECT_NE(Instantiate(engine, TemplateRef{"deep10"}, &holder), nullptr);
  EXPECT_NE(Instantiate(engine, TemplateRef{"deep10"}, &holder), nullptr);
  EXPECT_TRUE(errors.empty());
}

}  // namespace
}  // namespace scenetest
