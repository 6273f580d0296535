/*
 * Builds the rating prompt in code on top of a screen and reports one answer to its caller. The
 * stars and the "not now" button all lead to Answer, which logs the choice, calls the callback and
 * destroys the prompt. The stored callback doubles as the open state: it is emptied before it is
 * called, so Answer and OnDestroy together report once.
 */
#include "game/ui/ReviewPrompt.h"

#include <string>
#include <utility>

#include "engine/core/Color.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/services/EventLog.h"
#include "game/ui/CodeBuiltUi.h"

namespace pizzeria {

ReviewPrompt* ReviewPrompt::Instance = nullptr;

// onAnswer must hold a function, because Answer takes an empty one as already answered and
// returns.
ReviewPrompt& ReviewPrompt::Show(engine::GameObject& screen, std::function<void(int stars)> onAnswer) {
  engine::GameObject& back = CodeBuiltUi::Cover(screen, "Review Prompt");
  CodeBuiltUi::Picture(back, "", engine::Color{0.043f, 0.063f, 0.125f, 0.72f});
  auto& self = back.AddComponent<ReviewPrompt>();
  self._onAnswer = std::move(onAnswer);
  Instance = &self;
  // The buttons hold a handle and look the prompt up at the tap, so they keep no bare pointer to
  // it.
  const engine::Handle<ReviewPrompt> handle(&self);

  engine::GameObject& panel = CodeBuiltUi::Box(back, "Panel", {0.5f, 0.5f}, {0, 0}, {880, 640});
  CodeBuiltUi::Picture(panel, "icons/panel", engine::Color{1, 1, 1, 1});
  engine::GameObject& title = CodeBuiltUi::Box(panel, "Title", {0.5f, 1}, {0, -90}, {800, 110});
  CodeBuiltUi::Label(title, CodeBuiltUi::Localized("REVIEW_TITLE"), 64, engine::TextAlignment::Center,
                     engine::Color{1, 1, 1, 1}, "Type1");
  engine::GameObject& text = CodeBuiltUi::Box(panel, "Text", {0.5f, 1}, {0, -230}, {760, 90});
  CodeBuiltUi::Label(text, CodeBuiltUi::Localized("REVIEW_TEXT"), 44, engine::TextAlignment::Center,
                     engine::Color{0.24f, 0.24f, 0.24f, 1});
  for (int star = 1; star <= kStars; ++star) {
    // The 3 is the middle of five stars, which puts them at -280, -140, 0, 140 and 280; a change
    // of kStars needs a new middle.
    engine::GameObject& button =
        CodeBuiltUi::Box(panel, "Star " + std::to_string(star), {0.5f, 0.5f}, {(star - 3) * 140.0f, -40}, {120, 120});
    CodeBuiltUi::Picture(button, "icons/star", engine::Color{1, 0.78f, 0.15f, 1});
    CodeBuiltUi::Clickable(button, [handle, star] {
      if (ReviewPrompt* prompt = handle.get()) prompt->Answer(star);
    });
  }
  engine::GameObject& later = CodeBuiltUi::Box(panel, "Not Now", {0.5f, 0}, {0, 100}, {440, 110});
  CodeBuiltUi::Picture(later, "icons/button-grey", engine::Color{1, 1, 1, 1});
  CodeBuiltUi::Clickable(later, [handle] {
    if (ReviewPrompt* prompt = handle.get()) prompt->Answer(0);
  });
  self._notNow = &later;
  engine::GameObject& label = CodeBuiltUi::Cover(later, "Label");
  CodeBuiltUi::Label(label, CodeBuiltUi::Localized("NOT_NOW"), 44, engine::TextAlignment::Center,
                     engine::Color{1, 1, 1, 1}, "Type1");
  return self;
}

void ReviewPrompt::Answer(int stars) {
  // A second tap, or a call from within the callback, ends here.
  if (!_onAnswer) return;
  EventLog::Shared().Append("review", stars > 0 ? "rated" : "declined", {{"stars", stars}});
  auto answer = std::move(_onAnswer);
  // A moved-from std::function is not sure to be empty, so it is cleared by hand; OnDestroy would
  // otherwise answer again.
  _onAnswer = nullptr;
  answer(stars);
  engine().Destroy(gameObject());
}

void ReviewPrompt::OnDestroy() {
  // A newer prompt may have taken over Instance by now and must keep it.
  if (Instance == this) Instance = nullptr;
  // Gone with its screen (a shop change) without an answer: the flow still ends.
  if (_onAnswer) std::exchange(_onAnswer, nullptr)(0);
}

ENGINE_REGISTER_COMPONENT(ReviewPrompt)

}  // namespace pizzeria
