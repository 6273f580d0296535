#pragma once

#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/routine/Routine.h"
#include "engine/scene/FieldRegistry.h"
#include "engine/scene/SceneOperation.h"
#include "engine/ui/Slider.h"

namespace pizzeria {

class LocalizationController;

// Opens the shops: at boot it runs the start screen's progress bar and opens the
// shop the save names; later it swaps one shop for another behind the cut scene
// ("CutScene"), with the overlay closing over the old shop and opening on the new.
// Survives the scene changes it performs.
class SceneController : public engine::Component {
 public:
  static SceneController* Instance;
  static LocalizationController* _localizationController;

  static constexpr const char* kCutSceneName = "CutScene";
  static constexpr const char* kShopPrefix = "level-";
  // The wait between the overlay closing and the old shop going.
  static constexpr double kCloseSeconds = 2.5;
  // The advertisements the start screen waits for are not waited for longer (real time).
  static constexpr double kAdWaitLimitSeconds = 10;

  // The running scene load.
  std::shared_ptr<engine::SceneOperation> targetScene;
  // The scene opened when the save names no shop.
  std::string startSceneName = "level-1";
  engine::Handle<engine::Slider> progressSlider;
  // The cut-scene overlay, with the bools "Open" and "Close".
  engine::Handle<engine::Animator> cutSceneAnimator;

  // With isStartPhase: the boot progress, then the saved shop (sceneName unused).
  // Otherwise: the change to the scene sceneName; a shop ("level-...") is saved as
  // the active scene first, so that a crash during the change reopens it. A scene
  // without a file, or a call while another load runs, is refused with a message.
  void Load(const std::string& sceneName, bool isStartPhase);

  bool WaitToDestroyObjects() const { return _waitToDestroyObjects; }
  void WaitToDestroyObjects(bool value) { _waitToDestroyObjects = value; }
  // A boot or a shop change is under way.
  bool isLoading() const { return _isLoading; }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  static void RegisterFields(engine::FieldTable<SceneController>& t);

 private:
  engine::Routine BootProgress();
  engine::Routine CutScene(std::string sceneName);
  void AddProgress(float amount);
  void SetProgress(float value);
  std::string ShopToOpen() const;
  void SetOverlay(bool open);

  bool _waitToDestroyObjects = false;
  bool _isLoading = false;
};

}  // namespace pizzeria
