/*
 * Runs the HUD's progress slider as a routine and sets the two shop logos beside it. Run slides
 * the bar in unless it is already out, measures the shop, counts the bar and its text up over
 * several frames, holds, and slides out. The flag isLevelProgressSliderActive on the UIManager
 * tells a new run whether to go on from the value shown or to start at 0.
 */
#include "game/ui/LevelProgressSlider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "game/level/LevelManager.h"
#include "game/localization/LocalizationController.h"
#include "game/persistence/GameDataHelpers.h"
#include "game/ui/UIManager.h"

namespace pizzeria {
namespace {

constexpr const char* kSlideIn = "SlideIn";
constexpr const char* kSlideOut = "SlideOut";

// The interface's own level manager comes first, then the global one; the result is null when
// neither is there.
LevelManager* LevelOf(const UIManager& ui) {
  if (LevelManager* own = ui.levelManager.get()) return own;
  return LevelManager::Instance;
}

// The two bools are kept opposite, so the animator is never told to slide both ways.
void Slide(UIManager& ui, bool in) {
  if (engine::Animator* animator = ui.levelMapProgressSliderAnimator.get()) {
    animator->SetBool(kSlideIn, in);
    animator->SetBool(kSlideOut, !in);
  }
}

// The pointer leads into ui.levelLogos, so it must not be kept across a change of that list. It is
// null for a level without an entry, and Show then leaves the picture as it is.
const std::string* LogoOf(const UIManager& ui, LevelOptions level) {
  for (const LevelLogoModel& entry : ui.levelLogos) {
    if (entry.level == level) return &entry.levelLogo;
  }
  return nullptr;
}

void Show(const engine::Handle<engine::Image>& image, const std::string* logo) {
  if (engine::Image* target = image.get(); target && logo) target->SetSprite(*logo);
}

}  // namespace

std::string LevelProgressSlider::ProgressText(int percent) {
  std::string text = std::to_string(percent) + "%";
  // Only exactly 100 is replaced; 99 stays "99%".
  if (text == "100%") text = LocalizationController::LanguagePackage["COMPLETED"];
  return text;
}

void LevelProgressSlider::LogoHandler(UIManager& ui) {
  const LevelManager* level = LevelOf(ui);
  if (!level) return;
  Show(ui.currentLevelImage, LogoOf(ui, level->level));
  // A level that names itself as its next one is the last shop.
  Show(ui.nextLevelImage, level->level == level->nextLevel ? &ui.comingLevelLogo : LogoOf(ui, level->nextLevel));
}

engine::Routine LevelProgressSlider::Run(UIManager& ui, std::optional<LevelDictionary> levelData) {
  engine::Slider* slider = ui.levelMapProgressSlider.get();
  const float start = ui.isLevelProgressSliderActive && slider ? slider->value() : 0.0f;
  if (slider) slider->SetValue(start);
  if (!ui.isLevelProgressSliderActive) {
    ui.isLevelProgressSliderActive = true;
    Slide(ui, true);
    co_await engine::WaitForSeconds(kSlideSeconds);
  }

  // Taken after the slide-in, so that its 1.5 seconds do not eat up the one second of counting.
  const double countStart = ui.time().time();
  const LevelManager* level = LevelOf(ui);
  const std::optional<std::string> next =
      level ? std::optional<std::string>(level->NextLevel()) : std::optional<std::string>();
  // The unlock test of the next shop runs here.
  const ShopProgress measured =
      GameDataHelpers::MeasureLevelProgress(UIManager::_currentLevel, next, std::move(levelData));
  // An unlocked shop never played lights the level map's attention mark.
  if (measured.nextShopUnplayed) {
    if (engine::GameObject* mark = ui.exclamationPoint.get(); mark && !mark->activeSelf()) mark->SetActive(true);
  }
  const float progress = measured.percent;
  float shown = 0;
  while (shown < progress) {
    const double elapsed = std::clamp((ui.time().time() - countStart) / kCountSeconds, 0.0, 1.0);
    // From 40 to 60, half a second gives 40 + 20 * 0.5 = 50. At one second the factor is held at 1
    // and the count reaches the target.
    shown = std::ceil(start + (progress - start) * static_cast<float>(elapsed));
    // The widgets are looked up anew in each pass, as they may go away between frames.
    if (engine::Text* text = ui.levelMapProgressSliderText.get()) {
      text->SetText(ProgressText(static_cast<int>(shown)));
    }
    if (engine::Slider* bar = ui.levelMapProgressSlider.get()) bar->SetValue(shown);
    co_await engine::WaitForEndOfFrame();
  }

  co_await engine::WaitForSeconds(kHoldSeconds);
  // Cleared before the slide-out, so a run started during it slides in again from 0.
  ui.isLevelProgressSliderActive = false;
  Slide(ui, false);
  co_await engine::WaitForSeconds(kSlideSeconds);
  if (engine::Text* text = ui.levelMapProgressSliderText.get()) text->SetText("");
  ui._currentLevelProgressBarRoutine = engine::RoutineHandle();
}

}  // namespace pizzeria
