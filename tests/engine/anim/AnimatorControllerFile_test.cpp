/*
 * Checks how controllers are read from JSON, from files in the assets folder and from scenes. The
 * first part feeds faulty JSON straight to the parser and compares the place and message it
 * reports. The second part writes real files into a scratch folder, makes that the resource root,
 * and loads them through the animation library or through a scene that names a controller or holds
 * one inline. Errors come back by three routes: a callback from the parser, the captured log for
 * the library, and a list for scenes.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "AnimatorFixture.h"
#include "engine/anim/AnimationEventRegistry.h"
#include "engine/anim/AnimationLibrary.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"

namespace animtest {
namespace {

// Receives the event in the scene test. It has no fields a scene could set, so its field
// registration is empty.
class StandUpListener : public engine::Component {
 public:
  void StandUp() { ++standUps; }
  int standUps = 0;
  static void RegisterFields(engine::FieldTable<StandUpListener>&) {}
};

}  // namespace
}  // namespace animtest

// The event registration is what makes "StandUp" a known function name for the controllers below.
// The component registration lets a scene create the listener from its "type", written there
// without the namespace.
ENGINE_REGISTER_EVENT(animtest::StandUpListener, StandUp)
ENGINE_REGISTER_COMPONENT(animtest::StandUpListener)

namespace animtest {
namespace {

// One faulty controller with the expected report. The pointer is a JSON pointer, in which list
// positions count from 0: "/states/1/name" is the name of the second state.
struct BadController {
  const char* name;
  const char* json;
  const char* pointer;
  const char* message;  // a part of the message
};

class BadControllerTest : public ::testing::TestWithParam<BadController> {};

// The parser must return no controller and report at least one problem. The expected one may stand
// anywhere in the list, since one fault can bring further reports with it.
TEST_P(BadControllerTest, IsRefusedWithThePlaceOfTheProblem) {
  const BadController& c = GetParam();
  std::vector<std::pair<std::string, std::string>> problems;
  auto controller = engine::AnimatorController::FromJson(
      engine::Json::parse(c.json), "Bad",
      [&](const std::string& pointer, const std::string& message) { problems.emplace_back(pointer, message); });
  EXPECT_EQ(controller, nullptr);
  // Ends the test on an empty list, because the failure text below reads problems[0].
  ASSERT_FALSE(problems.empty());
  bool found = false;
  for (const auto& [pointer, message] : problems) {
    // The place must match exactly but the message only in part, so its wording can grow without
    // breaking the cases.
    found = found || (pointer == c.pointer && message.find(c.message) != std::string::npos);
  }
  EXPECT_TRUE(found) << "first problem: " << problems[0].first << ": " << problems[0].second;
}

// Each case names the spot a reader has to correct. Of two equal state names the second is blamed,
// and of two keys out of order the later one in the list: 0.2 after 0.5 gives "/keys/1/time". A
// transition with neither conditions nor exit time is blamed as a whole, as no single field is
// wrong. EventNobodyOffers differs from the registered StandUp only in its last letter's case, so
// function names are compared with case. A condition's mode has to suit its parameter's type: "If"
// does not go with a Float.
INSTANTIATE_TEST_SUITE_P(
    Files, BadControllerTest,
    ::testing::Values(
        BadController{"NoStates", R"({"states": []})", "/states", "at least one state"},
        BadController{"UnknownField", R"({"states": [{"name": "A", "clp": "x"}]})", "/states/0/clp", "unknown field"},
        BadController{"TwoStatesOfOneName", R"({"states": [{"name": "A"}, {"name": "A"}]})", "/states/1/name",
                      "a second state"},
        BadController{"MissingClip", R"({"states": [{"name": "A", "clip": "walk"}]})", "/states/0/clip",
                      "no clip named \"walk\""},
        BadController{"UnknownDefaultState", R"({"defaultState": "B", "states": [{"name": "A"}]})", "/defaultState",
                      "no state named \"B\""},
        BadController{"TransitionToNowhere",
                      R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "B", "hasExitTime": true}]})",
                      "/transitions/0/to", "no state named \"B\""},
        BadController{"TransitionThatCanNeverFire",
                      R"({"states": [{"name": "A"}, {"name": "B"}], "transitions": [{"from": "A", "to": "B"}]})",
                      "/transitions/0", "conditions or an exit time"},
        BadController{"ConditionOnAnUnknownParameter",
                      R"({"states": [{"name": "A"}, {"name": "B"}], "transitions": [{"from": "A", "to": "B",
                          "conditions": [{"parameter": "isRunning", "mode": "If"}]}]})",
                      "/transitions/0/conditions/0/parameter", "no parameter named \"isRunning\""},
        BadController{"ConditionModeOfAnotherType",
                      R"({"parameters": [{"name": "speed", "type": "Float"}],
                          "states": [{"name": "A"}, {"name": "B"}], "transitions": [{"from": "A", "to": "B",
                          "conditions": [{"parameter": "speed", "mode": "If"}]}]})",
                      "/transitions/0/conditions/0/mode", "Greater or Less"},
        BadController{"ParameterOfAnUnknownType", R"({"parameters": [{"name": "x", "type": "Boolean"}],
                                                      "states": [{"name": "A"}]})",
                      "/parameters/0/type", "one of \"Bool\""},
        BadController{"ParameterDefaultOfTheWrongType",
                      R"({"parameters": [{"name": "x", "type": "Float", "default": true}], "states": [{"name": "A"}]})",
                      "/parameters/0/default", "expected a number"},
        BadController{"SpeedParameterThatIsNoFloat",
                      R"({"parameters": [{"name": "x", "type": "Int"}],
                          "states": [{"name": "A", "speedParameter": "x"}]})",
                      "/states/0/speedParameter", "no Float parameter"},
        BadController{"ClipWithoutLength", R"({"states": [{"name": "A"}], "clips": [{"name": "c", "length": 0}]})",
                      "/clips/0/length", "more than 0"},
        BadController{"EventOutsideItsClip", R"({"states": [{"name": "A"}], "clips": [{"name": "c", "length": 1,
                                                 "events": [{"time": 1.5, "function": "StandUp"}]}]})",
                      "/clips/0/events/0/time", "outside the clip"},
        BadController{"EventNobodyOffers", R"({"states": [{"name": "A"}], "clips": [{"name": "c", "length": 1,
                                               "events": [{"time": 0.5, "function": "StandUP"}]}]})",
                      "/clips/0/events/0/function", "\"StandUP\""},
        BadController{"UnknownProperty", R"({"states": [{"name": "A"}], "clips": [{"name": "c", "curves": [
                                             {"property": "position", "keys": [{"time": 0, "value": [0, 0, 0]}]}]}]})",
                      "/clips/0/curves/0/property", "no animated property \"position\""},
        BadController{"KeyWithTooFewNumbers", R"({"states": [{"name": "A"}], "clips": [{"name": "c", "curves": [
                                                  {"property": "localScale", "keys": [{"time": 0, "value": [1, 1]}]}]}]})",
                      "/clips/0/curves/0/keys/0/value", "takes 3 numbers"},
        BadController{"KeysOutOfOrder", R"({"states": [{"name": "A"}], "clips": [{"name": "c", "curves": [
                                            {"property": "active", "keys": [{"time": 0.5, "value": 1},
                                                                            {"time": 0.2, "value": 0}]}]}]})",
                      "/clips/0/curves/0/keys/1/time", "order of their times"}),
    [](const auto& test) { return std::string(test.param.name); });

// Controller files under the assets folder, in a scratch folder of this test.
class AnimationLibraryTest : public AnimatorFixture {
 protected:
  // The folder name joins the test's name and the process id, so tests running in parallel
  // processes do not write into each other's files. What an earlier run left under the same name
  // is cleared first; removing a folder that does not exist is no error. The root is set here,
  // before a test body asks for its first controller.
  AnimationLibraryTest() {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    root_ = std::filesystem::temp_directory_path() /
            ("anim-test-" + std::string(test->name()) + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "animations");
    engine.System<engine::Resources>().SetRoot(root_);
  }
  // Runs before the base fixture is torn down, so the engine still exists while its root folder is
  // removed.
  ~AnimationLibraryTest() override { std::filesystem::remove_all(root_); }

  // The stream is a temporary, closed at the end of the statement, so the file is complete when
  // the next line of a test reads it. An existing file is overwritten. Binary mode keeps line ends
  // as they are written.
  void Write(const std::string& name, const std::string& text) {
    std::ofstream(root_ / "animations" / (name + ".json"), std::ios::binary) << text;
  }

  std::filesystem::path root_;
};

// The file is overwritten with text that cannot be parsed after the first Get. A second read would
// therefore fail, and getting the same pointer shows that the library kept the first result. The
// animators are given the name alone and must end up with that very object, not with an equal
// copy.
TEST_F(AnimationLibraryTest, NamedControllerIsReadOnceAndShared) {
  Write("Customer", R"({"states": [{"name": "Idle"}]})");
  auto& library = engine.System<engine::AnimationLibrary>();
  auto first = library.Get("Customer");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->name(), "Customer");
  Write("Customer", "not json any more");
  EXPECT_EQ(library.Get("Customer"), first);

  engine::Animator& a = scene.CreateGameObject("A").AddComponent<engine::Animator>();
  engine::Animator& b = scene.CreateGameObject("B").AddComponent<engine::Animator>();
  a.SetRuntimeAnimatorController(engine::AnimatorControllerRef::Named("Customer"));
  b.SetRuntimeAnimatorController(engine::AnimatorControllerRef::Named("Customer"));
  EXPECT_EQ(a.controller(), first.get());
  EXPECT_EQ(b.controller(), first.get());
}

// A failure is remembered as well: the second Get of "Door" returns null again without a second
// error. The clip "open" is not defined in the file, so the error must give the file and the
// pointer to the field. A missing file is a new problem and adds its own error.
TEST_F(AnimationLibraryTest, BadOrMissingFileIsLoggedOnceWithItsNameAndPlace) {
  Write("Door", R"({"states": [{"name": "Closed", "clip": "open"}]})");
  auto& library = engine.System<engine::AnimationLibrary>();
  EXPECT_EQ(library.Get("Door"), nullptr);
  EXPECT_EQ(library.Get("Door"), nullptr);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("animations/Door.json"), std::string::npos);
  EXPECT_NE(errors[0].find("/states/0/clip"), std::string::npos);

  EXPECT_EQ(library.Get("Missing"), nullptr);
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[1].find("animations/Missing.json"), std::string::npos);

  // An animator with such a controller plays nothing and says so once.
  engine::Animator& animator = scene.CreateGameObject("Door").AddComponent<engine::Animator>();
  // Setting the controller, setting a parameter and running two frames would each have cause to
  // complain; a single warning is expected for all of it.
  animator.SetRuntimeAnimatorController(engine::AnimatorControllerRef::Named("Door"));
  animator.SetBool("isOpen", true);
  RunFrames(2);
  EXPECT_EQ(animator.controller(), nullptr);
  EXPECT_EQ(warnings.size(), 1u);
}

// One scene uses both forms of the "controller" field: a string names a file, an object is the
// controller itself. The bin's controller gives no defaultState and starts in its first state,
// "Closed".
TEST_F(AnimationLibraryTest, ScenesNameControllersOrWriteThemInline) {
  Write("Customer", R"({"states": [{"name": "Idle", "clip": "idle"}],
                        "clips": [{"name": "idle", "length": 0.5, "loop": true,
                                   "events": [{"time": 0.25, "function": "StandUp"}]}]})");
  const engine::Json sceneJson = engine::Json::parse(R"({"objects": [
    {"name": "Customer", "components": [
      {"type": "StandUpListener"},
      {"type": "Animator", "fields": {"controller": "Customer", "speed": 2}}]},
    {"name": "Bin", "components": [
      {"type": "Animator", "fields": {"controller": {
        "parameters": [{"name": "isOpen", "type": "Bool"}],
        "states": [{"name": "Closed"}, {"name": "Open"}],
        "transitions": [{"from": "Closed", "to": "Open", "conditions": [{"parameter": "isOpen", "mode": "If"}]}]}}}]}
  ]})");
  std::vector<engine::SceneError> sceneErrors;
  engine::Scene* loaded = engine.System<engine::SceneManager>().LoadSceneFromJson(
      "shop", sceneJson, "shop.json", engine::LoadSceneMode::Additive, &sceneErrors);
  // A failed load returns null and fills the list, so the list is printed as the reason.
  ASSERT_NE(loaded, nullptr) << engine::FormatSceneErrors(sceneErrors);
  engine::GameObject* customer = loaded->Find("Customer");
  engine::GameObject* bin = loaded->Find("Bin");
  // Both pointers are dereferenced below, so the test ends here when an object is not found.
  ASSERT_TRUE(customer && bin);
  // At speed 2 the clip covers 2 s and passes its event at 0.25, 0.75, 1.25 and 1.75 s.
  RunFrames(60);  // one second at double speed: four loops
  EXPECT_EQ(customer->GetComponent<StandUpListener>()->standUps, 4);

  auto* lid = bin->GetComponent<engine::Animator>();
  lid->SetBool("isOpen", true);
  RunFrames(1);
  EXPECT_EQ(lid->GetCurrentAnimatorStateInfo().name, "Open");
}

// The parser knows only its own "/states/0/clip". The scene's error must put the path of the field
// in front of it, so that the pointer leads from the top of the scene file to the fault. One bad
// controller makes the whole load return null.
TEST_F(AnimationLibraryTest, SceneWithABadInlineControllerNamesThePlaceInTheScene) {
  const engine::Json sceneJson = engine::Json::parse(R"({"objects": [
    {"name": "Bin", "components": [
      {"type": "Animator", "fields": {"controller": {"states": [{"name": "Closed", "clip": "lid"}]}}}]}]})");
  std::vector<engine::SceneError> sceneErrors;
  engine::Scene* loaded = engine.System<engine::SceneManager>().LoadSceneFromJson(
      "shop", sceneJson, "shop.json", engine::LoadSceneMode::Additive, &sceneErrors);
  EXPECT_EQ(loaded, nullptr);
  ASSERT_FALSE(sceneErrors.empty());
  EXPECT_EQ(sceneErrors[0].file, "shop.json");
  EXPECT_EQ(sceneErrors[0].pointer, "/objects/0/components/0/fields/controller/states/0/clip");
}

// A name that climbs out of the folder is refused while the scene loads, and the error points at
// the field itself since there is no controller to look into.
TEST_F(AnimationLibraryTest, ControllerNameCannotLeaveTheAssetsFolder) {
  const engine::Json sceneJson = engine::Json::parse(R"({"objects": [
    {"name": "Bin", "components": [{"type": "Animator", "fields": {"controller": "../../secrets"}}]}]})");
  std::vector<engine::SceneError> sceneErrors;
  EXPECT_EQ(engine.System<engine::SceneManager>().LoadSceneFromJson("shop", sceneJson, "shop.json",
                                                                    engine::LoadSceneMode::Additive, &sceneErrors),
            nullptr);
  ASSERT_FALSE(sceneErrors.empty());
  EXPECT_EQ(sceneErrors[0].pointer, "/objects/0/components/0/fields/controller");
}

}  // namespace
}  // namespace animtest
