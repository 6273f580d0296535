/*
 * Checks that faulty scene files are refused with errors that name the file, the place and the
 * reason. The parameterized cases and the two tests after them hand text straight to
 * SceneDocument::FromText, so no scene is built. The remaining tests go through the scene manager,
 * where a refusal must also leave the loaded scenes alone. Places are given as JSON pointers, or
 * as line and column when the text does not parse.
 */
#include <gtest/gtest.h>

#include <string>

#include "SceneFixture.h"
#include "engine/core/Scene.h"
#include "engine/scene/SceneDocument.h"

namespace scenetest {
namespace {

using engine::SceneError;

// A scene file around one object whose parts each case fills in.
std::string SceneWith(const std::string& object) {
  // Door takes index 0 among the children, so the object under test sits at /objects/0/children/1,
  // the prefix of most expected pointers. Door also supplies the id "door" and an object without
  // components for the reference cases.
  return R"({"objects": [{"name": "Shop", "children": [{"name": "Door", "id": "door"}, )" + object + "]}]}";
}

// One faulty file and the single error it must give. The pointer has to match exactly, the message
// just has to contain the given words. The label becomes part of the test's name, so it must be
// unique and made of letters, digits or underscores.
struct BadScene {
  const char* label;
  std::string text;
  const char* pointer;
  const char* message;
};

// WithParamInterface is added by hand because SceneFixture already derives from ::testing::Test;
// TestWithParam would bring in a second copy of that base.
class SceneErrors : public SceneFixture, public ::testing::WithParamInterface<BadScene> {};

TEST_P(SceneErrors, RefusesTheFileNamingTheBadValue) {
  std::vector<SceneError> found;
  engine::SceneLinks links;
  // Template lookups are answered here without touching the disk: "pizza" exists and nothing else
  // does, so "calzone" is reported as missing.
  links.templateExists = [](const std::string& name) { return name == "pizza"; };
  // No scene has been loaded into this engine, which is what makes the reference into scene
  // "start" fail.
  links.engine = &engine;
  const auto document =
      engine::SceneDocument::FromText(GetParam().text, "scenes/bad.json", engine::SceneFileKind::Scene, links, found);
  EXPECT_EQ(document, nullptr);
  // Exactly one error is allowed, so a case must hold a single fault, and that fault must not set
  // off further errors.
  ASSERT_EQ(found.size(), 1u) << engine::FormatSceneErrors(found);
  EXPECT_EQ(found[0].file, "scenes/bad.json");
  EXPECT_EQ(found[0].pointer, GetParam().pointer);
  EXPECT_NE(found[0].message.find(GetParam().message), std::string::npos) << found[0].message;
}

// Left open on purpose. A case appends the fields object and then }]} to close the component, the
// component list and the object, as in {"colour": 1} followed by }]}.
const std::string kOven = R"({"name": "Kitchen", "components": [{"type": "Oven", "fields": )";

// The pointer goes to the faulty value where there is one, down to list entries such as
// toppings/0/spot. Where something is absent it goes to the holder: a component without "type" is
// reported at components/0, a file without "objects" at the empty pointer. In the neighbour cases
// the object is found but the component is not: Shop/Door has no Oven, and Shop/Kitchen has an
// Oven but no Counter.
INSTANTIATE_TEST_SUITE_P(
    Cases, SceneErrors,
    ::testing::Values(
        BadScene{"UnknownComponent", SceneWith(R"({"name": "K", "components": [{"type": "Stove"}]})"),
                 "/objects/0/children/1/components/0/type", "unknown component type \"Stove\""},
        BadScene{"ComponentWithoutType", SceneWith(R"({"name": "K", "components": [{"fields": {}}]})"),
                 "/objects/0/children/1/components/0", "needs \"type\""},
        BadScene{"UnknownField", SceneWith(kOven + R"({"colour": 1}}]})"),
                 "/objects/0/children/1/components/0/fields/colour", "unknown field \"colour\""},
        BadScene{"WrongType", SceneWith(kOven + R"({"capacity": "eight"}}]})"),
                 "/objects/0/children/1/components/0/fields/capacity", "expected a whole number, found \"eight\""},
        BadScene{"EnumOutOfRange", SceneWith(kOven + R"({"flavour": 3}}]})"),
                 "/objects/0/children/1/components/0/fields/flavour", "not a value of enum Flavour"},
        BadScene{"DanglingPath", SceneWith(kOven + R"({"door": "Shop/Nowhere"}}]})"),
                 "/objects/0/children/1/components/0/fields/door", "no object at \"Shop/Nowhere\""},
        BadScene{"DanglingId", SceneWith(kOven + R"({"toppings": [{"spot": "#ghost"}]}}]})"),
                 "/objects/0/children/1/components/0/fields/toppings/0/spot", "no object with the id \"ghost\""},
        BadScene{"ReferenceToAComponentTheObjectLacks", SceneWith(kOven + R"({"neighbour": "Shop/Door"}}]})"),
                 "/objects/0/children/1/components/0/fields/neighbour", "has no Oven"},
        BadScene{"ReferenceToAComponentOfAnotherType",
                 SceneWith(kOven + R"({"neighbour": {"object": "Shop/Kitchen", "component": "Counter"}}}]})"),
                 "/objects/0/children/1/components/0/fields/neighbour", "has no Counter"},
        BadScene{"ReferenceIntoASceneNotLoaded",
                 SceneWith(kOven + R"({"door": {"scene": "start", "object": "Services"}}}]})"),
                 "/objects/0/children/1/components/0/fields/door", "scene \"start\" is not loaded"},
        BadScene{"MissingTemplate", SceneWith(kOven + R"({"product": "calzone"}}]})"),
                 "/objects/0/children/1/components/0/fields/product", "no template \"calzone\""},
        BadScene{"TemplateNameLeavingTheFolder", SceneWith(kOven + R"({"product": "../scenes/bad"}}]})"),
                 "/objects/0/children/1/components/0/fields/product", "not a template name"},
        BadScene{"UnknownObjectKey", SceneWith(R"({"name": "K", "colour": "red"})"), "/objects/0/children/1/colour",
                 "unknown key \"colour\""},
        BadScene{"LayerOutOfRange", SceneWith(R"({"name": "K", "layer": 40})"), "/objects/0/children/1/layer",
                 "from 0 to 31"},
        BadScene{"ActiveNotABoolean", SceneWith(R"({"name": "K", "active": "yes"})"), "/objects/0/children/1/active",
                 "expected a boolean"},
        BadScene{"TransformOfWrongType", SceneWith(R"({"name": "K", "transform": {"position": "here"}})"),
                 "/objects/0/children/1/transform/position", "an array of 3 numbers"},
        BadScene{"DuplicateId", SceneWith(R"({"name": "K", "id": "door"})"), "/objects/0/children/1/id", "used twice"},
        BadScene{"NameWithSlash", SceneWith(R"({"name": "K/L"})"), "/objects/0/children/1/name", "may not contain"},
        BadScene{"TransformAsComponent", SceneWith(R"({"name": "K", "components": [{"type": "Transform"}]})"),
                 "/objects/0/children/1/components/0/type", "the object's \"transform\""},
        BadScene{"ChildrenNotAList", SceneWith(R"({"name": "K", "children": {}})"), "/objects/0/children/1/children",
                 "expected an array of objects"},
        BadScene{"NoObjects", R"({"name": "level-1"})", "", "needs \"objects\""},
        BadScene{"UnknownTopLevelKey", R"({"objects": [], "roots": []})", "/roots", "unknown key \"roots\""},
        BadScene{"NotAnObject", R"([1, 2])", "", "expected an object"}),
    [](const auto& test) { return std::string(test.param.label); });

TEST_F(SceneFixture, SyntaxErrorsAreLocatedByLineAndColumn) {
  std::vector<SceneError> found;
  // The second comma on the second line is the fault. Counting from 1, two spaces, {"name": and a
  // space fill columns 1 to 11, "A" takes 12 to 14, the first comma 15 and the second 16.
  engine::SceneDocument::FromText("{\"objects\": [\n  {\"name\": \"A\",, }\n]}", "scenes/bad.json",
                                  engine::SceneFileKind::Scene, {}, found);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].line, 2);
  EXPECT_EQ(found[0].column, 16);
  const std::string text = found[0].ToString();
  EXPECT_EQ(text.rfind("scenes/bad.json:2:16: not valid JSON: ", 0), 0u) << text;
}

TEST_F(SceneFixture, EveryErrorOfAFileIsReported) {
  std::vector<SceneError> found;
  // Holds five independent faults: three in the Oven's fields, an unknown type in the second
  // component and a negative layer. Bad field values must not stop the check of references, later
  // components or object settings.
  engine::SceneDocument::FromText(SceneWith(kOven + R"({"capacity": 1.5, "door": "#nobody", "flavour": 9}},
                                           {"type": "Grill"}], "layer": -1})"),
                                  "scenes/bad.json", engine::SceneFileKind::Scene, {}, found);
  std::vector<std::string> pointers;
  for (const auto& e : found) pointers.push_back(e.pointer);
  // Sorted so that the test fixes which errors are found but not the order they are reported in.
  std::sort(pointers.begin(), pointers.end());
  EXPECT_EQ(pointers, (std::vector<std::string>{
                          "/objects/0/children/1/components/0/fields/capacity",
                          "/objects/0/children/1/components/0/fields/door",
                          "/objects/0/children/1/components/0/fields/flavour",
                          "/objects/0/children/1/components/1/type",
                          "/objects/0/children/1/layer",
                      }));
}

