/*
 * Checks that the curves of an animator's clips reach child objects and their components with the
 * right values at given times. Each test builds an animator on the door from a JSON description,
 * steps a number of frames and compares the animated values with results worked out by hand. A
 * frame lasts a sixtieth of a second, so 30 frames are half a second. Curve paths name children of
 * the door, so the names in the JSON must match the created objects, except where a missing child
 * is the point of the test.
 */
#include <gtest/gtest.h>

#include "AnimatorFixture.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/FieldRegistry.h"
#include "engine/ui/RectTransform.h"

namespace animtest {
namespace {

class AnimationCurvesTest : public AnimatorFixture {
 protected:
  // The door is declared first because members are initialized in declaration order and the other
  // two take it as their parent.
  engine::GameObject& door = scene.CreateGameObject("Door");
  engine::GameObject& leaf = scene.CreateGameObject("Leaf", &door);
  engine::GameObject& confetti = scene.CreateGameObject("Confetti", &door);
};

TEST_F(AnimationCurvesTest, LinearKeysMoveAChildAndHoldTheLastKey) {
  MakeAnimator(R"({
    "states": [{"name": "Open", "clip": "open"}],
    "clips": [{"name": "open", "length": 1, "curves": [
      {"path": "Leaf", "property": "localEulerAngles", "keys": [
        {"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 90, 0]}]},
      {"path": "Leaf", "property": "localScale", "keys": [
        {"time": 0.5, "value": [1, 1, 1]}, {"time": 1, "value": [1, 2, 1]}]}]}]
  })",
               &door);
  // Half a second is halfway through the turn, hence 45 of 90 degrees.
  RunFrames(30);
  EXPECT_NEAR(leaf.transform().localEulerAngles().y, 45, 0.01);
  EXPECT_NEAR(leaf.transform().localScale().y, 1, 1e-5);  // held before its first key
  // The time is now 2.5 s, past the end of a one-second clip that does not loop, so both curves
  // stay on their last key.
  RunFrames(120);
  EXPECT_NEAR(leaf.transform().localEulerAngles().y, 90, 0.01);
  EXPECT_NEAR(leaf.transform().localScale().y, 2, 1e-5);
}

TEST_F(AnimationCurvesTest, LoopingClipStartsItsCurvesAgain) {
  MakeAnimator(R"({
    "states": [{"name": "Bob", "clip": "bob"}],
    "clips": [{"name": "bob", "length": 0.5, "loop": true, "curves": [
      {"path": "Leaf", "property": "localPosition", "keys": [
        {"time": 0, "value": [0, 0, 0]}, {"time": 0.5, "value": [0, 1, 0]}]}]}]
  })",
               &door);
  RunFrames(36);  // 0.6 s: a fifth into the second loop
  // 0.1 s of a 0.5 s rise gives 0.2; a clip that did not wrap would hold 1.
  EXPECT_NEAR(leaf.transform().localPosition().y, 0.2, 1e-4);
}

TEST_F(AnimationCurvesTest, ConstantKeysSwitchAnObjectOnAndOff) {
  // Starting inactive makes the test show that a curve can also switch on an object that is off.
  confetti.SetActive(false);
  MakeAnimator(R"({
    "states": [{"name": "Celebrate", "clip": "celebrate"}],
    "clips": [{"name": "celebrate", "length": 2.5, "curves": [
      {"path": "Confetti", "property": "active", "keys": [
        {"time": 0, "value": 0}, {"time": 0.5, "value": 1}, {"time": 2.5, "value": 0}]}]}]
  })",
               &door);
  // At 0.33 s a linear curve would already be at about 0.67, yet the object must stay off until
  // the key at 0.5 s.
  RunFrames(20);
  EXPECT_FALSE(confetti.activeSelf());
  RunFrames(20);
  EXPECT_TRUE(confetti.activeSelf());  // no half-way value for a switch
  // 160 frames are about 2.67 s, beyond the last key at 2.5 s, whose 0 switches the object off.
  RunFrames(120);
  EXPECT_FALSE(confetti.activeSelf());
}

