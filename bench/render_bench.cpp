// Frames per second of the OpenGL renderer on the software rasteriser (llvmpipe,
// SDL's offscreen driver) at the phone's 540 x 1170: a shop of 500 meshes of every
// shape (60 of them characters with shadow blobs), two particle effects, 3D price
// tags and 50 interface labels in several scripts over a HUD of pictures.
//
//   build/release/bench/render_bench --benchmark_counters_tabular=true
//
// "fps" is frames drawn and finished per second of wall time; the frame includes
// the engine's own turn (layout, particles), the drawing and glFinish.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "OffscreenShop.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextMesh.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

using namespace engine;

// This is the total, so the floor and the characters count towards it: 1 floor + 439 props + 60
// characters = 500.
constexpr int kMeshes = 500;
constexpr int kCharacters = 60;
constexpr int kLabels = 50;

// The constructor fills the scene once. If Open fails it returns early with `front` null and
// `labels` empty, so a caller has to test `front` before it draws or indexes a label.
struct Shop : OffscreenShop {
  // Not owned here; kept in creation order, because the changing-labels bench picks its labels by
  // index.
  std::vector<Text*> labels;

  Shop() {
    Scene* opened = Open();
    if (!opened) return;
    Scene& scene = *opened;

    // Box stands at both ends, so two props in eight are boxes. Eight shapes against six colours
    // give pairs that repeat only after 24 props.
    const PrimitiveShape shapes[] = {PrimitiveShape::Box,    PrimitiveShape::Cylinder, PrimitiveShape::Disc,
                                     PrimitiveShape::Sphere, PrimitiveShape::Cone,     PrimitiveShape::RoundedBox,
                                     PrimitiveShape::Torus,  PrimitiveShape::Box};
    const Color colours[] = {{0.9f, 0.3f, 0.2f, 1}, {0.3f, 0.7f, 0.4f, 1}, {0.95f, 0.7f, 0.3f, 1},
                             {0.3f, 0.5f, 0.9f, 1}, {0.6f, 0.4f, 0.8f, 1}, {0.9f, 0.9f, 0.85f, 1}};
    // Centred at -0.1 and 0.2 thick, so its top lies at y = 0, the height the props stand on.
    Add(scene, PrimitiveShape::Box, {0, -0.1f, 3}, {12, 0.2f, 24}, {0.9f, 0.85f, 0.7f, 1});
    // Rows of 20: the last prop, i = 438, lands in column 18 of row 21, at x = 3.96 and z = 9.75,
    // still on the floor, which reaches from z = -9 to 15.
    for (int i = 0; i < kMeshes - kCharacters - 1; ++i) {
      const float x = -4.5f + static_cast<float>(i % 20) * 0.47f;
      const float z = -6.0f + static_cast<float>(i / 20) * 0.75f;
      const float height = 0.3f + 0.1f * static_cast<float>(i % 5);
      // Half the height as y sets the foot of the mesh on the floor: i = 2 is 0.5 tall and sits at
      // 0.25.
      Add(scene, shapes[i % 8], {x, height / 2, z}, {0.35f, height, 0.35f}, colours[i % 6]);
    }
    for (int i = 0; i < kCharacters; ++i) {
      MeshRenderer& body =
          Add(scene, PrimitiveShape::Capsule,
              {-4.0f + static_cast<float>(i % 10) * 0.9f, 0, -5.5f + static_cast<float>(i / 10) * 3.0f},
              {0.6f, 1.4f, 0.6f}, colours[i % 6]);
      // The object's position is at the feet, so the 1.4 tall body is raised by half its height;
      // otherwise it would sink into the floor.
      body.SetCenter({0, 0.7f, 0});
    }
    for (int i = 0; i < 2; ++i) {
      GameObject& puff = scene.CreateGameObject("Puff");
      puff.transform().SetPosition({-2.0f + 4.0f * static_cast<float>(i), 1.5f, 8});
      ParticleSystem& effect = puff.AddComponent<ParticleSystem>();
      effect.SetStartSize(0.3f);
      effect.SetStartLifetime(1.5f);
      effect.SetStartSpeed(1.5f);
      // 60 a second, each living 1.5 s, works out to about 90 particles alive per effect, reached
      // only after some 90 frames.
      effect.emission().rateOverTime = 60;
    }
    for (int i = 0; i < 8; ++i) {
      GameObject& tag = scene.CreateGameObject("Price");
      // Slightly above the floor's top, so that the flat text does not share a plane with it.
      tag.transform().SetPosition({-3.5f + static_cast<float>(i), 0.05f, 1});
      tag.transform().SetEulerAngles({90, 0, 0});
      TextMesh& text = tag.AddComponent<TextMesh>();
      text.SetText(std::to_string(50 * (i + 1)));
      text.SetSize(0.5f);
    }

    GameObject& root = scene.CreateGameObject("Canvas");
    root.AddComponent<Canvas>();
    root.AddComponent<RectTransform>();
    // Texts and fonts pair up by index. A change of order or length in one list needs the same in
    // the other, and in the `% 10` picks and the right-to-left test below.
    const char* texts[] = {"1.2K",     "Pizza time!", "مرحبا بكم 42", "ברוכים הבאים", "ピザを焼く",
                           "ยินดีต้อนรับ", "欢迎光临",    "피자 가게",    "Привет",       "Καλώς ήρθατε"};
    const char* fonts[] = {"BowlByOne",
                           "NotoSans",
                           "NotoSansArabic",
                           "NotoSansHebrew",
                           "NotoSansJapanese",
                           "NotoSansThai",
                           "NotoSansSimplifiedChinese",
                           "NotoSansKorean",
                           "NotoSans",
                           "NotoSans"};
    for (int i = 0; i < kLabels; ++i) {
      GameObject& element = scene.CreateGameObject("Label", &root);
      RectTransform& rect = element.AddComponent<RectTransform>();
      // Integer division puts two labels in a row, even ones left and odd ones right. Label 7 is
      // in row 3, from 0.134 to 0.169 of the height; the last row, 24, ends at 0.967.
      const float row = static_cast<float>(i / 2);
      rect.SetAnchorMin({i % 2 ? 0.5f : 0.0f, 0.02f + row * 0.038f});
      rect.SetAnchorMax({i % 2 ? 1.0f : 0.5f, 0.055f + row * 0.038f});
      rect.SetSizeDelta({0, 0});
      if (i % 5 == 0) {
        Image& back = scene.CreateGameObject("Back", &element).AddComponent<Image>();
        (void)back;
      }
      Text& text = element.AddComponent<Text>();
      text.SetText(texts[i % 10]);
      text.SetFont(fonts[i % 10]);
      // Eleven materials against ten texts, so no pairing repeats within 50 labels: text 0 comes
      // with Type1, Type11, Type10, Type9 and Type8.
      text.SetMaterial("Type" + std::to_string(1 + i % 11));
      text.SetFontSize(44);
      // Entries 2 and 3 are the Arabic and the Hebrew text.
      text.SetIsRightToLeftText(i % 10 == 2 || i % 10 == 3);
      labels.push_back(&text);
    }
    // One frame before any timing, so that what the first frame sets up stays out of the results.
    Frame();
  }

