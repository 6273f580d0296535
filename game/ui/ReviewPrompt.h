#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/scene/FieldRegistry.h"

namespace engine {
class GameObject;
}

namespace pizzeria {

// The in-game rating prompt: five stars and "not now". Answers once, with the
// stars tapped (0 for "not now" or when it goes with its screen), and removes
// itself.
class ReviewPrompt : public engine::Component {
 public:
  static constexpr int kStars = 5;

  // The prompt on screen, if any.
  static ReviewPrompt* Instance;

  static ReviewPrompt& Show(engine::GameObject& screen, std::function<void(int stars)> onAnswer);
  engine::GameObject* notNowButton() const { return _notNow; }
  void Answer(int stars);

  void OnDestroy() override;

  static void RegisterFields(engine::FieldTable<ReviewPrompt>&) {}

 private:
  std::function<void(int)> _onAnswer;
  engine::GameObject* _notNow = nullptr;
};

}  // namespace pizzeria
