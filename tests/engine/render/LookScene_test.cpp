/*
 * Loads a small shop scene from JSON text and checks that the components built from it report the
 * look the text describes. The fixture's Load hands the text to the scene manager, and the tests
 * then find objects by name and read their cameras, renderers, text and particles. One scene text
 * serves both the loading test and the copying test, while a third test feeds in text that must be
 * refused. Log messages are gathered beside the engine, so a load that succeeds but complains can
 * be told from a quiet one.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/SceneManager.h"

namespace {

// A corner of a shop as its scene file describes it.
const char* kShop = R"({"objects": [
  {"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 10, -10], "rotation": [45, 0, 0]},
   "components": [
    {"type": "Camera", "fields": {"orthographicSize": 7, "clearFlags": "SolidColor",
                                  "backgroundColor": "#336699"}}]},
  {"name": "Pizza", "components": [
    {"type": "MeshRenderer", "fields": {"shape": "Cylinder", "size": [0.5, 0.1, 0.5], "center": [0, 0.05, 0],
      "material": {"name": "Crust", "color": [0.9, 0.6, 0.3], "emission": [0.1, 0, 0]}}}]},
  {"name": "DrinkBox", "components": [
    {"type": "SkinnedMeshRenderer", "fields": {"shape": "RoundedBox", "cornerRadius": 0.05,
      "size": [0.4, 0.6, 0.4], "center": [0, 0.3, 0],
      "blendShapes": [{"name": "Empty", "sizeDelta": [0, -0.6, 0], "centerDelta": [0, -0.3, 0], "weight": 25}]}}]},
  {"name": "Price", "components": [
    {"type": "TextMesh", "fields": {"text": "300", "size": 0.5, "color": "#ffcc00", "alignment": "Left"}}]},
  {"name": "Sparkle", "components": [
    {"type": "ParticleSystem", "fields": {"duration": 1, "looping": false, "playOnAwake": false,
      "startSpeed": [1, 2], "startLifetime": 0.5, "simulationSpace": "World", "randomSeed": 9,
      "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": 12}]},
      "shape": {"type": "Hemisphere", "radius": 0.3}}}]}
]})";

// Member order matters here: log is declared before engine, so it is still alive while the engine
// is torn down.
class LookSceneTest : public ::testing::Test {
 protected:
  LookSceneTest() {
    // The sink captures this, so it must not stay installed longer than the fixture. Members are
    // built before this body runs, so messages from the engine's own construction are not
    // collected.
    previousSink_ = engine::Log::SetSink([this](engine::LogLevel, std::string_view text) { log.emplace_back(text); });
  }
  // Runs before the members are destroyed, so messages written during engine teardown go to the
  // earlier sink.
  ~LookSceneTest() override { engine::Log::SetSink(std::move(previousSink_)); }

  // Returns null when the text is refused, with the reasons in errors. The file name is passed as
  // a label beside text that is already parsed.
  engine::Scene* Load(const char* text, std::vector<engine::SceneError>& errors) {
    return engine.System<engine::SceneManager>().LoadSceneFromJson("shop", engine::Json::parse(text), "shop.json",
                                                                   engine::LoadSceneMode::Additive, &errors);
  }

  std::vector<std::string> log;
  engine::Engine engine;

 private:
  engine::Log::Sink previousSink_;
};

TEST_F(LookSceneTest, SceneFilesDescribeWhatThingsLookLike) {
  std::vector<engine::SceneError> errors;
  engine::Scene* scene = Load(kShop, errors);
  ASSERT_NE(scene, nullptr) << engine::FormatSceneErrors(errors);

  engine::Camera* camera = engine::Camera::main(engine);
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(camera->gameObject().name(), "Main Camera");
  EXPECT_FLOAT_EQ(camera->orthographicSize(), 7);
  EXPECT_EQ(camera->clearFlags(), engine::CameraClearFlags::SolidColor);
  // The last hex pair of #336699 is 0x99, which is 153 / 255 = 0.6.
  EXPECT_NEAR(camera->backgroundColor().b, 0.6f, 1e-6);

  auto* pizza = scene->Find("Pizza")->GetComponent<engine::MeshRenderer>();
  EXPECT_EQ(pizza->shape(), engine::PrimitiveShape::Cylinder);
  EXPECT_EQ(pizza->material().name, "Crust");
  EXPECT_NEAR(pizza->bounds().size().y, 0.1f, 1e-6);  // an item's height for its stack slot
  // The centre is 0.05 up and half the height is 0.05, so the underside rests exactly on the
  // object's origin.
  EXPECT_NEAR(pizza->bounds().min().y, 0, 1e-6);

  auto* box = scene->Find("DrinkBox")->GetComponent<engine::SkinnedMeshRenderer>();
  EXPECT_FLOAT_EQ(box->GetBlendShapeWeight(box->GetBlendShapeIndex("Empty")), 25);
  // A weight of 25 applies a quarter of the size delta: 0.6 - 0.25 * 0.6 = 0.45.
  EXPECT_NEAR(box->bounds().size().y, 0.45f, 1e-6);

  auto* price = scene->Find("Price")->GetComponent<engine::TextMesh>();
  EXPECT_EQ(price->text(), "300");
  EXPECT_EQ(price->alignment(), engine::TextMeshAlignment::Left);

  auto* sparkle = scene->Find("Sparkle")->GetComponent<engine::ParticleSystem>();
  // playOnAwake is false in the scene text, so nothing may be emitted before Play is called below.
  EXPECT_FALSE(sparkle->isPlaying());
  EXPECT_EQ(sparkle->seed(), 9u);
  EXPECT_EQ(sparkle->shape().type, engine::ParticleShapeType::Hemisphere);
  sparkle->Play();
  engine.RunFrame(1.0 / 60.0);
  // The rate is 0, so the count comes from the burst of 12 at time 0. One frame of 1/60 s is far
  // below the 0.5 s lifetime, so none has expired yet.
  EXPECT_EQ(sparkle->particleCount(), 12);
  EXPECT_TRUE(log.empty());
}

TEST_F(LookSceneTest, CopiesLookLikeTheirOriginal) {
  std::vector<engine::SceneError> errors;
  engine::Scene* scene = Load(kShop, errors);
  ASSERT_NE(scene, nullptr) << engine::FormatSceneErrors(errors);
  for (const char* name : {"Pizza", "DrinkBox", "Sparkle"}) {
    const engine::GameObject& original = *scene->Find(name);
    engine::GameObject* copy = engine::Instantiate(original);
    ASSERT_NE(copy, nullptr);
    // DrinkBox holds a SkinnedMeshRenderer and must be found by this lookup too; otherwise the
    // else branch would use a null particle system.
    if (auto* renderer = original.GetComponent<engine::MeshRenderer>()) {
      auto* copied = copy->GetComponent<engine::MeshRenderer>();
      EXPECT_EQ(copied->material(), renderer->material()) << name;
      EXPECT_EQ(copied->shape(), renderer->shape()) << name;
      // For DrinkBox this also covers the blend shape weight: a copy that lost the 25 would be 0.6
      // high instead of 0.45.
      EXPECT_EQ(copied->bounds().size(), renderer->bounds().size()) << name;
    } else {
      auto* effect = original.GetComponent<engine::ParticleSystem>();
      auto* copied = copy->GetComponent<engine::ParticleSystem>();
      EXPECT_EQ(copied->seed(), effect->seed());
      EXPECT_EQ(copied->emission().bursts.size(), 1u);
      EXPECT_EQ(copied->startSpeed(), engine::FloatRange(1, 2));
    }
  }
}

TEST_F(LookSceneTest, UnknownNamesAreRefusedWithTheirPlaceAndTheNamesThatExist) {
  std::vector<engine::SceneError> errors;
  EXPECT_EQ(Load(R"({"objects": [
    {"name": "Pizza", "components": [{"type": "MeshRenderer", "fields": {"shape": "Cylindre"}}]},
    {"name": "Sparkle", "components": [{"type": "ParticleSystem", "fields": {"startSpeed": [1, 2, 3]}}]}
  ]})",
                 errors),
            nullptr);
  // Both mistakes are reported from one load, in object order, so the loader may not stop at the
  // first.
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[0].pointer, "/objects/0/components/0/fields/shape");
  // The quotes are part of the search: the refusal of "Cylindre" has to list the accepted spelling
  // as a quoted name.
  EXPECT_NE(errors[0].message.find("\"Cylinder\""), std::string::npos);
  // A range takes two numbers, as in the shop's [1, 2]; three are refused, and the pointer names
  // the field rather than one element.
  EXPECT_EQ(errors[1].pointer, "/objects/1/components/0/fields/startSpeed");
}

}  // namespace
