/*
 * Draws small scenes with the real OpenGL renderer in an offscreen window and judges the pixels
 * read back. SetUp opens the window and places the camera; Mesh adds objects to the world and
 * Element adds interface parts under one shared canvas; Draw runs frames and returns the screen,
 * from which At picks single pixels. World positions turn into pixels at kHeight / 4 = 78 pixels a
 * unit, with x to the right and z up the screen, while image rows count from the top. Colours are
 * mostly checked against loose limits, since shading, blending and shadows shift them.
 */
#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include <cstring>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/device/DeviceFactsSystem.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/gl/TextDrawer.h"
#include "engine/scene/LoadSceneMode.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneError.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/OffscreenFrontEnd.h"
#include "support/ScratchFolder.h"
#include "support/TestModelFile.h"

using engine::Color;
using engine::GameObject;
using engine::PrimitiveShape;

namespace {

struct Rgb {
  int r, g, b;
};

// A small portrait window on the offscreen driver with a camera straight above
// the origin looking down (+z up the screen), on a blue background.
class GlRendererTest : public testing::Test {
 protected:
  static constexpr int kWidth = 144;
  static constexpr int kHeight = 312;

  void SetUp() override {
    std::string error;
    front_ = testsupport::OpenOffscreenFrontEnd(engine_, kWidth, kHeight, error);
    // A failure here ends SetUp and keeps the test body from running, so tests can use scene_ and
    // camera_ without checking them.
    ASSERT_TRUE(front_) << error;
    scene_ = &engine_.CreateScene("test");
    engine_.SetActiveScene(*scene_);
    GameObject& eye = scene_->CreateGameObject("Camera");
    eye.transform().SetPosition({0, 20, 0});
    eye.transform().SetEulerAngles({90, 0, 0});
    camera_ = &eye.AddComponent<engine::Camera>();
    // Half the height of the view: four units span the 312 rows. The width of 144 pixels then
    // shows only x from about -0.92 to 0.92, which limits where tests can probe.
    camera_->SetOrthographicSize(2);
    camera_->SetClearFlags(engine::CameraClearFlags::SolidColor);
    camera_->SetBackgroundColor({0, 0, 1, 1});
  }
  // The front end was opened on engine_, so it is released while the engine still exists.
  void TearDown() override { front_.reset(); }

  engine::MeshRenderer& Mesh(PrimitiveShape shape, glm::vec3 position, glm::vec3 size, Color color) {
    GameObject& object = scene_->CreateGameObject("Mesh");
    object.transform().SetPosition(position);
    auto& renderer = object.AddComponent<engine::MeshRenderer>();
    renderer.SetShape(shape);
    renderer.SetSize(size);
    renderer.material().color = color;
    return renderer;
  }

  // Made on first use, so tests that only look at the world have no canvas at all.
  engine::Canvas& Canvas() {
    if (!canvas_) {
      GameObject& root = scene_->CreateGameObject("Canvas");
      canvas_ = &root.AddComponent<engine::Canvas>();
      root.AddComponent<engine::RectTransform>();
    }
    return *canvas_;
  }
  // An element anchored across a band of the screen (fractions, bottom to top).
  GameObject& Element(float bottom, float top, float left = 0, float right = 1) {
    GameObject& object = scene_->CreateGameObject("Element", &Canvas().gameObject());
    auto& rect = object.AddComponent<engine::RectTransform>();
    // With a size delta of zero the rectangle is exactly the band between its anchors: 0.5 to 0.75
    // covers rows 78 to 156 from the top.
    rect.SetAnchorMin({left, bottom});
    rect.SetAnchorMax({right, top});
    rect.SetSizeDelta({0, 0});
    return object;
  }

  void Frame() {
    // Has to come before the engine's frame, which does the drawing itself; no separate draw call
    // follows.
    front_->BeginFrame();
    engine_.RunFrame(1.0 / 60.0);
  }
  engine::ScreenImage Draw(int frames = 1) {
    for (int i = 0; i < frames; ++i) Frame();
    // Read once, after the last frame; the earlier ones matter only for the state they leave
    // behind.
    return front_->renderer().ReadScreen();
  }
  static Rgb At(const engine::ScreenImage& image, int x, int yFromTop) {
    // Four bytes a pixel, rows from the top without padding: x 72 in row 156 starts at (156 * 144
    // + 72) * 4 = 90144.
    const auto* p = &image.pixels[(static_cast<size_t>(yFromTop) * image.width + x) * 4];
    return {p[0], p[1], p[2]};
  }
  static bool IsBackground(Rgb c) { return c.r < 20 && c.g < 20 && c.b > 230; }

