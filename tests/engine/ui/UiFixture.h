#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/device/DeviceFactsHeadless.h"
#include "engine/device/DeviceFactsSystem.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

// An engine with a headless screen and one canvas, and helpers that lay out
// elements by their corners in canvas units.
class UiFixture : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;

  engine::Engine engine;
  engine::Scene& scene = engine.CreateScene("ui");
  engine::DeviceFactsHeadless& device =
      engine.System<engine::DeviceFactsSystem>().Install(std::make_unique<engine::DeviceFactsHeadless>());
  engine::Input& input = engine.System<engine::Input>();
  engine::GameObject& canvasObject = MakeCanvas("Canvas");

  engine::GameObject& MakeCanvas(const std::string& name, int sortingOrder = 0) {
    engine::GameObject& o = scene.CreateGameObject(name);
    o.AddComponent<engine::RectTransform>();
    o.AddComponent<engine::Canvas>().SetSortingOrder(sortingOrder);
    return o;
  }

  // An element anchored at its parent's lower-left corner, covering [x, x + w] x [y, y + h].
  engine::GameObject& Make(const std::string& name, float x, float y, float w, float h,
                           engine::GameObject* parent = nullptr) {
    engine::GameObject& o = scene.CreateGameObject(name, parent ? parent : &canvasObject);
    auto& r = o.AddComponent<engine::RectTransform>();
    r.SetAnchorMin({0, 0});
    r.SetAnchorMax({0, 0});
    r.SetPivot({0, 0});
    r.SetAnchoredPosition({x, y});
    r.SetSizeDelta({w, h});
    return o;
  }

  // Runs one frame after queueing a finger's press, move or release.
  void Down(glm::vec2 p) {
    Frame([&] { input.QueueTouchDown(0, p); });
  }
  void Move(glm::vec2 p) {
    Frame([&] { input.QueueTouchMove(0, p); });
  }
  void Up(glm::vec2 p) {
    Frame([&] { input.QueueTouchUp(0, p); });
  }
  void Tap(glm::vec2 p) {
    Down(p);
    Up(p);
  }
  template <class F>
  void Frame(F&& queue) {
    queue();
    engine.RunFrame(kFrame);
  }
};
