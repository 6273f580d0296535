#include "game/ui/AchievementToast.h"

#include "engine/core/Color.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace pizzeria {

AchievementToast& AchievementToast::Show(engine::GameObject& screen, const std::string& text) {
  engine::GameObject& toast = screen.scene().CreateGameObject("Achievement Toast", &screen);
  auto& rect = toast.AddComponent<engine::RectTransform>();
  rect.SetAnchorMin({0.5f, 1.0f});
  rect.SetAnchorMax({0.5f, 1.0f});
  rect.SetPivot({0.5f, 1.0f});
  rect.SetAnchoredPosition({0, -200});
  rect.SetSizeDelta({820, 120});
  auto& back = toast.AddComponent<engine::Image>();
  back.SetColor(engine::Color{0.12f, 0.16f, 0.22f, 0.9f});
  back.SetRaycastTarget(false);

  engine::GameObject& caption = screen.scene().CreateGameObject("Caption", &toast);
  auto& captionRect = caption.AddComponent<engine::RectTransform>();
  captionRect.SetAnchorMin({0, 0});
  captionRect.SetAnchorMax({1, 1});
  captionRect.SetSizeDelta({-40, 0});
  auto& label = caption.AddComponent<engine::Text>();
  label.SetText(text);
  label.SetFont("BowlByOne");
  label.SetFontSize(48);
  label.SetAlignment(engine::TextAlignment::Center);
  label.SetColor(engine::Color{1, 0.85f, 0.3f, 1});
  label.SetRaycastTarget(false);
  return toast.AddComponent<AchievementToast>();
}

void AchievementToast::Update() {
  remainingSeconds -= engine().time().deltaTime();
  if (remainingSeconds <= 0) engine().Destroy(gameObject());
}

ENGINE_REGISTER_COMPONENT(AchievementToast)

}  // namespace pizzeria
