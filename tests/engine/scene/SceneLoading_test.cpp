/*
 * Loads scene files and checks the resulting object tree, then writes trees back to JSON and loads
 * them again. Most tests start from LoadKitchen, which returns a scene that is already built and
 * awake, with no frame run. References are the main concern: they are found by path, id, component
 * type or scene name, and SceneWriter must choose a form that leads back to the same target.
 * WakeLog shows which components woke, in what order and with which references set.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "SceneFixture.h"
#include "engine/core/Scene.h"
#include "engine/scene/SceneWriter.h"

namespace scenetest {
namespace {

using engine::GameObject;
using engine::Json;

// Equal JSON, numbers within a small tolerance (angles come back through quaternions).
::testing::AssertionResult SameJson(const Json& a, const Json& b, const std::string& at = "") {
  // Numbers are compared before types, because 1 and 1.0 have different JSON types and would fail
  // the type check below although they are equal.
  if (a.is_number() && b.is_number()) {
    if (std::abs(a.get<double>() - b.get<double>()) <= 1e-4) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << at << ": " << a << " != " << b;
  }
  if (a.type() != b.type()) return ::testing::AssertionFailure() << at << ": " << a << " != " << b;
  if (a.is_array() || a.is_object()) {
    if (a.size() != b.size()) return ::testing::AssertionFailure() << at << ": sizes differ";
    auto ia = a.begin();
    auto ib = b.begin();
    // The sizes are equal, so checking one iterator against its end is enough. Members are paired
    // by position, which means keys must also come in the same order.
    for (; ia != a.end(); ++ia, ++ib) {
      if (a.is_object() && ia.key() != ib.key()) return ::testing::AssertionFailure() << at << ": keys differ";
      // Extends the path shown in a failure. Array steps add "[]" instead of an index, so a name
      // in the first object reads /objects/[]/name. An iterator is asked for its key just when it
      // walks an object.
      auto result = SameJson(*ia, *ib, at + "/" + (a.is_object() ? ia.key() : std::string("[]")));
      if (!result) return result;
    }
    return ::testing::AssertionSuccess();
  }
  if (a != b) return ::testing::AssertionFailure() << at << ": " << a << " != " << b;
  return ::testing::AssertionSuccess();
}

class SceneLoading : public SceneFixture {
 protected:
  engine::Scene& LoadKitchen() {
    engine::Scene* scene = scenes().LoadScene("kitchen");
    // A refused load logs its reasons, so the first captured error is printed to explain the
    // failure.
    EXPECT_NE(scene, nullptr) << (errors.empty() ? "" : errors.front());
    return *scene;
  }
};

TEST_F(SceneLoading, BuildsTheTreeWithItsObjectSettings) {
  engine::Scene& scene = LoadKitchen();
  EXPECT_EQ(scene.name(), "kitchen");
  EXPECT_EQ(engine.activeScene(), &scene);
  ASSERT_EQ(scene.roots().size(), 2u);
  GameObject& shop = *scene.roots()[0];
  EXPECT_EQ(shop.name(), "Shop");
  EXPECT_EQ(shop.tag(), "ShopTag");
  EXPECT_EQ(shop.layer(), 3);
  EXPECT_EQ(shop.transform().localPosition(), glm::vec3(1, 0, 2));
  EXPECT_EQ(shop.transform().localScale(), glm::vec3(2, 2, 2));
  EXPECT_NEAR(shop.transform().localEulerAngles().y, 90, 1e-3);
  EXPECT_FALSE(scene.Find("Shop/Backroom")->activeSelf());
  // The object's active flag and the component's enabled flag are separate settings, and the file
  // must be able to turn off both.
  EXPECT_FALSE(scene.Find("Shop/Backroom")->GetComponent<Oven>()->enabled());
  EXPECT_EQ(scene.Find("Shop/Kitchen/Spawn")->transform().localPosition(), glm::vec3(0, 1, 1));
  EXPECT_EQ(scene.roots()[1]->name(), "Lights");
}

TEST_F(SceneLoading, ResolvesEveryReferenceByPathIdAndComponentType) {
  engine::Scene& scene = LoadKitchen();
  GameObject* door = scene.Find("Shop/Door");
  Oven& oven = *scene.Find("Shop/Kitchen")->GetComponent<Oven>();
  EXPECT_EQ(oven.label, "Main oven");
  EXPECT_EQ(oven.flavour, Flavour::Pepperoni);
  EXPECT_EQ(oven.door.get(), door);
  // The target sits on an inactive object and is itself disabled; neither keeps a reference from
  // resolving.
  EXPECT_EQ(oven.neighbour.get(), scene.Find("Shop/Backroom")->GetComponent<Oven>());
  EXPECT_EQ(oven.spawn.get(), &scene.Find("Shop/Kitchen/Spawn")->transform());
  EXPECT_EQ(oven.topping.spot.get(), scene.Find("Shop/Kitchen/Spawn"));
  ASSERT_EQ(oven.toppings.size(), 2u);
  EXPECT_EQ(oven.toppings[0].spot.get(), door);
  // An empty reference stays null and does not make the load fail.
  EXPECT_EQ(oven.toppings[1].spot.get(), nullptr);

  Counter& counter = *scene.Find("Shop/Counter")->GetComponent<Counter>();
  EXPECT_EQ(counter.supplier.get(), &oven);
  // A component may refer to itself, so the reference has to resolve to an object that is still
  // being set up.
  EXPECT_EQ(counter.station.get(), &counter);
  EXPECT_EQ(counter.target.get(), door);
  // Two tables share a path; the id names the second.
  GameObject& dining = *scene.Find("Shop/Dining");
  EXPECT_EQ(dining.GetComponent<Counter>()->target.get(), dining.children()[1].get());
}

TEST_F(SceneLoading, WakesTheActivePartInFileOrderWithReferencesAlreadySet) {
  // Awake writes down the names its references lead to at that moment. Seeing "door=Door" instead
  // of "door=none" shows that references were filled in before the component woke. Dining says
  // "none" because its supplier is not set.
  LoadKitchen();
  // The inactive back room does not wake.
  EXPECT_EQ(WakeLog(), (std::vector<std::string>{"Oven@Kitchen door=Door neighbour=Backroom",
                                                 "Counter@Counter supplier=Kitchen", "Counter@Dining supplier=none"}));
}

TEST_F(SceneLoading, DumpLoadsBackIntoTheSameTree) {
  engine::Scene& original = LoadKitchen();
  const Json first = engine::SceneWriter::WriteScene(original);
  // The ambiguous second table is written with an id, and the reference uses it.
  const Json& dining = first["objects"][0]["children"][4];
  ASSERT_EQ(dining["name"], "Dining");
  ASSERT_TRUE(dining["children"][1].contains("id"));
  // Both tables have the same path, so a path could not tell the second from the first. The
  // reference is therefore written as "#" followed by the id given to that table.
  EXPECT_EQ(dining["components"][0]["fields"]["target"], "#" + dining["children"][1]["id"].get<std::string>());

  engine::Scene* copy = scenes().LoadSceneFromJson("kitchen-again", first, "dump");
  ASSERT_NE(copy, nullptr) << (errors.empty() ? "" : errors.front());
  // Comparing the written forms covers the whole tree at once; the checks below then look at the
  // references as live objects.
  EXPECT_TRUE(SameJson(engine::SceneWriter::WriteScene(*copy), first));
  GameObject& table = *copy->Find("Shop/Dining")->children()[1];
  // The targets must be objects of the copy itself. A reference that still led into the original
  // tree would have the right name but the wrong address.
  EXPECT_EQ(copy->Find("Shop/Dining")->GetComponent<Counter>()->target.get(), &table);
  EXPECT_EQ(copy->Find("Shop/Kitchen")->GetComponent<Oven>()->door.get(), copy->Find("Shop/Door"));
}

TEST_F(SceneLoading, ComponentReferencesPickByTypeAndPositionAndWriteBackTheSame) {
  // Index counts from 0 among the components of the named type, so index 1 on Pair is the second
  // Oven. The two ovens thus refer to each other, one by index and one by plain path.
  const Json file = Json::parse(R"({"objects": [{"name": "Pair", "components": [
      {"type": "Oven", "fields": {"label": "first", "neighbour": {"object": "Pair", "component": "Oven", "index": 1}}},
      {"type": "Oven", "fields": {"label": "second", "neighbour": "Pair"}}]}]})");
  engine::Scene* scene = scenes().LoadSceneFromJson("pair", file, "pair.json");
  ASSERT_NE(scene, nullptr) << (errors.empty() ? "" : errors.front());
  const auto ovens = scene->Find("Pair")->GetComponents<Oven>();
  ASSERT_EQ(ovens.size(), 2u);
  EXPECT_EQ(ovens[0]->neighbour.get(), ovens[1]);
  EXPECT_EQ(ovens[1]->neighbour.get(), ovens[0]);  // a plain path: the first of the field's type

  const Json written = engine::SceneWriter::WriteScene(*scene);
  const Json& components = written["objects"][0]["components"];
  // The index is written for the second Oven but left out for the first. The plain path "Pair"
  // comes back in the longer form with the component named, which leads to the same Oven.
  EXPECT_EQ(components[0]["fields"]["neighbour"], (Json{{"object", "Pair"}, {"component", "Oven"}, {"index", 1}}));
  EXPECT_EQ(components[1]["fields"]["neighbour"], (Json{{"object", "Pair"}, {"component", "Oven"}}));
}

TEST_F(SceneLoading, InspectorDumpHoldsEveryLoadedSceneAndReferencesAcrossThem) {
  engine::Scene& kitchen = LoadKitchen();
  GameObject& keeper = kitchen.CreateGameObject("Keeper");
  auto& keeperCounter = keeper.AddComponent<Counter>();
  // Moves the keeper out of the kitchen into the scene named DontDestroyOnLoad, so its reference
  // to the door now crosses from one scene into another.
  engine.DontDestroyOnLoad(keeper);
  // A reference set at run time from the kept-alive object into the kitchen.
  keeperCounter.target = kitchen.Find("Shop/Door");

  const Json dump = engine::SceneWriter::WriteDump(engine);
  EXPECT_EQ(dump["activeScene"], "kitchen");
  ASSERT_EQ(dump["scenes"].size(), 2u);
  EXPECT_EQ(dump["scenes"][0]["name"], "kitchen");
  EXPECT_EQ(dump["scenes"][1]["name"], "DontDestroyOnLoad");
  const Json& keeperFields = dump["scenes"][1]["objects"][0]["components"][0]["fields"];
  // A path alone is looked up in the scene that holds the reference, so a target elsewhere is
  // written together with its scene's name.
  EXPECT_EQ(keeperFields["target"], (Json{{"scene", "kitchen"}, {"object", "Shop/Door"}}));

  // The kept-alive scene's entry is a scene file whose reference into the kitchen resolves.
  engine::Scene* reread = scenes().LoadSceneFromJson("keeper-again", dump["scenes"][1], "dump");
  ASSERT_NE(reread, nullptr) << (errors.empty() ? "" : errors.front());
  // The kitchen has to be still loaded for this. The reread reference leads to the very same door
  // object, not to a copy.
  EXPECT_EQ(reread->roots()[0]->GetComponent<Counter>()->target.get(), kitchen.Find("Shop/Door"));
}

}  // namespace
}  // namespace scenetest