  MeshRenderer& Add(Scene& scene, PrimitiveShape shape, glm::vec3 position, glm::vec3 size, Color colour) {
    return AddShape(scene, "Mesh", shape, position, size, colour);
  }
};

// Built on the first call and shared by both benches and their repeated runs, so particles and
// changed label texts carry over from one run to the next.
Shop& TheShop() {
  static Shop shop;
  return shop;
}

void Report(benchmark::State& state, Shop& shop) {
  // kIsRate divides the iterations by the elapsed time, so this belongs after the timed loop.
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  const FrameStats& stats = shop.front->renderer().stats();
  state.counters["instances"] = stats.meshInstances;
  state.counters["meshCalls"] = stats.meshDrawCalls;
  state.counters["spriteCalls"] = stats.spriteDrawCalls;
  state.counters["labels"] = stats.labels;
}

// The shop as it mostly is: the world moves, the labels stay the same.
void BM_ShopFrame(benchmark::State& state) {
  Shop& shop = TheShop();
  if (!shop.front) return state.SkipWithError(shop.error.c_str());
  for (auto _ : state) shop.Frame();
  Report(state, shop);
}
// Wall time, because llvmpipe rasterises on worker threads whose work the main thread's CPU time
// would miss.
BENCHMARK(BM_ShopFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// Coin counters and timers change: five labels get new text every frame.
void BM_ShopFrameWithChangingLabels(benchmark::State& state) {
  Shop& shop = TheShop();
  if (!shop.front) return state.SkipWithError(shop.error.c_str());
  long coins = 1000;
  for (auto _ : state) {
    // Labels 0, 10, 20, 30 and 40, all showing entry 0 of the lists, so kLabels must stay above
    // 40. Each gets a text other than its last one, yet four of the five strings were on a
    // neighbour the frame before: 1000 to 1004 is followed by 1001 to 1005.
    for (int i = 0; i < 5; ++i) shop.labels[static_cast<size_t>(i * 10)]->SetText(std::to_string(coins + i));
    ++coins;
    shop.Frame();
  }
  Report(state, shop);
}
BENCHMARK(BM_ShopFrameWithChangingLabels)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
