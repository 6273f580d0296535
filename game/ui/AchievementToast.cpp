/*
 * Builds a short note under the given screen object and removes it again without help from the
 * caller. Show lays out the box, the star and two labels, then adds the component whose Update
 * counts the time down and destroys the whole toast object.
 */
#include "game/ui/AchievementToast.h"

#include "engine/core/Color.h"
#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/CodeBuiltUi.h"

namespace pizzeria {

AchievementToast& AchievementToast::Show(engine::GameObject& screen, const std::string& titleKey) {
  // Narrow enough to stay between the coin bar's side buttons (map and settings).
  engine::GameObject& toast = CodeBuiltUi::Box(screen, "Achievement Toast", {0.5f, 1.0f}, {0, -260}, {720, 170});
  CodeBuiltUi::Picture(toast, "", engine::Color{0.12f, 0.16f, 0.22f, 0.92f});
  engine::GameObject& star = CodeBuiltUi::Box(toast, "Star", {0.0f, 0.5f}, {85, 0}, {110, 110});
  CodeBuiltUi::Picture(star, "icons/star", engine::Color{1, 0.85f, 0.3f, 1});

  // Both text boxes are centred 70 right of the middle to clear the star: in the 720 wide box they
  // span 150 to 710, while the star spans 30 to 140.
  engine::GameObject& header = CodeBuiltUi::Box(toast, "Header", {0.5f, 1.0f}, {70, -45}, {560, 60});
  CodeBuiltUi::Label(header, CodeBuiltUi::Localized("ACHIEVEMENT_UNLOCKED"), 36, engine::TextAlignment::Center,
                     engine::Color{0.85f, 0.9f, 1, 1});
  engine::GameObject& caption = CodeBuiltUi::Box(toast, "Caption", {0.5f, 0.0f}, {70, 55}, {560, 80});
  CodeBuiltUi::Label(caption, CodeBuiltUi::Localized(titleKey), 52, engine::TextAlignment::Center,
                     engine::Color{1, 0.85f, 0.3f, 1}, "Type1");
  return toast.AddComponent<AchievementToast>();
}

void AchievementToast::Update() {
  // This is deltaTime, not the unscaled time that CoinFlight uses, so the countdown follows the
  // game's clock.
  remainingSeconds -= engine().time().deltaTime();
  if (remainingSeconds <= 0) engine().Destroy(gameObject());
}

ENGINE_REGISTER_COMPONENT(AchievementToast)

}  // namespace pizzeria
