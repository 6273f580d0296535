#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/scene/FieldRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace pizzeria {

// The full-screen promotion of one of our other shops: a coloured panel with the
// shop's name, a "new shop" line, a countdown and a close button that always works.
// The game stands still (time scale 0) while it is on screen; the countdown runs on
// real time. It makes no sound, so the sound switches have nothing to silence.
class HouseAdScreen : public engine::Component {
 public:
  // Scene values.
  engine::Handle<engine::GameObject> container;
  engine::Handle<engine::Image> background;
  engine::Handle<engine::Text> shopNameText;
  engine::Handle<engine::Text> playText;
  engine::Handle<engine::Text> countdownText;
  engine::Handle<engine::Button> closeButton;
  engine::Handle<engine::Text> closeText;

  // Shows the promotion; done(watched) runs once when the player closes it, watched
  // being true when the countdown had ended.
  void Present(const std::string& shopName, double seconds, std::function<void(bool watched)> done);
  bool isShowing() const { return static_cast<bool>(_done); }
  double remainingSeconds() const { return _remaining; }

  void Awake() override;
  void Update() override;

  static void RegisterFields(engine::FieldTable<HouseAdScreen>& t);

 private:
  void Close();
  void ShowCountdown();

  std::function<void(bool)> _done;
  double _remaining = 0;
};

}  // namespace pizzeria