  engine::Engine engine_;
  std::unique_ptr<engine::FrontEnd> front_;
  engine::Scene* scene_ = nullptr;
  engine::Camera* camera_ = nullptr;
  engine::Canvas* canvas_ = nullptr;
};

TEST_F(GlRendererTest, DrawsMeshesWhereTheCameraSeesThemAndNearerOnesInFront) {
  Mesh(PrimitiveShape::Box, {0, 0, 0}, {1, 1, 1}, {1, 0, 0, 1});
  Mesh(PrimitiveShape::Box, {0, -1, 0.5f}, {1, 0.5f, 1}, {0, 1, 0, 1});  // below it, peeking out above
  const auto image = Draw();
  ASSERT_EQ(image.width, kWidth);
  ASSERT_EQ(image.height, kHeight);
  const Rgb middle = At(image, kWidth / 2, kHeight / 2);
  // The limits leave room for shading, which keeps a lit face from showing its full colour.
  EXPECT_GT(middle.r, 120);
  EXPECT_LT(middle.g, 40);
  // Half a unit further up the screen only the lower, green box is.
  const int unit = kHeight / 4;  // orthographic size 2: four units from bottom to top
  // 78 * 3 / 4 = 58 pixels up is z 0.75. The red box ends at z 0.5 and the green one reaches z 1,
  // so only green is there.
  const Rgb above = At(image, kWidth / 2, kHeight / 2 - unit * 3 / 4);
  EXPECT_GT(above.g, 120);
  EXPECT_LT(above.r, 40);
  EXPECT_TRUE(IsBackground(At(image, 2, 2)));
}

TEST_F(GlRendererTest, CullsOnlyTheFacesTurnedAwayFromTheCamera) {
  // A blue sheet cuts through the middle of a closed red box: the box's top face,
  // which looks at the camera, must hide it.
  Mesh(PrimitiveShape::Box, {0, 0, 0}, {1, 1, 1}, {1, 0, 0, 1});
  Mesh(PrimitiveShape::Plane, {0, 0, 0}, {0.8f, 0, 0.8f}, {0, 0, 1, 1});
  // These shapes share one spot at z 1.4, so a single probe row, 109 pixels above the middle,
  // serves them all.
  for (PrimitiveShape shape : {PrimitiveShape::Sphere, PrimitiveShape::Cylinder, PrimitiveShape::RoundedBox}) {
    Mesh(shape, {0, 0, 1.4f}, {1, 1, 1}, {1, 0, 0, 1});
    Mesh(PrimitiveShape::Plane, {0, 0, 1.4f}, {0.5f, 0, 0.5f}, {0, 0, 1, 1});
  }
  const auto image = Draw();
  const int unit = kHeight / 4;
  for (int row : {kHeight / 2, kHeight / 2 - static_cast<int>(1.4f * unit)}) {
    const Rgb c = At(image, kWidth / 2, row);
    EXPECT_GT(c.r, 120) << "row " << row;
    // Blue here would be the sheet showing through a missing top face, or the background.
    EXPECT_LT(c.b, 60) << "row " << row;
  }
}

TEST_F(GlRendererTest, KeepsDrawingTheWorldFrameAfterFrameUnderTheInterface) {
  Mesh(PrimitiveShape::Box, {0, 0, 0}, {1, 1, 1}, {1, 0, 0, 1});
  // The label keeps to the top fifth of the screen, so the probe in the middle sees only the box.
  GameObject& label = Element(0.8f, 1.0f);
  auto& text = label.AddComponent<engine::Text>();
  text.SetText("Pizza");
  text.SetFont("NotoSans");
  // The interface's pass ends with depth writes off; the next frame must still clear depth.
  const auto image = Draw(3);
  // If depth from the frame before were still there, the box, drawn again at the same depth, could
  // be rejected and leave the background.
  EXPECT_GT(At(image, kWidth / 2, kHeight / 2).r, 120);
}

TEST_F(GlRendererTest, SeeThroughSurfacesBlendOverWhatLiesBehind) {
  Mesh(PrimitiveShape::Box, {0, 0, 0}, {1, 1, 1}, {1, 0, 0, 1});
  // Lies at y 1, above the box's top at 0.5, and is wide enough to cover the background around the
  // box too.
  Mesh(PrimitiveShape::Plane, {0, 1, 0}, {3, 0, 3}, {1, 1, 1, 0.5f});
  const auto image = Draw();
  const Rgb middle = At(image, kWidth / 2, kHeight / 2);
  // Half white over red keeps red high and lifts green to about half, hence the window around 128.
  EXPECT_GT(middle.r, 200);
  EXPECT_GT(middle.g, 90);
  EXPECT_LT(middle.g, 170);
  // 70 pixels are about 0.9 units: past the box's edge at 0.5 but still under the sheet, which
  // reaches 1.5.
  const Rgb outside = At(image, kWidth / 2, kHeight / 2 - 70);  // white over the blue background
  EXPECT_GT(outside.b, 200);
  EXPECT_GT(outside.r, 90);
}

TEST_F(GlRendererTest, CharactersCastASoftShadowOnTheFloor) {
  Mesh(PrimitiveShape::Plane, {0, 0, 0}, {10, 0, 10}, {1, 1, 1, 1});
  engine::MeshRenderer& body = Mesh(PrimitiveShape::Capsule, {0, 0, 0}, {0.6f, 1.5f, 0.6f}, {0, 1, 0, 1});
  // Lifts the capsule by half its height of 1.5, so that it stands on the floor instead of sinking
  // into it.
  body.SetCenter({0, 0.75f, 0});
  const auto image = Draw();
  const int unit = kHeight / 4;
  // The capsule's radius is 0.3, so 0.38 units from its middle is bare floor right beside it.
  const Rgb nearFeet = At(image, kWidth / 2 + static_cast<int>(0.38f * unit), kHeight / 2);
  const Rgb farAway = At(image, 3, 3);
  const int near = nearFeet.r + nearFeet.g + nearFeet.b;
  const int far = farAway.r + farAway.g + farAway.b;
  // Both pixels show the same white floor, so only the shadow can make this difference in the
  // summed channels.
  EXPECT_LT(near, far - 60);
}

TEST_F(GlRendererTest, DrawsParticlesAsSoftDiscs) {
  GameObject& puff = scene_->CreateGameObject("Puff");
  auto& effect = puff.AddComponent<engine::ParticleSystem>();
  effect.SetPlayOnAwake(false);
  // The object is already active when the component is added, so the effect may have begun to
  // play; this ends that and removes anything sent out, leaving only the five below.
  effect.Stop(true);
  effect.SetStartSpeed(0.0f);
  effect.SetStartLifetime(10.0f);
  effect.SetStartSize(1.5f);
  effect.SetStartColor({0, 1, 0, 1});
  effect.shape().radius = 0;  // all of them at the effect's origin
  effect.Emit(5);
  const auto image = Draw();
  EXPECT_EQ(front_->renderer().stats().particles, 5);
  const Rgb middle = At(image, kWidth / 2, kHeight / 2);
  EXPECT_GT(middle.g, 200);
  EXPECT_LT(middle.b, 60);
  // A size of 1.5 gives a radius of about 58 pixels. This probe is 50 across and 50 up, about 71
  // from the centre: inside a square of that size but outside the disc.
  EXPECT_TRUE(IsBackground(At(image, kWidth / 2 + 50, kHeight / 2 - 50)));  // a disc, not a square
}

TEST_F(GlRendererTest, BlendShapesChangeWhatIsDrawn) {
  // A drink box two units wide that empties towards its left end.
  GameObject& box = scene_->CreateGameObject("Drink");
  auto& drink = box.AddComponent<engine::SkinnedMeshRenderer>();
  drink.SetShape(PrimitiveShape::Box);
  drink.SetSize({2, 1, 1});
  drink.material().color = {1, 0, 0, 1};
  // At full weight the width changes by -1.6 to 0.4 and the centre moves to x -0.8, so the box
  // spans -1 to -0.6 and its left end stays put. It starts at weight 0, without effect.
  drink.AddBlendShape({"Empty", {-1.6f, 0, 0}, {-0.8f, 0, 0}, 0});
  const int unit = kHeight / 4;
  const int right = kWidth / 2 + unit / 2;  // half a unit right of the middle
  // x -0.9, which both the full and the emptied box cover.
  const int left = kWidth / 2 - unit * 9 / 10;
  const auto full = Draw();
  EXPECT_GT(At(full, right, kHeight / 2).r, 120);
  drink.SetBlendShapeWeight(0, 100);
  const auto empty = Draw();
  EXPECT_TRUE(IsBackground(At(empty, right, kHeight / 2)));
  EXPECT_GT(At(empty, left, kHeight / 2).r, 120);
}

// Two figures of the test model, shrunk to fit the narrow view: the arm (red, skinned)
// reaches along -x, the cup (green, morphed) sits at +x. Both figures' arms go out in
// one draw, and both cups in another.
TEST_F(GlRendererTest, ModelsAreDrawnInstancedSkinnedAndMorphed) {
  testsupport::ScratchFolder folder;
  const auto bytes = testsupport::TestModelGlb();
  folder.Write("models/figure.glb", std::string(bytes.begin(), bytes.end()));
  // The name "figure" used below is looked up under this root, as models/figure.glb, so the file
  // must be written and the root set before SetModel.
  engine_.System<engine::Resources>().SetRoot(folder.path());
  engine::SkinnedMeshRenderer* figures[2] = {};
  for (int i = 0; i < 2; ++i) {
    GameObject& object = scene_->CreateGameObject("Figure");
    object.transform().SetPosition({0, 0, i == 0 ? 0.6f : -0.6f});
    object.transform().SetLocalScale({0.4f, 0.4f, 0.4f});
    figures[i] = &object.AddComponent<engine::SkinnedMeshRenderer>();
    figures[i]->SetModel("figure");
  }
  const int unit = kHeight / 4;
  // px and py turn world x and z into pixels; rows shrink as z grows. For example px(-0.6) is 72 -
  // 46 = 26 and py(0.6) is 156 - 46 = 110.
  const auto px = [&](float x) { return kWidth / 2 + static_cast<int>(x * static_cast<float>(unit)); };
  const auto py = [&](float z) { return kHeight / 2 - static_cast<int>(z * static_cast<float>(unit)); };
  // Taken before the first frame, because drawing uploads the model and lets its vertices go.
  const engine::Bounds box = figures[1]->bounds();
  const auto image = Draw();
  // Uploaded, the model keeps no vertices of its own; its box stays.
  EXPECT_TRUE(figures[1]->LoadedModel()->geometryReleased());
  EXPECT_EQ(figures[1]->bounds().center, box.center);
  EXPECT_EQ(figures[1]->bounds().extents, box.extents);
  // Two figures with an arm and a cup each make four instances, but each part needs only one draw
  // call.
  EXPECT_EQ(front_->renderer().stats().modelInstances, 4);
  EXPECT_EQ(front_->renderer().stats().modelDrawCalls, 2);
  const Rgb arm = At(image, px(-0.6f), py(0.6f));
  EXPECT_GT(arm.r, 120);
  EXPECT_LT(arm.g, 40);
  const Rgb cup = At(image, px(0.4f), py(-0.6f));
  EXPECT_GT(cup.g, 120);
  EXPECT_LT(cup.r, 40);
  // Just below the upper figure's arm; background here shows that the arm keeps its narrow shape.
  EXPECT_TRUE(IsBackground(At(image, px(-0.6f), py(0.6f - 0.3f))));

  // A full cup, lifted straight towards the camera, covers the same pixels; a wholly
  // see-through tint hides the figure.
  figures[1]->AddBlendShape({.name = "fill", .weight = 100});
  figures[0]->material().color = {1, 1, 1, 0};
  const auto second = Draw();
  // Seen from above, a lift along y moves nothing on the screen, so the bounds are what prove that
  // the shape took effect.
  EXPECT_GT(figures[1]->bounds().extents.y, box.extents.y);
  EXPECT_GT(At(second, px(0.4f), py(-0.6f)).g, 120);
  EXPECT_TRUE(IsBackground(At(second, px(-0.6f), py(0.6f))));
}

// The skin bends on the GPU: at the end of "wave" the hand has turned a quarter about
// y, so the arm's outer half points down the screen instead of along it.
TEST_F(GlRendererTest, SkinnedModelsBendWithTheirAnimatorsClip) {
  testsupport::ScratchFolder folder;
  const auto bytes = testsupport::TestModelGlb();
  folder.Write("models/figure.glb", std::string(bytes.begin(), bytes.end()));
  engine_.System<engine::Resources>().SetRoot(folder.path());
  const engine::Json json = engine::Json::parse(R"({"objects": [
    {"name": "Figure", "transform": {"scale": [0.4, 0.4, 0.4]}, "components": [
      {"type": "Animator", "fields": {"controller": {"states": [{"name": "Still"}, {"name": "Wave"}]}}},
      {"type": "SkinnedMeshRenderer", "fields": {"model": "figure"}}]}]})");
  std::vector<engine::SceneError> errors;
  // Loaded additively, so the scene that holds the camera stays.
  engine::Scene* figure = engine_.System<engine::SceneManager>().LoadSceneFromJson(
      "figure", json, "figure.json", engine::LoadSceneMode::Additive, &errors);
  ASSERT_NE(figure, nullptr) << engine::FormatSceneErrors(errors);
  const int unit = kHeight / 4;
  const auto px = [&](float x) { return kWidth / 2 + static_cast<int>(x * static_cast<float>(unit)); };
  const auto py = [&](float z) { return kHeight / 2 - static_cast<int>(z * static_cast<float>(unit)); };
  // The figure's shadow darkens both the arm and the floor around it: judge by hue.
  const auto red = [](Rgb c) { return c.r > 60 && c.r > 2 * c.b && c.g < 40; };
  const auto floor = [](Rgb c) { return c.b > c.r + 40; };
  const auto straight = Draw();
  EXPECT_TRUE(red(At(straight, px(-0.7f), py(0))));
  EXPECT_TRUE(floor(At(straight, px(-0.4f), py(-0.25f))));

  // Starts the state at its end, so the next frame already shows the full bend.
  figure->Find("Figure")->GetComponent<engine::Animator>()->Play("Wave", 1.0f);
  const auto bent = Draw();
  // The arm bends near x -0.4: what was at x -0.7 now hangs below the bend, where the floor was
  // seen before.
  EXPECT_TRUE(floor(At(bent, px(-0.7f), py(0))));
  EXPECT_TRUE(red(At(bent, px(-0.4f), py(-0.25f))));
  EXPECT_TRUE(red(At(bent, px(-0.2f), py(0))));  // the inner half stays
}

