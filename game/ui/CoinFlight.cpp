/*
 * Shows collected coins flying from a world point to the coin bar. Launch works out both ends in
 * screen coordinates once, creates the coins under a cover and gives each a later start; Update
 * then moves them from the shared elapsed time and destroys the cover when the last has landed.
 * The ends are not followed afterwards, so a moving camera does not bend a flight.
 */
#include "game/ui/CoinFlight.h"

#include <algorithm>
#include <string>

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderWorld.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/CodeBuiltUi.h"
#include "game/ui/UIManager.h"

namespace pizzeria {
namespace {

constexpr float kCoinSize = 70;
// The arc bows out sideways by this share of the flight's length.
constexpr float kBow = 0.18f;

}  // namespace

// Whole tens, held between 3 and 8: 25 gives 2 and is raised to 3, 57 gives 5, 200 gives 20 and is
// cut to 8.
int CoinFlight::CoinsFor(int amount) { return std::clamp(amount / 10, 3, kMostCoins); }

void CoinFlight::Launch(UIManager& ui, glm::vec3 from, int amount) {
  if (amount <= 0) return;
  engine::Engine& engine = ui.engine();
  engine::RenderWorld* render = engine.FindSystem<engine::RenderWorld>();
  if (!render || !render->particlesDrawn()) return;
  engine::GameObject* screen = ui.mainScreen.get();
  engine::GameObject* bar = ui.playerMoneyBar.bar.get();
  engine::Camera* camera = engine::Camera::main(engine);
  // All checks come before the first object is created, so a launch that cannot finish leaves
  // nothing behind.
  if (!screen || !bar || !camera) return;
  const auto* screenRect = screen->GetComponent<engine::RectTransform>();
  const auto* barRect = bar->GetComponent<engine::RectTransform>();
  if (!screenRect || !barRect) return;

  const engine::Rect area = screenRect->ScreenRect();
  const glm::vec3 viewport = camera->WorldToViewportPoint(from);
  const engine::Rect target = barRect->ScreenRect();

  engine::GameObject& flight = CodeBuiltUi::Cover(*screen, "Coin Flight");
  CoinFlight& self = flight.AddComponent<CoinFlight>();
  // The viewport point is a share of the screen's width and height, scaled here to the main
  // screen's rectangle.
  self._from = {area.x + viewport.x * area.width, area.y + viewport.y * area.height};
  // The coin picture sits at the bar's left end.
  self._to = {target.x + target.height / 2, target.y + target.height / 2};
  const int count = CoinsFor(amount);
  for (int i = 0; i < count; ++i) {
    engine::GameObject& coin =
        CodeBuiltUi::Box(flight, "Coin " + std::to_string(i + 1), {0.5f, 0.5f}, {0, 0}, {kCoinSize, kCoinSize});
    CodeBuiltUi::Picture(coin, "icons/coin", engine::Color{1, 1, 1, 1});
    auto* rect = coin.GetComponent<engine::RectTransform>();
    // Box puts the coin in the middle of the cover; it is moved to the start at once and waits
    // there until its delay is over.
    rect->SetScreenPosition(self._from);
    // Eight coins start 0.05 seconds apart, the last at 0.35, so the longest flight ends after 0.9
    // seconds.
    self._coins.push_back({rect, kGapSeconds * static_cast<float>(i)});
  }
}

void CoinFlight::Update() {
  // Unscaled time keeps the coins moving when game time is slowed or stopped.
  elapsed += static_cast<float>(engine().time().unscaledDeltaTime());
  const glm::vec2 along = _to - _from;
  const glm::vec2 side = glm::vec2(-along.y, along.x) * kBow;
  bool flying = false;
  for (const Coin& coin : _coins) {
    engine::RectTransform* rect = coin.rect.get();
    if (!rect) continue;
    // Before its delay a coin has t = 0. With a delay of 0.1 and 0.375 elapsed, t is 0.5: a
    // quarter of the way along, with the sideways bow at its full width.
    const float t = std::clamp((elapsed - coin.delay) / kFlightSeconds, 0.0f, 1.0f);
    // Slow start, fast arrival: the coins are drawn into the bar.
    const float eased = t * t;
    rect->SetScreenPosition(_from + along * eased + side * (4 * t * (1 - t)));
    // A landed coin is hidden while the others are still flying.
    rect->gameObject().SetActive(t < 1);
    flying = flying || t < 1;
  }
  if (!flying) engine().Destroy(gameObject());
}

ENGINE_REGISTER_COMPONENT(CoinFlight)

}  // namespace pizzeria
