/*
 * Reads a generated binary glTF figure and checks its contents, its skinning, its bounds and the
 * errors given for damaged files. The first tests work on bytes in memory through Read, while the
 * library tests write files to a scratch folder and load them by name. From there the path leads
 * on to a skinned renderer that names a model, takes its bounds, turns blend shape weights into
 * morph weights and picks a clip from an animator's state. The figure is an arm with a hand joint
 * and a cup with one morph target, so the same few coordinates return throughout.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include <glm/vec4.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/render/Model.h"
#include "engine/render/ModelLibrary.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/LoadSceneMode.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneError.h"
#include "engine/scene/SceneManager.h"
#include "support/ScratchFolder.h"
#include "support/TestModelFile.h"

namespace {

using engine::Model;

// The file is written in glTF's right-handed axes; the engine's are left-handed, so
// everything comes in with x negated: the arm reaches along -x, the cup sits at x = 1.
std::shared_ptr<const Model> Read(const std::vector<std::uint8_t>& bytes, std::string& error) {
  // The bytes are already in memory; the path serves as the name that error messages begin with.
  return Model::FromGlb(bytes, "models/figure.glb", error);
}

// Where a vertex of the arm goes under a pose, as the GPU bends it.
glm::vec3 Skinned(const Model& model, const std::vector<glm::mat4>& nodes, const Model::Vertex& v) {
  // Blends up to four joint matrices by the vertex's weights and applies the sum to the unposed
  // position. The weights must add up to 1, because w is dropped at the end without dividing by
  // it.
  std::vector<glm::mat4> joints;
  model.JointMatrices(0, nodes, joints);
  glm::mat4 skin(0);
  for (int i = 0; i < 4; ++i) skin += v.weights[i] * joints[v.joints[static_cast<size_t>(i)]];
  return glm::vec3(skin * glm::vec4(v.position, 1));
}

TEST(Model, ReadsMeshesColoursNodesSkinsClipsAndMorphTargets) {
  std::string error;
  const auto model = Read(testsupport::TestModelGlb(), error);
  ASSERT_TRUE(model) << error;
  ASSERT_EQ(model->meshes().size(), 2u);
  // Twelve indices share six vertices, so the reader has to keep the mesh indexed instead of
  // writing out each corner.
  EXPECT_EQ(model->meshes()[0].primitives[0].vertices.size(), 6u);
  EXPECT_EQ(model->meshes()[0].primitives[0].indices.size(), 12u);
  ASSERT_EQ(model->materials().size(), 2u);
  EXPECT_EQ(model->materials()[0].baseColor.r, 1);
  EXPECT_EQ(model->materials()[0].baseColor.g, 0);
  EXPECT_EQ(model->meshes()[1].primitives[0].material, 1);
  EXPECT_TRUE(model->skinned());
  EXPECT_GE(model->FindNode("hand_socket"), 0);
  EXPECT_EQ(model->FindMorph("fill"), 0);
  // An unknown name gives -1, so 0 is a real match and results must be compared with 0 rather than
  // tested as true or false.
  EXPECT_EQ(model->FindMorph("empty"), -1);
  EXPECT_GE(model->FindClip("wave"), 0);
  EXPECT_FLOAT_EQ(model->clips()[static_cast<size_t>(model->FindClip("run"))].duration, 0.5f);
  // The socket sits half a metre past the hand, which is a metre from the root.
  const glm::vec3 socket(model->restMatrices()[static_cast<size_t>(model->FindNode("hand_socket"))][3]);
  // Column 3 of a glm matrix holds the translation. The hand's -1 and the socket's -0.5 add up,
  // which shows that rest matrices include the parents.
  EXPECT_NEAR(socket.x, -1.5f, 1e-5f);
}

TEST(Model, AClipBendsTheSkinByItsJointsAtTheSampledTime) {
  std::string error;
  const auto model = Read(testsupport::TestModelGlb(), error);
  ASSERT_TRUE(model) << error;
  const auto& tip = model->meshes()[0].primitives[0].vertices[4];     // (-2, 0, -0.25), all "hand"
  const auto& middle = model->meshes()[0].primitives[0].vertices[2];  // (-1, 0, -0.25), half each
  const int wave = model->FindClip("wave");
  struct Case {
    float time;
    glm::vec3 tip;
  };
  // Sine and cosine of 45 degrees, the turn reached half way to the quarter turn at time 1. From
  // the pivot the tip is at (-1, -0.25) in x and z, which turns to (-0.5303, -0.8839).
  const float h = std::sqrt(0.5f);
  // The hand turns about y at x = -1: the tip swings from -x towards -z.
  const Case cases[] = {{0, {-2, 0, -0.25f}},
                        {1, {-1 + 0.25f, 0, -1}},
                        {0.5f, {-1 - h * 1 + h * 0.25f, 0, -h * 1 - h * 0.25f}},
                        {5, {-1 + 0.25f, 0, -1}}};  // past the end: the last key
  for (const Case& c : cases) {
    SCOPED_TRACE(c.time);
    // Started afresh from rest for each case, so no node carries over a pose from the time sampled
    // before.
    std::vector<Model::NodePose> pose = model->RestPose();
    model->Sample(wave, c.time, pose);
    std::vector<glm::mat4> nodes;
    // Turns the pose of each node relative to its parent into matrices in the model's space, which
    // is what JointMatrices takes.
    model->NodeMatrices(pose, nodes);
    const glm::vec3 p = Skinned(*model, nodes, tip);
    EXPECT_NEAR(p.x, c.tip.x, 1e-4f);
    EXPECT_NEAR(p.y, c.tip.y, 1e-4f);
    EXPECT_NEAR(p.z, c.tip.z, 1e-4f);
    // The middle row is on the hand's pivot line: turning about it keeps it near x = -1.
    EXPECT_NEAR(Skinned(*model, nodes, middle).x, -1.0f, 0.3f);
  }
  // At rest every joint matrix is the identity: the mesh stays as modelled.
  std::vector<glm::mat4> joints;
  model->JointMatrices(0, model->restMatrices(), joints);
  // A joint matrix is the node's matrix times the inverse of its bind matrix, and at rest the two
  // cancel. The comparison is exact, with no tolerance.
  for (const glm::mat4& j : joints) EXPECT_EQ(j, glm::mat4(1));
}

TEST(Model, TheBoxFollowsTheMorphWeights) {
  std::string error;
  const auto model = Read(testsupport::TestModelGlb(), error);
  ASSERT_TRUE(model) << error;
  const engine::Bounds rest = model->LocalBounds();
  EXPECT_NEAR(rest.min().x, -2, 1e-5f);
  // The arm's tip gives the low end at -2, and the cup, centred on x = 1, gives the high end.
  EXPECT_NEAR(rest.max().x, 1.25f, 1e-5f);
  EXPECT_NEAR(rest.max().y, 0.5f, 1e-5f);
  const float half[] = {0.5f};
  // Weights here run from 0 to 1, while a renderer's run from 0 to 100. Full weight raises the top
  // by 0.5, so half weight gives 0.5 + 0.25.
  EXPECT_NEAR(model->LocalBounds(half).max().y, 0.75f, 1e-5f);
  const float full[] = {1};
  EXPECT_NEAR(model->LocalBounds(full).max().y, 1.0f, 1e-5f);
}

TEST(Model, ABadFileIsRefusedWithItsName) {
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    const char* says;
  };
  std::vector<std::uint8_t> truncated = testsupport::TestModelGlb();
  // Keeps the start of the file intact, so looking at the opening bytes alone would not be enough
  // to refuse it.
  truncated.resize(truncated.size() / 2);
  // Proper JSON for a glTF asset, yet without the binary container that the reader requires.
  const std::string text = "{\"asset\": {\"version\": \"2.0\"}}";
  const Case cases[] = {
      {"empty", {}, "not a binary glTF model"},
      {"text", {text.begin(), text.end()}, "not a binary glTF model"},
      {"truncated", truncated, "not a binary glTF model"},
      {"joint past the skin", testsupport::TestModelGlb({.jointPastSkin = true}), "joint its skin does not have"},
      {"parents in a loop", testsupport::TestModelGlb({.loopedParents = true}), "node"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new string for each case, so an earlier message cannot satisfy the checks below.
    std::string error;
    EXPECT_FALSE(Read(c.bytes, error));
    EXPECT_NE(error.find("models/figure.glb: "), std::string::npos) << error;
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
}

// folder_ is declared before engine_, so the engine is destroyed first and the folder object
// outlives whatever loaded from it.
class ModelLibraryTest : public testing::Test {
 protected:
  void SetUp() override {
    const auto bytes = testsupport::TestModelGlb();
    // An output stream does not create missing folders, so this has to come before the file is
    // written.
    std::filesystem::create_directories(folder_ / "models");
    // The stream is a temporary that closes at the end of the statement, so the whole file is on
    // disk before a test reads it.
    std::ofstream(folder_ / "models/figure.glb", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    folder_.Write("models/broken.glb", "glTF but not really");
    // Model names are looked up under models/ below this root, so it has to be set before the
    // first Get.
    engine_.System<engine::Resources>().SetRoot(folder_.path());
  }
  testsupport::ScratchFolder folder_;
  engine::Engine engine_;
};

TEST_F(ModelLibraryTest, ReadsEachModelOnceAndSharesIt) {
  auto& library = engine_.System<engine::ModelLibrary>();
  const auto a = library.Get("figure");
  ASSERT_TRUE(a) << library.ErrorOf("figure");
  // Compares the pointers, not the contents: the second call must hand back the same object.
  EXPECT_EQ(library.Get("figure"), a);
  EXPECT_EQ(a->file(), "models/figure.glb");
}

TEST_F(ModelLibraryTest, MissingBadAndEscapingNamesGiveNoModelAndSayWhy) {
  auto& library = engine_.System<engine::ModelLibrary>();
  struct Case {
    const char* name;
    const char* says;
  };
  // The last name would lead back to the real figure.glb if joined to the folder, so it is refused
  // for its form and not because a file is missing.
  const Case cases[] = {{"nothing", "models/nothing.glb: no such model"},
                        {"broken", "models/broken.glb: not a binary glTF model"},
                        {"../models/figure", "is not the name of a file under models/"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(library.Get(c.name));
    EXPECT_NE(library.ErrorOf(c.name).find(c.says), std::string::npos) << library.ErrorOf(c.name);
  }
}

// A renderer that names a model takes the model's box; one whose model cannot be read
// keeps its primitive's.
TEST_F(ModelLibraryTest, ARendererNamingAModelHasTheModelsBounds) {
  engine::Scene& scene = engine_.CreateScene("test");
  engine::GameObject& object = scene.CreateGameObject("Figure");
  object.transform().SetPosition({10, 0, 0});
  object.transform().SetLocalScale({2, 2, 2});
  auto& renderer = object.AddComponent<engine::SkinnedMeshRenderer>();
  renderer.SetModel("figure");
  engine::Bounds b = renderer.bounds();
  // The model's box runs from -2 to 1.25 in x; doubled and moved to 10 that is 6 to 12.5.
  EXPECT_NEAR(b.min().x, 10 - 4, 1e-4f);
  EXPECT_NEAR(b.max().x, 10 + 2.5f, 1e-4f);
  EXPECT_NEAR(b.max().y, 1, 1e-4f);
  // Matched to the model's morph target by name and given no size delta, so the change in height
  // comes from the model: 1.0 * 2 = 2.
  renderer.AddBlendShape({.name = "fill", .weight = 100});
  EXPECT_NEAR(renderer.bounds().max().y, 2, 1e-4f);
  renderer.SetBlendShapeWeight(0, 50);
  // The renderer's 50 becomes 0.5 on the scale that the model uses.
  EXPECT_EQ(renderer.MorphWeights(*renderer.LoadedModel()), std::vector<float>{0.5f});

  renderer.SetModel("nothing");
  renderer.SetSize({1, 1, 1});
  b = renderer.bounds();
  EXPECT_EQ(renderer.LoadedModel(), nullptr);
  // Back to the primitive: half of its size of 1, doubled by the scale, reaches 1 past the
  // position at 10.
  EXPECT_NEAR(b.max().x, 11, 1e-4f);
}

// The model's clip follows the animator above the renderer: a rule first, then the
// state's clip by name, then the state's name in lower case, then "idle".
TEST_F(ModelLibraryTest, TheSkinPlaysTheClipOfTheAnimatorsState) {
  // The animator sits on Player and the renderer on its child Body, so the clip has to be found
  // through the parent. The Run rule depends on a parameter; the Talk rule has none and applies
  // whatever the parameter says.
  const engine::Json json = engine::Json::parse(R"({"objects": [
    {"name": "Player", "components": [{"type": "Animator", "fields": {"controller": {
      "parameters": [{"name": "isCarryingAnything", "type": "Bool"}],
      "states": [{"name": "Idle"}, {"name": "Run", "clip": "run"}, {"name": "Wave"}, {"name": "Sleep"},
                 {"name": "Talk", "clip": "talk"}],
      "clips": [{"name": "run", "length": 0.6, "loop": true}, {"name": "talk", "length": 3}]}}}],
     "children": [{"name": "Body", "components": [{"type": "SkinnedMeshRenderer", "fields": {
       "model": "figure",
       "modelClips": [{"state": "Run", "clip": "wave", "parameter": "isCarryingAnything"},
                      {"state": "Talk", "clip": "wave"}]}}]}]}]})");
  std::vector<engine::SceneError> errors;
  engine::Scene* scene = engine_.System<engine::SceneManager>().LoadSceneFromJson(
      "shop", json, "shop.json", engine::LoadSceneMode::Additive, &errors);
  ASSERT_NE(scene, nullptr) << engine::FormatSceneErrors(errors);
  auto* animator = scene->Find("Player")->GetComponent<engine::Animator>();
  auto* skin = scene->Find("Player/Body")->GetComponent<engine::SkinnedMeshRenderer>();
  ASSERT_TRUE(animator && skin);
  const Model& model = *skin->LoadedModel();
  struct Case {
    const char* state;
    bool carrying;
    const char* clip;
  };
  // Run goes through the rule when carrying and through its own clip when not. Sleep has neither a
  // rule nor a clip, and the model has no "sleep", so it ends at "idle".
  const Case cases[] = {{"Idle", false, "idle"}, {"Run", false, "run"},    {"Run", true, "wave"},
                        {"Wave", false, "wave"}, {"Sleep", false, "idle"}, {"Talk", false, "wave"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    // Set in each case, so the true from the carrying case does not reach the ones after it.
    animator->SetBool("isCarryingAnything", c.carrying);
    animator->Play(c.state, 0.25f);
    // Starts at a value that no case expects, so a time that was never written fails the check
    // below.
    float time = -1;
    const int clip = skin->ModelClip(model, time);
    ASSERT_GE(clip, 0);
    EXPECT_EQ(model.clips()[static_cast<size_t>(clip)].name, c.clip);
    // A quarter into the state is a quarter into the model's clip.
    EXPECT_NEAR(time, 0.25f * model.clips()[static_cast<size_t>(clip)].duration, 1e-4f);
  }
}

}  // namespace