TEST_F(GlRendererTest, StandingTextIsDrawnInTheWorld) {
  GameObject& price = scene_->CreateGameObject("Price");
  price.transform().SetEulerAngles({90, 0, 0});  // lying on the floor, readable from above
  auto& text = price.AddComponent<engine::TextMesh>();
  text.SetText("88");
  text.SetSize(1.5f);
  text.SetColor({1, 1, 0, 1});
  const auto image = Draw();
  // Counts pixels over a band instead of probing one, since thin strokes may miss any single
  // point.
  int yellow = 0;
  for (int y = kHeight / 2 - 20; y < kHeight / 2 + 20; ++y) {
    for (int x = 20; x < kWidth - 20; ++x) {
      const Rgb c = At(image, x, y);
      if (c.r > 200 && c.g > 200 && c.b < 80) ++yellow;
    }
  }
  EXPECT_GT(yellow, 40);
}

TEST_F(GlRendererTest, TheStatesWarmUpBetweenAFrameAndItsSwapWithoutTouchingIt) {
  Mesh(PrimitiveShape::Box, {0, 0, 0}, {1, 1, 1}, {1, 0, 0, 1});
  // Half see-through, so the frame that must stay untouched holds blended interface pixels as well
  // as the world.
  Element(0.0f, 0.25f).AddComponent<engine::Image>().SetColor({0, 1, 0, 0.5f});
  const auto drawn = Draw();
  // Each call does one piece of work and returns true while there is more. The limit turns a
  // warm-up that never finishes into a failure instead of a hang.
  int steps = 0;
  while (front_->renderer().WarmUpStates()) ASSERT_LT(++steps, 100) << "the warm-up never ends";
  EXPECT_GT(steps, 0);
  // Read again without running a frame, so anything the warm-up drew would still be on the screen.
  const auto after = front_->renderer().ReadScreen();
  ASSERT_EQ(after.pixels.size(), drawn.pixels.size());
  EXPECT_TRUE(after.pixels == drawn.pixels) << "a warm-up step drew on the frame";
  // Once finished it stays finished, even when asked again.
  EXPECT_FALSE(front_->renderer().WarmUpStates());
  // And the frames after it are drawn as before.
  EXPECT_TRUE(Draw().pixels == drawn.pixels);
}

