/*
 * Runs one promotion at a time on a full-screen panel. Present stores the callback and the
 * seconds, fills in the panel and freezes the game; Update counts down; Close unfreezes the game
 * and reports whether the countdown had ended. A non-empty _done marks the screen as in use and
 * guards both Update and Close. Scene parts that are not set are skipped.
 */
#include "game/ads/HouseAdScreen.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

#include "engine/core/Color.h"
#include "engine/core/Engine.h"
#include "game/localization/LocalizationController.h"

namespace pizzeria {
namespace {

// One colour per shop name, so that each promotion has its own look.
engine::Color ShopColor(const std::string& name) {
  static const engine::Color kColors[] = {
      {0.80f, 0.25f, 0.20f, 1}, {0.15f, 0.50f, 0.75f, 1}, {0.20f, 0.60f, 0.35f, 1}, {0.55f, 0.30f, 0.70f, 1}};
  // A name keeps its colour throughout a run, but with four colours two names can share one.
  return kColors[std::hash<std::string>{}(name) % std::size(kColors)];
}

}  // namespace

void HouseAdScreen::Awake() {
  if (engine::GameObject* shown = container.get()) shown->SetActive(false);
  const engine::Handle<HouseAdScreen> self(this);
  if (engine::Button* button = closeButton.get()) {
    button->onClick().AddListener([self] {
      if (HouseAdScreen* screen = self.get()) screen->Close();
    });
  }
}

void HouseAdScreen::Present(const std::string& shopName, double seconds, std::function<void(bool watched)> done) {
  // Call only while isShowing is false: the assignment replaces a waiting callback, which would
  // then never run.
  _done = std::move(done);
  _remaining = seconds;
  if (engine::Image* panel = background.get()) panel->SetColor(ShopColor(shopName));
  if (engine::Text* name = shopNameText.get()) name->SetText(shopName);
  if (engine::Text* play = playText.get())
    play->SetText(LocalizationController::Localized("NEW_SHOP") + "  >  " + LocalizationController::Localized("ENTER"));
  if (engine::Text* close = closeText.get()) close->SetText(LocalizationController::Localized("CLOSE"));
  ShowCountdown();
  if (engine::GameObject* shown = container.get()) shown->SetActive(true);
  engine().time().SetTimeScale(0);
}

void HouseAdScreen::Update() {
  if (!_done || _remaining <= 0) return;
  // Scaled time would stand still here, since Present sets the scale to 0. The clamp keeps
  // remainingSeconds from going negative.
  _remaining = std::max(0.0, _remaining - time().unscaledDeltaTime());
  ShowCountdown();
}

// Rounds up, so 4.2 shows "5" and 0.3 still shows "1"; "0" never appears, because at 0 the label
// turns to "OK".
void HouseAdScreen::ShowCountdown() {
  engine::Text* label = countdownText.get();
  if (!label) return;
  // A finished countdown shows a tick: the reward is earned, closing now pays.
  label->SetText(_remaining > 0 ? std::to_string(static_cast<int>(std::ceil(_remaining))) : "OK");
}

void HouseAdScreen::Close() {
  if (!_done) return;
  const bool watched = _remaining <= 0;
  // Emptying _done before the call makes a second click return at the guard above, and lets the
  // callback call Present again without its new callback being wiped.
  std::function<void(bool)> done = std::exchange(_done, {});
  if (engine::GameObject* shown = container.get()) shown->SetActive(false);
  // Sets the scale to 1, not to its value before Present. It comes before done, so a callback that
  // freezes the game again has the last word.
  engine().time().SetTimeScale(1);
  done(watched);
}

void HouseAdScreen::RegisterFields(engine::FieldTable<HouseAdScreen>& t) {
  t.Field("container", &HouseAdScreen::container)
      .Field("background", &HouseAdScreen::background)
      .Field("shopNameText", &HouseAdScreen::shopNameText)
      .Field("playText", &HouseAdScreen::playText)
      .Field("countdownText", &HouseAdScreen::countdownText)
      .Field("closeButton", &HouseAdScreen::closeButton)
      .Field("closeText", &HouseAdScreen::closeText);
}

ENGINE_REGISTER_COMPONENT(HouseAdScreen)

}  // namespace pizzeria