TEST_F(SceneFixture, ARefusedSceneBuildsNothingAndReplacesNothing) {
  UseScratchAssets();
  WriteFile("scenes/good.json", R"({"objects": [{"name": "Kept", "components": [{"type": "Oven"}]}]})");
  // Two faults of different kinds: a value of the wrong type and a path that leads to no object.
  WriteFile("scenes/bad.json", SceneWith(kOven + R"({"capacity": "eight", "door": "Nowhere"}}]})"));
  engine::Scene* good = scenes().LoadScene("good");
  ASSERT_NE(good, nullptr);
  // Drops the entry of the good scene's Oven, so that anything logged from here on comes from the
  // refused load.
  WakeLog().clear();

  std::vector<SceneError> found;
  EXPECT_EQ(scenes().LoadScene("bad", engine::LoadSceneMode::Single, &found), nullptr);
  ASSERT_EQ(found.size(), 2u);
  EXPECT_NE(found[0].file.find("scenes/bad.json"), std::string::npos) << found[0].file;
  // Logged with the file and the pointer.
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("scenes/bad.json: /objects/0/children/1/components/0/fields/capacity: "), std::string::npos)
      << errors[0];

  // Gives any postponed waking or destruction a frame to show up in the log before it is checked.
  RunFrames(1);
  EXPECT_TRUE(WakeLog().empty());
  ASSERT_EQ(scenes().loadedScenes().size(), 1u);
  EXPECT_EQ(scenes().loadedScenes()[0], good);
  EXPECT_NE(good->Find("Kept"), nullptr);
}

TEST_F(SceneFixture, SceneNamesCannotLeaveTheScenesFolder) {
  // Besides paths that leave the folder, this covers a doubled slash and the name of the scene
  // that holds kept-alive objects, which a file may not take.
  for (const char* name : {"../templates/pizza", "/etc/passwd", "", "a//b", "DontDestroyOnLoad"}) {
    std::vector<SceneError> found;
    EXPECT_EQ(scenes().LoadScene(name, engine::LoadSceneMode::Additive, &found), nullptr) << name;
    ASSERT_EQ(found.size(), 1u) << name;
    EXPECT_NE(found[0].message.find("is not a scene name"), std::string::npos) << found[0].message;
  }
  EXPECT_TRUE(scenes().loadedScenes().empty());
}

TEST_F(SceneFixture, AMissingSceneFileIsNamed) {
  std::vector<SceneError> found;
  // The name itself is acceptable here, so the error is about the file, unlike the names refused
  // in the test above.
  EXPECT_EQ(scenes().LoadScene("level-9", engine::LoadSceneMode::Single, &found), nullptr);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_NE(found[0].ToString().find("scenes/level-9.json: no such file"), std::string::npos) << found[0].ToString();
}

}  // namespace
}  // namespace scenetest