// Each clip holds one constant position, 0 or 10, so x is ten times the weight of the new pose.
TEST_F(AnimationCurvesTest, TransitionDurationBlendsFromTheOldPose) {
  engine::Animator& animator = MakeAnimator(R"({
    "parameters": [{"name": "go", "type": "Trigger"}],
    "states": [{"name": "Left", "clip": "left"}, {"name": "Right", "clip": "right"}],
    "transitions": [{"from": "Left", "to": "Right", "duration": 0.5,
                     "conditions": [{"parameter": "go", "mode": "If"}]}],
    "clips": [
      {"name": "left", "length": 1, "curves": [{"path": "Leaf", "property": "localPosition",
        "keys": [{"time": 0, "value": [0, 0, 0]}]}]},
      {"name": "right", "length": 1, "curves": [{"path": "Leaf", "property": "localPosition",
        "keys": [{"time": 0, "value": [10, 0, 0]}]}]}]
  })",
                                            &door);
  RunFrames(2);
  animator.SetTrigger("go");
  RunFrames(1);
  EXPECT_TRUE(animator.IsInTransition());
  // The frame that takes the trigger starts the blend at weight 0.
  EXPECT_NEAR(leaf.transform().localPosition().x, 0, 1e-4);
  // 15 frames are 0.25 s of the 0.5 s blend, hence 5; the 20 after them pass its end.
  RunFrames(15);
  EXPECT_NEAR(leaf.transform().localPosition().x, 5, 1e-3);
  RunFrames(20);
  EXPECT_NEAR(leaf.transform().localPosition().x, 10, 1e-4);
  EXPECT_FALSE(animator.IsInTransition());
}

TEST_F(AnimationCurvesTest, CurvesDriveRenderersAndScreenRectangles) {
  auto& box = scene.CreateGameObject("Box", &door).AddComponent<engine::SkinnedMeshRenderer>();
  engine::Json shapes = {{"blendShapes", {{{"name", "Empty"}, {"sizeDelta", {0, -1, 0}}}}}};
  // The data read below refers to no object, component or template, so those overrides do nothing,
  // while a read error fails the test.
  struct Quiet : engine::ReadContext {
    void Error(const std::string& p, const std::string& m) override { ADD_FAILURE() << p << ": " << m; }
    void ResolveObject(const engine::Json&, const std::string&, std::function<void(engine::GameObject*)>) override {}
    void ResolveComponent(const engine::Json&, const std::string&, std::function<bool(engine::Component*)>,
                          std::function<void(engine::Component*)>) override {}
    void CheckTemplate(const std::string&, const std::string&) override {}
  } context;
  // Gives the renderer the blend shape that the curve addresses by name; as the only one it has
  // index 0.
  engine::ReadFields(engine::FieldsOf<engine::SkinnedMeshRenderer>(), &box, shapes, context, "");
  auto& panel = scene.CreateGameObject("Panel", &door).AddComponent<engine::RectTransform>();

  MakeAnimator(R"({
    "states": [{"name": "Show", "clip": "show"}],
    "clips": [{"name": "show", "length": 1, "curves": [
      {"path": "Box", "property": "MeshRenderer.color", "keys": [
        {"time": 0, "value": [1, 1, 1, 0]}, {"time": 1, "value": [1, 1, 1, 1]}]},
      {"path": "Box", "property": "SkinnedMeshRenderer.blendShape.Empty", "keys": [
        {"time": 0, "value": 0}, {"time": 1, "value": 100}]},
      {"path": "Panel", "property": "RectTransform.anchoredPosition", "keys": [
        {"time": 0, "value": [0, -400]}, {"time": 1, "value": [0, 0]}]}]}]
  })",
               &door);
  RunFrames(30);
  // The colour curve names MeshRenderer although the box was given a skinned one, so this also
  // covers that lookup. Halfway, alpha is 0.5, the weight 50 of 100 and y half of -400.
  EXPECT_NEAR(box.material().color.a, 0.5, 1e-4);
  EXPECT_NEAR(box.GetBlendShapeWeight(0), 50, 1e-3);
  EXPECT_NEAR(panel.anchoredPosition().y, -200, 1e-2);
}

TEST_F(AnimationCurvesTest, MissingChildIsLoggedOnceAndTheOtherCurvesStillPlay) {
  MakeAnimator(R"({
    "states": [{"name": "Open", "clip": "open"}],
    "clips": [{"name": "open", "length": 1, "loop": true, "curves": [
      {"path": "Hinge", "property": "localPosition", "keys": [{"time": 0, "value": [0, 1, 0]}]},
      {"path": "Leaf", "property": "localPosition", "keys": [{"time": 0, "value": [0, 2, 0]}]}]}]
  })",
               &door);
  // At 1.5 s the clip is in its second loop, so a warning repeated per frame or per loop would
  // show in the count.
  RunFrames(90);
  EXPECT_NEAR(leaf.transform().localPosition().y, 2, 1e-6);
  // The assertion ends the test on a wrong count, so the first warning is not read from an empty
  // list.
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("Hinge"), std::string::npos);
}

}  // namespace
}  // namespace animtest