TEST_F(GlRendererTest, PicturesAndFillsCoverTheirRectangles) {
  auto& lower = Element(0.0f, 0.25f).AddComponent<engine::Image>();
  lower.SetColor({0, 1, 0, 1});
  auto& bar = Element(0.5f, 0.75f).AddComponent<engine::Image>();
  bar.SetColor({1, 0, 0, 1});
  bar.SetFillMethod(engine::FillMethod::Horizontal);
  bar.SetFillAmount(0.5f);
  const auto image = Draw();
  EXPECT_GT(At(image, kWidth / 2, kHeight - 5).g, 230);      // the lower quarter is green
  // Row 117 is the middle of the bar, which covers rows 78 to 156. Column 36 lies in the filled
  // left half and column 108, checked next, in the empty right half.
  EXPECT_GT(At(image, kWidth / 4, kHeight * 3 / 8).r, 230);  // the bar's left half is filled
  EXPECT_TRUE(IsBackground(At(image, kWidth * 3 / 4, kHeight * 3 / 8)));
  EXPECT_EQ(front_->renderer().stats().pictures, 2);
}

TEST_F(GlRendererTest, LabelsInkTheirRectangleAndUnchangedOnesAreNotDrawnAgain) {
  auto& english = Element(0.6f, 0.8f).AddComponent<engine::Text>();
  english.SetText("Pizza");
  english.SetFont("NotoSans");
  english.SetFontSize(80);
  auto& arabic = Element(0.3f, 0.5f).AddComponent<engine::Text>();
  arabic.SetText("بيتزا");
  arabic.SetFont("NotoSansArabic");
  arabic.SetFontSize(80);
  arabic.SetIsRightToLeftText(true);
  arabic.SetAlignment(engine::TextAlignment::TopRight);
  const auto first = Draw();
  // Counts the label pictures made so far: one for each of the two labels after the first frame.
  const long made = front_->renderer().text()->cache().made();
  EXPECT_EQ(made, 2);
  const auto third = Draw(2);
  // Two more frames with unchanged labels must reuse both pictures.
  EXPECT_EQ(front_->renderer().text()->cache().made(), made);
  EXPECT_EQ(first.pixels, third.pixels);

  // Ink of each label: the left-aligned one on the left, the right-to-left one on the right.
  const auto inkCentre = [&](int top, int bottom) {
    long count = 0, sum = 0;
    for (int y = top; y < bottom; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        if (!IsBackground(At(third, x, y))) {
          ++count;
          sum += x;
        }
      }
    }
    return count > 20 ? static_cast<double>(sum) / count : -1.0;
  };
  // Anchors count from the bottom and rows from the top, so the band 0.6 to 0.8 becomes 0.2 to 0.4
  // of the height.
  const double englishCentre = inkCentre(static_cast<int>(kHeight * 0.2), static_cast<int>(kHeight * 0.4));
  const double arabicCentre = inkCentre(static_cast<int>(kHeight * 0.5), static_cast<int>(kHeight * 0.7));
  EXPECT_GT(englishCentre, 0);
  EXPECT_LT(englishCentre, kWidth / 2.0);
  EXPECT_GT(arabicCentre, kWidth / 2.0);

  english.SetText("Pasta");
  Draw();
  // Only the changed label is made anew; the other keeps its picture.
  EXPECT_EQ(front_->renderer().text()->cache().made(), made + 1);
}

