/*
 * Gives the animator tests an engine with one scene and catches what is logged while a test runs.
 * A test makes an animator from inline JSON, steps the engine with a fixed frame time and then
 * reads the animator's state or the captured messages.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorControllerRef.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace animtest {

constexpr double kFrame = 1.0 / 60.0;

// An engine with one scene and the log captured.
class AnimatorFixture : public ::testing::Test {
 protected:
  AnimatorFixture() {
    // Every level other than Error lands in warnings. The sink holds a pointer to this fixture, so
    // the destructor must put the previous one back before the lists go.
    previousSink_ = engine::Log::SetSink([this](engine::LogLevel level, std::string_view text) {
      (level == engine::LogLevel::Error ? errors : warnings).emplace_back(text);
    });
  }
  ~AnimatorFixture() override { engine::Log::SetSink(std::move(previousSink_)); }

  // A controller written inline; the test fails when it does not load.
  static engine::AnimatorControllerRef Controller(const std::string& json) {
    auto source = engine::Json::parse(json);
    auto controller =
        engine::AnimatorController::FromJson(source, "", [](const std::string& pointer, const std::string& message) {
          ADD_FAILURE() << "controller error at " << pointer << ": " << message;
        });
    return engine::AnimatorControllerRef::Inline(controller, source);
  }

  // Without an object it creates a new "Actor", so two calls give two independent animators, both
  // driven by RunFrames.
  engine::Animator& MakeAnimator(const std::string& controllerJson, engine::GameObject* object = nullptr) {
    engine::GameObject& target = object ? *object : scene.CreateGameObject("Actor");
    auto& animator = target.AddComponent<engine::Animator>();
    animator.SetRuntimeAnimatorController(Controller(controllerJson));
    return animator;
  }

  void RunFrames(int count, double seconds = kFrame) {
    for (int i = 0; i < count; ++i) engine.RunFrame(seconds);
  }

  std::vector<std::string> warnings;
  std::vector<std::string> errors;
  engine::Engine engine{7};
  // Must stay declared after engine, which creates it: members are initialised in the order of
  // declaration.
  engine::Scene& scene = engine.CreateScene("test");

 private:
  engine::Log::Sink previousSink_;
};

}  // namespace animtest
