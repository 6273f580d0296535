/*
 * Start sets off two coroutines that run side by side. One waits for the language package and
 * writes the loading text; the other waits out the intro, swaps it for the loading screen and
 * tells the boot object to start loading. Neither waits for the other, so the text may arrive
 * before or after the swap.
 */
#include "game/boot/StartSceneController.h"

#include <cstdio>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/boot/Protector.h"
#include "game/localization/LocalizationController.h"
#include "game/persistence/DatabaseController.h"

namespace pizzeria {

Protector* StartSceneController::_protector = nullptr;
LocalizationController* StartSceneController::_localizationController = nullptr;

void StartSceneController::RegisterFields(engine::FieldTable<StartSceneController>& t) {
  t.Field("startSceneVersionText", &StartSceneController::startSceneVersionText)
      .Field("contentWrapper", &StartSceneController::contentWrapper)
      .Field("loadingText", &StartSceneController::loadingText)
      .Field("introVideoWrapper", &StartSceneController::introVideoWrapper)
      .Field("videoPlayer", &StartSceneController::videoPlayer);
}

void StartSceneController::Start() {
  // Both pointers are filled before the coroutines that read them start. Either may still be null
  // here, so the coroutines look at Instance again.
  _protector = Protector::Instance;
  _localizationController = LocalizationController::Instance;
  StartCoroutine(ShowLoadingText());
  if (engine::Text* version = startSceneVersionText.get()) {
    version->SetText(std::string(DatabaseController::dataVersionAsText));
  }
  if (engine::VideoPlayer* video = videoPlayer.get()) video->Play();
  StartCoroutine(WaitForIntroEnd());
}

void StartSceneController::OnDestroy() {
  // Statics outlive the component, so they are cleared here rather than left pointing at objects
  // of a scene that is gone.
  _protector = nullptr;
  _localizationController = nullptr;
}

engine::Routine StartSceneController::ShowLoadingText() {
  // A null pointer and an unfinished package both keep the loop going. Instance is read again on
  // each pass, so a controller that appears late or is replaced is picked up.
  while (!_localizationController || !_localizationController->CompletedLocalizationPackage()) {
    if (!LocalizationController::Instance) {
      engine::Log::Warning("the start screen has no localization controller; the loading text stays as it is");
      co_return;
    }
    _localizationController = LocalizationController::Instance;
    co_await engine::WaitForEndOfFrame();
  }
  if (engine::Text* text = loadingText.get()) text->SetText(LocalizationController::LanguagePackage["LOADING"]);
}

engine::Routine StartSceneController::WaitForIntroEnd() {
  co_await engine::WaitForSeconds(kIntroSeconds);
  // The handle is resolved anew each frame, so a missing or destroyed player ends the wait. A 3 s
  // video still holds the intro for 4 s.
  while (const engine::VideoPlayer* video = videoPlayer.get()) {
    if (!video->isPlaying()) break;
    co_await engine::NextFrame();
  }
  if (engine::GameObject* intro = introVideoWrapper.get()) intro->SetActive(false);
  if (engine::GameObject* content = contentWrapper.get()) content->SetActive(true);
  char held[32];
  std::snprintf(held, sizeof held, "%.2f", engine().time().time());
  engine::Log::Message(std::string("intro ended after ") + held + " s; loading");
  if (_protector) {
    _protector->StarSceneLoading();
  } else if (Protector::Instance) {
    Protector::Instance->StarSceneLoading();
  } else {
    engine::Log::Error("the start scene has no boot object: no shop can be opened");
  }
}

ENGINE_REGISTER_COMPONENT(StartSceneController)

}  // namespace pizzeria