TEST_F(GlRendererTest, ALoweredResolutionIsDrawnOffscreenAndScaledIntoTheWindow) {
  Mesh(PrimitiveShape::Box, {0, 0, 0}, {1, 1, 1}, {1, 0, 0, 1});
  // Half the window's size in each direction, so the shape of the screen stays the same.
  engine_.System<engine::DeviceFactsSystem>().facts().SetResolution(72, 156, false);
  const auto image = Draw();
  // The screen is read at the game's resolution, not the window's.
  ASSERT_EQ(image.width, 72);
  ASSERT_EQ(image.height, 156);
  EXPECT_GT(At(image, 36, 78).r, 120);
  // The window shows it over the whole game screen.
  GLubyte pixel[4] = {};
  const glm::ivec2 drawable = front_->window().drawableSize();
  // Framebuffer 0 is the window itself, and its back buffer holds the frame just drawn. OpenGL
  // counts rows from the bottom, which makes no difference at the centre.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glReadBuffer(GL_BACK);
  glReadPixels(drawable.x / 2, drawable.y / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
  EXPECT_GT(pixel[0], 120);
}

TEST_F(GlRendererTest, AWideWindowGetsBlackBarsBesideThePortraitScreen) {
  // The offscreen driver cannot resize its surface, so the window opens wide.
  front_.reset();
  std::string error;
  front_ = testsupport::OpenOffscreenFrontEnd(engine_, 500, kHeight, error);
  ASSERT_TRUE(front_) << error;
  const auto image = Draw();
  const glm::ivec2 drawable = front_->window().drawableSize();
  EXPECT_EQ(image.height, drawable.y);
  // In a window 312 high the screen is about 175 wide, which leaves some 162 pixels of bar on each
  // side of a window 500 wide.
  EXPECT_NEAR(static_cast<double>(image.width) / image.height, 9.0 / 16.0, 0.01);
  EXPECT_TRUE(IsBackground(At(image, image.width / 2, image.height / 2)));
  // Starts out white, so a read that wrote nothing could not pass for black.
  GLubyte bar[4] = {255, 255, 255, 255};
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glReadBuffer(GL_BACK);
  glReadPixels(2, drawable.y / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, bar);
  EXPECT_EQ(bar[0] + bar[1] + bar[2], 0);
  GLubyte screen[4] = {};
  glReadPixels(drawable.x / 2, drawable.y / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, screen);
  EXPECT_GT(screen[2], 230);
}

TEST_F(GlRendererTest, ScreenshotsAreFaithfulPngFiles) {
  // Red, green and blue all differ in this colour, so swapped channels would show in the
  // comparison.
  Mesh(PrimitiveShape::Box, {0, 0, 0}, {1, 1, 1}, {1, 0.5f, 0, 1});
  const auto image = Draw();
  testsupport::ScratchFolder folder;
  const std::string file = (folder / "shot.png").string();
  std::string error;
  ASSERT_TRUE(front_->SaveScreenshot(file, error)) << error;
  SDL_Surface* loaded = IMG_Load(file.c_str());
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  // Brings whatever layout the loader chose to bytes in the order red, green, blue, alpha, the
  // order At reads them in.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  ASSERT_NE(rgba, nullptr);
  EXPECT_EQ(rgba->w, image.width);
  EXPECT_EQ(rgba->h, image.height);
  // The top row comes first, as the picture is seen.
  for (int y : {0, image.height / 2, image.height - 1}) {
    // SDL may pad its rows, so the pitch gives their start, while the screen image is packed at
    // four bytes a pixel.
    const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
    EXPECT_EQ(0, std::memcmp(row, &image.pixels[static_cast<size_t>(y) * image.width * 4], image.width * 4u));
  }
  SDL_FreeSurface(rgba);
  // A folder that does not exist has to be reported as a failure to save.
  EXPECT_FALSE(front_->SaveScreenshot((folder / "no/such/folder/shot.png").string(), error));
}

}  // namespace
