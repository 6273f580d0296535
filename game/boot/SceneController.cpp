/*
 * Opens scenes one at a time, either at boot behind a progress bar or later behind a cut scene.
 * Load checks the request, raises _isLoading and starts the matching coroutine, which lowers the
 * flag as its last step; requests in between are refused. Both coroutines keep the running load in
 * targetScene and build the navigation world from the scene that opened. A scene change also
 * depends on SafeObjectDestroyer, whose OnDestroy reports back before the old scene is unloaded.
 */
#include "game/boot/SceneController.h"

#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/nav/NavigationWorld.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "game/ads/AdsController.h"
#include "game/boot/SafeObjectDestroyer.h"
#include "game/localization/LocalizationController.h"
#include "game/persistence/DatabaseController.h"

namespace pizzeria {
namespace {

// Two decimals, so 0.5 gives "0.50"; snprintf cuts longer text to fit the buffer. Used for slider
// values and for seconds.
std::string ProgressText(float value) {
  char text[16];
  std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
  return text;
}

}  // namespace

SceneController* SceneController::Instance = nullptr;
LocalizationController* SceneController::_localizationController = nullptr;

void SceneController::Awake() {
  Instance = this;
  engine().DontDestroyOnLoad(gameObject());
}

void SceneController::Start() { _localizationController = LocalizationController::Instance; }

void SceneController::OnDestroy() {
  if (Instance != this) return;
  Instance = nullptr;
  _localizationController = nullptr;
}

void SceneController::RegisterFields(engine::FieldTable<SceneController>& t) {
  t.Field("startSceneName", &SceneController::startSceneName)
      .Field("progressSlider", &SceneController::progressSlider)
      .Field("cutSceneAnimator", &SceneController::cutSceneAnimator)
      .Field("_waitToDestroyObjects", &SceneController::_waitToDestroyObjects);
}

void SceneController::Load(const std::string& sceneName, bool isStartPhase) {
  if (_isLoading) {
    engine::Log::Warning("a scene is already being opened; \"" + sceneName + "\" is not opened");
    return;
  }
  // The start phase skips this check because it ignores sceneName; ShopToOpen looks for the saved
  // shop's scene itself.
  if (!isStartPhase && !engine().System<engine::Resources>().Exists("scenes/" + sceneName + ".json")) {
    // Closing the overlay on a scene that cannot open would leave the player in the cut scene.
    engine::Log::Error("there is no scene \"" + sceneName + "\" to change to; the game stays where it is");
    return;
  }
  // Raised only after the checks: an early return starts no coroutine, so nothing would lower the
  // flag again.
  _isLoading = true;
  if (isStartPhase) {
    StartCoroutine(BootProgress());
    return;
  }
  // Only names with the shop prefix are saved, so a visit to another scene leaves the last shop as
  // the one to reopen. A failed save does not stop the change.
  if (sceneName.starts_with(kShopPrefix) && !DatabaseController::SetDataInLocal("activeScene", sceneName)) {
    engine::Log::Error("the shop \"" + sceneName + "\" could not be saved as the one to reopen");
  }
  SetOverlay(false);
  StartCoroutine(CutScene(sceneName));
}

// The two animator flags are kept opposite, so the overlay is never told to open and close at
// once.
void SceneController::SetOverlay(bool open) {
  if (engine::Animator* overlay = cutSceneAnimator.get()) {
    overlay->SetBool("Open", open);
    overlay->SetBool("Close", !open);
  }
}

void SceneController::AddProgress(float amount) {
  if (engine::Slider* slider = progressSlider.get()) SetProgress(slider->value() + amount);
}

void SceneController::SetProgress(float value) {
  engine::Slider* slider = progressSlider.get();
  if (!slider) return;
  slider->SetValue(value);
  // Reads the value back from the slider, so the log shows what the slider kept rather than what
  // was asked for.
  engine::Log::Message("boot progress " + ProgressText(slider->value()));
}

std::string SceneController::ShopToOpen() const {
  const std::string saved = DatabaseController::GetDataFromLocal<std::string>("activeScene");
  // An empty save or a name without the shop prefix falls back to startSceneName, which is not
  // itself checked here; BootProgress reports it if it fails to open.
  if (saved.empty() || !saved.starts_with(kShopPrefix)) return startSceneName;
  // A shop of a later version of the game, or one whose scene is gone, cannot be
  // opened: the player would wait on the loading bar for ever.
  if (!engine().System<engine::Resources>().Exists("scenes/" + saved + ".json")) {
    engine::Log::Warning("the saved shop \"" + saved + "\" has no scene; opening \"" + startSceneName + "\"");
    return startSceneName;
  }
  return saved;
}

engine::Routine SceneController::BootProgress() {
  const auto& time = engine().time();
  AddProgress(0.2f);
  while (_localizationController && !_localizationController->CompletedFontLoading()) co_await engine::NextFrame();
  AddProgress(0.3f);
  const double deadline = time.realtimeSinceStartup() + kAdWaitLimitSeconds;
  const auto adsLoading = [] {
    return AdsController::Instance && AdsController::Instance->CountOfAdsThatWillBeWaitingToLoad() > 0;
  };
  while (adsLoading() && time.realtimeSinceStartup() < deadline) {
    // From 0 the bar reaches 0.2, then 0.5 after the fonts, then about 0.6, 0.7 and 0.8 over three
    // waiting frames. It then holds, leaving the last stretch for the end of the wait.
    if (const engine::Slider* slider = progressSlider.get(); slider && slider->value() < 0.8f) AddProgress(0.1f);
    co_await engine::NextFrame();
  }
  if (adsLoading()) {
    engine::Log::Warning("the advertisements of the start screen did not load within " +
                         std::to_string(static_cast<int>(kAdWaitLimitSeconds)) + " s; the game starts without them");
  }
  SetProgress(1);

  const std::string shop = ShopToOpen();
  targetScene = engine().System<engine::SceneManager>().LoadSceneAsync(shop, engine::LoadSceneMode::Single);
  // The condition holds its own shared copy, so the operation outlives any change to targetScene
  // during the wait.
  const auto operation = targetScene;
  const auto opened = [operation] { return operation->isDone(); };
  co_await engine::WaitUntil(opened);
  // A finished operation may still have failed; only a non-null scene means that the shop opened.
  if (operation->scene()) {
    engine().System<engine::NavigationWorld>().Build(*operation->scene());
    engine::Log::Message("opened \"" + shop + "\" at " + ProgressText(static_cast<float>(time.time())) + " s");
  } else {
    engine::Log::Error("the shop \"" + shop + "\" cannot be opened");
  }
  targetScene.reset();
  _isLoading = false;
}

// The name is taken by value because the coroutine runs on after Load has returned, when a
// reference could dangle.
engine::Routine SceneController::CutScene(std::string sceneName) {
  auto& scenes = engine().System<engine::SceneManager>();
  std::shared_ptr<engine::SceneOperation> cut, unloadPrevious, load, unloadCut;

  // The shop ends its frame cleanly before it goes: its destroyer says when it is gone.
  if (SafeObjectDestroyer* destroyer = SafeObjectDestroyer::Instance()) {
    // Raised before the destroy call, so that the destroyer's answer cannot come first and be
    // overwritten, which would leave the loop below waiting.
    _waitToDestroyObjects = true;
    destroyer->DestroyObject();
  }
  while (_waitToDestroyObjects) co_await engine::WaitForEndOfFrame();

  const engine::Scene* active = scenes.activeScene();
  // The name is copied now because the active scene changes during the waits below.
  const std::string previous = active ? active->name() : std::string();
  co_await engine::WaitForSeconds(kCloseSeconds);

  // Added beside the old scene, so that something is loaded and active before the old one is
  // unloaded.
  cut = scenes.LoadSceneAsync(kCutSceneName, engine::LoadSceneMode::Additive);
  const auto cutDone = [cut] { return cut->isDone(); };
  co_await engine::WaitUntil(cutDone);
  if (cut->scene()) scenes.SetActiveScene(*cut->scene());

  if (!previous.empty() && scenes.GetSceneByName(previous)) {
    unloadPrevious = scenes.UnloadSceneAsync(previous);
    const auto unloadPreviousDone = [unloadPrevious] { return unloadPrevious->isDone(); };
    co_await engine::WaitUntil(unloadPreviousDone);
  }

  // Starts only once the old scene is gone, so two shops are not held at once and a shop can be
  // reopened under its own name.
  load = scenes.LoadSceneAsync(sceneName, engine::LoadSceneMode::Additive);
  targetScene = load;
  const auto loadDone = [load] { return load->isDone(); };
  co_await engine::WaitUntil(loadDone);
  const bool opened = load->scene() != nullptr;
  if (opened) {
    scenes.SetActiveScene(*load->scene());
    engine().System<engine::NavigationWorld>().Build(*load->scene());
  }
  // The cut scene goes only after the new scene has become active; if the load failed it is kept.
  if (opened && cut->scene()) {
    unloadCut = scenes.UnloadSceneAsync(kCutSceneName);
    const auto unloadCutDone = [unloadCut] { return unloadCut->isDone(); };
    co_await engine::WaitUntil(unloadCutDone);
  }
  if (opened) {
    engine::Log::Message("opened \"" + sceneName + "\"");
  } else {
    // The cut scene stays on show rather than an empty screen.
    engine::Log::Error("the scene \"" + sceneName + "\" cannot be opened");
  }
  // Reached after a failure too, so the overlay opens again and later requests are accepted.
  targetScene.reset();
  SetOverlay(true);
  _isLoading = false;
}

ENGINE_REGISTER_COMPONENT(SceneController)

}  // namespace pizzeria
