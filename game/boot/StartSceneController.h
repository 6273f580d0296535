#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/routine/Routine.h"
#include "engine/scene/FieldRegistry.h"
#include "engine/ui/Text.h"
#include "engine/video/VideoPlayer.h"

namespace pizzeria {

class LocalizationController;
class Protector;

// The start screen: plays the intro video for at least four seconds, then shows the
// loading screen (the version and the localized "LOADING") and hands over to the
// boot object.
class StartSceneController : public engine::Component {
 public:
  // The start screen stays on the intro at least this long, however short the video.
  static constexpr double kIntroSeconds = 4;

  static Protector* _protector;
  static LocalizationController* _localizationController;

  engine::Handle<engine::Text> startSceneVersionText;
  engine::Handle<engine::GameObject> contentWrapper;  // the loading screen, hidden during the intro
  engine::Handle<engine::Text> loadingText;
  engine::Handle<engine::GameObject> introVideoWrapper;
  engine::Handle<engine::VideoPlayer> videoPlayer;

  void Start() override;
  void OnDestroy() override;

  static void RegisterFields(engine::FieldTable<StartSceneController>& t);

 private:
  engine::Routine ShowLoadingText();
  engine::Routine WaitForIntroEnd();
};

}  // namespace pizzeria
